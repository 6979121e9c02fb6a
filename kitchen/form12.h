#pragma once
// The line dialog of the technological card: one product of a portion with its gross and net
// mass, added to the card being formed or changed, or changed or deleted there.

#include "invoices/grid_window.h"
#include "kitchen/tech_cards.h"
#include "platform/controls.h"

#include <array>
#include <functional>

class Form12 : public Form {
    Q_OBJECT
public:
    Form12();

    std::array<Label*, 3> Label2;  // captions
    TextBox* Text1;  // product, as the stock names it
    TextBox* Text2;  // gross mass of a portion
    TextBox* Text3;  // net mass of a portion
    Label* Label1;   // hidden: the line being changed or deleted
    Label* Label3;   // hidden: the unit of the product being added
    CommandButton* Command3;
    CommandButton* Command4;
    CommandButton* Command1;
    CommandButton* Command2;

    // Each pick in the card window opens the dialog afresh for the card it shows: every box,
    // label and button as that pick needs them, whatever the dialog held before.
    void openForAdding(const QString& cardNumber, const QString& product, const QString& unit);
    void openForChanging(const QString& cardNumber, qint64 lineId, const QString& product, const QString& gross,
        const QString& net);

    void Command1_Click();  // "OK": add the line
    void Command3_Click();  // "ИЗМЕНИТЬ"
    void Command4_Click();  // "УДАЛИТЬ"
    void Command2_Click();  // "ОТМЕНА"

private:
    // The card window still forms or changes the card the dialog was opened for.
    bool cardStillOpen();
    // Writes the line through `write` for the card still open, then tells the card window
    // to show its lines anew and closes; a refusal keeps the dialog open with its texts.
    void writeLine(const QString& action, const invoices::LineWritten& written,
        const std::function<kitchen::Outcome(Database&)>& write);

    QString m_cardNumber;
    qint64 m_lineId = 0;
};
