#pragma once
// The print dispatcher's table: each document key with its print routine and
// the clean-up that follows a routine that returned normally. The routines of
// the documents register here when the program starts; a key without a
// registered routine prints nothing, like an unknown key.

#include "invoices/refusal.h"
#include "print/document_keys.h"
#include "print/page_model.h"

#include <QString>
#include <functional>
#include <optional>

using PrintRoutine = std::function<void(PrintJob& job)>;
// A clean-up reads what it needs from the job that printed: its inputs and its database.
using PostPrintCleanup = std::function<void(PrintJob& job)>;

struct RegisteredRoutine {
    PrintRoutine routine;
    PostPrintCleanup cleanup;  // may be empty
    // The routine reads its document only from the database, by the number the request
    // recorded: it prints that document even when the requesting window has been closed
    // or shows another one since. A routine that reads a window's boxes needs the window.
    bool readsDatabaseOnly = false;
};

// What a routine throws when it refuses to print the document asked for (a
// date that does not read, a document without lines) after telling the user
// why: nothing reaches the printer, the clean-up does not run and the dialog
// stays open with its key, printer and copies, so that the user can mend the
// document and print again.
class PrintRefused : public std::exception {
public:
    const char* what() const noexcept override { return "print refused"; }
};
// Shows a routine's refusal in a message box with an OK button.
void showPrintRefusal(const invoices::Refusal& refusal);
// Shows the refusal, then throws PrintRefused.
[[noreturn]] void refusePrint(const invoices::Refusal& refusal);

// Registers the routine of one of the twenty keys (a later registration
// replaces an earlier one); throws std::invalid_argument for any other key.
void registerRoutine(QStringView key, PrintRoutine routine, PostPrintCleanup cleanup = {});
// Registers a routine that reads its document only from the database.
void registerDatabaseRoutine(QStringView key, PrintRoutine routine, PostPrintCleanup cleanup = {});
void unregisterRoutine(QStringView key);
// The routine of exactly this key; nullptr when none is registered.
const RegisteredRoutine* findRoutine(const QString& key);

// A registration for the length of a test; the previous one comes back afterwards.
class ScopedRoutine {
public:
    ScopedRoutine(QStringView key, PrintRoutine routine, PostPrintCleanup cleanup = {});
    ~ScopedRoutine();
    ScopedRoutine(const ScopedRoutine&) = delete;
    ScopedRoutine& operator=(const ScopedRoutine&) = delete;

private:
    QStringView key_;
    std::optional<RegisteredRoutine> previous_;
};

// The clean-ups of the dispatcher's table, each on the main database.
// After a calculation card: the printed card leaves the list of changed cards.
void RemovePrintedCardFromChangeList(Database& db, const QString& cardNumber);
// After the requisition of a menu plan: its scratch table "treb" is dropped.
void DropRequisitionTable(Database& db);
