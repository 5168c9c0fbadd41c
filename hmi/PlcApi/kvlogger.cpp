/*
 * Appends time-stamped text to a file through a QTextStream and rotates the file by size. A write
 * passes the level check, then Check(), which may swap the file, and then reaches the stream. The
 * stream's device doubles as the sign that a file is open, so openLocked() and closeLocked()
 * attach and detach it together with the file, with m_mutex held.
 */
#include "hmi/PlcApi/kvlogger.h"

#include <QDateTime>
#include <QDir>
#include <QMutexLocker>

KvLogger::KvLogger()
    : m_fileName(QDir::tempPath() + QStringLiteral("/kv-plc-handler.log"))
{ }

// m_file is destroyed before m_stream, so the stream has to be detached here, or its own
// destructor would still refer to the dead file.
KvLogger::~KvLogger()
{
    QMutexLocker lock(&m_mutex);
    m_enabled = false;
    closeLocked();
}

bool KvLogger::openLocked()
{
    closeLocked();
    m_file.setFileName(m_fileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    m_stream.setDevice(&m_file);
    return true;
}

void KvLogger::closeLocked()
{
    if (m_stream.device())
        m_stream.flush();
    m_stream.setDevice(nullptr);
    if (m_file.isOpen())
        m_file.close();
}

// Success leaves m_enabled as it was: with the log switched off the file opens, but nothing is
// written until SetIsEnabled().
bool KvLogger::SetLogFile(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_fileName = name;
    if (!openLocked()) {
        m_enabled = false;
        return false;
    }
    return true;
}

bool KvLogger::SetIsEnabled(bool enable, unsigned long mask)
{
    QMutexLocker lock(&m_mutex);
    if (!enable) {
        closeLocked();
        m_enabled = false;
        return false;
    }
    if (!openLocked()) {
        m_enabled = false;
        return false;
    }
    m_levelMask = mask;
    m_enabled = true;
    return true;
}

// The default mask 15 refuses Trace, as 16 & 15 is 0.
bool KvLogger::acceptsLocked(unsigned long level) const
{
    return m_enabled && (level & m_levelMask) != 0 && m_stream.device();
}

void KvLogger::Write(unsigned long level, const QString &text)
{
    QMutexLocker lock(&m_mutex);
    if (!acceptsLocked(level))
        return;
    Check();
    // Check() may have rotated the file and failed to open the new one.
    if (!m_stream.device())
        return;
    m_stream << '\n' << QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss: ")) << text;
    m_stream.flush();
}

void KvLogger::ContinueWrite(unsigned long level, const QString &text)
{
    QMutexLocker lock(&m_mutex);
    if (!acceptsLocked(level))
        return;
    Check();
    if (!m_stream.device())
        return;
    m_stream << ": " << text;
}

// Flushes first so that size() counts buffered text. With two older files, name1 is deleted, name0
// becomes name1 and the current file name0; the highest number goes first because QFile::rename()
// does not overwrite.
void KvLogger::Check()
{
    m_stream.flush();
    if (m_file.size() <= m_capacity)
        return;
    closeLocked();
    if (m_olderFiles > 0) {
        QFile::remove(m_fileName + QString::number(m_olderFiles - 1));
        for (int k = m_olderFiles - 2; k >= 0; --k) {
            const QString from = m_fileName + QString::number(k);
            if (QFile::exists(from))
                QFile::rename(from, m_fileName + QString::number(k + 1));
        }
        QFile::rename(m_fileName, m_fileName + QLatin1Char('0'));
    } else {
        QFile::remove(m_fileName);
    }
    if (!openLocked())
        m_enabled = false;
}

void KvLogger::setCapacity(int bytes)
{
    QMutexLocker lock(&m_mutex);
    m_capacity = bytes;
}

void KvLogger::setOlderFiles(int files)
{
    QMutexLocker lock(&m_mutex);
    m_olderFiles = files;
}

int KvLogger::capacity() const
{
    QMutexLocker lock(&m_mutex);
    return m_capacity;
}

int KvLogger::olderFiles() const
{
    QMutexLocker lock(&m_mutex);
    return m_olderFiles;
}

QString KvLogger::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_fileName;
}

bool KvLogger::isEnabled() const
{
    QMutexLocker lock(&m_mutex);
    return m_enabled;
}

unsigned long KvLogger::levelMask() const
{
    QMutexLocker lock(&m_mutex);
    return m_levelMask;
}
