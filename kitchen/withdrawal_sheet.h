#pragma once
// Daily withdrawal sheets: the dishes issued during a day to a receiving department, each
// with its portions at accounting and sale prices. Applying a sheet writes the ingredients of
// its dishes off the stock lots, oldest lot first, records one issue per product and books
// the sheet in the shift journal.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/documents.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace kitchen {

using invoices::Outcome;
using invoices::Refusal;

// Withdrawal sheets: headers in zabor, numbers "ЗЛ" + five digits.
const DocumentKind& withdrawalSheet();

// The table of a sheet's dishes, named by the sheet's number; its field order is binding
// (the window's grid reads the columns by position).
TableDef withdrawalSheetLinesTable(const QString& number);

// The sheet's name in issues and in the shift journal.
inline const QString kWithdrawalDocument = QStringLiteral("ЗАБОРНЫЙ ЛИСТ");
inline constexpr int kMaxSheetLines = 25;
inline constexpr int kSheetPortionsSize = 4; // kol
inline constexpr int kSheetDishNameSize = 30; // name
inline constexpr int kSheetHeaderTextSize = 50; // poluchat, mol

// Begins a sheet dated `today`: its number, header row and dish table, all or nothing.
// Refused while a transfer act is being formed or waits for its shift report.
std::variant<QString, Refusal> beginWithdrawalSheet(Database& db, const Date& today);
// True while the sheet has its header row and has not been applied.
bool withdrawalSheetInProgress(Database& db, const QString& number);
// Removes an unfinished sheet, its dish table and header row, all or nothing; an applied sheet,
// whose stock has been written off, is left as it is.
void discardWithdrawalSheet(Database& db, const QString& number);

// The sheet list, newest day first and within a day the newest sheet first:
// "05.12.2007 / ЗЛ00012".
QStringList withdrawalSheetList(Database& db);
QString sheetNumberOfEntry(const QString& entry);

struct StoredSheetHeader {
    Date date;
    QString department; // empty until applied
    QString person;
    std::optional<Money> costTotal; // set when applied
    std::optional<Money> saleTotal;
};
std::optional<StoredSheetHeader> readWithdrawalSheetHeader(Database& db, const QString& number);

// A dish as its calculation card gives it to a sheet.
struct SheetDish {
    QString card; // the number of its calculation card
    QString name;
    Money cost; // accounting price of one portion
    Money price; // sale price of one portion
};

// Adds a dish in the portions typed (a sheet holds at most 25), changes the portions of a
// line (its prices stay) or removes a line. Sums are the prices times the exact portions, to kopecks.
// Only a sheet being formed takes them; nothing is written when refused.
Outcome addSheetDish(Database& db, const QString& number, const SheetDish& dish, const QString& portions);
Outcome changeSheetDishPortions(Database& db, const QString& number, qint64 lineId, const QString& portions);
Outcome deleteSheetDish(Database& db, const QString& number, qint64 lineId);

struct SheetTotals {
    Money cost; // at accounting prices
    Money sale; // at sale prices
};
// The sums of the sheet's line amounts (documentLineAmount): what the window shows, the journal books
// and the printed sheet totals.
SheetTotals sheetTotals(Database& db, const QString& number);

// The header as the window holds it when the sheet is applied.
struct SheetHeader {
    QString number;
    QString department;
    QString person;
};

// A product of the sheet that the stock does not cover.
struct Shortage {
    QString name;
    Quantity needed;
    Quantity onHand;
};

// Everything an apply writes, worked out beforehand.
struct WithdrawalPlan {
    SheetHeader header;
    Date day; // the day the sheet was begun: the date of its issues and journal entry
    SheetTotals totals;
    struct Issue {
        QString name;
        Quantity quantity; // kilograms, or pieces
    };
    std::vector<Issue> issues; // one per product and way of counting, in first-appearance order
    struct LotAfter {
        qint64 id;
        Quantity onHand; // zero: the lot is used up
    };
    std::vector<LotAfter> lots;
    std::vector<Shortage> shortages;
};

// Reads only: refuses an empty (or blank) department or person, texts their fields cannot keep, a sheet that is
// gone, applied already or has no dish, a dish without positive portions or whose card is gone, while a transfer
// act is being formed or waits for its report, and a lot rest that does not fit its field; otherwise explodes the
// dishes through their cards (each product's total rounded once to five decimals, half to even)
// and takes each total off the lots of its product and unit kind, oldest first.
std::variant<WithdrawalPlan, Refusal> planWithdrawal(Database& db, const SheetHeader& header);

// Writes a plan in one transaction: the lots, one issue per product (its full total, also where
// the stock fell short), the header with the totals, and the journal entry. Refused, writing
// nothing, when a transfer act has been begun or booked since the plan was made. A failure throws
// after the rollback.
Outcome postWithdrawal(Database& db, const WithdrawalPlan& plan);

// The question put before a write-off the stock does not cover.
QString shortageQuestion(const std::vector<Shortage>& shortages);
inline const QString kShortageTitle = QStringLiteral("НЕХВАТКА ПРОДУКТОВ");

// The refusal of a line dialog whose sheet has been applied or cancelled since it opened.
Refusal sheetGoneRefusal();
Refusal sheetFullRefusal();

}
