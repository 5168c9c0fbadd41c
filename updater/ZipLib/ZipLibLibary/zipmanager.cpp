/*
 * Turns the static calls of the facade into calls on ZipLibrary, passing the paths through
 * unchanged and handing back its result. Archive work keeps no object between calls, as the local
 * ZipLibrary ends with the call.
 */
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include "updater/ZipLib/ZipLibLibary/libversioninfo.h"
#include "updater/ZipLib/ZipLibLibary/ziplibrary.h"

#include <QFileInfo>

bool ZipManager::ZipDirectory(const QString &directory, const QString &zipFile, OpenMode mode, bool recursive,
                              const QStringList &excluded)
{
    ZipLibrary library;
    // Overwrite sets only the first flag, Append only the second and Create neither, so the two
    // can never both be true here.
    return library.zipDirectory(directory, zipFile, excluded, mode == Overwrite, mode == Append, recursive);
}

bool ZipManager::UnzipDirectory(const QString &zipFile, const QString &targetDirectory, bool overwrite)
{
    ZipLibrary library;
    return library.unzipDirectory(zipFile, targetDirectory, overwrite);
}

QString ZipManager::getVersion()
{
    return ZipLibVersion::text();
}

QStringList ZipManager::getZippedFiles(const QString &zipFile)
{
    ZipLibrary library;
    return library.getZippedFiles(zipFile);
}

bool ZipManager::extractFiles(const QStringList &entries, const QString &zipFile, const QString &targetDirectory)
{
    ZipLibrary library;
    return library.extractFiles(entries, zipFile, targetDirectory);
}

bool ZipManager::fileSizeIsSupported(const QString &file)
{
    const QFileInfo info(file);
    // The limit itself is already too big: with a limit of 1000, a file of 999 bytes passes and
    // one of 1000 does not.
    const qint64 size = info.exists() ? info.size() : 0;
    return size < ZipLibrary::getMaxSize();
}

bool ZipManager::testArchive(const QString &zipFile)
{
    ZipLibrary library;
    return library.testArchive(zipFile);
}

long long ZipManager::getUnpackedSize(const QString &zipFile)
{
    ZipLibrary library;
    return library.getUnpackedSize(zipFile);
}
