#include "app/application.h"

#include "invoices/refusal.h"
#include "platform/msgbox.h"
#include "store/database.h"

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportFailedAction(error);
    } catch (...) {
        ReportFailedAction(std::runtime_error("неизвестная ошибка"));
    }
    return false;
}

void ReportFailedAction(const std::exception& error)
{
    if (const auto* database = dynamic_cast<const DbError*>(&error)) {
        MsgBox(invoices::databaseFailureText(QStringLiteral("Действие не выполнено."), *database),
            vbOKOnly | vbCritical, QStringLiteral("ОШИБКА БАЗЫ ДАННЫХ"));
        return;
    }
    MsgBox(QStringLiteral("Действие не выполнено: %1").arg(QString::fromUtf8(error.what())), vbOKOnly | vbCritical,
        QStringLiteral("ОШИБКА ПРОГРАММЫ"));
}
