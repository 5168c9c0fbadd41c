/*
 * Reads, writes, copies, deletes and lists the chart's files, and supplies the folders they live
 * in. The operations that return an ErrorCode check folder and names before they join them to a
 * path, then check free space where they write, and touch the target last. New files are created
 * exclusively, while replacements go through an atomic write. The free-space query can be diverted
 * through one process-wide probe that the space checks share.
 */
#include "hmi/diagnosis/filemanager.h"

#include "hmi/shell/base/configuration.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

namespace Diagnosis {

const QString FileManager::PLC_VAR_SET_FILE_EXTENSTION = QStringLiteral(".plcVarSet");
const QString FileManager::CHART_MEASURE_SET_FILE_EXTENSTION = QStringLiteral(".chartMeasureSet");
const QString FileManager::CHART_TMP_FILE_EXTENSTION = QStringLiteral(".chartTMP");

namespace {

// The probe is a function-local static, created on first use; the returned reference lets the
// setter replace it.
std::function<qint64(const QString &)> &spaceProbe()
{
    static std::function<qint64(const QString &)> probe;
    return probe;
}

QString withExtension(const QString &name, const QString &extension)
{
    // The comparison is case-sensitive: with .chartTMP, "a" becomes "a.chartTMP", but "a.charttmp"
    // becomes "a.charttmp.chartTMP".
    return name.endsWith(extension) ? name : name + extension;
}

bool writeStream(QFile &file, const QString &text)
{
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << text;
    // The stream buffers its text, so a full medium may show only here. Asking for the status
    // before the flush would miss that error.
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

} // namespace

bool FileManager::dirExists(const QString &path)
{
    return QDir(path).exists();
}

qint64 FileManager::avialableSpaceInByte(const QString &path)
{
    // Both conditions must hold: a probe left set has no effect on the real panel paths.
    if (spaceProbe() && Platform::isSandboxed())
        return spaceProbe()(path);
    return QStorageInfo(path).bytesAvailable();
}

void FileManager::setSpaceProbeForTest(std::function<qint64(const QString &)> probe)
{
    spaceProbe() = std::move(probe);
}

void FileManager::prependDirectory(QString &fileName, const QString &dir)
{
    if (dir.endsWith(QLatin1Char('/')))
        fileName = dir + fileName;
    else
        fileName = dir + QLatin1Char('/') + fileName;
}

FileManager::ErrorCode FileManager::saveFile(const QString &dir, QString name, const QString &content,
                                             FileWritingMode mode, const QString &extension, QString *finalName,
                                             bool allowEmpty)
{
    if (!dirExists(dir))
        return DirNotFound;
    if (name.isEmpty())
        return InvalidFileName;
    // The extension is added before the check, so the name is judged exactly as it will stand on
    // disk.
    name = withExtension(name, extension);
    if (!Common::isPlainFileName(name))
        return InvalidFileName;
    if (content.isEmpty() && !allowEmpty)
        return NoData;
    // The caller gets the final name as soon as name and content are accepted, so it is also set
    // when the space check or the write fails afterwards.
    if (finalName)
        *finalName = name;
    if (avialableSpaceInByte(dir) < content.length())
        return NotEnoughSpace;

    QString path = name;
    prependDirectory(path, dir);
    if (mode == CreateNew) {
        QFile file(path);
        // NewOnly makes the test for an existing file and its creation one step, so a file that
        // appears in between is not overwritten. Only after a failed open does the existence test
        // choose the error code.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly))
            return QFileInfo::exists(path) ? FileAlreadyExists : FileNotOpened;
        const bool written = writeStream(file, content);
        file.close();
        if (!written) {
            // A half-written new file is no measurement.
            QFile::remove(path);
            return FileNotOpened;
        }
        return NoError;
    }
    // CreateOrTruncate skips this test and reaches the atomic write whether or not the target
    // exists.
    if (mode == OverwriteExisting && !QFileInfo(path).isFile())
        return FileNotOpened;
    // A replaced file is written beside the target and renamed over it, so a failure
    // keeps the old contents.
    return Platform::writeTextFileAtomic(path, content) ? NoError : FileNotOpened;
}

FileManager::ErrorCode FileManager::emptyFile(const QString &dir, const QString &name, const QString &extension)
{
    // allowEmpty must be true here, otherwise saveFile would answer the empty content with NoData.
    return saveFile(dir, name, QString(), CreateOrTruncate, extension, nullptr, true);
}

FileManager::ErrorCode FileManager::appendToFile(const QString &dir, const QString &name, const QString &text)
{
    if (!dirExists(dir))
        return DirNotFound;
    // No extension is added here: the caller passes the full file name, such as the one saveFile
    // returns through finalName.
    if (!Common::isPlainFileName(name))
        return InvalidFileName;
    if (avialableSpaceInByte(dir) < text.length())
        return NotEnoughSpace;
    QString path = name;
    prependDirectory(path, dir);
    QFile file(path);
    // Append mode creates the file when it is missing. FileNotOpened below also stands for a write
    // that failed after the open succeeded.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return FileNotOpened;
    const bool written = writeStream(file, text);
    file.close();
    return written ? NoError : FileNotOpened;
}

FileManager::ErrorCode FileManager::readFile(const QString &dir, const QString &name, QString &content,
                                             const QString &extension)
{
    if (!dirExists(dir))
        return DirNotFound;
    if (name.isEmpty())
        return NoData;
    // Unlike saveFile, reading does not complete the name; one without the extension is refused.
    if (!Common::isPlainFileName(name) || !name.endsWith(extension))
        return InvalidFileName;
    QString path = name;
    prependDirectory(path, dir);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return FileNotOpened;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    // This is the only assignment to content, so it keeps its old value on every error above. An
    // empty file gives NoError with empty content.
    content = in.readAll();
    return NoError;
}

FileManager::ErrorCode FileManager::copyFile(const QString &srcDir, QString srcName, const QString &srcExtension,
                                             const QString &dstDir, QString dstName, const QString &dstExtension,
                                             bool overwrite)
{
    if (!dirExists(srcDir) || !dirExists(dstDir))
        return DirNotFound;
    srcName = withExtension(srcName, srcExtension);
    dstName = withExtension(dstName, dstExtension);
    if (!Common::isPlainFileName(srcName) || !Common::isPlainFileName(dstName))
        return InvalidFileName;
    QString source = srcName;
    prependDirectory(source, srcDir);
    QString target = dstName;
    prependDirectory(target, dstDir);

    const QFileInfo sourceInfo(source);
    // A missing source and an empty one both count as NoData, so an empty file is never copied.
    if (!sourceInfo.isFile() || sourceInfo.size() == 0)
        return NoData;
    // The full source size is required even when a target is replaced, because the old file stays
    // until the new one is complete.
    if (avialableSpaceInByte(dstDir) < sourceInfo.size())
        return NotEnoughSpace;

    if (overwrite && QFileInfo::exists(target)) {
        // Swapped in whole: a copy that cannot complete leaves the old target.
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return InvalidFileName;
        // The whole source is held in memory, and a read error ends the copy before the target is
        // touched.
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return InvalidFileName;
        return Platform::writeFileAtomic(target, bytes) ? NoError : InvalidFileName;
    }
    // QFile::copy does not overwrite, so an existing target makes it fail and is then reported as
    // FileAlreadyExists.
    if (QFile::copy(source, target))
        return NoError;
    return QFileInfo::exists(target) ? FileAlreadyExists : InvalidFileName;
}

int FileManager::deleteFile(const QString &dir, QString name, const QString &extension)
{
    name = withExtension(name, extension);
    // Checked before the folder is put in front, since the joined path is no longer a plain name.
    if (!Common::isPlainFileName(name))
        return 1;
    prependDirectory(name, dir);
    return QFile::remove(name) ? 0 : 1;
}

int FileManager::deleteFile(const QString &path)
{
    return QFile::remove(path) ? 0 : 1;
}

QStringList FileManager::findAllFilesInDir(const QString &dir, const QString &extension, bool includeEmpty)
{
    QStringList names;
    QDir folder(dir);
    folder.setNameFilters({QStringLiteral("*") + extension});
    folder.setFilter(QDir::Files | QDir::CaseSensitive);
    // Names come in no particular order; a caller that needs one has to sort them.
    folder.setSorting(QDir::Unsorted);
    QDirIterator it(folder);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.size() == 0 && !includeEmpty)
            continue;
        names << info.fileName();
    }
    return names;
}

QString MyDirectories::GetSDDataDirectory()
{
    QString path =
        Config::Configuration::m_strDISK_APL + Config::Configuration::m_strDIR_VISU + QStringLiteral("/plcmonitoring");
    if (!QDir(path).exists()) {
        // mkdir creates only the last level, so the parent must exist. The path is returned even
        // when the creation fails. Syncing the parent makes the new folder entry itself durable.
        QDir().mkdir(path);
        Platform::syncFolder(QFileInfo(path).absolutePath());
    }
    return path;
}

QString MyDirectories::GetTmpDirectory()
{
    return Platform::panelPath(QStringLiteral("/tmp"));
}

QString MyDirectories::GetUSBRootDirectory()
{
    return Config::Configuration::m_strDISK_USB;
}

void syncFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // A read-only descriptor is enough for fsync. The folder is synced as well because fsync on a
    // file does not cover its directory entry, and this happens even when the open fails.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    Platform::syncFolder(QFileInfo(path).absolutePath());
}

} // namespace Diagnosis
