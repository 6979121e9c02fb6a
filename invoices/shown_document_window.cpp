#include "invoices/shown_document_window.h"

#include "invoices/invoice_document.h"
#include "store/recordset.h"

namespace invoices {

GridSnapshot documentLines(Database& db, const QString& number, const QString& order)
{
    if (!db.tableExists(number))
        return {};
    auto rows = db.openRecordset(QStringLiteral("SELECT * FROM ") + Database::docTable(number) + order);
    return DataGrid::snapshotOf(rows);
}

IncomingInvoiceShown readIncomingInvoiceShown(Database& db, const QString& number, bool forming)
{
    IncomingInvoiceShown invoice;
    invoice.lines = documentLines(db, number);
    auto header = db.openRecordset(QStringLiteral("SELECT * FROM pnakl WHERE vnum=?"), { number });
    if (header.eof())
        return invoice;
    invoice.supplierNumber = header.text(QStringLiteral("num"));
    invoice.day = header.date(QStringLiteral("date")).text();
    invoice.supplier = header.text(QStringLiteral("otpr"));
    invoice.receiver = header.text(QStringLiteral("poluchat"));
    invoice.forwarder = header.text(QStringLiteral("cherez"));
    if (!header.isNull(QStringLiteral("summa"))) {
        invoice.total = header.money(QStringLiteral("summa")).plainText();
    } else if (forming) {
        const auto total = linesTotal(db, incomingInvoice(), number);
        invoice.total = total ? total->format00() : Money().format00();
    }
    return invoice;
}

IssueInvoiceShown readIssueInvoiceShown(Database& db, const QString& number, bool forming)
{
    IssueInvoiceShown invoice;
    invoice.lines = documentLines(db, number);
    auto header = db.openRecordset(QStringLiteral("SELECT * FROM rnakl WHERE vnum=?"), { number });
    if (header.eof())
        return invoice;
    invoice.stored = true;
    invoice.day = header.date(QStringLiteral("date")).text();
    if (forming) {
        // The header of an invoice being formed holds only its day; the total is its lines'.
        const auto total = linesTotal(db, outgoingInvoice(), number);
        invoice.total = total ? total->format00() : QString();
        return invoice;
    }
    // A field without a value, of an invoice a run left unposted, is empty.
    invoice.department = header.text(QStringLiteral("poluchat"));
    invoice.through = header.text(QStringLiteral("cherez"));
    if (!header.isNull(QStringLiteral("summa")))
        invoice.total = header.money(QStringLiteral("summa")).round2().format00();
    return invoice;
}

}
