#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

typedef struct zip zip_t;

// Zips folders into ZIP archives and reads them back (libzip). Written entries are
// stored uncompressed, named by their UTF-8 path relative to the zipped folder,
// without folder entries; a file larger than the maximum size becomes the entries
// "<name>_#0", "<name>_#1", ... of at most that many bytes each. Stored and
// deflated entries are read, in chunks, with their CRC checked.
//
// Extraction writes only inside its target folder: names beginning with "/",
// holding a ".." part or a backslash are refused, and so is a name whose parent
// folder resolves outside the target (a link on the way). Every file is written
// under a temporary name and renamed into place, which replaces an existing file
// or link of that name instead of writing through it.
//
// The panel's home folder and sticks are vfat: names there ignore case and files
// end at 4 GiB. Where an archive holds two entries of one name, or names that
// differ only in case, a look-up by name takes the first in archive order.
class ZipLibrary
{
public:
    // The largest file size fileSizeIsSupported admits (strictly smaller only) and
    // the piece size of split entries: 200000000 bytes.
    static long long getMaxSize();
    // For tests only: production never changes the maximum size.
    static void setMaxSizeForTest(int size);

    bool zipDirectory(const QString &directory, const QString &zipFile, const QStringList &excluded, bool overwrite,
                      bool append, bool recursive);
    bool unzipDirectory(const QString &zipFile, const QString &targetDirectory, bool overwrite);

    // Entry names in archive order, without folder entries; empty when the archive
    // does not exist or cannot be read.
    QStringList getZippedFiles(const QString &zipFile);
    QStringList getFilesInArchive(const QString &zipFile);

    // Extracts the named entries (looked up ignoring case) to targetDirectory/name.
    // A name not in the archive is no error; an entry that is in it but cannot be
    // written whole makes the result false.
    bool extractFiles(const QStringList &entries, const QString &zipFile, const QString &targetDirectory);
    bool extractFilesFromArchive(const QStringList &entries, const QString &zipFile, const QString &targetDirectory);

    // Reads every entry through with its CRC; false for a missing or damaged archive.
    bool testArchive(const QString &zipFile);
    // The sum of the uncompressed sizes of all entries; -1 when the archive cannot be
    // read or an entry gives no size.
    long long getUnpackedSize(const QString &zipFile);

    // Records the paths (relative to base, beginning with "/") of the folder's
    // files: regular files and links to files, not hidden, in listing order, then
    // those of the subfolders when recursive. A path containing an excluded text is
    // left out. Links to folders are followed, except one leading back into a
    // folder being walked, which is named in a warning.
    void getDirectoryContent(const QString &directory, std::vector<std::string> *paths, const QString &base,
                             bool recursive, const QStringList &excluded);

    // Adds every recorded path (base + path) to the archive in one session.
    bool zipFiles(std::vector<std::string> &paths, const std::string &zipFile, const std::string &base);
    bool unzipFiles(const std::string &zipFile, const std::string &targetDirectory, bool overwrite);

    // Writes the buffer to the path (truncating), creating missing folders.
    bool createFile(const std::string &path, const void *data, int size);

private:
    void gather(const QString &directory, std::vector<std::string> *paths, const QString &base, bool recursive,
                const QStringList &excluded, QSet<QString> &walking);

    static int m_MaxSize;
};
