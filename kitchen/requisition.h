#pragma once
// The storeroom requisition of a menu plan: the products its dishes need, worked out from
// their calculation cards and left in the scratch table `treb` for the requisition print,
// which drops the table after printing.

#include "invoices/refusal.h"
#include "store/database.h"

#include <QString>

namespace kitchen {

using invoices::Outcome;

inline const QString kRequisitionTable = QStringLiteral("treb");
// Characters of a requisition total.
inline constexpr int kRequisitionTotalSize = 12;

// id, product name, total in kilograms (pieces for "шт") as DecimalText.
TableDef requisitionTable();

// Refuses a plan without dishes, a dish whose card is gone and a total too large for its field;
// then, all or nothing, replaces any `treb` left by an earlier requisition with the new one:
// one row per product and way of counting, in the order products first appear.
Outcome buildRequisition(Database& db, const QString& planNumber);

}
