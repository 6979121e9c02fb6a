#include "invoices/invoice_window.h"

#include "app/form1.h"
#include "app/modules.h"
#include "platform/msgbox.h"

namespace invoices {

std::optional<QString> beginInvoiceGuarded(const InvoiceKind& kind)
{
    if (Модуль3::TransferActAwaitsReport()) {
        showRefusal(transferActRefusal());
        return std::nullopt;
    }
    QString number;
    if (!storeGuarded(QStringLiteral("Создание накладной"), [&] {
            auto db = openMainDatabase();
            number = beginInvoice(db, kind, Date::today());
        }))
        return std::nullopt;
    return number;
}

bool cancelInvoiceGuarded(const InvoiceKind& kind, const QString& number)
{
    return storeGuarded(QStringLiteral("Отмена накладной"), [&] {
        auto db = openMainDatabase();
        cancelInvoice(db, kind, number);
    });
}

bool abandonInvoice(const QString& question, const InvoiceKind& kind, const QString& number, bool& inProgress)
{
    if (MsgBox(question, vbOKCancel | vbQuestion, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ")) != vbOK)
        return false;
    if (!cancelInvoiceGuarded(kind, number))
        return false;
    inProgress = false;
    return true;
}

bool postInvoiceGuarded(const std::function<Outcome(Database&)>& post)
{
    Outcome refusal;
    if (!storeGuarded(QStringLiteral("Проведение накладной"), [&] {
            auto db = openMainDatabase();
            refusal = post(db);
        }))
        return false;
    if (refusal) {
        showRefusal(*refusal);
        return false;
    }
    return true;
}

void announceStockChanged()
{
    Label* signal = Forms::get<Form1>()->Label17;
    signal->setCaption(QString());
    signal->setCaption(QStringLiteral("2"));
}

}
