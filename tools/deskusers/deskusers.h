#pragma once

#include <QList>
#include <QString>

// The user database of a desk panel: the groups of the five levels, the super user
// account "su" and one account of each of the levels User, AdvancedUser and
// Technician, each with a fresh random password.
namespace DeskUsers {

struct Account
{
    QString name;
    QString fullName;
    QString group;
    int level = 0;
    QString password;
};

// A password of `length` characters from a-z and 0-9 (what the screen keyboard
// types), drawn from the system's random generator.
QString randomPassword(int length = 12);

// The accounts of a new database, with fresh passwords.
QList<Account> newAccounts();

// Makes the database at databasePath with the accounts (their passwords stored
// through CUserManagement::hashPassword) and writes the passwords, readable by the
// owner only, to passwordFile. An existing database is left alone (false, with the
// reason in *error); on any failure nothing is left at databasePath.
bool create(const QString &databasePath, const QString &passwordFile, const QList<Account> &accounts, QString *error);

// The text of the password file (and of the terminal report).
QString passwordText(const QString &databasePath, const QList<Account> &accounts);

} // namespace DeskUsers
