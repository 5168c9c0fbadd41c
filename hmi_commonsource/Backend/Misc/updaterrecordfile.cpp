/*
 * Turns failed reads and writes of record files into log lines in the lcUpdater category, each
 * naming the path concerned.
 */
#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>

namespace Common {

void UpdaterLogPolicy::readFailed(const QString &path, LineFile::ReadStatus status)
{
    // Each status has its own wording; one not listed here logs nothing.
    if (status == LineFile::ReadStatus::Missing)
        qCWarning(lcUpdater) << "Invalid file path:" << path;
    else if (status == LineFile::ReadStatus::OpenFailed)
        qCWarning(lcUpdater) << "Couldn't open file:" << path;
    else if (status == LineFile::ReadStatus::ReadFailed)
        qCWarning(lcUpdater) << "Couldn't read file:" << path;
    else if (status == LineFile::ReadStatus::TooLarge)
        qCWarning(lcUpdater) << "File too large:" << path;
}

void UpdaterLogPolicy::writeFailed(const QString &path, int error)
{
    // Only the path reaches the log, so the error code is lost at this point.
    Q_UNUSED(error)
    qCCritical(lcUpdater) << "Write_error: " << path;
}

} // namespace Common
