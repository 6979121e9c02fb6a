/*
 * Posts an outgoing invoice. The typed header is checked first, and then, inside one transaction,
 * the goods-movement lock, the lines, the header's date, the stock plan and the total are read and
 * checked before anything is written. The writes come only after every check has passed: the
 * header's parties and total, one issue per line, the new remainder of each batch, the journal
 * entry, and the closing of line numbering.
 */
#include "invoices/outgoing_posting.h"

#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/shift_lock.h"
#include "invoices/stock.h"
#include "invoices/typed_numbers.h"
#include "invoices/typed_text.h"

namespace invoices {

Outcome postOutgoingInvoice(Database& db, const OutgoingInvoiceHeader& typed)
{
    // The header is copied because keepTypedNames changes its names before they are checked and
    // stored.
    OutgoingInvoiceHeader header = typed;
    keepTypedNames({ &header.department, &header.through });
    if (isBlank(header.department) || isBlank(header.through))
        return Refusal { QStringLiteral("Заполните все поля"), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
    if (auto refusal = checkTypedText(QStringLiteral("Подразделение получатель"), header.department, kOutgoingPartySize))
        return refusal;
    if (auto refusal = checkTypedText(QStringLiteral("Через"), header.through, kOutgoingPartySize))
        return refusal;
    // The checks read in the transaction that writes, so they see exactly what it changes.
    auto transaction = db.transaction();
    // This check runs after the transaction has begun and before the lines are read; every return
    // from here to the commit comes before the first write.
    if (auto refusal = goodsMovementRefusal(db))
        return refusal;
    const std::vector<OutgoingLine> lines = readOutgoingLines(db, header.number);
    if (lines.empty())
        return Refusal { QStringLiteral("Не стоит проводить пустую накладную"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    // Issues and the journal entry are dated by the invoice's header, not by the day of posting.
    const auto invoiceDay = headerDate(db, outgoingInvoice(), header.number);
    if (!invoiceDay)
        return missingHeaderRefusal(header.number);
    auto planned = planIssue(db, lines);
    if (auto* refusal = std::get_if<Refusal>(&planned))
        return *refusal;
    const IssuePlan& plan = std::get<IssuePlan>(planned);
    Money total;
    try {
        // lines is not empty and was read in this same transaction, so linesTotal returns a value.
        total = *linesTotal(db, outgoingInvoice(), header.number);
    } catch (const MoneyOverflow&) {
        return invoiceTotalTooLarge();
    }

    db.execute(QStringLiteral("UPDATE rnakl SET poluchat=?, cherez=?, summa=? WHERE vnum=?"),
        { header.department, header.through, total, header.number });
    for (const OutgoingLine& line : lines)
        db.execute(QStringLiteral("INSERT INTO rashod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"),
            { *invoiceDay, kInvoiceDocument, header.number, line.batch.name, line.quantity, header.number });
    // One write per batch sets its final remainder after all of its lines, however many lines draw
    // on it.
    for (const IssuePlan::BatchAfter& batch : plan.batches)
        setOnHand(db, batch.id, batch.onHand);
    bookInJournal(db, kInvoiceDocument, { *invoiceDay, header.number, total, JournalOption::Issue });
    closeLineNumbering(db, header.number);
    transaction.commit();
    return std::nullopt;
}

}
