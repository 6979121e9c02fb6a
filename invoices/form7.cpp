#include "invoices/form7.h"

#include "app/data_signals.h"
#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "invoices/form8.h"
#include "invoices/grid_window.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_window.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "store/product_groups.h"
#include "store/recordset.h"

using namespace invoices;

namespace {

const QString kButtonFont = QStringLiteral("Times New Roman");

const ColumnLayout kStockColumns = { { nullptr, 0 }, { "наименование продуктов", 3500 }, { nullptr, 0 }, { nullptr, 0 },
    { nullptr, 0 }, { "цена", 1100 }, { nullptr, 0 }, { nullptr, 0 } };
const ColumnLayout kLineColumns = { { "№ п\\п", 580 }, { "наименование", 2200 }, { "ед.и.", 400 }, { "масса", 550 },
    { "цена", 500 }, { "кол-во", 600 }, { "сумма", 600 } };

}

Form7::Form7()
{
    setBorderStyle(Border::SizableTool);
    setCaption(QStringLiteral("Приходная накладная"));
    setTwipsGeometry(1815, 1065, 11535, 8760);

    Frame2 = new Frame(this, QStringLiteral("Выборка по группам продуктов"));
    Frame2->place(0, 0, 5175, 735);
    Combo1 = new ComboBox(Frame2);
    Combo1->place(120, 360, 4815, 315);
    DataGrid1 = new DataGrid(this);
    DataGrid1->place(0, 720, 5175, 6735);
    Frame3 = new Frame(this, QStringLiteral("Просмотр  документов"));
    Frame3->place(120, 7560, 2775, 615);
    Combo2 = new ComboBox(Frame3);
    Combo2->place(0, 240, 2655, 315);
    Command1 = new CommandButton(this, QStringLiteral("НОВЫЙ  ДОКУМЕНТ"));
    Command1->place(3000, 7440, 2175, 375);
    Command3 = new CommandButton(this, QStringLiteral("ПРИМЕНИТЬ"));
    Command3->place(3000, 7800, 2175, 375);
    Command2 = new CommandButton(this, QStringLiteral("ОТМЕНА"));
    Command2->place(3000, 8160, 2175, 375);
    Label2 = new Label(this);
    Label2->place(120, 8280, 1815, 375);
    Label2->setVisible(false);
    Command7 = new CommandButton(this, QStringLiteral("ПЕЧАТЬ ДОКУМЕНТА"));
    Command7->place(120, 8160, 2775, 375);

    Frame1 = new Frame(this, QStringLiteral("Накладная"));
    Frame1->place(5280, 0, 6255, 8655);
    const char* captions[]
        = { "Номер документа", "Дата", "Отправитель", "Получатель", "Через", "Итого на сумму (руб)" };
    // Each caption stands left of its box: {caption left, caption width, box left, top, box width}.
    const int places[6][5]
        = { { 120, 1980, 2160, 360, 1335 }, { 3600, 780, 4440, 360, 1215 }, { 120, 1980, 2160, 720, 3495 },
              { 120, 1980, 2160, 1080, 3495 }, { 120, 1980, 2160, 1440, 3495 }, { 120, 2700, 2880, 7440, 1575 } };
    std::array<TextBox*, 6> boxes {};
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new Label(Frame1, QString::fromUtf8(captions[i]));
        Label1[i]->place(places[i][0], places[i][3], places[i][1], 285);
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1[i]->setVbFont(QStringLiteral("MS Sans Serif"), 9.75, true);
        boxes[i] = new TextBox(Frame1);
        boxes[i]->place(places[i][2], places[i][3], places[i][4], 285);
    }
    Text1 = boxes[0];
    Text2 = boxes[1];
    Text3 = boxes[2];
    Text4 = boxes[3];
    Text5 = boxes[4];
    Text6 = boxes[5];
    Text1->setAlignment(Qt::AlignCenter);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setLocked(true);
    // The total is the sum of the lines; it is not typed.
    Text6->setLocked(true);
    for (TextBox* box : { Text3, Text4, Text5 })
        box->setUpperCaseTyping(true);
    // The supplier's document number pasted longer than its box is refused at posting, never
    // kept cut to another document's number.
    Text1->setNumberLength(kSupplierNumberSize);
    for (TextBox* box : { Text3, Text4, Text5 })
        box->setMaxLength(kIncomingPartySize);
    DataGrid2 = new DataGrid(Frame1);
    DataGrid2->place(120, 1800, 6015, 5535);
    Command4 = new CommandButton(Frame1, QStringLiteral("ДОБАВИТЬ"));
    Command4->place(120, 8160, 2175, 375);
    Command5 = new CommandButton(Frame1, QStringLiteral("УДАЛИТЬ"));
    Command5->place(2280, 8160, 2175, 375);
    Command6 = new CommandButton(Frame1, QStringLiteral("ВЫХОД"));
    Command6->place(4440, 8160, 1695, 375);
    Command6->setBackColor(palette().color(QPalette::Dark));

    for (Frame* frame : { Frame1, Frame2 })
        frame->setVbFont(kButtonFont, 12);
    for (CommandButton* button : { Command1, Command2, Command3, Command4, Command5, Command6, Command7 })
        button->setVbFont(kButtonFont, 9, true);

    connect(Combo1, &ComboBox::Click, this, &Form7::Combo1_Click);
    connect(Combo2, &ComboBox::Click, this, &Form7::Combo2_Click);
    connect(Label2, &Label::Change, this, &Form7::Label2_Change);
    connect(DataGrid1, &DataGrid::RowColChange, this, &Form7::DataGrid1_RowColChange);
    connect(DataGrid2, &DataGrid::RowColChange, this, &Form7::DataGrid2_RowColChange);
    connect(Command1, &CommandButton::Click, this, &Form7::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form7::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form7::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form7::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &Form7::Command5_Click);
    connect(Command6, &CommandButton::Click, this, &Form7::Command6_Click);
    connect(Command7, &CommandButton::Click, this, &Form7::Command7_Click);
    connect(&DataSignals::hub(), &DataSignals::StockChanged, this, &Form7::StockChanged);
}

void Form7::Form_Load()
{
    for (const QString& group : ProductGroups::filterItems())
        Combo1->AddItem(group);
    setForming(false);
    Combo1->setListIndex(kAllProducts);
    fillBrowseList();
}

// The buttons of the two states: no invoice being formed, or one being formed.
void Form7::setForming(bool forming)
{
    DraftClosed = !forming;
    for (CommandButton* button : { Command2, Command3, Command4, Command5 })
        button->setEnabled(forming);
    for (CommandButton* button : { Command1, Command6, Command7 })
        button->setEnabled(!forming);
    Combo2->setEnabled(!forming);
}

void Form7::Combo1_Click()
{
    bindStock(DataGrid1, Combo1->Text(), kStockColumns);
}

void Form7::StockChanged()
{
    // Only the list is read anew: the invoice being formed and its line dialog keep what is typed.
    reloadKeepingPick(DataGrid1, 0, [this] { Combo1_Click(); });
}

void Form7::showAllProducts()
{
    if (Combo1->ListIndex() == kAllProducts)
        Combo1_Click();
    else
        Combo1->setListIndex(kAllProducts);
}

void Form7::fillBrowseList()
{
    Combo2->Clear();
    m_browseNumbers.clear();
    try {
        Database& db = mainDatabase();
        for (auto rows = db.openRecordset(QStringLiteral("SELECT date, num, vnum FROM pnakl ORDER BY id DESC"));
             !rows.eof(); rows.MoveNext()) {
            Combo2->AddItem(rows.date(QStringLiteral("date")).text() + QStringLiteral("  №")
                + listedText(rows.text(QStringLiteral("num")), rows.text(QStringLiteral("vnum"))));
            m_browseNumbers << rows.text(QStringLiteral("vnum"));
        }
    } catch (const std::exception&) {
        // The list shows what could be read.
        tellUnreadLists();
    }
    if (Combo2->ListCount() > 0)
        Combo2->setListIndex(0);
}

void Form7::Combo2_Click()
{
    const int index = Combo2->ListIndex();
    if (index < 0 || index >= m_browseNumbers.size())
        return;
    Label2->setCaption(m_browseNumbers[index]);
    if (DraftClosed)
        offerUnfinished(m_browseNumbers[index]);
}

// An invoice shown that a run left unfinished when it ended abruptly, whether the user picked
// it or the window showed it as the newest: its lines never reached the stock. The user forms
// it on or cancels it; nothing of it goes without the user's word.
void Form7::offerUnfinished(const QString& number)
{
    switch (askAboutUnfinished(incomingInvoice(), number, Text2->Text())) {
    case UnfinishedChoice::FormOn:
        continueForming(number);
        break;
    case UnfinishedChoice::Cancel:
        if (!cancelInvoiceGuarded(incomingInvoice(), number))
            return;
        clearBoxes();
        Label2->setCaption(QString());
        fillBrowseList();
        break;
    case UnfinishedChoice::Look:
        break;
    }
}

// The window takes the invoice up as if it had begun it: the header as stored, its lines,
// and the buttons of an invoice being formed.
void Form7::continueForming(const QString& number)
{
    Модуль1::IncomingInvoiceInProgress = true;
    clearBoxes();
    setForming(true);
    Label2->setCaption(QString());
    Label2->setCaption(number);
    if (Text4->Text().isEmpty())
        Text4->setText(Forms::get<Form1>()->Label4->Caption());
}

void Form7::clearBoxes()
{
    for (TextBox* box : { Text1, Text2, Text3, Text4, Text5, Text6 })
        box->setText(QString());
}

void Form7::Label2_Change()
{
    // A picked line belongs to the lines shown; showing anything forgets it.
    NoLineSelected = true;
    const QString number = Label2->Caption();
    if (number.isEmpty()) {
        DataGrid2->setSnapshot({});
        return;
    }
    // An invoice looked at shows what it holds, and nothing of the one shown before it; an
    // invoice being formed keeps what is typed into it through every reload.
    if (DraftClosed)
        clearBoxes();
    try {
        Database& db = mainDatabase();
        try {
            DataGrid2->bind(db.openRecordset(QStringLiteral("SELECT * FROM ") + Database::docTable(number)));
            layoutColumns(DataGrid2, kLineColumns);
        } catch (const std::exception&) {
            DataGrid2->setSnapshot({}); // the invoice has no line table
            tellUnreadLists();
        }
        auto header = db.openRecordset(QStringLiteral("SELECT * FROM pnakl WHERE vnum=?"), { number });
        if (header.eof())
            return;
        // A field without a value leaves its box: empty for an invoice looked at, as typed for one
        // being formed.
        const std::pair<TextBox*, const char*> fields[]
            = { { Text1, "num" }, { Text3, "otpr" }, { Text4, "poluchat" }, { Text5, "cherez" } };
        for (const auto& [box, field] : fields)
            if (const QString text = header.text(QString::fromUtf8(field)); !text.isEmpty())
                box->setText(text);
        Text2->setText(header.date(QStringLiteral("date")).text());
        if (!header.isNull(QStringLiteral("summa"))) {
            Text6->setText(header.money(QStringLiteral("summa")).plainText());
        } else if (!DraftClosed) {
            const auto total = linesTotal(db, incomingInvoice(), number);
            Text6->setText(total ? total->format00() : Money().format00()); // no line: "0,00"
        }
    } catch (const std::exception&) {
        // Showing an invoice is best effort: what could be filled stays filled.
        tellUnreadLists();
    }
}

void Form7::Command1_Click()
{
    const std::optional<QString> number = beginInvoiceGuarded(incomingInvoice());
    if (!number)
        return;
    Модуль1::IncomingInvoiceInProgress = true;
    for (TextBox* box : { Text1, Text2, Text3, Text4, Text5, Text6 })
        box->setText(QString());
    setForming(true);
    Text2->setText(Date::today().text());
    Label2->setCaption(QString());
    Label2->setCaption(*number);
    Text4->setText(Forms::get<Form1>()->Label4->Caption());
}

void Form7::DataGrid1_RowColChange()
{
    if (DraftClosed || DataGrid1->Row() < 0)
        return;
    Form8* dialog = Forms::get<Form8>();
    dialog->Show();
    dialog->Text1->setText(DataGrid1->cellText(1));
    const QString unit = DataGrid1->cellText(2);
    dialog->Combo1->setText(unit);
    dialog->Combo2->setText(DataGrid1->cellText(7));
    if (unit == QStringLiteral("шт") || unit == QStringLiteral("кг"))
        dialog->Text2->setEnabled(false);
    // The product, its unit and group come from the picked batch; the new lot's price (a
    // package's mass before it) is what the storekeeper types first.
    (dialog->Text2->isEnabled() ? dialog->Text2 : dialog->Text3)->setFocus();
}

void Form7::Command4_Click()
{
    Forms::get<Form8>()->Show();
}

void Form7::DataGrid2_RowColChange()
{
    if (DataGrid2->Row() < 0)
        return;
    bool isNumber = false;
    const qint64 id = DataGrid2->cellText(0).toLongLong(&isNumber);
    if (!isNumber)
        return;
    SelectedLineId = id;
    NoLineSelected = false;
}

void Form7::Command5_Click()
{
    if (NoLineSelected) {
        MsgBox(QStringLiteral("Выделите строку для удаления !"), vbOKOnly | vbExclamation,
            QStringLiteral("УДАЛЕНИЕ ЗАПИСИ"));
        return;
    }
    const QString number = Label2->Caption();
    if (!storeGuarded(QStringLiteral("Удаление строки"), [&] {
            Database& db = mainDatabase();
            deleteDocumentLine(db, number, SelectedLineId);
        }))
        return;
    reloadLines(DataGrid2, 0, LineWritten::deleted(SelectedLineId), [&] {
        Label2->setCaption(QString());
        Label2->setCaption(number);
    });
}

void Form7::Command2_Click()
{
    if (!DraftClosed) {
        if (!cancelInvoiceGuarded(incomingInvoice(), Label2->Caption()))
            return;
        closeLineDialog();
        for (TextBox* box : { Text1, Text2, Text3, Text4, Text5, Text6 })
            box->setText(QString());
        Label2->setCaption(QString());
    }
    setForming(false);
    Модуль1::IncomingInvoiceInProgress = false;
    showNewestInvoice();
}

void Form7::showNewestInvoice()
{
    QString number;
    try {
        Database& db = mainDatabase();
        auto newest = db.openRecordset(QStringLiteral("SELECT vnum FROM pnakl ORDER BY id DESC LIMIT 1"));
        if (newest.eof())
            return;
        number = newest.text(QStringLiteral("vnum"));
    } catch (const std::exception&) {
        tellUnreadLists();
        return; // no invoice to show
    }
    Label2->setCaption(number);
    offerUnfinished(number);
}

void Form7::Form_QueryUnload(bool& cancel)
{
    if (!DraftClosed)
        cancel = !abandonInvoice(QStringLiteral("Текущая операция не закончена !\r\nОтменить проводку накладной ?"),
            incomingInvoice(), Label2->Caption(), Модуль1::IncomingInvoiceInProgress);
}

void Form7::Form_Unload()
{
    closeLineDialog();
}

void Form7::closeLineDialog()
{
    if (Form8* dialog = Forms::find<Form8>())
        dialog->Unload();
}

void Form7::Command6_Click()
{
    Unload();
}

void Form7::Command7_Click()
{
    const QString number = Label2->Caption();
    // An invoice left unposted received nothing: its duplicate would pass for a posted one.
    if (!number.isEmpty() && isUnpostedInvoice(number)) {
        showRefusal(unfinishedPrintRefusal(UnfinishedDocument::IncomingInvoice, number));
        return;
    }
    if (Text1->Text().isEmpty())
        return;
    Form4* printDialog
        = PrintRequest(DocumentKeys::IncomingInvoiceDuplicate, this, [this] { return Label2->Caption(); });
    printDialog->Label3->setCaption(Label2->Caption());
}

bool Form7::isUnpostedInvoice(const QString& number)
{
    try {
        return isUnposted(mainDatabase(), incomingInvoice(), number);
    } catch (const std::exception&) {
        return false; // the print request reads the invoice and says what it cannot read
    }
}

void Form7::Command3_Click()
{
    const IncomingInvoiceHeader header { Label2->Caption(), Text1->Text(), Text3->Text(), Text4->Text(),
        Text5->Text() };
    if (!postInvoiceGuarded([&](Database& db) { return postIncomingInvoice(db, header, Date::today()); }))
        return;
    closeLineDialog();
    setForming(false);
    NoLineSelected = true;
    announceStockChanged();
    announceJournalChanged();
    showAllProducts();
    fillBrowseList();
    Модуль1::IncomingInvoiceInProgress = false;
}
