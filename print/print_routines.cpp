/*
 * Registers every printed document's print routine with the dispatcher by calling each document
 * file's own registration function in turn, so the dispatcher can find a routine by its key.
 */
#include "print/print_routines.h"

#include "print/forms/op1.h"
#include "print/forms/op14.h"
#include "print/forms/op18.h"
#include "print/forms/op2.h"
#include "print/forms/op21.h"
#include "print/forms/op3.h"
#include "print/forms/op4.h"
#include "print/forms/op6.h"
#include "print/forms/tech_card.h"
#include "print/invoice_duplicate.h"
#include "print/stock_sheet.h"

// Makes eleven calls, one for each document whose header is included above.
void RegisterPrintRoutines()
{
    RegisterIncomingInvoiceDuplicate();
    RegisterStockComparisonSheet();
    RegisterIssueInvoice();
    RegisterMenuPlan();
    RegisterStaffMealAct();
    RegisterRequisition();
    RegisterWithdrawalSheet();
    RegisterTransferAct();
    RegisterGoodsReport();
    RegisterTechCard();
    RegisterCalcCard();
}
