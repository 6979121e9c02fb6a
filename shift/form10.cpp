/*
 * Edits one line of the transfer act that the act window is forming. The constructor lays out the
 * fields. Form_Load records which act that window shows. setPurpose, called by the act window once
 * the dialog is shown, unlocks either every field of a new line or only the quantity of a picked
 * line. Each button hands storeChange one database change: storeChange checks that the act window
 * still forms the same act, runs the change, refreshes that window's grid and total, and closes
 * the dialog. A picked line's id arrives in Label2, copied by the act window from its grid's first
 * column.
 */
#include "shift/form10.h"

#include "app/databases.h"
#include "app/document_windows.h"
#include "invoices/refusal_window.h"
#include "invoices/units.h"
#include "shift/form9.h"
#include "shift/transfer_act.h"
#include "store/product_groups.h"

using namespace invoices;
using namespace shift;

Form10::Form10()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Строка акта"));
    setTwipsSize(5925, 2865);

    const char* captions[]
        = { "Наименование", "Группа", "Ед. измерения", "Масса ед. измер.(гр.)", "Цена", "Количество" };
    // Each row is {left, top, width} of the caption with the same index, which stands
    // right-aligned left of its field.
    const int places[6][3] = { { 0, 120, 1695 }, { 0, 480, 1695 }, { 0, 840, 1695 }, { 0, 1200, 2175 },
        { 360, 1560, 1695 }, { 360, 1920, 1695 } };
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new Label(this, QString::fromUtf8(captions[i]));
        Label1[i]->place(places[i][0], places[i][1], places[i][2], 255);
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1[i]->setVbFont(QStringLiteral("Times New Roman"), 12);
    }
    Text1 = new TextBox(this);
    Text1->place(1800, 120, 3975, 285);
    Text1->setMaxLength(kActNameSize);
    Text1->setUpperCaseTyping(true);
    Combo2 = new ComboBox(this);
    Combo2->place(1800, 480, 3975, 315);
    for (const QString& group : ProductGroups::groups())
        Combo2->AddItem(group);
    Combo1 = new ComboBox(this);
    Combo1->place(1800, 840, 975, 315);
    for (const char* unit : { "шт", "бан", "бут", "уп", "кг" })
        Combo1->AddItem(QString::fromUtf8(unit));
    Text2 = new TextBox(this);
    Text2->place(2280, 1200, 1215, 285);
    Text3 = new TextBox(this);
    Text3->place(2280, 1560, 1215, 285);
    Text4 = new TextBox(this);
    Text4->place(2280, 1920, 1215, 285);
    // The grams and the count stop where the act's fields end; one pasted longer is refused at OK,
    // never cut to another number. The price is kept as an amount, not as text: one too large
    // for it is refused at OK by its size.
    Text2->setNumberLength(kActGramsSize);
    Text4->setNumberLength(kActQuantitySize);
    Label2 = new Label(this);
    Label2->place(4080, 1200, 1455, 255);
    Label2->setVisible(false);
    Label3 = new Label(this);
    Label3->place(3960, 1680, 1575, 375);
    Label3->setVisible(false);
    Command1 = new CommandButton(this, QStringLiteral("ИЗМЕНИТЬ"));
    Command1->place(120, 2400, 1455, 375);
    Command2 = new CommandButton(this, QStringLiteral("УДАЛИТЬ"));
    Command2->place(1680, 2400, 1455, 375);
    Command4 = new CommandButton(this, QStringLiteral("OK"));
    Command4->place(3240, 2400, 975, 375);
    Command3 = new CommandButton(this, QStringLiteral("ОТМЕНА"));
    Command3->place(4320, 2400, 1455, 375);
    for (CommandButton* button : { Command1, Command2, Command3, Command4 })
        button->setVbFont(QStringLiteral("Times New Roman"), 9.75, true);

    // Escape presses ОТМЕНА, which only closes the dialog.
    Command3->setCancel(true);

    connect(Combo1, &ComboBox::Click, this, &Form10::Combo1_Click);
    connect(Command1, &CommandButton::Click, this, &Form10::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form10::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form10::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form10::Command4_Click);
}

void Form10::Form_Load()
{
    // The number is read once, when the dialog loads, so a later switch of the act window to
    // another act makes storeChange refuse rather than write into that act.
    if (const Form9* window = Forms::find<Form9>())
        m_actNumber = window->Label1->Caption();
}

void Form10::setPurpose(Purpose purpose)
{
    const bool adding = purpose == Purpose::AddLine;
    Command4->setVisible(adding);
    Command1->setVisible(!adding);
    Command2->setVisible(!adding);
    for (TextBox* box : { Text1, Text2, Text3 })
        box->setLocked(!adding);
    Combo1->setEnabled(adding);
    Combo2->setEnabled(adding);
    // A new line is typed from its name on; a line of the act changes only in its quantity.
    (adding ? Text1 : Text4)->setFocus();
}

void Form10::Combo1_Click()
{
    // Grams per package are typed only for units isPackagedUnit accepts; for the others the box is
    // disabled.
    Text2->setEnabled(isPackagedUnit(Combo1->Text()));
}

void Form10::storeChange(
    const QString& action, const LineWritten& written, const std::function<Outcome(Database&)>& change)
{
    Form9* window = Forms::find<Form9>();
    // The act window may have closed, stopped forming, or moved to another act since this dialog
    // loaded; any of these refuses the change and closes the dialog without writing.
    if (!window || !window->FormingDocument || window->Label1->Caption() != m_actNumber) {
        showRefusal(actGoneRefusal());
        Unload();
        return;
    }
    if (!carriedOut(action, change))
        return;
    // The count goes on from the line just written, not from the act's first line.
    reloadLines(window->DataGrid1, 0, written, [&] {
        // Clearing the caption first makes the act window's Label1 Change fire even though the
        // number stays the same, so that window reads its lines again.
        window->Label1->setCaption(QString());
        window->Label1->setCaption(m_actNumber);
    });
    // The total is read anew from the database, since the line just written changed the act's sum.
    window->ShowActTotal();
    Unload();
}

void Form10::Command4_Click()
{
    const TransferActLineEntry entry { Text1->Text(), Combo2->Text(), Combo1->Text(), Text2->Text(), Text3->Text(),
        Text4->Text() };
    // A refused entry leaves the dialog open with what was typed, so the user can correct it.
    if (auto refusal = checkTransferActLine(entry)) {
        showRefusal(*refusal);
        return;
    }
    storeChange(QStringLiteral("Добавление строки"), LineWritten::added(),
        [&](Database& db) { return addTransferActLine(db, m_actNumber, entry); });
}

void Form10::Command1_Click()
{
    // An empty or non-numeric caption gives 0 from toLongLong.
    const qint64 lineId = Label2->Caption().toLongLong();
    // Only the quantity is sent: for a picked line the other boxes are locked by setPurpose.
    const QString quantity = Text4->Text();
    storeChange(QStringLiteral("Изменение строки"), LineWritten::changed(lineId),
        [&](Database& db) { return changeTransferActQuantity(db, m_actNumber, lineId, quantity); });
}

void Form10::Command2_Click()
{
    // The line is deleted by the id the act window put in Label2 when the row was picked.
    const qint64 lineId = Label2->Caption().toLongLong();
    storeChange(QStringLiteral("Удаление строки"), LineWritten::deleted(lineId),
        [&](Database& db) { return deleteTransferActLine(db, m_actNumber, lineId); });
}

void Form10::Command3_Click()
{
    // Nothing is written, and the act window keeps the lines and total it showed.
    Unload();
}
