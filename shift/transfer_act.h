#pragma once
// The transfer act: the stock counted line by line and handed over from one materially
// responsible person to the next. Its header row lives in smena, its lines in a table of its
// own named by its number ("АП" + five digits). Applying it replaces the whole stock by the
// counted lines and books it in the shift journal.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/documents.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <optional>

namespace shift {

// The line table of an act, columns in this order:
// id, name, ei (the line's own unit), em (grams of one package; packages only), ec (price of
// one unit), kc (price of one unit of the line's own unit), kk (quantity in that unit, as
// DecimalText), kat (product group), summa (kc × kk in whole kopecks).
TableDef transferActLineTable(const QString& number);

// Transfer acts: headers in smena, numbers "АП" + five digits, lines in transferActLineTable.
const DocumentKind& transferAct();

// Characters of the act's texts: a line's name and group, and each person of the header
// ("Сдал" smena.sdal, "Принял" smena.prin).
inline constexpr int kActNameSize = 30;
inline constexpr int kActGroupSize = 30;
inline constexpr int kActPersonSize = 30;
// Characters of a line's grams of one package (em) and counted quantity (kk), as the stock lot
// the act's apply puts back keeps them.
inline constexpr int kActGramsSize = 10;
inline constexpr int kActQuantitySize = 10;

// The line sum of a price and a quantity: exact, rounded to kopecks half to even; MoneyOverflow
// when it does not fit a Currency field.
Money lineSum(const Money& price, const Quantity& quantity);

// Begins an act dated `today`; `number` then holds the new act's number. All or nothing.
// Refused while an applied act waits for its shift report, and while another act is begun and
// not applied (in the window, or left unfinished by a run that ended abruptly): `number` then
// names that act, for the window to offer it.
invoices::Outcome beginTransferAct(Database& db, const Date& today, QString& number);

// True while the act has its header row and has not been applied.
bool transferActInProgress(Database& db, const QString& number);

// The first act begun after the act `number` that has been applied since; none when there is none.
// An act with one is outdated: its count is older than the stock.
std::optional<QString> actAppliedAfter(Database& db, const QString& number);

// Another act begun and not applied beside the act `number`, the oldest first.
std::optional<QString> otherActInProgress(Database& db, const QString& number);

// Drops an act being formed, its lines and its header row, all or nothing; an applied act,
// or one that is gone already, is left as it is.
void cancelTransferAct(Database& db, const QString& number);

// A line as the line dialog's boxes hold it.
struct TransferActLineEntry {
    QString name;
    QString group;
    QString unit;
    QString grams; // mass of one package in whole grams
    QString price; // price of one unit of the chosen unit
    QString quantity; // in the chosen unit
};

// Checks a typed line, its sum (price × quantity) included; a refusal names the box that is wrong.
invoices::Outcome checkTransferActLine(const TransferActLineEntry& entry);

// The refusal of a change to an act that has been applied or cancelled meanwhile.
invoices::Refusal actGoneRefusal();

// Adds a line to the act being formed; refused when the act's total would no longer fit.
invoices::Outcome addTransferActLine(Database& db, const QString& number, const TransferActLineEntry& entry);
// Sets the counted quantity of a line; its sum follows at the line's price. Refused, naming the
// quantity, when the line's sum or the act's total would no longer fit.
invoices::Outcome changeTransferActQuantity(
    Database& db, const QString& number, qint64 lineId, const QString& quantity);
invoices::Outcome deleteTransferActLine(Database& db, const QString& number, qint64 lineId);

// The act total: the sum of its line sums.
Money transferActTotal(Database& db, const QString& number);

// Appends the whole stock to the act being formed, in name order: a line per lot, and a packaged
// lot as its whole packages followed by what is left of an opened package in kilograms. Refused,
// writing nothing, when a line's sum or the act's total does not fit.
invoices::Outcome fillTransferActFromStock(Database& db, const QString& number);

// How the apply books the act: "расход" (it then waits for the shift report) or, for the very
// first act of a storeroom, "приход".
enum class ActBooking { Issue, Receipt };

struct TransferActHandover {
    QString number;
    QString handedOver; // "Сдал"
    QString takenOver; // "Принял"
    ActBooking booking = ActBooking::Issue;
};

// Checks the persons (a box of blanks is empty), the act, every line with its sum, the act's
// total and the shift lock, that no act begun after it has been applied and none is begun beside
// it, builds the new stock in memory,
// then in one transaction replaces the stock, completes the header with the persons and the act
// total and books the act in the shift journal. Lines of one product at one price per kilogram
// merge: pieces only with pieces, packages only with packages of the same unit and mass, while
// kilograms join the lot in kilograms or packages of their name and price. Database failures
// throw after the rollback.
invoices::Outcome applyTransferAct(Database& db, const TransferActHandover& handover);

}
