// The standard keys a person presses out of habit in any window: copy, cut, paste, select all,
// undo, Delete, Home, End, Page Up, Page Down and the context-menu key, given to every control of
// every window that takes the keyboard, on a fresh file and on a file holding a document of each
// kind. None of them ends the program, closes the window, opens another, presses a button or
// writes anything into either database file: they act on the text of a box and on where a list
// stands, and nowhere else.

#include "invoice_testing.h"
#include "keyboard_testing.h"
#include "kitchen_testing.h"
#include "window_testing.h"
#include "write_failures.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/form22.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "invoices/form8.h"
#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "kitchen/calc_cards.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "kitchen/menu_plan.h"
#include "kitchen/tech_cards.h"
#include "kitchen/withdrawal_sheet.h"
#include "platform/controls.h"
#include "platform/print_recorder.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "shift/form10.h"
#include "shift/form21.h"
#include "shift/form9.h"
#include "shift/shift_report.h"
#include "shift/transfer_act.h"
#include "store/documents.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <utility>
#include <vector>

using namespace invoice_testing;
using namespace keyboard_testing;
using namespace window_testing;

namespace {

const QString kStorekeeper = QStringLiteral("ИВАНОВ И.И.");
const QString kCook = QStringLiteral("ПЕТРОВА В.В.");
const QString kCarrots = QStringLiteral("МОРКОВЬ");
const Date kDay = Date::fromYmd(2026, 12, 10);

// --- The two files ---------------------------------------------------------------------------

// A storeroom that has done one of everything: carrots received on a posted incoming invoice and
// partly issued on a posted issue invoice, a technological card of stewed carrots, its calculation
// card, a menu plan and an applied withdrawal sheet of that dish, and a transfer act applied and
// followed by its shift report. The carrots left are on hand for the line dialogs to pick.
void fileWithADocumentOfEachKind()
{
    Database db = firstStartWithStorekeepers(kStorekeeper, kCook);

    const QString incoming = beginDocument(db, invoices::incomingInvoice(), kDay);
    invoices::appendIncomingLine(db, incoming,
        invoices::convertIncomingLine({ kCarrots, QStringLiteral("ОВОЩИ И ФРУКТЫ"), QStringLiteral("кг"), {},
            QStringLiteral("60"), QStringLiteral("10") }));
    ASSERT_FALSE(invoices::postIncomingInvoice(
        db, { incoming, QStringLiteral("С-101"), QStringLiteral("ООО ОВОЩИ"), QStringLiteral("СТОЛОВАЯ"), kStorekeeper },
        kDay));

    const QString issue = beginDocument(db, invoices::outgoingInvoice(), kDay);
    ASSERT_FALSE(invoices::storeOutgoingLine(
        db, issue, { kCarrots, QStringLiteral("кг"), {}, *Money::parse(QStringLiteral("60")) }, QStringLiteral("2")));
    ASSERT_FALSE(invoices::postOutgoingInvoice(db, { issue, QStringLiteral("БУФЕТ"), kCook }));

    const QString techCard = kitchen::beginTechCard(db, kDay);
    ASSERT_FALSE(kitchen::addTechCardLine(
        db, techCard, { kCarrots, QStringLiteral("кг"), QStringLiteral("200"), QStringLiteral("180") }));
    ASSERT_FALSE(kitchen::applyTechCard(db,
        { techCard, QStringLiteral("7/2026"), QStringLiteral("МОРКОВЬ ТУШЕНАЯ"), QStringLiteral("180"),
            QStringLiteral("Тушить."), QStringLiteral("ГАРНИРЫ") }));

    const auto formed = kitchen::formCalcCard(db, techCard, QStringLiteral("50"), false, kDay);
    ASSERT_TRUE(std::holds_alternative<kitchen::CalcCard>(formed));
    const kitchen::CalcCard& card = std::get<kitchen::CalcCard>(formed);

    const QString plan = kitchen::beginMenuPlan(db, kDay);
    ASSERT_FALSE(kitchen::addMenuDish(
        db, plan, { card.name, card.recipe, card.yield, card.number, card.group, card.salePrice }, QStringLiteral("10")));
    ASSERT_FALSE(kitchen::applyMenuPlan(db, plan, kDay.text(), kCook));

    const auto begun = kitchen::beginWithdrawalSheet(db, kDay);
    ASSERT_TRUE(std::holds_alternative<QString>(begun));
    const QString sheet = std::get<QString>(begun);
    ASSERT_FALSE(kitchen::addSheetDish(
        db, sheet, { card.number, card.name, card.cost, card.salePrice }, QStringLiteral("5")));
    const auto withdrawal = kitchen::planWithdrawal(db, { sheet, QStringLiteral("КУХНЯ"), kCook });
    ASSERT_TRUE(std::holds_alternative<kitchen::WithdrawalPlan>(withdrawal));
    ASSERT_FALSE(kitchen::postWithdrawal(db, std::get<kitchen::WithdrawalPlan>(withdrawal)));

    QString act;
    ASSERT_FALSE(shift::beginTransferAct(db, kDay, act));
    ASSERT_FALSE(shift::fillTransferActFromStock(db, act));
    ASSERT_FALSE(shift::applyTransferAct(db, { act, kStorekeeper, kCook, shift::ActBooking::Issue }));
    ASSERT_FALSE(shift::closeShift(db, shift::ReportChoice::openShift(), kStorekeeper, kDay));
}

struct FileState {
    const char* name;
    void (*make)();
};

const FileState kEmpty { "Empty", [] { firstStart(); } };
const FileState kDocuments { "ADocumentOfEachKind", fileWithADocumentOfEachKind };

// Everything a database file holds: its schema, every row of every table, and the numbering
// of autoincrement fields, one line per row.
QStringList contents(Database& db)
{
    QStringList lines;
    for (auto schema = db.openRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
         !schema.eof(); schema.MoveNext())
        lines << schema.text(0) + u' ' + schema.text(1) + u' ' + schema.text(2);
    lines << write_failures::everything(db);
    if (db.tableExists(QStringLiteral("sqlite_sequence")))
        lines << rows(db, QStringLiteral("sqlite_sequence"), QStringLiteral("name"));
    return lines;
}

QStringList bothFiles()
{
    return contents(mainDatabase()) + QStringList { QStringLiteral("--- REG") } + contents(settingsDatabase());
}

// The lines of `after` that differ from `before`, for a failure to say what was written.
std::string written(const QStringList& before, const QStringList& after)
{
    QStringList gone;
    QStringList came;
    for (const QString& line : before)
        if (!after.contains(line))
            gone << line;
    for (const QString& line : after)
        if (!before.contains(line))
            came << line;
    return ("was: " + gone.join(QStringLiteral(" / ")) + "; now: " + came.join(QStringLiteral(" / "))).toStdString();
}

// --- The windows -----------------------------------------------------------------------------

using Named = std::pair<const char*, QWidget*>;

// A window as a person opens it: `open` opens it (a line dialog from its document window, the
// document begun; a document window with a document begun and a line added through its dialog)
// and returns it; `controls` names its controls. A window that the fresh file cannot bring about
// (a line that needs a product, a card or a dish to pick) is tried on the file with documents alone.
struct WindowCase {
    const char* name;
    bool needsDocuments;
    Form* (*open)();
    std::vector<Named> (*controls)(Form*);
};

// The controls of each window by name.
#define CONTROLS(Window, ...)                                                                                          \
    std::vector<Named> controlsOf##Window(Form* form)                                                                  \
    {                                                                                                                  \
        [[maybe_unused]] auto* w = static_cast<Window*>(form);                                                         \
        return { __VA_ARGS__ };                                                                                        \
    }
#define N(member) Named { #member, w->member }

CONTROLS(Form1, N(Combo1), N(DataGrid1), N(DataGrid2), N(DataGrid3))
CONTROLS(Form2, N(Text1), N(Text2), N(Text3), N(List1), N(Command1), N(Command2), N(Text4), N(Text5), N(Command4),
    N(Command5))
CONTROLS(Form22, )
CONTROLS(Form4, N(List1), N(Combo1), N(Text1), N(Command1), N(Command2))
CONTROLS(Form7, N(Combo1), N(DataGrid1), N(Combo2), N(Command1), N(Command3), N(Command2), N(Command7), N(Text1),
    N(Text2), N(Text3), N(Text4), N(Text5), N(Text6), N(DataGrid2), N(Command4), N(Command5), N(Command6))
CONTROLS(Form8, N(Text1), N(Combo2), N(Combo1), N(Text2), N(Text3), N(Text4), N(Command1), N(Command2))
CONTROLS(Form17, N(Combo1), N(DataGrid1), N(Combo2), N(Text1), N(Text2), N(Text4), N(Text5), N(Text6), N(DataGrid2),
    N(Command1), N(Command3), N(Command4), N(Command2), N(Command5))
CONTROLS(Form18, N(Text1), N(Text2), N(Text3), N(Text4), N(Text5), N(Command3), N(Command4), N(Command1), N(Command2))
CONTROLS(Form9, N(Combo1), N(Command1), N(Command2), N(Command6), N(Command3), N(Command4), N(Command5), N(Command7),
    N(Command9), N(Text1), N(Text2), N(Combo2), N(Combo3), N(DataGrid1), N(Text3))
CONTROLS(Form10, N(Text1), N(Combo2), N(Combo1), N(Text2), N(Text3), N(Text4), N(Command1), N(Command2), N(Command4),
    N(Command3))
CONTROLS(Form21, N(Combo1), N(Combo2), N(Text1), N(DataGrid1), N(Text2), N(Text3), N(DataGrid2), N(Text4), N(Text5),
    N(Text6), N(Text7), N(Text8), N(Text9), N(Command1), N(Command2), N(Command3))
CONTROLS(Form11, N(Combo1), N(DataGrid1), N(Combo2), N(DataGrid2), N(Text1), N(Text2), N(Text3), N(Text4), N(Text5),
    N(Combo3), N(DataGrid3), N(Text6), N(Command1), N(Command3), N(Command2), N(Command4), N(Command5), N(Command9))
CONTROLS(Form12, N(Text1), N(Text2), N(Text3), N(Command3), N(Command4), N(Command1), N(Command2))
CONTROLS(Form13, N(Combo1), N(DataGrid1), N(DataGrid2), N(Text1), N(Text2), N(Text3), N(Text4), N(Text5), N(Text6),
    N(Text7), N(Text8), N(Text9), N(Check1), N(DataGrid3), N(List1), N(Option1), N(Option2), N(Option3), N(Option4),
    N(Command1), N(Command2), N(Command5), N(Command3), N(Command8), N(Command7))
CONTROLS(Form14, N(Text1), N(Text2), N(Text3), N(Text4), N(Check1), N(Command1), N(Command2))
CONTROLS(Form15, N(Combo1), N(DataGrid2), N(Combo3), N(Command4), N(Command1), N(Command3), N(Command6), N(Text1),
    N(Text2), N(Text3), N(Combo2), N(DataGrid1), N(Check1), N(Command5), N(Command2))
CONTROLS(Form16, N(Text1), N(Text2), N(Text3), N(Text4), N(Text5), N(Command3), N(Command4), N(Command1), N(Command2))
CONTROLS(Form19, N(Combo1), N(DataGrid2), N(Combo2), N(Text1), N(Text2), N(Combo3), N(Text3), N(DataGrid1), N(Text4),
    N(Text5), N(Command1), N(Command3), N(Command4), N(Command2), N(Command5))
CONTROLS(Form20, N(Text1), N(Text2), N(Text3), N(Text5), N(Text6), N(Command3), N(Command4), N(Command1), N(Command2))

#undef N
#undef CONTROLS

template <class Dialog> Dialog* shownDialog()
{
    Dialog* dialog = Forms::find<Dialog>();
    EXPECT_NE(dialog, nullptr) << "the line dialog did not open";
    if (dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    settle();
    return dialog;
}

// A document window with a document begun by its "НОВЫЙ ДОКУМЕНТ".
template <class Window> Window* begun()
{
    Window* window = opened<Window>();
    window->Command1_Click();
    settle();
    return window;
}

// The line dialog's "OK" adds the line, and the keyboard comes back to the document window.
template <class Window, class Dialog> Window* lineAdded(Window* window, Dialog* dialog, DataGrid* lines)
{
    if (!dialog)
        return window;
    dialog->Command1_Click();
    processDeletes();
    EXPECT_EQ(Forms::find<Dialog>(), nullptr) << "the line was not added";
    EXPECT_EQ(lines->RowCount(), 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
    return window;
}

const WindowCase kWindows[] = {
    { "Form1_Main", false, []() -> Form* { return opened<Form1>(); }, controlsOfForm1 },
    { "Form1_MainWithTheProductCardShown", true,
        []() -> Form* {
            Form1* window = opened<Form1>();
            clickRow(window->DataGrid1, rowOf(window->DataGrid1, kCarrots));
            settle();
            EXPECT_GE(window->DataGrid2->RowCount(), 1); // its receipts
            EXPECT_GE(window->DataGrid3->RowCount(), 1); // and issues
            return window;
        },
        controlsOfForm1 },
    { "Form2_OrganisationAttributes", false, []() -> Form* { return opened<Form2>(); }, controlsOfForm2 },
    { "Form22_About", false, []() -> Form* { return opened<Form22>(); }, controlsOfForm22 },
    { "Form4_Print", false,
        []() -> Form* {
            opened<Form1>();
            Form4* dialog = PrintRequest(DocumentKeys::IssueInvoiceBlank);
            EXPECT_NE(dialog, nullptr);
            if (dialog) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            }
            settle();
            return dialog;
        },
        controlsOfForm4 },
    { "Form7_IncomingInvoice", false, []() -> Form* { return opened<Form7>(); }, controlsOfForm7 },
    { "Form7_IncomingInvoiceBegunWithALine", true,
        []() -> Form* {
            Form7* window = begun<Form7>();
            window->DataGrid1->pickRow(rowOf(window->DataGrid1, kCarrots));
            Form8* dialog = shownDialog<Form8>();
            if (dialog) {
                dialog->Text3->setText(QStringLiteral("55"));
                dialog->Text4->setText(QStringLiteral("2"));
            }
            return lineAdded(window, dialog, window->DataGrid2);
        },
        controlsOfForm7 },
    { "Form8_IncomingLine", false,
        []() -> Form* {
            begun<Form7>()->Command4_Click();
            return shownDialog<Form8>();
        },
        controlsOfForm8 },
    { "Form17_IssueInvoice", false, []() -> Form* { return opened<Form17>(); }, controlsOfForm17 },
    { "Form17_IssueInvoiceBegunWithALine", true,
        []() -> Form* {
            Form17* window = begun<Form17>();
            window->DataGrid1->pickRow(rowOf(window->DataGrid1, kCarrots));
            Form18* dialog = shownDialog<Form18>();
            if (dialog)
                dialog->Text5->setText(QStringLiteral("1"));
            return lineAdded(window, dialog, window->DataGrid2);
        },
        controlsOfForm17 },
    { "Form18_IssueLine", true,
        []() -> Form* {
            Form17* window = begun<Form17>();
            window->DataGrid1->pickRow(rowOf(window->DataGrid1, kCarrots));
            return shownDialog<Form18>();
        },
        controlsOfForm18 },
    { "Form9_TransferAct", false, []() -> Form* { return opened<Form9>(); }, controlsOfForm9 },
    { "Form9_TransferActBegunAndFilled", true,
        []() -> Form* {
            Form9* window = begun<Form9>();
            window->Command5_Click(); // "ЗАПОЛНИТЬ": the carrots on hand
            settle();
            EXPECT_EQ(window->DataGrid1->RowCount(), 1);
            return window;
        },
        controlsOfForm9 },
    { "Form10_TransferActLine", false,
        []() -> Form* {
            begun<Form9>()->Command7_Click();
            return shownDialog<Form10>();
        },
        controlsOfForm10 },
    { "Form21_ShiftReport", false, []() -> Form* { return opened<Form21>(); }, controlsOfForm21 },
    { "Form11_TechCard", false, []() -> Form* { return opened<Form11>(); }, controlsOfForm11 },
    { "Form11_TechCardPicked", true,
        []() -> Form* {
            Form11* window = opened<Form11>();
            clickRow(window->DataGrid2, 0);
            settle();
            EXPECT_EQ(window->DataGrid3->RowCount(), 1);
            return window;
        },
        controlsOfForm11 },
    { "Form11_TechCardBegunWithALine", true,
        []() -> Form* {
            Form11* window = begun<Form11>();
            window->DataGrid1->pickRow(rowOf(window->DataGrid1, kCarrots));
            Form12* dialog = shownDialog<Form12>();
            if (dialog) {
                dialog->Text2->setText(QStringLiteral("150"));
                dialog->Text3->setText(QStringLiteral("120"));
            }
            return lineAdded(window, dialog, window->DataGrid3);
        },
        controlsOfForm11 },
    { "Form12_TechCardLine", true,
        []() -> Form* {
            Form11* window = begun<Form11>();
            window->DataGrid1->pickRow(rowOf(window->DataGrid1, kCarrots));
            return shownDialog<Form12>();
        },
        controlsOfForm12 },
    { "Form13_CalculationCards", false, []() -> Form* { return opened<Form13>(); }, controlsOfForm13 },
    { "Form13_CalculationCardPicked", true,
        []() -> Form* {
            Form13* window = opened<Form13>();
            clickRow(window->DataGrid2, 0);
            settle();
            EXPECT_EQ(window->DataGrid3->RowCount(), 1);
            return window;
        },
        controlsOfForm13 },
    { "Form14_CalculationCardCreation", true,
        []() -> Form* {
            opened<Form13>()->DataGrid1->doubleClickRow(0);
            return shownDialog<Form14>();
        },
        controlsOfForm14 },
    { "Form15_MenuPlan", false, []() -> Form* { return opened<Form15>(); }, controlsOfForm15 },
    { "Form15_MenuPlanBegunWithADish", true,
        []() -> Form* {
            Form15* window = begun<Form15>();
            window->DataGrid2->pickRow(0);
            Form16* dialog = shownDialog<Form16>();
            if (dialog)
                dialog->Text4->setText(QStringLiteral("3"));
            return lineAdded(window, dialog, window->DataGrid1);
        },
        controlsOfForm15 },
    { "Form16_MenuPlanDish", true,
        []() -> Form* {
            begun<Form15>()->DataGrid2->pickRow(0);
            return shownDialog<Form16>();
        },
        controlsOfForm16 },
    { "Form19_WithdrawalSheet", false, []() -> Form* { return opened<Form19>(); }, controlsOfForm19 },
    { "Form19_WithdrawalSheetBegunWithADish", true,
        []() -> Form* {
            Form19* window = begun<Form19>();
            window->DataGrid2->pickRow(0);
            Form20* dialog = shownDialog<Form20>();
            if (dialog)
                dialog->Text6->setText(QStringLiteral("2"));
            return lineAdded(window, dialog, window->DataGrid1);
        },
        controlsOfForm19 },
    { "Form20_WithdrawalSheetDish", true,
        []() -> Form* {
            begun<Form19>()->DataGrid2->pickRow(0);
            return shownDialog<Form20>();
        },
        controlsOfForm20 },
};

// --- The keys --------------------------------------------------------------------------------

// Closes every popup a key opened (a context menu, a list's drop-down) as a person does, with Esc.
void closePopups()
{
    for (int tries = 0; tries < 10 && QApplication::activePopupWidget(); ++tries) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup, Qt::Key_Escape);
        if (QApplication::activePopupWidget() == popup)
            popup->close();
    }
}

void press(QWidget* focused, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused, key, modifiers);
}

void pasteOf(QWidget* focused, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    press(focused, Qt::Key_V, Qt::ControlModifier);
}

// The context menu asked for from the keyboard: the menu key, and the event the window system
// makes of it. A menu run in a loop of its own is closed from within that loop.
void contextMenuEvent(QWidget* focused)
{
    QTimer::singleShot(0, qApp, closePopups);
    const QPoint at = focused->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
    QApplication::sendEvent(focused, &event);
}

struct KeyCase {
    const char* name;
    void (*send)(QWidget* focused);
};

const KeyCase kKeys[] = {
    { "Ctrl+A", [](QWidget* f) { press(f, Qt::Key_A, Qt::ControlModifier); } },
    { "Ctrl+C", [](QWidget* f) { press(f, Qt::Key_C, Qt::ControlModifier); } },
    { "Ctrl+X", [](QWidget* f) { press(f, Qt::Key_X, Qt::ControlModifier); } },
    { "Ctrl+V of a word", [](QWidget* f) { pasteOf(f, QStringLiteral("СВЕКЛА")); } },
    { "Ctrl+V of two lines with a tab", [](QWidget* f) { pasteOf(f, QStringLiteral("12\tКАПУСТА\r\nЛУК\t3,5\n")); } },
    { "Ctrl+V of 300 characters", [](QWidget* f) { pasteOf(f, QString(300, QChar(u'Ж'))); } },
    { "Ctrl+Z", [](QWidget* f) { press(f, Qt::Key_Z, Qt::ControlModifier); } },
    { "Delete", [](QWidget* f) { press(f, Qt::Key_Delete); } },
    { "Home", [](QWidget* f) { press(f, Qt::Key_Home); } },
    { "End", [](QWidget* f) { press(f, Qt::Key_End); } },
    { "Page Up", [](QWidget* f) { press(f, Qt::Key_PageUp); } },
    { "Page Down", [](QWidget* f) { press(f, Qt::Key_PageDown); } },
    // The same copy, cut, paste and redo by their other keys.
    { "Ctrl+Insert", [](QWidget* f) { press(f, Qt::Key_Insert, Qt::ControlModifier); } },
    { "Shift+Delete", [](QWidget* f) { press(f, Qt::Key_Delete, Qt::ShiftModifier); } },
    { "Shift+Insert of a word",
        [](QWidget* f) {
            QGuiApplication::clipboard()->setText(QStringLiteral("ЛУК"));
            press(f, Qt::Key_Insert, Qt::ShiftModifier);
        } },
    { "Ctrl+Y", [](QWidget* f) { press(f, Qt::Key_Y, Qt::ControlModifier); } },
    { "the context-menu key", [](QWidget* f) { press(f, Qt::Key_Menu); } },
    { "the context menu asked for by key", contextMenuEvent },
};

// Every control of the window that takes the keyboard from Tab now: shown, enabled and taking
// the focus by Tab, each once, in the order the window made them (a box stands for its editor).
std::vector<QWidget*> keyboardControls(Form* window, const std::vector<Named>& named)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled()
            || widget->window() != window)
            continue;
        QWidget* control = widget;
        for (const Named& n : named)
            if (n.second == widget || n.second->isAncestorOf(widget))
                control = n.second;
        if (std::find(controls.begin(), controls.end(), control) == controls.end())
            controls.push_back(control);
    }
    return controls;
}

std::string nameOf(QWidget* control, const std::vector<Named>& named)
{
    for (const Named& n : named)
        if (n.second == control)
            return n.first;
    return control->metaObject()->className();
}

std::vector<Form*> loadedWindows()
{
    std::vector<Form*> windows = Forms::loaded();
    std::sort(windows.begin(), windows.end());
    return windows;
}

// --- The table -------------------------------------------------------------------------------

struct Row {
    WindowCase window;
    FileState file;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.window.name << '_' << row.file.name; }

std::vector<Row> rowsOfTheTable()
{
    std::vector<Row> table;
    for (const WindowCase& window : kWindows)
        for (const FileState& file : { kEmpty, kDocuments })
            if (!window.needsDocuments || file.make == kDocuments.make)
                table.push_back({ window, file });
    return table;
}

class StandardKeys : public FirstStartWindows, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override { GetParam().file.make(); }
    ScopedPrinters printers; // the print dialog lists the recorder, never a printer of the machine
};

// Each control is tried in the window as it opens: the window is closed and opened again before
// the next one, so that what the keys did to one control (a list turned to another document, a
// box that disables another) leaves the next as a person finds it.
TEST_P(StandardKeys, NothingEndsTheProgramClosesTheWindowNorWritesToTheFiles)
{
    const Row& row = GetParam();
    int keysGiven = 0;
    for (std::size_t index = 0;; ++index) {
        QPointer<Form> window = row.window.open();
        ASSERT_TRUE(window);
        settle();
        const std::vector<Form*> windows = loadedWindows();
        const QStringList files = bothFiles();
        const std::vector<Named> named = row.window.controls(window);
        std::vector<QWidget*> controls = keyboardControls(window, named);
        // A window with no control that takes the keyboard has the keys itself.
        if (controls.empty())
            controls.push_back(window);
        if (index >= controls.size()) {
            ASSERT_GT(index, 0u);
            break;
        }
        QWidget* control = controls[index];
        const std::string controlName = nameOf(control, named);
        // A key that ends the program leaves no failure to read: the control it went to is named first.
        std::cout << "[ control  ] " << row.window.name << ", file " << row.file.name << ", " << controlName << std::endl;
        for (const KeyCase& key : kKeys) {
            SCOPED_TRACE(std::string(row.window.name) + ", file " + row.file.name + ", control " + controlName + ", key "
                + key.name);
            // A key may leave the control disabled (a box that a pick makes read-only): the rest
            // of the keys have nowhere to go.
            if (!control->isVisible() || !control->isEnabled())
                break;
            control->setFocus(Qt::TabFocusReason);
            settle();
            QWidget* focused = QApplication::focusWidget();
            if (!focused || !(focused == control || control->isAncestorOf(focused)))
                focused = control;
            key.send(focused);
            ++keysGiven;
            closePopups();
            settle();
            ASSERT_TRUE(window) << "the window was closed";
            ASSERT_TRUE(window->isVisible()) << "the window was hidden";
            ASSERT_EQ(loadedWindows(), windows) << "a window opened or closed";
            const QStringList now = bothFiles();
            ASSERT_EQ(now, files) << "written to a file: " << written(files, now);
        }
        giveUpBegunDocuments();
        ASSERT_TRUE(Forms::unloadAll());
        processDeletes();
    }
    EXPECT_GT(keysGiven, 0);
    std::cout << "[ keys     ] " << row.window.name << ", file " << row.file.name << ": " << keysGiven << " keys\n";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, StandardKeys, ::testing::ValuesIn(rowsOfTheTable()),
    [](const ::testing::TestParamInfo<Row>& info) {
        return std::string(info.param.window.name) + '_' + info.param.file.name;
    });

}
