#pragma once

#include "updater/ZipLib/ZipLibLibary/encryption.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QtTest/QtTest>

#include <csignal>
#include <sys/resource.h>

// Helpers of the zip library's tests.
namespace ZipTest {

// Fixed test keys, 16 printable characters each; never the keys of real packages.
inline QByteArray aesKey()
{
    return QByteArrayLiteral("K3yForTests-0001");
}
inline QByteArray initVector()
{
    return QByteArrayLiteral("IvForTests--0002");
}
inline QByteArray xorKey()
{
    return initVector() + aesKey();
}

inline void setTestKeys()
{
    QVERIFY(Encryption::setKeyMaterial(aesKey(), initVector()));
}

// Deterministic bytes of the given length.
inline QByteArray someBytes(int length, quint32 seed = 7)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char(generator.bounded(256));
    return bytes;
}

inline void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry of a folder, hidden ones included.
inline QStringList allEntries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

struct ToolResult
{
    int exitCode = -1;
    QByteArray output;
};

// Runs a tool of the host (zip, unzip, openssl, python3) by name.
inline ToolResult runTool(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForStarted(10000))
        return result;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAll();
    return result;
}

// Lowers a resource limit of this process while alive (files of at most that
// size, or that many open files); SIGXFSZ is ignored so a write past the size
// fails with EFBIG like a full disk.
class ResourceLimit
{
public:
    ResourceLimit(int resource, rlim_t soft)
        : m_resource(resource)
    {
        ::getrlimit(m_resource, &m_previous);
        rlimit lowered = m_previous;
        lowered.rlim_cur = soft;
        m_active = ::setrlimit(m_resource, &lowered) == 0;
        if (m_resource == RLIMIT_FSIZE)
            m_signal = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~ResourceLimit()
    {
        ::setrlimit(m_resource, &m_previous);
        if (m_resource == RLIMIT_FSIZE)
            std::signal(SIGXFSZ, m_signal);
    }
    bool active() const { return m_active; }

private:
    int m_resource;
    rlimit m_previous {};
    bool m_active = false;
    void (*m_signal)(int) = SIG_DFL;
};

} // namespace ZipTest
