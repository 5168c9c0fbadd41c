/*
 * Packs the home folder into a tar archive on a USB stick, exports logs, data and programs to a
 * mounted stick, and offers small helpers for folders, processes, rounding and trimming. Backup
 * and export both start with the parameter comparison and put the machine number and the time into
 * their target names. The export is built from copyTree and copyFiles, which report failures as a
 * bool; the two public copy methods call the same pair and drop that result.
 */
#include "hmi/shell/base/chelper.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/shell/base/backendvalues.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/tooloutput.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace HMI {

namespace {

constexpr int kPidofTimeoutMs = 30000;

// Does nothing while there is no home screen. Its callers run it before they pack or copy, so
// anything the comparison writes below those folders goes along.
void writeParameterComparison()
{
    if (IHomeServices *home = current().home)
        home->compareParameterFiles();
}

} // namespace

QString CHelper::fileNameComponent(const QString &value)
{
    return Platform::fileNameComponent(value);
}

// Needs the home screen for the USB access and mounts the stick itself. A missing stick or a
// failed mount is shown to the operator, a failed tar goes to the log.
bool CHelper::BackupData()
{
    writeParameterComparison();
    const ScreenRoles &roles = current();
    ExternalStorage::usbManagement *usb = roles.home ? &roles.home->usbManagement() : nullptr;
    if (!usb)
        return false;
    const ExternalStorage::usbStorageDevice stick = usb->getUsbStorageDeviceFromList(usb->getIndexOfLastInsertUSB());
    if (stick.isEmpty()) {
        roles.window->showErrorMessage(tr("ErrorNoRemoveableDevice"));
        return false;
    }
    if (!usb->mount(stick)) {
        roles.window->showErrorMessage(tr("ProblemWithThisUSB"));
        return false;
    }

    // The machine number comes from a file that other programs write; it must not
    // move the archive out of the stick's folder.
    const QString machineNumber =
        fileNameComponent(Config::Configuration::getValues().value(QStringLiteral("MaschinenNr"), QString()));
    // A machine number 123 at 14:07 on 5 March 2024 gives "123_2024_03_05_1407_Vorla.tar". The
    // mount path is joined without a separator.
    const QString archive = stick.getMountPath() + machineNumber + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm")) + QStringLiteral("_Vorla")
        + QStringLiteral(".tar");

    Platform::ProcessOptions options;
    options.forwardStandardOutput = true;
    const Platform::ProcessResult tar = Platform::runProcess(
        QStringLiteral("tar"), {QStringLiteral("-cvf"), archive, Platform::panelPath(QStringLiteral("/home/quelto"))},
        options);
    qCDebug(lcShell).noquote() << QStringLiteral("tar status ") + QString::number(tar.exitCode);
    // The partial file is removed while the stick is still mounted, because its path is out of
    // reach after the unmount.
    if (!tar.succeeded()) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error in backup ") + tar.errorText;
        // A partial archive is no backup.
        QFile::remove(archive);
        usb->unmountUSB(stick);
        return false;
    }
    ::sync();
    ::sync();
    return true;
}

// The mount path has to end with a slash, since the folder names are appended to it directly.
bool CHelper::SaveLog(QString mountPath)
{
    if (!QFileInfo::exists(mountPath))
        return false;
    writeParameterComparison();

    // The time is taken once, so that the parts of one export share a folder even when the minute
    // changes in between.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm"));
    const QString serial = fileNameComponent(BackendValues::get(QStringLiteral("Maschine.SerienNr")).toString());
    const QString root = mountPath + QStringLiteral("Vorla/Velmora/LogExport/") + serial + QLatin1Char('/') + stamp;

    bool ok = true;
    // The copy stands left of && so that it runs even after an earlier failure; with ok in front,
    // the first failure would skip the remaining folders.
    ok = copyTree(Config::Constants::strALARM_DIR, root + QStringLiteral("/Alarms/")) && ok;
    ok = copyTree(Config::Constants::strTESTLAUF_DIR, root + QStringLiteral("/Log/")) && ok;
    ok = copyTree(Config::Constants::strDATA_DIR, root + QStringLiteral("/Data/")) && ok;
    ok = copyTree(Config::Constants::strPROG_DIR, root + QStringLiteral("/Prog/")) && ok;
    ok =
        copyTree(Config::Constants::strPLC_DIR + QStringLiteral("LogConfig/"), root + QStringLiteral("/PLC/LogConfig/"))
        && ok;
    ok = copyTree(Config::Constants::strPLC_DIR + QStringLiteral("Config"), root + QStringLiteral("/PLC/Config")) && ok;
    ok = copyFiles(Config::Configuration::m_strPROJECT_DIR, root + QStringLiteral("/")) && ok;
    ::sync();
    return ok;
}

bool CHelper::copyFiles(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isDir())
        return true;
    bool ok = true;
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target))
        return false;
    const QStringList files = QDir(source).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : files) {
        const QString to = target + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so an existing target is removed first. If that fails,
        // this file is skipped and the others are still copied.
        if (QFileInfo::exists(to) && !QFile::remove(to)) {
            ok = false;
            continue;
        }
        if (!QFile::copy(source + QLatin1Char('/') + name, to))
            ok = false;
    }
    ::sync();
    return ok;
}

bool CHelper::copyTree(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isDir())
        return true;
    return Platform::copyFolderTree(source, target, &CHelper::copyFiles);
}

void CHelper::CopyFilesfromDirectories(QString source, QString target)
{
    (void)copyFiles(source, target);
}

void CHelper::CopyDirectoriesAndFiles(QString source, QString target)
{
    (void)copyTree(source, target);
}

QList<QString> CHelper::BuilSubDirectoriesList(QList<QString> names, QString folder)
{
    // Appends bare names without the folder's path, in no particular order; a missing folder adds
    // nothing.
    names.append(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted));
    return names;
}

bool CHelper::checkIfProcessIsRunning_ByName(const QString &name)
{
    const Platform::ProcessResult result =
        Platform::runProcess(QStringLiteral("pidof"), {name}, Platform::ProcessOptions::withTimeout(kPidofTimeoutMs));
    // pidof prints the process numbers it finds and nothing otherwise, so the output decides here
    // and not the exit code.
    return !decodeToolOutput(result.standardOutput).isEmpty();
}

double CHelper::MultiplyValueByFactor(double value, double factor, int decimals)
{
    const double product = value * factor;
    if (decimals < 1)
        return product;
    // Rounds by way of the decimal text: 10 × 0.03937 with 2 decimals is 0.3937, becomes "0.39"
    // and returns as 0.39.
    return QString::number(product, 'f', decimals).toDouble();
}

bool CHelper::SelectListViewItem(int count, int index)
{
    return count != 0 && index >= 0 && index < count;
}

} // namespace HMI

QString CCommon::trim(QString text, QChar character)
{
    // Repeated characters go at both ends, inner ones stay: "--a-b--" trimmed by '-' gives "a-b".
    return trimEnd(trimStart(text, character), character);
}

QString CCommon::trimStart(QString text, QChar character)
{
    while (text.startsWith(character))
        text.remove(0, 1);
    return text;
}

QString CCommon::trimEnd(QString text, QChar character)
{
    while (text.endsWith(character))
        text.chop(1);
    return text;
}
