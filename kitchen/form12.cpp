/*
 * A dialog for one line of a technological card: the product with its gross and net mass for one
 * portion. Each time a row is picked in the card window, openForAdding or openForChanging resets
 * every box, hidden label and button for that card. Adding shows only OK; changing shows ИЗМЕНИТЬ
 * and УДАЛИТЬ. Each button hands its database write to writeLine. writeLine first checks that
 * Form11 still edits the same card, then writes under storeGuarded. On success it makes the card
 * window reload its lines and closes; on a refusal it keeps the dialog open.
 */
#include "kitchen/form12.h"

#include "app/databases.h"
#include "invoices/refusal_window.h"
#include "kitchen/card_tables.h"
#include "kitchen/form11.h"
#include "kitchen/tech_cards.h"
#include "store/database.h"

using namespace kitchen;

namespace {
// One font for the captions and the buttons.
const QString kFont = QStringLiteral("Times New Roman");
}

Form12::Form12()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Строка технологической карты"));
    setTwipsSize(6030, 1890);

    // The three captions sit 360 twips apart, at tops 120, 480 and 840, level with Text1, Text2
    // and Text3.
    const char* captions[] = { "Наименование", "Масса брутто (гр.)", "Масса нетто (гр.)" };
    for (int i = 0; i < 3; ++i) {
        Label2[i] = new Label(this, QString::fromUtf8(captions[i]));
        Label2[i]->place(120, 120 + 360 * i, 1935, 285);
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label2[i]->setVbFont(kFont, 12);
    }
    Text1 = new TextBox(this);
    Text1->place(2160, 120, 3735, 285);
    // The product name is set by the caller from the picked row and is never typed here.
    Text1->setLocked(true);
    Text2 = new TextBox(this);
    Text2->place(2160, 480, 1215, 285);
    Text3 = new TextBox(this);
    Text3->place(2160, 840, 1215, 285);
    for (TextBox* box : { Text2, Text3 }) {
        box->setAlignment(Qt::AlignCenter);
        box->setNumberLength(kMassSize); // a mass pasted longer is refused, never cut to another mass
    }
    // Label1 holds the line id while changing and is empty while adding; Label3 holds the unit
    // while adding; both stay hidden.
    Label1 = new Label(this);
    Label1->place(3600, 480, 975, 285);
    Label1->setVisible(false);
    Label3 = new Label(this);
    Label3->place(3600, 840, 975, 285);
    Label3->setVisible(false);
    Command1 = new CommandButton(this, QStringLiteral("OK"));
    Command1->place(120, 1320, 1335, 375);
    Command3 = new CommandButton(this, QStringLiteral("ИЗМЕНИТЬ"));
    Command3->place(1560, 1320, 1335, 375);
    Command4 = new CommandButton(this, QStringLiteral("УДАЛИТЬ"));
    Command4->place(3000, 1320, 1335, 375);
    Command2 = new CommandButton(this, QStringLiteral("ОТМЕНА"));
    Command2->place(4560, 1320, 1335, 375);
    for (CommandButton* button : { Command1, Command2, Command3, Command4 })
        button->setVbFont(kFont, 9.75, true);

    // ОТМЕНА is the dialog's cancel button, so cancelling closes it without writing.
    Command2->setCancel(true);

    connect(Command1, &CommandButton::Click, this, &Form12::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form12::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form12::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form12::Command4_Click);
}

void Form12::openForAdding(const QString& cardNumber, const QString& product, const QString& unit)
{
    m_cardNumber = cardNumber;
    // A line id of 0 marks the dialog as adding a line; the unit goes to Label3 and from there
    // into the new line.
    m_lineId = 0;
    Text1->setText(product);
    Text2->setText(QString());
    Text3->setText(QString());
    Label1->setCaption(QString());
    Label3->setCaption(unit);
    // Only OK is offered, because there is no stored line yet to change or delete.
    Command1->setVisible(true);
    Command3->setVisible(false);
    Command4->setVisible(false);
    Show();
    Text2->setFocus(); // the product comes from the picked row; its masses are typed
}

void Form12::openForChanging(
    const QString& cardNumber, qint64 lineId, const QString& product, const QString& gross, const QString& net)
{
    m_cardNumber = cardNumber;
    // The stored line's id, masses and product are kept so ИЗМЕНИТЬ and УДАЛИТЬ act on that line
    // of that card.
    m_lineId = lineId;
    Text1->setText(product);
    Text2->setText(gross);
    Text3->setText(net);
    Label1->setCaption(QString::number(lineId));
    Label3->setCaption(QString());
    Command1->setVisible(false);
    Command3->setVisible(true);
    Command4->setVisible(true);
    Show();
    Text2->setFocus();
    // The masses are typed over those shown, never onto their end.
    Text2->selectText();
}

bool Form12::cardStillOpen()
{
    Form11* window = Forms::find<Form11>();
    // All four conditions must hold: the card window exists, it is editing a card, it shows this
    // same number, and the number is not empty. Example: after ОТМЕНА in the card window,
    // CardEditing is false, so the write is refused.
    if (window && window->CardEditing && window->Text1->Text() == m_cardNumber && !m_cardNumber.isEmpty())
        return true;
    // The dialog is closed after the refusal, so its texts are not kept for a card that is no
    // longer open.
    invoices::showRefusal(techCardGoneRefusal());
    Unload();
    return false;
}

void Form12::writeLine(
    const QString& action, const invoices::LineWritten& written, const std::function<Outcome(Database&)>& write)
{
    if (!cardStillOpen())
        return;
    // An empty Outcome means the write went through; a value holds the refusal to show.
    Outcome refusal;
    // When storeGuarded reports false, the dialog stays open and the card window is not told
    // anything.
    if (!invoices::storeGuarded(action, [&] { refusal = write(mainDatabase()); }))
        return;
    if (refusal) {
        invoices::showRefusal(*refusal);
        return;
    }
    if (Form11* window = Forms::find<Form11>()) {
        // The hidden Label1 is cleared before it is set to "2", so its caption changes on every
        // write and the card window's Label1 change always fires.
        invoices::reloadLines(window->DataGrid3, 0, written, [&] {
            window->Label1->setCaption(QString());
            window->Label1->setCaption(QStringLiteral("2"));
        });
    }
    // The dialog closes after a write even when no card window is left to reload.
    Unload();
}

void Form12::Command1_Click()
{
    writeLine(QStringLiteral("Добавление строки"), invoices::LineWritten::added(), [this](Database& db) {
        // The new line takes the product, the unit kept in Label3, and the two typed masses.
        return addTechCardLine(db, m_cardNumber, { Text1->Text(), Label3->Caption(), Text2->Text(), Text3->Text() });
    });
}

void Form12::Command3_Click()
{
    writeLine(QStringLiteral("Изменение строки"), invoices::LineWritten::changed(m_lineId), [this](Database& db) {
        // A change sends only the two masses; the product of the line stays as stored.
        return changeTechCardLine(db, m_cardNumber, m_lineId, Text2->Text(), Text3->Text());
    });
}

void Form12::Command4_Click()
{
    writeLine(QStringLiteral("Удаление строки"), invoices::LineWritten::deleted(m_lineId),
        [this](Database& db) { return deleteTechCardLine(db, m_cardNumber, m_lineId); });
}

void Form12::Command2_Click()
{
    // Closes without writing anything.
    Unload();
}
