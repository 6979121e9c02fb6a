// The file of an incoming invoice's duplicate is named by the number printed on it: the
// supplier's, which the duplicate prints in its number box and heading and the list of
// invoices shows; the invoice's own number only where the supplier gave none.

#include "invoice_testing.h"
#include "invoices/form7.h"
#include "invoices/invoice_document.h"
#include "platform/print_devices.h"
#include "platform/print_recorder.h"
#include "print/form4.h"
#include "print/invoice_duplicate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString Number = QStringLiteral("ПН00007");

// An applied incoming invoice of one line under the supplier's number `supplierNumber`; an
// empty one is kept as no number at all.
void addInvoice(Database& db, const QString& supplierNumber)
{
    const Value number = supplierNumber.isEmpty() ? Value() : Value(supplierNumber);
    db.execute(QStringLiteral("INSERT INTO pnakl (date, vnum, poluchat, cherez, summa, num, otpr) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {Date::fromYmd(2026, 12, 13), Number, QStringLiteral("СТОЛОВАЯ № 1"), QStringLiteral("ИВАНОВ И.И."),
                Money::fromRubles(2), number, QStringLiteral("ООО ПОСТАВЩИК")});
    db.createTable(invoices::incomingInvoice().lineTable(Number));
    db.execute(QStringLiteral("INSERT INTO ") + Database::docTable(Number)
                   + QStringLiteral(" (name, ei, em, cena, kol, summa, kat, cenak, kolk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("КРУПА"), QStringLiteral("кг"), QString(), Money::fromRubles(1), QStringLiteral("2"),
                Money::fromRubles(2), QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"), Money::fromRubles(1), QStringLiteral("2")});
}

struct DuplicateCase {
    const char* supplierNumber;
    const char* name; // the file's name before the date and time
};

const DuplicateCase kDuplicates[] = {
    { "А-17", "Приходная накладная (дубликат) № А-17" },
    { "  0412 ", "Приходная накладная (дубликат) № 0412" },
    // Where the supplier gave no number the invoice goes by its own, as in the list.
    { "", "Приходная накладная (дубликат) № ПН00007" },
    // A supplier's number that would make a folder stays one plain name in the folder.
    { "../12/3", "Приходная накладная (дубликат) № .._12_3" },
};

void PrintTo(const DuplicateCase& c, std::ostream* out)
{
    *out << '"' << c.supplierNumber << '"';
}

class DuplicateFile : public ::testing::Test {
protected:
    void TearDown() override
    {
        PdfFileDevice::opener() = savedOpener;
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& path : written)
            QFile::remove(path);
    }

    Database db = invoice_testing::freshMainDatabase();
    ScopedPrinters printers; // the recorder, then "PDF-файл"
    std::function<void(const QString&)> savedOpener = PdfFileDevice::opener();
    QStringList written;
};

class DuplicateFileName : public DuplicateFile, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateFileName, IsTheNumberPrintedOnIt)
{
    const DuplicateCase& c = GetParam();
    addInvoice(db, QString::fromUtf8(c.supplierNumber));
    PdfFileDevice::opener() = [this](const QString& path) { written << path; };

    // What the invoice window's "дубликат" writes into the dialog: the invoice's own number.
    Form4* dialog = PrintRequest(DocumentKeys::IncomingInvoiceDuplicate);
    dialog->Label3->setCaption(Number);
    dialog->List1->setListIndex(Printers::indexOf(PdfFileDevice::name()));
    dialog->Command1_Click();

    ASSERT_EQ(written.size(), 1);
    const QString fileName = QFileInfo(written.first()).fileName();
    const QRegularExpression pattern(QStringLiteral("^%1 \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(\\d+\\))?\\.pdf$")
                                         .arg(QRegularExpression::escape(QString::fromUtf8(c.name))));
    EXPECT_TRUE(pattern.match(fileName).hasMatch()) << fileName.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SupplierNumbers, DuplicateFileName, ::testing::ValuesIn(kDuplicates));

// The whole way a person goes: the invoice window's duplicate button, then the file printer.
TEST_F(DuplicateFile, FromTheInvoiceWindowIsTheSuppliersNumber)
{
    addInvoice(db, QStringLiteral("А-17"));
    PdfFileDevice::opener() = [this](const QString& path) { written << path; };
    Form7* window = Forms::get<Form7>();
    window->Show();
    ASSERT_EQ(window->Label2->Caption(), Number);
    window->Command7_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    dialog->List1->setListIndex(Printers::indexOf(PdfFileDevice::name()));
    dialog->Command1_Click();

    ASSERT_EQ(written.size(), 1);
    const QString fileName = QFileInfo(written.first()).fileName();
    EXPECT_TRUE(fileName.startsWith(QStringLiteral("Приходная накладная (дубликат) № А-17 "))) << fileName.toStdString();
    EXPECT_FALSE(fileName.contains(Number)) << fileName.toStdString();
}

} // namespace
