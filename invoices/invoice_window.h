#pragma once
// What the incoming and the outgoing invoice windows do alike with the invoice they form:
// begin it, cancel it, let the user abandon it when the window closes, and post it.

#include "invoices/invoice_document.h"
#include "invoices/refusal_window.h"

#include <functional>
#include <optional>

namespace invoices {

// Begins an invoice of the kind dated today and returns its number. Returns none, the user
// told why, while a transfer act waits for its shift report or when the database refuses.
std::optional<QString> beginInvoiceGuarded(const DocumentKind& kind);

// Cancels the unfinished invoice; false, the user told why, when the database refuses.
bool cancelInvoiceGuarded(const DocumentKind& kind, const QString& number);

// Asks whether to abandon the invoice being formed (`question` under "ПРЕКРАЩЕНИЕ ОПЕРАЦИИ")
// and on OK cancels it and clears `inProgress`. False while the invoice stays: the user kept
// it, or the database refused to cancel it.
bool abandonInvoice(const QString& question, const DocumentKind& kind, const QString& number, bool& inProgress);

// What the user does with a document shown in its window that a run left unfinished when it
// ended abruptly (an invoice's header has no total, its lines never reached the stock).
enum class UnfinishedChoice { FormOn, Cancel, Look };

// The words of the question about an unfinished document of one kind.
struct UnfinishedQuestion {
    QString prompt; // what happened, then what "Да", "Нет" and "Отмена" do
    QString title;
    QString cancelPrompt; // asked again before the document and its lines are dropped
};
// Asks the question; Cancel only once the user has also agreed to lose the document's lines.
UnfinishedChoice askAboutUnfinishedDocument(const UnfinishedQuestion& question);

// Asks about the unfinished invoice of `number`, begun on `day`. Look, asking nothing, when the
// invoice is not unfinished or cannot be read.
UnfinishedChoice askAboutUnfinished(const DocumentKind& kind, const QString& number, const QString& day);

// Before a print request: true when nothing is to be printed, the user told why, and no print
// dialog opens. `refusal` reads from the file what the print needs and says why it must not be
// printed, if it must not; a file that cannot be read is told once, as any failed action is, so
// that the dialog never opens on a document its "ПЕЧАТЬ" could not read.
bool printRefused(const std::function<Outcome(Database&)>& refusal);

// Before a print request: true, the user told once, when `read` cannot read from the file what
// the print is to show.
bool printUnreadable(const std::function<void(Database&)>& read);

// Before the print request of a document shown: a document that `unfinished` finds left by a run
// that ended abruptly is refused, naming it, as is a file that cannot be read.
bool printRefused(UnfinishedDocument kind, const QString& number,
    const std::function<bool(Database&, const QString&)>& unfinished);

// Posts the invoice through `post`; a refusal, the database's or the posting's own, is shown
// to the user and leaves the invoice as it was. True when the invoice was posted.
bool postInvoiceGuarded(const std::function<Outcome(Database&)>& post);

}
