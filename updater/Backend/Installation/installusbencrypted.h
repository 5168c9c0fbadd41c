#pragma once

#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "updater/Backend/Installation/iinstallusb.h"
#include "updater/Backend/Misc/compontentmanagerbase.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace Installation {

class CopyOnceMappingReader;

// The installer of enciphered machine packages: one zip archive per machine class
// on the stick's root ("Vorla...zip", "Saw...zip", "Milling...zip", "XJP...zip"),
// or the files of one such archive lying on the root. The components are found,
// checked and deciphered by a component loader; everything deciphered or extracted
// lies in the installer's private temporary folder (mode 0700), removed with it.
class InstallUSBEncrypted : public IInstallUSB
{
    Q_OBJECT
    Q_DISABLE_COPY(InstallUSBEncrypted)

public:
    InstallUSBEncrypted(ExternalStorage::IUsbManagement *usbManagement, bool zipped, QObject *parent);
    ~InstallUSBEncrypted() override;

    ErrorCode initalize(MachineType::MachineClass machineClass) override;
    ErrorCode install(MachineType::MachineTypeNumber machineType) override;
    ErrorCode update(MachineType::MachineTypeNumber machineType) override;
    ErrorCode restoreToFactorySetting(MachineType::MachineTypeNumber machineType,
                                      RestorationType restorationType) override;
    // The package's dependency file, copied into the private folder; ok tells
    // whether the copy was made.
    QString copyDependencyFileToTmp(bool &ok) override;

    // The target becomes the folder when it exists.
    bool setTargetDir(const QString &path);
    QDir targetDir() const { return m_targetDir; }

    QList<MachineWrapper> findAvailableMachinesAsZip(const QString &folder) const;
    MachineWrapper findAvailableMachineAsExtracted(const QString &folder) const;
    MachineWrapper findSelectedMachine(MachineType::MachineClass machineClass, const QString &version) const;

    // Reads "copyOnceMapping.map" of the loaded base component.
    bool readMappingFile();
    CopyOnceMappingReader *copyOnceMappingReader() const { return m_copyOnceMappingReader.get(); }
    // Extracts "Update/software_dependencies.csv" of the loaded base component and
    // copies it to path (set here).
    bool extractDependencyFile(QString &path);
    // Creates the machine class's log folder below the target.
    bool createNeededFolders() const;

    // The child of parent on the way down to dir (folder names compared).
    static QDir getChildDir(const QDir &parent, QDir dir, bool &found);
    // Appends the paths of the folder's files, depth first, in name order.
    static void getDirectoryContent(const QString &folder, QStringList &files);

    // The installer's private temporary folder; empty when it could not be made.
    QString temporaryFolder() const;
    ICompontentManager *componentManager() const { return m_componentManager.get(); }

    // The copies. Every source lies below sourceRoot and goes to the same relative
    // place below targetRoot; a target is replaced only once its new copy is
    // complete. Outside install mode the targets that the copy-once mapping lists
    // for the current machine type are left alone.

    // Copies every entry of a transferred component whose path contains none of the
    // excluded texts onto the target folder, one entry at a time through the
    // scratch folder.
    bool copyZipContent(ICompontentManager::Components component, const QStringList &excluded, bool installMode);
    // The first pass: copies missing or differing files, then runs the second pass.
    bool copyAndNotify(const QDir &sourceRoot, const QStringList &files, const QDir &targetRoot, bool installMode);
    // The second pass: copies again what is missing or differs in size.
    bool verfiyCopy(const QDir &sourceRoot, const QStringList &files, const QDir &targetRoot, bool installMode);

    // The clean-up of the machine class's libs folder and of the folders its
    // libraries now provide.
    bool removeLibFiles();
    void removeLibFromOtherType(QDir libsFolder);
    // Keeps the newest file of the list and removes the others.
    static void keepLatest(QList<QFileInfo> files);
    bool removeLibFilesFromFolder(QStringList folders);

    bool installMachine();
    bool updateMachine();
    bool copyFactorySettings(RestorationType restoration, bool installMode);
    // Takes the machine type's parameter files over into the PLC configuration
    // folder; with onlyMissing only those missing there or empty.
    bool extractCopiedParameterFiles(bool onlyMissing);
    bool updateParameterFiles();

    // The machine-type folder name of the active class and the loader's type
    // ("ossirak_12"); empty without a loader or class prefix.
    QString machineTypeFolderName() const;
    // The scratch folder of the copies inside the private temporary folder.
    QString scratchFolder() const;

    static const QStringList m_baseExclusions;
    static const QStringList m_machineTypeExclusions;
    static const QHash<MachineType::MachineClass, QString> m_programFileHash;
    static const QString m_copyOnceFileLocationInZip;
    static const QString m_dependencyFileLocationInZip;
    static const QHash<RestorationType, QString> m_restorationFolderHash;
    static const QHash<MachineType::MachineClass, QString> m_LibDirectoryHash;
    static const QStringList m_keepNonLibsFiles;
    static const QHash<MachineType::MachineClass, QString> m_logSubDirHash;
    static const QHash<MachineType::MachineClass, QString> m_plcConfigSubDirHash;

protected:
    // The preparation steps the operations share: the loader present and switched
    // to the machine type, the base and the machine-type component transferred.
    QList<PreparationStep> loaderSteps(MachineType::MachineTypeNumber machineType, ErrorCode withoutLoader,
                                       const char *withoutLoaderLog);
    PreparationStep baseTransferStep(QtMsgType logType);
    PreparationStep machineTransferStep(MachineType::MachineTypeNumber machineType, const char *progressText,
                                        ErrorCode failure);
    // The stick mounted, the preparation steps run, the stick given back.
    ErrorCode transferComponents(const char *stickMissingLog, const QList<PreparationStep> &steps);
    // The end of install and update after the copy: program modes, the factory
    // settings, the footer and the result.
    ErrorCode finishCopy(bool copied, ErrorCode failure, const char *failureLog, bool installMode,
                         const char *successLog);
    // How a file copy fills its temporary file (the plain byte copy by default).
    virtual HMI::CHelper::CopyStep copyStep(const QString &source) const;

private:
    void progress(const char *text);
    void failure(const char *text);
    // A line whose translated text is the translated stem followed by the value.
    void statusWithValue(const char *stem, const QString &separator, const QString &value, bool isFailure);
    // A line of a text with "%1" (and "%2") filled in.
    void statusWithArgs(const char *text, const QStringList &args, bool isFailure);

    QString targetOf(const QDir &sourceRoot, const QString &source, const QDir &targetRoot) const;
    bool isCopyOnce(const QString &target) const;
    bool copyFile(const QString &source, const QString &target);
    void transferOfMachineTypeFailed(MachineType::MachineTypeNumber type);
    void reportMissingTarget();
    // Mode 0755 on the class's program file and on its libraries.
    void setExecutableModes() const;

    std::unique_ptr<ICompontentManager> m_componentManager;
    std::unique_ptr<CopyOnceMappingReader> m_copyOnceMappingReader;
    QDir m_targetDir;
    bool m_isZipped;
    QTemporaryDir m_temporaryFolder;
};

} // namespace Installation
