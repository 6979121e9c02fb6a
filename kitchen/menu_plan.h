#pragma once
// Menu plans: the dishes planned for one day with their portions and sale prices. A plan
// moves no stock; its header row lives in `menu`, its dishes in a table named by its number.

#include "store/documents.h"
#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kitchen {

using invoices::Outcome;
using invoices::Refusal;

// Menu plans: headers in menu, numbers "ПМ" + five digits.
const DocumentKind& menuPlan();

// The table of a plan's dishes, named by the plan's number; its field order is binding
// (the window's grid and the dish dialog read the columns by position).
TableDef menuPlanLinesTable(const QString& number);

// Characters of the portions field `col`.
inline constexpr int kMenuPortionsSize = 10;
// Characters of the author `mol` ("Составил"), who is also the requester of the plan's requisition.
inline constexpr int kMenuAuthorSize = 30;

// Begins a plan dated `today`: its number, header row and dish table, all or nothing.
QString beginMenuPlan(Database& db, const Date& today);
// Removes a plan, its dish table and header row, all or nothing.
void discardMenuPlan(Database& db, const QString& number);

// True for a plan begun and never applied: the apply gives a plan its menu date. A plan a run
// left so when it ended abruptly is such a plan.
bool menuPlanInProgress(Database& db, const QString& number);

struct MenuPlanHeader {
    Date made; // the day the plan was begun
    std::optional<Date> menuDate; // set when the plan was applied
    QString author;
};
std::optional<MenuPlanHeader> readMenuPlanHeader(Database& db, const QString& number);

// The plan list, newest plan first: "25.12.2007 / ПМ00007", "ПМ00008" for a plan without
// a menu date.
QStringList menuPlanList(Database& db);
// The plan number of a list entry.
QString planNumberOfEntry(const QString& entry);

// Stores the menu date (typed dd.mm.yyyy) and the author of a plan, after refusing an empty
// (or blank) date or author, an author its field cannot keep, a plan without dishes, a date that is no day and a plan that is gone.
Outcome applyMenuPlan(Database& db, const QString& number, const QString& menuDate, const QString& author);

// A dish as its calculation card gives it to a plan.
struct MenuDish {
    QString name;
    QString recipe; // the recipe number of its technological card
    QString yield; // grams of one portion, as text
    QString card; // the number of its calculation card
    QString group;
    Money price; // sale price of one portion
};

// Adds a dish in the portions typed; changes the portions of a line (its price stays). The sum
// is the price times the exact portions, to kopecks. Nothing is written when refused.
Outcome addMenuDish(Database& db, const QString& number, const MenuDish& dish, const QString& portions);
Outcome changeMenuDishPortions(Database& db, const QString& number, qint64 lineId, const QString& portions);
Outcome deleteMenuDish(Database& db, const QString& number, qint64 lineId);

int menuDishCount(Database& db, const QString& number);

// The plan a dish dialog was opened for has been abandoned, deleted or is no longer shown.
Refusal menuPlanGoneRefusal();
Refusal menuPlanMissingRefusal(const QString& number);

}
