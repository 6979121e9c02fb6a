#pragma once
// The program's application object. An error that escapes a window's handler
// (a database file gone while the program runs, a disk that refuses a write)
// is reported to the user, and the program goes on with its next event instead
// of ending and taking the open windows with it. The texts that Qt draws itself
// (a text box's context menu, its shortcuts) are Russian, as the program's own
// are, whatever the language of the system.

#include <QApplication>
#include <QTranslator>
#include <exception>

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator m_qtTexts;
};

// Tells the user that an action failed with this error.
void ReportFailedAction(const std::exception& error);
