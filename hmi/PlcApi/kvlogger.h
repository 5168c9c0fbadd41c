#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QTextStream>

#include <atomic>

// The PLC link's own log file: time-stamped lines filtered by a level mask, rotated
// into numbered older files ("name0" the newest) when the file grows beyond its
// capacity. Shared by the handler and its update threads; every operation takes
// the mutex.
class KvLogger
{
public:
    enum Level : unsigned long {
        Connection = 1,
        UpdateThread = 2,
        Error = 4,
        Trace = 16,
    };

    KvLogger();
    ~KvLogger();
    KvLogger(const KvLogger &) = delete;
    KvLogger &operator=(const KvLogger &) = delete;

    // Stores the name and opens the file for appending. On failure the log is
    // switched off and the answer is false.
    bool SetLogFile(const QString &name);
    // On: opens the stored file and stores the mask; false (log off) when the file
    // does not open. Off: closes the file and answers false.
    bool SetIsEnabled(bool enable, unsigned long mask);
    // A new line: line break, "yyyy.MM.dd HH:mm:ss: " and the text; flushed.
    void Write(unsigned long level, const QString &text);
    // Appends ": " and the text to the current line; not flushed.
    void ContinueWrite(unsigned long level, const QString &text);
    // Whether a line of this level would be written now: checked without the mutex,
    // so that callers build no text for lines the mask filters out.
    bool wants(unsigned long level) const
    {
        return m_enabled.load(std::memory_order_relaxed) && (level & m_levelMask.load(std::memory_order_relaxed)) != 0;
    }

    void setCapacity(int bytes);
    void setOlderFiles(int files);
    int capacity() const;
    int olderFiles() const;
    QString fileName() const;
    bool isEnabled() const;
    unsigned long levelMask() const;

private:
    // Rotation; the mutex is held.
    void Check();
    bool openLocked();
    void closeLocked();
    bool acceptsLocked(unsigned long level) const;

    int m_capacity = 1048576;
    int m_olderFiles = 2;
    QString m_fileName;
    QTextStream m_stream;
    QFile m_file;
    // Written under the mutex; atomic for the unlocked check of wants().
    std::atomic<bool> m_enabled {false};
    std::atomic<unsigned long> m_levelMask {15};
    mutable QMutex m_mutex;
};
