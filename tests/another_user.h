#pragma once
// A folder that may only be read, as a user of the program meets it. The tests run as the
// administrator, who may write into any folder whatever its permissions say; for as long as an
// AnotherUser lives the test's process acts as the unprivileged user instead, so that the
// folder's permissions hold for it as they hold for a storekeeper.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace another_user {

class AnotherUser {
public:
    AnotherUser()
    {
        // Not the administrator: the permissions hold already.
        if (::geteuid() != 0)
            return;
        // The administrator's number is kept aside to come back to.
        m_switched = ::setresgid(kNobody, kNobody, 0) == 0 && ::setresuid(kNobody, kNobody, 0) == 0;
        EXPECT_TRUE(m_switched) << "the test process could not act as an unprivileged user";
    }
    ~AnotherUser()
    {
        if (!m_switched)
            return;
        EXPECT_EQ(::setresuid(0, 0, 0), 0);
        EXPECT_EQ(::setresgid(0, 0, 0), 0);
    }
    AnotherUser(const AnotherUser&) = delete;
    AnotherUser& operator=(const AnotherUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};

// The program's data and settings folders moved, for a test's length, into a folder any user
// may pass through: the tests' own home may be entered by the administrator alone.
class OpenHome {
public:
    OpenHome() : m_data(qgetenv("XDG_DATA_HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        QFile::setPermissions(m_home.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                | QFile::ReadGroup | QFile::ExeGroup);
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
    }
    ~OpenHome()
    {
        qputenv("XDG_DATA_HOME", m_data);
        qputenv("XDG_CONFIG_HOME", m_config);
    }
    OpenHome(const OpenHome&) = delete;
    OpenHome& operator=(const OpenHome&) = delete;

private:
    QTemporaryDir m_home;
    QByteArray m_data;
    QByteArray m_config;
};

// Only reading and passing through, for everyone.
inline bool makeReadOnly(const QString& path)
{
    return QFile::setPermissions(path,
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// Open to everyone, as a folder the storekeeper works in.
inline bool openToAll(const QString& folder)
{
    return QFile::setPermissions(folder,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

// Readable and writable by everyone, as a file the storekeeper may change.
inline bool makeWritableByAll(const QString& path)
{
    return QFile::setPermissions(path,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
            | QFile::WriteOther);
}

}
