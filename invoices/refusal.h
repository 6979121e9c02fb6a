#pragma once
// What an invoice action tells the user when it refuses to go through.

#include "store/database.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace invoices {

enum class RefusalIcon { Exclamation, Stop };

struct Refusal {
    QString text;
    QString title;
    RefusalIcon icon = RefusalIcon::Exclamation;
};

// An action that went through returns no refusal.
using Outcome = std::optional<Refusal>;

// The refusal of a document begun or posted while a transfer act waits for its shift report.
Refusal transferActRefusal();

// The refusal of a line dialog whose invoice has been posted or cancelled since it opened.
Refusal invoiceGoneRefusal();

// A text that does not fit the field it is stored in.
Refusal tooLongRefusal(const QString& caption, int maxLength);

// A text holding a control character (a pasted line break, a tab, a NUL) that its field
// cannot keep.
Refusal controlCharacterRefusal(const QString& caption);

// A write that the database refused; nothing of the action was stored. A failure of the
// database file is told in the user's words: which file, what stood in its way (another
// program holding it, no right to write, the file gone, the disk full) and what to do; the
// engine's own text follows only as a detail line.
Refusal databaseRefusal(const QString& action, const std::exception& error);

// A database failure that ended something other than a storing action: `failed` says what
// could not be done ("Действие не выполнено."); then the file, the cause and the remedy as
// databaseRefusal() tells them, without the promise that nothing was stored.
QString databaseFailureText(const QString& failed, const DbError& error);

}
