#pragma once
// What an invoice action tells the user when it refuses to go through.

#include "store/database.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace invoices {

enum class RefusalIcon { Exclamation, Stop };

struct Refusal {
    QString text;
    QString title;
    RefusalIcon icon = RefusalIcon::Exclamation;
};

// An action that went through returns no refusal.
using Outcome = std::optional<Refusal>;

// The refusal of a document begun or posted while a transfer act waits for its shift report.
Refusal transferActRefusal();

// The refusal of a document that would move goods while the transfer act `number` is being formed
// (or was left unfinished): the act counts the stock as it stands, and its apply replaces the
// stock by what it counted.
Refusal transferActFormingRefusal(const QString& number);

// The refusal of a new transfer act while the act `number` is begun and not applied, in the
// window or left unfinished by a run that ended abruptly: one act at a time counts the stock.
Refusal transferActUnfinishedRefusal(const QString& number);

// The refusal to apply the act `number` once the act `later`, begun after it, has been applied:
// its count is older than the stock it would replace, and it can only be cancelled.
Refusal transferActOutdatedRefusal(const QString& number, const QString& later);

// The refusal to apply the act `number` while the act `other` is begun and not applied beside it
// (a file from before one act at a time was kept): either count may be the newer one.
Refusal transferActBesideAnotherRefusal(const QString& number, const QString& other);

// The refusal of a line dialog whose invoice has been posted or cancelled since it opened.
Refusal invoiceGoneRefusal();

// The stock documents a run can leave unfinished when it ends abruptly.
enum class UnfinishedDocument { IncomingInvoice, IssueInvoice, WithdrawalSheet, TransferAct };

// The refusal to print such a document before it is finished: it moved no stock, and on paper it
// would pass for one that did.
Refusal unfinishedPrintRefusal(UnfinishedDocument document, const QString& number);

// A text that does not fit the field it is stored in.
Refusal tooLongRefusal(const QString& caption, int maxLength);

// A text holding a control character (a pasted line break, a tab, a NUL) that its field
// cannot keep.
Refusal controlCharacterRefusal(const QString& caption);

// A write that the database refused; nothing of the action was stored. A failure of the
// database file is told in the user's words: which file, what stood in its way (another
// program holding it, no right to write, the file gone, the disk full) and what to do; the
// engine's own text follows only as a detail line.
Refusal databaseRefusal(const QString& action, const std::exception& error);

// A database failure that ended something other than a storing action: `failed` says what
// could not be done ("Действие не выполнено."); then the file, the cause and the remedy as
// databaseRefusal() tells them, without the promise that nothing was stored.
QString databaseFailureText(const QString& failed, const DbError& error);

// The same for a start that cannot go on: the remedy ends with starting the program again, not
// with repeating an action.
QString startFailureText(const QString& failed, const DbError& error);

// Whether the failure is the database file's own (another program holding it, no right to
// write, the file gone, the disk full, a file that cannot be read or is not a database), not
// the refusal of one statement (a document without its line table).
bool isFileFailure(const DbError& error);

// A window whose lists or document could not be read from its database file: the lists it
// shows may be empty or short of what the storeroom holds.
Refusal unreadListsRefusal(const DbError& error);

// What stood in the way of writing into a folder.
enum class FolderTrouble {
    NoRight,  // no right to write there, or a disk that may only be read
    NoSpace,  // the disk is full
    Missing,  // the folder is not there: removed, or its disk disconnected
    InAFilesPlace,  // the folder stands where the program makes a file of its own
    Other,
};

// A folder the program must write into before it starts (the lock it holds while it runs, the
// folder of a database file, where the engine keeps the file's journal) that could not be
// written, or a folder standing where the program makes a file of its own: `failed`, the folder
// on a line of its own, the cause and the remedy, which ends with starting the program again.
QString folderFailureText(const QString& failed, const QString& folder, FolderTrouble trouble);

}
