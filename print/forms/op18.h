#pragma once
// The act on the handover of goods and containers when the materially
// responsible person changes, on the unified form ОП-18: blank for filling in
// by hand, or filled from one stored transfer act. Both sides of a sheet: the
// unified header and "Установлено:", the nine-column table with a page total
// at the foot of every page and the act total on the last, the signatures of
// the person handing over, the person taking over and the administration.

#include "print/forms/unified_header.h"
#include "print/staff_lookup.h"
#include "store/database.h"

#include <QString>
#include <optional>
#include <vector>

// One counted line of a transfer act as its line table keeps it.
struct TransferActLine {
    QString name;
    QString unit;          // "кг", "шт", "бан", "бут" or "уп"
    QString packageGrams;  // mass of one package in grams (DecimalText), packaged units only
    QString quantity;      // DecimalText, in the line's own unit
    Money price;           // of one unit of the line's own unit
    Money sum;
};

// What the filled form prints of one transfer act.
struct TransferAct {
    QString number;  // "АП00003"
    Date date;
    // Found in the staff list by the names the act holds; nullopt when the act
    // names nobody there (the line then carries no position and no name).
    std::optional<StaffEntry> handingOver;
    std::optional<StaffEntry> takingOver;
    std::vector<TransferActLine> lines;
};

// The nine columns of the act's table, between 4 and 96, open at both sides.
const ColumnGrid& ActTableColumns();

// The stored act of this number with its lines in the order they were entered
// and its two persons looked up in the staff list; nullopt when there is no act
// of this number or its line table is missing.
std::optional<TransferAct> loadTransferAct(Database& database, const QString& number);

// The blank for filling in by hand: the print routine of the key
// "Акт о передаче товаров и тары при смене материально ответственного лица".
void PrintTransferActBlank(PrintJob& job);
// The filled form of one act, the three tones and, on a printer that prints both
// sides, the two-sided notice first.
void printTransferAct(PrintJob& job, const TransferAct& act);

// Prints the stored act of this number. An act that is missing, or whose line
// table is missing, is refused with a message before any tone or notice.
void printStoredTransferAct(PrintJob& job, Database& database, const QString& number);
// The print routine of the key "Акт передачи": the act whose number the
// transfer act window showed when it asked for the print.
void PrintTransferAct(PrintJob& job);
// Registers both routines with the print dispatcher.
void RegisterTransferAct();
