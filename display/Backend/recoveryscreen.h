#pragma once

#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace ExternalStorage {
class IUsbManagement;
}

// One data folder of the recovery page: its check box.
class CRecoveryDataObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledStateChanged)
    Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY checkedStateChanged)

public:
    CRecoveryDataObject(const QString &id, const QString &name, QObject *parent = nullptr);

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    bool enabled() const { return m_enabled; }
    bool checked() const { return m_checked; }

    void setName(const QString &name);
    void setEnabled(bool enabled);
    void setChecked(bool checked);

signals:
    void nameChanged();
    void enabledStateChanged();
    void checkedStateChanged();

private:
    QString m_id;
    QString m_name;
    bool m_enabled = false;
    bool m_checked = false;
};

// Backend of the data-recovery page: copies chosen data folders of the machine's
// project folder back from a snapshot kept on the panel, from a TAR backup on the
// stick (the project folder as saved, or a snapshot inside the backup) or from a log
// export on the stick. The home screen owns it.
//
// Every operation runs on the GUI thread; the tar listing may block it for up to
// 30 s and the extraction without a limit.
class CRecoveryScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CRecoveryScreen)

public:
    explicit CRecoveryScreen(QObject *parent = nullptr);
    ~CRecoveryScreen() override;

    // The first entry of a TAR source's folder list: the project folder as saved.
    static QString m_defaultBackupDirectoryStr;

    QQmlPropertyMap *controlPropertyData() { return &m_controlData; }

    Q_INVOKABLE void initRecovery();
    Q_INVOKABLE bool checkUSB();
    Q_INVOKABLE bool unmountUSB();
    Q_INVOKABLE QStringList getBackupSourceList();
    Q_INVOKABLE void onBackupSourceChanged(QString backupSource);
    Q_INVOKABLE QStringList getDirectoryList();
    Q_INVOKABLE void onRecoveryDirectoryChanged(QString selectedDirectory);
    Q_INVOKABLE QList<QObject *> getFilterData();
    Q_INVOKABLE void onCheckedStateChanged(QString id, bool checkedState);
    Q_INVOKABLE void onLoginChanged(QString userName, QString password);
    Q_INVOKABLE void recoverData();
    Q_INVOKABLE void onCloseRecoveryScreen();
    Q_INVOKABLE QString getDirectoryPath(QString path, QString name);

    // The folder the data would be copied from; empty until a folder is chosen.
    QString sourcePath() const { return m_sourcePath; }

signals:
    void backupSourceChanged();

private:
    void addControl(const QString &id, const QString &name);
    CRecoveryDataObject *item(const QString &id) const;
    void setStatus(const QString &text, const QString &color);
    void refuse(const char *function, const QString &right);
    void updateOkState();
    void updateControlState();
    void checkBackupFiles(const QString &mountPath);
    void checkLogExportFiles(const QString &mountPath);
    // Unpacks the project folder of a TAR backup into the work folder, checked
    // against the archive's headers before and after.
    void extractProject(const QString &archive, const QString &project);
    // A failed extraction: empty work folder, every item off, a red status naming
    // the member (relative to the project folder when below it).
    void failExtraction(const QString &member, const QString &folder);
    void disableItems();
    ExternalStorage::IUsbManagement *usbManagement() const;
    QString stickMountPath() const;
    // The name of a panel folder as a member inside a backup archive: without the
    // panel root and without the leading "/".
    static QString archiveMember(const QString &panelFolder);
    static QString workFolder();

    QString m_backupSource;
    QString m_selectedDirectory;
    QString m_sourcePath;
    // The rows of the data list, made once.
    Common::QmlRowList m_items;
    QQmlPropertyMap m_controlData;
    bool m_loggedIn = false;
    bool m_fullRights = false;
    QString m_userName;
    bool m_hasLintuProject = false;
    bool m_hasVorlaProject = false;
    bool m_hasMillingProject = false;
    bool m_sourceIsUsb = false;
    QMultiMap<QString, QString> m_sources;
    QString m_machineClassName;
    QString m_recoveryPath;

    // What the page was last offered; only these names are accepted back.
    QStringList m_offeredSources;
    QStringList m_offeredDirectories;
    // The links of the chosen TAR backup that were left out of the extraction.
    QStringList m_refusedLinks;
    // The chosen TAR backup could not be extracted as its headers list it.
    bool m_extractionFailed = false;
    // The log-in result of the last typed password, known by a salted digest of it.
    QByteArray m_passwordSalt;
    QByteArray m_lastPasswordKey;
    bool m_lastTechnician = false;
    bool m_lastData = false;
};
