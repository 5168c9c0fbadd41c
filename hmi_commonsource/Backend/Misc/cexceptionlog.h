#pragma once

#include <QObject>
#include <QString>

#include <exception>

namespace HMI {

// The start-up trace "ExceptionLog.txt" in the log folder the program started with:
// one record per step with date, time and the free and used RAM. The previous
// trace is kept as "ExceptionLogBackup.txt".
class CExceptionLog : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CExceptionLog)

public:
    explicit CExceptionLog(QObject *parent = nullptr);
    ~CExceptionLog() override;

    // Moves the previous trace to the backup and starts a new one.
    static void initialize();
    // One record with the current RAM figures and the step text.
    static void writeMemory(QString step);
    // One record with the exception's text (RAM figures not refreshed).
    static void write(std::exception &exception);

    // The trace file, fixed at first use to the program's start log folder.
    static QString path();
    // A program whose log folder differs from the start log folder sets it before
    // the first record (the folder ends with "/").
    static void setLogFolder(const QString &folder);

private:
    static void appendRecord(const QString &text);
};

} // namespace HMI
