#include "app/application.h"
#include "app/form1.h"
#include "app/startup.h"
#include "app/wipe.h"
#include "platform/paths.h"

#include <QLockFile>

#include <cstdio>
#include <cstdlib>

namespace {

const char kNeedsGraphicalSession[] = "Тарвела: для работы программы нужен графический сеанс (X11 или Wayland).\n";

QtMessageHandler usualHandler = nullptr;

// Without a window system the toolkit would abort with a core dump; the user gets one line instead.
void endWithoutWindowSystem(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(kNeedsGraphicalSession, stderr);
        std::_Exit(2);
    }
    usualHandler(type, context, message);
}

bool windowSystemNamed()
{
    for (const char* variable : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

}

int main(int argc, char** argv)
{
    if (!windowSystemNamed()) {
        std::fputs(kNeedsGraphicalSession, stderr);
        return 2;
    }
    usualHandler = qInstallMessageHandler(endWithoutWindowSystem);
    Application app(argc, argv);
    qInstallMessageHandler(usualHandler);
    QApplication::setApplicationName(QStringLiteral("Тарвела"));

    // Held while the program runs: a second start ends at it, and the companion that
    // wipes the database waits for it to be released.
    Paths::ensureFolder(Paths::dataFolder());
    QLockFile running(Wipe::runningLockPath());
    if (!TakeRunningLock(running))
        return 1;

    if (!PrepareDatabases())
        return 1;
    Forms::get<Form1>()->Show();
    return app.exec();
}
