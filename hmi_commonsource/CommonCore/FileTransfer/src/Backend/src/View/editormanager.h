/*
 * Holds what the upload settings page works on: an abstract editor whose properties QML binds to,
 * its SFTP implementation, and a manager that owns one editor for machine data and one for the
 * backup. Targets come in as entities through writeEntityToEditor, live in the editors as working
 * values beside committed copies, and leave again as entities in the manager's signals
 * saveClicked, restoreFactoryDataClicked and uploadNowClicked. A receiver that could not store a
 * target answers through reportSaveFailed, which keeps the edits of that target uncommitted.
 * Upload progress takes its own way in, through updateLastUpload and updateIsUploading.
 */
#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/abstracteditor.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"
#include "hmi_commonsource/CommonCore/Units/rangedunits.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace FileTransfer {

// The QML-facing editor of one upload target.
class IFileTransferEditor : public DesignPatterns::AbstractEditor
{
    Q_OBJECT
    Q_DISABLE_COPY(IFileTransferEditor)
    Q_PROPERTY(bool automaticUploadActive READ automaticUploadActive WRITE setAutomaticUploadActive NOTIFY
                   automaticUploadActiveChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString serverURL READ serverURL WRITE setServerURL NOTIFY serverURLChanged)
    Q_PROPERTY(QString remoteDirectory READ remoteDirectory WRITE setRemoteDirectory NOTIFY remoteDirectoryChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(Units::RangedTime *interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(int intervalUnit READ intervalUnit WRITE setIntervalUnit NOTIFY intervalUnitChanged)
    Q_PROPERTY(QString lastUpload READ lastUpload NOTIFY lastUploadChanged)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY isUploadingChanged)
public:
    explicit IFileTransferEditor(QObject *parent = nullptr);
    ~IFileTransferEditor() override;

    virtual bool automaticUploadActive() const = 0;
    virtual QString description() const = 0;
    virtual QString serverURL() const = 0;
    virtual QString remoteDirectory() const = 0;
    virtual QString userName() const = 0;
    virtual QString password() const = 0;
    // Returned as a non-const pointer because the property hands the object itself to QML. The
    // property write compiles only because a RangedTime pointer converts to the const Time pointer
    // that setInterval takes.
    virtual Units::RangedTime *interval() = 0;
    // The unit crosses to QML as a plain int, while intervalUnitChanged and the SFTP editor's
    // field carry Units::TimeUnit.
    virtual int intervalUnit() const = 0;
    // The text for QML; lastUploadDate gives the QDateTime itself and is not a property.
    virtual QString lastUpload() const = 0;
    virtual QDateTime lastUploadDate() const = 0;
    virtual bool isUploading() const = 0;

public slots:
    virtual void setAutomaticUploadActive(bool automaticUploadActive) = 0;
    virtual void setDescription(QString description) = 0;
    virtual void setServerURL(QString serverURL) = 0;
    virtual void setRemoteDirectory(QString remoteDirectory) = 0;
    virtual void setUserName(QString userName) = 0;
    // The password property is a QString, so a write from QML resolves to this overload. The one
    // below takes a password that is encrypted already, which spares the caller the way through
    // plain text.
    virtual void setPassword(QString password) = 0;
    virtual void setPassword(const Encryption::EncryptedPassword &password) = 0;
    virtual void setInterval(const Units::Time *interval) = 0;
    virtual void setIntervalUnit(int intervalUnit) = 0;
    // lastUpload and isUploading are read-only as properties; their values come in through this
    // slot and setIsUploading instead.
    virtual void setLastUploadDate(QDateTime lastUpload) = 0;
    virtual void setIsUploading(bool isUploading) = 0;
    // Neither limit has a property or a change signal of its own, unlike the interval it belongs
    // to.
    virtual void setIntervalLowerLimit(const Units::Time *lowerLimit) = 0;
    virtual void setIntervalUpperLimit(const Units::Time *upperLimit) = 0;

signals:
    void automaticUploadActiveChanged(bool automaticUploadActive);
    void descriptionChanged(QString description);
    void serverURLChanged(QString serverURL);
    void remoteDirectoryChanged(QString remoteDirectory);
    void userNameChanged(QString userName);
    // Carries the encrypted form although the property is a QString. A QML binding takes the
    // signal as a trigger and reads password() again, so the differing argument type does not
    // disturb it.
    void passwordChanged(Encryption::EncryptedPassword password);
    void intervalChanged(const Units::Time *interval);
    void intervalUnitChanged(Units::TimeUnit intervalUnit);
    void lastUploadChanged(QDateTime lastUpload);
    void isUploadingChanged(bool isUploading);
};

// The editor of an SFTP upload target: eight tracked values beside their committed
// copies, plus the display state (last upload, uploading).
class SSHFileTransferEditor : public IFileTransferEditor
{
    Q_OBJECT
    Q_DISABLE_COPY(SSHFileTransferEditor)
public:
    explicit SSHFileTransferEditor(QObject *parent = nullptr);
    ~SSHFileTransferEditor() override;

    bool automaticUploadActive() const override;
    QString description() const override;
    QString serverURL() const override;
    QString remoteDirectory() const override;
    QString userName() const override;
    QString password() const override;
    Units::RangedTime *interval() override;
    int intervalUnit() const override;
    QString lastUpload() const override;
    QDateTime lastUploadDate() const override;
    bool isUploading() const override;

    // These three overrides must agree on the same tracked values. A value left out of the
    // comparison would be an edit nobody notices, and one left out of the commit would keep the
    // editor changed after a save.
    void commitContent() override;
    void revertContent() override;
    bool hasChangesInEditor() const override;

    static const QString lastUploadFormat;

public slots:
    void setAutomaticUploadActive(bool automaticUploadActive) override;
    void setDescription(QString description) override;
    void setServerURL(QString serverURL) override;
    void setRemoteDirectory(QString remoteDirectory) override;
    void setUserName(QString userName) override;
    void setPassword(QString password) override;
    void setPassword(const Encryption::EncryptedPassword &password) override;
    void setInterval(const Units::Time *interval) override;
    void setIntervalUnit(int intervalUnit) override;
    void setLastUploadDate(QDateTime lastUpload) override;
    void setIsUploading(bool isUploading) override;
    void setIntervalLowerLimit(const Units::Time *lowerLimit) override;
    void setIntervalUpperLimit(const Units::Time *upperLimit) override;

private:
    // The fields down to m_intervalUnit are the working values, each with a twin ending in
    // Comitted further down. A new tracked value needs both fields and a place in commit, revert
    // and comparison.
    bool m_automaticUploadActive = false;
    QString m_description;
    QString m_serverURL;
    QString m_remoteDirectory;
    QString m_userName;
    Encryption::EncryptedPassword m_password;
    Units::Time m_interval;
    // The unit box's first unit until a target is written in.
    Units::TimeUnit m_intervalUnit = Units::TimeUnit::Minutes;
    // interval() has to return a RangedTime pointer, which the plain Time in m_interval cannot
    // supply, hence this second object. It has no committed twin.
    Units::RangedTime m_intervalFrontend;
    // Like m_isUploading this has no committed twin, so an upload that starts or ends leaves
    // nothing to commit or revert.
    QDateTime m_lastUpload;
    bool m_isUploading = false;
    bool m_automaticUploadActiveComitted = false;
    QString m_descriptionComitted;
    QString m_serverURLComitted;
    QString m_remoteDirectoryComitted;
    QString m_userNameComitted;
    Encryption::EncryptedPassword m_passwordComitted;
    Units::Time m_intervalComitted;
    // Needs the same default as m_intervalUnit; with two different units a new editor would differ
    // from its committed state before anybody touched it.
    Units::TimeUnit m_intervalUnitComitted = Units::TimeUnit::Minutes;
};

// Owns the machine-data and the backup editor, keeps the last entity of each target
// and turns the page's buttons into requests for the controller.
class EditorManager : public DesignPatterns::AbstractEditorManager
{
    Q_OBJECT
    Q_DISABLE_COPY(EditorManager)
    Q_PROPERTY(
        FileTransfer::IFileTransferEditor *machineDataFileTransferEditor READ getMachineDataFileTransferEditor CONSTANT)
    Q_PROPERTY(FileTransfer::IFileTransferEditor *backupFileTransferEditor READ getBackupFileTransferEditor CONSTANT)
    Q_PROPERTY(bool networkFileSharing READ networkFileSharing CONSTANT)
public:
    // Both editors end up in scoped pointers, so they must come from new and must not be deleted
    // by anyone else.
    EditorManager(IFileTransferEditor *machineDataFileTransferEditor, IFileTransferEditor *backupFileTransferEditor,
                  QObject *parent = nullptr);
    ~EditorManager() override;

    // The base class reaches the editors through this list when it commits, reverts or looks for
    // changes, so an editor missing here would be left out of all three.
    QList<DesignPatterns::AbstractEditor *> getEditors() const override;

    // The entity's upload type is its identity and decides which editor is meant; the two update
    // methods take a whole entity for the same reason.
    void writeEntityToEditor(const FileTransferConfig &entity, bool commitChangesForEditor);
    void updateLastUpload(const FileTransferConfig &entity, const QDateTime &lastUploaded);
    void updateIsUploading(const FileTransferConfig &entity, bool isUploading);
    // Called by the receiver of saveClicked when a target was not stored. When the
    // target had edits, the edits stay uncommitted and saveFailed carries the text; a
    // target without edits is nothing the operator asked to store.
    void reportSaveFailed(UploadType uploadType, const QString &text);

    // The manager keeps ownership. Because the property is CONSTANT, QML does not expect a change
    // signal, so the same editor object has to stay in place for the manager's whole life.
    IFileTransferEditor *getMachineDataFileTransferEditor() const;
    IFileTransferEditor *getBackupFileTransferEditor() const;

    // The panel offers network file sharing; the options page shows its entry by this.
    bool networkFileSharing() const { return true; }

public slots:
    void saveFileTransferEditorsClicked();
    void reloadFileTransferEditorsClicked();
    // Restore and upload have one slot per target, so a button needs no UploadType argument;
    // restoreEditor and uploadEditor take the type instead.
    void restoreMachineFileTransferEditorClicked();
    void restoreBackupFileTransferEditorClicked();
    void uploadNowMachineFileTransferEditorClicked();
    void uploadNowBackupFileTransferEditorClicked();

signals:
    // The argument types are written fully qualified because the meta-object system compares and
    // looks up signal types by their text.
    void saveClicked(QList<FileTransfer::FileTransferConfig> entities);
    void restoreFactoryDataClicked(FileTransfer::FileTransferConfig entity);
    void uploadNowClicked(FileTransfer::FileTransferConfig entity);
    // A save did not store every target ("Write_error: " and the job file's path).
    void saveFailed(QString text);

private:
    IFileTransferEditor *getEditorByType(UploadType type) const;
    // The reverse of getEditorByType. UploadType also has Undefined, for which the manager owns no
    // editor, so a new target has to be added to both directions.
    UploadType getTypeForEditor(IFileTransferEditor *editor) const;
    void restoreEditor(UploadType uploadType);
    void uploadEditor(UploadType uploadType);
    // An editor holds no content list, so uploadData cannot be read from it; the last entity kept
    // in m_storedEntities is where that part is known.
    FileTransferConfig editorToEntity(IFileTransferEditor *editor) const;

    QScopedPointer<FileTransfer::IFileTransferEditor> m_machineDataFileTransferEditor;
    QScopedPointer<FileTransfer::IFileTransferEditor> m_backupFileTransferEditor;
    // One entry per target, so storing an entity again replaces the earlier one. The key relies on
    // the qHash overload for UploadType in this namespace.
    QHash<FileTransfer::UploadType, FileTransfer::FileTransferConfig> m_storedEntities;
    // The failure reported during the save in progress, and the targets with edits.
    QString m_saveError;
    // Lets reportSaveFailed tell a target the operator edited from one that was merely part of the
    // same save.
    QList<UploadType> m_savedWithEdits;
    Units::Time m_minimumUploadInterval;
    Units::Time m_maximumUploadInterval;
};

} // namespace FileTransfer
