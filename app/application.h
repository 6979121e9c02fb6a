#pragma once
// The program's application object. An error that escapes a window's handler
// (a database file gone while the program runs, a disk that refuses a write)
// is reported to the user, and the program goes on with its next event instead
// of ending and taking the open windows with it.

#include <QApplication>
#include <exception>

class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Tells the user that an action failed with this error.
void ReportFailedAction(const std::exception& error);
