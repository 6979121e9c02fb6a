#include "app/application.h"
#include "platform/msgbox.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

namespace {
// A handler that fails the way a handler does when its database file is gone.
class FailingHandler : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw DbError(DbError::Kind::CannotOpen, QStringLiteral("файл базы данных недоступен"));
        return QObject::event(e);
    }
};
}

TEST(Application, AnErrorEscapingAHandlerIsReportedAndTheProgramGoesOn)
{
    FailingHandler handler;
    MsgBoxScript script;
    script.expect(vbOK);
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &event));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().title, QStringLiteral("ОШИБКА БАЗЫ ДАННЫХ"));
    EXPECT_EQ(script.last().icon, vbCritical);
    EXPECT_TRUE(script.last().prompt.contains(QStringLiteral("файл базы данных недоступен")));

    // The next event is handled as usual.
    QEvent other(QEvent::None);
    QCoreApplication::sendEvent(&handler, &other);
    EXPECT_EQ(script.shown().size(), 1u);
}
