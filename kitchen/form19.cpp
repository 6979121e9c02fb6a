#include "kitchen/form19.h"

#include "app/application.h"
#include "app/data_signals.h"
#include "app/databases.h"
#include "app/document_windows.h"
#include "app/form1.h"
#include "app/modules.h"
#include "invoices/grid_window.h"
#include "invoices/invoice_window.h"
#include "invoices/refusal_window.h"
#include "invoices/shown_document_window.h"
#include "kitchen/dish_grid_window.h"
#include "kitchen/form20.h"
#include "kitchen/shown_documents_window.h"
#include "kitchen/withdrawal_sheet.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "print/forms/op6.h"
#include "store/recordset.h"

using namespace kitchen;
using invoices::showRefusal;
using invoices::storeGuarded;

namespace {

const QString kFont = QStringLiteral("Times New Roman");

const invoices::ColumnLayout kLineColumns = { { "№ п/п", 600 }, { nullptr, 0 }, { "наименование блюд", 2500 },
    { "кол-во", 600 }, { "цена", 600 }, { "сумма", 600 }, { "пр. цена", 600 }, { "сумма", 600 } };

}

Form19::Form19()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Дневной заборный лист   -     ©  Тарвела"));
    setTwipsSize(11865, 6405);

    Frame1 = new Frame(this, QStringLiteral("Список блюд"));
    Frame1->place(0, 0, 4815, 5175);
    Combo1 = new ComboBox(Frame1);
    Combo1->place(120, 360, 4575, 315);
    DataGrid2 = new DataGrid(Frame1);
    DataGrid2->place(120, 840, 4575, 4215);
    Frame2 = new Frame(this, QStringLiteral("Просмотр документов по дате / номеру"));
    Frame2->place(0, 5160, 4815, 975);
    Combo2 = new ComboBox(Frame2);
    Combo2->place(240, 360, 4455, 315);

    Frame3 = new Frame(this, QStringLiteral("Дневной заборный лист"));
    Frame3->place(4920, 0, 6855, 6135);
    auto caption = [this](int index, const char* text, int left, int top, int width) {
        Label2[index] = new Label(Frame3, QString::fromUtf8(text));
        Label2[index]->place(left, top, width, 375);
        Label2[index]->setVbFont(kFont, 12);
    };
    caption(0, "Документ №", 120, 360, 1455);
    caption(1, "Дата составления", 3240, 360, 1935);
    caption(2, "Мат. ответственное лицо", 120, 720, 2655);
    caption(5, "Подразделение-получатель", 120, 1080, 2895);
    caption(3, "Сумма по учетным ценам", 2400, 4320, 2775);
    caption(4, "Сумма по ценам продажи", 2400, 4680, 2775);
    Text1 = new TextBox(Frame3);
    Text1->place(1560, 360, 1575, 285);
    Text2 = new TextBox(Frame3);
    Text2->place(5160, 360, 1575, 285);
    Combo3 = new ComboBox(Frame3, true);
    Combo3->place(2760, 720, 3975, 315);
    Combo3->setUpperCaseTyping(true);
    Combo3->setMaxLength(kSheetHeaderTextSize);
    Text3 = new TextBox(Frame3);
    Text3->place(3000, 1080, 3735, 285);
    Text3->setUpperCaseTyping(true);
    Text3->setMaxLength(kSheetHeaderTextSize);
    DataGrid1 = new DataGrid(Frame3);
    DataGrid1->place(120, 1560, 6615, 2655);
    Text4 = new TextBox(Frame3);
    Text4->place(5160, 4320, 1335, 285);
    Text5 = new TextBox(Frame3);
    Text5->place(5160, 4680, 1335, 285);
    for (TextBox* box : { Text1, Text2, Text4, Text5 }) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignCenter);
    }
    Command1 = new CommandButton(Frame3, QStringLiteral("НОВЫЙ ДОКУМЕНТ"));
    Command1->place(120, 5160, 2175, 375);
    Command3 = new CommandButton(Frame3, QStringLiteral("ПРИМЕНИТЬ"));
    Command3->place(2400, 5160, 2055, 375);
    Command4 = new CommandButton(Frame3, QStringLiteral("ПЕЧАТЬ"));
    Command4->place(4560, 5160, 1935, 375);
    Command2 = new CommandButton(Frame3, QStringLiteral("ОТМЕНА"));
    Command2->place(120, 5640, 2175, 375);
    Command5 = new CommandButton(Frame3, QStringLiteral("ВЫХОД"));
    Command5->place(2400, 5640, 4095, 375);
    Command5->setBackColor(palette().color(QPalette::Dark));

    for (Frame* frame : { Frame1, Frame2, Frame3 })
        frame->setVbFont(kFont, 12);
    for (CommandButton* button : { Command1, Command2, Command3, Command4, Command5 })
        button->setVbFont(kFont, 9.75, true);

    connect(Combo1, &ComboBox::Click, this, &Form19::Combo1_Click);
    connect(Combo2, &ComboBox::Click, this, &Form19::Combo2_Click);
    connect(Text1, &TextBox::Change, this, &Form19::Text1_Change);
    connect(DataGrid2, &DataGrid::RowColChange, this, &Form19::DataGrid2_RowColChange);
    connect(DataGrid1, &DataGrid::RowColChange, this, &Form19::DataGrid1_RowColChange);
    connect(Command1, &CommandButton::Click, this, &Form19::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form19::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form19::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form19::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &Form19::Command5_Click);
    connect(&DataSignals::hub(), &DataSignals::CardsChanged, this, &Form19::CardsChanged);
}

void Form19::Form_Load()
{
    setForming(false);
    listDishGroups(Combo1);
    RefreshSheetList();
    const QStringList staff = staffNames();
    // The sheet on show keeps its own person; the list only offers the staff.
    const QString shownPerson = Combo3->Text();
    for (const QString& name : staff)
        Combo3->AddItem(name);
    Combo3->setText(Text1->Text().isEmpty() && !staff.isEmpty() ? staff.first() : shownPerson);
    // The sheet prints what the boxes show when "ПЕЧАТЬ" is pressed.
    setWithdrawalSheetWindowReader([this] {
        return WithdrawalSheetWindowValues { .date = Text2->Text(),
            .receivingUnit = Text3->Text(),
            .person = Combo3->Text() };
    });
}

void Form19::setForming(bool forming)
{
    FormingDocument = forming;
    for (QWidget* control : std::initializer_list<QWidget*> { Command2, Command3 })
        control->setEnabled(forming);
    for (QWidget* control : std::initializer_list<QWidget*> { Command1, Command4, Command5, Combo2 })
        control->setEnabled(!forming);
}

void Form19::LoadDishGrid()
{
    bindDishes(DataGrid2, Combo1->Text());
}

void Form19::CardsChanged()
{
    // A dish is added with the figures its row shows: they must be the card's as it stands.
    // Only the list is read anew; the sheet being formed and its dish dialog keep what is typed.
    invoices::reloadKeepingPick(DataGrid2, kDishNumberColumn, [this] { LoadDishGrid(); });
    // A dish dialog open to add a dish takes its card's new figures, or closes with the card gone.
    Form20* dialog = Forms::find<Form20>();
    if (!dialog || !dialog->Command1->isVisibleTo(dialog))
        return;
    const int row = dishRowOfCard(DataGrid2, dialog->Text5->Text());
    if (row < 0) {
        dialog->Unload();
        return;
    }
    dialog->Text1->setText(DataGrid2->text(row, 4));
    dialog->Text2->setText(DataGrid2->text(row, 8));
    dialog->Text3->setText(DataGrid2->text(row, 11));
}

void Form19::Combo1_Click()
{
    LoadDishGrid();
}

void Form19::RefreshSheetList()
{
    refreshSheetList(QString());
}

void Form19::refreshSheetList(const QString& number)
{
    QStringList entries;
    try {
        entries = withdrawalSheetList(mainDatabase());
    } catch (const std::exception&) {
        // The list shows what could be read.
        invoices::tellUnreadLists();
    }
    Combo2->Clear();
    for (const QString& entry : entries)
        Combo2->AddItem(entry);
    if (entries.isEmpty()) {
        showNoSheet();
        return;
    }
    int shown = 0;
    for (int i = 0; i < entries.size(); ++i)
        if (sheetNumberOfEntry(entries[i]) == number)
            shown = i;
    Combo2->setListIndex(shown);
}

void Form19::Combo2_Click()
{
    const QString number = sheetNumberOfEntry(Combo2->Text());
    if (!showSheet(number)) {
        keepEntryOf(Combo2, Text1->Text(), sheetNumberOfEntry);
        return;
    }
    if (!FormingDocument)
        offerUnfinished(number);
}

bool Form19::isUnfinished(const QString& number)
{
    try {
        return withdrawalSheetInProgress(mainDatabase(), number);
    } catch (const std::exception&) {
        invoices::tellUnreadLists();
        return false; // showing the sheet is all that is done
    }
}

// A sheet shown that a run left unfinished when it ended abruptly, whether the user picked it
// or the list put it first: nothing was written off by it. The user forms it on or cancels it
// with its lines; nothing of it goes without the user's word.
void Form19::offerUnfinished(const QString& number)
{
    if (number.isEmpty() || !isUnfinished(number))
        return;
    const invoices::UnfinishedChoice choice = invoices::askAboutUnfinishedDocument(
        { QStringLiteral("Заборный лист № %1 от %2 не проведен: работа программы прервалась во время его "
                         "оформления.\r\n\r\nДа - продолжить оформление заборного листа\r\nНет - отменить "
                         "заборный лист\r\nОтмена - только просмотреть")
                .arg(number, Text2->Text()),
            QStringLiteral("НЕЗАКОНЧЕННЫЙ ЗАБОРНЫЙ ЛИСТ"),
            QStringLiteral("Отменить заборный лист ?\r\nВсе его строки будут удалены.") });
    switch (choice) {
    case invoices::UnfinishedChoice::FormOn:
        continueForming(number);
        break;
    case invoices::UnfinishedChoice::Cancel:
        if (!storeGuarded(QStringLiteral("Отмена заборного листа"),
                [&] { discardWithdrawalSheet(mainDatabase(), number); }))
            return;
        showNoSheet();
        RefreshSheetList();
        break;
    case invoices::UnfinishedChoice::Look:
        break;
    }
}

// The window takes the sheet up as if it had begun it: its lines and their totals, the
// department and person as stored; those never written are chosen anew before the apply.
// While a transfer act waits for its report the sheet may be formed on, as an invoice may;
// its apply is refused until the report is made.
void Form19::continueForming(const QString& number)
{
    Модуль1::WithdrawalSheetInProgress = true;
    setForming(true);
    showSheet(number);
}

void Form19::showNoSheet()
{
    for (TextBox* box : { Text1, Text2, Text3, Text4, Text5 })
        box->setText(QString());
    Combo3->setText(QString());
    DataGrid1->setSnapshot({});
}

bool Form19::showSheet(const QString& number)
{
    const std::optional<ShownSheet> sheet
        = invoices::readWhole([&](Database& db) { return readShownSheet(db, number, FormingDocument); });
    if (!sheet)
        return false;
    {
        // The lines are shown from the sheet read, not read again by the number's change.
        const QSignalBlocker whole(Text1);
        Text1->setText(sheet->number);
    }
    Text2->setText(sheet->date);
    Text3->setText(sheet->department);
    Combo3->setText(sheet->person);
    Text4->setText(sheet->costTotal);
    Text5->setText(sheet->saleTotal);
    showLines(sheet->lines ? *sheet->lines : GridSnapshot {});
    return true;
}

void Form19::showLines(GridSnapshot lines)
{
    DataGrid1->setSnapshot(std::move(lines));
    invoices::layoutColumns(DataGrid1, kLineColumns);
}

void Form19::Text1_Change()
{
    LoadSheetLines();
}

void Form19::LoadSheetLines()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    try {
        const ShownSheet sheet = readShownSheet(mainDatabase(), number, FormingDocument);
        if (!sheet.lines)
            return;
        showLines(*sheet.lines);
        // A sheet being formed keeps the department and person typed; its totals are its lines'.
        if (FormingDocument) {
            Text4->setText(sheet.costTotal);
            Text5->setText(sheet.saleTotal);
        }
    } catch (const std::exception&) {
        // The line grid keeps what it showed.
        invoices::tellUnreadLists();
    }
}

void Form19::Command1_Click()
{
    std::variant<QString, invoices::Refusal> begun;
    if (!storeGuarded(QStringLiteral("Создание заборного листа"),
            [&] { begun = beginWithdrawalSheet(mainDatabase(), Date::today()); }))
        return;
    if (auto* refusal = std::get_if<invoices::Refusal>(&begun)) {
        showRefusal(*refusal);
        return;
    }
    const QString number = std::get<QString>(begun);
    Модуль1::WithdrawalSheetInProgress = true;
    setForming(true);
    // The new sheet is shown whatever the list puts first (a sheet dated later, say).
    refreshSheetList(number);
    if (Text1->Text() != number)
        showSheet(number);
    Text4->setText(QString());
    Text5->setText(QString());
    Combo3->setText(Forms::get<Form1>()->Label7->Caption());
}

void Form19::Command2_Click()
{
    const QString number = Text1->Text();
    if (!number.isEmpty() && FormingDocument
        && !storeGuarded(QStringLiteral("Отмена заборного листа"),
            [&] { discardWithdrawalSheet(mainDatabase(), number); }))
        return;
    closeLineDialog();
    setForming(false);
    Модуль1::WithdrawalSheetInProgress = false;
    showNoSheet();
    RefreshSheetList();
}

void Form19::Command3_Click()
{
    const SheetHeader header { Text1->Text(), Text3->Text(), Combo3->Text() };
    std::variant<WithdrawalPlan, invoices::Refusal> planned;
    if (!storeGuarded(QStringLiteral("Проведение заборного листа"),
            [&] { planned = planWithdrawal(mainDatabase(), header); }))
        return;
    if (auto* refusal = std::get_if<invoices::Refusal>(&planned)) {
        showRefusal(*refusal);
        return;
    }
    const WithdrawalPlan& plan = std::get<WithdrawalPlan>(planned);
    if (!plan.shortages.empty()
        && MsgBox(shortageQuestion(plan.shortages), vbOKCancel | vbQuestion | vbDefaultButton2, kShortageTitle) != vbOK)
        return;
    invoices::Outcome refused;
    if (!storeGuarded(QStringLiteral("Проведение заборного листа"),
            [&] { refused = postWithdrawal(mainDatabase(), plan); }))
        return;
    if (refused) {
        showRefusal(*refused);
        return;
    }
    closeLineDialog();
    setForming(false);
    Модуль1::WithdrawalSheetInProgress = false;
    showSheet(header.number);
    announceStockChanged();
    announceJournalChanged();
}

void Form19::Command4_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    // An unfinished sheet wrote nothing off: printed, it would pass for an applied ОП-6.
    if (invoices::printRefused(invoices::UnfinishedDocument::WithdrawalSheet, number, withdrawalSheetInProgress))
        return;
    PrintRequest(DocumentKeys::WithdrawalSheet, this, [this] { return Text1->Text(); });
}

void Form19::Command5_Click()
{
    Unload();
}

void Form19::Form_QueryUnload(bool& cancel)
{
    if (!FormingDocument)
        return;
    if (!confirmAbandon()) {
        cancel = true;
        return;
    }
    const QString number = Text1->Text();
    if (!storeGuarded(QStringLiteral("Отмена заборного листа"),
            [&] { discardWithdrawalSheet(mainDatabase(), number); })) {
        cancel = true;
        return;
    }
    FormingDocument = false;
    Модуль1::WithdrawalSheetInProgress = false;
}

void Form19::Form_Unload()
{
    closeLineDialog();
    setWithdrawalSheetWindowReader({});
}

void Form19::closeLineDialog()
{
    if (Form20* dialog = Forms::find<Form20>())
        dialog->Unload();
}

void Form19::DataGrid2_RowColChange()
{
    if (!FormingDocument)
        return;
    if (DataGrid2->Row() < 0) {
        closeLineDialog(); // no dish to add
        return;
    }
    try {
        if (lineCount(mainDatabase(), Text1->Text()) >= kMaxSheetLines) {
            showRefusal(sheetFullRefusal());
            return;
        }
    } catch (const std::exception& error) {
        // The dish is not added, and the storekeeper is told why, as any action that fails on
        // its file: without a word the click would seem lost and be tried again and again.
        ReportFailedAction(error);
        return;
    }
    Form20* dialog = Forms::get<Form20>();
    dialog->Show();
    dialog->openFor(Form20::Purpose::AddDish, Text1->Text());
    try {
        dialog->Text1->setText(DataGrid2->cellText(4));
        dialog->Text2->setText(DataGrid2->cellText(8));
        dialog->Text3->setText(DataGrid2->cellText(11));
        dialog->Text5->setText(DataGrid2->cellText(2));
    } catch (const GridError&) {
        dialog->Unload();
    }
}

void Form19::DataGrid1_RowColChange()
{
    if (!FormingDocument)
        return;
    if (DataGrid1->Row() < 0) {
        closeLineDialog(); // a sheet without lines has none to change
        return;
    }
    Form20* dialog = Forms::get<Form20>();
    dialog->Show();
    try {
        dialog->openFor(Form20::Purpose::ChangeLine, Text1->Text(), DataGrid1->cellText(0).toLongLong());
        dialog->Text1->setText(DataGrid1->cellText(2));
        dialog->Text2->setText(DataGrid1->cellText(4));
        dialog->Text3->setText(DataGrid1->cellText(6));
        dialog->Text5->setText(DataGrid1->cellText(1));
        dialog->Text6->setText(DataGrid1->cellText(3));
        // The portions are typed over those shown, never onto their end.
        dialog->Text6->selectText();
    } catch (const GridError&) {
        dialog->Unload();
    }
}
