#pragma once
// How a window tells the user that an action refused to go through.

#include "invoices/refusal.h"

namespace invoices {

// Shows the refusal in a message box with an OK button.
void showRefusal(const Refusal& refusal);

// Called in the catch block of a window's reading of its lists or of the document it shows.
// When the database file failed, the user is told so with the words every failure of the file
// gets, once for all the window reads before control returns to the event loop (an opening or
// a pick reads several lists); any other failure, such as a document without its line table,
// leaves it to the catch block.
void tellUnreadLists();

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
