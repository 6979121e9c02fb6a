#pragma once
// The checks that run before the program may end: no document may be left
// half drawn up, and an applied transfer act must be followed by its shift
// goods report.

#include "app/windows.h"

#include <QString>
#include <functional>
#include <optional>

struct ExitRefusal {
    QString message;
    QString title;
    AppWindow window;  // the window the user is sent to
};

// The first check that holds, in the fixed order of the document flags and
// then the transfer act; nothing when the program may end. The transfer-act
// question is asked only when no document is in progress.
std::optional<ExitRefusal> FirstExitRefusal(const std::function<bool()>& transferActAwaitsReport);

// Runs the checks: the first that holds shows its message and its window and
// the answer is false; true when the program may end.
bool ExitChecks();
