/*
 * Decides whether the program may end. FirstExitRefusal walks the document-in-progress flags in
 * table order, then asks the transfer-act question it is given, and returns the first refusal that
 * holds. ExitChecks passes in the real transfer-act question, shows the refusal's message, opens
 * its window and answers false.
 */
#include "app/exit_checks.h"

#include "app/modules.h"
#include "invoices/refusal.h"
#include "platform/msgbox.h"

std::optional<ExitRefusal> FirstExitRefusal(const std::function<bool()>& transferActAwaitsReport)
{
    const QString cancelled = QStringLiteral("ОТМЕНА ВЫХОДА");
    const QString invoice = QStringLiteral("Необходимо закончить оформление накладной");
    // The order of the rows is the order of the checks. With both an incoming and an outgoing
    // invoice in progress, the refusal names the first one and sends the user to Form7.
    const struct {
        bool inProgress;
        QString message;
        AppWindow window;
    } documents[] = {
        {Модуль1::IncomingInvoiceInProgress, invoice, AppWindow::Form7},
        {Модуль1::OutgoingInvoiceInProgress, invoice, AppWindow::Form17},
        {Модуль1::WithdrawalSheetInProgress, QStringLiteral("Необходимо закончить оформление заборного листа"), AppWindow::Form19},
        {Модуль1::TechCardInProgress, QStringLiteral("Необходимо закончить оформление технологической карты"), AppWindow::Form11},
        {Модуль1::MenuPlanInProgress, QStringLiteral("Необходимо закончить оформление плана-меню"), AppWindow::Form15},
        {Модуль1::TransferActInProgress, QStringLiteral("Необходимо закончить оформление акта передачи"), AppWindow::Form9},
    };
    for (const auto& document : documents)
        if (document.inProgress)
            return ExitRefusal{document.message, cancelled, document.window};
    // The callback runs only when no flag held, so it is never called while a document already
    // refuses the exit.
    if (transferActAwaitsReport()) {
        const invoices::Refusal refusal = invoices::transferActRefusal();
        return ExitRefusal{refusal.text, refusal.title, AppWindow::Form21};
    }
    return std::nullopt;
}

bool ExitChecks()
{
    const auto refusal = FirstExitRefusal(Модуль3::TransferActAwaitsReport);
    if (!refusal)
        return true;
    MsgBox(refusal->message, vbOKOnly | vbExclamation, refusal->title);
    ShowWindow(refusal->window);
    return false;
}
