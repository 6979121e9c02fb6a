#include "kitchen/form15.h"

#include "app/application.h"
#include "app/data_signals.h"
#include "app/databases.h"
#include "app/document_windows.h"
#include "app/modules.h"
#include "invoices/grid_window.h"
#include "invoices/invoice_window.h"
#include "invoices/refusal_window.h"
#include "invoices/shown_document_window.h"
#include "kitchen/dish_grid_window.h"
#include "kitchen/form16.h"
#include "kitchen/menu_plan.h"
#include "kitchen/requisition.h"
#include "kitchen/shown_documents_window.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "print/forms/op2.h"
#include "print/forms/op3.h"
#include "print/words.h"
#include "store/recordset.h"

using namespace kitchen;
using invoices::showRefusal;
using invoices::storeGuarded;

namespace {

const QString kFont = QStringLiteral("Times New Roman");
const QString kQuestionTitle = QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ");

const invoices::ColumnLayout kMenuColumns = { { "№ п/п", 650 }, { "Наименование блюда", 3200 }, { "рец №", 650 },
    { "выход", 650 }, { "кол-во", 650 }, { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 } };

}

Form15::Form15()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("План - меню   -     ©  Тарвела"));
    setTwipsSize(11340, 6885);

    Frame1 = new Frame(this, QStringLiteral("ВЫБОР  БЛЮД"));
    Frame1->place(0, 0, 4935, 4935);
    Combo1 = new ComboBox(Frame1);
    Combo1->place(120, 360, 4575, 315);
    DataGrid2 = new DataGrid(Frame1);
    DataGrid2->place(120, 840, 4575, 3855);
    Frame3 = new Frame(this, QStringLiteral("Просмотр меню по дате/номеру"));
    Frame3->place(0, 4920, 4815, 855);
    Combo3 = new ComboBox(Frame3);
    Combo3->place(120, 360, 4455, 315);
    Command4 = new CommandButton(this, QStringLiteral("ПРИМЕНИТЬ"));
    Command4->place(120, 5880, 2175, 375);
    Command1 = new CommandButton(this, QStringLiteral("НОВЫЙ ДОКУМЕНТ"));
    Command1->place(2640, 5880, 2175, 375);
    Command3 = new CommandButton(this, QStringLiteral("ОТМЕНА / УДАЛИТЬ "));
    Command3->place(120, 6360, 2175, 375);
    Command6 = new CommandButton(this, QStringLiteral("ВЫХОД"));
    Command6->place(2640, 6360, 2175, 375);
    Command6->setBackColor(palette().color(QPalette::Dark));

    Frame2 = new Frame(this, QStringLiteral("ПЛАН - МЕНЮ"));
    Frame2->place(4920, 0, 6375, 6735);
    auto caption = [this](int index, const char* text, int left, int top, int width) {
        Label2[index] = new Label(Frame2, QString::fromUtf8(text));
        Label2[index]->place(left, top, width, 375);
        Label2[index]->setVbFont(kFont, 12);
    };
    caption(0, "Документ №", 0, 240, 1455);
    caption(1, "Дата составления", 2880, 240, 1815);
    // Under the label above and as wide: at this platform's serif "Меню на (дата)" runs a few
    // pixels past 1575 twips and would wrap its second line out of the label.
    caption(3, "Меню на (дата)", 2880, 600, 1815);
    caption(2, "Составил", 120, 960, 1215);
    Text1 = new TextBox(Frame2);
    Text1->place(1320, 240, 1455, 285);
    Text2 = new TextBox(Frame2);
    Text2->place(4800, 240, 1455, 285);
    Text3 = new TextBox(Frame2);
    Text3->place(4800, 600, 1455, 285);
    for (TextBox* box : { Text1, Text2, Text3 })
        box->setAlignment(Qt::AlignCenter);
    Text1->setLocked(true);
    Text2->setLocked(true);
    Combo2 = new ComboBox(Frame2, true);
    Combo2->place(1560, 960, 4695, 315);
    Combo2->setUpperCaseTyping(true);
    // The author is kept in 30 characters, and the requisition prints him as its requester.
    Combo2->setMaxLength(kMenuAuthorSize);
    DataGrid1 = new DataGrid(Frame2);
    DataGrid1->place(120, 1320, 6135, 3255);
    Frame4 = new Frame(Frame2, QStringLiteral("Напечатать План-Меню"));
    Frame4->place(120, 4680, 6135, 975);
    Check1 = new CheckBox(Frame4, QStringLiteral("Печатать без указания цен блюд"));
    Check1->place(120, 360, 4335, 255);
    Check1->setVbFont(kFont, 11.25, true);
    Command5 = new CommandButton(Frame4, QStringLiteral("ПЕЧАТЬ"));
    Command5->place(4680, 360, 1335, 375);
    Frame5 = new Frame(Frame2, QStringLiteral("Выписать требование в кладовую"));
    Frame5->place(120, 5760, 6135, 855);
    Label1 = new Label(Frame5, QStringLiteral("( распечатка требуемых продуктов )"));
    Label1->place(120, 360, 4455, 255);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setVbFont(kFont, 11.25);
    Command2 = new CommandButton(Frame5, QStringLiteral("ПЕЧАТЬ"));
    Command2->place(4680, 360, 1335, 375);

    for (Frame* frame : { Frame1, Frame2, Frame3, Frame4, Frame5 })
        frame->setVbFont(kFont, 12);
    for (CommandButton* button : { Command1, Command2, Command3, Command4, Command5, Command6 })
        button->setVbFont(kFont, 9.75, true);

    connect(Combo1, &ComboBox::Click, this, &Form15::Combo1_Click);
    connect(Combo3, &ComboBox::Click, this, &Form15::Combo3_Click);
    connect(Text1, &TextBox::Change, this, &Form15::Text1_Change);
    connect(DataGrid2, &DataGrid::RowColChange, this, &Form15::DataGrid2_RowColChange);
    connect(DataGrid1, &DataGrid::RowColChange, this, &Form15::DataGrid1_RowColChange);
    connect(Command1, &CommandButton::Click, this, &Form15::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form15::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form15::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form15::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &Form15::Command5_Click);
    connect(Command6, &CommandButton::Click, this, &Form15::Command6_Click);
    connect(Check1, &CheckBox::Click, this, &Form15::Check1_Click);
    connect(&DataSignals::hub(), &DataSignals::CardsChanged, this, &Form15::CardsChanged);
}

void Form15::Form_Load()
{
    setForming(false, false);
    // The box opens unticked, and the printing follows the box.
    Модуль3::MenuPrintWithoutPrices = false;
    listDishGroups(Combo1);
    for (const QString& name : staffNames())
        Combo2->AddItem(name);
    LoadMenuList();
    // The plan and its requisition print what the boxes show when "ПЕЧАТЬ" is pressed.
    setMenuPlanWindowReader([this] {
        return MenuPlanWindowValues{.made = Text2->Text(),
                                    .menuDate = Text3->Text(),
                                    .author = Combo2->Text(),
                                    .withoutPrices = Модуль3::MenuPrintWithoutPrices};
    });
    setRequisitionWindowReader(
        [this] { return RequisitionWindowValues{.menuDate = Text3->Text(), .requester = Combo2->Text()}; });
}

void Form15::setForming(bool forming, bool applyEnabled)
{
    FormingDocument = forming;
    for (QWidget* control : std::initializer_list<QWidget*> { Command1, Command5, Command2, Command6, Combo3 })
        control->setEnabled(!forming);
    Command4->setEnabled(forming || applyEnabled);
    Command3->setEnabled(true);
}

void Form15::ShowCalcCardsForMenu()
{
    bindDishes(DataGrid2, Combo1->Text());
}

void Form15::CardsChanged()
{
    // A dish is added with the figures its row shows: they must be the card's as it stands.
    // Only the list is read anew; the plan being formed and its dish dialog keep what is typed.
    invoices::reloadKeepingPick(DataGrid2, kDishNumberColumn, [this] { ShowCalcCardsForMenu(); });
    // A dish dialog open to add a dish takes its card's new figures, or closes with the card gone.
    Form16* dialog = Forms::find<Form16>();
    if (!dialog || !dialog->Command1->isVisibleTo(dialog))
        return;
    const int row = dishRowOfCard(DataGrid2, dialog->Label1->Caption());
    if (row < 0) {
        dialog->Unload();
        return;
    }
    dialog->Text1->setText(DataGrid2->text(row, 4));
    dialog->Text2->setText(DataGrid2->text(row, 3));
    dialog->Text3->setText(DataGrid2->text(row, 5));
    dialog->Text5->setText(DataGrid2->text(row, 11));
    dialog->Label3->setCaption(DataGrid2->text(row, 9));
}

void Form15::Combo1_Click()
{
    ShowCalcCardsForMenu();
}

void Form15::LoadMenuList()
{
    QStringList entries;
    try {
        Database& db = mainDatabase();
        entries = menuPlanList(db);
    } catch (const std::exception&) {
        // The list shows what could be read.
        invoices::tellUnreadLists();
    }
    Combo3->Clear();
    if (entries.isEmpty()) {
        showNoPlan();
        return;
    }
    for (const QString& entry : entries)
        Combo3->AddItem(entry);
    Combo3->setListIndex(0);
}

// No plan is stored: empty boxes, and the dish grid's captions over no rows.
void Form15::showNoPlan()
{
    Text1->setText(QString());
    clearHeader();
    showLines(std::nullopt);
}

void Form15::showLines(std::optional<GridSnapshot> lines)
{
    if (!lines) {
        lines.emplace();
        for (const FieldDef& field : menuPlanLinesTable(QString()).fields)
            lines->fields << field.name;
    }
    DataGrid1->setSnapshot(std::move(*lines));
    invoices::layoutColumns(DataGrid1, kMenuColumns);
}

void Form15::clearHeader()
{
    Text2->setText(QString());
    Text3->setText(QString());
    Combo2->setText(QString());
}

void Form15::Combo3_Click()
{
    const QString number = planNumberOfEntry(Combo3->Text());
    if (!showPlan(number)) {
        keepEntryOf(Combo3, Text1->Text(), planNumberOfEntry);
        return;
    }
    if (!FormingDocument)
        offerUnfinished(number);
}

std::optional<ShownPlan> Form15::readPlan(const QString& number)
{
    return invoices::readWhole([&](Database& db) { return readShownPlan(db, number); });
}

bool Form15::showPlan(const QString& number)
{
    const std::optional<ShownPlan> plan = readPlan(number);
    if (!plan)
        return false;
    clearHeader();
    {
        // The plan is shown as read, not read again by the number's change.
        const QSignalBlocker whole(Text1);
        Text1->setText(plan->number);
    }
    putPlan(*plan);
    return true;
}

void Form15::putPlan(const ShownPlan& plan)
{
    showLines(plan.lines);
    Text2->setText(plan.made);
    // A plan being formed keeps the menu date and author typed so far.
    if (!plan.menuDate)
        return;
    Text3->setText(*plan.menuDate);
    Combo2->setText(plan.author);
}

// A plan shown that a run left unfinished when it ended abruptly, whether the user picked it or
// the list put it first: without its menu date it can neither be applied nor deleted as a plan.
// The user forms it on or cancels it with its dishes; nothing of it goes without the user's word.
void Form15::offerUnfinished(const QString& number)
{
    try {
        if (number.isEmpty() || !menuPlanInProgress(mainDatabase(), number))
            return;
    } catch (const std::exception&) {
        invoices::tellUnreadLists();
        return; // showing the plan is all that is done
    }
    const invoices::UnfinishedChoice choice = invoices::askAboutUnfinishedDocument(
        { QStringLiteral("План-меню № %1 от %2 не проведен: работа программы прервалась во время его оформления."
                         "\r\n\r\nДа - продолжить оформление плана-меню\r\nНет - отменить план-меню\r\nОтмена - "
                         "только просмотреть")
                .arg(number, Text2->Text()),
            QStringLiteral("НЕЗАКОНЧЕННЫЙ ПЛАН-МЕНЮ"),
            QStringLiteral("Отменить план-меню ?\r\nВсе его строки будут удалены.") });
    switch (choice) {
    case invoices::UnfinishedChoice::FormOn:
        // Taken up as if the window had begun it: its dishes as stored, the menu date and the
        // author typed anew.
        Модуль1::MenuPlanInProgress = true;
        setForming(true, true);
        clearHeader();
        Text1->setText(QString());
        Text1->setText(number);
        break;
    case invoices::UnfinishedChoice::Cancel:
        if (!storeGuarded(QStringLiteral("Отмена плана-меню"), [&] { discardMenuPlan(mainDatabase(), number); }))
            return;
        Text1->setText(QString());
        clearHeader();
        LoadMenuList();
        break;
    case invoices::UnfinishedChoice::Look:
        break;
    }
}

void Form15::Text1_Change()
{
    ShowMenu();
}

void Form15::ShowMenu()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    if (const std::optional<ShownPlan> plan = readPlan(number))
        putPlan(*plan);
}

void Form15::Command1_Click()
{
    QString number;
    if (!storeGuarded(QStringLiteral("Создание плана-меню"), [&] {
            Database& db = mainDatabase();
            number = beginMenuPlan(db, Date::today());
        }))
        return;
    Модуль1::MenuPlanInProgress = true;
    setForming(true, true);
    Text1->setText(QString());
    clearHeader();
    LoadMenuList();
    // The window shows the new plan, whatever the list put first.
    if (Text1->Text() != number) {
        Text1->setText(QString());
        Text1->setText(number);
    }
}

void Form15::Command4_Click()
{
    const QString number = Text1->Text();
    if (!carriedOut(QStringLiteral("Проведение плана-меню"),
            [&](Database& db) { return applyMenuPlan(db, number, Text3->Text(), Combo2->Text()); }))
        return;
    setForming(false, true);
    LoadMenuList();
    Модуль1::MenuPlanInProgress = false;
}

void Form15::Command3_Click()
{
    const QString number = Text1->Text();
    if (FormingDocument) {
        if (!confirmAbandon())
            return;
        if (!storeGuarded(QStringLiteral("Отмена плана-меню"), [&] {
                Database& db = mainDatabase();
                discardMenuPlan(db, number);
            }))
            return;
        closeDishDialog();
        Text1->setText(QString());
        clearHeader();
        setForming(false, false);
        LoadMenuList();
        Модуль1::MenuPlanInProgress = false;
        return;
    }
    if (number.isEmpty()) {
        Модуль1::MenuPlanInProgress = false;
        return;
    }
    // The question names the stored menu date; the box may have been typed over since.
    std::optional<Date> menuDate;
    try {
        Database& db = mainDatabase();
        if (const auto header = readMenuPlanHeader(db, number))
            menuDate = header->menuDate;
    } catch (const std::exception& error) {
        // A plan whose stored menu date cannot be read is not asked about by the date typed:
        // the plan stays, and the user is told why.
        ReportFailedAction(error);
        return;
    }
    if (!menuDate) {
        if (Text3->Text().isEmpty()) {
            Модуль1::MenuPlanInProgress = false;
            return;
        }
        menuDate = Date::parse(Text3->Text().trimmed());
        if (!menuDate) {
            showRefusal({ QStringLiteral("Неверный формат даты !"), QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") });
            return;
        }
    }
    if (MsgBox(QStringLiteral("Вы действительно хотите удалить меню \r\nна ") + DocumentDateText(*menuDate)
                + QStringLiteral(" ?"),
            vbOKCancel | vbQuestion | vbDefaultButton2, kQuestionTitle)
        != vbOK)
        return;
    if (!storeGuarded(QStringLiteral("Удаление плана-меню"), [&] {
            Database& db = mainDatabase();
            discardMenuPlan(db, number);
        }))
        return;
    closeDishDialog();
    setForming(false, false);
    LoadMenuList();
    Модуль1::MenuPlanInProgress = false;
}

void Form15::Form_QueryUnload(bool& cancel)
{
    if (!FormingDocument)
        return;
    if (!confirmAbandon()) {
        cancel = true;
        return;
    }
    const QString number = Text1->Text();
    if (!storeGuarded(QStringLiteral("Отмена плана-меню"), [&] {
            Database& db = mainDatabase();
            discardMenuPlan(db, number);
        })) {
        cancel = true;
        return;
    }
    FormingDocument = false;
    Модуль1::MenuPlanInProgress = false;
}

void Form15::Form_Unload()
{
    closeDishDialog();
    setMenuPlanWindowReader({});
    setRequisitionWindowReader({});
}

void Form15::closeDishDialog()
{
    if (Form16* dialog = Forms::find<Form16>())
        dialog->Unload();
}

void Form15::Command6_Click()
{
    Unload();
}

void Form15::Check1_Click()
{
    Модуль3::MenuPrintWithoutPrices = Check1->Value() == 1;
}

void Form15::Command5_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    // The plan prints its dishes as the file holds them: a file that cannot be read opens no dialog.
    if (invoices::printUnreadable([&](Database& db) { readMenuPlanHeader(db, number); }))
        return;
    PrintRequest(DocumentKeys::MenuPlan, this, [this] { return Text1->Text(); });
}

void Form15::Command2_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    if (!carriedOut(QStringLiteral("Требование в кладовую"),
            [&](Database& db) { return buildRequisition(db, number); }))
        return;
    PrintRequest(DocumentKeys::Requisition, this, [this] { return Text1->Text(); });
}

void Form15::DataGrid2_RowColChange()
{
    if (!FormingDocument || DataGrid2->Row() < 0)
        return;
    Form16* dialog = Forms::get<Form16>();
    dialog->Show();
    dialog->openFor(Form16::Purpose::AddDish, Text1->Text());
    try {
        dialog->Label1->setCaption(DataGrid2->cellText(2));
        dialog->Text1->setText(DataGrid2->cellText(4));
        dialog->Text2->setText(DataGrid2->cellText(3));
        dialog->Text3->setText(DataGrid2->cellText(5));
        dialog->Text5->setText(DataGrid2->cellText(11));
        dialog->Label3->setCaption(DataGrid2->cellText(9));
    } catch (const GridError&) {
        dialog->Unload();
    }
}

void Form15::DataGrid1_RowColChange()
{
    if (Text1->Text().isEmpty())
        return;
    if (DataGrid1->Row() < 0) {
        // A plan without lines has none to change: a dish dialog still open goes.
        if (Form16* dialog = Forms::find<Form16>())
            dialog->Unload();
        return;
    }
    Form16* dialog = Forms::get<Form16>();
    dialog->Show();
    dialog->openFor(Form16::Purpose::ChangeLine, Text1->Text());
    try {
        dialog->Label1->setCaption(DataGrid1->cellText(0));
        dialog->Text1->setText(DataGrid1->cellText(1));
        dialog->Text2->setText(DataGrid1->cellText(2));
        dialog->Text3->setText(DataGrid1->cellText(3));
        dialog->Text4->setText(DataGrid1->cellText(4));
        dialog->Text5->setText(DataGrid1->cellText(5));
        // The portions are typed over those shown, never onto their end.
        dialog->Text4->selectText();
    } catch (const GridError&) {
        dialog->Unload();
    }
}
