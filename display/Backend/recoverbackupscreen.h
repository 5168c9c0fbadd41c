#pragma once

#include "display/Backend/recoveryscreen.h"
#include "hmi_commonsource/Backend/restorebackup.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

// A list item of the recover-backup page, with the properties of the data-recovery
// page's items; the screen creates none.
class CRecoverBackupDataObject : public CRecoveryDataObject
{
    Q_OBJECT

public:
    using CRecoveryDataObject::CRecoveryDataObject;
};

// Backend of the recover-backup page: after a technician log-in it hands a backup
// file from the local folder "/RecoverBackup/" or from the stick's top folder to the
// restore engine, shows the result, writes the traceability line and asks for a
// restart. The home screen owns it.
class CRecoverBackupScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CRecoverBackupScreen)

public:
    explicit CRecoverBackupScreen(QObject *parent = nullptr);
    ~CRecoverBackupScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlData; }

    Q_INVOKABLE void initRecoverBackup();
    Q_INVOKABLE bool checkUSB();
    Q_INVOKABLE bool unmountUSB();
    Q_INVOKABLE QStringList getDirectoryList();
    Q_INVOKABLE void onRecoverBackupDirectoryChanged(QString selectedDirectory);
    Q_INVOKABLE bool onLoginChanged(QString userName, QString password);
    Q_INVOKABLE void resetData();
    Q_INVOKABLE void recoverData();

    void setRecoveryBackupPath(QString path);
    QString getRecoveryBackupPath() const { return m_backupFolder; }
    QString getRecoveryPathOnUSB() const;

    // The restore engine, kept with its defaults.
    CRestoreBackup *restoreEngine() { return &m_restore; }

private slots:
    void onRestoreCompleted(CRestoreBackup::ErrorCode errCode);

private:
    void setStatus(const QString &text, const QString &color);
    void checkEnableState();
    void refuse(const QString &need);

    QString m_selectedFile;
    QQmlPropertyMap m_controlData;
    bool m_loggedIn = false;
    bool m_filesAvailable = false;
    bool m_restoreRunning = false;
    QString m_userName;
    QString m_backupFolder;
    CRestoreBackup m_restore;

    // The files the page was last offered; only these are accepted back.
    QStringList m_offeredFiles;
    // Who started the running restore: a log-out while the question is open does not
    // take the name from its traceability line.
    QString m_restoreUser;
    QMetaObject::Connection m_completion;
};
