#include "print/print_routines.h"

#include "print/invoice_duplicate.h"
#include "print/stock_sheet.h"

void RegisterPrintRoutines()
{
    RegisterIncomingInvoiceDuplicate();
    RegisterStockComparisonSheet();
}
