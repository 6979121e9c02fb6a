#pragma once
// What the document windows share: the staff list their person boxes offer, the question put
// before a document being formed is abandoned, and the run of an action that may refuse.

#include "app/databases.h"
#include "invoices/refusal_window.h"

#include <QString>
#include <QStringList>

// The staff names in the order the staff table keeps them; those read so far when it fails (a
// person can still be typed).
QStringList staffNames();

// Asks "Текущая операция не закончена ! / Отменить формирование документа ?"; true on OK.
bool confirmAbandon();

// Runs one storing action on the program's database; `work` returns its refusal, if any. A
// refusal or a database failure is told to the user and gives false; true when it went through.
template <class Work> bool carriedOut(const QString& action, Work&& work)
{
    invoices::Outcome refusal;
    if (!invoices::storeGuarded(action, [&] { refusal = work(mainDatabase()); }))
        return false;
    if (refusal) {
        invoices::showRefusal(*refusal);
        return false;
    }
    return true;
}
