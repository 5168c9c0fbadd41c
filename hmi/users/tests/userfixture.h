#pragma once

#include "hmi/shell/base/vorlasettings.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/passwordhash.h"
#include "testing/support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// The user database of the tests, made with Qt Sql in the sandbox, and the settings
// file of the sandbox. The test connection is separate from the program's.
namespace UserFixture {

const char *const kConnection = "userfixture";
const int kIterations = 1000;

// The old digest, computed here on its own: MD5 of "mirox" + password + "pesgun",
// cut at the first zero byte, decoded as UTF-8.
inline QString legacyDigest(const QString &password, const QString &prefix = "mirox")
{
    QByteArray digest = QCryptographicHash::hash((prefix + password + "pesgun").toUtf8(), QCryptographicHash::Md5);
    const int zero = digest.indexOf('\0');
    if (zero >= 0)
        digest.truncate(zero);
    return QString::fromUtf8(digest);
}

// "geheim" has the digest bytes 5208aa395569d5d3b4e3388b0738fecd.
inline QString geheimDigest()
{
    return QString::fromUtf8(QByteArray::fromHex("5208aa395569d5d3b4e3388b0738fecd"));
}

struct Account
{
    const char *name;
    const char *fullName;
    const char *password;
    const char *group;
};

// Passwords of the accounts (distinct enough to be searched for in the logs).
const Account kAccounts[] = {
    {"su", "Sam Super", "Su-5pass", "SuperUser"}, // old digest
    {"tech", "Tina Technician", "geheim", "Technician"}, // old digest
    {"adv", "Anton Advanced", "Adv-9pass", "AdvancedUser"}, {"user1", "Ulla User", "Us3r-pass", "User"},
    {"nogroup", "Nora Nobody", "Nog-2pass", "Visitor"}, // a group the table does not know
};

inline QString folder()
{
    return TestSupport::sandboxPath("/home/quelto/userdb");
}

inline QString databasePath()
{
    return folder() + "/" + CUserManagement::m_strDatabaseFilePath;
}

inline QSqlDatabase connection()
{
    if (!QSqlDatabase::contains(kConnection)) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        db.setDatabaseName(databasePath());
    }
    QSqlDatabase db = QSqlDatabase::database(kConnection);
    return db;
}

inline bool exec(const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query(connection());
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "fixture statement failed:" << query.lastError().text();
        return false;
    }
    return true;
}

inline bool addUser(const QString &name, const QString &fullName, const QString &stored, const QString &group)
{
    return exec("INSERT INTO users (name, fullName, password, groupName) VALUES (?, ?, ?, ?)",
                {name, fullName, stored, group});
}

// The whole fixture: groups named as the levels, the accounts above, "blank" with
// the stored digest "" and two rows "dup" that both verify "Dup-7pass".
inline bool create()
{
    QDir().mkpath(folder());
    QFile::remove(databasePath());
    if (!exec("CREATE TABLE groups (level INTEGER, name TEXT)")
        || !exec("CREATE TABLE users (name TEXT, fullName TEXT, password TEXT, groupName TEXT)"))
        return false;
    const QList<QPair<int, QString>> groups = {
        {100, "Renter"}, {200, "User"}, {300, "AdvancedUser"}, {400, "Technician"}, {1000, "SuperUser"}};
    for (const auto &group : groups)
        if (!exec("INSERT INTO groups (level, name) VALUES (?, ?)", {group.first, group.second}))
            return false;
    for (const Account &a : kAccounts) {
        const QString password = QString::fromUtf8(a.password);
        const bool legacy = QByteArray(a.name) == "su" || QByteArray(a.name) == "tech";
        const QString stored = QByteArray(a.name) == "tech" ? geheimDigest()
            : legacy                                        ? legacyDigest(password)
                                                            : Common::PasswordHash::hashText(password, kIterations);
        if (!addUser(a.name, a.fullName, stored, a.group))
            return false;
    }
    return addUser("blank", "Bert Blank", "", "User")
        && addUser("dup", "Dora Dup", Common::PasswordHash::hashText("Dup-7pass", kIterations), "User")
        && addUser("dup", "Dirk Dup", legacyDigest("Dup-7pass"), "User");
}

inline QStringList column(const QString &name, const QString &column)
{
    QSqlQuery query(connection());
    query.prepare(QString("SELECT %1 FROM users WHERE name = ? ORDER BY rowid").arg(column));
    query.addBindValue(name);
    QStringList values;
    if (query.exec())
        while (query.next())
            values << query.value(0).toString();
    return values;
}

inline QString storedPassword(const QString &name)
{
    return column(name, "password").value(0);
}

inline int rowCount()
{
    QSqlQuery query(connection());
    return query.exec("SELECT count(*) FROM users") && query.next() ? query.value(0).toInt() : -1;
}

// The test's settings folder inside the sandbox, and the settings file in it.
inline void useSandboxSettings()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestSupport::sandboxPath("/deskhome/config")));
}

inline void writeSettings(const QMap<QString, QVariant> &values)
{
    useSandboxSettings();
    const QString path = Config::VorlaSettings::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QSettings settings(path, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

} // namespace UserFixture
