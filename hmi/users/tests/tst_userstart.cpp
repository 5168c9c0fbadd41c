#include "hmi/users/tests/userfixture.h"

#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QMutex>

namespace {

QMutex g_logMutex;
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

// The start of the user management with what the sandbox holds. Each case runs in
// a process of its own (one backend per process).
class TestUserStart : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    CUserManagement *start()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        QDir().mkpath(QDir::homePath());
        CUserManagement::setDatabaseFolder(UserFixture::folder());
        const QString error = m_fixture.prepare();
        if (!error.isEmpty())
            qWarning() << error;
        m_fixture.start();
        return CBackend::getHomeScreenObject() ? CBackend::getHomeScreenObject()->getUserManagement() : nullptr;
    }

private slots:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(keepMessage); }
    void cleanup() { m_fixture.stop(); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    // Without the database the program starts, shows no account and logs nobody on.
    void noDatabase()
    {
        UserFixture::useSandboxSettings();
        QVERIFY(!QFile::exists(UserFixture::databasePath()));
        CUserManagement *users = start();
        QVERIFY(users);
        QVERIFY(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(users->userData().isEmpty());
        QVERIFY(users->getGroupList().isEmpty());
        QVERIFY(!users->requestLogin("su", "x"));
        QQmlPropertyMap *box = HMI::CMessageBoxDialog::controlPropertyData();
        QCOMPARE(box->value("lblMessage.Text").toString(), QString("InvalidPassword"));
        QCOMPARE(box->value("lblCaption.Text").toString(), QString("Anmelden"));
        QCOMPARE(box->value("cmd1.Text").toString(), QString("cmdOK"));
        QCOMPARE(box->value("cmd2.Text").toString(), QString(""));
        QCOMPARE(int(users->currentUserGroupLevel()), 0);
        QCOMPARE(users->createUser("x", "X", 0, "y"), QString("Permission denied"));
        QCOMPARE(users->editUser("x", 0, "y", true), QString("Database is not valid."));
        QVERIFY(!QFile::exists(UserFixture::databasePath())); // never created
        QMutexLocker lock(&g_logMutex);
        QVERIFY(!g_log.filter("database file").filter("does not exist").isEmpty());
    }

    // The fixed parts of the old digest come from the settings: with another prefix
    // the old rows no longer verify, the new ones still do.
    void otherLegacyPrefix()
    {
        UserFixture::writeSettings({{"Users/LegacyPrefix", "other"}, {"Users/Pbkdf2Iterations", 0}});
        QVERIFY(UserFixture::create());
        CUserManagement *users = start();
        QVERIFY(users);
        QVERIFY(!users->requestLogin("tech", "geheim"));
        QVERIFY(!users->requestLogin("su", "Su-5pass"));
        QVERIFY(users->requestLogin("adv", "Adv-9pass"));
        QCOMPARE(CUserManagement::GetCryptographicPassword("Su-5pass"), UserFixture::legacyDigest("Su-5pass", "other"));
        QVERIFY(UserFixture::addUser("old", "Old Row", UserFixture::legacyDigest("Old-1pass", "other"), "User"));
        QVERIFY(users->requestLogin("old", "Old-1pass"));
        // An iteration count below 1 gives the built-in one.
        QCOMPARE(CUserManagement::pbkdf2Iterations(), 10000);
        QVERIFY(UserFixture::storedPassword("old").startsWith("pbkdf2-sha256$10000$"));
    }
};

PANEL_GUI_TEST_MAIN(TestUserStart)
#include "tst_userstart.moc"
