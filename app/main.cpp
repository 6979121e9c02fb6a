#include "app/application.h"
#include "app/form1.h"
#include "app/startup.h"
#include "app/wipe.h"
#include "platform/paths.h"

#include <QLockFile>

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Тарвела"));

    // Held while the program runs: the companion that wipes the database
    // waits for it to be released.
    Paths::ensureFolder(Paths::dataFolder());
    QLockFile running(Wipe::runningLockPath());
    running.tryLock(0);

    if (!PrepareDatabases())
        return 1;
    Forms::get<Form1>()->Show();
    return app.exec();
}
