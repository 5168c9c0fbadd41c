/*
 * Makes the user database only when its file is missing. Both paths are turned into absolute ones,
 * and an existing database ends the run before any password is drawn. Otherwise the fresh accounts
 * go to DeskUsers::create, and the same list is printed once the database and the password file
 * are in place. The exit code is 0 for a database made or already present, 1 for a failed creation
 * and 2 for missing options.
 */
#include "hmi/shell/base/vorlasettings.h"
#include "hmi/users/usermanagement.h"
#include "tools/deskusers/deskusers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

// Makes the desk user database when it is missing and prints the new passwords once:
//   deskusers --database <folder of the program>/Vorla_usermanagement.sql
//             --passwords <desk panel folder>/desk-users.txt
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the user database of a desk panel."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The database file to make."),
                                      QStringLiteral("file"));
    const QCommandLineOption passwords(QStringLiteral("passwords"),
                                       QStringLiteral("The file (owner-only) that keeps the passwords."),
                                       QStringLiteral("file"));
    parser.addOption(database);
    parser.addOption(passwords);
    parser.process(app);
    if (!parser.isSet(database) || !parser.isSet(passwords)) {
        std::fprintf(stderr, "deskusers: --database and --passwords are required\n");
        return 2;
    }
    const QString databasePath = QFileInfo(parser.value(database)).absoluteFilePath();
    const QString passwordFile = QFileInfo(parser.value(passwords)).absoluteFilePath();
    // Finding the file counts as success, so a script can call the tool before each start of the
    // panel. Its content is not looked at.
    if (QFileInfo::exists(databasePath)) {
        std::printf("User database present: %s (passwords in %s)\n", qPrintable(databasePath),
                    qPrintable(passwordFile));
        return 0;
    }
    // The digests take the iteration count that the program itself uses.
    CUserManagement::setPbkdf2Iterations(Config::VorlaSettings::usersPbkdf2Iterations());
    // The iteration count has to be set before create(), which hashes the passwords with it.
    const QList<DeskUsers::Account> accounts = DeskUsers::newAccounts();
    QString error;
    if (!DeskUsers::create(databasePath, passwordFile, accounts, &error)) {
        std::fprintf(stderr, "deskusers: %s\n", qPrintable(error));
        return 1;
    }
    // Printed only after create() succeeded, so no password is shown for an account that was not
    // stored.
    std::printf("%s", qPrintable(DeskUsers::passwordText(databasePath, accounts)));
    std::printf("These passwords are shown once; they are kept in %s (readable by you only).\n",
                qPrintable(passwordFile));
    return 0;
}
