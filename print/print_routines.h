#pragma once
// The print routines of the documents, registered with the print dialog's
// dispatcher under their document keys. Called once when the program starts.

void RegisterPrintRoutines();
