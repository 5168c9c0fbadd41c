#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>

namespace HMI {

// Static helpers of the shell: the backup of the home folder and the log export onto
// a USB stick, folder copies, the process test, rounding and the list-index test.
class CHelper : public QObject
{
    Q_OBJECT
public:
    CHelper() = delete;

    // Writes a TAR archive of the home folder onto the stick inserted last. True when
    // the archive was written; the stick then stays mounted.
    static bool BackupData();
    // Copies the logs, data and programs below the stick's mount path (mounted by
    // the caller). False when the path is missing or a copy failed.
    static bool SaveLog(QString mountPath);
    // Copies the files of the source folder (not its sub-folders, no hidden files).
    static void CopyFilesfromDirectories(QString source, QString target);
    // Copies the source folder's tree (no hidden entries).
    static void CopyDirectoriesAndFiles(QString source, QString target);
    // The list with the names of the folder's direct sub-folders appended.
    static QList<QString> BuilSubDirectoriesList(QList<QString> names, QString folder);
    // Whether a process of that name runs ("pidof", waiting up to 30 s).
    static bool checkIfProcessIsRunning_ByName(const QString &name);
    // value × factor, rounded to the number of decimals when it is at least 1.
    static double MultiplyValueByFactor(double value, double factor, int decimals);
    // True when the index lies in a list of that many entries.
    static bool SelectListViewItem(int count, int index);

    // One file-name component of a value that is used in a path: the common rule of
    // all programs (Platform::fileNameComponent), which the updater's backup names
    // use as well.
    static QString fileNameComponent(const QString &value);

private:
    // The copies with their outcome: false when a folder could not be created or an
    // existing file could not be replaced or copied. A missing source is no failure.
    // A tree copy follows folder links but never into a folder it is copying, nor
    // into a target inside its source (one warning, false).
    static bool copyFiles(const QString &source, const QString &target);
    static bool copyTree(const QString &source, const QString &target);
};

} // namespace HMI

// Strips one character from the ends of a text.
class CCommon
{
public:
    static QString trim(QString text, QChar character);
    static QString trimStart(QString text, QChar character);
    static QString trimEnd(QString text, QChar character);
};
