#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"

#include <QDebug>

namespace Common {

void UpdaterLogPolicy::readFailed(const QString &path, LineFile::ReadStatus status)
{
    if (status == LineFile::ReadStatus::Missing)
        qWarning() << "Invalid file path:" << path;
    else if (status == LineFile::ReadStatus::OpenFailed)
        qWarning() << "Couldn't open file:" << path;
    else if (status == LineFile::ReadStatus::ReadFailed)
        qWarning() << "Couldn't read file:" << path;
    else if (status == LineFile::ReadStatus::TooLarge)
        qWarning() << "File too large:" << path;
}

void UpdaterLogPolicy::writeFailed(const QString &path, int error)
{
    Q_UNUSED(error)
    qCritical() << "Write_error: " << path;
}

} // namespace Common
