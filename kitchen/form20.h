#pragma once
// The line dialog of the daily withdrawal sheet: adds a dish taken from a calculation card,
// or changes the portions of a line or removes it, in the sheet being formed.

#include "invoices/grid_window.h"
#include "platform/controls.h"

#include <array>

class Form20 : public Form {
    Q_OBJECT
public:
    Form20();

    std::array<Label*, 6> Label1; // field captions; there is no caption 3
    TextBox* Text1; // dish name
    TextBox* Text2; // accounting price of one portion
    TextBox* Text3; // sale price of one portion
    TextBox* Text5; // number of the dish's calculation card
    TextBox* Text6; // portions, the one box the user types in
    CommandButton* Command3; // "ИЗМЕНИТЬ"
    CommandButton* Command4; // "УДАЛИТЬ"
    CommandButton* Command1; // "OK"
    CommandButton* Command2; // "ОТМЕНИТЬ"

    enum class Purpose { AddDish, ChangeLine };
    // Ties the dialog to the sheet it is opened for (and, to change, to the picked line) and
    // shows the buttons of its purpose.
    void openFor(Purpose purpose, const QString& sheetNumber, qint64 lineId = 0);

    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();

private:
    // True while the window still forms the sheet the dialog was opened for; refuses and
    // closes the dialog otherwise.
    bool sheetStillFormed();
    template <class Write> void store(const QString& action, const invoices::LineWritten& written, Write&& write);

    QString m_sheetNumber;
    qint64 m_lineId = 0;
    Purpose m_purpose = Purpose::AddDish;
};
