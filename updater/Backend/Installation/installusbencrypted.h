#pragma once

#include "iinstallusb.h"

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Installation {

class ICompontentManager;
class CopyOnceMappingReader;

// The installer of enciphered machine packages: one zip archive per machine class
// on the stick's root ("Vorla...zip", "Saw...zip", "Milling...zip", "XJP...zip"),
// or the files of one such archive lying on the root. The components are found,
// checked and deciphered by a component loader; everything deciphered or extracted
// lies in the installer's private temporary folder (mode 0700), removed with it.
class InstallUSBEncrypted : public IInstallUSB
{
    Q_OBJECT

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
    CopyOnceMappingReader *copyOnceMappingReader() const { return m_copyOnceMappingReader; }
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
    ICompontentManager *componentManager() const { return m_componentManager; }

    static const QString m_copyOnceFileLocationInZip;
    static const QString m_dependencyFileLocationInZip;
    static const QHash<RestorationType, QString> m_restorationFolderHash;
    static const QHash<MachineType::MachineClass, QString> m_LibDirectoryHash;
    static const QStringList m_keepNonLibsFiles;
    static const QHash<MachineType::MachineClass, QString> m_logSubDirHash;
    static const QHash<MachineType::MachineClass, QString> m_plcConfigSubDirHash;

private:
    void progress(const char *text);
    void failure(const char *text);

    ICompontentManager *m_componentManager = nullptr;
    CopyOnceMappingReader *m_copyOnceMappingReader = nullptr;
    QDir m_targetDir;
    bool m_isZipped;
    QTemporaryDir m_temporaryFolder;
};

} // namespace Installation
