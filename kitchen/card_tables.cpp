/*
 * Builds the definitions of the two kinds of card-line table, each named by the card's number,
 * from three small field makers kept local to this file.
 */
#include "kitchen/card_tables.h"

namespace kitchen {

namespace {
FieldDef id() { return { QStringLiteral("id"), FieldType::Long, 0, true }; }
FieldDef text(const char* name, int size) { return { QString::fromLatin1(name), FieldType::Text, size }; }
FieldDef money(const char* name) { return { QString::fromLatin1(name), FieldType::Currency }; }
}

TableDef techCardLines(const QString& number)
{
    return { number,
        { id(), text("name", kProductNameSize), text("brutto", kMassSize), text("netto", kMassSize),
            text("ei", kUnitSize) } };
}

TableDef calcCardLines(const QString& number)
{
    // Only the priced fields, cena and summa, are Currency; the masses and the norm stay text.
    return { number,
        { id(), text("name", kProductNameSize), text("norm", kNormSize), money("cena"), money("summa"),
            text("ei", kUnitSize) } };
}

}
