/*
 * Updates programs from a package zip on a USB stick through a chain of dialogs and timers.
 * promptMessage stores its arguments and asks; a yes runs the start callback and, after a short
 * delay, extractContentFromZip, which mounts the stick, runs extractFromZip, unmounts and runs the
 * end callback. extractFromZip finds the zip, reads the mapping, extracts and verifies in a
 * temporary folder and then copies to the targets, stopping at the first error code other than
 * Successful. Success leads to the restart question. The USB manager given to promptMessage must
 * stay valid until the work has run.
 */
#include "hmi_commonsource/Backend/Misc/installzipextractiontool.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace Installation {

namespace {

const QString kUsbPlaceholder = QStringLiteral("<<USB>>");
const QString kHomePlaceholder = QStringLiteral("<<HOME>>");
const QString kCredentials = QStringLiteral("Credentials.cred");
// A sub-folder of the run's temporary folder, so the mapping's own files, which lie one level up,
// do not appear in the listing that is verified.
const QString kExtractionFolder = QStringLiteral("ExtractionData");
const QString kPlainMapping = QStringLiteral("tmpMapping");

// The programs among the files; they must be executable where they land.
bool isProgram(const QString &fileName)
{
    return fileName == QLatin1String("Pelmar") || fileName == QLatin1String("Dorvin");
}

// The folder part after a placeholder: empty, or "/" and a path without "..".
bool isSafeDestination(const QString &destination)
{
    // "<<HOME>>/Update" leaves "/Update" and passes; "<<HOME>>Update" fails for want of the slash,
    // and so does a path that begins with neither placeholder.
    QString rest;
    if (destination.startsWith(kUsbPlaceholder))
        rest = destination.mid(kUsbPlaceholder.size());
    else if (destination.startsWith(kHomePlaceholder))
        rest = destination.mid(kHomePlaceholder.size());
    else
        return false;
    if (rest.isEmpty())
        return true;
    if (!rest.startsWith(QLatin1Char('/')))
        return false;
    // Whole path parts are compared, so "/a/../b" is refused while "/a..b" passes.
    const QStringList parts = rest.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

} // namespace

// ---------------------------------------------------------------------------
// Mapping reader

ExtractionMappingReader::ExtractionMappingReader(QObject *parent)
    : QObject(parent)
{ }

// Returns the accepted lines in file order. The flag, which may be null, reports whether the file
// could be opened; a file without one usable line still gives true and an empty list, which
// mappingIsSafe refuses later.
QList<ExtractionFile> ExtractionMappingReader::read(const QString &path, bool *ok)
{
    QList<ExtractionFile> files;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (ok)
            *ok = false;
        return files;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.contains(QLatin1String("Destination")) || line.startsWith(QLatin1Char('#')))
            continue;
        // Keeping empty parts makes ";Pelmar" two fields with an empty destination, which
        // mappingIsSafe then refuses, whereas "a;b;" has three fields and a blank line one, so
        // both are skipped here. Fields are not trimmed, so a space beside the semicolon becomes
        // part of the name.
        const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        if (fields.size() != 2)
            continue;
        files.append({fields.at(0), fields.at(1)});
    }
    file.close();
    if (ok)
        *ok = true;
    return files;
}

// ---------------------------------------------------------------------------
// The tool

const QString InstallZipExtractionTool::m_mappingFile = QStringLiteral("extractionMapping.bin");

// Stands in when the package has no mapping or its mapping cannot be extracted, deciphered or
// opened. mappingIsSafe checks these entries too, so the placeholders must match the constants
// above. Pelmar appears twice because one extracted file serves two targets.
const QList<ExtractionFile> InstallZipExtractionTool::defaultExtractionFiles = {
    {QStringLiteral("<<USB>>"), QStringLiteral("Pelmar")},
    {QStringLiteral("<<USB>>"), QStringLiteral("kv-update.zip")},
    {QStringLiteral("<<HOME>>/Update"), QStringLiteral("Pelmar")},
    {QStringLiteral("<<HOME>>/Update"), QStringLiteral("Dorvin")},
};

InstallZipExtractionTool::InstallZipExtractionTool(QObject *parent)
    : QObject(parent)
    , m_homePath(Config::Configuration::m_strDISK_APL)
{ }

InstallZipExtractionTool::~InstallZipExtractionTool() = default;

// Drops one trailing slash, so "/data/" becomes "/data" and "<<HOME>>/Update" expands to
// "/data/Update" without a double slash.
void InstallZipExtractionTool::setHomePath(const QString &path)
{
    m_homePath = path;
    if (m_homePath.endsWith(QLatin1Char('/')))
        m_homePath.chop(1);
}

// The texts are fixed English and do not pass through tr(). The switch has no default; a value
// outside the enumeration falls through to the last return.
QString InstallZipExtractionTool::getErrorMessage(ErrorCode errorCode)
{
    switch (errorCode) {
    case ErrorCode::Successful:
        return QStringLiteral("Process was successful");
    case ErrorCode::SourceDirNotFound:
        return QStringLiteral("Zip source directory not found");
    case ErrorCode::NoMatchingFileInSourceDir:
        return QStringLiteral("No matching file in source directory found");
    case ErrorCode::ExtractedDataOnUSB:
        return QStringLiteral("Extracted data on usb already exists");
    case ErrorCode::FilesMissingInZip:
        return QStringLiteral("Requiered files in zip file are missing");
    case ErrorCode::InvalidDataInZip:
        return QStringLiteral("Invalid data in zip file");
    case ErrorCode::ExtractionFailed:
        return QStringLiteral("Extraction failed");
    case ErrorCode::FailedToCopyToTarget:
        return QStringLiteral("Failed to copy from tmp to target");
    }
    return QStringLiteral("Unspecified error");
}

HMI::CHelper::CopyStep InstallZipExtractionTool::copyStep(const QString &) const
{
    return {};
}

void InstallZipExtractionTool::promptMessage(HMI::CMessageBoxDialog *messageBox,
                                             ExternalStorage::IUsbManagement *usbManagement, void (*startCallback)(),
                                             void (*endCallback)())
{
    // The tool keeps plain pointers and does not delete them. The message box is tested for null
    // later to choose a dialog title, and either callback may be null.
    m_messageBox = messageBox;
    m_usbManagement = usbManagement;
    m_startCallback = startCallback;
    m_endCallback = endCallback;

    // The guarded pointer turns null when the tool is destroyed, so an answer that comes after
    // that is dropped instead of reaching a dead object.
    QPointer<InstallZipExtractionTool> self(this);
    HMI::CMessageBoxDialog::ask(tr("USBContainsUpdate"), tr("Update"), HMI::YesNo, [self](int answer) {
        if (!self)
            return;
        qCInfo(lcInstall) << "MessageBox disconnected from InstallZipExtractionTool";
        self->onStartUpMessagePromptClosed(answer);
    });
    qCInfo(lcInstall) << "MessageBox connected to InstallZipExtractionTool";
}

// Any answer but yes ends the chain before the start callback, so the end callback is not called
// then either.
void InstallZipExtractionTool::onStartUpMessagePromptClosed(int result)
{
    if (result != HMI::AnswerYes)
        return;
    if (m_startCallback)
        m_startCallback();
    // The busy indicator shows before the work blocks the event loop.
    QTimer::singleShot(kWorkDelayMs, this, &InstallZipExtractionTool::extractContentFromZip);
}

void InstallZipExtractionTool::extractContentFromZip()
{
    // Without a USB manager the index becomes -1, and the test below stops before it calls the
    // manager. The index must also lie inside the label list: index 0 with an empty list counts as
    // no stick.
    const int index = m_usbManagement ? m_usbManagement->getIndexOfLastInsertUSB() : -1;
    if (!m_usbManagement || index < 0 || index >= m_usbManagement->getUsbLabelList().size()) {
        // The start callback has already run, so this early exit must run its counterpart too,
        // before the message appears.
        if (m_endCallback)
            m_endCallback();
        HMI::CMessageBoxDialog::Show(tr("AbortUpdate") + QStringLiteral(". ") + tr("USBNotFound") + QStringLiteral("."),
                                     tr("Update"), HMI::OK, false);
        return;
    }

    const ExternalStorage::usbStorageDevice device = m_usbManagement->getUsbStorageDeviceFromList(index);
    // An unmounted stick shows as an empty folder and ends without a package.
    m_usbManagement->mount(device);
    const ErrorCode result = extractFromZip(device.getMountPath());
    // Unmounting comes after extractFromZip has returned, because that call both reads the package
    // from the stick and may copy files onto it. It happens whatever the result was.
    m_usbManagement->unmountUSB(device);
    if (m_endCallback)
        m_endCallback();

    if (result == ErrorCode::Successful) {
        QPointer<InstallZipExtractionTool> self(this);
        HMI::CMessageBoxDialog::ask(tr("PrepSuccessRestartNow") + QStringLiteral("\n") + tr("KeepUSBConnected")
                                        + QStringLiteral("!"),
                                    tr("Update"), HMI::YesNo, [self](int answer) {
                                        if (!self)
                                            return;
                                        qCInfo(lcInstall) << "MessageBox disconnected from InstallZipExtractionTool";
                                        self->onRestartMessagePromptClosed(answer);
                                    });
        qCInfo(lcInstall) << "MessageBox connected to InstallZipExtractionTool";
        return;
    }
    HMI::CMessageBoxDialog::Show(getErrorMessage(result),
                                 m_messageBox ? QStringLiteral("Update available") : tr("Update"), HMI::OK, false);
}

// A no leaves the new files in place and simply does not restart.
void InstallZipExtractionTool::onRestartMessagePromptClosed(int result)
{
    if (result != HMI::AnswerYes)
        return;
    qCDebug(lcInstall) << "Rebooting in 1000ms";
    // The system seam's reboot flushes the file systems first, so the programs
    // just copied reach the card.
    QTimer::singleShot(kRestartDelayMs, this, [] {
        if (!Platform::System::reboot())
            qCWarning(lcInstall) << "Reboot request failed";
    });
}

// ---------------------------------------------------------------------------
// File work

InstallZipExtractionTool::ErrorCode InstallZipExtractionTool::findZipFile(const QString &folder, QString &zipPath) const
{
    if (!QFileInfo(folder).isDir())
        return ErrorCode::SourceDirNotFound;
    zipPath.clear();
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const bool backup = name.contains(QLatin1String("MachineBackup"), Qt::CaseInsensitive);
        const bool bin = name.contains(QLatin1String(".bin"));
        const bool classFile = name.contains(QLatin1String("ossirak"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("lintu"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("bremsa"), Qt::CaseInsensitive);
        // Already extracted data stops the update even if a package was found earlier in the scan.
        // "Base_1.bin" or "my.cred" is enough, while "base.txt" is not, since the "base" and class
        // names count together with ".bin".
        if (!backup
            && ((name.contains(QLatin1String("base"), Qt::CaseInsensitive) && bin)
                || name.contains(QLatin1String("cred"), Qt::CaseInsensitive) || (classFile && bin)))
            return ErrorCode::ExtractedDataOnUSB;
        // The first match in name order is kept, and these name parts are case-sensitive. The
        // default "kv-update.zip" holds none of them, so a copy left on the stick is not taken for
        // the package in a later run.
        if (zipPath.isEmpty() && name.endsWith(QLatin1String(".zip"))
            && (name.contains(QLatin1String("Vorla")) || name.contains(QLatin1String("Saw"))
                || name.contains(QLatin1String("Milling"))))
            zipPath = dir.absoluteFilePath(name);
    }
    return zipPath.isEmpty() ? ErrorCode::NoMatchingFileInSourceDir : ErrorCode::Successful;
}

// Returns the package's own mapping or the default one; the caller cannot tell which, as failures
// are just logged. A mapping that opens but holds no entry is returned empty and not replaced by
// the default, so the update is then refused.
QList<ExtractionFile> InstallZipExtractionTool::getExtractionMappingFile(const QString &zipPath,
                                                                         const QString &workFolder) const
{
    if (!ZipManager::getZippedFiles(zipPath).contains(m_mappingFile)) {
        qCWarning(lcInstall) << "No mapping file for extraction found. Default extraction used";
        return defaultExtractionFiles;
    }
    if (!ZipManager::extractFiles({m_mappingFile}, zipPath, workFolder)) {
        qCCritical(lcInstall) << "Extraction of mapping file for extraction failed. Default exraction used";
        return defaultExtractionFiles;
    }
    const QDir work(workFolder);
    const QString enciphered = work.filePath(m_mappingFile);
    const QString plain = work.filePath(kPlainMapping);
    // Clears a leftover of the same name, so that what is read below comes from this decryption.
    QFile::remove(plain);
    if (!Encryption::decryptFile(enciphered, plain, Encryption::XOR)) {
        qCCritical(lcInstall) << "Failed to decrypt extraction file. Default extraction used";
        QFile::remove(enciphered);
        return defaultExtractionFiles;
    }
    // Neither the enciphered nor the plain mapping is needed once the entries are in memory.
    QFile::remove(enciphered);
    bool ok = false;
    ExtractionMappingReader reader;
    const QList<ExtractionFile> mapping = reader.read(plain, &ok);
    QFile::remove(plain);
    if (!ok) {
        qCCritical(lcInstall) << "Reading mapping file failed. Default extraction used";
        return defaultExtractionFiles;
    }
    return mapping;
}

bool InstallZipExtractionTool::checkForFilesAvailable(const QString &zipPath,
                                                      const QList<ExtractionFile> &mapping) const
{
    QStringList wanted;
    for (const ExtractionFile &file : mapping)
        wanted << file.fileName;
    // Strikes each zip entry from the wanted names; what remains is missing. removeAll handles
    // duplicates: the default mapping wants Pelmar twice, and one Pelmar entry in the zip
    // satisfies both. The credentials file is not among the names checked here.
    for (const QString &entry : ZipManager::getZippedFiles(zipPath))
        wanted.removeAll(entry);
    return wanted.isEmpty();
}

bool InstallZipExtractionTool::mappingIsSafe(const QList<ExtractionFile> &mapping)
{
    // The integrity list does not cover the mapping, so the mapping alone must keep
    // every file inside its two destinations; and a mapping without an entry would
    // update nothing and still offer a restart.
    if (mapping.isEmpty()) {
        qCWarning(lcInstall) << "The extraction mapping names no file";
        return false;
    }
    // One bad entry refuses the whole mapping, so no part of the package is installed. The default
    // mapping goes through the same test.
    for (const ExtractionFile &file : mapping) {
        if (!Common::isPlainFileName(file.fileName) || !isSafeDestination(file.destination)) {
            qCWarning(lcInstall) << "Refused extraction mapping entry:" << file.destination << file.fileName;
            return false;
        }
    }
    return true;
}

// The mapping is checked before anything is extracted under its names, and the files are verified
// before the caller copies one of them. After a failed verification the target folder is removed,
// so unverified files do not remain there.
InstallZipExtractionTool::ErrorCode
InstallZipExtractionTool::extractRequieredFilesToTemp(const QString &zipPath, const QString &targetFolder,
                                                      const QList<ExtractionFile> &mapping) const
{
    if (!mappingIsSafe(mapping))
        return ErrorCode::InvalidDataInZip;
    if (!checkForFilesAvailable(zipPath, mapping))
        return ErrorCode::FilesMissingInZip;

    QStringList names;
    for (const ExtractionFile &file : mapping)
        names << file.fileName;
    // The mapping need not name the credentials, but the verification below reads them from the
    // same folder.
    names << kCredentials;
    if (!QDir().mkpath(targetFolder) || !ZipManager::extractFiles(names, zipPath, targetFolder))
        return ErrorCode::ExtractionFailed;

    const QDir target(targetFolder);
    QStringList files = target.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    files.removeAll(kCredentials);

    CredentialsManager credentials;
    // The credentials are read into memory and their file deleted at once, since they are not
    // installed; the verification works from the object.
    const bool read = credentials.readCredentials(target.filePath(kCredentials));
    QFile::remove(target.filePath(kCredentials));
    // Each && keeps an earlier failure, and after the first one verifyFile is not called again.
    bool verified = read && credentials.isVaild();
    for (const QString &name : qAsConst(files))
        verified = verified && credentials.verifyFile(target.filePath(name));
    // Each mapped file by its own name: one the list does not name fails.
    for (const ExtractionFile &file : mapping)
        verified = verified && credentials.verifyFile(target.filePath(file.fileName));
    if (!verified) {
        QDir(targetFolder).removeRecursively();
        qCDebug(lcInstall).noquote() << targetFolder << "removed";
        return ErrorCode::InvalidDataInZip;
    }
    return ErrorCode::Successful;
}

// Copies in mapping order and stops at the first failure. Files already put in place stay there,
// so a failure at the third entry leaves the first two renewed.
InstallZipExtractionTool::ErrorCode InstallZipExtractionTool::replaceFiles(const QString &extractedFolder,
                                                                           const QList<ExtractionFile> &mapping,
                                                                           const QString &stickPath) const
{
    for (const ExtractionFile &file : mapping) {
        QString destination = file.destination;
        // With the stick at "/media/s", "<<USB>>" becomes "/media/s"; with the home path "/data",
        // "<<HOME>>/Update" becomes "/data/Update". The folder is then made absolute and cleaned
        // before the file name is added.
        destination.replace(kUsbPlaceholder, stickPath);
        destination.replace(kHomePlaceholder, m_homePath);
        const QString folder = QDir::cleanPath(QDir(destination).absolutePath());
        const QString target = folder + QLatin1Char('/') + file.fileName;
        const QString source = QDir(extractedFolder).filePath(file.fileName);
        if (!QDir().mkpath(folder)) {
            qCWarning(lcInstall) << "Cannot create" << folder;
            return ErrorCode::FailedToCopyToTarget;
        }
        // The mode, rwxr-xr-x, is set on the extracted source before it is copied. The result is
        // not checked, so a refusal here does not stop the update.
        if (isProgram(file.fileName))
            QFile::setPermissions(source,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther);
        // The old file stays until the new one is complete.
        if (!HMI::CHelper::replaceFile(source, target, copyStep(source))) {
            qCWarning(lcInstall) << "Copying" << source << "to" << target << "failed";
            return ErrorCode::FailedToCopyToTarget;
        }
    }
    return ErrorCode::Successful;
}

// Runs the file work from search to copy, without dialogs. The temporary folder belongs to the
// local object and is deleted with it, so every early return after its creation cleans up as well.
InstallZipExtractionTool::ErrorCode InstallZipExtractionTool::extractFromZip(const QString &stickPath) const
{
    QString zipPath;
    ErrorCode result = findZipFile(stickPath, zipPath);
    if (result != ErrorCode::Successful) {
        qCWarning(lcInstall) << "find zip file failed: " << int(result);
        return result;
    }
    // Qt replaces the XXXXXX with random characters, so each run gets a folder of its own.
    QTemporaryDir run(QDir::tempPath() + QStringLiteral("/selfupdate-XXXXXX"));
    if (!run.isValid()) {
        qCWarning(lcInstall) << "No temporary folder for the update:" << run.errorString();
        return ErrorCode::ExtractionFailed;
    }
    const QList<ExtractionFile> mapping = getExtractionMappingFile(zipPath, run.path());
    const QString folder = QDir(run.path()).filePath(kExtractionFolder);
    result = extractRequieredFilesToTemp(zipPath, folder, mapping);
    if (result != ErrorCode::Successful) {
        qCWarning(lcInstall) << "error in extract Required files to temp" << int(result);
        return result;
    }
    result = replaceFiles(folder, mapping, stickPath);
    QDir(folder).removeRecursively();
    qCDebug(lcInstall).noquote() << folder << "removed";
    return result;
}

} // namespace Installation
