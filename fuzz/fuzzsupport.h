#pragma once

// Shared helpers of the fuzz targets: a scratch folder for parsers that read files,
// and a cursor over the fuzzer's bytes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Fuzz {

// A folder of this process, removed at exit: below PANEL_ROOT when it is set (the
// panel paths lie there), else on tmpfs when there is one.
inline QString scratchFolder()
{
    static QTemporaryDir *dir = [] {
        const QString root = QString::fromLocal8Bit(qgetenv("PANEL_ROOT"));
        const QString base = !root.isEmpty()            ? root
            : QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                        : QDir::tempPath();
        auto *d = new QTemporaryDir(base + QStringLiteral("/panel-fuzz-XXXXXX"));
        if (!d->isValid()) {
            std::fprintf(stderr, "no scratch folder\n");
            std::abort();
        }
        std::atexit([] { delete dir; });
        return d;
    }();
    return dir->path();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

// Once per process: Qt's messages are dropped (parsers warn about every bad line).
inline void quietStart()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// Fails the run with a message: the fuzzer records the input as a crash.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Takes bytes off the front of the input.
class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }
    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    uint8_t byte()
    {
        if (!m_size)
            return 0;
        --m_size;
        return *m_data++;
    }
    uint16_t u16() { return uint16_t(byte() | (byte() << 8)); }
    // Up to n bytes.
    QByteArray take(size_t n)
    {
        n = n < m_size ? n : m_size;
        QByteArray b(reinterpret_cast<const char *>(m_data), int(n));
        m_data += n;
        m_size -= n;
        return b;
    }
    QByteArray rest() { return take(m_size); }

private:
    const uint8_t *m_data;
    size_t m_size;
};

} // namespace Fuzz
