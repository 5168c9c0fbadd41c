#pragma once

#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class CUserData;

namespace HMI {
class IMainWindow;
class IHomeServices;
} // namespace HMI

// Operator accounts and levels, log-on and log-off. The accounts live in the SQLite
// database "Vorla_usermanagement.sql" beside the program, which the program never
// creates. Passwords are stored as salted PBKDF2 texts; rows that still hold the old
// digest log on with it and are rewritten in the new form at that log-on.
class CUserManagement : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CUserManagement)
    // Read-only for QML: every right the backend checks rests on it, so it changes only
    // by log-on and log-off (setCurrentUserGroupLevel stays for C++).
    Q_PROPERTY(
        CUserGroupLevel::Level currentUserGroupLevel READ currentUserGroupLevel NOTIFY currentUserGroupLevelChanged)
public:
    CUserManagement(HMI::IMainWindow &window, HMI::IHomeServices &home, QObject *parent = nullptr);
    ~CUserManagement() override;

    // Opens the database and loads groups and accounts.
    void initialize();

    CUserGroupLevel::Level currentUserGroupLevel() const { return m_currentLevel; }
    void setCurrentUserGroupLevel(CUserGroupLevel::Level level);

    Q_INVOKABLE bool requestLogin(QString userName, QString password);
    Q_INVOKABLE void requestLogout();
    // The accounts the current operator may see; the objects stay owned here.
    Q_INVOKABLE QList<QObject *> userData();
    Q_INVOKABLE QString createUser(QString userName, QString fullUserName, int groupIndex, QString password);
    Q_INVOKABLE QString editUser(QString userName, int groupIndex, QString password, bool editPassword);
    Q_INVOKABLE QString removeUser(QString userName);
    Q_INVOKABLE void showDeleteDialog();
    Q_INVOKABLE QStringList getGroupList();
    Q_INVOKABLE CUserGroupLevel::Level getLevelEnum(QString groupName);
    Q_INVOKABLE QString getGroupDisplayName(QString groupName);
    Q_INVOKABLE QString getCurrentFullUserName(QString userName);
    Q_INVOKABLE QString getGroupName(QString userName);

    int getGroupLevel(const QString &groupName);
    QObject *getUserObject(QString userName);
    void onDeleteDialogClosed(int answer);

    // The old digest of a password, as rows written by earlier versions hold it.
    static QString GetCryptographicPassword(QString password);
    // The stored text of a new or changed password (salted PBKDF2).
    static QString hashPassword(const QString &password);
    // Whether the password matches a stored text of either form.
    static bool verifyPassword(const QString &password, const QString &storedText);

    // Settings, handed over by the application before the home screen exists.
    static void setLegacyAffixes(const QString &prefix, const QString &suffix);
    static void setPbkdf2Iterations(int iterations);
    static int pbkdf2Iterations();

    // The folder of the database; empty (the default) is the program's folder.
    static void setDatabaseFolder(const QString &folder);
    static QString databasePath();

    static QString m_strDatabaseFilePath;

signals:
    void currentUserGroupLevelChanged(CUserGroupLevel::Level level);
    void userChanged();
    void updateTableChanged();

private:
    bool databaseReady() const;
    // Writes the refusal of a function to the trace and answers "Permission denied".
    QString refuse(const char *function, const QString &need);
    QString groupAt(int groupIndex);
    void loadAccounts();
    void warnAboutWeakDigests();
    void upgradeStoredPassword(qint64 rowId, const QString &userName, const QString &password);
    void setLogonBit(bool on);
    void disconnectDeleteAnswer();

    HMI::IMainWindow &m_window;
    HMI::IHomeServices &m_home;
    QSqlDatabase m_database;
    QMap<CUserGroupLevel::Level, QString> m_groups;
    // The accounts; the user table shows those up to the current level.
    Common::QmlRowList m_users;
    CUserGroupLevel::Level m_currentLevel = CUserGroupLevel::NotSet;
    QMetaObject::Connection m_deleteAnswer;
};
