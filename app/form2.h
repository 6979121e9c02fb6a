#pragma once
// The staff list and the organisation's attributes, and the start of the
// complete wipe of the storeroom data.

#include "platform/controls.h"

#include <array>
#include <cstdint>
#include <vector>

class Form2 : public Form {
    Q_OBJECT
public:
    Form2();

    Frame* Frame1;
    std::array<Label*, 5> Label2;
    TextBox* Text1;  // surname and initials
    TextBox* Text2;  // position
    TextBox* Text3;  // personnel number, or "-"
    ListBox* List1;  // staff names
    CommandButton* Command1;  // "УДАЛИТЬ"
    CommandButton* Command2;  // "ДОБАВИТЬ"
    Frame* Frame2;
    TextBox* Text4;  // organisation
    TextBox* Text5;  // structural department
    CommandButton* Command4;  // "OK"
    Frame* Frame3;
    Label* Label1;
    CommandButton* Command5;  // "ОЧИСТИТЬ БАЗУ ДАННЫХ"

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    // Fills the list from a query of the staff table that returns rowid and name.
    void fillStaffList(const QString& sql);

    std::vector<std::int64_t> m_staffRows;  // the staff row of each list item
};
