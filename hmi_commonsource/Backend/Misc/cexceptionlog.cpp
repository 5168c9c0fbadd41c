/*
 * Keeps a semicolon-separated text log of exceptions and memory figures. initialize() moves the
 * previous log to a backup and starts a new one with a heading; after that, write() and
 * writeMemory() each add one line through appendRecord(). The folder override has to be set before
 * initialize(), or the heading and the records end up in different files.
 */
#include "hmi_commonsource/Backend/Misc/cexceptionlog.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/globalvariablesbase.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace HMI {

CExceptionLog::CExceptionLog(QObject *parent)
    : QObject(parent)
{ }

CExceptionLog::~CExceptionLog() = default;

namespace {

QString &logFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString CExceptionLog::path()
{
    // The file name is appended directly, so the override must end with a slash. It is read on
    // each call, whereas the default path below is worked out once and kept.
    if (!logFolderOverride().isEmpty())
        return logFolderOverride() + QStringLiteral("ExceptionLog.txt");
    static const QString logPath = Config::ConfigurationBase::startLogDir() + QStringLiteral("ExceptionLog.txt");
    return logPath;
}

void CExceptionLog::setLogFolder(const QString &folder)
{
    logFolderOverride() = folder;
}

void CExceptionLog::initialize()
{
    const QString folder = QFileInfo(path()).path() + QLatin1Char('/');
    const QString backup = folder + QStringLiteral("ExceptionLogBackup.txt");
    // QFile::rename() does not overwrite an existing file, so the older backup has to go first;
    // one previous log is kept.
    if (QFileInfo::exists(backup))
        QFile::remove(backup);
    QFile::rename(path(), backup);

    FrontendHooks::refreshRam();
    const QString head = QStringLiteral("Memory Total: ") + GlobalVariablesBase::getRam_TotalSize()
        + QStringLiteral("\n\n") + QStringLiteral("date;time;memory available;memory used;code position\n");
    (void)Platform::appendToFile(path(), head.toUtf8());
}

// The fields follow the order of the heading line written by initialize(). A failed write is
// ignored, so logging does not disturb the caller.
void CExceptionLog::appendRecord(const QString &text)
{
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const QString record =
        QStringList {date, time, GlobalVariablesBase::getRam_FreeSize(), GlobalVariablesBase::getRam_UsedSize(), text}
            .join(QLatin1Char(';'))
        + QLatin1Char('\n');
    (void)Platform::appendToFile(path(), record.toUtf8());
}

void CExceptionLog::writeMemory(QString step)
{
    FrontendHooks::refreshRam();
    appendRecord(step);
}

// Unlike writeMemory(), this does not refresh the memory figures; the record carries those of the
// last refresh.
void CExceptionLog::write(std::exception &exception)
{
    appendRecord(QString::fromUtf8(exception.what()));
}

} // namespace HMI
