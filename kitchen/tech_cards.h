#pragma once
// Technological cards: the recipe of one portion of a dish, the products with their gross
// and net masses, under a header with the dish, its recipe number, yield, technology and
// group. A card is begun (number, day, empty line table), filled line by line, and applied;
// an applied card may be changed and applied again; an unfinished one is discarded whole.
//
// Every operation checks first and writes in one transaction; a refusal leaves every
// table as it was, and a database failure throws after the rollback.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/recordset.h"

#include <QString>
#include <optional>
#include <vector>

namespace kitchen {

using invoices::Outcome;
using invoices::Refusal;

// The header of a card as stored. A card begun and never applied has only its number and day.
struct TechCard {
    QString number;
    Date date;
    QString recipe;      // numttk
    QString name;        // the dish
    QString yield;       // vihod, grams of one portion as typed
    QString technology;  // tech, "-" for none
    QString group;       // kat
    bool applied() const { return !name.isEmpty(); }
};

std::optional<TechCard> readTechCard(Database& db, const QString& number);

// The cards of a dish group, every card for "ВСЕ БЛЮДА", in the fields of tkarta, by dish. A card
// begun and never applied has no dish yet: it stands first, its number in the dish's place
// (listedText), so that two of them can be told apart before one is picked.
Recordset techCardList(Database& db, const QString& group);

// The card begun last of those never applied; none when every card is applied.
std::optional<QString> newestUnfinishedTechCard(Database& db);

// Begins a card dated `today`: the number after the highest one given, its header row with
// the number and the day, and its empty line table. Returns the number.
QString beginTechCard(Database& db, const Date& today);

// What the card window holds of the header when the card is applied.
struct TechCardHeader {
    QString number;
    QString recipe;
    QString name;
    QString yield;
    QString technology;
    QString group;  // "__" while none is chosen
};

// Stores the header of a card being formed or changed. Refuses a missing (or blank) field
// ("Заполните все поля"), a missing technology ("Опишите технологию или поствьте '-'"),
// a text its field cannot keep, and a card that no longer exists.
Outcome applyTechCard(Database& db, const TechCardHeader& header);

// Removes an unfinished card: its line table and its header row.
void discardTechCard(Database& db, const QString& number);

// One product of a portion as the line dialog holds it; the masses as typed.
struct TechCardLineEntry {
    QString name;
    QString unit;
    QString gross;
    QString net;
};

// The line as stored: a mass with a comma is kept with a point.
struct TechCardLine {
    qint64 id = 0;
    QString name;
    QString gross;
    QString net;
    QString unit;
};

// Lines of the card in their order; none when the card has no line table.
std::optional<std::vector<TechCardLine>> readTechCardLines(Database& db, const QString& number);

// Adds a product to the card. Refuses empty boxes ("Заполните все поля"), a mass that is not
// a number above zero of at most ten characters, and a card whose line table is gone.
Outcome addTechCardLine(Database& db, const QString& number, const TechCardLineEntry& entry);
// Changes the two masses of a line; the product and its unit stay.
Outcome changeTechCardLine(Database& db, const QString& number, qint64 lineId, const QString& gross,
    const QString& net);
Outcome deleteTechCardLine(Database& db, const QString& number, qint64 lineId);

// The refusal of a line dialog whose card is no longer being formed or changed.
Refusal techCardGoneRefusal();

}
