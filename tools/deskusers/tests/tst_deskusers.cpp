/*
 * Runs the built tool as a separate process and checks what it leaves behind: the exit code, the
 * printed text, the SQLite file and the password file. run() collects the result of one call,
 * accounts() and groups() read the database back through a connection of their own, and
 * passwordsOf() parses the password lines. The same parser serves the printed text and the kept
 * file, so the two can be compared as maps. One test covers a first and a repeated run, the other
 * a failed run followed by a good one.
 */
#include "hmi/users/usermanagement.h"
#include "testing/support/testsupport.h"
#include "tools/deskusers/deskusers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The desk user database tool as the run script calls it: the database beside the
// program, the passwords printed once and kept in an owner-only file.
class TestDeskUsers : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Stays -1 when the tool did not start, ran longer than the limit or crashed, which
        // differs from the codes 0, 1 and 2 that main() returns.
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Run run(const QString &database, const QString &passwords)
    {
        QProcess tool;
        tool.start(DESKUSERS_PATH, {"--database", database, "--passwords", passwords});
        Run result;
        // On a timeout the texts stay empty, and the QProcess destructor ends a tool that is still
        // running.
        if (!tool.waitForFinished(60000))
            return result;
        // exitCode() means something only after a normal exit, so a crash is mapped to -1.
        result.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        result.out = QString::fromUtf8(tool.readAllStandardOutput());
        result.err = QString::fromUtf8(tool.readAllStandardError());
        return result;
    }
    // name -> {group, stored password} of the database.
    static QMap<QString, QPair<QString, QString>> accounts(const QString &path)
    {
        QMap<QString, QPair<QString, QString>> rows;
        {
            // The inner block destroys the query and the database object before removeDatabase(),
            // as Qt requires; otherwise the connection would still count as in use. This also
            // frees the name "readback" for the next call.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "readback");
            db.setDatabaseName(path);
            // SQLite creates a missing file on opening, so a test has to check that a database is
            // absent before it calls this. When opening fails, the map is empty.
            if (db.open()) {
                QSqlQuery query("SELECT name, groupName, password FROM users", db);
                while (query.next())
                    rows.insert(query.value(0).toString(), {query.value(1).toString(), query.value(2).toString()});
            }
        }
        QSqlDatabase::removeDatabase("readback");
        return rows;
    }
    static QMap<QString, int> groups(const QString &path)
    {
        QMap<QString, int> rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "readback");
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery query("SELECT name, level FROM groups", db);
                while (query.next())
                    rows.insert(query.value(0).toString(), query.value(1).toInt());
            }
        }
        QSqlDatabase::removeDatabase("readback");
        return rows;
    }
    // name -> password of the lines "name password (group, level n)".
    static QMap<QString, QString> passwordsOf(const QString &text)
    {
        QMap<QString, QString> map;
        // With MultilineOption, ^ and $ match at each line, so headings and other text are
        // skipped. The line "su abc123def456 (SuperUser, level 1000)" gives su -> abc123def456;
        // the group and the level are matched but not kept.
        const QRegularExpression line("^(\\S+)\\s+(\\S+) \\((\\w+), level (\\d+)\\)$",
                                      QRegularExpression::MultilineOption);
        auto it = line.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            map.insert(match.captured(1), match.captured(2));
        }
        return map;
    }

private slots:
    // A first run makes the groups, "su" and one account per level; each password is
    // 12 characters of the screen keyboard, stored as the program checks it, printed
    // once and kept in a file only the owner reads. A second run changes nothing and
    // prints no password.
    void createsOnceAndKeepsThePasswords()
    {
        const QString folder = TestSupport::sandboxPath("/opt/vorla");
        QVERIFY(QDir().mkpath(folder));
        const QString database = folder + "/" + CUserManagement::m_strDatabaseFilePath;
        const QString passwordFile = TestSupport::sandboxPath("/desk-users.txt");

        const Run first = run(database, passwordFile);
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.err.isEmpty(), qPrintable(first.err));
        const QMap<QString, QString> printed = passwordsOf(first.out);
        // QMap returns its keys sorted, so the expected names stand in alphabetical order.
        QCOMPARE(printed.keys(), (QStringList {"advanced", "operator", "su", "technician"}));

        // Five groups but four accounts: Renter has a level and no account of its own.
        QCOMPARE(groups(database),
                 (QMap<QString, int> {
                     {"Renter", 100}, {"User", 200}, {"AdvancedUser", 300}, {"Technician", 400}, {"SuperUser", 1000}}));
        const auto rows = accounts(database);
        const QMap<QString, QString> expectedGroups {
            {"su", "SuperUser"}, {"technician", "Technician"}, {"advanced", "AdvancedUser"}, {"operator", "User"}};
        // The loop below looks up only the expected names; this comparison is what catches an
        // extra account.
        QCOMPARE(rows.size(), expectedGroups.size());
        QSet<QString> distinct;
        for (auto it = expectedGroups.cbegin(); it != expectedGroups.cend(); ++it) {
            const QString password = printed.value(it.key());
            QVERIFY2(QRegularExpression("^[a-z0-9]{12}$").match(password).hasMatch(), qPrintable(password));
            distinct.insert(password);
            QCOMPARE(rows.value(it.key()).first, it.value());
            const QString stored = rows.value(it.key()).second;
            QVERIFY2(!stored.contains(password), "password stored in the clear");
            QVERIFY(stored.startsWith("pbkdf2-sha256$"));
            QVERIFY(CUserManagement::verifyPassword(password, stored));
            // One added character must make the check fail, which shows that verifyPassword() does
            // not simply accept everything or compare just the beginning.
            QVERIFY(!CUserManagement::verifyPassword(password + "x", stored));
        }
        // The set drops duplicates, so fewer than 4 entries would mean that two accounts share a
        // password.
        QCOMPARE(distinct.size(), 4);

        QFile kept(passwordFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(passwordsOf(QString::fromUtf8(kept.readAll())), printed);
        // The mask leaves out the owner's bits and keeps those of group and others, all of which
        // must be off.
        QCOMPARE(kept.permissions()
                     & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QVERIFY(!QFileInfo::exists(database + ".new"));

        QFile db(database);
        QVERIFY(db.open(QIODevice::ReadOnly));
        const QByteArray before = db.readAll();
        // Closed here so that the later open() starts at the beginning again and reads what the
        // second run left in the file.
        db.close();
        const Run second = run(database, passwordFile);
        QCOMPARE(second.exitCode, 0);
        QVERIFY(passwordsOf(second.out).isEmpty());
        // Looks for the bare passwords too, as passwordsOf() would miss one printed in another
        // line format.
        for (const QString &password : printed)
            QVERIFY(!second.out.contains(password));
        QVERIFY(db.open(QIODevice::ReadOnly));
        QCOMPARE(db.readAll(), before);
    }

    // A run that cannot keep the passwords leaves no database behind: the next run
    // makes a complete one instead of finding accounts nobody knows the passwords of.
    void failureLeavesNoDatabase()
    {
        const QString folder = TestSupport::sandboxPath("/opt/failing");
        QVERIFY(QDir().mkpath(folder));
        const QString database = folder + "/" + CUserManagement::m_strDatabaseFilePath;
        // The parent folder does not exist, so the password file cannot be created there.
        const QString unwritable = TestSupport::sandboxPath("/no-such-folder/desk-users.txt");
        const Run failed = run(database, unwritable);
        QCOMPARE(failed.exitCode, 1);
        QVERIFY(passwordsOf(failed.out).isEmpty());
        // Were the database left behind, the next run would take it as present and exit with 0
        // without making accounts.
        QVERIFY(!QFileInfo::exists(database));
        QVERIFY(!QFileInfo::exists(database + ".new"));

        // Uses the same database path as the failed run, now with a password file that can be
        // written.
        const Run again = run(database, TestSupport::sandboxPath("/desk-users-2.txt"));
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(accounts(database).size(), 4);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
PANEL_TEST_MAIN(TestDeskUsers)
#include "tst_deskusers.moc"
