#pragma once

#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "updater/Backend/Installation/iinstallusb.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

namespace Installation {

// The installer for a stick that carries the machine software as plain folders:
// InstallNeu (application), UpdateMTyp (machine-type files and configuration) and
// UpdateFD (factory data and the parameter update list), each below
// "<class word>/KV/<version>".
class InstallUSBRawFiles : public IInstallUSB
{
    Q_OBJECT
    Q_DISABLE_COPY(InstallUSBRawFiles)

public:
    InstallUSBRawFiles(ExternalStorage::IUsbManagement *usbManagement, QObject *parent);
    // Removes the installer's temporary folder with what it holds.
    ~InstallUSBRawFiles() override;

    ErrorCode initalize(MachineType::MachineClass machineClass) override;
    ErrorCode install(MachineType::MachineTypeNumber machineType) override;
    ErrorCode update(MachineType::MachineTypeNumber machineType) override;
    ErrorCode restoreToFactorySetting(MachineType::MachineTypeNumber machineType,
                                      RestorationType restorationType) override;
    // Copies the package's dependency file into the installer's temporary folder.
    // ok tells whether there was one; the caller reads and removes the copy.
    QString copyDependencyFileToTmp(bool &ok) override;

    // The class path ("/Vorla/KV/" ...) of each machine class.
    static const QHash<MachineType::MachineClass, QString> m_generalMachinePathHash;

    // The first class folder below InstallNeu and its first version folder.
    MachineWrapper findMachineOnUSB(const QString &root) const;
    bool machineTypeExists(const QString &root, MachineType::MachineTypeNumber machineType) const;

    // Source folders and files on the stick for the active machine; empty when
    // missing.
    QString getdirUpdateMTypSource(const QString &root, MachineType::MachineTypeNumber machineType) const;
    QString getdirUpdateMTypConfigSource(const QString &root, MachineType::MachineTypeNumber machineType) const;
    QString getdirConfigSource(const QString &root, MachineType::MachineTypeNumber machineType) const;
    QString getdirFactoryDataSource(const QString &root, MachineType::MachineTypeNumber machineType) const;
    QString getdirFactoryDataSource_Fraesertyp_R1(const QString &root,
                                                  MachineType::MachineTypeNumber machineType) const;
    QString getdirFactoryDataSource_Fraesertyp_R3(const QString &root,
                                                  MachineType::MachineTypeNumber machineType) const;
    QString getUpdateParameterSource(const QString &root, MachineType::MachineTypeNumber machineType) const;

    // Copies one file to a target that must not exist yet; error gets the reason.
    bool fileCopyAndVerify(const QString &source, const QString &target, QString &error);
    // Creates below the factory-data destination every folder of the source tree
    // that is missing there, then copies the files that are missing there; true when
    // every listing and copy succeeded.
    bool CopyFilesRecursivelyIfNotExist(const QString &source);

    // Copies the source tree onto the target, replacing changed files; a target
    // file without counterpart stays.
    bool CopyDirectoriesAndFiles(const QString &source, const QString &target);

    bool installMachine(const QString &root, MachineType::MachineTypeNumber machineType);
    bool updateMachine(const QString &root, MachineType::MachineTypeNumber machineType);
    bool UpdateApplikation(const QString &root);
    bool UpdateMTyp(const QString &root, MachineType::MachineTypeNumber machineType);
    bool InstallConfig(bool keepExisting, const QString &source, const QString &target);
    bool InstallConfigPLCFiles(bool keepExisting, const QString &source, const QString &target);
    bool InstallFactoryData(const QString &source, bool keepExisting);

    // The installer's own temporary folder (mode 0700); empty when it could not be
    // made.
    QString temporaryFolder() const;

protected:
    // How a file copy fills its temporary file; empty for a plain byte copy.
    virtual HMI::CHelper::CopyStep copyStep(const QString &source) const;

private:
    enum class Flags { Info, Error, CopyFailure };
    enum class Texts { TreeCopy, Config };

    void emitReport(const QString &source, const QString &translated, Flags flags);
    void report(const char *text, Flags flags);
    void report(const char *text, Flags flags, const QString &argument);
    void report(const char *text, Flags flags, const QString &first, const QString &second);
    // The text followed by the suffix, which is not translated.
    void reportAppended(const char *text, Flags flags, const QString &suffix);

    // One copy through a temporary file beside the target; the target is replaced
    // only when replaceExisting is set.
    bool copyOne(const QString &source, const QString &target, QString &error, bool replaceExisting);
    // The copy with one retry after sync, its reports, counters and log line.
    void copyWithRetry(const QString &source, const QString &target, Texts texts, const QString &name);
    // nested: a folder met during the copy, whose absence is a failure (a top folder
    // absent before the copy has nothing to copy). The folder's hidden files stay;
    // those of its sub-folders are copied, and their folders are trees of their own.
    bool copyTree(const QString &source, const QString &target, bool nested);
    // What a listing of a stick folder returns.
    enum class Listing { FilesOnly, FilesAndFolders };
    // Every listing of the stick goes through here: the entries of one folder by their
    // own type (opendir, readdir, lstat: nothing is followed), names sorted ignoring
    // case, hidden names only when asked for, and only names matching pattern (a
    // wildcard ignoring case; empty: all). A matching link (to a file or a folder) or
    // special file is refused, reported and counted as failed, and not listed. A folder
    // that cannot be opened or read to its end is a failed folder: reported, counted,
    // and false.
    bool listStickFolder(const QString &folder, Listing what, bool hidden, const QString &pattern, QStringList &files,
                         QStringList &folders);
    // The files of a stick tree below folder (hidden entries left out) and its
    // folders, each as a path, through listStickFolder; false when a listing failed.
    bool listStickTree(const QString &folder, QStringList &files, QStringList &folders);
    // A link, a vanished or an unreadable folder: one warning, a failure line, and one
    // more unsuccessful file.
    void refuseEntry(const QString &path, const QString &reason);
    QString stickRelative(const QString &path) const;

    QString classPath() const;
    QString typeFolder(MachineType::MachineTypeNumber machineType) const;
    QString existingFolder(const QString &root, const QString &relative) const;
    void makeProgramFileExecutable() const;
    ErrorCode finish(bool ok);
    // An operation on the mounted stick: the counters reset, the machine type's tree
    // present, the work, the stick given back, the footer; Successful when the work
    // succeeded and no file failed.
    ErrorCode runOnStick(MachineType::MachineTypeNumber machineType, const std::function<bool(const QString &)> &work);
    // The operations' preparation: the machine type's tree on the mounted stick.
    PreparationStep typeOnStick(const QString &root, MachineType::MachineTypeNumber machineType) const;

    QTemporaryDir m_temporaryFolder;
};

} // namespace Installation
