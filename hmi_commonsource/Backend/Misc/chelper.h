#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class QTextStream;

namespace HMI {

// Static helpers of the updater programs: lines, text trimming, sub-folders, folder
// copies, the process check, file digests, version markers and number scaling.
class CHelper : public QObject
{
    Q_OBJECT

public:
    CHelper() = delete;

    // The text, a line feed, and a flush.
    static void writeLine(QTextStream &stream, const QString &text);

    static QString trim(QString text, QChar character);
    static QString trimStart(QString text, QChar character);
    static QString trimEnd(QString text, QChar character);

    // The folder's sub-folder whose name matches ignoring case (folder + "/" +
    // its real name), or a null text. An empty name or folder gives the name back.
    static QString getValidSubDirectory(QString folder, QString name);
    // Appends the names of the folder's visible sub-folders, sorted ignoring case.
    static QStringList BuildSubDirectoriesList(QStringList list, QString folder);

    // The canonical form of a path that may not exist yet: the nearest existing
    // ancestor made canonical, with the missing names joined back on.
    static QString canonicalPathOf(const QString &path);
    // True when inner is outer or lies below it (both canonical).
    static bool isSameOrInside(const QString &inner, const QString &outer);

    // Fills the temporary copy from the opened source; false when it failed.
    using CopyStep = std::function<bool(QFile &source, QFile &temporary)>;
    // Copies source to a temporary file beside target, syncs it and renames it over
    // target, then syncs the folder. On failure target keeps its old content (or
    // stays absent) and no temporary file is left. Without a step the bytes are
    // copied as they are.
    [[nodiscard]] static bool replaceFile(const QString &source, const QString &target, const CopyStep &fill = {});

    // Copies the visible files and sub-folders of source into target, replacing
    // files of the same name. A file is replaced only once its copy is complete, so
    // a failed copy keeps the old file. A target inside the source, and a folder
    // link leading back into the folders being copied, give false. Returns true when
    // everything was copied.
    static bool CopyDirectoriesAndFiles(QString source, QString target);
    // The same for the files directly in source; a target equal to the source gives
    // false.
    static bool CopyFilesfromDirectories(QString source, QString target);

    // True when "pidof" names a process of that name.
    static bool checkIfProcessIsRunning_ByName(const QString &name);
    // How long the process check waits for the output and then for the end of
    // "pidof" (30000 ms and 5000 ms unless changed).
    static void setProcessCheckWaits(int outputMs, int endMs);

    // The raw 16-byte MD5 digest of the file, empty when it cannot be read.
    static QByteArray getFileCheckSum(const QString &filePath);

    // Writes "Version Info" marker lines into the year log and the day file of the
    // current log folder.
    static void logVersions();

    static bool SelectListViewItem(qint32 count, qint32 index);
    static double MultiplyValueByFactor(double value, double factor, int decimals);
    static void MultiplyNumericalListViewColumnsByFactor(QList<QObject *> objects, QStringList properties,
                                                         double factor, int decimals);
    // Kept for callers of the list view form; it changes nothing.
    static void MultiplyNumericalListViewColumnsByFactor(QObject *listView, QList<int> columns, double factor,
                                                         int decimals, int unused);
};

} // namespace HMI
