// The figure an invoice comes to is one figure: the amounts printed on its lines add up to the
// total printed under them and spelled out, to the total its window shows and to what its
// posting booked, on the incoming invoice's duplicate and on the issue invoice alike.

#include "printouts_support.h"

#include "invoices/form17.h"
#include "invoices/form7.h"
#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "print/forms/op4.h"
#include "print/invoice_duplicate.h"

#include <gtest/gtest.h>

namespace {

using PrintoutsSupport::onPrinter;
using PrintoutsSupport::rub;

// Four kilogram lines whose exact amounts end in half a kopeck: 5,005, 6,015, 7,025 and 40,025.
struct HalfKopeckLine {
    QString name;
    QString price;
    QString quantity;
    QString exact; // price × quantity, as a line stored before its amount was rounded keeps it
};
const std::vector<HalfKopeckLine> kLines = { { "ЛУК", "10,01", "0,5", "5,005" },
    { "ЧЕСНОК", "12,03", "0,5", "6,015" }, { "МОРКОВЬ", "14,05", "0,5", "7,025" },
    { "СВЕКЛА", "20,0125", "2", "40,025" } };
// Each to kopecks, half to even, and their sum.
const QStringList kPrintedLines = { "5,00", "6,02", "7,02", "40,02" };
const QString kTotal = QStringLiteral("58,06");
const QString kTotalInWords = QStringLiteral(" Пятьдесят восемь рублей 06 копеек");

// The two printouts: where the amount column begins, and how a print of a stored invoice is asked for.
struct Paper {
    const char* name;
    double amountColumn;
    const DocumentKind& (*kind)();
    void (*print)(PrintJob& job, Database& db, const QString& number);
};

// A failing case names its printout.
void PrintTo(const Paper& paper, std::ostream* out)
{
    *out << paper.name;
}

const Paper kDuplicate { "duplicate", 89, invoices::incomingInvoice, [](PrintJob& job, Database&, const QString&) {
                            PrintIncomingInvoiceDuplicate(job);
                        } };
const Paper kIssueInvoice { "issue invoice", 72.2, invoices::outgoingInvoice,
    [](PrintJob& job, Database& db, const QString& number) { printStoredIssueInvoice(job, db, number); } };

// The texts of the amount column from top to bottom: the lines' amounts, then the total.
QStringList amountColumn(const RecordedLayout& layout, const Paper& paper)
{
    QStringList texts;
    for (const LaidText& text : layout.texts())
        if (std::abs(text.left - paper.amountColumn) < 0.01)
            texts << text.text;
    return texts;
}

// The printed lines add up to the printed total, and both are the figures expected.
::testing::AssertionResult addsUp(const RecordedLayout& layout, const Paper& paper)
{
    const QStringList column = amountColumn(layout, paper);
    if (column.size() != kPrintedLines.size() + 1)
        return ::testing::AssertionFailure() << "the amount column holds " << column.join(" | ").toStdString();
    Money sum;
    for (const QString& amount : column.mid(0, kPrintedLines.size()))
        sum += rub(amount);
    if (column.mid(0, kPrintedLines.size()) != kPrintedLines || sum.fixedText(2) != column.last()
        || column.last() != kTotal || layout.find(kTotalInWords).size() != 1)
        return ::testing::AssertionFailure() << paper.name << " prints " << column.join(" | ").toStdString()
                                             << ", lines adding up to " << sum.fixedText(2).toStdString();
    return ::testing::AssertionSuccess();
}

class InvoiceTotals : public ::testing::Test {
protected:
    Database db = invoice_testing::freshMainDatabase();
    ScopedPrinters printers;

    void TearDown() override
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Money booked(const QString& sql) { return db.openRecordset(sql).money(QStringLiteral("summa")); }

    // The one job the window's print request sent to the recording printer.
    RecordedLayout printedFromTheWindow(const std::function<void()>& pressPrint)
    {
        pressPrint();
        Form4* dialog = Forms::find<Form4>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            dialog->List1->setListIndex(0);
            dialog->Command1_Click();
        }
        const auto& jobs = printers.recorder().jobs;
        EXPECT_EQ(jobs.size(), 1u);
        return RecordedLayout(jobs.empty() ? RecordedJob {} : jobs.back(), BodyPitch15);
    }
};

TEST_F(InvoiceTotals, AReceiptOfHalfKopeckLinesPrintsShowsAndBooksOneFigure)
{
    const QString number = beginDocument(db, invoices::incomingInvoice(), Date::today());
    for (const HalfKopeckLine& line : kLines) {
        const invoices::IncomingLineEntry entry { line.name, QStringLiteral("ОВОЩИ И ФРУКТЫ"), QStringLiteral("кг"),
            {}, line.price, line.quantity };
        ASSERT_FALSE(invoices::checkIncomingLine(entry));
        ASSERT_FALSE(invoices::addIncomingLine(db, number, invoices::convertIncomingLine(entry)));
    }
    ASSERT_FALSE(invoices::postIncomingInvoice(db,
        { number, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА"), QStringLiteral("СТОЛОВАЯ"),
            QStringLiteral("ИВАНОВ") },
        Date::today()));
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM pnakl")), rub(kTotal));
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM tekotchet WHERE option='приход'")), rub(kTotal));

    Form7* window = Forms::get<Form7>();
    window->Show();
    ASSERT_EQ(window->Label2->Caption(), number);
    EXPECT_EQ(window->Text6->Text(), kTotal);
    EXPECT_TRUE(addsUp(printedFromTheWindow([&] { window->Command7_Click(); }), kDuplicate));
}

TEST_F(InvoiceTotals, AnIssueOfHalfKopeckLinesPrintsShowsAndBooksOneFigure)
{
    for (const HalfKopeckLine& line : kLines)
        invoice_testing::addBatch(db, line.name, QStringLiteral("кг"), {}, line.price, line.price, QStringLiteral("10"));
    const QString number = beginDocument(db, invoices::outgoingInvoice(), Date::today());
    for (const HalfKopeckLine& line : kLines)
        ASSERT_FALSE(invoices::storeOutgoingLine(db, number, { line.name, QStringLiteral("кг"), {}, rub(line.price) },
            line.quantity));
    ASSERT_FALSE(invoices::postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") }));
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM rnakl")), rub(kTotal));
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM tekotchet WHERE option='расход'")), rub(kTotal));

    Form17* window = Forms::get<Form17>();
    window->Show();
    for (int i = 0; i < window->Combo2->ListCount(); ++i)
        if (window->Combo2->List(i).endsWith(number))
            window->Combo2->setListIndex(i);
    ASSERT_EQ(window->Text1->Text(), number);
    EXPECT_EQ(window->Text6->Text(), kTotal);
    EXPECT_TRUE(addsUp(printedFromTheWindow([&] { window->Command4_Click(); }), kIssueInvoice));
}

// An invoice posted before its line amounts were rounded on storing: its lines keep their parts
// of a kopeck in the file and its header the total booked then.
class InvoiceStoredBefore : public InvoiceTotals, public ::testing::WithParamInterface<Paper> { };

TEST_P(InvoiceStoredBefore, PrintsEachLineToTheEvenKopeckAndTheirSumAsItsTotal)
{
    const Paper& paper = GetParam();
    const DocumentKind& kind = paper.kind();
    const QString number = beginDocument(db, kind, Date::today());
    const bool incoming = &kind == &invoices::incomingInvoice();
    db.execute(QStringLiteral("UPDATE %1 SET summa=?, poluchat=?, cherez=? WHERE vnum=?")
                   .arg(Database::quoteName(kind.headerTable)),
        { rub(QStringLiteral("58,07")), QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ"), number });
    const QString columns = incoming ? QStringLiteral("(name, ei, cena, kol, summa)")
                                     : QStringLiteral("(name, ei, cena, col, summa)");
    for (const HalfKopeckLine& line : kLines)
        db.execute(QStringLiteral("INSERT INTO %1 %2 VALUES (?, ?, ?, ?, ?)").arg(Database::docTable(number), columns),
            { line.name, QStringLiteral("кг"), rub(line.price), QString(line.quantity).replace(u',', u'.'),
                rub(line.exact) });

    PrintJob job(onPrinter(0, number, &db));
    paper.print(job, db, number);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    EXPECT_TRUE(addsUp(RecordedLayout(printers.recorder().jobs.back(), BodyPitch15), paper));
}

INSTANTIATE_TEST_SUITE_P(Invoices, InvoiceStoredBefore, ::testing::Values(kDuplicate, kIssueInvoice),
    [](const auto& info) { return info.index == 0 ? std::string("Duplicate") : std::string("IssueInvoice"); });

}
