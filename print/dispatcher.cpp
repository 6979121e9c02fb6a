/*
 * Keeps the table of document keys and their routines in a function-local static, which is built
 * on first use, and calls RegisterPrintRoutines the first time any routine is looked up. Only the
 * twenty document keys can be registered. ScopedRoutine swaps an entry in for its lifetime and
 * then restores or removes it. A refusal becomes a message box followed by PrintRefused.
 */
#include "print/dispatcher.h"

#include "platform/msgbox.h"
#include "print/print_routines.h"
#include "store/database.h"

#include <QHash>
#include <stdexcept>

namespace {

QHash<QString, RegisteredRoutine>& table()
{
    static QHash<QString, RegisteredRoutine> routines;
    return routines;
}

bool isDocumentKey(QStringView key)
{
    return std::find(DocumentKeys::All.begin(), DocumentKeys::All.end(), key) != DocumentKeys::All.end();
}

}

void registerRoutine(QStringView key, PrintRoutine routine, PostPrintCleanup cleanup)
{
    if (!isDocumentKey(key))
        throw std::invalid_argument("not a document key: " + key.toString().toStdString());
    table().insert(key.toString(), {std::move(routine), std::move(cleanup)});
}

void registerDatabaseRoutine(QStringView key, PrintRoutine routine, PostPrintCleanup cleanup)
{
    registerRoutine(key, std::move(routine), std::move(cleanup));
    // registerRoutine has just inserted this key, so operator[] finds that entry and does not add
    // a default one; a key that is not a document key has already thrown.
    table()[key.toString()].readsDatabaseOnly = true;
}

void unregisterRoutine(QStringView key)
{
    table().remove(key.toString());
}

const RegisteredRoutine* findRoutine(const QString& key)
{
    static bool documentsRegistered = false;
    // The flag is set before registering, so a registration that itself looks up a routine does
    // not start the registration again.
    if (!documentsRegistered) {
        documentsRegistered = true;
        RegisterPrintRoutines();
    }
    const auto found = table().constFind(key);
    // The pointer addresses the entry stored in the hash, so registering or removing keys
    // afterwards may move or destroy what it points to.
    return found == table().constEnd() ? nullptr : &found.value();
}

ScopedRoutine::ScopedRoutine(QStringView key, PrintRoutine routine, PostPrintCleanup cleanup)
    : key_(key)
{
    // This lookup runs the first-time registration, so the saved entry is the program's own
    // routine, and that registration cannot later overwrite the test's routine.
    if (const RegisteredRoutine* existing = findRoutine(key.toString()))
        previous_ = *existing;
    registerRoutine(key, std::move(routine), std::move(cleanup));
}

ScopedRoutine::~ScopedRoutine()
{
    if (previous_)
        table().insert(key_.toString(), *previous_);
    else
        unregisterRoutine(key_);
}

void showPrintRefusal(const invoices::Refusal& refusal)
{
    // RefusalIcon::Stop shows the critical icon; any other icon shows the exclamation mark.
    const int icon = refusal.icon == invoices::RefusalIcon::Stop ? vbCritical : vbExclamation;
    MsgBox(refusal.text, vbOKOnly | icon, refusal.title);
}

void refusePrint(const invoices::Refusal& refusal)
{
    showPrintRefusal(refusal);
    throw PrintRefused();
}

void RemovePrintedCardFromChangeList(Database& db, const QString& cardNumber)
{
    db.execute(QStringLiteral("DELETE FROM izmen WHERE vnum = ?"), {cardNumber});
}

void DropRequisitionTable(Database& db)
{
    db.dropTable(QStringLiteral("treb"));
}
