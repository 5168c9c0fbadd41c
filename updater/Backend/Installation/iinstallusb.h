#pragma once

#include "machineclass.h"
#include "translationobject.h"

#include <QObject>
#include <QString>

namespace ExternalStorage {
class IUsbManagement;
}

namespace Installation {

// The common base of the installers: what the home screen asks of whichever
// installer fits the inserted stick.
class IInstallUSB : public QObject
{
    Q_OBJECT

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
    ~IInstallUSB() override;

    // Which package form the stick carries. No installer is available yet, so
    // nothing on a stick is usable.
    static Implementations findImplementationOnUSB(ExternalStorage::IUsbManagement *usbManagement);

    virtual ErrorCode initalize(MachineType::MachineClass machineClass) = 0;
    virtual ErrorCode install(MachineType::MachineTypeNumber machineType) = 0;
    virtual ErrorCode update(MachineType::MachineTypeNumber machineType) = 0;
    virtual ErrorCode restoreToFactorySetting(MachineType::MachineTypeNumber machineType,
                                              RestorationType restorationType) = 0;
    virtual QString copyDependencyFileToTmp(bool &copied) = 0;

    // The version of the machine software on the stick for the initialised class.
    QString getVersion() const;

    // The operator's text of a result code; empty for an unknown code.
    static QString getErrorMessage(ErrorCode errorCode);

signals:
    void instalUSBStatusChanged(TranslationObject message, bool bLogToFile, bool bShowInList,
                                bool bShowInAlarmLine);
    void requestlogUpdateProcess(const QString &filePath, bool success, const QString &errorMessage);

protected:
    void setVersion(const QString &version) { m_version = version; }

    ExternalStorage::IUsbManagement *m_usbManagement = nullptr;

private:
    QString m_version;
};

} // namespace Installation
