#pragma once

#include "hmi_commonsource/Backend/Misc/translationobject.h"
#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"
#include "updater/Backend/Installation/machinewrapper.h"
#include "updater/Backend/MachineType/machineclass.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace ExternalStorage {
class IUsbManagement;
}

namespace Installation {

class StickSession;

// The common base of the installers: what the home screen asks of whichever
// installer fits the inserted stick, the mounting of the stick for the length of an
// operation, the detection of the package form and the parameter merge after an
// update.
class IInstallUSB : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(IInstallUSB)

public:
    enum ErrorCode {
        Successful = 0,
        UsbNotFound = 1,
        MachineNotFound = 2,
        MachineTypeNotFound = 3,
        InvalidMachineFiles = 4,
        UpdateFailed = 5,
        InstallationFailed = 6,
        FactoryRestoreFailed = 7,
        TargetDirNotFound = 8,
        NotInitialized = 9,
        GeneralError = 10,
    };
    Q_ENUM(ErrorCode)

    // The package form on a stick.
    enum Implementations {
        RawFiles = 0,
        EncryptedZipped = 1,
        EncryptedExtracted = 2,
        NoImplementation = 3,
    };
    Q_ENUM(Implementations)

    enum RestorationType {
        Standard = 0,
        FraesertypR1 = 1,
        FraesertypR3 = 2,
    };
    Q_ENUM(RestorationType)

    IInstallUSB(ExternalStorage::IUsbManagement *usbManagement, QObject *parent);
    // Does not unmount: the operations give their mount back themselves.
    ~IInstallUSB() override;

    // Which package form the most recently inserted stick carries. The stick is
    // mounted for the test and stays mounted.
    static Implementations findImplementationOnUSB(ExternalStorage::IUsbManagement *usbManagement);
    // The six raw folders (or files) all present in the folder.
    [[nodiscard]] static bool isRawFilesImplementation(const QString &folder);
    // A class archive ("...Vorla|Saw|Milling....zip", extracted = false) or at least
    // two enciphered component files (".bin", extracted = true) in the folder.
    [[nodiscard]] static bool isEncryptedImplementation(const QString &folder, bool &extracted);

    virtual ErrorCode initalize(MachineType::MachineClass machineClass) = 0;
    virtual ErrorCode install(MachineType::MachineTypeNumber machineType) = 0;
    virtual ErrorCode update(MachineType::MachineTypeNumber machineType) = 0;
    virtual ErrorCode restoreToFactorySetting(MachineType::MachineTypeNumber machineType,
                                              RestorationType restorationType) = 0;
    virtual QString copyDependencyFileToTmp(bool &copied) = 0;

    MachineType::MachineClass activeMachine() const;
    [[nodiscard]] bool hasMachineClass(MachineType::MachineClass machineClass) const;

    // The version of the machine software on the stick for the initialised class.
    QString getVersion() const;

    // The operator's text of a result code; empty for an unknown code.
    static QString getErrorMessage(ErrorCode errorCode);

    // Mounts the most recently inserted stick and keeps a copy of its record until
    // unmountUSB; a second call while mounted does nothing and answers true.
    [[nodiscard]] bool mountUSB();
    void unmountUSB();
    // The mount folder of the stick mounted by mountUSB; empty when none.
    QString getMountingPath() const;

    // Sends the copied and failed file counts of the operation.
    void logFooter();

    // True when both files can be read and have the same contents (MD5).
    [[nodiscard]] static bool areEqual(const QString &firstPath, const QString &secondPath);

    // The parameter merge after an update: the update list forces essential
    // parameters, the package's parameter files fill undefined ones; the result is
    // saved. True when both steps completed.
    [[nodiscard]] bool UpdateParameter(const QString &updateListPath, const QString &parameterFolder);
    // True when the update list could be read. Changes stay in the cache.
    [[nodiscard]] bool replaceAllParameters(const QString &updateListPath);
    // True when every file and line could be used. Saves at the end.
    [[nodiscard]] bool replaceUndefinedParameters(const QString &parameterFolder);

    // A path of each of the classes, taken from the machine-class table.
    static QHash<MachineType::MachineClass, QString>
    pathsByClass(std::initializer_list<MachineType::MachineClass> classes, const std::function<QString(int)> &path);
    // Machine-class folder and prefix of the machine-type folders, by class.
    static const QHash<MachineType::MachineClass, QString> m_MClassFolderHash;
    static const QHash<MachineType::MachineClass, QString> m_MTypeFolderHash;

signals:
    void instalUSBStatusChanged(TranslationObject message, bool bLogToFile, bool bShowInList, bool bShowInAlarmLine);
    void requestlogUpdateProcess(const QString &filePath, bool success, const QString &errorMessage = QString());

protected:
    // One check of an operation's preparation. On failure the log line (when set)
    // goes out before or after the stick is given back, then the further reports.
    struct PreparationStep
    {
        std::function<void()> announce;
        std::function<bool()> run;
        ErrorCode failure = GeneralError;
        QString failureLog;
        QtMsgType failureLogType = QtCriticalMsg;
        bool logBeforeUnmount = false;
        std::function<void()> failureReports;
    };
    // The common start of install, update and factory restore: the stick of the
    // session must be mounted (else UsbNotFound, with stickMissingLog as critical
    // line when set), then the steps run in order; the first that fails unmounts
    // the stick and gives its result code. Successful when all steps passed; the
    // stick then stays mounted for the caller.
    ErrorCode prepareComponents(StickSession &session, const char *stickMissingLog,
                                const QList<PreparationStep> &steps);

    // The copied and failed counts start again at 0.
    void resetCounters()
    {
        m_copiedFileCount = 0;
        m_failedFileCount = 0;
    }

    void setVersion(const QString &version) { m_activeMachine.setVersion(version); }

    // A status line whose English text goes to the log and its translation to the
    // screen.
    void sendStatus(const char *englishText, bool logToFile, bool showInList, bool showInAlarmLine);
    // A per-parameter status line: module, parameter, old value and state, new
    // value and state.
    void sendParameterLine(quint8 module, quint8 parameter, const QString &oldValue, int oldState,
                           const QString &newValue, int newState);

    MachineWrapper m_activeMachine;
    QList<MachineWrapper> m_machines;
    qint32 m_copiedFileCount = 0;
    qint32 m_failedFileCount = 0;
    ExternalStorage::IUsbManagement *m_usbManagement = nullptr;
    std::unique_ptr<ExternalStorage::usbStorageDevice> m_usbDevice;
};

// The stick of one installer operation: the constructor mounts it (mountUSB); the
// operation gives it back with unmountNow() at the point where it is done with the
// stick. The destructor unmounts only a stick that is still mounted then, so that no
// way out of the operation leaves it mounted, unless the operation has chosen to
// leave it mounted for a later mountUSB (leaveMounted()).
class StickSession
{
public:
    explicit StickSession(IInstallUSB &installer);
    ~StickSession();
    StickSession(const StickSession &) = delete;
    StickSession &operator=(const StickSession &) = delete;

    [[nodiscard]] bool isMounted() const { return m_mounted; }
    // The mount folder of the stick; empty when not mounted.
    QString mountPath() const;
    void unmountNow();
    void leaveMounted() { m_mounted = false; }

private:
    IInstallUSB &m_installer;
    bool m_mounted = false;
};

} // namespace Installation
