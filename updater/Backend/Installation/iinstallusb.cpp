/*
 * Holds what installations from a USB stick share: recognising the kind of data on the stick,
 * mounting it for one operation, running preparation steps and merging parameter files. A
 * StickSession mounts through its installer when it is built and unmounts when it ends;
 * prepareComponents() works within such a session and unmounts early if a step fails.
 * UpdateParameter() first applies an update list, then fills parameters that are still undefined
 * from the files in the parameter folder. Progress goes out through signals that pair an English
 * text with its translation.
 */
#include "updater/Backend/Installation/iinstallusb.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <exception>

namespace Installation {

// Calls the path function once for each class and keeps the results, so later look-ups need no
// call. A class that is not listed has no entry.
QHash<MachineType::MachineClass, QString>
IInstallUSB::pathsByClass(std::initializer_list<MachineType::MachineClass> classes,
                          const std::function<QString(int)> &path)
{
    QHash<MachineType::MachineClass, QString> hash;
    for (const MachineType::MachineClass machineClass : classes)
        hash.insert(machineClass, path(machineClass));
    return hash;
}

// Filled during static initialisation, as is the hash below. The path functions must therefore not
// depend on static objects of other source files, whose order of construction is not fixed.
const QHash<MachineType::MachineClass, QString> IInstallUSB::m_MClassFolderHash = pathsByClass(
    {MachineType::Vorla, MachineType::Saw, MachineType::Milling, MachineType::XJP}, MachineClassPaths::folder);

const QHash<MachineType::MachineClass, QString> IInstallUSB::m_MTypeFolderHash =
    pathsByClass({MachineType::Vorla, MachineType::Saw, MachineType::Milling, MachineType::XJP},
                 MachineClassPaths::typeFolderPrefix);

IInstallUSB::IInstallUSB(ExternalStorage::IUsbManagement *usbManagement, QObject *parent)
    : QObject(parent)
    , m_usbManagement(usbManagement)
{ }

IInstallUSB::~IInstallUSB() = default;

// Mounts the stick inserted last and judges it by the names in its top folder. The device stays
// mounted when this returns.
IInstallUSB::Implementations IInstallUSB::findImplementationOnUSB(ExternalStorage::IUsbManagement *usbManagement)
{
    if (!usbManagement)
        return NoImplementation;
    const ExternalStorage::usbStorageDevice device =
        usbManagement->getUsbStorageDeviceFromList(usbManagement->getIndexOfLastInsertUSB());
    if (device.isEmpty() || !usbManagement->mount(device)) {
        qCDebug(lcInstall) << "No USB found";
        return NoImplementation;
    }
    const QString folder = device.getMountPath();
    // Raw files are tested first, so a stick that also carries an archive counts as raw.
    if (isRawFilesImplementation(folder))
        return RawFiles;
    // Has a meaning only when the test below returns true; a stick that is not recognised leaves
    // it as it is.
    bool extracted = false;
    if (isEncryptedImplementation(folder, extracted))
        return extracted ? EncryptedExtracted : EncryptedZipped;
    qCDebug(lcInstall) << "Blah";
    return NoImplementation;
}

bool IInstallUSB::isRawFilesImplementation(const QString &folder)
{
    QStringList required {QStringLiteral("InstallNeu"),   QStringLiteral("UpdateMTyp"), QStringLiteral("UpdateFD"),
                          QStringLiteral("ReleaseNotes"), QStringLiteral("Dorvin"),     QStringLiteral("Pelmar")};
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    if (entries.isEmpty())
        return false;
    // Strikes each name found off the list; the stick qualifies when none is left. All six names
    // must be there in exactly this case, as files or folders, and other entries do no harm.
    for (const QString &entry : entries)
        required.removeOne(entry);
    return required.isEmpty();
}

bool IInstallUSB::isEncryptedImplementation(const QString &folder, bool &extracted)
{
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    int binFiles = 0;
    for (const QString &name : files) {
        const bool classArchive = (name.contains(QLatin1String("Vorla")) || name.contains(QLatin1String("Saw"))
                                   || name.contains(QLatin1String("Milling")))
            && name.endsWith(QLatin1String(".zip"));
        // One class archive decides at once, however many .bin files were counted before it:
        // a.bin, b.bin and Saw.zip make a zipped stick.
        if (classArchive) {
            extracted = false;
            return true;
        }
        if (name.contains(QLatin1String(".bin")))
            ++binFiles;
    }
    // Judged after the loop, when it is certain that no class archive is present. A single .bin
    // file is not enough.
    if (binFiles >= 2) {
        extracted = true;
        return true;
    }
    return false;
}

MachineType::MachineClass IInstallUSB::activeMachine() const
{
    return m_activeMachine.machineClass();
}

bool IInstallUSB::hasMachineClass(MachineType::MachineClass machineClass) const
{
    for (const MachineWrapper &machine : m_machines)
        if (machine == machineClass)
            return true;
    return false;
}

QString IInstallUSB::getVersion() const
{
    return m_activeMachine.version();
}

QString IInstallUSB::getErrorMessage(ErrorCode errorCode)
{
    switch (errorCode) {
    case Successful:
        return tr("Process completed successfully");
    case UsbNotFound:
        return tr("USB stick not found");
    case MachineNotFound:
        return tr("Machine not found");
    case MachineTypeNotFound:
        return tr("Machine type not found");
    case InvalidMachineFiles:
        return tr("Machine files on Usb are invalid");
    case UpdateFailed:
        return tr("Update failed");
    case InstallationFailed:
        return tr("Installation failed");
    case FactoryRestoreFailed:
        return tr("Restoring the factory settings failed");
    case TargetDirNotFound:
        return tr("Target directory of installation does not exist");
    case NotInitialized:
        return tr("Installation was not initalized");
    case GeneralError:
        return tr("An error occured");
    }
    // Reached by a code without a case above, which gets an empty text; a new error code needs its
    // own case there.
    return {};
}

bool IInstallUSB::mountUSB()
{
    if (!m_usbManagement)
        return false;
    // A second call while the stick is held succeeds without mounting again. No count is kept, so
    // a single unmountUSB() releases it.
    if (m_usbDevice)
        return true;
    // The operation works on this copy to its end, whatever a rescan meanwhile
    // makes of the manager's list.
    m_usbDevice = std::make_unique<ExternalStorage::usbStorageDevice>(
        m_usbManagement->getUsbStorageDeviceFromList(m_usbManagement->getIndexOfLastInsertUSB()));
    if (!m_usbDevice->isEmpty() && m_usbManagement->mount(*m_usbDevice))
        return true;
    // Dropping the copy keeps the rule that m_usbDevice is set only while the stick is mounted;
    // unmountUSB() and getMountingPath() rely on it.
    m_usbDevice.reset();
    return false;
}

void IInstallUSB::unmountUSB()
{
    if (!m_usbDevice)
        return;
    if (m_usbManagement)
        m_usbManagement->unmountUSB(*m_usbDevice);
    m_usbDevice.reset();
}

QString IInstallUSB::getMountingPath() const
{
    return m_usbDevice ? m_usbDevice->getMountPath() : QString();
}

// Runs the steps in order and returns the error code of the first that fails. Later steps are then
// not run, and what earlier ones did is not undone. On success the stick stays mounted until the
// session ends, so the caller can go on reading from it.
IInstallUSB::ErrorCode IInstallUSB::prepareComponents(StickSession &session, const char *stickMissingLog,
                                                      const QList<PreparationStep> &steps)
{
    if (!session.isMounted()) {
        // A null text means that the missing stick is not logged here.
        if (stickMissingLog)
            qCCritical(lcInstall) << stickMissingLog;
        return UsbNotFound;
    }
    for (const PreparationStep &step : steps) {
        // announce and failureReports may be left empty, but run is called without a check and
        // must be set.
        if (step.announce)
            step.announce();
        if (step.run())
            continue;
        // Shared by the two places below, as each step chooses whether its log line comes before
        // or after the unmount.
        const auto log = [&step] {
            if (!step.failureLog.isEmpty()) {
                if (step.failureLogType == QtWarningMsg)
                    qCWarning(lcInstall).noquote() << step.failureLog;
                else
                    qCCritical(lcInstall).noquote() << step.failureLog;
            }
        };
        if (step.logBeforeUnmount)
            log();
        // Releases the stick at once instead of at the session's end, so failureReports below runs
        // without it and must not read from it.
        session.unmountNow();
        if (!step.logBeforeUnmount)
            log();
        if (step.failureReports)
            step.failureReports();
        return step.failure;
    }
    return Successful;
}

// Keeps a reference, so the installer must outlive the session. Sessions on one installer must not
// overlap: the second finds the stick already mounted, and whichever ends first unmounts it for
// both.
StickSession::StickSession(IInstallUSB &installer)
    : m_installer(installer)
    , m_mounted(installer.mountUSB())
{ }

StickSession::~StickSession()
{
    unmountNow();
}

QString StickSession::mountPath() const
{
    return m_mounted ? m_installer.getMountingPath() : QString();
}

void StickSession::unmountNow()
{
    if (!m_mounted)
        return;
    // Cleared first, so that a further call does nothing, such as the destructor's after an early
    // unmount.
    m_mounted = false;
    m_installer.unmountUSB();
}

// Reports the two counters without resetting them. The status signal carries both languages, the
// update log the English text alone.
void IInstallUSB::logFooter()
{
    const QString copied = QStringLiteral("Successfully copied file count: ") + QString::number(m_copiedFileCount);
    const QString copiedTranslated =
        tr("Successfully copied file count") + QStringLiteral(": ") + QString::number(m_copiedFileCount);
    const QString failed = QStringLiteral("Unsuccessfully copied file count: ") + QString::number(m_failedFileCount);
    const QString failedTranslated =
        tr("Unsuccessfully copied file count") + QStringLiteral(": ") + QString::number(m_failedFileCount);
    // The flags mean log to file, show in the list and show in the alarm line, in the order
    // sendStatus() names them.
    emit instalUSBStatusChanged(TranslationObject(copied, copiedTranslated), true, true, false);
    emit instalUSBStatusChanged(TranslationObject(failed, failedTranslated), true, true, false);
    emit requestlogUpdateProcess(copied, true, QString());
    emit requestlogUpdateProcess(failed, true, QString());
}

// Compares contents, not names or dates. False can also mean that a file could not be read, so it
// does not prove a difference.
bool IInstallUSB::areEqual(const QString &firstPath, const QString &secondPath)
{
    QFile first(firstPath);
    QFile second(secondPath);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    // Files of different size differ; only equal sizes need the digests.
    if (first.size() != second.size())
        return false;
    QCryptographicHash firstHash(QCryptographicHash::Md5);
    QCryptographicHash secondHash(QCryptographicHash::Md5);
    if (!firstHash.addData(&first) || !secondHash.addData(&second))
        return false;
    return firstHash.result() == secondHash.result();
}

void IInstallUSB::sendStatus(const char *englishText, bool logToFile, bool showInList, bool showInAlarmLine)
{
    // tr() looks the text up at run time, and the translation tools cannot find it through a
    // variable. Callers therefore mark their literals with QT_TR_NOOP.
    emit instalUSBStatusChanged(TranslationObject(QString::fromUtf8(englishText), tr(englishText)), logToFile,
                                showInList, showInAlarmLine);
}

void IInstallUSB::sendParameterLine(quint8 module, quint8 parameter, const QString &oldValue, int oldState,
                                    const QString &newValue, int newState)
{
    // Parameter 12 of module 5 going from 100 to 250 in state 1 gives "Par5 ID12 | 100 | 1 || ->
    // 250 | 1 ". The line serves as its own translation.
    const QString line = QStringLiteral("Par%1 ID%2 | %3 | %4 || -> %5 | %6 ")
                             .arg(int(module))
                             .arg(int(parameter))
                             .arg(oldValue)
                             .arg(oldState)
                             .arg(newValue)
                             .arg(newState);
    emit instalUSBStatusChanged(TranslationObject(line, line), true, true, false);
}

// Returns true only when both passes succeed. The second pass runs even if the first failed, so
// one bad list does not keep undefined parameters from being filled.
bool IInstallUSB::UpdateParameter(const QString &updateListPath, const QString &parameterFolder)
{
    // Checked before anything else, so a missing list leaves cache and files untouched.
    if (!QFileInfo::exists(updateListPath)) {
        sendStatus(QT_TR_NOOP("Update Parameter Failed: File does not exist"), true, false, true);
        return false;
    }
    // The installers copy parameter files into the parameter folder before the
    // merge; the cache may hold those modules as they were before (or empty, when
    // their files were missing), so the merge starts from what is on disk.
    Parameters::ParameterAccess::ReloadAll();

    sendStatus(QT_TR_NOOP("Update Parameter Start"), true, true, false);
    const QString heading = QStringLiteral("Parxx| ID| Value, State Old || -> Value, State New");
    emit instalUSBStatusChanged(TranslationObject(heading, heading), true, true, false);
    sendStatus(QT_TR_NOOP("Replacing essential parameters"), true, true, false);

    const bool essential = replaceAllParameters(updateListPath);
    if (!essential)
        sendStatus(QT_TR_NOOP("Warning: Couldn't complete replacing essential Parameters."), true, false, true);

    sendStatus(QT_TR_NOOP("Replacing undefined parameters"), true, true, false);
    if (replaceUndefinedParameters(parameterFolder + QLatin1Char('/'))) {
        Parameters::ParameterAccess::SaveAll();
        // When the first pass failed, its warning stands and no completion is announced.
        if (essential)
            sendStatus(QT_TR_NOOP("Update Parameter completed"), true, true, false);
        return essential;
    }
    sendStatus(QT_TR_NOOP("Warning: Couldn't complete replacing undefined Parameters."), true, false, true);
    // Also saves after a failed second pass, since the first may have changed values and the
    // second can return before its own save.
    Parameters::ParameterAccess::SaveAll();
    return false;
}

// Each line reads "module;parameter;value" with an optional fourth field for the state:
// "5;12;250;1" sets parameter 12 of module 5 to 250 in state 1. The changes go to the parameter
// cache; saving is left to the caller.
bool IInstallUSB::replaceAllParameters(const QString &updateListPath)
{
    QFile file(updateListPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Declared outside the try block so that the error text in the handler can say how far the
    // list was read.
    int module = 0;
    int parameter = 0;
    try {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            if (line.trimmed().isEmpty())
                continue;
            const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
            // A line with another number of fields is logged and skipped; it does not make the
            // result false. Empty fields count, so a trailing semicolon adds one.
            if (fields.size() != 3 && fields.size() != 4) {
                qCWarning(lcInstall) << "Invalid parameter line size:" << fields.size();
                continue;
            }
            // A field that is not a number reads as 0.
            module = fields.at(0).toInt(nullptr, 10);
            parameter = fields.at(1).toInt(nullptr, 10);
            const int newValue = fields.at(2).toInt(nullptr, 10);
            // Module and parameter numbers must lie within 0 to 255, as the casts keep just the
            // low eight bits: 256 would address number 0.
            const quint8 mod8 = quint8(module);
            const quint8 par8 = quint8(parameter);
            const int oldState = Parameters::ParameterAccess::GetState(mod8, par8);
            // A line without a state leaves the state alone; its status line shows
            // the old state in both columns.
            int newState = oldState;
            bool stateChanges = false;
            if (fields.size() == 4) {
                // Narrowed before the comparison, so that the state compared is the very one
                // SetState() receives.
                newState = quint8(fields.at(3).toInt(nullptr, 10));
                stateChanges = newState != oldState;
            }
            const int oldValue = Parameters::ParameterAccess::Get(mod8, par8);
            const bool valueChanges = newValue != oldValue;
            // Value and state are written separately and only when they differ. A line that
            // changes neither produces no status line.
            if (valueChanges)
                Parameters::ParameterAccess::Set(mod8, par8, newValue);
            if (stateChanges)
                Parameters::ParameterAccess::SetState(mod8, par8, quint8(newState));
            if (valueChanges || stateChanges)
                sendParameterLine(mod8, par8, QString::number(oldValue), oldState,
                                  QString::number(valueChanges ? newValue : oldValue),
                                  stateChanges ? newState : oldState);
        }
    } catch (const std::exception &e) {
        // Lines handled before the exception stay applied, and UpdateParameter() saves them.
        const QString text = QStringLiteral("Compare failed! Error: ") + QString::fromLocal8Bit(e.what())
            + QStringLiteral("; Modul: ") + QString::number(module) + QStringLiteral(" Par: ")
            + QString::number(parameter) + QStringLiteral(" File: ") + updateListPath;
        emit instalUSBStatusChanged(TranslationObject(text, text), true, true, false);
        return false;
    }
    file.close();
    return true;
}

// Fills a parameter from its file when the cache shows it as undefined, that is as "n" or "N";
// defined values stay as they are. The module number comes from the file name, the lines read
// "parameter;value;state".
bool IInstallUSB::replaceUndefinedParameters(const QString &parameterFolder)
{
    const QDir folder(parameterFolder);
    if (!folder.exists())
        return false;
    // An unreadable file, a name without a number or a negative parameter turns this false, but
    // the remaining files and lines are still worked through.
    bool result = true;
    try {
        const QStringList files = folder.entryList({QStringLiteral("*.par")}, QDir::Files, QDir::Name);
        static const QRegularExpression digits(QStringLiteral("[0-9]+"));
        for (const QString &name : files) {
            QFile file(folder.filePath(name));
            if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                result = false;
                continue;
            }
            const QRegularExpressionMatch match = digits.match(name);
            if (!match.hasMatch()) {
                result = false;
                continue;
            }
            // The first run of digits in the name counts: "Par05.par" is module 5.
            const quint8 module = quint8(match.captured(0).toInt(nullptr, 10));
            QTextStream stream(&file);
            stream.setCodec("UTF-8");
            while (!stream.atEnd()) {
                const QString line = stream.readLine();
                if (line.trimmed().isEmpty())
                    continue;
                const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
                // Too many fields skip the line without turning the result false. Shorter lines
                // pass, and those without a value are dropped further down.
                if (fields.size() > 3) {
                    qCDebug(lcInstall) << "Invalid line size";
                    continue;
                }
                const int parameter = fields.at(0).toInt(nullptr, 10);
                if (parameter < 0) {
                    result = false;
                    continue;
                }
                const quint8 par8 = quint8(parameter);
                // value() gives an empty text when the line has no second field, where at() would
                // reach past the end.
                const QString value = fields.value(1);
                const QString currentValue = Parameters::ParameterAccess::getValueAsString(module, par8);
                const int currentState = Parameters::ParameterAccess::GetState(module, par8);
                // For the line "12;100;1", a parameter 12 shown as "N" becomes 100 in state 1,
                // while one that already holds 50 is left alone.
                if ((currentValue != QLatin1String("n") && currentValue != QLatin1String("N")) || value.isEmpty())
                    continue;
                Parameters::ParameterAccess::Set(module, par8, value.toInt(nullptr, 10));
                int newState = currentState;
                // The state is taken over only from a third field that is filled and not negative.
                // Otherwise the old state stays and appears in both columns of the status line.
                if (fields.size() == 3 && !fields.at(2).isEmpty()) {
                    const int state = fields.at(2).toInt(nullptr, 10);
                    if (state >= 0) {
                        newState = quint8(state);
                        Parameters::ParameterAccess::SetState(module, par8, quint8(state));
                    }
                }
                // Only undefined parameters get this far, so the old value is shown as "N" in
                // either spelling.
                sendParameterLine(module, par8, QStringLiteral("N"), currentState, value, newState);
            }
        }
    } catch (const std::exception &e) {
        const QString text = QStringLiteral("Replacing undefined parameters failed! Error: %1; File: %2")
                                 .arg(QString::fromLocal8Bit(e.what()), parameterFolder);
        emit instalUSBStatusChanged(TranslationObject(text, text), true, true, false);
        return false;
    }
    // Saves even when the result is false, because the usable lines have been applied by then. A
    // missing folder or an exception returns earlier and leaves the saving to UpdateParameter().
    Parameters::ParameterAccess::SaveAll();
    return result;
}

} // namespace Installation
