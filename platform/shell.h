#pragma once
// The desktop's services the program hands work to: opening an address or a
// document with the user's own application, starting a companion program and
// ending this one. A ShellRecorder in a test records these requests instead
// of carrying them out, so no browser, viewer or program starts.

#include <QString>
#include <QStringList>

namespace Shell {

// Opens a web or "mailto:" address with the desktop's handler; false when the
// desktop has no handler for it.
bool openAddress(const QString& address);
// Opens a local file with the desktop's viewer for its kind; false when none opened it.
bool openFile(const QString& path);
// Starts a program without waiting for it; false when it could not be started.
bool startProgram(const QString& path);
// Ends this program at once: no window is asked or closed first.
[[noreturn]] void endProgramNow();

}

// While one exists, the Shell functions record what they were asked and do not
// act. `succeeds` is what they report back.
class ShellRecorder {
public:
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    QStringList addresses;  // openAddress
    QStringList files;      // openFile
    QStringList programs;   // startProgram
    bool succeeds = true;
    // endProgramNow throws this instead of ending the process.
    struct ProgramEnded {};
};
