#pragma once
// The program's shared modules: variables and procedures that every window may use.

#include <QString>
#include <cstdint>

// Module variables: which documents are being formed right now.
namespace Модуль1 {
inline bool IncomingInvoiceInProgress = false;
inline bool OutgoingInvoiceInProgress = false;
inline bool WithdrawalSheetInProgress = false;
inline bool TechCardInProgress = false;
inline bool MenuPlanInProgress = false;
inline bool TransferActInProgress = false;
}

namespace Модуль2 {
// The organisation and its structural department, as printed in every filled form.
inline QString OrgName;
inline QString DeptName;
// Offset in percent of the page width of the calculation column I, II, III or IV (0, 18, 36, 54).
inline std::int32_t CalcCardPrintColumn = 0;
// Puts the current materially responsible person into the main window's Label7.
void ShowResponsiblePerson();
}

namespace Модуль3 {
// Set from the menu plan window's box "Печатать без указания цен блюд".
inline bool MenuPrintWithoutPrices = false;
// Create the settings store and the main database when they are missing.
void CreateSettingsStore();
void CreateMainDatabase();
// True while the shift journal holds the transfer act booked as "расход".
bool TransferActAwaitsReport();
// Opens a web or mail address with the desktop's handler.
void ShellOpen(const QString& address);
}
