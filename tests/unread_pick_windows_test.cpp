// A document picked in its window's list while the database file has been moved away, or
// replaced by a copy, changes nothing in the window: the document shown stays shown whole (its
// number, header, lines and totals), the list goes back to its entry, and the window says once
// that its data were not read. Its print button then says once that nothing was done and opens
// no print dialog. With the file back, the document shown prints, and a pick shows the picked
// document whole.

#include "invoice_testing.h"
#include "window_testing.h"

#include "invoices/form17.h"
#include "invoices/form7.h"
#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "platform/sound.h"
#include "print/form4.h"
#include "shift/form21.h"
#include "shift/form9.h"
#include "shift/shift_report.h"
#include "shift/transfer_act.h"
#include "store/documents.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

const QString kIvanov = QStringLiteral("ИВАНОВ И.И.");
const QString kPetrov = QStringLiteral("ПЕТРОВ П.П.");
const Date kFirstDay = Date::fromYmd(2026, 12, 12);
const Date kSecondDay = Date::fromYmd(2026, 12, 13);

// --- What a window shows -------------------------------------------------------------------

// A pick of a person: the keyboard on the list, the arrows moving its entry one at a time, each
// move a pick. Stops where a pick leaves the list where it was.
void pickEntry(ComboBox* list, int entry)
{
    ASSERT_TRUE(list->isEnabled());
    list->setFocus();
    while (list->ListIndex() != entry) {
        const int before = list->ListIndex();
        QTest::keyClick(list, before < entry ? Qt::Key_Down : Qt::Key_Up);
        if (list->ListIndex() == before)
            return;
    }
}

// --- The documents of each window ------------------------------------------------------------

QString postedIncomingInvoice(Database& db, const Date& day, const QString& supplierNumber, const QString& product,
    const QString& price, const QString& count)
{
    const QString number = beginDocument(db, invoices::incomingInvoice(), day);
    invoices::appendIncomingLine(db, number,
        invoices::convertIncomingLine(
            { product, QStringLiteral("ОВОЩИ И ФРУКТЫ"), QStringLiteral("кг"), {}, price, count }));
    EXPECT_FALSE(invoices::postIncomingInvoice(
        db, { number, supplierNumber, QStringLiteral("ООО ОВОЩИ"), QStringLiteral("СТОЛОВАЯ"), kIvanov }, day));
    return number;
}

// The two receipts of the storeroom, on two days: onions, then cabbage.
QString firstReceipt(Database& db)
{
    return postedIncomingInvoice(
        db, kFirstDay, QStringLiteral("С-101"), QStringLiteral("ЛУК"), QStringLiteral("30"), QStringLiteral("10"));
}

QString secondReceipt(Database& db)
{
    return postedIncomingInvoice(
        db, kSecondDay, QStringLiteral("С-202"), QStringLiteral("КАПУСТА"), QStringLiteral("25"), QStringLiteral("4"));
}

QString postedIssueInvoice(Database& db, const Date& day, const QString& product, const QString& quantity,
    const QString& department)
{
    const QString number = beginDocument(db, invoices::outgoingInvoice(), day);
    auto lot = db.openRecordset(QStringLiteral("SELECT ei, kc FROM sklad WHERE name=?"), { product });
    EXPECT_FALSE(lot.eof());
    EXPECT_FALSE(invoices::storeOutgoingLine(
        db, number, { product, lot.text(QStringLiteral("ei")), {}, lot.money(QStringLiteral("kc")) }, quantity));
    EXPECT_FALSE(invoices::postOutgoingInvoice(db, { number, department, kPetrov }));
    return number;
}

QString appliedTransferAct(Database& db, const Date& day, const QString& product, const QString& quantity,
    shift::ActBooking booking)
{
    QString number;
    EXPECT_FALSE(shift::beginTransferAct(db, day, number));
    EXPECT_FALSE(shift::addTransferActLine(db, number,
        { product, QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"), QStringLiteral("кг"), {}, QStringLiteral("80"), quantity }));
    EXPECT_FALSE(shift::applyTransferAct(db, { number, kIvanov, kPetrov, booking }));
    return number;
}

QString storedShiftReport(Database& db, const Date& day, const QString& person)
{
    QString number;
    EXPECT_FALSE(shift::closeShift(db, shift::ReportChoice::openShift(), person, day, &number));
    return number;
}

// --- The windows -------------------------------------------------------------------------------

// Where a window stands once prepared: the entry of its list that it shows, the entry of another
// document, and the number the print of the document shown goes by.
struct Prepared {
    int shown;
    int other;
    QString printedAs;
};

// A window with a list of its documents: `prepare` makes its documents in the file and opens the
// window as a person does, showing one of them; `pick` picks an entry of its list as a person
// does; `shownState` is everything the window shows of the document: the list's entry and its
// place, the number, the header and totals, and the lines; `print` presses its print button.
struct PickWindow {
    const char* name;
    Prepared (*prepare)(Database& db);
    void (*pick)(int entry);
    QStringList (*shownState)();
    void (*print)();
    int noticesBeforeTheJob; // told at the dialog's "ПЕЧАТЬ" before the job goes
};

void PrintTo(const PickWindow& window, std::ostream* out) { *out << window.name; }

void press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

const PickWindow kWindows[] = {
    { "IncomingInvoice",
        [](Database& db) {
            firstReceipt(db);
            secondReceipt(db);
            shown<Form7>();
            // The newest invoice first; its duplicate goes by the supplier's number.
            return Prepared { 0, 1, QStringLiteral("С-202") };
        },
        [](int entry) { pickEntry(Forms::find<Form7>()->Combo2, entry); },
        [] {
            const Form7* w = Forms::find<Form7>();
            return QStringList { w->Combo2->Text(), QString::number(w->Combo2->ListIndex()), w->Label2->Caption(), w->Text1->Text(), w->Text2->Text(),
                       w->Text3->Text(), w->Text4->Text(), w->Text5->Text(), w->Text6->Text() }
                + gridRows(w->DataGrid2);
        },
        [] { press(Forms::find<Form7>()->Command7); }, 0 },
    { "IssueInvoice",
        [](Database& db) {
            firstReceipt(db);
            postedIssueInvoice(db, kFirstDay, QStringLiteral("ЛУК"), QStringLiteral("2"), QStringLiteral("БАР"));
            const QString newest
                = postedIssueInvoice(db, kSecondDay, QStringLiteral("ЛУК"), QStringLiteral("3"), QStringLiteral("КУХНЯ"));
            shown<Form17>();
            return Prepared { 0, 1, newest };
        },
        [](int entry) { pickEntry(Forms::find<Form17>()->Combo2, entry); },
        [] {
            const Form17* w = Forms::find<Form17>();
            return QStringList { w->Combo2->Text(), QString::number(w->Combo2->ListIndex()), w->Text1->Text(), w->Text2->Text(), w->Text4->Text(),
                       w->Text5->Text(), w->Text6->Text() }
                + gridRows(w->DataGrid2);
        },
        [] { press(Forms::find<Form17>()->Command4); }, 0 },
    { "TransferAct",
        [](Database& db) {
            // Each act is followed by its shift report, as the storeroom requires.
            appliedTransferAct(db, kFirstDay, QStringLiteral("РИС"), QStringLiteral("2,5"), shift::ActBooking::Receipt);
            storedShiftReport(db, kFirstDay, kPetrov);
            const QString newest = appliedTransferAct(
                db, kSecondDay, QStringLiteral("ГРЕЧА"), QStringLiteral("4"), shift::ActBooking::Issue);
            storedShiftReport(db, kSecondDay, kPetrov);
            shown<Form9>();
            return Prepared { 0, 1, newest };
        },
        [](int entry) { pickEntry(Forms::find<Form9>()->Combo1, entry); },
        [] {
            const Form9* w = Forms::find<Form9>();
            return QStringList { w->Combo1->Text(), QString::number(w->Combo1->ListIndex()), w->Label1->Caption(), w->Text1->Text(), w->Text2->Text(),
                       w->Combo2->Text(), w->Combo3->Text(), w->Text3->Text() }
                + gridRows(w->DataGrid1);
        },
        [] { press(Forms::find<Form9>()->Command4); }, 1 },
    { "ShiftReport",
        [](Database& db) {
            firstReceipt(db);
            storedShiftReport(db, kFirstDay, kIvanov);
            secondReceipt(db);
            const QString newest = storedShiftReport(db, kSecondDay, kPetrov);
            // The open shift first, then the stored reports, newest first: the newest is picked.
            pickEntry(shown<Form21>()->Combo1, 1);
            return Prepared { 1, 2, newest };
        },
        [](int entry) { pickEntry(Forms::find<Form21>()->Combo1, entry); },
        [] {
            const Form21* w = Forms::find<Form21>();
            QStringList state { w->Combo1->Text(), QString::number(w->Combo1->ListIndex()), w->Combo2->Text() };
            for (const TextBox* box : { w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7,
                     w->Text8, w->Text9 })
                state << box->Text();
            return state + gridRows(w->DataGrid1) + gridRows(w->DataGrid2);
        },
        [] { press(Forms::find<Form21>()->Command2); }, 1 },
};

class UnreadPick : public FirstStartWindows, public ::testing::WithParamInterface<std::tuple<PickWindow, Gone>> {
protected:
    void SetUp() override
    {
        firstStartWithStorekeepers(kIvanov, kPetrov);
        // What an earlier test told is behind: the event loop has had its turn.
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override
    {
        putTheFileBack();
        FirstStartWindows::TearDown();
    }

    // The file comes back under its name; what the user was told is behind.
    static void putTheFileBack()
    {
        QCoreApplication::sendPostedEvents();
        putTheMainFileBack();
    }

    ScopedPrinters printers;
    Sound::ToneRecorder tones;
};

TEST_P(UnreadPick, ChangesNothingAndTheDocumentShownPrintsOnceTheFileIsBack)
{
    const auto& [window, gone] = GetParam();
    const Prepared at = window.prepare(mainDatabase());
    window.pick(at.other);
    const QStringList other = window.shownState();
    window.pick(at.shown);
    const QStringList before = window.shownState();
    ASSERT_NE(other, before);
    takeTheMainFileAway(gone);

    MsgBoxScript boxes;
    boxes.expect(vbOK);
    window.pick(at.other);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
        QStringLiteral("Данные окна не прочитаны: списки в нем могут быть пустыми или неполными.\r\n") + mainFileGoneText());
    EXPECT_EQ(boxes.last().title, u"ОШИБКА БАЗЫ ДАННЫХ");
    EXPECT_EQ(window.shownState(), before);

    QCoreApplication::sendPostedEvents();
    boxes.expect(vbOK);
    window.print();
    processDeletes();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Действие не выполнено.\r\n") + mainFileGoneText());
    EXPECT_EQ(Forms::find<Form4>(), nullptr);
    EXPECT_EQ(window.shownState(), before);

    putTheFileBack();
    window.print();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    dialog->List1->setListIndex(0);
    for (int notice = 0; notice < window.noticesBeforeTheJob; ++notice)
        boxes.expect(vbOK);
    press(dialog->Command1);
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    EXPECT_TRUE(printers.recorder().jobs[0].documentName.contains(at.printedAs))
        << printers.recorder().jobs[0].documentName.toStdString();

    window.pick(at.other);
    EXPECT_EQ(window.shownState(), other);
}

INSTANTIATE_TEST_SUITE_P(Windows, UnreadPick,
    ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::Values(Gone::MovedAway, Gone::ReplacedByACopy)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Gone::MovedAway ? "MovedAway" : "ReplacedByACopy");
    });

}
