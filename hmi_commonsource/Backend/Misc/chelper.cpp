/*
 * Copies files so that a target gets its new content in one step, and adds small helpers for text,
 * folder lists, a process check, digests, version markers and number scaling. Both folder copies
 * rely on copyFiles, which calls replaceFile for one file after another: the flat copy calls it
 * directly, the tree copy hands it to Platform::copyFolderTree. Copy failures come back as false,
 * while logVersions reports its own to the log. The two wait times below are the state that calls
 * share.
 */
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"

#include <QAbstractItemModel>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace HMI {

namespace {

// Both waits are added into one timeout for the process check: 30000 + 5000 gives 35000 ms by
// default.
int g_outputWaitMs = 30000;
int g_endWaitMs = 5000;

// Without QDir::Hidden, names that start with a dot are not listed. Copies therefore skip hidden
// entries, including a ".copy-" temporary file that an interrupted run may have left behind.
const QDir::Filters kVisibleFiles = QDir::Files | QDir::NoDotAndDotDot;
const QDir::Filters kVisibleFolders = QDir::Dirs | QDir::NoDotAndDotDot;
const QDir::SortFlags kByNameIgnoringCase = QDir::Name | QDir::IgnoreCase;

// Goes on after a failed file, so one unreadable file does not keep the others from being copied;
// false means that at least one failed. The target folder must exist, because replaceFile creates
// its temporary file there. An empty source gives true.
bool copyFiles(const QString &source, const QString &target)
{
    bool result = true;
    const QStringList files = QDir(source).entryList(kVisibleFiles, kByNameIgnoringCase);
    for (const QString &name : files) {
        if (!CHelper::replaceFile(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name))
            result = false;
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Paths and file replacement

QString CHelper::canonicalPathOf(const QString &path)
{
    return Platform::canonicalPathOf(path);
}

bool CHelper::isSameOrInside(const QString &inner, const QString &outer)
{
    return Platform::isSameOrInside(inner, outer);
}

bool CHelper::replaceFile(const QString &source, const QString &target, const CopyStep &fill)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The temporary file lies in the target's own folder because rename(2) cannot move a file to
    // another file system. Until auto-remove is switched off below, an early return deletes it.
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.copy-XXXXXX"));
    if (!out.open())
        return false;
    if (fill) {
        // The step replaces the byte copy completely, so it has to write the whole content itself.
        // It receives the source at its start and the temporary file still empty.
        if (!fill(in, out))
            return false;
    } else {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buffer, sizeof buffer);
            // A negative count is a read error and 0 is the end of the file. Keeping them apart
            // prevents a half-read source from passing as a complete copy.
            if (n < 0)
                return false;
            if (n == 0)
                break;
            if (out.write(buffer, n) != n)
                return false;
        }
    }
    // flush() hands Qt's buffer to the system and fsync() then brings it to the disk, so the order
    // matters. Both come before the rename; otherwise a power cut could leave the target's name on
    // incomplete data.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return false;
    // QTemporaryFile creates its file for the owner alone, so the source's permissions are carried
    // over before the file takes the target's name.
    out.setPermissions(in.permissions());
    // rename(2) replaces an existing target in one step.
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    // After the rename the temporary name no longer belongs to this copy, so the destructor must
    // not try to remove it.
    out.setAutoRemove(false);
    // fsync() above covered the file's content; the changed folder entry needs its own sync to
    // survive a power cut.
    Platform::syncFolder(QFileInfo(target).absolutePath());
    return true;
}

void CHelper::writeLine(QTextStream &stream, const QString &text)
{
    stream << text << Qt::endl;
}

QString CHelper::trimStart(QString text, QChar character)
{
    int start = 0;
    while (start < text.size() && text.at(start) == character)
        ++start;
    return text.mid(start);
}

QString CHelper::trimEnd(QString text, QChar character)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1) == character)
        --end;
    return text.left(end);
}

QString CHelper::trim(QString text, QChar character)
{
    // With '/' the text "//a/b//" first becomes "a/b//" and then "a/b"; the inner character stays.
    // A text made up of nothing but the character becomes empty.
    return trimEnd(trimStart(std::move(text), character), character);
}

QString CHelper::getValidSubDirectory(QString folder, QString name)
{
    if (name.trimmed().isEmpty() || folder.trimmed().isEmpty())
        return name;
    const QStringList entries = QDir(folder).entryList(kVisibleFolders, kByNameIgnoringCase);
    for (const QString &entry : entries) {
        // If two folders differ in case alone, the first in the sorted list is taken.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    }
    return QString();
}

QStringList CHelper::BuildSubDirectoriesList(QStringList list, QString folder)
{
    // A missing folder yields no entries, so the list comes back unchanged. Names already in the
    // list are not filtered out.
    list += QDir(folder).entryList(kVisibleFolders, kByNameIgnoringCase);
    return list;
}

bool CHelper::CopyDirectoriesAndFiles(QString source, QString target)
{
    if (source.isEmpty() || target.isEmpty() || !QDir(source).exists())
        return false;
    return Platform::copyFolderTree(source, target, copyFiles);
}

bool CHelper::CopyFilesfromDirectories(QString source, QString target)
{
    if (source.isEmpty() || target.isEmpty() || !QDir(source).exists())
        return false;
    // Canonical paths also reveal the same folder behind another spelling or a link, such as
    // "/a/x/../b" for "/a/b".
    if (canonicalPathOf(target) == canonicalPathOf(source))
        return false;
    bool result = true;
    // If the folder cannot be created, the result stays false even when the source has no files to
    // copy.
    if (!QDir(target).exists())
        result = QDir().mkpath(target);
    if (!copyFiles(source, target))
        result = false;
    ::sync();
    return result;
}

bool CHelper::checkIfProcessIsRunning_ByName(const QString &name)
{
    const Platform::ProcessResult result = Platform::runProcess(
        QStringLiteral("pidof"), {name}, Platform::ProcessOptions::withTimeout(g_outputWaitMs + g_endWaitMs));
    // pidof prints the process numbers it finds and nothing otherwise, so the output alone
    // decides. It is cut at the first zero byte; output that begins with one counts as empty.
    QByteArray output = result.standardOutput;
    const int zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    return !output.isEmpty();
}

void CHelper::setProcessCheckWaits(int outputMs, int endMs)
{
    g_outputWaitMs = outputMs;
    g_endWaitMs = endMs;
}

QByteArray CHelper::getFileCheckSum(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    // addData() reads the file to its end and returns false on a read error, so no digest of a
    // partial file gets out. An empty file still has a 16-byte digest; callers that compare
    // digests must check for the empty result first, since two unreadable files would look equal.
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

void CHelper::logVersions()
{
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const QString folder = Config::ConfigurationBase::strTESTLAUF_DIR;
        // The folder is joined without a separator, so it has to end with "/". arg() applies to
        // the file name alone, which keeps a "%1" in the folder untouched.
        const QString yearLog = folder + QStringLiteral("%1_Log.log").arg(now.date().year(), 4, 10, QLatin1Char('0'));
        const QString day = now.date().toString(QStringLiteral("yyyy_MM_dd"));
        const QString dayFile = folder + QStringLiteral("%1_Versions.csv").arg(day);

        // Cleared so that the logged error text cannot stem from an earlier, unrelated call.
        errno = 0;
        if (!Platform::appendToFile(yearLog, (now.toString() + QStringLiteral(";Version Info\n")).toUtf8()))
            qCCritical(lcUpdater) << "Failed to open:" << yearLog << "error:" << qt_error_string(errno)
                                  << int(QFileDevice::OpenError);
        errno = 0;
        // The year log grows by one line per call, whereas the day file is written as a whole. A
        // failed year log does not stop this second write.
        if (!Platform::writeTextFileAtomic(dayFile, day + QStringLiteral(";Version Info\n")))
            qCCritical(lcUpdater) << "Failed to open:" << dayFile << "error:" << qt_error_string(errno)
                                  << int(QFileDevice::OpenError);
    } catch (const std::exception &e) {
        qCCritical(lcUpdater) << "Exception:" << e.what();
        FrontendHooks::showMessage(QStringLiteral("Log Message failed! ") + QString::fromUtf8(e.what()));
    }
}

bool CHelper::SelectListViewItem(qint32 count, qint32 index)
{
    // A count of 3 accepts the indexes 0 to 2. A negative count accepts none.
    return count != 0 && index >= 0 && index < count;
}

double CHelper::MultiplyValueByFactor(double value, double factor, int decimals)
{
    const double product = value * factor;
    // Decimals below 1 mean no rounding at all, not rounding to a whole number. Otherwise the
    // value is rounded through its text: 3.14159 * 2 with 2 decimals gives "6.28" and so 6.28.
    if (decimals < 1)
        return product;
    return QString::number(product, 'f', decimals).toDouble();
}

void CHelper::MultiplyNumericalListViewColumnsByFactor(QList<QObject *> objects, QStringList properties, double factor,
                                                       int decimals)
{
    if (objects.isEmpty() || properties.isEmpty())
        return;
    for (QObject *object : qAsConst(objects)) {
        if (!object)
            continue;
        for (const QString &property : qAsConst(properties)) {
            const QByteArray name = property.toUtf8();
            // The scaled value is written back to the property, so a second call scales it again.
            // A value that is not a number reads as 0, and so does an unknown name, which
            // setProperty() then adds as a dynamic property.
            double value = object->property(name.constData()).toDouble() * factor;
            if (decimals > 0)
                value = QStringLiteral("%1").arg(value, 0, 'f', decimals).toDouble();
            object->setProperty(name.constData(), value);
        }
    }
}

void CHelper::MultiplyNumericalListViewColumnsByFactor(QObject *listView, QList<int>, double, int, int)
{
    if (!listView)
        return;
    if (auto *model = qvariant_cast<QAbstractItemModel *>(listView->property("model")))
        (void)model->rowCount();
}

} // namespace HMI
