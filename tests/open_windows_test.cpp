// Windows left open while other windows change what they show: the stock, the cards and the
// shift journal. Each open window shows, and books, the figures as they stand.

#include "invoice_testing.h"
#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/data_signals.h"
#include "app/form1.h"
#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "kitchen/card_tables.h"
#include "kitchen/form11.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "platform/msgbox.h"
#include "kitchen/tech_cards.h"
#include "print/form4.h"
#include "shift/form21.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Types into the control the keyboard's focus is on in `window`, which must be `expected`.
void typeInto(QWidget* window, QWidget* expected, const QString& text)
{
    QCoreApplication::processEvents();
    QWidget* focused = window->focusWidget();
    ASSERT_TRUE(focused && (focused == expected || expected->isAncestorOf(focused)));
    keyboardTypes(focused, text);
}

const QString kSalad = QStringLiteral("САЛАТ МОРКОВНЫЙ");
const QString kCarrots = QStringLiteral("МОРКОВЬ");

class OpenWindows : public ::testing::Test {
protected:
    // МОРКОВЬ 45,50 × 12 kg, and the salad of 500 g of it costed at that price: 22,75, at 25 % 28,44.
    static Database kitchen()
    {
        Database db = kitchen_testing::firstStartWithStaff(
            QStringLiteral("ИВАНОВА А.А."), QStringLiteral("ЗАВ. ПРОИЗВОДСТВОМ"), QStringLiteral("12"));
        addBatch(db, kCarrots, QStringLiteral("кг"), {}, QStringLiteral("45,5"), QStringLiteral("45,5"),
            QStringLiteral("12"));
        db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { Date::fromYmd(2007, 12, 1), QStringLiteral("КК00001"), QStringLiteral("1/2007"), kSalad,
                QStringLiteral("500"), QStringLiteral("25"), QStringLiteral("5,69"), *Money::parse(QStringLiteral("22,75")),
                QStringLiteral("САЛАТЫ"), std::int64_t(0), *Money::parse(QStringLiteral("28,44")) });
        db.createTable(kitchen::calcCardLines(QStringLiteral("КК00001")));
        db.execute(QStringLiteral("INSERT INTO КК00001 (name, norm, ei) VALUES (?, ?, ?)"),
            { kCarrots, QStringLiteral("500"), QStringLiteral("кг") });
        return db;
    }

    // The materially responsible person a new sheet is made out to.
    void SetUp() override { main->Label7->setCaption(QStringLiteral("ИВАНОВА А.А.")); }

    void TearDown() override
    {
        giveUpBegunDocuments();
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    template <class Window> Window* open()
    {
        Window* window = Forms::get<Window>();
        window->Show();
        return window;
    }

    static int rowWith(DataGrid* grid, int column, const QString& text)
    {
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->text(row, column) == text)
                return row;
        return -1;
    }

    static Money money(const QString& text) { return Money::parse(text).value_or(Money::fromRubles(-1)); }

    // A dearer lot of carrots arrives, and the salad is recalculated in the calculation card
    // window as the user does: the card is picked and "РАСЧИТАТЬ" pressed.
    void recalculateSaladAtDearerCarrots()
    {
        addBatch(db, kCarrots, QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("5"));
        announceStockChanged();
        Form13* cards = open<Form13>();
        const int row = rowWith(cards->DataGrid2, 4, kSalad);
        ASSERT_GE(row, 0);
        cards->DataGrid2->pickRow(row);
        ASSERT_EQ(cards->Text1->Text(), QStringLiteral("КК00001"));
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        cards->Command3_Click();
        ASSERT_EQ(boxes.last().prompt, QStringLiteral("Расчет окончен,изменения применены"));
        ASSERT_EQ(money(cards->Text6->Text()), money(QStringLiteral("30")));
        ASSERT_EQ(money(cards->Text9->Text()), money(QStringLiteral("37,5")));
    }

    // Issues `kilograms` of carrots on an issue invoice of the issue invoice window.
    void issueCarrots(Form17* window, const QString& kilograms)
    {
        window->Command1_Click();
        window->DataGrid1->pickRow(rowOf(window->DataGrid1, kCarrots));
        Form18* dialog = Forms::find<Form18>();
        ASSERT_NE(dialog, nullptr);
        dialog->Text5->setText(kilograms);
        dialog->Command1_Click();
        processDeletes();
        window->Text4->setText(QStringLiteral("БУФЕТ"));
        window->Text5->setText(QStringLiteral("ПЕТРОВ"));
        window->Command3_Click();
        ASSERT_FALSE(window->FormingDocument);
    }

    Database db = kitchen();
    Form1* main = Forms::get<Form1>();
};

TEST_F(OpenWindows, ADishAddedToAnOpenSheetTakesTheCardAsRecalculated)
{
    Form19* sheet = open<Form19>();
    recalculateSaladAtDearerCarrots();

    sheet->Command1_Click();
    sheet->DataGrid2->pickRow(rowWith(sheet->DataGrid2, 4, kSalad));
    Form20* dialog = Forms::find<Form20>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(money(dialog->Text2->Text()), money(QStringLiteral("30")));
    EXPECT_EQ(money(dialog->Text3->Text()), money(QStringLiteral("37,5")));
    dialog->Text6->setText(QStringLiteral("2"));
    dialog->Command1_Click();
    processDeletes();
    sheet->Text3->setText(QStringLiteral("КУХНЯ"));
    sheet->Command3_Click();
    ASSERT_FALSE(sheet->FormingDocument);

    const QString today = Date::today().text();
    EXPECT_EQ(rows(db, QStringLiteral("zabor")),
        QStringList { QStringLiteral("1|%1|ЗЛ00001|КУХНЯ|ИВАНОВА А.А.|60|75").arg(today) });
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|ЗАБОРНЫЙ ЛИСТ|%1|ЗЛ00001|60|расход").arg(today) });
}

TEST_F(OpenWindows, ADishAddedToAnOpenMenuPlanTakesTheCardAsRecalculated)
{
    Form15* plan = open<Form15>();
    recalculateSaladAtDearerCarrots();

    plan->Command1_Click();
    plan->DataGrid2->pickRow(rowWith(plan->DataGrid2, 4, kSalad));
    Form16* dialog = Forms::find<Form16>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(money(dialog->Text5->Text()), money(QStringLiteral("37,5")));
    dialog->Text4->setText(QStringLiteral("2"));
    dialog->Command1_Click();
    processDeletes();
    EXPECT_EQ(rows(db, plan->Text1->Text()),
        QStringList { QStringLiteral("1|САЛАТ МОРКОВНЫЙ|1/2007|500|2|37,5|75|КК00001|САЛАТЫ") });
}

// A dish dialog left open while the card is recalculated adds the dish at the card's new figures.
TEST_F(OpenWindows, AnOpenDishDialogTakesTheCardAsRecalculated)
{
    Form19* sheet = open<Form19>();
    sheet->Command1_Click();
    sheet->DataGrid2->pickRow(rowWith(sheet->DataGrid2, 4, kSalad));
    Form15* plan = open<Form15>();
    plan->Command1_Click();
    plan->DataGrid2->pickRow(rowWith(plan->DataGrid2, 4, kSalad));
    Form20* sheetDish = Forms::find<Form20>();
    Form16* planDish = Forms::find<Form16>();
    ASSERT_TRUE(sheetDish && planDish);
    ASSERT_EQ(money(sheetDish->Text2->Text()), money(QStringLiteral("22,75")));
    sheetDish->Text6->setText(QStringLiteral("2"));

    recalculateSaladAtDearerCarrots();
    ASSERT_EQ(Forms::find<Form20>(), sheetDish);
    ASSERT_EQ(Forms::find<Form16>(), planDish);
    EXPECT_EQ(money(sheetDish->Text2->Text()), money(QStringLiteral("30")));
    EXPECT_EQ(money(sheetDish->Text3->Text()), money(QStringLiteral("37,5")));
    EXPECT_EQ(sheetDish->Text6->Text(), QStringLiteral("2")); // what was typed stays
    EXPECT_EQ(money(planDish->Text5->Text()), money(QStringLiteral("37,5")));
}

// A card deleted in the calculation card window leaves the dish lists of the open sheet and plan:
// neither offers a number that no card bears.
TEST_F(OpenWindows, ADeletedCardLeavesTheOpenDishLists)
{
    Form19* sheet = open<Form19>();
    Form15* plan = open<Form15>();
    ASSERT_GE(rowWith(sheet->DataGrid2, 2, QStringLiteral("КК00001")), 0);
    ASSERT_GE(rowWith(plan->DataGrid2, 2, QStringLiteral("КК00001")), 0);

    Form13* cards = open<Form13>();
    cards->DataGrid2->pickRow(rowWith(cards->DataGrid2, 4, kSalad));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        cards->Command2_Click();
    }
    EXPECT_TRUE(rows(db, QStringLiteral("kkarta")).isEmpty());
    EXPECT_EQ(sheet->DataGrid2->RowCount(), 0);
    EXPECT_EQ(plan->DataGrid2->RowCount(), 0);
}

// A dish dialog open to add a card that is then deleted closes: nothing is added under its number.
TEST_F(OpenWindows, AnOpenDishDialogClosesWithItsCardDeleted)
{
    Form19* sheet = open<Form19>();
    sheet->Command1_Click();
    sheet->DataGrid2->pickRow(rowWith(sheet->DataGrid2, 4, kSalad));
    ASSERT_NE(Forms::find<Form20>(), nullptr);
    Form13* cards = open<Form13>();
    cards->DataGrid2->pickRow(rowWith(cards->DataGrid2, 4, kSalad));
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    cards->Command2_Click();
    processDeletes();
    EXPECT_EQ(Forms::find<Form20>(), nullptr);
}

// The issue invoice window's stock list follows a write-off made in another window, and its
// refusal of too large a quantity says what is on hand.
TEST_F(OpenWindows, TheIssueInvoicesStockListShowsWhatRemains)
{
    Form17* invoice = open<Form17>();
    Form19* sheet = open<Form19>();
    sheet->Command1_Click();
    sheet->DataGrid2->pickRow(rowWith(sheet->DataGrid2, 4, kSalad));
    Form20* dish = Forms::find<Form20>();
    ASSERT_NE(dish, nullptr);
    dish->Text6->setText(QStringLiteral("2"));
    dish->Command1_Click();
    processDeletes();
    sheet->Text3->setText(QStringLiteral("КУХНЯ"));
    sheet->Command3_Click();
    ASSERT_FALSE(sheet->FormingDocument);

    // Two portions of 500 g written off by the sheet.
    const int row = rowOf(invoice->DataGrid1, kCarrots);
    ASSERT_GE(row, 0);
    EXPECT_EQ(invoice->DataGrid1->text(row, 6), QStringLiteral("11"));
    EXPECT_EQ(main->DataGrid1->text(rowOf(main->DataGrid1, kCarrots), 6), QStringLiteral("11"));

    invoice->Command1_Click();
    invoice->DataGrid1->pickRow(row);
    Form18* dialog = Forms::find<Form18>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label3->Caption(), QStringLiteral("11"));
    dialog->Text5->setText(QStringLiteral("12"));
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    dialog->Command1_Click();
    EXPECT_EQ(boxes.last().prompt,
        QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: 11 кг"));
}

// A reload keeps the row the user picked in a stock list, and opens no line dialog.
TEST_F(OpenWindows, AReloadKeepsThePickedLot)
{
    addBatch(db, QStringLiteral("АПЕЛЬСИН"), QStringLiteral("кг"), {}, QStringLiteral("90"), QStringLiteral("90"),
        QStringLiteral("3"));
    Form17* invoice = open<Form17>();
    invoice->DataGrid1->pickRow(rowOf(invoice->DataGrid1, kCarrots));
    EXPECT_EQ(Forms::find<Form18>(), nullptr); // nothing is being formed
    // A lot that sorts before the carrots arrives.
    addBatch(db, QStringLiteral("БАКЛАЖАН"), QStringLiteral("кг"), {}, QStringLiteral("80"), QStringLiteral("80"),
        QStringLiteral("2"));
    announceStockChanged();
    ASSERT_EQ(invoice->DataGrid1->RowCount(), 3);
    EXPECT_EQ(invoice->DataGrid1->cellText(1), kCarrots);
}

// A card deleted and formed anew takes the next number. The plan and the sheet left open meanwhile
// offer the dish under that number, so that what they book is found: the plan's requisition
// reads the card's products, the sheet writes them off.
class ACardFormedAnew : public OpenWindows {
protected:
    void SetUp() override
    {
        OpenWindows::SetUp();
        addBatch(db, kApples, QStringLiteral("кг"), {}, QStringLiteral("80"), QStringLiteral("80"), QStringLiteral("10"));
        const QString recipe = kitchen::beginTechCard(db, Date::today());
        ASSERT_FALSE(kitchen::addTechCardLine(
            db, recipe, { kApples, QStringLiteral("кг"), QStringLiteral("100"), QStringLiteral("100") }));
        ASSERT_FALSE(kitchen::applyTechCard(db,
            { recipe, QStringLiteral("5/2007"), kCompote, QStringLiteral("200"), QStringLiteral("-"),
                QStringLiteral("НАПИТКИ") }));
        // The calculation card formed from it before, the sixth card formed.
        db.execute(QStringLiteral("INSERT INTO kkarta (id, date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { std::int64_t(6), Date::fromYmd(2007, 12, 1), kOldNumber, QStringLiteral("5/2007"), kCompote, QStringLiteral("200"),
                QStringLiteral("50"), QStringLiteral("4"), *Money::parse(QStringLiteral("8")), QStringLiteral("НАПИТКИ"),
                std::int64_t(0), *Money::parse(QStringLiteral("12")) });
        db.createTable(kitchen::calcCardLines(kOldNumber));
        db.execute(QStringLiteral("INSERT INTO %1 (name, norm, ei) VALUES (?, ?, ?)").arg(kOldNumber),
            { kApples, QStringLiteral("100"), QStringLiteral("кг") });
    }

    // In the calculation card window the card is picked and deleted, then formed anew from its
    // technological card: picked with a double click, the markup typed, the button pressed.
    void deleteAndFormAnew()
    {
        Form13* cards = open<Form13>();
        clickRow(cards->DataGrid2, rowWith(cards->DataGrid2, 4, kCompote));
        ASSERT_EQ(cards->Text1->Text(), kOldNumber);
        {
            MsgBoxScript boxes;
            boxes.expect(vbOK);
            click(cards->Command2);
            ASSERT_EQ(boxes.shown().size(), 1u);
        }
        ASSERT_LT(rowWith(cards->DataGrid2, 4, kCompote), 0);
        doubleClickRow(cards->DataGrid1, rowWith(cards->DataGrid1, 4, kCompote));
        Form14* create = Forms::find<Form14>();
        ASSERT_NE(create, nullptr);
        typeInto(create, create->Text4, QStringLiteral("50"));
        click(create->Command1);
        processDeletes();
        ASSERT_EQ(Forms::find<Form14>(), nullptr);
        ASSERT_EQ(cards->Text1->Text(), kNewNumber);
    }

    const QString kApples = QStringLiteral("ЯБЛОКИ");
    const QString kCompote = QStringLiteral("КОМПОТ ИЗ ЯБЛОК");
    const QString kOldNumber = QStringLiteral("КК00006");
    const QString kNewNumber = QStringLiteral("КК00007");
};

TEST_F(ACardFormedAnew, TheOpenMenuPlanBooksTheDishUnderItsNewNumber)
{
    Form15* plan = open<Form15>();
    ASSERT_GE(rowWith(plan->DataGrid2, 2, kOldNumber), 0);
    deleteAndFormAnew();

    click(plan->Command1);
    ASSERT_TRUE(plan->FormingDocument);
    const int row = rowWith(plan->DataGrid2, 4, kCompote);
    ASSERT_GE(row, 0);
    clickRow(plan->DataGrid2, row);
    Form16* dish = Forms::find<Form16>();
    ASSERT_NE(dish, nullptr);
    typeInto(dish, dish->Text4, QStringLiteral("10"));
    click(dish->Command1);
    processDeletes();
    EXPECT_EQ(rows(db, plan->Text1->Text()),
        QStringList { QStringLiteral("1|КОМПОТ ИЗ ЯБЛОК|5/2007|200|10|12|120|КК00007|НАПИТКИ") });

    plan->Text3->setText(QStringLiteral("25.12.2007"));
    plan->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
    click(plan->Command4);
    ASSERT_FALSE(plan->FormingDocument);
    MsgBoxScript boxes; // the requisition is made without a word
    click(plan->Command2);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.last().prompt.toStdString();
    Form4* print = Forms::find<Form4>();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(rows(db, QStringLiteral("treb")), QStringList { QStringLiteral("1|ЯБЛОКИ|1") });
    print->Command2_Click();
}

TEST_F(ACardFormedAnew, TheOpenWithdrawalSheetBooksTheDishUnderItsNewNumber)
{
    Form19* sheet = open<Form19>();
    ASSERT_GE(rowWith(sheet->DataGrid2, 2, kOldNumber), 0);
    deleteAndFormAnew();

    click(sheet->Command1);
    ASSERT_TRUE(sheet->FormingDocument);
    const int row = rowWith(sheet->DataGrid2, 4, kCompote);
    ASSERT_GE(row, 0);
    clickRow(sheet->DataGrid2, row);
    Form20* dish = Forms::find<Form20>();
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->Text5->Text(), kNewNumber);
    typeInto(dish, dish->Text6, QStringLiteral("10"));
    click(dish->Command1);
    processDeletes();
    sheet->Text3->setText(QStringLiteral("КУХНЯ"));
    MsgBoxScript boxes; // booked without a refusal
    click(sheet->Command3);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.last().prompt.toStdString();
    ASSERT_FALSE(sheet->FormingDocument);

    EXPECT_EQ(rows(db, QStringLiteral("ЗЛ00001")),
        QStringList { QStringLiteral("1|КК00007|КОМПОТ ИЗ ЯБЛОК|10|8|80|12|120") });
    EXPECT_EQ(rows(db, QStringLiteral("zabor")),
        QStringList { QStringLiteral("1|%1|ЗЛ00001|КУХНЯ|ИВАНОВА А.А.|80|120").arg(Date::today().text()) });
    EXPECT_EQ(main->DataGrid1->text(rowOf(main->DataGrid1, kApples), 6), QStringLiteral("9"));
}

// The card creation dialog left open while the technological card is changed in its own window
// shows the card as changed, and forms the calculation card from it.
TEST_F(ACardFormedAnew, TheOpenCreationDialogShowsTheTechnologicalCardAsChanged)
{
    Form13* cards = open<Form13>();
    doubleClickRow(cards->DataGrid1, rowWith(cards->DataGrid1, 4, kCompote));
    Form14* create = Forms::find<Form14>();
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(create->Text3->Text(), QStringLiteral("200"));

    Form11* tech = open<Form11>();
    clickRow(tech->DataGrid2, rowWith(tech->DataGrid2, 4, kCompote));
    ASSERT_EQ(tech->Text5->Text(), QStringLiteral("200"));
    click(tech->Command5);
    tech->Text5->setText(QStringLiteral("250"));
    click(tech->Command4);
    ASSERT_FALSE(Модуль1::TechCardInProgress);

    ASSERT_EQ(Forms::find<Form14>(), create);
    EXPECT_EQ(create->Text1->Text(), kCompote);
    EXPECT_EQ(create->Text3->Text(), QStringLiteral("250"));
    typeInto(create, create->Text4, QStringLiteral("50"));
    click(create->Command1);
    processDeletes();
    EXPECT_EQ(cards->Text1->Text(), kNewNumber);
    EXPECT_EQ(cards->Text4->Text(), QStringLiteral("250"));
}

// The main window's product card, left on a lot while the issue invoice window issues from it:
// the card shows what remains of the lot, and no card at all once the lot is issued whole and
// has gone from the storeroom; so too when the list has been turned to another group since.
struct IssuedFromTheCardsLot {
    const char* name;
    const char* issued;
    const char* groupListed; // nullptr: the lot's own group stays listed
    const char* onHandShown; // empty: no card
    int issuesShown;
};

class TheProductCard : public OpenWindows, public ::testing::WithParamInterface<IssuedFromTheCardsLot> {};

TEST_P(TheProductCard, ShowsTheLotAsItStands)
{
    const IssuedFromTheCardsLot& c = GetParam();
    addBatch(db, QStringLiteral("АПЕЛЬСИН"), QStringLiteral("кг"), {}, QStringLiteral("90"), QStringLiteral("90"),
        QStringLiteral("3"));
    db.execute(QStringLiteral("INSERT INTO prihod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"),
        { Date::fromYmd(2007, 12, 1), QStringLiteral("НАКЛАДНАЯ"), QStringLiteral("17"), kCarrots, QStringLiteral("12"),
            QStringLiteral("ПН00001") });
    main->Show();
    clickRow(main->DataGrid1, rowOf(main->DataGrid1, kCarrots));
    ASSERT_EQ(main->Label10->Caption(), kCarrots);
    ASSERT_EQ(main->Label16->Caption(), QStringLiteral("12"));
    ASSERT_EQ(main->DataGrid2->RowCount(), 1);
    if (c.groupListed) {
        main->Combo1->setText(QString::fromUtf8(c.groupListed));
        ASSERT_LT(rowOf(main->DataGrid1, kCarrots), 0);
        ASSERT_EQ(main->Label10->Caption(), kCarrots);
    }

    issueCarrots(open<Form17>(), QString::fromUtf8(c.issued));
    const QString onHand = QString::fromUtf8(c.onHandShown);
    EXPECT_EQ(main->Label10->Caption(), onHand.isEmpty() ? QString() : kCarrots);
    EXPECT_EQ(main->Label16->Caption(), onHand);
    EXPECT_EQ(main->DataGrid2->RowCount(), onHand.isEmpty() ? 0 : 1);
    EXPECT_EQ(main->DataGrid3->RowCount(), c.issuesShown);
    EXPECT_EQ(rowOf(main->DataGrid1, kCarrots) >= 0, !onHand.isEmpty() && !c.groupListed);
}

INSTANTIATE_TEST_SUITE_P(IssueInvoice, TheProductCard,
    ::testing::Values(IssuedFromTheCardsLot { "PartOfIt", "2", nullptr, "10", 1 },
        IssuedFromTheCardsLot { "TheWholeLot", "12", nullptr, "", 0 },
        IssuedFromTheCardsLot { "PartOfItAnotherGroupListed", "2", "СЫПУЧИЕ ПРОДУКТЫ", "10", 1 },
        IssuedFromTheCardsLot { "TheWholeLotAnotherGroupListed", "12", "СЫПУЧИЕ ПРОДУКТЫ", "", 0 }),
    [](const ::testing::TestParamInfo<IssuedFromTheCardsLot>& info) { return info.param.name; });

// The shift report window stores the figures it shows. A document booked through another window
// refreshes them; one whose booking the window did not hear of makes "ПРИМЕНИТЬ" show the new
// figures and store nothing until it is pressed again.
class ShiftReportShown : public OpenWindows, public ::testing::WithParamInterface<bool> {};

TEST_P(ShiftReportShown, TheReportStoredIsTheReportShown)
{
    const bool heard = GetParam();
    Form17* invoice = open<Form17>();
    issueCarrots(invoice, QStringLiteral("2"));
    Form21* reports = open<Form21>();
    ASSERT_EQ(reports->Text4->Text(), QStringLiteral("91,00"));
    ASSERT_EQ(reports->Text9->Text(), QStringLiteral("1"));
    reports->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));

    if (heard) {
        issueCarrots(invoice, QStringLiteral("3"));
    } else {
        // Booked as by a window that raised no signal.
        db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
            { QStringLiteral("НАКЛАДНАЯ"), Date::today(), QStringLiteral("РН00099"),
                *Money::parse(QStringLiteral("136,5")), QStringLiteral("расход") });
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        reports->Command1_Click();
        EXPECT_EQ(boxes.last().title, QStringLiteral("ОТЧЕТ ИЗМЕНИЛСЯ"));
        EXPECT_TRUE(rows(db, QStringLiteral("tot")).isEmpty());
    }
    EXPECT_EQ(reports->Text4->Text(), QStringLiteral("227,50"));
    EXPECT_EQ(reports->Text9->Text(), QStringLiteral("2"));
    EXPECT_EQ(reports->DataGrid2->RowCount(), 2);
    EXPECT_EQ(reports->Combo2->Text(), QStringLiteral("ИВАНОВА А.А."));

    const QString shownIssues = reports->Text4->Text();
    reports->Command1_Click();
    const QStringList stored = rows(db, QStringLiteral("tot"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front().section(QLatin1Char('|'), 6, 6), QStringLiteral("227,5"));
    EXPECT_EQ(money(shownIssues), money(QStringLiteral("227,5")));
}

INSTANTIATE_TEST_SUITE_P(BookedElsewhere, ShiftReportShown, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ThroughAWindow" : "Unheard"; });

}
