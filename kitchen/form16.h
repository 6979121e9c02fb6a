#pragma once
// The dish dialog of the menu plan: adds a dish taken from a calculation card to the plan
// being formed, or changes the portions of a plan's line or deletes it.

#include "invoices/grid_window.h"
#include "platform/controls.h"

#include <array>

class Form16 : public Form {
    Q_OBJECT
public:
    Form16();

    std::array<Label*, 5> Label2;
    TextBox* Text1; // dish name
    TextBox* Text2; // recipe number
    TextBox* Text3; // yield of one portion
    TextBox* Text4; // portions, the one box the user types in
    TextBox* Text5; // sale price of one portion
    Label* Label1; // adding: the card's number; changing: the line's id
    Label* Label3; // adding: the dish group
    CommandButton* Command3; // "ИЗМЕНИТЬ"
    CommandButton* Command4; // "УДАЛИТЬ"
    CommandButton* Command1; // "OK"
    CommandButton* Command2; // "ОТМЕНА"

    enum class Purpose { AddDish, ChangeLine };
    // Ties the dialog to the plan it is opened for and shows the buttons of its purpose.
    void openFor(Purpose purpose, const QString& planNumber);

    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();

private:
    // True while the window still shows the plan the dialog was opened for (and, to add,
    // still forms it); refuses and closes the dialog otherwise.
    bool planStillShown();
    qint64 pickedLineId() const;
    // Writes through `write` for the plan the dialog was opened for; on success the window
    // shows the plan's dishes anew and the dialog has done its work.
    template <class Write> void store(const QString& action, const invoices::LineWritten& written, Write&& write);

    QString m_planNumber;
    Purpose m_purpose = Purpose::AddDish;
};
