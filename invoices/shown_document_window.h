#pragma once
// A document as its window shows it: read whole (its header, lines and totals) into one value
// before any box shows it, so that a reading that fails on the file leaves the window showing
// the document it showed, and the user is told once.

#include "app/databases.h"
#include "invoices/refusal_window.h"
#include "platform/datagrid.h"

#include <optional>
#include <type_traits>

namespace invoices {

// What `read` makes of the main database, read under one hold of the file so that the parts of
// a document agree with each other. None when the reading failed: a failure of the file is told
// once for all the window reads before control returns to the event loop.
template <class Read> auto readWhole(Read&& read) -> std::optional<std::invoke_result_t<Read, Database&>>
{
    try {
        Database& db = mainDatabase();
        const auto hold = db.transaction();
        return read(db);
    } catch (const std::exception&) {
        tellUnreadLists();
        return std::nullopt;
    }
}

// The rows of a document's or card's line table in the order they were written, as a grid shows
// them; none when it has no line table.
std::optional<GridSnapshot> documentLines(Database& db, const QString& number);

// An incoming invoice as its window shows it; a text the file holds no value for is empty.
struct IncomingInvoiceShown {
    QString supplierNumber;
    QString day;
    QString supplier;
    QString receiver;
    QString forwarder;
    // The posted total; for an invoice being formed, the total of its lines ("0,00" without one).
    QString total;
    GridSnapshot lines;
};
IncomingInvoiceShown readIncomingInvoiceShown(Database& db, const QString& number, bool forming);

// An issue invoice as its window shows it.
struct IssueInvoiceShown {
    bool stored = false; // its header row was found
    QString day;
    QString department; // empty for an invoice being formed, whose boxes hold what is typed
    QString through;
    // The posted total; for an invoice being formed, the total of its lines (empty without one).
    QString total;
    GridSnapshot lines;
};
IssueInvoiceShown readIssueInvoiceShown(Database& db, const QString& number, bool forming);

}
