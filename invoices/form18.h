#pragma once
// The line dialog of the outgoing invoice: adds a line taken from a stock batch, or changes
// the quantity of a line or deletes it, in the invoice being formed.

#include "invoices/grid_window.h"
#include "platform/controls.h"

#include <array>

class Form18 : public Form {
    Q_OBJECT
public:
    Form18();

    std::array<Label*, 5> Label1;
    TextBox* Text1; // name
    TextBox* Text2; // unit
    TextBox* Text3; // grams in one package
    TextBox* Text4; // price of one unit
    TextBox* Text5; // quantity, the one box the user types in
    Label* Label3; // quantity on hand of the picked batch
    Label* Label2; // id of the picked line
    CommandButton* Command3;
    CommandButton* Command4;
    CommandButton* Command1;
    CommandButton* Command2;

    enum class Purpose { AddLine, ChangeLine };
    // Shows the buttons of what the dialog was opened for.
    void setPurpose(Purpose purpose);

    void Command1_Click(); // "OK": add the line
    void Command3_Click(); // "ИЗМЕНИТЬ"
    void Command4_Click(); // "УДАЛИТЬ"
    void Command2_Click(); // "ОТМЕНА"

protected:
    void Form_Load() override;

private:
    // True when the invoice the dialog was opened for is still being formed; refuses otherwise.
    bool invoiceStillFormed();
    qint64 pickedLineId() const; // 0 when no line is picked
    void store(qint64 lineId);
    void reloadWindow(const invoices::LineWritten& written);

    // The invoice the dialog was opened for; it writes into no other.
    QString m_invoiceNumber;
};
