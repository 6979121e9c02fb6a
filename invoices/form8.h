#pragma once
// The line dialog of the incoming invoice: one product received, converted into the measure
// and price of the stock, added to the invoice being formed.

#include "platform/controls.h"

#include <array>

class Form8 : public Form {
    Q_OBJECT
public:
    Form8();

    std::array<Label*, 6> Label1;
    TextBox* Text1; // name
    ComboBox* Combo2; // product group
    ComboBox* Combo1; // unit
    TextBox* Text2; // grams in one package
    TextBox* Text3; // price of one unit
    TextBox* Text4; // quantity received
    CommandButton* Command1;
    CommandButton* Command2;

    void Combo1_Click();
    void Command1_Click(); // "OK"
    void Command2_Click(); // "ОТМЕНА"

protected:
    void Form_Load() override;

private:
    // The invoice the dialog was opened for; it writes into no other.
    QString m_invoiceNumber;
};
