#include "print/print_routines.h"

#include "print/dispatcher.h"
#include "print/invoice_duplicate.h"
#include "print/stock_sheet.h"

void RegisterPrintRoutines()
{
    registerRoutine(DocumentKeys::IncomingInvoiceDuplicate, PrintIncomingInvoiceDuplicate);
    registerRoutine(DocumentKeys::StockComparisonSheet, PrintStockComparisonSheet);
}
