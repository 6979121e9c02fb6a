/*
 * Reads a document's line table and an invoice's header row into the values its window shows.
 * readWhole in the header runs these readers inside one transaction. readInvoice holds what both
 * invoices share (the lines, the day and the header lookup by vnum) and calls a per-kind callback
 * for the rest of the header row.
 */
#include "invoices/shown_document_window.h"

#include "invoices/invoice_document.h"
#include "store/recordset.h"

namespace invoices {

std::optional<GridSnapshot> documentLines(Database& db, const QString& number)
{
    // A number without a line table gives none instead of a failing query.
    if (!db.tableExists(number))
        return std::nullopt;
    // docTable turns the document number into its table name. Ordering by id keeps the rows in the
    // order they were written.
    auto rows = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(Database::docTable(number)));
    return DataGrid::snapshotOf(rows);
}

namespace {

// An invoice's lines and, when its header row is found, what `readHeader` takes of that row.
template <class Shown, class ReadHeader>
Shown readInvoice(Database& db, const DocumentKind& kind, const QString& number, ReadHeader&& readHeader)
{
    Shown invoice;
    // A missing line table becomes an empty grid rather than a failure, so a header without lines
    // is still shown.
    invoice.lines = documentLines(db, number).value_or(GridSnapshot {});
    auto header = db.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE vnum=?").arg(Database::quoteName(kind.headerTable)), { number });
    // With no header row, the day and every header field stay empty and readHeader is never
    // called.
    if (!header.eof()) {
        invoice.day = header.date(QStringLiteral("date")).text();
        readHeader(header, invoice);
    }
    return invoice;
}

}

IncomingInvoiceShown readIncomingInvoiceShown(Database& db, const QString& number, bool forming)
{
    return readInvoice<IncomingInvoiceShown>(
        db, incomingInvoice(), number, [&](Recordset& header, IncomingInvoiceShown& invoice) {
            invoice.supplierNumber = header.text(QStringLiteral("num"));
            invoice.supplier = header.text(QStringLiteral("otpr"));
            invoice.receiver = header.text(QStringLiteral("poluchat"));
            invoice.forwarder = header.text(QStringLiteral("cherez"));
            // A null summa means the invoice is not posted. Only while forming is the total worked
            // out from the lines; otherwise it stays empty.
            if (!header.isNull(QStringLiteral("summa"))) {
                invoice.total = header.money(QStringLiteral("summa")).plainText();
            } else if (forming) {
                const auto total = linesTotal(db, incomingInvoice(), number);
                // With no lines total the box still shows a zero sum formatted as money, whereas
                // the issue invoice leaves its total empty.
                invoice.total = total ? total->format00() : Money().format00();
            }
        });
}

IssueInvoiceShown readIssueInvoiceShown(Database& db, const QString& number, bool forming)
{
    return readInvoice<IssueInvoiceShown>(db, outgoingInvoice(), number, [&](Recordset& header, IssueInvoiceShown& invoice) {
        // Setting it here is enough, because this callback runs only when the header row was
        // found.
        invoice.stored = true;
        if (forming) {
            // The header of an invoice being formed holds only its day; the total is its lines'.
            const auto total = linesTotal(db, outgoingInvoice(), number);
            invoice.total = total ? total->format00() : QString();
            return;
        }
        // A field without a value, of an invoice a run left unposted, is empty.
        invoice.department = header.text(QStringLiteral("poluchat"));
        invoice.through = header.text(QStringLiteral("cherez"));
        // The posted sum is rounded to two places before it is formatted.
        if (!header.isNull(QStringLiteral("summa")))
            invoice.total = header.money(QStringLiteral("summa")).round2().format00();
    });
}

}
