#include "kitchen/requisition.h"

#include "kitchen/ingredients.h"
#include "store/recordset.h"

namespace kitchen {

TableDef requisitionTable()
{
    return { kRequisitionTable,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, 30 },
            { QStringLiteral("col"), FieldType::Text, kRequisitionTotalSize } } };
}

Outcome buildRequisition(Database& db, const QString& planNumber)
{
    // The plan and its cards are read in the transaction that writes the requisition: one hold
    // of the file for every card instead of one per card, and the totals are those of the cards
    // as they stand when the requisition is written.
    auto transaction = db.transaction();
    std::vector<DishPortions> dishes;
    for (auto lines = db.openRecordset(
             QStringLiteral("SELECT name, numkk, col FROM %1 ORDER BY id").arg(Database::docTable(planNumber)));
         !lines.eof(); lines.MoveNext())
        dishes.push_back({ lines.text(0), lines.text(1), lines.quantity(2) });
    if (dishes.empty())
        return Refusal { QStringLiteral("В плане-меню нет ни одного блюда: требование не выписано !"),
            QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    auto exploded = explodeDishes(db, dishes);
    if (auto* refusal = std::get_if<Refusal>(&exploded))
        return *refusal;
    const auto& needs = std::get<std::vector<IngredientNeed>>(exploded);
    std::vector<QString> totals;
    totals.reserve(needs.size());
    for (const IngredientNeed& need : needs) {
        std::optional<QString> total = need.text(kRequisitionTotalSize);
        if (!total)
            return Refusal { QStringLiteral("Количество продукта \"%1\" не умещается в %2 знаков !")
                                 .arg(need.name())
                                 .arg(kRequisitionTotalSize),
                QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
        totals.push_back(*total);
    }

    // A requisition whose print was cancelled or failed is still here: the new one replaces it.
    if (db.tableExists(kRequisitionTable))
        db.dropTable(kRequisitionTable);
    db.createTable(requisitionTable());
    for (std::size_t i = 0; i < needs.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO treb (name, col) VALUES (?, ?)"), { needs[i].name(), totals[i] });
    transaction.commit();
    return std::nullopt;
}

}
