#include "app/form1.h"
#include "app/modules.h"
#include "app/wipe.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "print/print_routines.h"
#include "store/schema.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Тарвела"));

    // Held while the program runs: the companion that wipes the database
    // waits for it to be released.
    Paths::ensureFolder(Paths::dataFolder());
    QLockFile running(Wipe::runningLockPath());
    running.tryLock(0);

    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    if (const QString problem = Schema::startupProblem(); !problem.isEmpty()) {
        MsgBox(problem, vbOKOnly | vbCritical, QStringLiteral("Тарвела"));
        return 1;
    }

    RegisterPrintRoutines();
    Forms::get<Form1>()->Show();
    return app.exec();
}
