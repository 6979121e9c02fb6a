#pragma once
// The line table of a document, named by the document's number, as a filled
// form reads it: every line in the order it was entered.

#include "store/database.h"
#include "store/recordset.h"

#include <QString>
#include <functional>

// Hands `take` each line of the table of this number in the order of entry.
// A number that names no document, or a document whose table is gone, has no
// lines; any other failure of the database passes on.
void forEachDocumentLine(Database& database, const QString& number, const std::function<void(const Recordset&)>& take);
