/*
 * Window for outgoing invoices. The left side lists stock filtered by product group and holds a
 * dropdown of stored invoices by date and number; the right side shows one invoice with its lines
 * and total. FormingDocument, switched only through setForming, splits the window into looking and
 * forming. While forming, picking a stock row opens the line dialog Form18 to add a line, and
 * picking an invoice line opens it to change that line. Text1 holds the shown number, and every
 * change to it reloads through LoadInvoice; m_shownNumber keeps the last number read successfully
 * so that a failed read can restore it. Command1 begins an invoice, Command3 posts it, and
 * Command2 cancels it, each setting Модуль1::OutgoingInvoiceInProgress along with FormingDocument.
 */
#include "invoices/form17.h"

#include "app/data_signals.h"
#include "app/databases.h"
#include "app/modules.h"
#include "invoices/form18.h"
#include "invoices/grid_window.h"
#include "invoices/invoice_window.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "invoices/refusal_window.h"
#include "invoices/shown_document_window.h"
#include "invoices/invoice_document.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "store/product_groups.h"
#include "store/recordset.h"

using namespace invoices;

namespace {

const QString kFont = QStringLiteral("Times New Roman");
// Joins date and number in Combo2's entries. Combo2_Click and keepShownInvoice take the part after
// the last separator as the number, so a number containing it would be cut.
const QString kEntrySeparator = QStringLiteral(" / ");

// DataGrid1_RowColChange reads stock cells 1, 2, 3, 4 and 6 by index, so this order must match
// those positions even where an entry has no caption.
const ColumnLayout kStockColumns = { { nullptr, 0 }, { "наименование", 3000 }, { "ед изм", 800 }, { nullptr, 0 },
    { nullptr, 0 }, { "цена ", 900 }, { "кол-во", 1350 }, { nullptr, 0 } };
// DataGrid2_RowColChange reads line cells by index: 0 is the line number, 1 the name, 2 the unit,
// 3 the quantity and 5 the price, matching the captions here.
const ColumnLayout kLineColumns = { { "№ п/п", 550 }, { "Наименование продуктов", 2700 }, { "ед.изм", 600 },
    { "кол-во", 650 }, { nullptr, 0 }, { "цена", 650 }, { "сумма", 650 } };

}

// Places every control at fixed twip positions and wires the signals. Nothing is read from the
// database until Form_Load.
Form17::Form17()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Расходная накладная"));
    setTwipsSize(13140, 8070);

    Frame2 = new Frame(this, QStringLiteral("Выборка по группам продуктов"));
    Frame2->place(0, 0, 6255, 735);
    Combo1 = new ComboBox(Frame2);
    Combo1->place(120, 360, 6015, 315);
    auto* stockCaption = new Label(this, QStringLiteral("ПРОДУКТЫ НА СКЛАДЕ"));
    stockCaption->place(0, 960, 6255, 255);
    stockCaption->setAlignment(Qt::AlignCenter);
    stockCaption->setBorder(true);
    DataGrid1 = new DataGrid(this);
    DataGrid1->place(0, 1215, 6255, 5400);
    Frame3 = new Frame(this, QStringLiteral("Просмотр накладных по дате/номеру"));
    Frame3->place(120, 6960, 6135, 855);
    Combo2 = new ComboBox(Frame3);
    Combo2->place(240, 360, 3255, 315);

    Frame1 = new Frame(this, QStringLiteral("Расходная накладная"));
    Frame1->place(6360, 0, 6735, 7815);
    auto caption = [this](int index, const char* text, int left, int top, int width) {
        Label2[index] = new Label(Frame1, QString::fromUtf8(text));
        Label2[index]->place(left, top, width, 375);
        Label2[index]->setVbFont(kFont, 12);
    };
    // caption() creates labels 0, 1, 3, 4 and 5 only, so slot 2 is set to null explicitly rather
    // than left unset.
    Label2[2] = nullptr;
    caption(0, "Документ №", 120, 360, 1455);
    caption(1, "Дата составления", 3120, 360, 1935);
    caption(3, "Подразделение получатель", 120, 720, 2775);
    caption(4, "Через", 120, 1080, 855);
    caption(5, "ИТОГО ПО ДОКУМЕНТУ", 1920, 6360, 3015);
    Label2[5]->setVbFont(kFont, 11.25, true);
    Text1 = new TextBox(Frame1);
    Text1->place(1560, 360, 1455, 285);
    Text2 = new TextBox(Frame1);
    Text2->place(5040, 360, 1455, 285);
    Text4 = new TextBox(Frame1);
    Text4->place(3120, 720, 3375, 285);
    Text5 = new TextBox(Frame1);
    Text5->place(1560, 1080, 4935, 285);
    Text6 = new TextBox(Frame1);
    Text6->place(5160, 6360, 1335, 285);
    for (TextBox* box : { Text1, Text2, Text6 }) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignCenter);
    }
    for (TextBox* box : { Text4, Text5 })
        box->setUpperCaseTyping(true);
    for (TextBox* box : { Text4, Text5 })
        box->setMaxLength(kOutgoingPartySize);
    DataGrid2 = new DataGrid(Frame1);
    DataGrid2->place(120, 1440, 6375, 4815);
    Command1 = new CommandButton(Frame1, QStringLiteral("НОВЫЙ ДОКУМЕНТ"));
    Command1->place(120, 6720, 2295, 375);
    Command3 = new CommandButton(Frame1, QStringLiteral("ПРИМЕНИТЬ"));
    Command3->place(2520, 6720, 1815, 375);
    Command4 = new CommandButton(Frame1, QStringLiteral("ПЕЧАТЬ"));
    Command4->place(4560, 6720, 1815, 375);
    Command2 = new CommandButton(Frame1, QStringLiteral("ОТМЕНА"));
    Command2->place(120, 7200, 2295, 375);
    Command5 = new CommandButton(Frame1, QStringLiteral("ВЫХОД"));
    Command5->place(2520, 7200, 3855, 375);
    Command5->setBackColor(palette().color(QPalette::Dark));

    for (Frame* frame : { Frame1, Frame2, Frame3 })
        frame->setVbFont(kFont, 12);
    for (CommandButton* button : { Command1, Command2, Command3, Command4, Command5 })
        button->setVbFont(kFont, 9.75, true);

    connect(Combo1, &ComboBox::Click, this, &Form17::Combo1_Click);
    connect(Combo2, &ComboBox::Click, this, &Form17::Combo2_Click);
    connect(Text1, &TextBox::Change, this, &Form17::Text1_Change);
    connect(DataGrid1, &DataGrid::RowColChange, this, &Form17::DataGrid1_RowColChange);
    connect(DataGrid2, &DataGrid::RowColChange, this, &Form17::DataGrid2_RowColChange);
    connect(Command1, &CommandButton::Click, this, &Form17::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form17::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form17::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form17::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &Form17::Command5_Click);
    // Any window announcing a stock change reloads this stock list, including this window's own
    // announcement after posting.
    connect(&DataSignals::hub(), &DataSignals::StockChanged, this, &Form17::StockChanged);
}

// The groups must be in Combo1 before LoadStockGrid selects kAllProducts by index.
// setForming(false) comes before RefreshInvoiceList so that the Click raised when the list selects
// its first entry runs in looking mode and may offer an unfinished invoice.
void Form17::Form_Load()
{
    for (const QString& group : ProductGroups::filterItems())
        Combo1->AddItem(group);
    setForming(false);
    LoadStockGrid();
    RefreshInvoiceList();
}

// The buttons of the two states: no invoice being formed, or one being formed.
void Form17::setForming(bool forming)
{
    FormingDocument = forming;
    for (CommandButton* button : { Command2, Command3 })
        button->setEnabled(forming);
    for (CommandButton* button : { Command1, Command4, Command5 })
        button->setEnabled(!forming);
    Combo2->setEnabled(!forming);
}

// Setting the index raises Click only when it changes. When kAllProducts is already selected, the
// handler is called directly, so the grid is bound in both cases.
void Form17::LoadStockGrid()
{
    if (Combo1->ListIndex() == kAllProducts)
        Combo1_Click();
    else
        Combo1->setListIndex(kAllProducts);
}

void Form17::Combo1_Click()
{
    bindStock(DataGrid1, Combo1->Text(), kStockColumns);
}

void Form17::StockChanged()
{
    // Only the list is read anew: the invoice being formed and its line dialog keep what is typed.
    reloadKeepingPick(DataGrid1, 0, [this] { Combo1_Click(); });
}

// After a read failure the list still selects the first of whatever entries were added. Selecting
// index 0 raises Combo2_Click, which loads that invoice.
void Form17::RefreshInvoiceList()
{
    Combo2->Clear();
    try {
        Database& db = mainDatabase();
        // Newest day first, and within a day the newest invoice first.
        for (auto rows = db.openRecordset(QStringLiteral("SELECT date, vnum FROM rnakl ORDER BY date DESC, id DESC"));
             !rows.eof(); rows.MoveNext())
            Combo2->AddItem(
                rows.date(QStringLiteral("date")).text() + kEntrySeparator + rows.text(QStringLiteral("vnum")));
    } catch (const std::exception&) {
        // The list shows what could be read.
        tellUnreadLists();
    }
    if (Combo2->ListCount() > 0)
        Combo2->setListIndex(0);
}

// An entry whose part after the last " / " is 15 gives number 15. If Text1 already holds it,
// setting the text would raise no Change, so LoadInvoice is called directly. m_shownNumber equals
// number only when that read succeeded.
void Form17::Combo2_Click()
{
    const QString number = Combo2->Text().section(kEntrySeparator, -1);
    if (Text1->Text() == number)
        LoadInvoice();
    else
        Text1->setText(number);
    // An invoice that could not be read is not shown, and nothing is asked about it.
    if (m_shownNumber != number)
        return;
    if (!FormingDocument)
        offerUnfinished(number);
}

// An invoice shown that a run left unfinished when it ended abruptly, whether the user picked
// it or the list put it first: the user forms it on or cancels it; nothing of it goes without
// the user's word.
void Form17::offerUnfinished(const QString& number)
{
    // FormOn clears the recipient and person boxes before loading, because LoadInvoice leaves them
    // untouched while forming. If the cancel is refused, the window stays as it was.
    switch (askAboutUnfinished(outgoingInvoice(), number, Text2->Text())) {
    case UnfinishedChoice::FormOn:
        Модуль1::OutgoingInvoiceInProgress = true;
        setForming(true);
        for (TextBox* box : { Text4, Text5 })
            box->setText(QString());
        LoadInvoice();
        break;
    case UnfinishedChoice::Cancel:
        if (!cancelInvoiceGuarded(outgoingInvoice(), number))
            return;
        for (TextBox* box : { Text1, Text2, Text4, Text5, Text6 })
            box->setText(QString());
        DataGrid2->setSnapshot({});
        RefreshInvoiceList();
        break;
    case UnfinishedChoice::Look:
        break;
    }
}

void Form17::Text1_Change()
{
    LoadInvoice();
}

// An empty number clears m_shownNumber and reads nothing. A failed read goes to keepShownInvoice.
// An invoice not yet stored shows its lines only, and in looking mode its header boxes are
// blanked.
void Form17::LoadInvoice()
{
    const QString number = Text1->Text();
    if (number.isEmpty()) {
        m_shownNumber.clear();
        return;
    }
    const std::optional<IssueInvoiceShown> invoice
        = readWhole([&](Database& db) { return readIssueInvoiceShown(db, number, FormingDocument); });
    if (!invoice) {
        keepShownInvoice();
        return;
    }
    m_shownNumber = number;
    // An invoice looked at shows what it holds, and nothing of the one shown before it; an
    // invoice being formed keeps the recipient and person typed into it through every reload.
    if (!FormingDocument)
        for (TextBox* box : { Text2, Text4, Text5, Text6 })
            box->setText(QString());
    DataGrid2->setSnapshot(invoice->lines);
    layoutColumns(DataGrid2, kLineColumns);
    if (!invoice->stored)
        return;
    Text2->setText(invoice->day);
    Text6->setText(invoice->total);
    if (!FormingDocument) {
        Text4->setText(invoice->department);
        Text5->setText(invoice->through);
    }
}

// An invoice looked at that could not be read: the window goes on showing the invoice it showed,
// its number and its list's entry included. An invoice being formed keeps its number.
void Form17::keepShownInvoice()
{
    // While forming, nothing is restored, and the number typed or begun stays.
    if (FormingDocument)
        return;
    {
        // Blocking Text1's signals stops the restored number from raising Change and reading it
        // again through LoadInvoice.
        const QSignalBlocker quiet(Text1);
        Text1->setText(m_shownNumber);
    }
    // Finds the entry whose number part matches the shown number. When no entry matches, the list
    // is left with no selection.
    for (int entry = 0; entry < Combo2->ListCount(); ++entry)
        if (Combo2->List(entry).section(kEntrySeparator, -1) == m_shownNumber) {
            Combo2->keepListIndex(entry);
            return;
        }
    Combo2->keepListIndex(-1);
}

// setForming(true) runs before the refresh, so the Click the refresh raises does not offer an
// unfinished invoice. Clearing Text1 loads nothing and clears m_shownNumber; setting the new
// number then loads it in forming mode.
void Form17::Command1_Click()
{
    const std::optional<QString> number = beginInvoiceGuarded(outgoingInvoice());
    if (!number)
        return;
    Модуль1::OutgoingInvoiceInProgress = true;
    setForming(true);
    RefreshInvoiceList();
    // The list may put another invoice first (one dated later): the window shows the new one.
    for (TextBox* box : { Text1, Text2, Text6, Text4, Text5 })
        box->setText(QString());
    Text1->setText(*number);
}

void Form17::DataGrid1_RowColChange()
{
    // Acts only while forming, with a row picked whose name cell is not empty.
    if (!FormingDocument || DataGrid1->Row() < 0 || DataGrid1->cellText(1).isEmpty())
        return;
    // Only reads: a database that cannot be read is reported by the application and opens nothing.
    if (Database& db = mainDatabase(); lineCount(db, Text1->Text()) >= kMaxOutgoingLines) {
        MsgBox(QStringLiteral("Накладная не может превышать 30 записей !"), vbOKOnly | vbExclamation,
            QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }
    // Text1 to Text4 take stock cells 1 to 4, and Label3 takes cell 6, the "кол-во" column of
    // kStockColumns.
    Form18* dialog = Forms::get<Form18>();
    dialog->Show();
    dialog->setPurpose(Form18::Purpose::AddLine);
    dialog->Text1->setText(DataGrid1->cellText(1));
    dialog->Text2->setText(DataGrid1->cellText(2));
    dialog->Text3->setText(DataGrid1->cellText(3));
    dialog->Text4->setText(DataGrid1->cellText(4));
    dialog->Label3->setCaption(DataGrid1->cellText(6));
}

void Form17::DataGrid2_RowColChange()
{
    if (!FormingDocument)
        return;
    // Row() below zero means no line is picked, so any open dialog is closed instead of being
    // filled.
    if (DataGrid2->Row() < 0) {
        closeLineDialog(); // an invoice without lines has none to change
        return;
    }
    Form18* dialog = Forms::get<Form18>();
    dialog->Show();
    dialog->setPurpose(Form18::Purpose::ChangeLine);
    dialog->Text1->setText(DataGrid2->cellText(1));
    dialog->Text2->setText(DataGrid2->cellText(2));
    dialog->Text3->setText(DataGrid2->cellText(4));
    dialog->Text4->setText(DataGrid2->cellText(5));
    dialog->Text5->setText(DataGrid2->cellText(3));
    dialog->Label2->setCaption(DataGrid2->cellText(0));
    // The quantity is typed over the one shown, never onto its end.
    dialog->Text5->selectText();
}

// Cancels through the database only while forming with a number. A refused cancel leaves the
// window untouched; otherwise the window returns to looking mode with empty boxes and a reloaded
// list.
void Form17::Command2_Click()
{
    if (const QString number = Text1->Text(); !number.isEmpty() && FormingDocument) {
        if (!cancelInvoiceGuarded(outgoingInvoice(), number))
            return;
    }
    closeLineDialog();
    for (TextBox* box : { Text1, Text2, Text4, Text5, Text6 })
        box->setText(QString());
    DataGrid2->setSnapshot({});
    setForming(false);
    Модуль1::OutgoingInvoiceInProgress = false;
    RefreshInvoiceList();
}

void Form17::Form_QueryUnload(bool& cancel)
{
    // Closing while forming goes ahead only when abandonInvoice agrees; cancel is its negation.
    if (FormingDocument)
        cancel = !abandonInvoice(QStringLiteral("Текущая операция не закончена !\r\nОтменить формирование документа ?"),
            outgoingInvoice(), Text1->Text(), Модуль1::OutgoingInvoiceInProgress);
}

void Form17::Form_Unload()
{
    closeLineDialog();
}

void Form17::closeLineDialog()
{
    if (Form18* dialog = Forms::find<Form18>())
        dialog->Unload();
}

void Form17::Command5_Click()
{
    Unload();
}

// An empty number prints nothing. The check reads whether the shown invoice is unposted before any
// print request is made.
void Form17::Command4_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    // An invoice left unposted issued nothing: printed, it would pass for a posted ОП-4.
    if (printRefused(UnfinishedDocument::IssueInvoice, number,
            [](Database& db, const QString& shown) { return isUnposted(db, outgoingInvoice(), shown); }))
        return;
    // The lambda reads Text1 when the request calls it, not when the button is clicked.
    PrintRequest(DocumentKeys::IssueInvoice, this, [this] { return Text1->Text(); });
}

// A refused post leaves the window forming. On success the dialog closes, the stock list reloads,
// stock and journal changes are announced, and only then does the window leave forming mode.
void Form17::Command3_Click()
{
    const OutgoingInvoiceHeader header { Text1->Text(), Text4->Text(), Text5->Text() };
    if (!postInvoiceGuarded([&](Database& db) { return postOutgoingInvoice(db, header); }))
        return;
    closeLineDialog();
    LoadStockGrid();
    announceStockChanged();
    announceJournalChanged();
    setForming(false);
    Модуль1::OutgoingInvoiceInProgress = false;
}
