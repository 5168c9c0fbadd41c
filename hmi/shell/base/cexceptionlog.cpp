/*
 * Appends semicolon-separated lines with date, time, two RAM values and a text to a log file.
 * initialize() comes first: it moves the last log to a backup and writes the column heads. The RAM
 * values are read through BackendValues, so their columns stay empty while no access is installed.
 */
#include "hmi/shell/base/cexceptionlog.h"

#include "hmi/shell/base/backendvalues.h"
#include "hmi/shell/base/cmemoryusage.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace HMI {

namespace {

// Lines written while the log folder is missing are lost; the configuration start
// creates the folder.
bool folderExists()
{
    return QFileInfo(QFileInfo(CExceptionLog::m_strPath).absolutePath()).isDir();
}

QString ramValue(const char *key)
{
    return HMI::BackendValues::get(QString::fromLatin1(key)).toString();
}

void appendLine(const QString &text)
{
    // Read once, so that date and time belong to the same moment even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString line =
        QStringList {now.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("hh:mm:ss")),
                     ramValue("Ram.FreeSize"), ramValue("Ram.UsedSize"), text}
            .join(QLatin1Char(';'))
        + QLatin1Char('\n');
    (void)Platform::appendToFile(CExceptionLog::m_strPath, line.toUtf8());
}

} // namespace

void CExceptionLog::initialize()
{
    const QString folder = Config::Constants::strTESTLAUF_DIR;
    const QString backup = folder + QStringLiteral("ExceptionLogBackup.txt");
    // QFile::rename() does not overwrite an existing file, so the old backup must go first.
    if (QFileInfo::exists(backup))
        QFile::remove(backup);
    QFile::rename(folder + QStringLiteral("ExceptionLog.txt"), backup);

    if (!folderExists())
        return;
    CMemoryUsage::checkRAM();
    const QString head = QStringLiteral("Memory Total: ") + ramValue("Ram.TotalSize") + QStringLiteral("\n\n")
        + QStringLiteral("date;time;memory available;memory used;code position\n");
    (void)Platform::appendToFile(m_strPath, head.toUtf8());
}

void CExceptionLog::writeMemory(QString text)
{
    if (!folderExists())
        return;
    CMemoryUsage::checkRAM();
    appendLine(text);
}

void CExceptionLog::write(std::exception &e)
{
    if (!folderExists())
        return;
    // Unlike writeMemory(), this does not call checkRAM() first; the line carries the RAM values
    // already stored.
    appendLine(QString::fromLocal8Bit(e.what()));
}

} // namespace HMI
