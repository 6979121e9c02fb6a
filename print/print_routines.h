#pragma once

// Registers the print routine of every document with the dispatcher. Each
// printed document's file offers a registration function of its own, called
// from here; the dispatcher runs this once, before it first looks up a key.
void RegisterPrintRoutines();
