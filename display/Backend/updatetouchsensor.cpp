/*
 * Updates the touch controller's firmware in one run started by updateTouchSensorFirmware_click,
 * which ends at the first step that fails. The steps share two members: m_packageInfo, set by the
 * copy from the stick and read for the archive name and the version, and m_controllerType, set by
 * the controller query and read by the generation checks. The programs that query, flash and test
 * come out of the package itself, so the hash check has to come before the first of them runs.
 */
#include "display/Backend/updatetouchsensor.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "display/Backend/chomescreen.h"
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/ihomescreen.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

namespace Firmware {

namespace {

// These names must match the files in the package exactly, because the paths are built as folder,
// "/" and name.
const QString kInfoProgram = QStringLiteral("eGalaxInfo_ARMhf");
const QString kUpdateProgram = QStringLiteral("eUpdate2_ARMhf");
const QString kTestProgram = QStringLiteral("eSensorTester_ARMhf");
const QString kSettingsFile = QStringLiteral("SensorTestDefault.ini");
// The dividing line between the controller generations: the second generation needs this version
// or a higher one, the first a lower one.
const QString kMinimumSecondGeneration = QStringLiteral("V4.1.0");

// One value shared by all instances; it is returned by reference so that
// setControllerQueryTimeoutMs can change it.
int &queryTimeoutMs()
{
    static int ms = 10000;
    return ms;
}

void logTrace(QString text)
{
    HMI::CLogMessage::LogEichung(text);
}

void showMessage(const QString &text)
{
    HMI::FrontendHooks::showMessage(text);
}

// Cuts program output at its first NUL byte: "FW Type: X", NUL, "rest" gives "FW Type: X". Output
// without a NUL is converted whole.
QString textUpToNul(QByteArray bytes)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

// Null while there is no home screen; copyFileFromUSBToSD then reports a missing stick.
ExternalStorage::IUsbManagement *usbManagement()
{
    IHomeScreen *home = CBackendBase::getHomeScreenObject();
    return home ? home->getUsbManagementBackend() : nullptr;
}

// Removes the folder with its contents and makes it again, readable and writable by
// the panel user only: the programs of the package run from there.
bool recreatePrivateFolder(const QString &path)
{
    QDir folder(path);
    if (folder.exists() && !folder.removeRecursively())
        return false;
    // cleanPath drops the trailing "/" first: "/a/b/" becomes "/a/b" with the parent "/a".
    // Uncleaned, the parent would come out as "/a/b", mkpath would make the folder itself and the
    // mkdir below would fail.
    const QString parent = QFileInfo(QDir::cleanPath(path)).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    // mkdir fails if anything already exists under this name, so success means that the folder is
    // new and was made by this call.
    if (::mkdir(native.constData(), 0700) != 0)
        return false;
    // The umask may have taken bits away, never added any; set the mode exactly.
    return ::chmod(native.constData(), 0700) == 0;
}

} // namespace

CUpdateTouchSensor::CUpdateTouchSensor(QObject *parent)
    : QObject(parent)
{ }

CUpdateTouchSensor::~CUpdateTouchSensor() = default;

void CUpdateTouchSensor::setControllerQueryTimeoutMs(int ms)
{
    queryTimeoutMs() = ms;
}

void CUpdateTouchSensor::updateTouchSensorFirmware_click()
{
    logTrace(QStringLiteral("void Firmware::CUpdateTouchSensor::updateTouchSensorFirmware_click()"));

    const CHomeScreen::displaySizes size = CHomeScreen::getDisplaySize();
    if (size == CHomeScreen::Inch10) {
        showMessage(tr("NoUpdateAvailableFor%1").arg(QStringLiteral("10\"")) + Language::dotSpace + tr("Display"));
        return;
    }

    // The copy shows its own message for each of its failures, so nothing is added here.
    if (!copyFileFromUSBToSD())
        return;
    if (!extractFileOnSD())
        return;

    // The package is expected to unpack into a subfolder per display size, named after the number
    // of the size enumerator: a value of 15 gives "15inch/". The trailing "/" is needed because
    // "hashes" is appended directly.
    const QString folderPath = QStringLiteral("%1%2%3").arg(Config::Configuration::TOUCH_UPDATE_TMP_PATH,
                                                            QString::number(int(size)), QStringLiteral("inch/"));
    const QDir folder(folderPath);
    QFile hashFile(folderPath + QStringLiteral("hashes"));
    if (!checkMD5OfAllFilesInDir(folder, hashFile)) {
        showMessage(tr("FilesAreCorruptOrMissing") + Language::dotSpace + tr("PleaseTryAgain") + Language::dot);
        return;
    }
    // This already runs a program from the package to query the controller, so it must stay behind
    // the hash check.
    if (!checkVersionCompatibility(folder)) {
        showMessage(tr("FirmwareIncompatible") + Language::dot);
        return;
    }

    logTrace(QStringLiteral("Firmware update started"));
    const bool updated = runFirmwareCommand(folder, UpdateFirmware);
    logTrace(
        QStringLiteral("Firmware update ended: %1").arg(updated ? QStringLiteral("ok") : QStringLiteral("failed")));
    // The sensor test runs only after a successful update. If the test fails, the new firmware has
    // already been flashed, which is why the two failures have separate messages.
    if (!updated) {
        showMessage(tr("FirmwareUpdateFailed"));
        return;
    }

    logTrace(QStringLiteral("Sensor test started"));
    const bool tested = runFirmwareCommand(folder, TestSensor);
    logTrace(QStringLiteral("Sensor test ended: %1").arg(tested ? QStringLiteral("ok") : QStringLiteral("failed")));
    showMessage(tested ? tr("FirmwareUpdateSensorTestSuccess") : tr("SensorTestFailed"));
}

// Finds the last inserted stick, copies its package into a freshly made work folder and releases
// the stick again. Once the stick is mounted, every way out tries to unmount it.
bool CUpdateTouchSensor::copyFileFromUSBToSD()
{
    ExternalStorage::IUsbManagement *usb = usbManagement();
    // Without USB management an empty device stands in, so the isEmpty test below ends the step
    // before usb is dereferenced.
    const ExternalStorage::usbStorageDevice stick =
        usb ? usb->getUsbStorageDeviceFromList(usb->getIndexOfLastInsertUSB()) : ExternalStorage::usbStorageDevice();
    if (stick.isEmpty() || !usb->mount(stick)) {
        showMessage(tr("USB not found") + Language::dot);
        return false;
    }

    // Sorted by name without regard to case, and the first entry is used: with V4.1.0 and V4.2.0
    // on the stick, V4.1.0 is taken.
    const QFileInfoList packages =
        QDir(stick.getMountPath())
            .entryInfoList({Config::Configuration::TOUCH_UPDATE_FILENAME}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (packages.isEmpty()) {
        showMessage(tr("NoValidVersionOnUsb") + Language::dot);
        if (!usb->unmountUSB(stick))
            qCWarning(lcDisplay) << "Stick not unmounted:" << stick.getMountPath();
        return false;
    }

    // This path points to the stick, which is unmounted before the next step. The later steps
    // therefore use only the file name and look for the copy in the work folder.
    m_packageInfo = packages.first();
    logTrace(QStringLiteral("Used Update-File = ") + m_packageInfo.absoluteFilePath());

    const QString target = Config::Configuration::TOUCH_UPDATE_TMP_PATH;
    // Starting from an empty folder keeps files of an earlier package from mixing with this one.
    bool copied = recreatePrivateFolder(target);
    if (!copied)
        qCWarning(lcDisplay) << "Could not prepare the folder of the touch update:" << target;
    else
        copied = QFile::copy(m_packageInfo.absoluteFilePath(), target + m_packageInfo.fileName());
    if (!copied)
        showMessage(tr("CopyDataFromUsbFailed") + Language::dot);

    ::sync();
    // The stick is released whether or not the copy worked. A failure here is only logged and does
    // not change the result.
    if (!usb->unmountUSB(stick))
        qCWarning(lcDisplay) << "Stick not unmounted:" << stick.getMountPath();
    return copied;
}

bool CUpdateTouchSensor::extractFileOnSD()
{
    const QString folder = Config::Configuration::TOUCH_UPDATE_TMP_PATH;
    // No compression option is passed, so tar has to recognise the format of the archive itself.
    const Platform::ProcessResult tar =
        Platform::runProcess(QStringLiteral("tar"),
                             {QStringLiteral("-xf"), folder + m_packageInfo.fileName(), QStringLiteral("-C"), folder});
    if (!tar.succeeded())
        qCWarning(lcDisplay) << "Touch package not unpacked:" << tar.exitCode << tar.errorText << tar.standardError;
    return tar.succeeded();
}

// Compares each line of the hash list with the file it names and stops at the first mismatch. The
// caller passes the file unopened; it is opened here and closed again before returning.
bool CUpdateTouchSensor::checkMD5OfAllFilesInDir(QDir folder, QFile &hashFile)
{
    if (!folder.exists()) {
        logTrace(QStringLiteral("path ") + folder.absolutePath() + QStringLiteral("does not exist"));
        return false;
    }
    if (!hashFile.exists()) {
        logTrace(QStringLiteral("hashfile does not exist"));
        return false;
    }
    if (!hashFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logTrace(QStringLiteral("hashfile can not be opened"));
        return false;
    }

    // The list is plain text: bytes that are not UTF-8 (also a sequence cut off at the
    // end, which the text stream would drop unseen) make the whole list wrong.
    {
        const QByteArray bytes = hashFile.readAll();
        QTextCodec::ConverterState state;
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars > 0 || state.remainingChars > 0) {
            logTrace(QStringLiteral("Entries of hashfile wrong"));
            hashFile.close();
            return false;
        }
        // The check above has read the file to its end, so the stream needs it rewound to see any
        // lines.
        hashFile.seek(0);
    }

    const QStringList files = folder.entryList(QDir::Files);
    QTextStream stream(&hashFile);
    stream.setCodec("UTF-8");
    bool valid = true;
    while (valid && !stream.atEnd()) {
        const QString line = stream.readLine();
        // A line is digest, two spaces, name: for "ab12  x.bin" the separator is at 4, the digest
        // is "ab12" and the name starts at 6. An empty line makes the list wrong too.
        const int separator = line.indexOf(QStringLiteral("  "));
        if (line.isEmpty() || separator < 0) {
            logTrace(QStringLiteral("Entries of hashfile wrong"));
            valid = false;
            break;
        }
        const QString digest = line.left(separator);
        const QString name = line.mid(separator + 2);
        // Only names of files directly in the folder are looked at.
        if (!files.contains(name, Qt::CaseSensitive)) {
            logTrace(QStringLiteral("File ") + name
                     + QStringLiteral(" is missing (found in hashfile but not on SD-Card)"));
            valid = false;
            break;
        }
        // toHex writes lower-case digits and the comparison is exact, so the list must hold its
        // digests in lower case.
        const QString actual =
            QString::fromLatin1(HMI::CHelper::getFileCheckSum(folder.absolutePath() + QLatin1Char('/') + name).toHex());
        // The test for an empty checksum matters for a line that begins with the two spaces: its
        // digest is empty as well and would otherwise count as equal.
        if (actual.isEmpty() || actual != digest) {
            logTrace(QStringLiteral("key does not match for file: ") + name);
            valid = false;
            break;
        }
    }
    hashFile.close();
    return valid;
}

// Takes the package version from the file name, asks the controller for its type and accepts only
// firmware of the matching generation. It needs the package to be copied and unpacked already.
bool CUpdateTouchSensor::checkVersionCompatibility(QDir folder)
{
    if (m_packageInfo.fileName().isEmpty())
        return false;

    QString versionText;
    const QRegularExpression versionPart(QStringLiteral("V4.*.*"));
    // "touch_update_V4.1.2.tar.xz" splits into "touch", "update" and "V4.1.2.tar.xz"; the first
    // part containing "V4" is kept. With no such part the text stays empty and the version counts
    // as not found.
    for (const QString &part : m_packageInfo.fileName().split(QLatin1Char('_'))) {
        if (versionPart.match(part).hasMatch()) {
            versionText = part;
            break;
        }
    }
    // "V4.1.2.tar.xz": the numbers before the archive endings.
    versionText.remove(QLatin1Char('V'));
    // Takes the leading groups of digits joined by dots, so "4.1.2.tar.xz" gives "4.1.2". At least
    // two groups are required.
    const QRegularExpressionMatch numbers = QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)+")).match(versionText);
    Version::VersionInfo parser;
    Version::VersionInfo *version = numbers.hasMatch() ? parser.parse(numbers.captured(0)) : nullptr;
    if (!version || version->toString() == QLatin1String("Unknown")) {
        logTrace(QStringLiteral("Could not find the version of the update file"));
        return false;
    }
    logTrace(QStringLiteral("Update version found: ") + version->toString());

    // This fills m_controllerType, which the known and generation checks below read, so it has to
    // come first.
    if (!setTouchControllerTypeName(folder)) {
        logTrace(QStringLiteral("Could not find the touch controller type"));
        return false;
    }
    if (!touchControllerIsKnown())
        return false;

    Version::VersionInfo *minimum = parser.parse(QString(kMinimumSecondGeneration).remove(QLatin1Char('V')));
    // The same limit is used from both sides: version 4.1.2 is accepted for a PCAP80H60 and
    // refused for a PCAP3062, while 4.0.9 is the other way round. Exactly 4.1.0 belongs to the
    // second generation.
    if (touchControllerIsSecondGeneration()) {
        logTrace(QStringLiteral("Minimal required version for new touch = ") + minimum->toString());
        if (*version >= *minimum) {
            logTrace(QStringLiteral("Found version is valid"));
            return true;
        }
        logTrace(QStringLiteral("Found version is invalid -> firmware for old controller version found"));
        return false;
    }
    logTrace(QStringLiteral("Max valid version must be < ") + minimum->toString());
    if (*version < *minimum) {
        logTrace(QStringLiteral("Found version is valid"));
        return true;
    }
    logTrace(QStringLiteral("Found version is invalid -> firmware for new controller version found"));
    return false;
}

// Runs the information program from the unpacked package and keeps its first line containing "FW
// Type:". On failure m_controllerType keeps its previous value, so callers must heed the result.
bool CUpdateTouchSensor::setTouchControllerTypeName(QDir folder)
{
    const Platform::ProcessResult info =
        Platform::System::runTool(folder.absolutePath() + QLatin1Char('/') + kInfoProgram, {},
                                  Platform::ProcessOptions::withTimeout(queryTimeoutMs()));
    // Only a timeout opens a message box of its own; the other failures return false without one.
    if (info.timedOut) {
        const QString text = tr("TimeoutWhileTouchControllerQuerry");
        HMI::CMessageBoxDialog::Show(text, false);
        logTrace(text + Language::dot);
        return false;
    }
    if (!info.started) {
        logTrace(QStringLiteral("Could not run ") + kInfoProgram + QStringLiteral(": ") + info.errorText);
        return false;
    }
    const QRegularExpression typeLine(QStringLiteral("FW Type:"));
    const QStringList lines = textUpToNul(info.standardOutput).split(QLatin1Char('\n')).filter(typeLine);
    if (lines.isEmpty())
        return false;
    // The whole line is stored, not just the type, so the checks search it with contains.
    m_controllerType = lines.first();
    return true;
}

// Controllers other than these two are refused by checkVersionCompatibility before any version is
// compared.
bool CUpdateTouchSensor::touchControllerIsKnown()
{
    const bool known =
        m_controllerType.contains(QLatin1String("PCAP3062")) || m_controllerType.contains(QLatin1String("PCAP80H60"));
    logTrace(known ? QStringLiteral("The touch controller is known")
                   : QStringLiteral("The touch controller is unknown"));
    return known;
}

// Every type other than PCAP80H60 is reported as first generation, so the answer means something
// only after touchControllerIsKnown has returned true.
bool CUpdateTouchSensor::touchControllerIsSecondGeneration()
{
    const bool second = m_controllerType.contains(QLatin1String("PCAP80H60"));
    logTrace(second ? QStringLiteral("Touch controller PCAP80H60 is 2nd generation")
                    : QStringLiteral("Touch controller is 1st generation"));
    return second;
}

bool CUpdateTouchSensor::runFirmwareCommand(QDir folder, ExecuteCommand command)
{
    // Looked up before the command is chosen, so a folder without a "*.32I" file makes every
    // command fail, also those that do not use the firmware. Of several files the first by name is
    // flashed.
    const QFileInfoList firmware =
        folder.entryInfoList({QStringLiteral("*.32I")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (firmware.isEmpty())
        return false;

    const QString logFolder = Config::ConfigurationBase::homeFolder() + Config::Configuration::getStrDirVisu()
        + QStringLiteral("/Log/") + QStringLiteral("touch_update/");
    // A missing log folder is only logged; the command still runs and is given the path.
    if (!QDir().mkpath(logFolder))
        qCWarning(lcDisplay) << "Could not create the log folder of the touch update:" << logFolder;
    const QString settings = folder.absolutePath() + QLatin1Char('/') + kSettingsFile;
    const QString base = folder.absolutePath() + QLatin1Char('/');

    QString program;
    QStringList arguments;
    switch (command) {
    case UpdateFirmware:
        program = base + kUpdateProgram;
        arguments = QStringList {QStringLiteral("-f"), firmware.first().absoluteFilePath(),
                                 QStringLiteral("-P"), logFolder,
                                 QStringLiteral("-i"), settings};
        break;
    case TestSensor:
        program = base + kTestProgram;
        arguments = QStringList {QStringLiteral("-P"), logFolder, QStringLiteral("-i"), settings};
        break;
    case ReadControllerInfo:
        program = base + kInfoProgram;
        break;
    default:
        return false;
    }

    qCInfo(lcDisplay).noquote() << "Running" << program << arguments.join(QLatin1Char(' '));
    // No time limit is passed here, unlike the controller query, which sets its own.
    const Platform::ProcessResult result = Platform::System::runTool(program, arguments);
    qCInfo(lcDisplay).noquote() << program << "ended with exit code" << result.exitCode << result.errorText;
    return result.succeeded();
}

} // namespace Firmware
