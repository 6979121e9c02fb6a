// The transfer act and the shift goods report printed from their windows
// through the print dialog, as the user prints them.

#include "invoice_testing.h"
#include "printouts_support.h"
#include "window_testing.h"

#include "app/databases.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "print/dispatcher.h"
#include "print/form4.h"
#include "shift/form21.h"
#include "shift/form9.h"
#include "shift/shift_report.h"
#include "shift/transfer_act.h"

#include <gtest/gtest.h>

using namespace window_testing;
using PrintoutsSupport::at;

namespace {

// Staff names written by startAnew; the printouts show them with the post and number stored for
// them, so the expected layouts rely on these exact strings.
const QString kIvanov = QStringLiteral("ИВАНОВ И.И.");
const QString kPetrov = QStringLiteral("ПЕТРОВ П.П.");

// A printer that takes no job: the job fails when it is sent.
class FailingDevice : public RecordingDevice {
public:
    // Every print call throws, so a test can check that a failed send records no job, leaves no
    // printer job open and keeps the dialog loaded.
    void print(const RecordedJob&) override { throw PrinterError(QStringLiteral("принтер не отвечает")); }
};

class ShiftPrintouts : public ::testing::Test {
protected:
    // Runs the first-start setup, then adds the staff rows the printouts read: Ivanov as
    // 'КЛАДОВЩИК' with number '7', Petrov as 'ЗАВ. СКЛАДОМ' with '-'.
    static Database startAnew()
    {
        Database db = firstStart();
        db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, 'КЛАДОВЩИК', '7'), (?, 'ЗАВ. СКЛАДОМ', '-')"),
                   {kIvanov, kPetrov});
        return db;
    }
    // Clears the process-wide act flag, unloads every window and runs pending deletions before
    // removing the program files, so nothing of one test reaches the next.
    void TearDown() override
    {
        Модуль1::TransferActInProgress = false;
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    // An applied act of one line.
    QString appliedAct(const char* name, const char* price, const char* quantity, const QString& handingOver,
                       const QString& takingOver, shift::ActBooking booking)
    {
        // Each shift call returns an empty refusal on success, hence EXPECT_FALSE;
        // beginTransferAct fills the number used by the line and the apply.
        QString number;
        EXPECT_FALSE(shift::beginTransferAct(db, Date::fromYmd(2026, 3, 5), number));
        // One kilogram line without a unit mass; price and quantity are text with a decimal comma,
        // so 12,5 and 0,333 give a sum of 4,16.
        EXPECT_FALSE(shift::addTransferActLine(db, number, {QString::fromUtf8(name), "СЫПУЧИЕ ПРОДУКТЫ", "кг", {},
                                                            QString::fromUtf8(price), QString::fromUtf8(quantity)}));
        EXPECT_FALSE(shift::applyTransferAct(db, {number, handingOver, takingOver, booking}));
        return number;
    }

    template <class Window> Window* open()
    {
        Window* window = Forms::get<Window>();
        window->Show();
        return window;
    }

    // The print dialog of the window's request, the recording printer chosen.
    template <class Window> Form4* request(Window* window, void (Window::*printButton)())
    {
        (window->*printButton)();
        // The window's print button is expected to load the print dialog, found by type.
        Form4* dialog = Forms::find<Form4>();
        EXPECT_NE(dialog, nullptr);
        // A missing dialog fails through EXPECT_NE and is returned as null rather than
        // dereferenced.
        if (dialog)
            dialog->List1->setListIndex(0);
        return dialog;
    }

    void pickAct(Form9* window, const QString& number)
    {
        for (int i = 0; i < window->Combo1->ListCount(); ++i) {
            // The click handler is called explicitly after each index change, and Text1 is read
            // only after it has run.
            window->Combo1->setListIndex(i);
            window->Combo1_Click();
            if (window->Text1->Text() == number)
                return;
        }
        // Reached only when no entry shows the number; the window keeps the last entry tried.
        ADD_FAILURE() << "no act " << number.toStdString();
    }

    Database db = startAnew();
    ScopedPrinters printers;
    Sound::ToneRecorder tones;
};

}

TEST_F(ShiftPrintouts, TheActPrintedIsTheOneTheRequestRecorded)
{
    // РИС 80 × 2,5 booked as a receipt and СОЛЬ 12,5 × 0,333 booked as an issue, with the persons
    // swapped.
    const QString first = appliedAct("РИС", "80", "2,5", kIvanov, kPetrov, shift::ActBooking::Receipt);
    const QString second = appliedAct("СОЛЬ", "12,5", "0,333", kPetrov, kIvanov, shift::ActBooking::Issue);
    Form9* window = open<Form9>();
    pickAct(window, second);

    // The window shows another act at "ПЕЧАТЬ": refused before any tone.
    Form4* dialog = request(window, &Form9::Command4_Click);
    // After the request the window shows the first act, no longer the one the request recorded.
    pickAct(window, first);
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Command1 is the dialog's print button; here it must refuse before any tone, job or
        // closing.
        dialog->Command1_Click();
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
    }
    EXPECT_TRUE(tones.tones.empty());
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_TRUE(dialog->isLoaded());

    // Typing over a person in the window changes nothing of the printed act.
    pickAct(window, second);
    dialog = request(window, &Form9::Command4_Click);
    // The person box is overwritten after the request; the print must use the persons stored with
    // the act.
    window->Combo2->setText(QStringLiteral("СИДОРОВ"));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);  // the two-sided notice
        dialog->Command1_Click();
        EXPECT_EQ(boxes.last().prompt, "Внимание !\r\nДокумент печатается на двух сторонах листа.");
    }
    // Pending deletions run before the tones and the job are checked.
    processDeletes();
    EXPECT_EQ(tones.tones.size(), 3u);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    // Two-sided, as the notice just confirmed said.
    EXPECT_EQ(printers.recorder().jobs[0].duplex, 1);
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch17);
    // The act number heads the page, showing the printed act is the requested one.
    EXPECT_TRUE(at(layout, second, "row 12 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "СОЛЬ", "row 19 L 8 FS 8"));
    EXPECT_TRUE(layout.find("РИС").empty());
    // 4,16 is 12,5 × 0,333 = 4,1625 rounded to kopecks.
    EXPECT_TRUE(at(layout, "4,16", "row 46 L 88.2 FS 10 B", 2));  // the line, the page, the act
    // Petrov handed the act over, so his name shares a row with his stored post, and Ivanov, who
    // took it over, comes two rows lower.
    EXPECT_TRUE(at(layout, "/ ПЕТРОВ П.П. /", "row 48 L 71 FS 8 I"));
    EXPECT_TRUE(at(layout, "ЗАВ. СКЛАДОМ", "row 48 L 31 FS 8 I"));
    EXPECT_TRUE(at(layout, "/ ИВАНОВ И.И. /", "row 50 L 71 FS 8 I"));
    EXPECT_TRUE(layout.find("СИДОРОВ").empty());

    // The window closed between the request and "ПЕЧАТЬ": refused.
    dialog = request(window, &Form9::Command4_Click);
    // The window is unloaded after the request, and processDeletes lets the unload finish before
    // the print is pressed.
    window->Unload();
    processDeletes();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
    }
    // Still the single job and three tones of the earlier print.
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    EXPECT_EQ(tones.tones.size(), 3u);
}

TEST_F(ShiftPrintouts, AnActWithoutItsLineTableOrAFailingJobPrintsNothing)
{
    const QString act = appliedAct("РИС", "80", "2,5", kIvanov, kPetrov, shift::ActBooking::Issue);
    Form9* window = open<Form9>();
    pickAct(window, act);

    // A failure in the job: nothing reaches the printer and the dialog stays open.
    {
        // For this block only, jobs go to the failing device; the outer recorder must stay empty
        // too.
        ScopedPrinters failing({std::make_shared<FailingDevice>()});
        Form4* dialog = request(window, &Form9::Command4_Click);
        MsgBoxScript boxes;
        boxes.expect(vbOK).expect(vbOK);  // the notice, then the failure
        dialog->Command1_Click();
        EXPECT_EQ(boxes.last().title, "ОШИБКА ПЕЧАТИ");
        EXPECT_TRUE(dialog->isLoaded());
        EXPECT_FALSE(Printer::instance().jobOpen());
        EXPECT_TRUE(failing.recorder().jobs.empty());
    }

    // The act's line table gone: a message before any tone or notice, and no job.
    db.dropTable(act);
    // Tones of the failed attempt are cleared so only this attempt counts.
    tones.tones.clear();
    Form4* dialog = request(window, &Form9::Command4_Click);
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        // Only the one message: the two-sided notice is never reached.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, "Невозможно распечатать несуществующий документ");
    }
    EXPECT_TRUE(tones.tones.empty());
    EXPECT_TRUE(printers.recorder().jobs.empty());
}

TEST_F(ShiftPrintouts, TheReportPrintedIsTheOneTheRequestRecorded)
{
    // Sums are in ten-thousandths of a ruble: 1000000 is 100,00 received and 1502500 is 150,25
    // issued, a book balance of -50,25.
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES "
                              "('НАКЛАДНАЯ', '2026-03-01', '1234', 1000000, 'приход'), "
                              "('ЗАБОРНЫЙ ЛИСТ', '2026-03-02', 'ЗЛ00001', 1502500, 'расход')"));
    Form21* reports = open<Form21>();
    // The chosen person; the print looks up his post and number in the staff table.
    reports->Combo2->setText(kIvanov);

    // The open shift, printed as the window shows it.
    Form4* dialog = request(reports, &Form21::Command2_Click);
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
    }
    processDeletes();
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    {
        const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch17);
        // For the open shift the heading holds the current year where a stored report holds its
        // number.
        EXPECT_TRUE(at(layout, QString::number(Date::today().year()), "row 12 C 59-65 FS 9"));
        EXPECT_TRUE(at(layout, "КЛАДОВЩИК", "row 15 L 30 FS 10"));
        EXPECT_TRUE(at(layout, kIvanov, "row 15 L 49 FS 10"));
        EXPECT_TRUE(at(layout, "7", "row 15 C 87-96 FS 10"));
        EXPECT_TRUE(at(layout, "01.03.2026", "row 21 L 34.5 FS 8 B"));
        EXPECT_TRUE(at(layout, reports->Text2->Text(), "row 51 L 50.5 FS 8 B", 1));  // after the entry
        EXPECT_TRUE(at(layout, "ЗЛ00001", "page 2 row 7 L 42.5 FS 8 B"));
        EXPECT_TRUE(at(layout, reports->Text5->Text(), "page 2 row 33 L 50.5 FS 8 B"));
        EXPECT_TRUE(at(layout, "-50,25", "page 2 row 33 L 50.5 FS 8 B"));
        // The document count, two entries, in words.
        EXPECT_TRUE(at(layout, " Два ", "page 2 row 38 L 16 FS 10"));
    }

    // The shift closed between the request and "ПЕЧАТЬ": refused, nothing printed.
    dialog = request(reports, &Form21::Command2_Click);
    // Command1 closes the shift, storing ТО00001, which the window then shows; the request made
    // before it no longer matches.
    reports->Command1_Click();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
    }
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);

    // The stored report: its number and date, its figures as the window shows them.
    ASSERT_EQ(reports->ShownReport().storedNumber, "ТО00001");
    dialog = request(reports, &Form21::Command2_Click);
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
    }
    ASSERT_EQ(printers.recorder().jobs.size(), 2u);
    const RecordedLayout layout(printers.recorder().jobs[1], BodyPitch17);
    EXPECT_TRUE(at(layout, "ТО00001", "row 12 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "01.03.2026", "row 21 L 34.5 FS 8 B"));
    // Where each figure box is printed: page and row, all at left position 50.5.
    const struct {
        int page;
        int row;
        TextBox* box;
    } figures[] = {{1, 20, reports->Text1}, {1, 51, reports->Text2}, {1, 52, reports->Text3}, {2, 32, reports->Text4},
                   {2, 33, reports->Text5}, {2, 34, reports->Text6}, {2, 35, reports->Text7}, {2, 36, reports->Text8}};
    // All texts at a figure's place are collected, so a duplicate or a stray text fails as surely
    // as a missing one.
    for (const auto& figure : figures) {
        QStringList printedThere;
        for (const LaidText& text : layout.texts())
            if (text.page == figure.page && std::abs(text.row - figure.row) < 0.01 && std::abs(text.left - 50.5) < 0.01)
                printedThere << text.text;
        // On failure the page and row name the figure.
        EXPECT_EQ(printedThere, QStringList{figure.box->Text()}) << figure.page << " " << figure.row;
    }

    // A failure in the job: nothing reaches the printer, the dialog stays.
    {
        ScopedPrinters failing({std::make_shared<FailingDevice>()});
        dialog = request(reports, &Form21::Command2_Click);
        MsgBoxScript boxes;
        boxes.expect(vbOK).expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(boxes.last().title, "ОШИБКА ПЕЧАТИ");
        EXPECT_TRUE(dialog->isLoaded());
        EXPECT_TRUE(failing.recorder().jobs.empty());
    }

    // Another report chosen between the request and "ПЕЧАТЬ": refused.
    dialog = request(reports, &Form21::Command2_Click);
    // Choosing the first list entry after the request makes the window show another report than
    // the recorded one.
    reports->Combo1->setListIndex(0);
    reports->Combo1_Click();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
    }
    // Still the two jobs printed before.
    EXPECT_EQ(printers.recorder().jobs.size(), 2u);
}
