#pragma once
// The sheets, plans and cards of the kitchen windows as a window shows them, each read whole,
// under one hold of the file, before a box is filled: a pick whose document cannot be read
// leaves the window showing the document it showed, and its list back on that document.

#include "kitchen/calc_cards.h"
#include "kitchen/tech_cards.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "store/database.h"

#include <optional>

namespace kitchen {

// A withdrawal sheet as its window shows it.
struct ShownSheet {
    QString number;
    QString date; // these four are empty for a sheet that is gone
    QString department;
    QString person;
    // The totals booked when it was applied; a sheet being formed shows the sums of its lines.
    QString costTotal;
    QString saleTotal;
    std::optional<GridSnapshot> lines;
};
ShownSheet readShownSheet(Database& db, const QString& number, bool forming);

// A menu plan as its window shows it.
struct ShownPlan {
    QString number;
    QString made; // empty for a plan that is gone
    // None until the plan is applied: a plan being formed keeps the date and author typed.
    std::optional<QString> menuDate;
    QString author;
    std::optional<GridSnapshot> lines;
};
ShownPlan readShownPlan(Database& db, const QString& number);

// A technological or calculation card as its window shows it; none when the card is gone.
template <class Card> struct ShownCard {
    Card card;
    std::optional<GridSnapshot> lines;
};
std::optional<ShownCard<TechCard>> readShownTechCard(Database& db, const QString& number);
std::optional<ShownCard<CalcCard>> readShownCalcCard(Database& db, const QString& number);

// Puts a list of documents back on the entry of the document still shown, raising no pick; no
// entry is picked when that document is not listed.
void keepEntryOf(ComboBox* list, const QString& number, QString (*numberOfEntry)(const QString&));
// Puts a list of cards back on the row of the card still shown, raising no pick; no row stays
// picked when that card is not listed.
void keepRowOf(DataGrid* list, int numberColumn, const QString& number);

}
