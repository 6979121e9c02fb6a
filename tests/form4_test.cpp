/*
 * Tests the print dialog Form4. PrintRequest opens the dialog for a document key, or reuses it
 * while it is loaded. Command1_Click checks the printer choice and copies, runs the routine
 * registered for that exact key on a PrintJob and then its clean-up, and closes the dialog when
 * both succeed; Command2_Click closes it without printing. A throwing routine or clean-up shows
 * one error box and keeps the dialog open with its choices. ScopedRoutine binds a test routine to
 * a key, and MsgBoxScript answers the boxes the dialog shows.
 */
#include "window_testing.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "platform/sound.h"
#include "print/form4.h"
#include "print/words.h"
#include "store/database.h"
#include "store/recordset.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

struct Form4Test : ::testing::Test {
    // unloadAll closes any dialog or document window a test left open, and flushing DeferredDelete
    // destroys the windows scheduled for deletion, so the next test's PrintRequest and Forms::get
    // start from fresh windows.
    void TearDown() override
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A one-page document on the printer and copies the job was given.
    static void smallDocument(PrintJob& job)
    {
        job.JobSetup({.fontSize = 10});
        job.L(4, QStringLiteral("документ"));
        job.PrintFooter();
        job.EndDoc();
    }

    ScopedPrinters printers;  // the recorder (index 0), then "PDF-файл"
};

// A window that shows a document number, like the document windows do.
class DocumentWindow : public Form {
public:
    // The tests hand this caption to PrintRequest as the document's identity; a caption changed
    // after the request makes the dialog refuse to print.
    Label* Number = new Label(this);
};

}

TEST_F(Form4Test, LoadListsThePrintersAndSelectsTheActiveOne)
{
    Form4* dialog = PrintRequest(DocumentKeys::IssueInvoiceBlank);
    EXPECT_EQ(dialog->windowTitle(), "Печать документов");
    EXPECT_EQ(dialog->Label1->Caption(), "Накладная на отпуск товара");
    ASSERT_EQ(dialog->List1->ListCount(), 2);
    EXPECT_EQ(dialog->List1->List(1), "PDF-файл");
    EXPECT_EQ(dialog->List1->ListIndex(), Printers::defaultIndex());
    EXPECT_EQ(dialog->Combo1->Text(), "1");
    EXPECT_EQ(dialog->Combo1->ListCount(), 14);
    EXPECT_EQ(dialog->Text1->Text(), "\"");

    // A job of this run chose the recorder: the next dialog preselects it.
    ScopedRoutine routine(DocumentKeys::IssueInvoiceBlank, smallDocument);
    dialog->List1->setListIndex(0);
    dialog->Command1_Click();
    // The dialog closed after printing is only scheduled for deletion; flushing it lets the
    // following PrintRequest build a new dialog, whose preselected printer must come from the
    // earlier job.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    EXPECT_EQ(PrintRequest(DocumentKeys::IssueInvoiceBlank)->List1->ListIndex(), 0);
}

TEST_F(Form4Test, RunsOnlyTheRoutineOfTheExactKeyAndItsCleanUp)
{
    QStringList ran;
    std::vector<std::unique_ptr<ScopedRoutine>> routines;
    // Every key in DocumentKeys::All gets a routine and a clean-up that log into ran. A case
    // therefore lists exactly what its key runs: the routine, then its clean-up, and nothing for
    // keys that differ by a trailing space, letter case or a doubled space, or are empty.
    for (QStringView key : DocumentKeys::All)
        routines.push_back(std::make_unique<ScopedRoutine>(
            key, [&ran, key](PrintJob&) { ran << key.toString(); }, [&ran, key](PrintJob&) { ran << "clean " + key.toString(); }));

    struct Case {
        const char* key;
        QStringList expected;
    } cases[] = {
        {"ПЛАН-МЕНЮ", {"ПЛАН-МЕНЮ", "clean ПЛАН-МЕНЮ"}},
        {"План-меню", {"План-меню", "clean План-меню"}},
        {"Требование в кладовую_", {"Требование в кладовую_", "clean Требование в кладовую_"}},
        {"Требование в кладовую", {"Требование в кладовую", "clean Требование в кладовую"}},
        {"Калькуляционная карточка_", {"Калькуляционная карточка_", "clean Калькуляционная карточка_"}},
        {"ПЛАН-МЕНЮ ", {}},
        {"план-меню", {}},
        {"Калькуляционная  карточка", {}},
        {"Ryicufcajk j vzmuvdwc_", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        Form4* dialog = PrintRequest(QString::fromUtf8(c.key));
        dialog->Command1_Click();
        EXPECT_EQ(ran, c.expected) << c.key;
        EXPECT_FALSE(dialog->isLoaded()) << c.key;  // closed after every completed click
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Form4Test, AnUnregisteredKeyPrintsNothingAndCloses)
{
    // The program's routines are registered at the first look-up; this key's
    // is taken away for the test and given back afterwards.
    const QString key = DocumentKeys::GoodsReportBlank.toString();
    // The registration is copied before removal so it can be put back at the end and later tests
    // still find the program's routine for this key.
    std::optional<RegisteredRoutine> registered;
    if (const RegisteredRoutine* routine = findRoutine(key))
        registered = *routine;
    unregisterRoutine(key);
    Form4* dialog = PrintRequest(DocumentKeys::GoodsReportBlank);
    dialog->Command1_Click();
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_TRUE(printers.recorder().jobs.empty());
    // Registering a routine under the key "Накладная" is refused with std::invalid_argument.
    EXPECT_THROW(registerRoutine(u"Накладная", smallDocument), std::invalid_argument);
    if (registered)
        registerRoutine(key, registered->routine, registered->cleanup);
}

// The routine writes half a document and throws. The click must show one exclamation box built
// from the dialog's caption and the exception text, skip the clean-up, leave no job open, and keep
// the caption, printer and copies so the user can try again.
TEST_F(Form4Test, AFailingRoutineAbandonsTheJobAndKeepsTheDialogOpen)
{
    bool cleaned = false;
    ScopedRoutine routine(
        DocumentKeys::IssueInvoice,
        [](PrintJob& job) {
            job.JobSetup({.fontSize = 6});
            job.L(4, QStringLiteral("половина документа"));
            throw std::runtime_error("нет таблицы РН00001");
        },
        [&](PrintJob&) { cleaned = true; });
    Form4* dialog = PrintRequest(DocumentKeys::IssueInvoice);
    dialog->List1->setListIndex(0);
    dialog->Combo1->setText("3");
    MsgBoxScript script;
    script.expect(vbOK);
    dialog->Command1_Click();

    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().title, "ОШИБКА ПЕЧАТИ");
    EXPECT_EQ(script.last().icon, vbExclamation);
    EXPECT_EQ(script.last().prompt, "Документ «Расходная накладная» не напечатан: нет таблицы РН00001.");
    EXPECT_FALSE(cleaned);
    EXPECT_FALSE(Printer::instance().jobOpen());
    EXPECT_TRUE(dialog->isLoaded());
    EXPECT_EQ(dialog->Label1->Caption(), "Расходная накладная");
    EXPECT_EQ(dialog->List1->ListIndex(), 0);
    EXPECT_EQ(dialog->Combo1->Text(), "3");

    // Nothing of the abandoned job reaches the printer with the next one.
    ScopedRoutine next(DocumentKeys::IssueInvoiceBlank, smallDocument);
    PrintRequest(DocumentKeys::IssueInvoiceBlank)->Command1_Click();
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);
    EXPECT_TRUE(layout.find("половина документа").empty());
    // The dialog stayed loaded, so the next request reuses it and its copies text "3" still holds;
    // the recorded job has only the new document's lines.
    EXPECT_EQ(printers.recorder().jobs[0].copies, 3);
}

// The technological card's key ends in "№": the failure names the card by its number.
TEST_F(Form4Test, AFailedTechCardIsNamedByItsNumber)
{
    ScopedRoutine routine(DocumentKeys::TechCard, [](PrintJob&) { throw std::runtime_error("нет таблицы ТК00002"); });
    DocumentWindow* window = Forms::get<DocumentWindow>();
    window->Number->setCaption("ТК00002");
    // The third argument reads the window's current number. The failure message appends it to the
    // caption, giving "Технологическая карта № ТК00002", while Label1 keeps the bare caption.
    Form4* dialog = PrintRequest(DocumentKeys::TechCard, window, [window] { return window->Number->Caption(); });
    dialog->List1->setListIndex(0);
    MsgBoxScript script;
    script.expect(vbOK);
    dialog->Command1_Click();

    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().prompt, "Документ «Технологическая карта № ТК00002» не напечатан: нет таблицы ТК00002.");
    EXPECT_TRUE(dialog->isLoaded());
    EXPECT_EQ(dialog->Label1->Caption(), "Технологическая карта №");
    EXPECT_TRUE(printers.recorder().jobs.empty());
}

TEST_F(Form4Test, AFailedCleanUpSaysTheDocumentWasPrinted)
{
    ScopedRoutine routine(DocumentKeys::Requisition, smallDocument,
                          [](PrintJob&) { throw std::runtime_error("таблица treb занята"); });
    Form4* dialog = PrintRequest(DocumentKeys::Requisition);
    dialog->List1->setListIndex(0);
    MsgBoxScript script;
    script.expect(vbOK);
    dialog->Command1_Click();

    // The clean-up runs only after the job reached the printer, so one job is recorded even though
    // the click reports an error and leaves the dialog open.
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().title, "ОШИБКА ПЕЧАТИ");
    EXPECT_EQ(script.last().prompt, "Документ «Требование в кладовую_» напечатан, но действия после печати "
                                    "не выполнены: таблица treb занята.");
    EXPECT_TRUE(dialog->isLoaded());
}

// Surrounding spaces and leading zeros are accepted ("007" gives 7). Zero, 1000 and above, a sign,
// either decimal separator, an exponent and an inner space all give an empty optional.
TEST_F(Form4Test, CopiesAreAWholeNumberFrom1To999)
{
    struct Case {
        const char* text;
        std::optional<int> copies;
    } cases[] = {{"1", 1},       {"30", 30},          {"999", 999},        {" 7 ", 7},   {"007", 7},
                 {"0", {}},      {"1000", {}},        {"-1", {}},          {"2,5", {}},  {"2.0", {}},
                 {"", {}},       {"abc", {}},         {"1e2", {}},         {"3 4", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(CopiesFromText(QString::fromUtf8(c.text)), c.copies) << c.text;
}

// Each invalid case must be refused before the routine runs: no printer picked (index -1), or
// copies that are not a whole number from 1 to 999. No tone may sound and the printer's last
// chosen device must stay as it was. The valid click afterwards runs the routine, records its
// three tones and prints 2 copies under the document's full name.
TEST_F(Form4Test, NoPrinterOrBadCopiesIsRefusedBeforeAnyToneOrPrinterChange)
{
    bool ran = false;
    ScopedRoutine routine(DocumentKeys::TransferActBlank, [&](PrintJob& job) {
        ran = true;
        ThreeToneSignal();
        smallDocument(job);
    });
    Sound::ToneRecorder tones;
    Form4* dialog = PrintRequest(DocumentKeys::TransferActBlank);
    // Read after PrintRequest, so the comparison below covers only the refused clicks.
    const QString activeBefore = Printer::instance().lastChosenDeviceName();

    struct Case {
        int printer;
        const char* copies;
        const char* message;
    } cases[] = {{-1, "1", "Выберите принтер в списке."},
                 {0, "abc", "Количество копий должно быть целым числом от 1 до 999."},
                 {0, "0", "Количество копий должно быть целым числом от 1 до 999."},
                 {0, "1000", "Количество копий должно быть целым числом от 1 до 999."}};
    for (const Case& c : cases) {
        dialog->List1->setListIndex(c.printer);
        dialog->Combo1->setText(QString::fromUtf8(c.copies));
        // A fresh script per case, so last() is the box of this click.
        MsgBoxScript script;
        script.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(script.last().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(script.last().icon, vbExclamation);
        EXPECT_TRUE(dialog->isLoaded());
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(tones.tones.empty());
    EXPECT_EQ(Printer::instance().lastChosenDeviceName(), activeBefore);

    dialog->List1->setListIndex(0);
    dialog->Combo1->setText("2");
    dialog->Command1_Click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(tones.tones, (std::vector<Sound::Tone>{{800, 400}, {700, 400}, {600, 400}}));
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    EXPECT_EQ(printers.recorder().jobs[0].copies, 2);
    EXPECT_EQ(printers.recorder().jobs[0].documentName, "Акт о передаче товаров и тары при смене материально ответственного лица");
}

TEST_F(Form4Test, ADocumentPrintsOnlyWhileItsWindowStillShowsIt)
{
    ScopedRoutine routine(DocumentKeys::TransferAct, smallDocument);
    const auto request = [](DocumentWindow* window) {
        Form4* dialog = PrintRequest(DocumentKeys::TransferAct, window, [window] { return window->Number->Caption(); });
        dialog->List1->setListIndex(0);
        return dialog;
    };
    const QString refusal = "Окно документа закрыто или в нем открыт другой документ, "
                            "поэтому печать отменена: откройте документ и отправьте его на печать снова.";

    DocumentWindow* window = Forms::get<DocumentWindow>();
    window->Number->setCaption("АП00001");
    Form4* dialog = request(window);
    // The window now shows another document than the one the dialog was asked for.
    window->Number->setCaption("АП00002");
    {
        MsgBoxScript script;
        script.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(script.last().prompt, refusal);
        EXPECT_TRUE(dialog->isLoaded());
    }
    window->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        MsgBoxScript script;
        script.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(script.last().prompt, refusal);
        EXPECT_EQ(Forms::find<DocumentWindow>(), nullptr);  // nothing loaded behind the user's back
    }
    EXPECT_TRUE(printers.recorder().jobs.empty());

    window = Forms::get<DocumentWindow>();
    window->Number->setCaption("АП00003");
    request(window)->Command1_Click();
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
}

// A second PrintRequest while the dialog is loaded returns the same dialog with the new key and
// keeps the copies typed in it. The routine checks job.inputs().copies is 5, and only the sheet
// routine runs. Command2_Click then closes the dialog without running anything.
TEST_F(Form4Test, ALaterRequestReplacesTheKeyAndKeepsPrinterAndCopies)
{
    QStringList ran;
    ScopedRoutine blank(DocumentKeys::IssueInvoiceBlank, [&](PrintJob&) { ran << "blank"; });
    ScopedRoutine filled(DocumentKeys::StockComparisonSheet, [&](PrintJob& job) {
        ran << "sheet";
        EXPECT_EQ(job.inputs().copies, 5);
    });
    Form4* dialog = PrintRequest(DocumentKeys::IssueInvoiceBlank);
    dialog->Combo1->setText("5");
    dialog->List1->setListIndex(0);
    EXPECT_EQ(PrintRequest(DocumentKeys::StockComparisonSheet), dialog);
    EXPECT_EQ(dialog->Combo1->Text(), "5");
    dialog->Command1_Click();
    EXPECT_EQ(ran, QStringList{"sheet"});

    dialog = PrintRequest(DocumentKeys::IssueInvoiceBlank);
    dialog->Command2_Click();
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_EQ(ran, QStringList{"sheet"});
}

TEST_F(Form4Test, CleanUpsRemoveThePrintedCardAndTheRequisitionTable)
{
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    Database& db = mainDatabase();
    // Four rows, two of them with the same number. The removals take both КК00001 rows and the row
    // whose number contains a quote; the empty number removes nothing, so only КК00002 is left.
    for (const char* number : {"КК00001", "КК00001", "КК00002", "КК'01"})
        db.execute("INSERT INTO izmen (name, vnum, vihod, nac) VALUES ('Борщ', ?, '250', '50')",
                   {QString::fromUtf8(number)});
    RemovePrintedCardFromChangeList(db, "КК00001");
    RemovePrintedCardFromChangeList(db, "КК'01");
    RemovePrintedCardFromChangeList(db, "");
    Recordset left = db.openRecordset("SELECT vnum FROM izmen");
    ASSERT_EQ(left.RecordCount(), 1);
    EXPECT_EQ(left.text("vnum"), "КК00002");

    db.createTable({"treb", {{"id", FieldType::Long, 0, true}, {"name", FieldType::Text, 30}, {"col", FieldType::Text, 12}}});
    DropRequisitionTable(db);
    EXPECT_FALSE(db.tableExists("treb"));
    // Empties izmen so the rows inserted here are not left in the main database.
    db.execute("DELETE FROM izmen");
}

// The routine gets the organisation and department from Модуль2's globals and the quote character
// from Form1's Label18. DocumentDateText puts that quote around the two-digit day, so day 5 prints
// as "' 05 '" before the month name.
TEST_F(Form4Test, TheRoutineGetsTheOrganisationAndTheMainWindowQuote)
{
    // The main window reads its lists from the files a first start builds.
    window_testing::firstStart();
    Модуль2::OrgName = "ООО СТОЛОВАЯ";
    Модуль2::DeptName = "КУХНЯ";
    Forms::get<Form1>()->Label18->setCaption("'");
    QStringList printed;
    ScopedRoutine routine(DocumentKeys::IssueInvoice, [&](PrintJob& job) {
        printed << job.inputs().organisation << job.inputs().department
                << DocumentDateText(Date::fromYmd(2007, 3, 5), job.inputs().dateQuote);
    });
    Form4* dialog = PrintRequest(DocumentKeys::IssueInvoice);
    dialog->List1->setListIndex(0);
    dialog->Command1_Click();
    EXPECT_EQ(printed, QStringList({"ООО СТОЛОВАЯ", "КУХНЯ", "' 05 ' марта 2007 г."}));
    // Resets the globals, unloads the main window and removes the files firstStart built, so later
    // tests do not see them.
    Модуль2::OrgName.clear();
    Модуль2::DeptName.clear();
    Forms::unloadAll();
    window_testing::removeProgramFiles();
}
