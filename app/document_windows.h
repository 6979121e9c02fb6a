#pragma once
// What the document windows share: the staff list their person boxes offer, and the question
// put before a document being formed is abandoned.

#include <QString>
#include <QStringList>

// The staff names in the order the staff table keeps them; those read so far when it fails (a
// person can still be typed).
QStringList staffNames();

// Asks "Текущая операция не закончена ! / Отменить формирование документа ?"; true on OK.
bool confirmAbandon();
