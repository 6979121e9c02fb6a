// A sheet, plan or card picked in a kitchen window's list while the database file has been moved
// away or replaced: the window keeps showing the one it showed, whole, with its list back on
// it, and says once that it could not read; a list shows picked only the entry of the one shown.
// With the file back, the one shown prints and a new pick shows the new one. A print asked for
// with the file gone says so once, before any print dialog opens.

#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "kitchen/form11.h"
#include "kitchen/form13.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "kitchen/menu_plan.h"
#include "kitchen/tech_cards.h"
#include "kitchen/withdrawal_sheet.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "print/form4.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kitchen_testing;
using namespace window_testing;

namespace {

const QString kCook = QStringLiteral("ПЕТРОВА В.В.");
const Date kFirstDay = Date::fromYmd(2026, 12, 11);
const Date kSecondDay = Date::fromYmd(2026, 12, 12);

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// A person's pick of the next entry of a list of documents: the keyboard in the list, Down.
void pickNextEntry(ComboBox* list)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
}

void clickRowOf(DataGrid* list, int numberColumn, const QString& number)
{
    const int row = list->rowWithText(numberColumn, number);
    ASSERT_GE(row, 0) << number.toStdString();
    clickRow(list, row);
}

void clickEntry(ListBox* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchStartsWith);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
}

// Every cell of a grid, row after row.
QStringList cells(DataGrid* grid)
{
    QStringList texts;
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int column = 0; column < grid->ColumnCount(); ++column)
            texts << grid->text(row, column);
    return texts;
}

// Where a list of cards stands: the card of its current row, and the cards of every row that
// shows picked.
QStringList listPick(DataGrid* list, int numberColumn)
{
    const int row = list->Row();
    QStringList picked;
    for (int each = 0; each < list->RowCount(); ++each)
        if (list->selectionModel()->isRowSelected(each, {}))
            picked << list->text(each, numberColumn);
    return { row < 0 ? QStringLiteral("no row") : list->text(row, numberColumn),
        QStringLiteral("picked: ") + picked.join(u',') };
}

// Where a list of entries stands: its current entry, and every entry that shows picked.
QStringList listPick(ListBox* list)
{
    QStringList picked;
    for (int each = 0; each < list->ListCount(); ++each)
        if (list->item(each)->isSelected())
            picked << list->List(each);
    return { QString::number(list->ListIndex()), QStringLiteral("picked: ") + picked.join(u',') };
}

// --- The documents of each window: two of them, the second one shown first -----------------

QString appliedSheet(Database& db, const Date& day, const char* department, const char* dish, const char* portions)
{
    const QString number = std::get<QString>(kitchen::beginWithdrawalSheet(db, day));
    EXPECT_FALSE(kitchen::addSheetDish(db, number,
        { QStringLiteral("КК00001"), QString::fromUtf8(dish), Money::fromRubles(60), Money::fromRubles(100) },
        QString::fromUtf8(portions)));
    const kitchen::SheetTotals totals = kitchen::sheetTotals(db, number);
    db.execute(QStringLiteral("UPDATE zabor SET poluchat=?, mol=?, summa=?, summap=? WHERE vnum=?"),
        { QString::fromUtf8(department), kCook, totals.cost, totals.sale, number });
    return number;
}

QString appliedPlan(Database& db, const Date& day, const char* dish, const char* portions)
{
    const QString number = kitchen::beginMenuPlan(db, day);
    EXPECT_FALSE(kitchen::addMenuDish(db, number,
        { QString::fromUtf8(dish), QStringLiteral("12/2005"), QStringLiteral("250"), QStringLiteral("КК00001"),
            QStringLiteral("ВТОРЫЕ БЛЮДА"), Money::fromRubles(100) },
        QString::fromUtf8(portions)));
    EXPECT_FALSE(kitchen::applyMenuPlan(db, number, day.text(), kCook));
    return number;
}

QString appliedTechCard(Database& db, const char* dish, const char* product)
{
    const QString number = kitchen::beginTechCard(db, kFirstDay);
    EXPECT_FALSE(kitchen::addTechCardLine(
        db, number, { QString::fromUtf8(product), QStringLiteral("кг"), QStringLiteral("150"), QStringLiteral("120") }));
    EXPECT_FALSE(kitchen::applyTechCard(db,
        { number, QStringLiteral("12/2026"), QString::fromUtf8(dish), QStringLiteral("250"), QStringLiteral("Обжарить."),
            QStringLiteral("ВТОРЫЕ БЛЮДА") }));
    return number;
}

// Two calculation cards, both waiting in the list of cards changed since they were printed.
void twoCalcCards(Database& db)
{
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("БЛИНЫ"), { { "МУКА", "150", "кг" } });
    addCard(db, QStringLiteral("КК00002"), QStringLiteral("ОЛАДЬИ"), { { "КЕФИР", "200", "кг" } },
        QStringLiteral("90"), QStringLiteral("45"));
    for (const char* number : { "КК00001", "КК00002" })
        db.execute(QStringLiteral("INSERT INTO izmen (name, vnum, vihod, nac) SELECT name, vnum, vihod, nac FROM kkarta "
                                  "WHERE vnum=?"),
            { QString::fromUtf8(number) });
}

// --- The windows ---------------------------------------------------------------------------

// A window with a list of its documents or cards: `prepare` makes two of them and opens the
// window showing the first; `pick` is a person's pick of the second, `other`; `shown` is what
// the window shows: the number, header and lines, and where its list stands; `print` presses
// the window's print button.
struct KitchenWindow {
    const char* name;
    void (*prepare)(Database& db);
    void (*pick)();
    QStringList (*shown)();
    void (*print)();
    const char* other; // the number of the document or card the pick is for
};

void PrintTo(const KitchenWindow& window, std::ostream* out) { *out << window.name; }

QStringList shownSheet()
{
    const Form19* w = Forms::find<Form19>();
    return QStringList { w->Text1->Text(), w->Text2->Text(), w->Combo3->Text(), w->Text3->Text(), w->Text4->Text(),
               w->Text5->Text(), w->Combo2->Text() }
        + cells(w->DataGrid1);
}

QStringList shownPlan()
{
    const Form15* w = Forms::find<Form15>();
    return QStringList { w->Text1->Text(), w->Text2->Text(), w->Text3->Text(), w->Combo2->Text(), w->Combo3->Text() }
        + cells(w->DataGrid1);
}

QStringList shownTechCard()
{
    const Form11* w = Forms::find<Form11>();
    return QStringList { w->Text1->Text(), w->Text2->Text(), w->Text3->Text(), w->Text4->Text(), w->Text5->Text(),
               w->Text6->Text(), w->Combo3->Text() }
        + cells(w->DataGrid3) + listPick(w->DataGrid2, 2);
}

QStringList shownCalcCard()
{
    const Form13* w = Forms::find<Form13>();
    QStringList texts;
    for (const TextBox* box : { w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8, w->Text9 })
        texts << box->Text();
    texts << w->Label2->Caption() << QString::number(w->Check1->Value());
    return texts + cells(w->DataGrid3) + listPick(w->DataGrid2, 2) + listPick(w->List1);
}

void showFirstCalcCard(Database& db)
{
    twoCalcCards(db);
    clickRowOf(shown<Form13>()->DataGrid2, 2, QStringLiteral("КК00001"));
}

const KitchenWindow kWindows[] = {
    { "WithdrawalSheet",
        [](Database& db) {
            appliedSheet(db, kFirstDay, "БАР", "ОЛАДЬИ", "4");
            appliedSheet(db, kSecondDay, "КУХНЯ", "БЛИНЫ", "10");
            EXPECT_EQ(shown<Form19>()->Text1->Text(), u"ЗЛ00002"); // the newest first
        },
        [] { pickNextEntry(Forms::find<Form19>()->Combo2); }, shownSheet,
        [] { click(Forms::find<Form19>()->Command4); }, "ЗЛ00001" },
    { "MenuPlan",
        [](Database& db) {
            appliedPlan(db, kFirstDay, "ОЛАДЬИ", "4");
            appliedPlan(db, kSecondDay, "БЛИНЫ", "10");
            EXPECT_EQ(shown<Form15>()->Text1->Text(), u"ПМ00002");
        },
        [] { pickNextEntry(Forms::find<Form15>()->Combo3); }, shownPlan,
        [] { click(Forms::find<Form15>()->Command5); }, "ПМ00001" },
    { "TechCard",
        [](Database& db) {
            const QString first = appliedTechCard(db, "БЛИНЫ", "МУКА");
            appliedTechCard(db, "ОЛАДЬИ", "КЕФИР");
            clickRowOf(shown<Form11>()->DataGrid2, 2, first);
        },
        [] { clickRowOf(Forms::find<Form11>()->DataGrid2, 2, QStringLiteral("ТК00002")); }, shownTechCard,
        [] { click(Forms::find<Form11>()->Command2); }, "ТК00002" },
    { "CalcCard", showFirstCalcCard,
        [] { clickRowOf(Forms::find<Form13>()->DataGrid2, 2, QStringLiteral("КК00002")); }, shownCalcCard,
        [] { click(Forms::find<Form13>()->Command1); }, "КК00002" },
    { "CalcCardOfTheChangeList", showFirstCalcCard,
        [] { clickEntry(Forms::find<Form13>()->List1, QStringLiteral("ОЛАДЬИ")); }, shownCalcCard,
        [] { click(Forms::find<Form13>()->Command1); }, "КК00002" },
};

// A print button of a window showing a document: `prepare` opens the window on it; `notDone` is
// the first sentence of what it says when the file cannot be read.
struct KitchenPrint {
    const char* name;
    void (*prepare)(Database& db);
    void (*print)();
    const char* notDone = "Действие не выполнено.";
};

void PrintTo(const KitchenPrint& print, std::ostream* out) { *out << print.name; }

KitchenPrint printOf(const KitchenWindow& window) { return { window.name, window.prepare, window.print }; }

// The requisition is written into the file before it prints: its words are those of a write.
const KitchenPrint kRequisition = { "MenuPlanRequisition", kWindows[1].prepare,
    [] { click(Forms::find<Form15>()->Command2); }, "Операция \"Требование в кладовую\" не выполнена." };

// A window prepared as its row says with the file in place; the file is then taken away, and
// comes back for the documents begun to be given up.
template <class Row> class FileGoneWhileShown : public ::testing::TestWithParam<std::tuple<Row, Gone>> {
protected:
    const Row& row() const { return std::get<0>(this->GetParam()); }

    void SetUp() override
    {
        Database db = firstStartWithStaff(kCook, QStringLiteral("ПОВАР"), QStringLiteral("7"));
        row().prepare(db);
        // What the opening told is behind: the event loop has had its turn.
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override { endWithTheMainFileBack(); }

    void takeTheFileAway() const { takeTheMainFileAway(std::get<1>(this->GetParam())); }

    // "ПЕЧАТЬ" of the print dialog, when the window's print button opened one, on the recorder.
    static void printFromTheDialog()
    {
        processDeletes();
        Form4* dialog = Forms::find<Form4>();
        if (!dialog || !dialog->isLoaded())
            return;
        dialog->List1->setListIndex(0);
        click(dialog->Command1);
        processDeletes();
    }

    ScopedPrinters printers;
};

using UnreadKitchenPicks = FileGoneWhileShown<KitchenWindow>;

TEST_P(UnreadKitchenPicks, LeaveTheWindowShowingWhatItShowedUntilTheFileIsBack)
{
    const KitchenWindow& window = row();
    const QStringList before = window.shown();
    takeTheFileAway();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        window.pick();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().title, u"ОШИБКА БАЗЫ ДАННЫХ");
        EXPECT_EQ(boxes.last().icon, vbCritical);
    }
    EXPECT_EQ(window.shown(), before);
    // A row a list shows picked is the one of the document shown.
    for (const QString& part : window.shown())
        if (part.startsWith(u"picked: ") && part != u"picked: ")
            EXPECT_EQ(part, QStringLiteral("picked: ") + before.first());

    QCoreApplication::sendPostedEvents();
    putTheMainFileBack();
    {
        MsgBoxScript none; // printed without a word
        window.print();
        printFromTheDialog();
        EXPECT_TRUE(none.shown().empty());
    }
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    EXPECT_TRUE(printers.recorder().jobs.front().documentName.contains(before.first()))
        << printers.recorder().jobs.front().documentName.toStdString();

    window.pick();
    const QStringList after = window.shown();
    EXPECT_EQ(after.first(), QString::fromUtf8(window.other));
    EXPECT_NE(after, before);
}

std::string gone(Gone gone) { return gone == Gone::MovedAway ? "MovedAway" : "ReplacedByACopy"; }

INSTANTIATE_TEST_SUITE_P(Windows, UnreadKitchenPicks,
    ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::Values(Gone::MovedAway, Gone::ReplacedByACopy)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + gone(std::get<1>(info.param)); });

using KitchenPrintsWithTheFileGone = FileGoneWhileShown<KitchenPrint>;

// The print button reads what it prints before any dialog opens: with the file gone it says so
// once, in the words every failed action gets, no print dialog opens, and nothing is printed.
TEST_P(KitchenPrintsWithTheFileGone, SayOnceThatNothingWasPrinted)
{
    takeTheFileAway();
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    row().print();
    processDeletes();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QString::fromUtf8(row().notDone) + QStringLiteral("\r\n")))
        << boxes.last().prompt.toStdString();
    EXPECT_TRUE(boxes.last().prompt.contains(
        QDir::toNativeSeparators(Paths::mainDatabasePath()) + QStringLiteral("\r\nнедоступен")))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(boxes.last().title, u"ОШИБКА БАЗЫ ДАННЫХ");
    const Form4* dialog = Forms::find<Form4>();
    EXPECT_FALSE(dialog && dialog->isVisible());
    EXPECT_TRUE(printers.recorder().jobs.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, KitchenPrintsWithTheFileGone,
    ::testing::Combine(::testing::Values(printOf(kWindows[0]), printOf(kWindows[1]), kRequisition,
                           printOf(kWindows[2]), printOf(kWindows[3])),
        ::testing::Values(Gone::MovedAway, Gone::ReplacedByACopy)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + gone(std::get<1>(info.param)); });

}
