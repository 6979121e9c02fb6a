// The forms kit: windows, controls, grid, message boxes and fonts.

#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "window_testing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace window_testing;

namespace {

// A small window as the program's windows are written.
class TestForm : public Form {
public:
    // Geometry is given in twips at 15 per pixel: 1815 becomes 121 px, and 6000 × 4000 becomes 400
    // × 267 (4000 / 15 = 266.7, rounded).
    TestForm()
    {
        ++constructed;
        setTwipsGeometry(1815, 1065, 6000, 4000);
        Label2->place(120, 120, 1815, 375);
        Combo1->place(120, 600, 2000, 315);
        Text1->place(120, 1000, 2000, 285);
        // Each Change and Click is logged with the control's text, so tests can count the events
        // and see what was shown when each was raised.
        connect(Label2, &Label::Change, this, [this] { changes << Label2->Caption(); });
        connect(Combo1, &ComboBox::Click, this, [this] { clicks << Combo1->Text(); });
    }
    Label* Label2 = new Label(this);
    ComboBox* Combo1 = new ComboBox(this);
    TextBox* Text1 = new TextBox(this);

    QStringList changes;
    QStringList clicks;
    bool refuseToClose = false;
    int loads = 0;
    int unloads = 0;
    // Counts constructions over the whole run; tests compare before and after rather than expect
    // an absolute number.
    static inline int constructed = 0;

protected:
    // The program's pick of index 2 here raises Combo1's Click once, which
    // LoadPickByProgramRaisesClickOnce checks.
    void Form_Load() override
    {
        ++loads;
        for (const char* item : {"ОВОЩИ И ФРУКТЫ", "СЫПУЧИЕ ПРОДУКТЫ", "ВСЕ ПРОДУКТЫ"})
            Combo1->AddItem(QString::fromUtf8(item));
        Combo1->setListIndex(2);
    }
    // Setting cancel keeps the window loaded; Unload, close and unloadAll then report failure.
    void Form_QueryUnload(bool& cancel) override { cancel = refuseToClose; }
    void Form_Unload() override { ++unloads; }
};

// A second window type, to show that find and get keep one window per type.
class OtherForm : public Form {};

// A dialog whose opening test refuses to open.
class RefusingForm : public Form {
protected:
    // Unloading from inside Form_Load makes Forms::show return nullptr and leaves nothing loaded;
    // the box still shows first.
    void Form_Load() override
    {
        MsgBox("Накладная не может превышать 30 записей !", vbExclamation, "ОТМЕНА ОПЕРАЦИИ");
        Unload();
    }
};

// Windows left loaded by a test are discarded after it (tests/main.cpp).
using FormsTest = ::testing::Test;

TEST_F(FormsTest, DiscardAllDestroysWithoutUnloadEvents)
{
    TestForm* form = Forms::get<TestForm>();
    form->refuseToClose = true;
    // The QPointer turning null proves discardAll deleted the window at once, although
    // refuseToClose would have cancelled an ordinary unload.
    QPointer<TestForm> watch(form);
    Forms::discardAll();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(Forms::loaded().empty());
}

TEST_F(FormsTest, FindNeverLoadsGetLoadsOnce)
{
    EXPECT_EQ(Forms::find<TestForm>(), nullptr);
    const int before = TestForm::constructed;
    TestForm* form = Forms::get<TestForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isLoaded());
    // get runs Form_Load once without showing; a second get or find returns the same instance and
    // constructs nothing.
    EXPECT_FALSE(form->isVisible()); // loaded by access, not shown
    EXPECT_EQ(form->loads, 1);
    EXPECT_EQ(Forms::get<TestForm>(), form);
    EXPECT_EQ(Forms::find<TestForm>(), form);
    EXPECT_EQ(TestForm::constructed, before + 1);
    EXPECT_EQ(Forms::find<OtherForm>(), nullptr);
}

TEST_F(FormsTest, LoadPickByProgramRaisesClickOnce)
{
    TestForm* form = Forms::get<TestForm>();
    EXPECT_EQ(form->clicks, QStringList{"ВСЕ ПРОДУКТЫ"});
    EXPECT_EQ(form->Combo1->ListIndex(), 2);
}

TEST_F(FormsTest, AWindowThatUnloadsInItsLoadIsNotShown)
{
    MsgBoxScript script;
    script.expect(vbOK);
    EXPECT_EQ(Forms::show<RefusingForm>(), nullptr);
    EXPECT_EQ(Forms::find<RefusingForm>(), nullptr);
    EXPECT_EQ(script.shown().size(), 1u);
    // Flushes the deferred deletion of the refused window so it does not outlive the test.
    processDeletes();
}

TEST_F(FormsTest, ShowLoadsAndBringsAnOpenWindowBack)
{
    TestForm* form = Forms::show<TestForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    form->Text1->setText("typed");
    form->Show();
    // Show on a loaded window neither reloads it nor resets its controls: loads stays 1 and the
    // typed text survives.
    EXPECT_EQ(form->loads, 1);
    EXPECT_EQ(form->Text1->Text(), "typed");
}

TEST_F(FormsTest, UnloadCanBeCancelledAndNextAccessLoadsAnew)
{
    TestForm* form = Forms::get<TestForm>();
    form->Show();
    form->refuseToClose = true;
    // Both Unload and close return false while Form_QueryUnload cancels, and Form_Unload is not
    // raised.
    EXPECT_FALSE(form->Unload());
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Forms::find<TestForm>(), form);
    EXPECT_EQ(form->unloads, 0);

    form->refuseToClose = false;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(form->unloads, 1);
    EXPECT_EQ(Forms::find<TestForm>(), nullptr);
    processDeletes();

    // After a real unload and deletion, get builds a new instance: its Form_Load count is 1 and
    // its text box is empty.
    TestForm* again = Forms::get<TestForm>();
    EXPECT_EQ(again->loads, 1);
    EXPECT_EQ(again->Text1->Text(), "");
}

TEST_F(FormsTest, UnloadAllStopsAtAWindowThatRefuses)
{
    TestForm* form = Forms::get<TestForm>();
    OtherForm* other = Forms::get<OtherForm>();
    form->refuseToClose = true;
    // Returns false because TestForm refuses: OtherForm is unloaded, while TestForm stays loaded.
    EXPECT_FALSE(Forms::unloadAll({other}));
    EXPECT_EQ(Forms::find<OtherForm>(), nullptr);
    EXPECT_EQ(Forms::find<TestForm>(), form);
    form->refuseToClose = false;
    EXPECT_TRUE(Forms::unloadAll());
    EXPECT_TRUE(Forms::loaded().empty());
}

TEST_F(FormsTest, ControlsArePlacedInTwips)
{
    TestForm* form = Forms::get<TestForm>();
    // 120 twips give 8 px, 1815 give 121 px and 375 give 25 px.
    EXPECT_EQ(form->Label2->geometry(), QRect(8, 8, 121, 25));
    EXPECT_EQ(form->size(), QSize(400, 267));
}

TEST(Form, MenuBarPushesTheClientAreaDown)
{
    Form form;
    QMenu* doc = form.subMenu(form.menuBar(), "mnuDoc", "&Документы");
    QAction* exit = form.menuItem(doc, "mnuEXIT", "ВЫХОД ИЗ ПРОГРАММЫ");
    form.setBorderStyle(Form::Border::FixedTool);
    form.setTwipsSize(6000, 3000);
    Label label(&form);
    label.place(0, 150, 1500, 300);
    EXPECT_EQ(form.findChild<QAction*>("mnuEXIT"), exit);
    EXPECT_GT(form.clientTop(), 0);
    // Control tops are in the client area below the menu bar: 150 twips become 10 px, plus
    // clientTop.
    EXPECT_EQ(label.y(), 10 + form.clientTop());
    label.setTop(300);
    // The twip properties read back without the menu offset, so setTop(300) reads back as 300.
    EXPECT_EQ(label.Top(), 300);
    EXPECT_EQ(label.Left(), 0);
    EXPECT_EQ(label.Height(), 300);
    // 3000 twips give 200 px of client area; the menu bar height is added on top.
    EXPECT_EQ(form.size(), QSize(400, 200 + form.clientTop()));
    // A FixedTool border fixes the size: the minimum and maximum size are equal.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST(Label, ReloadSignalRaisesChangeForEmptyThenValue)
{
    TestForm form;
    form.Label2->setCaption("2");
    form.changes.clear();
    form.Label2->setCaption("");
    form.Label2->setCaption("2");
    // Change is raised only when the caption differs, so clearing and setting the value again
    // raises it twice, once for "" and once for "2".
    EXPECT_EQ(form.changes, (QStringList{"", "2"}));
    form.Label2->setCaption("2"); // the same caption is no change
    EXPECT_EQ(form.changes.size(), 2);
}

TEST(ComboBox, AddingItemsNeitherPicksNorClicks)
{
    ComboBox combo(nullptr);
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::Click, [&] { ++clicks; });
    combo.AddItem("шт");
    combo.AddItem("кг");
    // Adding items leaves the list with no pick (-1) and raises no Click.
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(clicks, 0);

    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.Text(), "кг");
    // Picking the index that is already current raises no second Click.
    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    combo.AddItem("уп");
    // Adding an item after a pick keeps the picked index.
    EXPECT_EQ(combo.ListIndex(), 1);

    // setText picks the matching item and raises Click; a text not in the list returns false and
    // leaves the pick alone.
    EXPECT_TRUE(combo.setText("шт"));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(combo.setText("пач")); // not in the list: nothing changes
    EXPECT_EQ(combo.Text(), "шт");
    EXPECT_EQ(clicks, 2);

    // Clear resets to no pick without raising Click.
    combo.Clear();
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(ComboBox, UserPickRaisesClick)
{
    ComboBox combo(nullptr);
    combo.AddItem("a");
    combo.AddItem("b");
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::Click, [&] { ++clicks; });
    // Calling QComboBox's own setter and then emitting activated imitates the user's pick. The
    // total of one Click shows the pick is reported once.
    static_cast<QComboBox&>(combo).setCurrentIndex(1); // the user's pick in the list
    emit combo.activated(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.ListIndex(), 1);
}

TEST(ComboBox, EditableKeepsTypedTextWhenItemsAreAdded)
{
    ComboBox combo(nullptr, true);
    combo.setUpperCaseTyping(true);
    combo.AddItem("ИВАНОВА");
    // Typed lowercase letters are shown as capitals. Adding "ПЕТРОВ" afterwards keeps the typed
    // "ИВАНОВ" and leaves no pick, even though "ИВАНОВА" begins with it.
    typeKeys(&combo, "иванов");
    EXPECT_EQ(combo.Text(), "ИВАНОВ");
    combo.AddItem("ПЕТРОВ");
    EXPECT_EQ(combo.Text(), "ИВАНОВ");
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST(ComboBox, CapitalsHoldForKeysAndInputMethodsAsTheKeyboardDeliversThem)
{
    ComboBox combo(nullptr, true);
    TextBox box(nullptr);
    // Each control as the keyboard reaches it: the combo box keeps its focus itself, the text
    // box hands it to its line edit.
    const std::pair<QWidget*, std::function<QString()>> controls[]
        = { { &combo, [&] { return combo.Text(); } }, { box.focusProxy(), [&] { return box.Text(); } } };
    combo.setUpperCaseTyping(true);
    box.setUpperCaseTyping(true);
    for (const auto& [focused, text] : controls) {
        keyboardTypes(focused, QStringLiteral("щи ёж "));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("борщ"));
        QApplication::sendEvent(focused, &commit);
        // Key presses and an input-method commit both go through the upper-casing, ё included,
        // giving "ЩИ ЁЖ БОРЩ" in each control.
        EXPECT_EQ(text(), QStringLiteral("ЩИ ЁЖ БОРЩ"));
    }
}

TEST(TextBox, TypedLettersAreUpperCasedCyrillicIncluded)
{
    TextBox box(nullptr);
    box.setUpperCaseTyping(true);
    typeKeys(&box, "щи ёж, Borsch 2");
    // Only letters change case; the comma, the space and the digit pass through as typed.
    EXPECT_EQ(box.Text(), "ЩИ ЁЖ, BORSCH 2");
    box.setText("молоко"); // written by the program: as it is
    EXPECT_EQ(box.Text(), "молоко");
}

TEST(TextBox, KeyPressMayReplaceOrDropATypedCharacter)
{
    TextBox box(nullptr);
    int keys = 0;
    // The handler gets the typed character by reference. Replacing it changes what is inserted,
    // and a null QChar drops it, so "1x2,5" becomes "12.5".
    QObject::connect(&box, &TextBox::KeyPress, [&](QChar& key) {
        ++keys;
        if (key == u',')
            key = u'.';
        else if (key == u'x')
            key = QChar();
    });
    typeKeys(&box, "1x2,5");
    EXPECT_EQ(box.Text(), "12.5");
    EXPECT_EQ(keys, 5); // once per typed key, replaced or not
}

TEST(TextBox, ChangeOnProgramWritesAndMaxLength)
{
    // The same rules hold for the single-line and the multi-line box: Change only for a different
    // text, and the maximum length applies to typing and to setText alike ("abcdefgh" becomes
    // "abcde").
    for (bool multiLine : {false, true}) {
        TextBox box(nullptr, multiLine);
        int changes = 0;
        QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
        box.setText("ПН00001");
        EXPECT_EQ(changes, 1) << multiLine;
        box.setText("ПН00001");
        EXPECT_EQ(changes, 1) << multiLine;

        box.setText("");
        box.setMaxLength(5);
        typeKeys(&box, "1234567");
        EXPECT_EQ(box.Text(), "12345") << multiLine;
        if (multiLine) { // typed in the middle of a full box: the text stays
            QTextCursor cursor = box.plainTextEdit()->textCursor();
            cursor.setPosition(1);
            box.plainTextEdit()->setTextCursor(cursor);
            typeKeys(&box, "x");
            EXPECT_EQ(box.Text(), "12345");
        }
        box.setText("abcdefgh");
        EXPECT_EQ(box.Text(), "abcde") << multiLine;
    }
}

TEST(TextBox, LockedTakesNoTyping)
{
    TextBox box(nullptr);
    box.setText("12.05.2026");
    box.setLocked(true);
    // A locked box ignores typing but keeps its text, which the program can still have set
    // beforehand.
    typeKeys(&box, "x");
    EXPECT_EQ(box.Text(), "12.05.2026");
    EXPECT_TRUE(box.Locked());
}

TEST(ListBox, PicksRaiseClickFillingDoesNot)
{
    ListBox list(nullptr);
    int clicks = 0;
    QObject::connect(&list, &ListBox::Click, [&] { ++clicks; });
    list.AddItem("ИВАНОВ");
    list.AddItem("ПЕТРОВ");
    EXPECT_EQ(list.ListIndex(), -1);
    QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
    // A tab focus-in must not pick a row; the index stays at -1 and no Click is raised.
    QCoreApplication::sendEvent(&list, &tabIn);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);
    // Only the program's or the user's pick raises Click; filling the list and Clear raise none.
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), "ПЕТРОВ");
    list.Clear();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(Controls, VisibleAndEnabledAreTheControlsOwnFlags)
{
    TestForm form;
    auto* frame = new Frame(&form, "Накладная");
    auto* button = new CommandButton(frame, "ПРИМЕНИТЬ");
    EXPECT_TRUE(button->Visible());
    EXPECT_TRUE(button->Enabled());
    frame->setEnabled(false);
    frame->setVisible(false);
    // Visible() and Enabled() report the control's own flags, not the effect of a hidden or
    // disabled parent frame.
    EXPECT_TRUE(button->Visible());
    EXPECT_TRUE(button->Enabled());
    button->setVisible(false);
    button->setEnabled(false);
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(button->Enabled());
}

TEST(CheckAndOption, ValueByProgramRaisesClick)
{
    CheckBox check(nullptr, "Печатать без указания цен блюд");
    int clicks = 0;
    QObject::connect(&check, &CheckBox::Click, [&] { ++clicks; });
    // setValue raises Click only when the value changes: two calls with 1 give one Click.
    check.setValue(1);
    check.setValue(1);
    EXPECT_EQ(check.Value(), 1);
    EXPECT_EQ(clicks, 1);

    QWidget group;
    OptionButton a(&group, "I"), b(&group, "II");
    int bClicks = 0;
    QObject::connect(&b, &OptionButton::Click, [&] { ++bClicks; });
    a.setValue(true);
    // Option buttons under the same parent exclude each other: setting b clears a.
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_EQ(bClicks, 1);
}

// Eight fields with rows numbered from 1; column 3 is always empty and the money columns hold text
// with a comma. Zero rows give columns but no rows.
GridSnapshot stockSnapshot(int rows)
{
    GridSnapshot s;
    s.fields = {"id", "name", "ei", "em", "ec", "kc", "kk", "kat"};
    for (int i = 1; i <= rows; ++i)
        s.addRow({QString::number(i), QString("ПРОДУКТ %1").arg(i), "кг", "", "12,5", "12,5", "3.25",
                  "ОВОЩИ И ФРУКТЫ"});
    return s;
}

TEST(DataGrid, CaptionsWidthsAndHiddenColumnsByPosition)
{
    DataGrid grid(nullptr);
    grid.setSnapshot(stockSnapshot(3));
    ASSERT_EQ(grid.ColumnCount(), 8);
    grid.Columns(0).setCaption("код").setWidth(500);
    grid.Columns(3).setWidth(0);
    grid.Columns(5).setCaption("цена за кг(шт)").setWidth(900);
    EXPECT_EQ(grid.Columns(0).Caption(), "код");
    // Widths are kept as whole pixels: 500 twips is 33.3 px, stored as 33 px, and 33 × 15 reads
    // back as 495.
    EXPECT_EQ(grid.Columns(0).Width(), 495); // 33 px
    EXPECT_EQ(grid.Columns(3).Width(), 0);
    // A width of 0 hides the column.
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.Columns(6).Caption(), "kk"); // not set: the field name
    EXPECT_EQ(grid.Columns(6).Width(), DataGrid::DefaultColumnWidth);
    // Columns are addressed by position, and an index past the last column throws GridError.
    EXPECT_THROW(grid.Columns(8), GridError);

    // A new binding starts from the field names and default widths again.
    grid.setSnapshot(stockSnapshot(1));
    // setSnapshot drops the captions, widths and hidden state set for the previous binding.
    EXPECT_EQ(grid.Columns(0).Caption(), "id");
    EXPECT_FALSE(grid.isColumnHidden(3));
}

TEST(DataGrid, PickedRowIsReadAsShown)
{
    DataGrid grid(nullptr);
    int picks = 0;
    QObject::connect(&grid, &DataGrid::RowColChange, [&] { ++picks; });
    grid.setSnapshot(stockSnapshot(5));
    // Binding makes row 0 current without raising RowColChange.
    EXPECT_EQ(picks, 0); // binding is no pick
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.cellText(1), "ПРОДУКТ 1");

    grid.pickRow(3);
    EXPECT_EQ(picks, 1);
    // pickRow is zero-based: row 3 holds id "4".
    EXPECT_EQ(grid.cellText(0), "4");
    EXPECT_EQ(grid.Columns(5).Text(), "12,5");
    EXPECT_EQ(grid.cellText(3), "");
    grid.pickRow(3); // the same row picked again is a pick too
    EXPECT_EQ(picks, 2);
    // Column index 8 is past the last of the eight columns and throws.
    EXPECT_THROW(grid.cellText(8), GridError);
}

TEST(DataGrid, EveryClickOnARowIsOnePick)
{
    DataGrid grid(nullptr);
    grid.resize(600, 300);
    // The grid must be sized and shown so visualRect returns real cell positions for the synthetic
    // clicks.
    grid.show();
    grid.setSnapshot(stockSnapshot(5));
    int picks = 0;
    QObject::connect(&grid, &DataGrid::RowColChange, [&] { ++picks; });
    const auto click = [&](int row) {
        // The click goes to the centre of the row's second cell on the viewport, where the view
        // handles mouse input.
        const QPoint at = grid.visualRect(grid.model()->index(row, 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &release);
    };
    click(0); // the current row after binding
    EXPECT_EQ(picks, 1);
    click(2);
    EXPECT_EQ(picks, 2);
    // The click on row 2 made it current, so column 0 reads its id "3".
    EXPECT_EQ(grid.cellText(0), "3");
}

TEST(DataGrid, EmptyGridHasNoRowToRead)
{
    DataGrid grid(nullptr);
    grid.setSnapshot(stockSnapshot(0));
    EXPECT_EQ(grid.ColumnCount(), 8);
    // With no rows, Row is -1, and both reading a cell and picking a row throw GridError.
    EXPECT_EQ(grid.Row(), -1);
    EXPECT_THROW(grid.cellText(1), GridError);
    EXPECT_THROW(grid.pickRow(0), GridError);
}

TEST(DataGrid, AClickOnAGridWithoutRowsIsAPickOfNoRow)
{
    DataGrid grid(nullptr);
    grid.resize(600, 300);
    grid.show();
    grid.setSnapshot(stockSnapshot(0));
    int picks = 0;
    int doubleClicks = 0;
    int rowPicked = 0;
    QObject::connect(&grid, &DataGrid::RowColChange, [&] {
        ++picks;
        rowPicked = grid.Row();
    });
    QObject::connect(&grid, &DataGrid::DblClick, [&] { ++doubleClicks; });
    const QPoint inside = grid.viewport()->rect().center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(picks, 1);
    // On a grid without rows, a click still raises RowColChange, with Row -1, and a double click
    // raises DblClick.
    EXPECT_EQ(rowPicked, -1);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(doubleClicks, 1);

    // Below the rows of a grid that has some, nothing is picked: the user chose no row.
    grid.setSnapshot(stockSnapshot(2));
    picks = doubleClicks = 0;
    const QPoint below(20, grid.viewport()->height() - 5);
    // Makes sure the point lies below the last row; otherwise the clicks would land on a row and
    // test something else.
    ASSERT_FALSE(grid.indexAt(below).isValid());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(doubleClicks, 0);
}

TEST(MsgBox, ScriptAnswersAndRecordsEveryBox)
{
    MsgBoxScript script;
    // Answers are consumed in order: the message box gets vbCancel, the first input box gets
    // "ИВАНОВ", and the cancelled input returns an empty string.
    script.expect(vbCancel).expectInput("ИВАНОВ").expectInputCancel();
    EXPECT_EQ(MsgBox("Удалить документ?", vbOKCancel + vbQuestion, "ВНИМАНИЕ"), vbCancel);
    EXPECT_EQ(InputBox("Фамилия"), "ИВАНОВ");
    EXPECT_EQ(InputBox("Фамилия", "", "x"), "");
    ASSERT_EQ(script.shown().size(), 3u);
    const ShownBox& box = script.shown()[0];
    EXPECT_EQ(box.prompt, "Удалить документ?");
    EXPECT_EQ(box.title, "ВНИМАНИЕ");
    // The combined flags are split when recorded: vbOKCancel + vbQuestion is stored as icon
    // vbQuestion and buttons vbOKCancel.
    EXPECT_EQ(box.icon, vbQuestion);
    EXPECT_EQ(box.buttons, vbOKCancel);
    EXPECT_TRUE(script.shown()[1].input);
    EXPECT_EQ(script.pending(), 0);
}

TEST(MsgBox, UnexpectedOrMissingBoxIsReported)
{
    QStringList complaints;
    // Failures go to a collecting handler instead of failing the test; the previous handler is
    // restored before the assertions.
    auto previous = MsgBoxScript::setFailureHandler([&](const QString& c) { complaints << c; });
    {
        MsgBoxScript script;
        EXPECT_EQ(MsgBox("Заполните все поля", vbExclamation, "НЕПОЛНЫЕ ДАННЫЕ"), vbOK);
        // An unexpected box answers with its default button: vbOK for a plain box, and vbNo for
        // vbYesNo with vbDefaultButton2. It is still recorded, with the default title.
        EXPECT_EQ(MsgBox("Продолжить?", vbYesNo + vbDefaultButton2), vbNo);
        EXPECT_EQ(script.last().title, "Тарвела");
        script.expect(vbOK);
    }
    MsgBox("Без сценария");
    MsgBoxScript::setFailureHandler(previous);
    // Four complaints: the two unscripted boxes, the vbOK expectation left unused when the script
    // ended ("never shown"), and the box shown with no script at all.
    ASSERT_EQ(complaints.size(), 4);
    EXPECT_TRUE(complaints[0].contains("Заполните все поля"));
    EXPECT_TRUE(complaints[2].contains("never shown"));
    EXPECT_TRUE(complaints[3].contains("Без сценария"));
}

TEST(Fonts, NamesMapToInstalledFamilies)
{
    const struct {
        const char* asked;
        const char* family;
    } cases[] = {
        {"Times New Roman", "Liberation Serif"},   {"Times New Roman cyr", "Liberation Serif"},
        {"MS Sans Serif", "Liberation Sans"},       {"Arial", "Liberation Sans"},
        {"@Arial Unicode MS", "Liberation Sans"},  {"Liquid Crystal Display", "DSEG7 Classic"},
        {"Some Unknown Face", "Liberation Serif"},
    };
    for (const auto& c : cases) {
        const QFont font = vbFont(QString::fromUtf8(c.asked), 11.25, true);
        // Each requested name resolves to a family that must also be installed, which QFontInfo
        // confirms. Size and bold pass through unchanged, and an unknown name falls back to the
        // serif family.
        EXPECT_EQ(font.family(), c.family) << c.asked;
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.asked << ": font not installed";
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 11.25);
        EXPECT_TRUE(font.bold());
    }
}

} // namespace

namespace {

TEST(DataGrid, BindsAQueryAndShowsValuesAsTheGridShowsThem)
{
    QTemporaryDir dir;
    Database db = Database::open(dir.filePath("grid.db"));
    db.createTable({"prihod",
                    {{"id", FieldType::Long, 0, true},
                     {"date", FieldType::Date},
                     {"name", FieldType::Text, 30},
                     {"em", FieldType::Text, 10, false, true},
                     {"cena", FieldType::Currency},
                     {"kol", FieldType::Text, 10}}});
    db.execute("INSERT INTO prihod (date, name, em, cena, kol) VALUES (?, ?, ?, ?, ?)",
               {Date::fromYmd(2026, 3, 5), QString("МОЛОКО"), QString(""), Money::fromRaw(125000), QString("2.5")});
    db.execute("INSERT INTO prihod (date, name, em, cena, kol) VALUES (?, ?, ?, ?, ?)",
               {Date::fromYmd(2026, 3, 6), QString("СОЛЬ"), QString("500"), Money::fromRubles(7), QString("1")});

    DataGrid grid(nullptr);
    // The bound parameter keeps СОЛЬ out, so only the milk row is shown.
    grid.bind(db.openRecordset("SELECT * FROM prihod WHERE name <> ? ORDER BY id", {QString("СОЛЬ")}));
    ASSERT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Columns(1).Caption(), "date");
    EXPECT_EQ(grid.cellText(0), "1");
    // The Date column is shown as day.month.year. The Currency value fromRaw(125000) reads as
    // "12,5", so raw money counts ten-thousandths.
    EXPECT_EQ(grid.cellText(1), "05.03.2026");
    EXPECT_EQ(grid.cellText(4), "12,5");
    EXPECT_EQ(grid.cellText(5), "2,5"); // kept as "2.5", shown with a comma

    grid.bind(db.openRecordset("SELECT * FROM prihod ORDER BY id"));
    grid.pickRow(1);
    EXPECT_EQ(grid.cellText(4), "7");
    // After rebinding, pickRow(1) selects the salt row: fromRubles(7) reads "7" and the text
    // column reads "500".
    EXPECT_EQ(grid.cellText(3), "500");

    // A failing query leaves the grid as it was.
    EXPECT_THROW(grid.bind(db.openRecordset("SELECT * FROM ПН00001")), DbError);
    // openRecordset throws before bind is called, so the grid still shows both rows.
    EXPECT_EQ(grid.RowCount(), 2);
}

// Prices keep their parts of a kopeck, amounts show their kopecks as a document prints them (a line
// stored with parts of a kopeck before amounts were rounded on storing, to kopecks half to even);
// the row read back keeps every decimal as stored; each column holds its widest value whole.
TEST(DataGrid, ShowsMoneyAsPrintedInColumnsThatHoldIt)
{
    QTemporaryDir dir;
    Database db = Database::open(dir.filePath("grid.db"));
    db.createTable({"lines",
                    {{"id", FieldType::Long, 0, true},
                     {"cena", FieldType::Currency},
                     {"summa", FieldType::Currency},
                     {"kol", FieldType::Text, 12}}});
    struct Row {
        std::int64_t price, sum;
        const char *priceShown, *sumShown, *sumRead;
    };
    // Raw money is in ten-thousandths. Prices show two to four decimals (200125 gives "20,0125",
    // 125000 gives "12,50"). Sums are shown rounded to kopecks half to even: 50050 is 5.005 and
    // shows "5,00", while 50150 is 5.015 and shows "5,02". text() still reads "5,005" and "5,015".
    const Row table[] = {
        {200125, 50000, "20,0125", "5,00", "5"},
        {125000, 50050, "12,50", "5,00", "5,005"},
        {1, 50150, "0,0001", "5,02", "5,015"},
        {-12345000, -12345000, "-1234,50", "-1234,50", "-1234,5"},
        {99999999999, 99999999900, "9999999,9999", "9999999,99", "9999999,99"},
    };
    for (const Row& row : table)
        db.execute("INSERT INTO lines (cena, summa, kol) VALUES (?, ?, '1234567.125')",
                   {Money::fromRaw(row.price), Money::fromRaw(row.sum)});
    db.execute("INSERT INTO lines (kol) VALUES ('1')"); // a line without money shows none

    DataGrid grid(nullptr);
    grid.bind(db.openRecordset("SELECT * FROM lines ORDER BY id"));
    // Every column is set to 300 twips (20 px), narrower than its values, so holds can only pass
    // if the grid widens each column to its widest shown value.
    for (int column : {0, 1, 2, 3})
        grid.Columns(column).setWidth(300); // 20 px: narrower than any of the values
    const QFontMetrics metrics(grid.font());
    const auto holds = [&](int row, int column) {
        const QString shown = grid.model()->index(row, column).data().toString();
        // A value fits when its text advance plus a 3 px margin is within the column width.
        return metrics.horizontalAdvance(shown) + 3 <= grid.columnWidth(column);
    };
    for (int r = 0; r < int(std::size(table)); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.model()->index(r, 1).data().toString(), table[r].priceShown);
        EXPECT_EQ(grid.model()->index(r, 2).data().toString(), table[r].sumShown);
        EXPECT_EQ(grid.text(r, 2), table[r].sumRead);
        for (int column : {0, 1, 2, 3})
            EXPECT_TRUE(holds(r, column)) << column;
    }
    // The row inserted without money shows an empty cell rather than zero.
    EXPECT_EQ(grid.model()->index(5, 1).data().toString(), "");
    EXPECT_EQ(grid.text(1, 1), "12,5");

    // A column shown as prices keeps a sum's parts of a kopeck.
    grid.Columns(2).showMoney(MoneyShown::Price);
    // As a price column, sums show their parts of a kopeck with four decimals ("5,0050"), while
    // "-1234,50" keeps two, and the column widens again to hold them.
    EXPECT_EQ(grid.model()->index(1, 2).data().toString(), "5,0050");
    EXPECT_EQ(grid.model()->index(3, 2).data().toString(), "-1234,50");
    for (int r = 0; r < int(std::size(table)); ++r)
        EXPECT_TRUE(holds(r, 2)) << r;
}

} // namespace
