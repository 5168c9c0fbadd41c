#pragma once

#include <QString>
#include <QStringList>

// Static facade of the zip library; every call works on a fresh ZipLibrary.
class ZipManager
{
public:
    enum OpenMode {
        Create = 0, // an existing archive is refused
        Append = 1, // entries are added to an existing archive
        Overwrite = 2, // an existing archive is removed first
    };

    ZipManager() = delete;

    static bool ZipDirectory(const QString &directory, const QString &zipFile, OpenMode mode, bool recursive,
                             const QStringList &excluded = QStringList());
    static bool UnzipDirectory(const QString &zipFile, const QString &targetDirectory, bool overwrite);
    // "V4.0.2.3"
    static QString getVersion();
    static QStringList getZippedFiles(const QString &zipFile);
    static bool extractFiles(const QStringList &entries, const QString &zipFile, const QString &targetDirectory);
    // The file's size (0 when missing) is below ZipLibrary::getMaxSize().
    static bool fileSizeIsSupported(const QString &file);
    // Reads every entry through with its CRC; false for a missing or damaged archive.
    static bool testArchive(const QString &zipFile);
    // The sum of the entries' uncompressed sizes; -1 for an unreadable archive.
    static long long getUnpackedSize(const QString &zipFile);
};
