#pragma once
// Printing in the printout tests: documents printed on the recording device
// or the PDF file, their texts found by layout notation, and the print dialog.

#include "invoice_testing.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "platform/print_devices.h"
#include "platform/print_recorder.h"
#include "platform/sound.h"
#include "print/form4.h"
#include "print/page_model.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace PrintoutsSupport {

// "" when the occurrence-th text of this content stands as the notation says,
// else what was found instead.
inline std::string placed(const RecordedLayout& layout, const QString& text, const QString& notation,
                          int occurrence = 0)
{
    return layout.check(text, notation, occurrence).toStdString();
}

// The same as an assertion whose failure tells what was found:
// EXPECT_TRUE(at(layout, "ИТОГО", "row 54 R 43 FS 8 B")).
inline ::testing::AssertionResult at(const RecordedLayout& layout, const QString& text, const QString& notation,
                                     int occurrence = 0)
{
    const std::string problem = placed(layout, text, notation, occurrence);
    if (problem.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problem;
}

// (page, row) of every occurrence of a text, in drawing order.
inline std::vector<std::pair<int, int>> placesOf(const RecordedLayout& layout, const QString& text)
{
    std::vector<std::pair<int, int>> places;
    for (const LaidText& laid : layout.find(text))
        places.push_back({laid.page, int(std::lround(laid.row))});
    return places;
}

inline Money rub(const QString& text)
{
    return *Money::parse(text);
}

// What the print dialog hands a routine: the printer, the organisation and department of the
// settings and, for the duplicate, the invoice.
inline PrintInputs onPrinter(int printerIndex, const QString& invoiceNumber = {}, Database* database = nullptr)
{
    PrintInputs inputs;
    inputs.printerIndex = printerIndex;
    inputs.invoiceNumber = invoiceNumber;
    inputs.organisation = Модуль2::OrgName;
    inputs.department = Модуль2::DeptName;
    inputs.calcCardColumn = Модуль2::CalcCardPrintColumn;
    if (database)
        inputs.database = [database]() -> Database& { return *database; };
    return inputs;
}

// The one job that `print` sends to the recording printer, the first printer
// of the list installed for the call.
inline RecordedJob recordedJob(const std::function<void(PrintJob&)>& print)
{
    ScopedPrinters printers;
    PrintJob job(onPrinter(0));
    print(job);
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    return printers.recorder().jobs.at(0);
}

// A number as the page model prints it: a blank before and after.
inline QString printedNumber(const QString& digits)
{
    return ' ' + digits + ' ';
}

// Runs a print routine on the "PDF-файл" device (given its printer index) and
// returns the text of the file it wrote, as pdftotext reads it.
inline QString pdfText(const std::function<void(int printerIndex)>& print)
{
    QString written;
    auto& opener = PdfFileDevice::opener();
    const auto savedOpener = opener;
    opener = [&](const QString& path) { written = path; };
    print(Printers::indexOf(PdfFileDevice::name()));
    opener = savedOpener;
    if (written.isEmpty())
        return {};
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {written, QStringLiteral("-")});
    pdftotext.waitForFinished(20000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The same for a routine that takes the job: the text of the PDF file it printed.
inline QString pdfTextOf(const std::function<void(PrintJob&)>& print)
{
    return pdfText([&](int printerIndex) {
        PrintJob job(onPrinter(printerIndex));
        print(job);
    });
}

// Every mark of a job, page by page, in layout notation: a text as its content and
// where it stands ("ИТОГО page 1 row 53 L 82.28 R 88 C 85.14 FS 9 B"), a line as
// its notation ("rule 4-96 row 24 DW 1"); the texts given are left out. A blank form
// and its filled twin are compared by them.
using Marks = std::multiset<QString>;
inline std::map<int, Marks> marksOf(const RecordedJob& job, double pitch, const QStringList& skip = {})
{
    const RecordedLayout layout(job, pitch);
    std::map<int, Marks> pages;
    for (const LaidText& text : layout.texts())
        if (!skip.contains(text.text))
            pages[text.page].insert(text.text + " " + text.describe());
    for (const LaidRule& rule : layout.rules())
        pages[rule.page].insert(rule.notation());
    return pages;
}

// The marks of `a` that `b` does not have on the same page.
inline Marks difference(const std::map<int, Marks>& a, const std::map<int, Marks>& b)
{
    Marks only;
    for (const auto& [page, marks] : a) {
        const auto other = b.find(page);
        const Marks none;
        const Marks& theirs = other == b.end() ? none : other->second;
        std::set_difference(marks.begin(), marks.end(), theirs.begin(), theirs.end(), std::inserter(only, only.end()));
    }
    return only;
}

// The marks without where they stand: a text's content, a line's notation, in order.
inline QStringList contentsOf(const Marks& marks)
{
    QStringList contents;
    for (const QString& mark : marks)
        contents << mark.section(" page", 0, 0);
    return contents;
}

// Success when two pages carry the same marks; else the marks each has alone.
inline ::testing::AssertionResult sameMarks(const Marks& first, const Marks& second)
{
    const Marks onlyFirst = difference({{1, first}}, {{1, second}});
    const Marks onlySecond = difference({{1, second}}, {{1, first}});
    if (onlyFirst.empty() && onlySecond.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "only in the first: " << QStringList(onlyFirst.begin(), onlyFirst.end()).join(" | ").toStdString()
           << "\nonly in the second: " << QStringList(onlySecond.begin(), onlySecond.end()).join(" | ").toStdString();
}

// A main database of its own in a temporary folder, with the program's tables, for
// a test that makes a document's tables as its window makes them.
struct ScratchMainDatabase {
    QTemporaryDir dir;
    Database database = Database::open(dir.filePath(QStringLiteral("BG.mdb")));
    ScratchMainDatabase() { Schema::createMainTables(database); }
};

// The text of the PDF file a printed form writes, its tones kept silent; the
// file prints one side, so no two-sided notice comes before the job.
inline QString formPdfText(const std::function<void(PrintJob&)>& print)
{
    ScopedPrinters printers;
    Sound::ToneRecorder silent;
    MsgBoxScript noNotice;
    return pdfTextOf(print);
}

// A printout test that prints through the print dialog, with the routines the
// program registers, as the user does.
template <class Base> class ThroughTheDialog : public Base {
protected:
    void TearDown() override
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The dialog of a print request with the recording printer chosen.
    Form4* request(QStringView key)
    {
        Form4* dialog = PrintRequest(key);
        dialog->List1->setListIndex(0);
        return dialog;
    }
};

} // namespace PrintoutsSupport
