#pragma once
// The life of a storeroom document before its posting: the number it gets, its header row,
// its own table of lines, and the cancelling of an unfinished document. Every kind of
// document that keeps its lines in a table named after its number begins and ends here.

#include "store/database.h"
#include "store/date.h"
#include "store/money.h"

#include <QString>
#include <optional>

struct DocumentKind {
    QString headerTable; // the table of the documents' headers (fields date and vnum)
    QString prefix; // the two letters that begin every number of this kind
    TableDef (*lineTable)(const QString& number);
    // A stored line amount as it is printed, shown and added into the document's total, for kinds
    // with a total (documentLineAmount): the total is the sum of these, so that a column always
    // adds up to it.
    Money (*lineAmount)(const Money& stored) = nullptr;
};

// A stored line amount of any document as it is printed, shown and added into every total: to
// kopecks, half to even, as it is rounded when stored. A line stored before amounts were rounded
// on storing keeps its four decimals in the file and is rounded here the same way, so that a
// printed column always adds up to the total under it.
inline Money documentLineAmount(const Money& stored)
{
    return stored.rounded(2, Rounding::HalfToEven);
}

// What a browse list shows of a document: its usual text, or its own number while that text is
// empty. A document begun and not yet posted has no supplier's number, person or dish yet, and
// two of one day would read alike: each is told apart by its number before it is picked.
inline QString listedText(const QString& usual, const QString& number)
{
    return usual.isEmpty() ? number : usual;
}

// The number that follows `lastNumber`; the first number of a kind when there is none.
// The digits grow past five when they must: ПН99999 is followed by ПН100000.
QString nextDocumentNumber(const QString& prefix, const QString& lastNumber);

// Begins a document dated `today`: takes the number after the newest one (skipping a number
// whose header row or line table exists already), writes the header row and creates the line
// table, all or nothing. Returns the new number.
QString beginDocument(Database& db, const DocumentKind& kind, const Date& today);

// Removes an unfinished document, its line table and its header row, all or nothing.
void cancelDocument(Database& db, const DocumentKind& kind, const QString& number);

// The day a document was begun, from its header row; none when it has no header.
std::optional<Date> headerDate(Database& db, const DocumentKind& kind, const QString& number);

void deleteDocumentLine(Database& db, const QString& number, qint64 lineId);

// Called in the transaction that applies a document: its lines are never written again, so the
// file forgets the counter that numbered them. The engine looks a table's counter up among all
// the counters, one by one, at every line written: only the counters of the documents still
// being formed and of the books written every day are kept, however many documents were applied.
void closeLineNumbering(Database& db, const QString& number);

// Number of lines of the document.
int lineCount(Database& db, const QString& number);
