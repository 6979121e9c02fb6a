/*
 * Installs Qt's Russian translation when the application object is built, and wraps every event
 * delivery so that an exception thrown by a handler becomes a message box instead of ending the
 * program. ReportFailedAction chooses the message by the error's type: a DbError gets the
 * database-failure text, and any other exception gets its what() text.
 */
#include "app/application.h"

#include "invoices/refusal.h"
#include "platform/msgbox.h"
#include "store/database.h"

#include <QLibraryInfo>

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Only Qt's texts are taken from the translation; numbers, dates and money are written by
    // the program itself and do not follow the language.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // load gives false when the file cannot be found or read; the program then keeps Qt's built-in
    // texts and only logs a warning.
    if (m_qtTexts.load(QStringLiteral("qtbase_ru"), folder))
        installTranslator(&m_qtTexts);
    else
        qWarning("Qt's Russian texts (qtbase_ru.qm) are missing from %s: its menus stay in English",
            qUtf8Printable(folder));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportFailedAction(error);
    } catch (...) {
        ReportFailedAction(std::runtime_error("неизвестная ошибка"));
    }
    // Reached only after an exception was reported; false tells Qt the event was not handled, and
    // the loop goes on to its next event.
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
