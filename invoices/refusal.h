#pragma once
// What an invoice action tells the user when it refuses to go through.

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

// Shows the refusal in a message box with an OK button.
void showRefusal(const Refusal& refusal);

// The refusal of a document begun or posted while a transfer act waits for its shift report.
Refusal transferActRefusal();

// The refusal of a line dialog whose invoice has been posted or cancelled since it opened.
Refusal invoiceGoneRefusal();

// A text that does not fit the field it is stored in.
Refusal tooLongRefusal(const QString& caption, int maxLength);

// A write that the database refused; nothing of the action was stored.
Refusal databaseRefusal(const QString& action, const std::exception& error);

// Runs one storing action; when the database refuses it, tells the user that nothing
// was stored and returns false. The action's own transaction has been rolled back by then.
template <class Work> bool storeGuarded(const QString& action, Work&& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        showRefusal(databaseRefusal(action, error));
        return false;
    }
}

}
