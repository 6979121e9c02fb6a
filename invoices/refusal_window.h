#pragma once
// How a window tells the user that an action refused to go through.

#include "invoices/refusal.h"

namespace invoices {

// Shows the refusal in a message box with an OK button.
void showRefusal(const Refusal& refusal);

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
