#pragma once

#include <QObject>
#include <QString>

#include <exception>

namespace HMI {

// The trace log "ExceptionLog.txt": one line per step of the start-up and of long
// operations, with the free and used memory at that step. The previous run's log
// is kept as "ExceptionLogBackup.txt".
class CExceptionLog : public QObject
{
    Q_OBJECT
public:
    CExceptionLog() = delete;

    // The trace file, fixed at program start in the built-in log folder; a folder
    // override in the configuration does not move it.
    static QString m_strPath;

    // Rotates the previous log and writes the memory total and the header.
    static void initialize();
    // Refreshes the memory figures and appends one trace line with the text.
    static void writeMemory(QString text);
    // Appends one line with the exception's text and the last memory figures.
    static void write(std::exception &e);
};

} // namespace HMI
