#pragma once
// The transfer act and the shift report as their windows show them, each read whole into one
// value before any box shows it.

#include "invoices/shown_document_window.h"
#include "shift/shift_report.h"

#include <optional>

namespace shift {

// A stored transfer act as its window shows it; a text the file holds no value for is empty.
struct TransferActShown {
    QString day;
    QString handedOver; // "Сдал"
    QString takenOver; // "Принял"
    QString total; // plain, as booked
    std::optional<GridSnapshot> lines; // none when the act has lost its table of lines
};
TransferActShown readTransferActShown(Database& db, const QString& number);

// A shift report as its window shows it: none of its figures when a stored report is not in the
// file; no journal lines when its copy of the journal is gone.
struct ShiftReportShown {
    std::optional<ShiftFigures> figures;
    GridSnapshot receipts;
    GridSnapshot issues;
};
ShiftReportShown readShiftReportShown(Database& db, const ReportChoice& choice);

}
