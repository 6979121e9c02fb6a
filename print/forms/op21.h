#pragma once
// The act on meals issued to the organisation's staff, unified form ОП-21,
// printed blank for filling in by hand: the unified header with the approval
// block, a table of dishes of 27 empty rows with its total row, and the lines
// of the person responsible for the prices and of the act's author.

#include "print/page_model.h"

// The table of the form: nine columns between 4 and 96, open at both sides.
const ColumnGrid& StaffMealColumnGrid();

// The print routine of the key "Акт на отпуск служ питания".
void PrintStaffMealActBlank(PrintJob& job);
// Registers it with the print dialog.
void RegisterStaffMealAct();
