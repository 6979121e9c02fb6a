#pragma once
// "Создание карточки": forms a calculation card from the technological card picked in the
// calculation card window, with the markup typed and the rounding chosen.

#include "platform/controls.h"

#include <array>

class Form14 : public Form {
    Q_OBJECT
public:
    Form14();

    std::array<Label*, 5> Label1;  // captions: dish, recipe number, yield, rounding, markup
    TextBox* Text1;  // dish
    TextBox* Text2;  // recipe number
    TextBox* Text3;  // yield of a portion
    TextBox* Text4;  // markup percent, typed
    CheckBox* Check1;  // the sale price in whole rubles
    Label* Label2;  // hidden: the dish group
    Label* Label3;  // hidden: the technological card's number
    Label* Label4;  // hidden
    CommandButton* Command1;  // "ФОРМИРОВАТЬ  КАРТОЧКУ"
    CommandButton* Command2;  // "ОТМЕНА"

    void Command1_Click();
    void Command2_Click();
};
