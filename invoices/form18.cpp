/*
 * Adds a line taken from a stock batch to the outgoing invoice being formed, or changes the
 * quantity of a picked line or deletes it. The name, unit, mass and price boxes are locked, and
 * only the quantity is typed. Every write first checks that the invoice window still forms the
 * invoice whose number was taken at load. After a successful write, the window's lines are read
 * anew and the dialog unloads.
 */
#include "invoices/form18.h"

#include "app/databases.h"
#include "invoices/form17.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/refusal_window.h"
#include "store/database.h"

using namespace invoices;

Form18::Form18()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Строка накладной"));
    setTwipsSize(6990, 2040);

    const char* captions[] = { "Наименование", "Ед. измерения", "Масса ед. измер.(гр.)", "Цена.", "Количество" };
    const int places[5][3]
        = { { 0, 120, 1695 }, { 0, 480, 1695 }, { 3120, 480, 2295 }, { 360, 840, 1335 }, { 3600, 840, 1695 } };
    for (int i = 0; i < 5; ++i) {
        Label1[i] = new Label(this, QString::fromUtf8(captions[i]));
        Label1[i]->place(places[i][0], places[i][1], places[i][2], 255);
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1[i]->setVbFont(QStringLiteral("Times New Roman"), 12);
    }
    Text1 = new TextBox(this);
    Text1->place(1800, 120, 5055, 285);
    Text2 = new TextBox(this);
    Text2->place(1800, 480, 1215, 285);
    Text3 = new TextBox(this);
    Text3->place(5520, 480, 1335, 285);
    Text4 = new TextBox(this);
    Text4->place(1800, 840, 1215, 285);
    Text5 = new TextBox(this);
    Text5->place(5520, 840, 1335, 285);
    for (TextBox* box : { Text1, Text2, Text3, Text4 })
        box->setLocked(true);
    Text5->setNumberLength(kIssuedQuantitySize); // a quantity pasted longer is refused, never cut to another
    for (TextBox* box : { Text2, Text3, Text4, Text5 })
        box->setAlignment(Qt::AlignCenter);
    Label3 = new Label(this);
    Label3->place(3120, 840, 255, 255);
    Label3->setVisible(false);
    Label2 = new Label(this);
    Label2->place(3120, 1200, 495, 135);
    Label2->setVisible(false);
    Command3 = new CommandButton(this, QStringLiteral("ИЗМЕНИТЬ"));
    Command3->place(120, 1440, 1455, 375);
    Command4 = new CommandButton(this, QStringLiteral("УДАЛИТЬ"));
    Command4->place(1680, 1440, 1455, 375);
    Command1 = new CommandButton(this, QStringLiteral("OK"));
    Command1->place(3720, 1440, 1455, 375);
    Command2 = new CommandButton(this, QStringLiteral("ОТМЕНА"));
    Command2->place(5280, 1440, 1455, 375);
    for (CommandButton* button : { Command1, Command2, Command3, Command4 })
        button->setVbFont(QStringLiteral("Times New Roman"), 9.75, true);

    Command2->setCancel(true);

    connect(Command1, &CommandButton::Click, this, &Form18::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form18::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form18::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form18::Command4_Click);
}

void Form18::Form_Load()
{
    // The number is taken once, so a dialog left open while the window moves to another invoice
    // still writes only into the one it was opened for.
    m_invoiceNumber = Forms::get<Form17>()->Text1->Text();
}

void Form18::setPurpose(Purpose purpose)
{
    const bool adding = purpose == Purpose::AddLine;
    Command1->setVisible(adding);
    Command3->setVisible(!adding);
    Command4->setVisible(!adding);
    // The name, unit, mass and price come from the picked row; the storekeeper types the quantity.
    Text5->setFocus();
}

bool Form18::invoiceStillFormed()
{
    const Form17* window = Forms::find<Form17>();
    // Refuses when the window is closed, has stopped forming, or now shows another number. The
    // dialog then closes, so nothing it holds is written.
    if (window && window->FormingDocument && window->Text1->Text() == m_invoiceNumber)
        return true;
    showRefusal(invoiceGoneRefusal());
    Unload();
    return false;
}

qint64 Form18::pickedLineId() const
{
    // toLongLong gives 0 for an empty or non-numeric caption, so callers treat only a positive id
    // as a picked line.
    return Label2->Caption().toLongLong();
}

void Form18::store(qint64 lineId)
{
    if (!invoiceStillFormed())
        return;
    // A price that does not parse becomes a default Money rather than stopping the write.
    const IssueBatch batch { Text1->Text(), Text2->Text(), Text3->Text(),
        Money::parse(Text4->Text()).value_or(Money()) };
    Outcome refusal;
    // When the guarded write does not succeed, this returns before reloading, so the dialog stays
    // open with what was typed.
    if (!storeGuarded(QStringLiteral("Запись строки"), [&] {
            Database& db = mainDatabase();
            refusal = storeOutgoingLine(db, m_invoiceNumber, batch, Text5->Text(), lineId);
        }))
        return;
    // A refusal from the store leaves the dialog open, so the quantity can be corrected and tried
    // again.
    if (refusal) {
        showRefusal(*refusal);
        return;
    }
    // An id of 0 means a new line; a positive id names the changed line.
    reloadWindow(lineId > 0 ? LineWritten::changed(lineId) : LineWritten::added());
}

void Form18::Command1_Click()
{
    store(0);
}

void Form18::Command3_Click()
{
    // With no picked line, ИЗМЕНИТЬ does nothing rather than falling through to an add.
    if (const qint64 lineId = pickedLineId(); lineId > 0)
        store(lineId);
}

void Form18::Command4_Click()
{
    const qint64 lineId = pickedLineId();
    // A missing pick is tested first, so it returns quietly instead of showing the invoice-gone
    // refusal.
    if (lineId <= 0 || !invoiceStillFormed())
        return;
    if (!storeGuarded(QStringLiteral("Удаление строки"), [&] {
            Database& db = mainDatabase();
            deleteDocumentLine(db, m_invoiceNumber, lineId);
        }))
        return;
    reloadWindow(LineWritten::deleted(lineId));
}

// The window shows the invoice's lines and total anew; the dialog has done its work.
void Form18::reloadWindow(const LineWritten& written)
{
    Form17* window = Forms::get<Form17>();
    reloadLines(window->DataGrid2, 0, written, [&] {
        // Clearing the box and then setting it fires a change even when the number is unchanged,
        // and that change makes the window show the invoice and its total anew.
        window->Text1->setText(QString());
        window->Text1->setText(m_invoiceNumber);
    });
    Unload();
}

void Form18::Command2_Click()
{
    Unload();
}
