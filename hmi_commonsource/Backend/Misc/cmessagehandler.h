#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(LogMessageHandler)

namespace Logging {

// Routes every Qt message into the program's debug log "<program>_HMIDebugOutput.log"
// and on to the console. At construction the older logs move one generation up
// ("#1" to "#3"). The handler stays installed after the object is gone.
class CMessageHandler : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMessageHandler)

public:
    // logFolder ends with "/"; empty: the log folder of the configuration.
    explicit CMessageHandler(QString logFolder);
    ~CMessageHandler() override;

    static void setDefaultDebugFileName(QString logFolder);
    static void backupOldLogs();
    static void customMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message);
    // Appends the line, after the lines still pending from failed opens.
    static void saveToLogFile(QString line);

    bool logDebug() const;
    void setLogDebug(bool logDebug);

    static bool m_logDebug;
    static QString debugFilePath;

signals:
    void logDebugChanged();
};

} // namespace Logging
