/*
 * Makes an SQLite database of user groups and accounts, together with a text file that tells the
 * passwords. The account list carries the plain passwords and is the link between the two: the
 * database gets their hashes, the text file the passwords themselves, so both must be written from
 * the same list. The database is built under a temporary name and renamed only after the password
 * file is written. Functions that can fail return false and put the reason into the caller's error
 * string, which must not be null.
 */
#include "tools/deskusers/deskusers.h"

#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace DeskUsers {

namespace {

// A named connection leaves the default connection of the calling program alone.
const char kConnection[] = "deskusers";

// Leaves error untouched on success, so calls can be chained with && and the text of the first
// failure is kept.
bool exec(QSqlQuery &query, const QString &statement, QString *error)
{
    if (query.exec(statement))
        return true;
    *error = query.lastError().text();
    return false;
}

// Writes the tables and rows into a new file at path.
bool writeDatabase(const QString &path, const QList<Account> &accounts, QString *error)
{
    // The inner block ends the lives of db and query before removeDatabase() below; Qt warns about
    // a connection still in use if either is alive then.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            ok = exec(query, QStringLiteral("CREATE TABLE groups (level INTEGER NOT NULL, name TEXT NOT NULL UNIQUE)"),
                      error)
                && exec(query,
                        QStringLiteral("CREATE TABLE users (name TEXT NOT NULL UNIQUE, fullName TEXT, password TEXT, "
                                       "groupName TEXT)"),
                        error);
            // Users refer to a group by its name, and no foreign key checks it, so an account's
            // group must be spelled as here. The level is stored only in this table;
            // Account::level is not written for the user.
            const QList<QPair<int, QString>> groups {{CUserGroupLevel::Renter, QStringLiteral("Renter")},
                                                     {CUserGroupLevel::User, QStringLiteral("User")},
                                                     {CUserGroupLevel::AdvancedUser, QStringLiteral("AdvancedUser")},
                                                     {CUserGroupLevel::Technician, QStringLiteral("Technician")},
                                                     {CUserGroupLevel::SuperUser, QStringLiteral("SuperUser")}};
            for (const auto &group : groups) {
                if (!ok)
                    break;
                query.prepare(QStringLiteral("INSERT INTO groups (level, name) VALUES (:level, :name)"));
                query.bindValue(QStringLiteral(":level"), group.first);
                query.bindValue(QStringLiteral(":name"), group.second);
                ok = query.exec();
                if (!ok)
                    *error = query.lastError().text();
            }
            for (const Account &account : accounts) {
                if (!ok)
                    break;
                // Names are UNIQUE, so a second account of the same name makes exec() fail and
                // ends the loop. Rows already inserted stay in the file; create() deletes it.
                query.prepare(QStringLiteral("INSERT INTO users (name, fullName, password, groupName) "
                                             "VALUES (:name, :fullName, :password, :groupName)"));
                query.bindValue(QStringLiteral(":name"), account.name);
                query.bindValue(QStringLiteral(":fullName"), account.fullName);
                query.bindValue(QStringLiteral(":password"), CUserManagement::hashPassword(account.password));
                query.bindValue(QStringLiteral(":groupName"), account.group);
                ok = query.exec();
                if (!ok)
                    *error = query.lastError().text();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    return ok;
}

} // namespace

// Draws each character from the system's random generator. bounded(36) gives 0 to 35, that is 'a'
// to '9'; the 36 must follow the alphabet's length, without its closing zero byte. A length of 0
// or less gives an empty password.
QString randomPassword(int length)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    for (int i = 0; i < length; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return password;
}

// Each call draws new passwords, so keep the returned list and hand that same one to create().
QList<Account> newAccounts()
{
    return {
        {QStringLiteral("su"), QStringLiteral("Super user"), QStringLiteral("SuperUser"), CUserGroupLevel::SuperUser,
         randomPassword()},
        {QStringLiteral("technician"), QStringLiteral("Technician"), QStringLiteral("Technician"),
         CUserGroupLevel::Technician, randomPassword()},
        {QStringLiteral("advanced"), QStringLiteral("Advanced user"), QStringLiteral("AdvancedUser"),
         CUserGroupLevel::AdvancedUser, randomPassword()},
        {QStringLiteral("operator"), QStringLiteral("Operator"), QStringLiteral("User"), CUserGroupLevel::User,
         randomPassword()},
    };
}

// Names are padded to 12 characters to align the passwords: "su" gets 10 spaces, and a longer name
// is not cut.
QString passwordText(const QString &databasePath, const QList<Account> &accounts)
{
    QString text = QStringLiteral("Desk user accounts of %1\n").arg(databasePath);
    for (const Account &account : accounts)
        text += QStringLiteral("%1 %2 (%3, level %4)\n")
                    .arg(account.name.leftJustified(12), account.password, account.group)
                    .arg(account.level);
    return text;
}

bool create(const QString &databasePath, const QString &passwordFile, const QList<Account> &accounts, QString *error)
{
    // Checked before anything is written, so a refused run also leaves the password file of the
    // existing database as it was.
    if (QFileInfo::exists(databasePath)) {
        *error = QStringLiteral("%1 exists already").arg(databasePath);
        return false;
    }
    // Made aside and put in place last: a cut-off run leaves no half-made database
    // that would keep the next run from making a complete one.
    const QString aside = databasePath + QStringLiteral(".new");
    // A leftover from a cut-off run may already hold the tables, and CREATE TABLE would then fail.
    QFile::remove(aside);
    if (!writeDatabase(aside, accounts, error)) {
        QFile::remove(aside);
        return false;
    }
    // Written before the rename: once the database is in place, later runs refuse to start, and
    // its passwords could not be recovered from the hashes. If the rename then fails, the next
    // complete run writes this file anew. Mode 0600 lets only the owner read the plain passwords.
    if (!Platform::writeFileAtomic(passwordFile, passwordText(databasePath, accounts).toUtf8(), 0600)) {
        QFile::remove(aside);
        *error = QStringLiteral("cannot write %1").arg(passwordFile);
        return false;
    }
    // QFile::rename() does not overwrite, so a database that has appeared since the check above is
    // kept and this run fails.
    if (!QFile::rename(aside, databasePath)) {
        QFile::remove(aside);
        *error = QStringLiteral("cannot put %1 in place").arg(databasePath);
        return false;
    }
    // The rename changed the folder's entries rather than the file's content, hence the sync of
    // the folder.
    Platform::syncFolder(QFileInfo(databasePath).absolutePath());
    return true;
}

} // namespace DeskUsers
