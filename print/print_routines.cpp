#include "print/print_routines.h"

void RegisterPrintRoutines()
{
}
