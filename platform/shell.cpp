#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <cstdlib>

namespace {
ShellRecorder* recorder = nullptr;
}

ShellRecorder::ShellRecorder() { recorder = this; }
ShellRecorder::~ShellRecorder() { recorder = nullptr; }

namespace Shell {

bool openAddress(const QString& address)
{
    if (recorder) {
        recorder->addresses << address;
        return recorder->succeeds;
    }
    // A site written without its scheme ("www.example.org") opens as a web address.
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

bool openFile(const QString& path)
{
    if (recorder) {
        recorder->files << path;
        return recorder->succeeds;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool startProgram(const QString& path)
{
    if (recorder) {
        recorder->programs << path;
        return recorder->succeeds;
    }
    if (!QFileInfo(path).isExecutable())
        return false;
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

void endProgramNow()
{
    if (recorder)
        throw ShellRecorder::ProgramEnded{};
    // Every piece of work has been written when its handler ended; nothing
    // is left to save, and no window may ask or refuse now.
    std::_Exit(0);
}

}
