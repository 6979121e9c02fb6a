// Every window that forms a document in steps driven from the keyboard alone, as a storekeeper who
// types drives it: from the opened window to the document stored, each key sent to the widget
// that has the focus.

#include "invoice_testing.h"
#include "kitchen_testing.h"
#include "keyboard_testing.h"
#include "window_testing.h"

#include "app/modules.h"
#include "invoices/form7.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form8.h"
#include "invoices/shift_lock.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "kitchen/tech_cards.h"
#include "platform/msgbox.h"
#include "shift/form10.h"
#include "shift/form9.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace invoice_testing;
using namespace keyboard_testing;
using namespace kitchen_testing;
using namespace window_testing;

namespace {

// Stored in upper case: the windows are typed "петрова в.в." in lower case, and the transfer act
// is expected to hold exactly this text in its prin column.
const QString kCook = QStringLiteral("ПЕТРОВА В.В.");
// The storekeeper, table number 8; typed as "иванов и.и." into the giver's box, the act's sdal
// column is expected to hold this upper-case text.
const QString kStorekeeper = QStringLiteral("ИВАНОВ И.И.");

// Two of the staff, five kilograms of carrots, a calculation card of ragout and an applied
// technological card of stewed carrots.
class KeyboardSiblings : public FirstStartWindows {
protected:
    // Each case starts from these rows; the applied technological card is the one row Form13
    // lists, and its name, number 7/2007, yield 180 and group ГАРНИРЫ come back in the calculation
    // card formed from it.
    void SetUp() override
    {
        // The rows below all go into mainDatabase(), so the base setup runs before any of them.
        FirstStartWindows::SetUp();
        Database& db = mainDatabase();
        // Each tuple is a name, a position (dol) and a table number (tn), bound by name and
        // inserted as one row of personal.
        for (const auto& [name, position, number] :
            { std::tuple { kCook, QStringLiteral("ПОВАР"), QStringLiteral("7") },
                std::tuple { kStorekeeper, QStringLiteral("КЛАДОВЩИК"), QStringLiteral("8") } })
            db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"), { name, position, number });
        // The empty argument is the package mass, left blank for a product sold by the kilogram:
        // the stock row reads МОРКОВЬ|кг||60|60|5, with nothing between the two bars.
        addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"),
            QStringLiteral("5"));
        // Ragout of 200 of carrots; its 50 is what the menu plan multiplies per portion, so ten
        // portions come to 500 there.
        addCard(db, QStringLiteral("КК00001"), QStringLiteral("РАГУ"), { { "МОРКОВЬ", "200", "кг" } },
            QStringLiteral("50"), QStringLiteral("12"));
        // The number this returns names the card in the two calls that follow.
        const QString card = kitchen::beginTechCard(db, Date::fromYmd(2007, 12, 1));
        // The test expects false from this call and from applyTechCard below; a true result fails
        // the case without stopping the setup. The 200 is what the calculation card costs: 0.2 kg
        // at 60 is 12.
        EXPECT_FALSE(kitchen::addTechCardLine(
            db, card, { QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), QStringLiteral("200"), QStringLiteral("180") }));
        // Number 7/2007, the name, yield 180, a "-" for the technology and group ГАРНИРЫ; once
        // applied, the card is the row Form13 lists.
        EXPECT_FALSE(kitchen::applyTechCard(db,
            { card, QStringLiteral("7/2007"), QStringLiteral("МОРКОВЬ ТУШЕНАЯ"), QStringLiteral("180"),
                QStringLiteral("-"), QStringLiteral("ГАРНИРЫ") }));
    }
    // `boxes` lives until the end of this method, so its script covers the boxes the base teardown
    // shows while it closes the windows.
    void TearDown() override
    {
        // An applied act holds the program open until the shift report: closing it says so once.
        MsgBoxScript boxes;
        // Only a case that applied a transfer act leaves one awaiting the report; for the others
        // nothing is scripted.
        if (invoices::transferActAwaitsReport(mainDatabase()))
            boxes.expect(vbOK);
        FirstStartWindows::TearDown();
    }
};

// One document formed by keys: `form` drives its window from the moment it is opened, `stored`
// checks what the database holds after.
struct DocumentCase {
    // Both the test's name suffix and its printed form: the name generator and PrintTo below take
    // it as it stands, so it holds only letters, digits or underscores.
    const char* name;
    const char* document; // as the count of its keys is reported
    // An ASSERT failing in here returns only from this function, not from the test, so the test
    // checks HasFatalFailure before calling `stored`.
    void (*form)(Keyboard& keys);
    // Runs only if `form` had no fatal failure, on the same database the window wrote to.
    void (*stored)(Database& db);
};

// Lets gtest print a case by its name rather than as the raw bytes of the struct.
void PrintTo(const DocumentCase& document, std::ostream* out)
{
    *out << document.name;
}

// Each case begins from the rows of KeyboardSiblings::SetUp, so the counts and sums expected in
// `stored` follow from the five kilograms at 60 and the two cards.
const DocumentCase kDocuments[] = {
    { "IncomingInvoice", "an incoming invoice of one line",
        [](Keyboard& keys) {
            // Shown and active, so the keys below reach the focused widget of this window.
            Form7* window = opened<Form7>();
            keys.tabTo(window->Command1);
            keys.press(Qt::Key_Return); // "НОВЫЙ  ДОКУМЕНТ"
            // DraftClosed stays false from here until the invoice is applied at the end.
            ASSERT_FALSE(window->DraftClosed);

            // The carrots, the one product on hand, are the current row: Enter takes them in again.
            keys.tabTo(window->DataGrid1, true);
            // Enter opens Form8 for the current row, filled with the carrots' name.
            keys.press(Qt::Key_Return);
            Form8* dialog = Forms::find<Form8>();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->Text1->Text(), QStringLiteral("МОРКОВЬ"));
            // The product, its unit and group come from the row: the price of the lot is typed first.
            EXPECT_TRUE(hasKeys(dialog->Text3)) << focusName().toStdString();
            // The price 55 and, below, the quantity 2 make the invoice total of 110 stored in
            // pnakl.
            keys.type(QStringLiteral("55"));
            keys.press(Qt::Key_Tab);
            EXPECT_TRUE(hasKeys(dialog->Text4)) << focusName().toStdString();
            keys.type(QStringLiteral("2"));
            keys.tabTo(dialog->Command1); // "OK"
            keys.press(Qt::Key_Return);
            // OK closed the dialog and added one line to the invoice's grid of lines.
            ASSERT_EQ(Forms::find<Form8>(), nullptr);
            ASSERT_EQ(window->DataGrid2->RowCount(), 1);

            keys.tabTo(window->Text1);
            // 17 goes into Text1 and is stored after the sum in the pnakl row; the names typed
            // below are stored in upper case.
            keys.type(QStringLiteral("17"));
            keys.tabTo(window->Text3);
            keys.type(QStringLiteral("овощбаза"));
            keys.tabTo(window->Text4);
            keys.type(QStringLiteral("столовая"));
            keys.tabTo(window->Text5);
            keys.type(QStringLiteral("иванов"));
            keys.tabTo(window->Command3); // "ПРИМЕНИТЬ"
            // Applying closes the draft and clears the program-wide flag that an incoming invoice
            // is being formed.
            keys.press(Qt::Key_Return);
            EXPECT_TRUE(window->DraftClosed);
            EXPECT_FALSE(Модуль1::IncomingInvoiceInProgress);
        },
        [](Database& db) {
            // The invoice takes the day it was applied, so the expected row is built from today's
            // date.
            const QString today = Date::today().text();
            // ПН00001 is the number of this first invoice; 110 is 55 × 2; the typed "столовая",
            // "иванов" and "овощбаза" come back upper-cased.
            EXPECT_EQ(rows(db, QStringLiteral("pnakl")),
                QStringList { QStringLiteral("1|%1|ПН00001|СТОЛОВАЯ|ИВАНОВ|110|17|ОВОЩБАЗА").arg(today) });
            EXPECT_EQ(rows(db, QStringLiteral("prihod")).size(), 1);
            // The new lot is a second row beside the first, not merged into it: 5 kg at 60 and 2
            // kg at 55, both in the group taken from the carrots' row.
            EXPECT_EQ(stock(db),
                (QStringList { QStringLiteral("МОРКОВЬ|кг||60|60|5|ОВОЩИ И ФРУКТЫ"),
                    QStringLiteral("МОРКОВЬ|кг||55|55|2|ОВОЩИ И ФРУКТЫ") }));
        } },
    { "MenuPlan", "a menu plan of one dish",
        [](Keyboard& keys) {
            Form15* window = opened<Form15>();
            keys.tabTo(window->Command1);
            keys.press(Qt::Key_Return); // "НОВЫЙ ДОКУМЕНТ"
            ASSERT_TRUE(window->FormingDocument);

            keys.tabTo(window->Text3);
            // The plan's own date, typed as text; the stored row keeps it after the day of
            // forming.
            keys.type(QStringLiteral("25.12.2007"));
            keys.tabTo(window->Combo2);
            // The cook is typed into the combo box in lower case; the plan stores ПЕТРОВА В.В.
            keys.type(QStringLiteral("петрова в.в."));
            // The one card of the list is the current row already: Enter picks it.
            keys.tabTo(window->DataGrid2);
            // Enter opens Form16 for the ragout card, focused on its portions box, Text4.
            keys.press(Qt::Key_Return);
            Form16* dialog = Forms::find<Form16>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(hasKeys(dialog->Text4)) << focusName().toStdString();
            // Ten portions of the card priced 50: the stored line holds 10 and 500.
            keys.type(QStringLiteral("10"));
            keys.tabTo(dialog->Command1); // "OK"
            keys.press(Qt::Key_Return);
            ASSERT_EQ(Forms::find<Form16>(), nullptr);
            ASSERT_EQ(window->DataGrid1->RowCount(), 1);

            // Applying stores the plan and clears both FormingDocument and the plan-in-progress
            // flag.
            keys.tabTo(window->Command4); // "ПРИМЕНИТЬ"
            keys.press(Qt::Key_Return);
            EXPECT_FALSE(window->FormingDocument);
            EXPECT_FALSE(Модуль1::MenuPlanInProgress);
        },
        [](Database& db) {
            // ПМ00001 is the number of this first plan; its first date is today, the second the
            // one typed.
            EXPECT_EQ(rows(db, QStringLiteral("menu")),
                QStringList { QStringLiteral("1|%1|ПМ00001|ПЕТРОВА В.В.|25.12.2007").arg(Date::today().text()) });
            // The plan's lines are kept in a table named by its number.
            EXPECT_EQ(rows(db, QStringLiteral("ПМ00001")),
                QStringList { QStringLiteral("1|РАГУ|12/2005|250|10|50|500|КК00001|ВТОРЫЕ БЛЮДА") });
        } },
    { "TransferAct", "a transfer act of one line",
        [](Keyboard& keys) {
            Form9* window = opened<Form9>();
            keys.tabTo(window->Command1);
            keys.press(Qt::Key_Return); // "НОВЫЙ ДОКУМЕНТ"
            ASSERT_TRUE(window->FormingDocument);

            keys.tabTo(window->Command5);
            keys.press(Qt::Key_Return); // "ЗАПОЛНИТЬ": the carrots on hand
            // Filling with the one batch on hand gives a single line, shown with its 5 kg.
            ASSERT_EQ(window->DataGrid1->RowCount(), 1);
            // Half a kilogram less is counted: Enter on the line opens it.
            keys.tabTo(window->DataGrid1);
            // Enter on the filled line opens Form10 to change it, focused on the quantity box.
            keys.press(Qt::Key_Return);
            Form10* dialog = Forms::find<Form10>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(hasKeys(dialog->Text4)) << focusName().toStdString();
            keys.type(QStringLiteral("4,5")); // over the 5 shown
            keys.tabTo(dialog->Command1); // "ИЗМЕНИТЬ"
            // ИЗМЕНИТЬ writes 4,5 back to the line; the act's sum becomes 4.5 × 60 = 270.
            keys.press(Qt::Key_Return);
            ASSERT_EQ(Forms::find<Form10>(), nullptr);

            keys.tabTo(window->Combo2);
            // The giver goes into Combo2 and the receiver into Combo3; they are stored as sdal and
            // prin.
            keys.type(QStringLiteral("иванов и.и."));
            keys.tabTo(window->Combo3);
            keys.type(QStringLiteral("петрова в.в."));
            keys.tabTo(window->Command2); // "ПРИМЕНИТЬ"
            // Applying stores the act in smena and sets the stock to the quantity counted.
            keys.press(Qt::Key_Return);
            EXPECT_FALSE(window->FormingDocument);
            EXPECT_FALSE(Модуль1::TransferActInProgress);
        },
        [](Database& db) {
            // Only the first row of smena is read: the case forms one act.
            auto act = db.openRecordset(QStringLiteral("SELECT vnum, sdal, prin, summa FROM smena"));
            ASSERT_FALSE(act.eof());
            EXPECT_EQ(act.text(0), QStringLiteral("АП00001"));
            EXPECT_EQ(act.text(1), kStorekeeper);
            EXPECT_EQ(act.text(2), kCook);
            // 270,00 is 4.5 kg at the batch's price of 60.
            EXPECT_EQ(act.money(3).format00(), QStringLiteral("270,00"));
            // The batch stays, holding the 4.5 counted instead of 5.
            EXPECT_EQ(stock(db), QStringList { QStringLiteral("МОРКОВЬ|кг||60|60|4.5|ОВОЩИ И ФРУКТЫ") });
        } },
    { "TransferActOfATypedLine", "a transfer act of one line typed in",
        [](Keyboard& keys) {
            Form9* window = opened<Form9>();
            keys.tabTo(window->Command1);
            keys.press(Qt::Key_Return); // "НОВЫЙ ДОКУМЕНТ"
            ASSERT_TRUE(window->FormingDocument);

            keys.tabTo(window->Command7);
            // ДОБАВИТЬ opens an empty Form10 for a product not on hand, focused on its name box.
            keys.press(Qt::Key_Return); // "ДОБАВИТЬ"
            Form10* dialog = Forms::find<Form10>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(hasKeys(dialog->Text1)) << focusName().toStdString();
            keys.type(QStringLiteral("соль"));
            keys.press(Qt::Key_Tab);
            keys.press(Qt::Key_Down); // the group: the first of the list
            keys.press(Qt::Key_Tab);
            keys.type(QStringLiteral("к")); // the unit: "кг"
            keys.press(Qt::Key_Tab); // past the mass, which a kilogram has none of
            EXPECT_TRUE(hasKeys(dialog->Text3)) << focusName().toStdString();
            // The price 12,5 with a decimal comma, then the quantity 2: the act's sum is 12.5 × 2
            // = 25.
            keys.type(QStringLiteral("12,5"));
            keys.press(Qt::Key_Tab);
            keys.type(QStringLiteral("2"));
            // Command4 is OK on a new line, where a filled line was changed through Command1.
            keys.tabTo(dialog->Command4); // "OK"
            keys.press(Qt::Key_Return);
            ASSERT_EQ(Forms::find<Form10>(), nullptr);
            ASSERT_EQ(window->DataGrid1->RowCount(), 1);

            keys.tabTo(window->Combo2);
            keys.type(QStringLiteral("иванов и.и."));
            // A single Tab from Combo2 reaches the receiver's box, the next in tab order, which
            // stores the cook as prin.
            keys.press(Qt::Key_Tab);
            keys.type(QStringLiteral("петрова в.в."));
            keys.tabTo(window->Command2); // "ПРИМЕНИТЬ"
            keys.press(Qt::Key_Return);
            EXPECT_FALSE(window->FormingDocument);
        },
        [](Database& db) {
            auto act = db.openRecordset(QStringLiteral("SELECT vnum, sdal, prin, summa FROM smena"));
            ASSERT_FALSE(act.eof());
            EXPECT_EQ(act.text(0), QStringLiteral("АП00001"));
            EXPECT_EQ(act.text(1), kStorekeeper);
            EXPECT_EQ(act.text(2), kCook);
            // 25,00 is 12.5 × 2; the carrots, left out of the act, are gone from the stock listed
            // below.
            EXPECT_EQ(act.money(3).format00(), QStringLiteral("25,00"));
            // What was counted is the stock handed over.
            EXPECT_EQ(stock(db), QStringList { QStringLiteral("СОЛЬ|кг||12,5|12,5|2|ОВОЩИ И ФРУКТЫ") });
        } },
    { "CalculationCard", "a calculation card formed from a technological card",
        [](Keyboard& keys) {
            Form13* window = opened<Form13>();
            // The one applied technological card from SetUp is the only row listed.
            ASSERT_EQ(window->DataGrid1->RowCount(), 1);
            // The one technological card is the current row: Enter forms from it as a double click does.
            keys.tabTo(window->DataGrid1);
            keys.press(Qt::Key_Return);
            Form14* dialog = Forms::find<Form14>();
            ASSERT_NE(dialog, nullptr);
            // The dialog opens on the markup box; 25 is stored as nac.
            EXPECT_TRUE(hasKeys(dialog->Text4)) << focusName().toStdString();
            keys.type(QStringLiteral("25"));
            keys.tabTo(dialog->Check1);
            keys.press(Qt::Key_Space); // the sale price in whole rubles
            keys.tabTo(dialog->Command1); // "ФОРМИРОВАТЬ  КАРТОЧКУ"
            // Forming stores the card and closes the dialog; the window then shows КК00002, the
            // number after the setup's КК00001.
            keys.press(Qt::Key_Return);
            ASSERT_EQ(Forms::find<Form14>(), nullptr);
            EXPECT_EQ(window->Text1->Text(), QStringLiteral("КК00002"));
        },
        [](Database& db) {
            // 200 g of carrots at 60: 12; at 25 %: 15.
            auto card = db.openRecordset(
                QStringLiteral("SELECT name, numttk, vihod, nac, ssn, kat, round, cenap FROM kkarta WHERE vnum=?"),
                { QStringLiteral("КК00002") });
            ASSERT_FALSE(card.eof());
            EXPECT_EQ(card.text(0), QStringLiteral("МОРКОВЬ ТУШЕНАЯ"));
            EXPECT_EQ(card.text(1), QStringLiteral("7/2007"));
            EXPECT_EQ(card.text(2), QStringLiteral("180"));
            EXPECT_EQ(card.text(3), QStringLiteral("25"));
            EXPECT_EQ(card.money(4).format00(), QStringLiteral("12,00"));
            EXPECT_EQ(card.text(5), QStringLiteral("ГАРНИРЫ"));
            // The ticked box is stored as 1 in the round column.
            EXPECT_EQ(card.text(6), QStringLiteral("1"));
            EXPECT_EQ(card.money(7).format00(), QStringLiteral("15,00"));
            // The card's lines sit in a table named by its number: one line, the carrots.
            EXPECT_EQ(rows(db, QStringLiteral("КК00002")).size(), 1);
        } },
};

// Each case runs with its own SetUp and TearDown of KeyboardSiblings.
class DocumentKeys : public KeyboardSiblings, public ::testing::WithParamInterface<DocumentCase> { };

TEST_P(DocumentKeys, IsFormedAndStoredWithKeysAlone)
{
    const DocumentCase& document = GetParam();
    Keyboard keys;
    // A fresh Keyboard per case, so its count starts from the opened window.
    document.form(keys);
    // An ASSERT in `form` returned early from it; checking the database then would only add
    // failures.
    if (HasFatalFailure())
        return;
    document.stored(mainDatabase());
    // The report splits the keys into characters typed and the rest, the Tabs, arrows, Enters and
    // spaces that move and press.
    std::cout << "[ keys     ] " << document.document << ": " << keys.count() << " keys from the opened window, "
              << keys.count() - keys.typed() << " of them not characters typed\n";
}

// Names each test by its case, so a run reads as
// Windows/DocumentKeys.IsFormedAndStoredWithKeysAlone/TransferAct.
INSTANTIATE_TEST_SUITE_P(Windows, DocumentKeys, ::testing::ValuesIn(kDocuments),
    [](const auto& info) { return std::string(info.param.name); });

// A line of a product on hand opens on the first box the storekeeper types: the package's mass
// for a packaged product, else the lot's price; the name, unit and group come from the row.
struct ProductOnHandCase {
    const char* name;
    const char* product;
    // The Form8 box expected to have the focus, read from the dialog through this pointer to
    // member.
    TextBox* Form8::*typedFirst;
};

void PrintTo(const ProductOnHandCase& product, std::ostream* out)
{
    *out << product.name;
}

// Carrots, with no package mass, open on the price box Text3; the jam, with a mass of 500, opens
// on the mass box Text2.
const ProductOnHandCase kProductsOnHand[] = {
    { "ByTheKilogram", "МОРКОВЬ", &Form8::Text3 },
    { "Packaged", "ДЖЕМ", &Form8::Text2 },
};

class ProductOnHandKeys : public KeyboardSiblings, public ::testing::WithParamInterface<ProductOnHandCase> { };

TEST_P(ProductOnHandKeys, OpensOnTheBoxTypedFirst)
{
    // Jam by the package, mass 500, added only for this test; its row joins the carrots in the
    // stock grid.
    addBatch(mainDatabase(), QStringLiteral("ДЖЕМ"), QStringLiteral("уп"), QStringLiteral("500"), QStringLiteral("40"),
        QStringLiteral("80"), QStringLiteral("3"));
    Form7* window = opened<Form7>();
    // The invoice is begun through the click handler: the keys that matter start at the grid.
    window->Command1_Click();
    // Looked up by name, so the case holds whatever order the grid lists the two products in.
    const int row = rowOf(window->DataGrid1, QString::fromUtf8(GetParam().product));
    ASSERT_GE(row, 0);
    Keyboard keys;
    keys.tabTo(window->DataGrid1, true);
    // Down moves the current row one at a time; the cap of 40 keys, Tabs included, ends the loop
    // if Down stops moving it.
    while (window->DataGrid1->Row() < row && keys.count() < 40)
        keys.press(Qt::Key_Down);
    keys.press(Qt::Key_Return);
    Form8* dialog = Forms::find<Form8>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text1->Text(), QString::fromUtf8(GetParam().product));
    // `->*` picks the case's box from this dialog: Text3 for the carrots, Text2 for the jam.
    EXPECT_TRUE(hasKeys(dialog->*GetParam().typedFirst)) << focusName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ProductOnHandKeys, ::testing::ValuesIn(kProductsOnHand),
    [](const auto& info) { return std::string(info.param.name); });

// A line of the document being formed, opened by Enter to be changed, shows its quantity
// selected: the figure typed replaces it, never lands on its end (5 and "4,5" typed: 54,5).
struct ChangedLineCase {
    const char* name;
    // Opens the window, begins its document with one line; returns the grid of its lines.
    DataGrid* (*begin)();
    // Returns nullptr once the dialog is gone, which the test uses to see that the change closed
    // it.
    TextBox* (*typedBox)(); // in the dialog opened on the line
    CommandButton* (*change)(); // its "ИЗМЕНИТЬ"
    // The cell read before Enter must equal the box's text, and after the change must equal what
    // was typed.
    int column; // of the grid of lines, that shows what is typed
    const char* typed;
};

void PrintTo(const ChangedLineCase& line, std::ostream* out)
{
    *out << line.name;
}

// Each case types a figure other than the one shown, so a figure added to the end is caught: shown
// 3 and typed 2 would give 32.
const ChangedLineCase kChangedLines[] = {
    { "IssueLine",
        [] {
            Form17* window = opened<Form17>();
            window->Command1_Click();
            window->DataGrid1->pickRow(0);
            // Lets what pickRow set going, the line dialog, happen before the dialog's boxes are
            // filled.
            settle();
            // The quantity 3 is the figure shown in column 3 of the lines grid; the case then
            // types 2 over it.
            Forms::get<Form18>()->Text5->setText(QStringLiteral("3"));
            Forms::get<Form18>()->Command1_Click();
            settle();
            return window->DataGrid2;
        },
        [] { return Forms::find<Form18>() ? Forms::find<Form18>()->Text5 : nullptr; },
        [] { return Forms::get<Form18>()->Command3; }, 3, "2" },
    { "SheetDish",
        [] {
            Form19* window = opened<Form19>();
            window->Command1_Click();
            window->DataGrid2->pickRow(0);
            settle();
            // Ten portions; the case types 12 over them.
            Forms::get<Form20>()->Text6->setText(QStringLiteral("10"));
            Forms::get<Form20>()->Command1_Click();
            settle();
            return window->DataGrid1;
        },
        [] { return Forms::find<Form20>() ? Forms::find<Form20>()->Text6 : nullptr; },
        [] { return Forms::get<Form20>()->Command3; }, 3, "12" },
    { "MenuPlanDish",
        [] {
            Form15* window = opened<Form15>();
            window->Command1_Click();
            window->DataGrid2->pickRow(0);
            settle();
            // Ten portions, shown in column 4; 12 is typed over them.
            Forms::get<Form16>()->Text4->setText(QStringLiteral("10"));
            Forms::get<Form16>()->Command1_Click();
            settle();
            return window->DataGrid1;
        },
        [] { return Forms::find<Form16>() ? Forms::find<Form16>()->Text4 : nullptr; },
        [] { return Forms::get<Form16>()->Command3; }, 4, "12" },
    { "TechCardLine",
        [] {
            Form11* window = opened<Form11>();
            window->Command1_Click();
            window->DataGrid1->pickRow(0);
            settle();
            // 250 and 200 fill the line; column 2 shows the 250, over which 300 is typed.
            Forms::get<Form12>()->Text2->setText(QStringLiteral("250"));
            Forms::get<Form12>()->Text3->setText(QStringLiteral("200"));
            Forms::get<Form12>()->Command1_Click();
            settle();
            return window->DataGrid3;
        },
        [] { return Forms::find<Form12>() ? Forms::find<Form12>()->Text2 : nullptr; },
        [] { return Forms::get<Form12>()->Command3; }, 2, "300" },
    { "TransferActLine",
        [] {
            Form9* window = opened<Form9>();
            window->Command1_Click();
            window->Command5_Click(); // "ЗАПОЛНИТЬ": the five kilograms of carrots
            settle();
            // The filled line shows the 5 in column 6; 4,5 is typed over it.
            return window->DataGrid1;
        },
        [] { return Forms::find<Form10>() ? Forms::find<Form10>()->Text4 : nullptr; },
        [] { return Forms::get<Form10>()->Command1; }, 6, "4,5" },
};

class ChangedLineKeys : public KeyboardSiblings, public ::testing::WithParamInterface<ChangedLineCase> { };

TEST_P(ChangedLineKeys, TakesTheFigureTypedOverTheOneShown)
{
    const ChangedLineCase& line = GetParam();
    DataGrid* lines = line.begin();
    ASSERT_EQ(lines->RowCount(), 1);
    // Read before Enter: the box must open on this same text.
    const QString shown = lines->text(0, line.column);
    Keyboard keys;
    keys.tabTo(lines);
    // Enter on the one line opens its dialog for changing.
    keys.press(Qt::Key_Return);
    TextBox* box = line.typedBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(hasKeys(box)) << focusName().toStdString();
    EXPECT_EQ(box->Text(), shown);
    keys.type(QString::fromUtf8(line.typed));
    // After typing, the box holds only the typed figure: the shown one was selected and replaced.
    EXPECT_EQ(box->Text(), QString::fromUtf8(line.typed));
    keys.tabTo(line.change());
    keys.press(Qt::Key_Return);
    // The dialog is closed, and the grid cell now shows the typed figure.
    EXPECT_EQ(line.typedBox(), nullptr);
    EXPECT_EQ(lines->text(0, line.column), QString::fromUtf8(line.typed));
}

INSTANTIATE_TEST_SUITE_P(Windows, ChangedLineKeys, ::testing::ValuesIn(kChangedLines),
    [](const auto& info) { return std::string(info.param.name); });

}
