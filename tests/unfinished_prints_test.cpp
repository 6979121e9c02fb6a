// A document that a run left unfinished when it ended abruptly, only looked at in its window:
// its print button refuses it, naming it, and nothing reaches the printer; the same window
// prints a finished document of its kind.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "invoices/form7.h"
#include "invoices/incoming_lines.h"
#include "invoices/invoice_document.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "platform/sound.h"
#include "print/form4.h"
#include "shift/form9.h"
#include "shift/transfer_act.h"
#include "store/documents.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

const QString kIvanov = QStringLiteral("ИВАНОВ И.И.");
const QString kPetrov = QStringLiteral("ПЕТРОВ П.П.");

// The two documents of one kind: a finished one, then one left unfinished, which is the newest
// and so the one its window shows as it opens.
struct Documents {
    QString finished;
    QString unfinished;
    QString printedAs = {}; // the number the finished one's print goes by, where not its own
};

struct UnfinishedPrintCase {
    const char* name;
    Documents (*make)(Database& db);
    // The window opened, showing the newest document; then the entry of the finished one picked.
    Form* (*open)();
    void (*pickFinished)(Form* window);
    void (*print)(Form* window);
    const char* refusal; // %1: the document's number
    int noticesBeforeTheJob; // the finished document's notices at "ПЕЧАТЬ"
};

Documents transferActs(Database& db)
{
    Documents acts;
    for (QString* act : { &acts.finished, &acts.unfinished }) {
        EXPECT_FALSE(shift::beginTransferAct(db, Date::fromYmd(2026, 12, act == &acts.finished ? 12 : 13), *act));
        EXPECT_FALSE(shift::addTransferActLine(db, *act,
            { QStringLiteral("РИС"), QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"), QStringLiteral("кг"), {}, QStringLiteral("80"),
                QStringLiteral("2,5") }));
        // One act at a time: the first is applied before the second is begun.
        if (act == &acts.finished)
            EXPECT_FALSE(shift::applyTransferAct(db, { acts.finished, kIvanov, kPetrov, shift::ActBooking::Receipt }));
    }
    return acts;
}

QString incomingInvoice(Database& db, bool posted)
{
    const QString number = beginDocument(db, invoices::incomingInvoice(), Date::fromYmd(2026, 12, 12));
    const invoices::IncomingLineEntry entry { QStringLiteral("ЛУК"), QStringLiteral("ОВОЩИ И ФРУКТЫ"),
        QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("2") };
    invoices::appendIncomingLine(db, number, invoices::convertIncomingLine(entry));
    if (posted)
        db.execute(QStringLiteral("UPDATE pnakl SET num='С-101', otpr='ООО ОВОЩИ', poluchat='СТОЛОВАЯ', cherez='-', "
                                  "summa=? WHERE vnum=?"),
            { Money::fromRubles(60), number });
    return number;
}

Documents incomingInvoices(Database& db)
{
    const QString finished = incomingInvoice(db, true);
    // The duplicate goes by the supplier's number it prints.
    return { finished, incomingInvoice(db, false), QStringLiteral("С-101") };
}

template <class Window> Form* show()
{
    Forms::get<Form1>();
    Window* window = Forms::get<Window>();
    window->Show();
    return window;
}

const UnfinishedPrintCase kCases[] = {
    { "TransferAct", transferActs, show<Form9>,
        [](Form* window) { static_cast<Form9*>(window)->Combo1->setListIndex(1); },
        [](Form* window) { static_cast<Form9*>(window)->Command4->click(); },
        "Акт передачи № %1 не проведен: продукты по нему не переданы.\r\nПечатается только проведенный акт "
        "передачи.",
        1 },
    { "IncomingInvoice", incomingInvoices, show<Form7>,
        [](Form* window) { static_cast<Form7*>(window)->Combo2->setListIndex(1); },
        [](Form* window) { static_cast<Form7*>(window)->Command7->click(); },
        "Накладная № %1 не проведена: продукты по ней не оприходованы.\r\nПечатается только проведенная накладная.",
        0 },
};

class UnfinishedPrint : public FirstStartWindows, public ::testing::WithParamInterface<UnfinishedPrintCase> {
protected:
    void SetUp() override { firstStartWithStorekeepers(kIvanov, kPetrov); }
    ScopedPrinters printers;
    Sound::ToneRecorder tones;
};

TEST_P(UnfinishedPrint, IsRefusedNamingItAndPrintsNothingWhileTheFinishedOnePrints)
{
    const UnfinishedPrintCase& c = GetParam();
    const Documents documents = c.make(mainDatabase());
    MsgBoxScript script;
    script.expect(vbCancel); // only looked at
    Form* window = c.open();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.last().prompt.contains(documents.unfinished)) << script.last().prompt.toStdString();

    script.expect(vbOK);
    c.print(window);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.last().prompt, QString::fromUtf8(c.refusal).arg(documents.unfinished));
    EXPECT_EQ(script.last().title, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
    EXPECT_EQ(Forms::find<Form4>(), nullptr);
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_TRUE(tones.tones.empty());

    c.pickFinished(window);
    c.print(window);
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    dialog->List1->setListIndex(0);
    for (int notice = 0; notice < c.noticesBeforeTheJob; ++notice)
        script.expect(vbOK);
    dialog->Command1->click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const QString printed = documents.printedAs.isEmpty() ? documents.finished : documents.printedAs;
    EXPECT_TRUE(printers.recorder().jobs[0].documentName.contains(printed))
        << printers.recorder().jobs[0].documentName.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documents, UnfinishedPrint, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<UnfinishedPrintCase>& info) { return std::string(info.param.name); });

}
