/*
 * Wraps the invoice operations for the windows that share them. Beginning, cancelling and posting
 * each run inside storeGuarded under an action name, and a refusal the operation itself returns is
 * shown through showRefusal, so every caller gets only a bool or an optional. The print checks
 * call the database directly and report any exception once, then count it as a refusal. The
 * questions about abandoned or unfinished invoices are asked with MsgBox.
 */
#include "invoices/invoice_window.h"
#include "app/databases.h"

#include "app/application.h"
#include "app/modules.h"
#include "invoices/shift_lock.h"
#include "platform/msgbox.h"

namespace invoices {

std::optional<QString> beginInvoiceGuarded(const DocumentKind& kind)
{
    QString number;
    Outcome refusal;
    // A false from storeGuarded returns none without a second message; a refusal from
    // beginGoodsDocument is a different case and is shown below.
    if (!storeGuarded(QStringLiteral("Создание накладной"),
            [&] { refusal = beginGoodsDocument(mainDatabase(), kind, Date::today(), number); }))
        return std::nullopt;
    if (refusal) {
        showRefusal(*refusal);
        return std::nullopt;
    }
    return number;
}

bool cancelInvoiceGuarded(const DocumentKind& kind, const QString& number)
{
    return storeGuarded(QStringLiteral("Отмена накладной"), [&] {
        Database& db = mainDatabase();
        cancelDocument(db, kind, number);
    });
}

bool abandonInvoice(const QString& question, const DocumentKind& kind, const QString& number, bool& inProgress)
{
    // With the second button as default, pressing Enter keeps the invoice.
    if (MsgBox(question, vbOKCancel | vbQuestion | vbDefaultButton2, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ")) != vbOK)
        return false;
    if (!cancelInvoiceGuarded(kind, number))
        return false;
    // inProgress is cleared only once the cancel has gone through, so a failed cancel leaves the
    // window still forming the invoice.
    inProgress = false;
    return true;
}

bool postInvoiceGuarded(const std::function<Outcome(Database&)>& post)
{
    Outcome refusal;
    if (!storeGuarded(QStringLiteral("Проведение накладной"), [&] {
            Database& db = mainDatabase();
            refusal = post(db);
        }))
        return false;
    if (refusal) {
        showRefusal(*refusal);
        return false;
    }
    return true;
}

bool printRefused(const std::function<Outcome(Database&)>& refusal)
{
    Outcome refused;
    try {
        refused = refusal(mainDatabase());
    } catch (const std::exception& error) {
        ReportFailedAction(error);
        return true;
    }
    if (refused)
        showRefusal(*refused);
    return refused.has_value();
}

bool printUnreadable(const std::function<void(Database&)>& read)
{
    // A read that returns without throwing is never a refusal, so only a failure to read stops the
    // print.
    return printRefused([&](Database& db) {
        read(db);
        return Outcome();
    });
}

bool printRefused(UnfinishedDocument kind, const QString& number,
    const std::function<bool(Database&, const QString&)>& unfinished)
{
    return printRefused([&](Database& db) -> Outcome {
        if (unfinished(db, number))
            return unfinishedPrintRefusal(kind, number);
        return std::nullopt;
    });
}

UnfinishedChoice askAboutUnfinished(const DocumentKind& kind, const QString& number, const QString& day)
{
    try {
        // An invoice that is posted, cancelled or missing is just shown, and nothing is asked.
        if (!isUnposted(mainDatabase(), kind, number))
            return UnfinishedChoice::Look;
    } catch (const std::exception&) {
        // After a failed read the lists are reported as unread, and the invoice is only shown.
        tellUnreadLists();
        return UnfinishedChoice::Look; // showing the invoice is all that is done
    }
    // Two invoices of one day differ only by their numbers: the question names both.
    return askAboutUnfinishedDocument({ QStringLiteral("Накладная № %1 от %2 не проведена: работа программы прервалась "
                                                      "во время ее оформления.\r\n\r\nДа - продолжить оформление "
                                                      "накладной\r\nНет - отменить накладную\r\nОтмена - только "
                                                      "просмотреть")
                                             .arg(number, day),
        QStringLiteral("НЕЗАКОНЧЕННАЯ НАКЛАДНАЯ"), QStringLiteral("Отменить накладную ?\r\nВсе ее строки будут удалены.") });
}

UnfinishedChoice askAboutUnfinishedDocument(const UnfinishedQuestion& question)
{
    const int answer = MsgBox(question.prompt, vbYesNoCancel | vbQuestion, question.title);
    // Yes forms the invoice on; Cancel or closing the box only shows it; No asks again, and only
    // OK on that second box cancels.
    if (answer == vbYes)
        return UnfinishedChoice::FormOn;
    if (answer != vbNo)
        return UnfinishedChoice::Look;
    if (MsgBox(question.cancelPrompt, vbOKCancel | vbQuestion | vbDefaultButton2, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ")) != vbOK)
        return UnfinishedChoice::Look;
    return UnfinishedChoice::Cancel;
}

}
