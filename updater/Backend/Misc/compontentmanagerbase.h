#pragma once

#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "updater/Backend/MachineType/machineclass.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace Installation {

// Finds, checks and deciphers the components of an enciphered machine package: the
// base component of the machine class ("...Base....bin") and the component of one
// machine type ("...<type number>....bin"), both listed in the package's integrity
// list. The deciphered copies lie in the working folder the loader is given (the
// installer's private temporary folder), or in "/home/quelto/UpdateDATA" when the
// file system of that folder lacks room; they are deleted with the loader.
class ICompontentManager : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ICompontentManager)

public:
    enum Components {
        Base = 0,
        Machine = 1,
    };
    Q_ENUM(Components)

    // The space available for new files on the file system of a folder, in bytes.
    using SpaceProbe = std::function<qint64(const QString &folder)>;

    // Deletes both deciphered copies and the overflow folder "UpdateDATA"; also runs
    // when the constructor of a loader throws.
    ~ICompontentManager() override;

    MachineType::MachineTypeNumber currentMachineType() const { return m_machineType; }
    // True when the package has a component for the type; the component of the
    // former type is then unloaded. Otherwise nothing changes.
    bool changeMachineType(MachineType::MachineTypeNumber machineType);
    // Finds, checks and deciphers a component; path gets the copy's path (empty when
    // it was loaded already).
    virtual bool transferComponent(Components component, QString *path = nullptr) = 0;
    // Finds the package file of a component by its key: the base key "base" matches
    // any name containing it (case ignored), a machine-type number only as a whole
    // number ("12" matches "12.bin" and "ossirak_12.bin", not "112.bin" or "120.bin").
    virtual bool findComponent(const QString &key, QString *found) const = 0;

    bool isLoaded(Components component) const;
    QString getComponentPath(Components component) const;
    // False only when an existing copy could not be deleted.
    bool removeComponent(Components component);
    QString getVersion() const;
    bool validComponents() const;

    // The folder the work moves to when the working folder lacks room.
    static QString overSizedTmpDir();
    // For tests: replaces the measurement of the available space (empty: the real one).
    static void setSpaceProbe(SpaceProbe probe);

    // The working folder of this loader.
    QString workFolder() const { return m_workFolder; }

    // True when the name holds the key as described under findComponent.
    static bool nameMatchesKey(const QString &name, const QString &key);

protected:
    // workFolder: where list and copies are placed; empty gives the loader a private
    // temporary folder of its own.
    ICompontentManager(const QString &workFolder, QObject *parent);

    // The working folder for a package file of that size: the loader's folder, or
    // "UpdateDATA" (created when missing) when less than three times the size is
    // available there. Empty when neither can be used.
    QString chooseWorkingFolder(qint64 packageFileSize) const;
    void recordComponent(Components component, const QString &path);

    MachineType::MachineTypeNumber m_machineType = MachineType::MachineTypeNumber::Unknown_Type;
    QHash<Components, QString> m_components;
    CredentialsManager m_credentials;

    static const QString m_overSizedTmpDir;

private:
    std::unique_ptr<QTemporaryDir> m_ownFolder;
    QString m_workFolder;
};

// The loader of a package that is one zip archive on the stick.
class ZippedComponentLoadingManager : public ICompontentManager
{
    Q_OBJECT
    Q_DISABLE_COPY(ZippedComponentLoadingManager)

public:
    // Throws std::invalid_argument when the archive holds no readable integrity list.
    explicit ZippedComponentLoadingManager(const QString &zipFile, const QString &workFolder = QString(),
                                           QObject *parent = nullptr);
    ~ZippedComponentLoadingManager() override;

    bool transferComponent(Components component, QString *path = nullptr) override;
    bool findComponent(const QString &key, QString *found) const override;

private:
    bool extractFileToTmp(const QString &entry, QString &copy);

    QStringList m_zippedFiles;
    QString m_zipFile;
};

// The loader of a package whose files lie in a folder of the stick.
class ExtractedComponentLoadingManager : public ICompontentManager
{
    Q_OBJECT
    Q_DISABLE_COPY(ExtractedComponentLoadingManager)

public:
    // Throws std::invalid_argument when the folder holds no readable integrity list.
    explicit ExtractedComponentLoadingManager(const QString &installDir, const QString &workFolder = QString(),
                                              QObject *parent = nullptr);
    ~ExtractedComponentLoadingManager() override;

    bool transferComponent(Components component, QString *path = nullptr) override;
    bool findComponent(const QString &key, QString *found) const override;

private:
    QString m_installDir;
};

} // namespace Installation
