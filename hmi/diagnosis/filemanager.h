#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Diagnosis {

// The file operations of the signal chart. Every operation checks its folder and
// names first and reports a small result code; none shows a message itself.
// Names are file names without a folder and must be plain names
// (Common::isPlainFileName) as the operation uses them, with their extension.
class FileManager
{
public:
    FileManager() = delete;

    static const QString PLC_VAR_SET_FILE_EXTENSTION; // ".plcVarSet"
    static const QString CHART_MEASURE_SET_FILE_EXTENSTION; // ".chartMeasureSet"
    static const QString CHART_TMP_FILE_EXTENSTION; // ".chartTMP"

    enum ErrorCode {
        NoError = 0,
        FileNotOpened = 1,
        NotEnoughSpace = 2,
        NoData = 3,
        InvalidFileName = 4,
        FileAlreadyExists = 5,
        DirNotFound = 6
    };

    enum FileWritingMode {
        CreateNew = 0, // the file must not exist yet
        OverwriteExisting = 1, // the file must exist
        CreateOrTruncate = 2 // created or replaced
    };

    static bool dirExists(const QString &path);
    // Free bytes for the user on the file system of path.
    static qint64 avialableSpaceInByte(const QString &path);
    // dir + "/" + fileName ("/" left out when dir ends with one).
    static void prependDirectory(QString &fileName, const QString &dir);

    // Writes content (UTF-8) as dir/name, the extension appended when name lacks it.
    // A replaced file is swapped in whole: on failure the old file stays.
    static ErrorCode saveFile(const QString &dir, QString name, const QString &content, FileWritingMode mode,
                              const QString &extension, QString *finalName = nullptr, bool allowEmpty = false);
    static ErrorCode emptyFile(const QString &dir, const QString &name, const QString &extension);
    static ErrorCode appendToFile(const QString &dir, const QString &name, const QString &text);
    static ErrorCode readFile(const QString &dir, const QString &name, QString &content, const QString &extension);
    static ErrorCode copyFile(const QString &srcDir, QString srcName, const QString &srcExtension,
                              const QString &dstDir, QString dstName, const QString &dstExtension, bool overwrite);
    // 0 removed, 1 not removed (also for a name that is not a plain file name).
    static int deleteFile(const QString &dir, QString name, const QString &extension);
    // 0 removed, 1 not removed.
    static int deleteFile(const QString &path);
    // Names of the folder's files ending with extension; empty files only with includeEmpty.
    static QStringList findAllFilesInDir(const QString &dir, const QString &extension, bool includeEmpty);

    // Test hook: replaces the free-space query (an empty function restores it).
    // Honoured only while the panel paths are redirected below a root.
    static void setSpaceProbeForTest(std::function<qint64(const QString &)> probe);
};

// The folders of the signal chart.
class MyDirectories
{
public:
    MyDirectories() = delete;

    // The plcmonitoring folder of the machine-class folder (no closing "/"); created
    // (one level) when missing.
    static QString GetSDDataDirectory();
    // The folder of the scratch recording file.
    static QString GetTmpDirectory();
    // The root under which USB sticks are mounted.
    static QString GetUSBRootDirectory();
};

// Flushes a written file and its folder to the medium.
void syncFile(const QString &path);

} // namespace Diagnosis
