// The document a window shows is that document: a document that a run left unfinished, looked at
// after a posted one, shows its own number and day and leaves every other box empty; and the
// lists tell two unfinished documents of one day apart by their numbers before one is picked.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "invoices/invoice_document.h"
#include "kitchen/form11.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "kitchen/menu_plan.h"
#include "kitchen/tech_cards.h"
#include "kitchen/withdrawal_sheet.h"
#include "platform/msgbox.h"
#include "shift/form9.h"
#include "shift/transfer_act.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

// The unfinished document's day is the day after the posted one's, so "13.12.2026" in a box can
// only come from the unfinished document, and "12.12.2026" in a list entry only from the posted
// one.
const Date kPostedDay = Date::fromYmd(2026, 12, 12);
const Date kLeftDay = Date::fromYmd(2026, 12, 13);

// Turns UTF-8 literals into a QStringList in the given order, so expected boxes and entries can be
// written as plain Cyrillic literals and compared with the windows' texts.
QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// The main window is got before the document window, and the document window is then shown; the
// message boxes the tests script are asked from there.
template <class Window> Window* open()
{
    Forms::get<Form1>();
    Window* window = Forms::get<Window>();
    window->Show();
    return window;
}

// Reads entries 0 to ListCount()-1 in the order the list holds them; a list of no entries gives an
// empty QStringList.
QStringList comboEntries(ComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->ListCount(); ++i)
        entries << combo->List(i);
    return entries;
}

// Gives the first row whose cell in `column` equals `text`, or -1 when no row matches.
int rowWith(DataGrid* grid, int column, const QString& text)
{
    for (int row = 0; row < grid->RowCount(); ++row)
        if (grid->text(row, column) == text)
            return row;
    return -1;
}

// Each kind of document: begun on a day and left so, or begun and given a posted header.
QString incomingInvoice(Database& db, const Date& day, bool posted)
{
    // beginDocument gives the new document's number, and the posted header is written by that
    // number (vnum). The supplier number '17' written here is what the incoming invoice list shows
    // for the posted one, as "12.12.2026  №17".
    const QString number = beginDocument(db, invoices::incomingInvoice(), day);
    if (posted)
        db.execute(QStringLiteral("UPDATE pnakl SET num='17', otpr='ОВОЩБАЗА', poluchat='СТОЛОВАЯ', cherez='ИВАНОВ', "
                                  "summa=? WHERE vnum=?"),
            { Money::fromRubles(60), number });
    return number;
}

// A posted issue invoice still lists by its own number (РН00001), so only its header boxes tell it
// from an unfinished one.
QString issueInvoice(Database& db, const Date& day, bool posted)
{
    const QString number = beginDocument(db, invoices::outgoingInvoice(), day);
    if (posted)
        db.execute(QStringLiteral("UPDATE rnakl SET poluchat='БАР', cherez='ПЕТРОВ', summa=? WHERE vnum=?"),
            { Money::fromRubles(60), number });
    return number;
}

// The receiver 'ПЕТРОВ П.П.' written here is what the transfer act list shows for a posted act.
QString transferAct(Database& db, const Date& day, bool posted)
{
    const QString number = beginDocument(db, shift::transferAct(), day);
    if (posted)
        db.execute(QStringLiteral("UPDATE smena SET summa=?, sdal='ИВАНОВ И.И.', prin='ПЕТРОВ П.П.' WHERE vnum=?"),
            { Money::fromRubles(60), number });
    return number;
}

// std::get throws std::bad_variant_access if the call gives its other alternative, which fails the
// test instead of going on without a number.
QString withdrawalSheet(Database& db, const Date& day, bool posted)
{
    const QString number = std::get<QString>(kitchen::beginWithdrawalSheet(db, day));
    if (posted)
        db.execute(QStringLiteral("UPDATE zabor SET poluchat='КУХНЯ', mol='ПЕТРОВА В.В.', summa=?, summap=? WHERE vnum=?"),
            { Money::fromRubles(60), Money::fromRubles(90), number });
    return number;
}

// date1 is the menu date; the unfinished plan never gets one, which is why it lists by number
// alone.
QString menuPlan(Database& db, const Date& day, bool posted)
{
    const QString number = kitchen::beginMenuPlan(db, day);
    if (posted)
        db.execute(QStringLiteral("UPDATE menu SET date1=?, mol='ИВАНОВА А.А.' WHERE vnum=?"), { day, number });
    return number;
}

// The dish name 'БОРЩ' is what the card grid's fifth column (index 4) shows for the posted card.
QString techCard(Database& db, const Date& day, bool posted)
{
    const QString number = kitchen::beginTechCard(db, day);
    if (posted)
        db.execute(QStringLiteral("UPDATE tkarta SET numttk='1/2026', name='БОРЩ', vihod='300', tech='-', "
                                  "kat='ПЕРВЫЕ БЛЮДА' WHERE vnum=?"),
            { number });
    return number;
}

// --- The unfinished document looked at after a posted one ---------------------------------

// A posted document, then one left unfinished on the next day: the window opens on the one left
// (asked about, only looked at), the posted one is picked, then the one left again (asked about,
// only looked at). What the window shows then.
struct ShownCase {
    const char* name;
    // Builds both documents, drives the window, and gives the boxes it ends on.
    QStringList (*lookAtTheOneLeft)(Database& db);
    QStringList expected; // the boxes, top to bottom
};

// List index 1 is the posted document and index 0 the unfinished one. The check on Text4 proves
// the posted header was really in the boxes, so the empty boxes expected after going back to index
// 0 show they were cleared and not merely never filled.
QStringList incomingInvoiceShown(Database& db)
{
    incomingInvoice(db, kPostedDay, true);
    incomingInvoice(db, kLeftDay, false);
    Form7* window = open<Form7>();
    window->Combo2->setListIndex(1);
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("СТОЛОВАЯ"));
    window->Combo2->setListIndex(0);
    return { window->Label2->Caption(), window->Text1->Text(), window->Text2->Text(), window->Text3->Text(),
        window->Text4->Text(), window->Text5->Text(), window->Text6->Text() };
}

QStringList issueInvoiceShown(Database& db)
{
    issueInvoice(db, kPostedDay, true);
    issueInvoice(db, kLeftDay, false);
    Form17* window = open<Form17>();
    window->Combo2->setListIndex(1);
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("БАР"));
    window->Combo2->setListIndex(0);
    return { window->Text1->Text(), window->Text2->Text(), window->Text4->Text(), window->Text5->Text(),
        window->Text6->Text() };
}

// Combo3 is the box the posted receiver appears in; the returned boxes include the two combos as
// well as the texts.
QStringList transferActShown(Database& db)
{
    transferAct(db, kPostedDay, true);
    transferAct(db, kLeftDay, false);
    Form9* window = open<Form9>();
    window->Combo1->setListIndex(1);
    EXPECT_EQ(window->Combo3->Text(), QStringLiteral("ПЕТРОВ П.П."));
    window->Combo1->setListIndex(0);
    return { window->Text1->Text(), window->Text2->Text(), window->Combo2->Text(), window->Combo3->Text(),
        window->Text3->Text() };
}

QStringList withdrawalSheetShown(Database& db)
{
    withdrawalSheet(db, kPostedDay, true);
    withdrawalSheet(db, kLeftDay, false);
    Form19* window = open<Form19>();
    window->Combo2->setListIndex(1);
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("КУХНЯ"));
    window->Combo2->setListIndex(0);
    return { window->Text1->Text(), window->Text2->Text(), window->Combo3->Text(), window->Text3->Text(),
        window->Text4->Text(), window->Text5->Text() };
}

// Combo3 is this window's document list; Combo2 shows the posted plan's mol.
QStringList menuPlanShown(Database& db)
{
    menuPlan(db, kPostedDay, true);
    menuPlan(db, kLeftDay, false);
    Form15* window = open<Form15>();
    window->Combo3->setListIndex(1);
    EXPECT_EQ(window->Combo2->Text(), QStringLiteral("ИВАНОВА А.А."));
    window->Combo3->setListIndex(0);
    return { window->Text1->Text(), window->Text2->Text(), window->Text3->Text(), window->Combo2->Text() };
}

// Cards are picked by the number in grid column 2, not by row, so the test holds whatever order
// the grid lists them in.
QStringList techCardShown(Database& db)
{
    const QString posted = techCard(db, kPostedDay, true);
    const QString left = techCard(db, kLeftDay, false);
    Form11* window = open<Form11>();
    window->DataGrid2->pickRow(rowWith(window->DataGrid2, 2, posted));
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("БОРЩ"));
    window->DataGrid2->pickRow(rowWith(window->DataGrid2, 2, left));
    return { window->Text1->Text(), window->Text2->Text(), window->Text3->Text(), window->Text4->Text(),
        window->Text5->Text(), window->Text6->Text(), window->Combo3->Text() };
}

// gtest prints a parameter by this name instead of dumping the struct's bytes.
void PrintTo(const ShownCase& shownCase, std::ostream* os) { *os << shownCase.name; }

class UnfinishedDocumentShown : public FirstStartWindows, public ::testing::WithParamInterface<ShownCase> { };

TEST_P(UnfinishedDocumentShown, ShowsItsOwnNumberAndDayAndNothingOfThePostedOne)
{
    // Two cancels: one when the window opens on the unfinished document and one when it is picked
    // again. A pending count of 0 proves both questions were asked.
    MsgBoxScript script;
    script.expect(vbCancel).expect(vbCancel);
    const QStringList shown = GetParam().lookAtTheOneLeft(mainDatabase());
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(shown, GetParam().expected);
}

// The unfinished document is the second of each kind, hence number 00002. The tech card's last
// box, Combo3, shows "__" instead of being empty.
INSTANTIATE_TEST_SUITE_P(DocumentWindows, UnfinishedDocumentShown,
    ::testing::Values(
        ShownCase { "IncomingInvoice", incomingInvoiceShown, texts({ "ПН00002", "", "13.12.2026", "", "", "", "" }) },
        ShownCase { "IssueInvoice", issueInvoiceShown, texts({ "РН00002", "13.12.2026", "", "", "" }) },
        ShownCase { "TransferAct", transferActShown, texts({ "АП00002", "13.12.2026", "", "", "" }) },
        ShownCase { "WithdrawalSheet", withdrawalSheetShown, texts({ "ЗЛ00002", "13.12.2026", "", "", "", "" }) },
        ShownCase { "MenuPlan", menuPlanShown, texts({ "ПМ00002", "13.12.2026", "", "" }) },
        ShownCase { "TechCard", techCardShown, texts({ "ТК00002", "13.12.2026", "", "", "", "", "__" }) }),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// --- The list entries of two unfinished documents of one day -------------------------------

// A posted document of the day before, then two left unfinished on one day: the window opens on
// the newest left (asked about, only looked at). Its list entries, as the list orders them.
struct ListedCase {
    const char* name;
    // Opens the window on three documents and gives its list entries in list order.
    QStringList (*listed)(Database& db);
    QStringList expected;
};

// Begins them in this order, so the posted one gets number 00001 and the two unfinished ones 00002
// and 00003, as the expected entries show.
template <class Window>
Window* openOnThree(Database& db, QString (*begin)(Database&, const Date&, bool))
{
    begin(db, kPostedDay, true);
    begin(db, kLeftDay, false);
    begin(db, kLeftDay, false);
    return open<Window>();
}

QStringList incomingInvoicesListed(Database& db)
{
    return comboEntries(openOnThree<Form7>(db, incomingInvoice)->Combo2);
}

QStringList issueInvoicesListed(Database& db)
{
    return comboEntries(openOnThree<Form17>(db, issueInvoice)->Combo2);
}

QStringList transferActsListed(Database& db)
{
    return comboEntries(openOnThree<Form9>(db, transferAct)->Combo1);
}

QStringList withdrawalSheetsListed(Database& db)
{
    return comboEntries(openOnThree<Form19>(db, withdrawalSheet)->Combo2);
}

QStringList menuPlansListed(Database& db)
{
    return comboEntries(openOnThree<Form15>(db, menuPlan)->Combo3);
}

// The grid's fifth column (index 4) shows a dish name for a posted card and the number for an
// unfinished one.
QStringList techCardsListed(Database& db)
{
    DataGrid* cards = openOnThree<Form11>(db, techCard)->DataGrid2;
    QStringList dishes;
    for (int row = 0; row < cards->RowCount(); ++row)
        dishes << cards->text(row, 4);
    return dishes;
}

void PrintTo(const ListedCase& listedCase, std::ostream* os) { *os << listedCase.name; }

class UnfinishedDocumentsListed : public FirstStartWindows, public ::testing::WithParamInterface<ListedCase> { };

TEST_P(UnfinishedDocumentsListed, AreToldApartByTheirNumbers)
{
    MsgBoxScript script;
    // Only the opening asks about the unfinished document here, since nothing is picked
    // afterwards.
    script.expect(vbCancel);
    const QStringList listed = GetParam().listed(mainDatabase());
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(listed, GetParam().expected);
}

// In the combo lists, the later number comes first within a day (00003 before 00002) and the later
// day before the earlier one. The tech card grid lists 00002 before 00003. A posted document is
// listed by what its header holds: the supplier number, the receiver, or its own number.
INSTANTIATE_TEST_SUITE_P(DocumentWindows, UnfinishedDocumentsListed,
    ::testing::Values(
        ListedCase { "IncomingInvoices", incomingInvoicesListed,
            texts({ "13.12.2026  №ПН00003", "13.12.2026  №ПН00002", "12.12.2026  №17" }) },
        ListedCase { "TransferActs", transferActsListed,
            texts({ "13.12.2026  АП00003", "13.12.2026  АП00002", "12.12.2026  ПЕТРОВ П.П." }) },
        ListedCase { "TechCards", techCardsListed, texts({ "ТК00002", "ТК00003", "БОРЩ" }) },
        ListedCase { "IssueInvoices", issueInvoicesListed,
            texts({ "13.12.2026 / РН00003", "13.12.2026 / РН00002", "12.12.2026 / РН00001" }) },
        ListedCase { "WithdrawalSheets", withdrawalSheetsListed,
            texts({ "13.12.2026 / ЗЛ00003", "13.12.2026 / ЗЛ00002", "12.12.2026 / ЗЛ00001" }) },
        // A plan is listed by its menu date, which an unfinished one has not yet.
        ListedCase { "MenuPlans", menuPlansListed, texts({ "ПМ00003", "ПМ00002", "12.12.2026 / ПМ00001" }) }),
    [](const ::testing::TestParamInfo<ListedCase>& info) { return std::string(info.param.name); });

}
