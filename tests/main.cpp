#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

namespace {
// Windows a test left loaded are destroyed after it, so that no test sees
// another's windows.
class DiscardWindows : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        Forms::discardAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
}

// Every test process works in a folder of its own: the program's data and
// settings folders point into it, so no test touches a user's real files.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/docs").toUtf8());
    Application app(argc, argv);
    // No box ever waits for a user here: a box that a test did not expect fails it.
    MsgBoxScript::setFailureHandler([](const QString& complaint) { ADD_FAILURE() << complaint.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new DiscardWindows);
    return RUN_ALL_TESTS();
}
