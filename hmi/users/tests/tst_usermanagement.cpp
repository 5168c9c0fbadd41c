/*
 * Exercises accounts, rights and the option word through the public calls of the backend, then
 * compares what reached the backend values, the simulated PLC, the database and the parameter
 * file. Qt Test calls the slots in the order they are declared, and they build on one another: the
 * operator logged on at the end of one slot is the starting point of the next, and accounts made
 * in createUser are edited and deleted later. Counters, writes and trace warnings add up over the
 * run, so the cases compare differences or running totals. A message handler collects the debug
 * output from the start, and the last slot searches it together with the trace.
 */
#include "hmi/shell/base/constants.h"
#include "hmi/users/tests/userfixture.h"

#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/users/userdata.h"
#include "hmi/users/userscreens.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QMutex>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>

namespace {

// Names by which the simulator knows the two command words. The kTag constants name the same words
// on the HMI side, with a channel prefix and another case in "GV_VISU"; presetWords writes by tag
// and reads back by symbol.
const QString kWord1 = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
const QString kWord2 = "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2";
const QString kTag1 = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
const QString kTag2 = "Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2";

// Every message of the process, to show that none holds a password or digest.
QMutex g_logMutex;
// Guarded by g_logMutex, because Qt calls a message handler in the thread that logs.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

// The inner block ends the lock before the message is passed on, so the previous handler runs
// without the mutex held and its output still appears as before.
void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

QString backendText(const char *name)
{
    return AppService::getData()->value(name).toString();
}

} // namespace

// Accounts, log-on and log-off, and the password requirements page, against the
// running backend, the PLC simulator and a fixture database in the sandbox.
class TestUserManagement : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Both pointers are fetched from the home screen object once the fixture has started and are
    // not deleted here.
    CUserManagement *m_users = nullptr;
    CMultiUserPermissions *m_permissions = nullptr;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    // Without the protocol page's request to clear the PLC's hour counters, which
    // every user change books (no PLC program answers it here).
    quint32 word1() { return sim().value(kWord1).toUInt() & ~Config::Constants::uiMaskBetriebsstundenLoeschen_Vorwahl; }
    // Nothing is masked here, unlike in word1, so a comparison covers all 32 bits.
    quint32 word2() { return sim().value(kWord2).toUInt(); }
    // Counts all recorded writes to one symbol since recording began. Callers take the number
    // before and after an action; the comparison adds 1 for a match and 0 otherwise.
    int writesOf(const QString &symbol)
    {
        int n = 0;
        for (const PlcSim::WriteRecord &w : sim().writes())
            n += w.name == symbol;
        return n;
    }
    // A running counter: the cases see it rise by one for a log-on, also of the same operator, and
    // for a log-off. Compare differences, not absolute values.
    static int userChange() { return HMI::VWVariables::getUser_UserChange(); }
    static int enableStatesCount() { return CBackend::getHomeScreenObject()->frontendEnableStatesCount(); }
    // Narrows the trace first to warnings, then to those that mention the function. The result
    // covers the run so far: createUser sees 1 entry after its first refusal and 3 after two more.
    static QStringList warningsNaming(const QString &function)
    {
        return VorlaFixture::BackendFixture::traceTexts().filter("Warning: ").filter(function);
    }
    // Keeps the order of the backend's list and does not merge equal names, so an account name
    // stored in two rows appears twice.
    static QStringList visibleNames(CUserManagement *users)
    {
        QStringList names;
        for (QObject *o : users->userData())
            names << qobject_cast<CUserData *>(o)->userName();
        return names;
    }

    void logOff()
    {
        m_users->requestLogout();
        QCOMPARE(int(m_users->currentUserGroupLevel()), 0);
    }
    // The failure text names the account and leaves the password out.
    void logOn(const QString &name, const QString &password)
    {
        QVERIFY2(m_users->requestLogin(name, password), qPrintable(name));
    }
    // Both command words to 0x00000011, as the PLC and the HMI see them.
    void presetWords()
    {
        // Bits 0 and 4 are set beforehand, so a later comparison shows both the bit a log-on adds
        // and that the other bits were kept. A log-on at level 400 turns the second word from 0x11
        // into 0x91.
        AppService::setValue(kTag1, 0x11u);
        AppService::setValue(kTag2, 0x11u);
        QCOMPARE(word1(), 0x11u);
        QCOMPARE(word2(), 0x11u);
    }

private slots:
    void initTestCase()
    {
        // Comes first, so that messages of the start-up are collected too.
        g_previousHandler = qInstallMessageHandler(keepMessage);
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        QVERIFY(QDir().mkpath(QDir::homePath()));
        // Written before the backend starts and confirmed at the end of this slot. The later
        // checks for the prefix "pbkdf2-sha256$1000$" rest on this count being 1000.
        UserFixture::writeSettings({{"Users/Pbkdf2Iterations", UserFixture::kIterations}});
        QVERIFY(UserFixture::create());
        // The folder has to be known before the start, when the backend loads its accounts.
        CUserManagement::setDatabaseFolder(UserFixture::folder());
        // Parameter 45 of module 1 holds the option word. It must be on disk before the start,
        // because loading() expects the home screen to have copied it already.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{45, 0x1109}}));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_fixture.start();
        QVERIFY(CBackend::getHomeScreenObject());
        m_users = CBackend::getHomeScreenObject()->getUserManagement();
        m_permissions = CBackend::getHomeScreenObject()->getMultiUserPermissionsBackend();
        QCOMPARE(CUserManagement::pbkdf2Iterations(), UserFixture::kIterations);
    }

    void cleanupTestCase()
    {
        // Stopping comes before the handler is put back, so messages of the shutdown still pass
        // through keepMessage.
        m_fixture.stop();
        qInstallMessageHandler(g_previousHandler);
    }

    // Checks the traces and values left by the start-up; the slot itself changes nothing.
    void loading()
    {
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        QVERIFY(trace.contains("Beginning of user management initialize"));
        QVERIFY(trace.contains("End of user management initialize"));
        QVERIFY(trace.contains("Beginning of user management screen constructor"));
        QVERIFY(trace.contains("CMultiUserPermissions: end of constructor"));
        // The order matters as well as the names: createUser and editUser take a group as its
        // index in this list, so "Technician" is 3.
        QCOMPARE(m_users->getGroupList(), QStringList({"Renter", "User", "AdvancedUser", "Technician", "SuperUser"}));
        QCOMPARE(int(m_users->getLevelEnum("Technician")), 400);
        // An unknown group name gives level 0, the same as nobody logged on, and further down an
        // empty display name.
        QCOMPARE(int(m_users->getLevelEnum("Visitor")), 0);
        QCOMPARE(m_users->getGroupDisplayName("AdvancedUser"), QString("AdvancedUser"));
        QCOMPARE(m_users->getGroupDisplayName("Visitor"), QString());
        // The one account with a weak old digest is named, its digest is not.
        const QStringList weak = VorlaFixture::BackendFixture::traceTexts().filter("weak old password digest");
        QCOMPARE(weak.size(), 1);
        QVERIFY(weak.first().contains("\"blank\""));
        // The home screen's constructor copied the option word.
        QCOMPARE(HMI::VWVariables::getUser_OptionIntern(), 0x1109);
    }

    void passwordDigests()
    {
        // The old digest of these three passwords is an empty text. That is why the check of an
        // empty stored text below succeeds for one of them.
        for (const char *password : {"481", "1147", "1148"})
            QCOMPARE(CUserManagement::GetCryptographicPassword(password), QString());
        QCOMPARE(CUserManagement::GetCryptographicPassword("geheim"), UserFixture::geheimDigest());
        QVERIFY(CUserManagement::verifyPassword("geheim", UserFixture::geheimDigest()));
        QVERIFY(CUserManagement::verifyPassword("481", ""));
        // A text in the new form that was not made from this password is refused.
        QVERIFY(!CUserManagement::verifyPassword("geheim", "pbkdf2-sha256$1000$00$00"));
        // The new text carries its own iteration count, so it can be checked without any other
        // data. One added character is enough for a refusal.
        const QString a = CUserManagement::hashPassword("geheim");
        QVERIFY(a.startsWith("pbkdf2-sha256$1000$"));
        QVERIFY(CUserManagement::verifyPassword("geheim", a));
        QVERIFY(!CUserManagement::verifyPassword("geheim2", a));
    }

    // Only accounts of level 0 or of an unknown group are listed while nobody is
    // logged on.
    void visibleAccountsLoggedOff() { QCOMPARE(visibleNames(m_users), QStringList({"nogroup"})); }

    void logOnAsTechnician()
    {
        // The words are set before the counters and spies, so their writes do not disturb what is
        // measured.
        presetWords();
        const int change = userChange();
        const int enableStates = enableStatesCount();
        QSignalSpy level(m_users, &CUserManagement::currentUserGroupLevelChanged);
        QSignalSpy changed(m_users, &CUserManagement::userChanged);

        logOn("tech", "geheim");
        QCOMPARE(int(m_users->currentUserGroupLevel()), 400);
        QCOMPARE(backendText("__CURRENT_USER.NAME"), QString("tech"));
        QCOMPARE(AppService::getData()->value("CURRENT_USER.LEVEL").toInt(), 400);
        QCOMPARE(backendText("__CURRENT_USER.FULLNAME"), QString("Tina Technician"));
        QCOMPARE(backendText("__CURRENT_USER.GROUPNAME"), QString("Technician"));
        QCOMPARE(userChange(), change + 1);
        // 0x11 with bit 28 added; the two preset bits are kept.
        QCOMPARE(word1(), 0x10000011u);
        // 0x11 | 0x80 = 0x91. The added bit is the one that lowerLevelClearsServiceBit expects to
        // go away again.
        QCOMPARE(word2(), 0x00000091u);
        QCOMPARE(level.size(), 1);
        // The signal carries the level before the change, not the new one; the new one is read
        // from the object.
        QCOMPARE(level.first().first().value<CUserGroupLevel::Level>(), CUserGroupLevel::NotSet);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(enableStatesCount(), enableStates + 1);

        // The old digest was replaced by the new form at this log-on.
        const QString stored = UserFixture::storedPassword("tech");
        // The prefix is 19 characters long, so the failure text shows just one character more and
        // the rest of the stored text stays out of the output.
        QVERIFY2(stored.startsWith("pbkdf2-sha256$1000$"), qPrintable(stored.left(20)));
        QVERIFY(stored != UserFixture::geheimDigest());
    }

    // A QML assignment to the level fails and leaves it: every backend right rests on it.
    void levelIsReadOnlyForQml()
    {
        // Logged on as the Technician of the case before.
        QCOMPARE(int(m_users->currentUserGroupLevel()), 400);
        // A separate engine with the user management as a context property is enough here; no page
        // is involved. The property is read first, so that a failing assignment cannot come from
        // an unknown name.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("userManagementBackend"), m_users);
        QQmlExpression read(engine.rootContext(), nullptr,
                            QStringLiteral("userManagementBackend.currentUserGroupLevel"));
        QCOMPARE(read.evaluate().toInt(), 400);
        QQmlExpression write(engine.rootContext(), nullptr,
                             QStringLiteral("userManagementBackend.currentUserGroupLevel = 700"));
        write.evaluate();
        // The assignment must raise an error in the expression. A silent refusal would fail here
        // even with the level unchanged.
        QVERIFY(write.hasError());
        QCOMPARE(int(m_users->currentUserGroupLevel()), 400);
    }

    // Starts with "tech" still logged on. The counter rises again, but with neither operator nor
    // level changed there are no signals and no further write to the second word.
    void sameOperatorAgain()
    {
        const int change = userChange();
        const int word2Writes = writesOf(kWord2);
        QSignalSpy level(m_users, &CUserManagement::currentUserGroupLevelChanged);
        QSignalSpy changed(m_users, &CUserManagement::userChanged);
        logOn("tech", "geheim"); // now through the new form
        QCOMPARE(changed.size(), 0);
        QCOMPARE(userChange(), change + 1);
        QCOMPARE(level.size(), 0);
        QCOMPARE(writesOf(kWord2), word2Writes);
    }

    // From level 400 down to 200: the second word goes from 0x91 back to 0x11, while bit 28 of the
    // first word stays set. The level signal again reports the old level, here Technician.
    void lowerLevelClearsServiceBit()
    {
        QSignalSpy level(m_users, &CUserManagement::currentUserGroupLevelChanged);
        QSignalSpy changed(m_users, &CUserManagement::userChanged);
        logOn("user1", "Us3r-pass");
        QCOMPARE(word2(), 0x11u);
        QCOMPARE(word1(), 0x10000011u);
        QCOMPARE(level.size(), 1);
        QCOMPARE(level.first().first().value<CUserGroupLevel::Level>(), CUserGroupLevel::Technician);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(int(m_users->currentUserGroupLevel()), 200);
    }

    // A failed log-on changes nothing: values, words, writes; the operator stays.
    void failedLogOnChangesNothing_data()
    {
        // All rows start with "user1" logged on from the case before. They cover a password one
        // letter short, a name that does not exist, a name in the wrong case, a name whose two
        // rows both accept the password, and a password that does not fit an empty stored text.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "user1"
                                        << "Us3r-pas";
        QTest::newRow("unknown name") << "nobody"
                                      << "Us3r-pass";
        QTest::newRow("name case") << "User1"
                                   << "Us3r-pass";
        QTest::newRow("two verifying rows") << "dup"
                                            << "Dup-7pass";
        QTest::newRow("blank with another password") << "blank"
                                                     << "geheim";
    }
    void failedLogOnChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        // A snapshot of the operator's values and the change counter, compared as a whole with the
        // one taken after the attempt.
        const QVariantMap before = {{"n", backendText("__CURRENT_USER.NAME")},
                                    {"l", AppService::getData()->value("CURRENT_USER.LEVEL")},
                                    {"f", backendText("__CURRENT_USER.FULLNAME")},
                                    {"g", backendText("__CURRENT_USER.GROUPNAME")},
                                    {"c", userChange()}};
        const quint32 w1 = word1(), w2 = word2();
        // Covers requests for any symbol, unlike writesOf, so an unexpected write elsewhere would
        // show as well.
        const int writes = sim().requestCount(3);
        const QStringList dup = UserFixture::column("dup", "password");
        QSignalSpy changed(m_users, &CUserManagement::userChanged);
        // Emptied, so that the text found afterwards must come from this attempt and not from the
        // row before.
        HMI::CMessageBoxDialog::setText(QString());

        // The refusal is a return value of false plus a message box; the checks below cover both.
        QVERIFY(!m_users->requestLogin(name, password));
        const QVariantMap after = {{"n", backendText("__CURRENT_USER.NAME")},
                                   {"l", AppService::getData()->value("CURRENT_USER.LEVEL")},
                                   {"f", backendText("__CURRENT_USER.FULLNAME")},
                                   {"g", backendText("__CURRENT_USER.GROUPNAME")},
                                   {"c", userChange()}};
        QCOMPARE(after, before);
        QCOMPARE(word1(), w1);
        QCOMPARE(word2(), w2);
        QCOMPARE(sim().requestCount(3), writes);
        QCOMPARE(changed.size(), 0);
        // Still level 200: the operator of the case before is not logged off by a failed attempt.
        QCOMPARE(int(m_users->currentUserGroupLevel()), 200);
        QCOMPARE(UserFixture::column("dup", "password"), dup); // no upgrade of either row
        QQmlPropertyMap *box = HMI::CMessageBoxDialog::controlPropertyData();
        QCOMPARE(box->value("lblMessage.Text").toString(), QString("InvalidPassword"));
        QCOMPARE(box->value("lblCaption.Text").toString(), QString("Anmelden"));
        QCOMPARE(box->value("cmd1.Text").toString(), QString("cmdOK"));
        // An empty second caption: the box offers OK alone.
        QCOMPARE(box->value("cmd2.Text").toString(), QString(""));
    }

    // Every password whose old digest is empty opens a row that stores "", until its
    // first log-on rewrites the row.
    void emptyOldDigest_data()
    {
        // Both passwords have an empty old digest, so either one could open the reset row; each
        // row of the table uses one for the first log-on and the other for the refusal.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("other");
        QTest::newRow("481") << "481"
                             << "1147";
        QTest::newRow("1147") << "1147"
                              << "481";
    }
    void emptyOldDigest()
    {
        QFETCH(QString, password);
        QFETCH(QString, other);
        // Puts the empty text back, because the first log-on of the previous row rewrote it in the
        // new form.
        QVERIFY(UserFixture::exec("UPDATE users SET password = '' WHERE name = 'blank'"));
        logOff();
        logOn("blank", password);
        QVERIFY(UserFixture::storedPassword("blank").startsWith("pbkdf2-sha256$1000$"));
        logOff();
        // The other password would have opened the row a moment ago. Now that the new form is
        // stored, just the one used for the first log-on is accepted.
        QVERIFY(!m_users->requestLogin("blank", other));
        logOn("blank", password);
    }

    void logOffWhileLoggedOff()
    {
        // Brings the session to level 0 first, so the log-off measured below starts from nobody
        // logged on.
        logOff();
        presetWords();
        const int change = userChange();
        const int word2Writes = writesOf(kWord2);
        QSignalSpy level(m_users, &CUserManagement::currentUserGroupLevelChanged);
        QSignalSpy changed(m_users, &CUserManagement::userChanged);
        // Even with nobody logged on, this raises the counter and sends userChanged. The level
        // does not change, so there is no level signal and no write to the second word.
        m_users->requestLogout();
        QCOMPARE(userChange(), change + 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(level.size(), 0);
        QCOMPARE(writesOf(kWord2), word2Writes);
        // Without bit 28, which a log-on adds.
        QCOMPARE(word1(), 0x11u);
        QCOMPARE(backendText("__CURRENT_USER.NAME"), QString());
        QCOMPARE(AppService::getData()->value("CURRENT_USER.LEVEL").toInt(), 0);
    }

    // Logged on as "adv" (300).
    void createUser()
    {
        logOn("adv", "Adv-9pass");
        const int rows = UserFixture::rowCount();
        const QStringList groups = m_users->getGroupList();

        // A Technician has level 400, above the 300 of the operator, so the account is refused and
        // the warning names the level that was needed.
        QCOMPARE(m_users->createUser("t2", "T Two", groups.indexOf("Technician"), "x-Tech2"),
                 QString("Permission denied"));
        QCOMPARE(warningsNaming("createUser").size(), 1);
        QVERIFY(warningsNaming("createUser").first().contains("400"));
        // The list has five groups, so 99 and -1 lie outside it. Both are refused like a group
        // that is too high, each with a warning of its own: 1 + 2 = 3.
        QCOMPARE(m_users->createUser("t3", "T Three", 99, "x-Tech3"), QString("Permission denied"));
        QCOMPARE(m_users->createUser("t4", "T Four", -1, "x-Tech4"), QString("Permission denied"));
        QCOMPARE(warningsNaming("createUser").size(), 3);
        QCOMPARE(UserFixture::rowCount(), rows);
        // A name already taken is answered with "UserExists"; the row count further down shows
        // that nothing was added.
        QCOMPARE(m_users->createUser("adv", "Again", groups.indexOf("User"), "x"), QString("UserExists"));

        const int visible = m_users->userData().size();
        // Both accounts get the same password on purpose: the two stored texts must still differ,
        // as a separate salt for each makes them.
        QCOMPARE(m_users->createUser("new1", "New One", groups.indexOf("User"), "Same-1pass"), QString());
        QCOMPARE(m_users->createUser("new2", "New Two", groups.indexOf("AdvancedUser"), "Same-1pass"), QString());
        // Both new accounts lie within the operator's level, so the list in memory grows by two
        // together with the table.
        QCOMPARE(m_users->userData().size(), visible + 2);
        QCOMPARE(UserFixture::rowCount(), rows + 2);
        const QString a = UserFixture::storedPassword("new1");
        const QString b = UserFixture::storedPassword("new2");
        QVERIFY(a.startsWith("pbkdf2-sha256$1000$"));
        QVERIFY(b.startsWith("pbkdf2-sha256$1000$"));
        QVERIFY(a != b);
        QCOMPARE(UserFixture::column("new2", "groupName"), QStringList({"AdvancedUser"}));
        QCOMPARE(UserFixture::column("new2", "fullName"), QStringList({"New Two"}));
        QCOMPARE(m_users->getCurrentFullUserName("new2"), QString("New Two"));
        QCOMPARE(m_users->getGroupName("new2"), QString("AdvancedUser"));
        // Logging on proves that the new account works. The second log-on restores level 300 for
        // the slots that follow.
        logOn("new2", "Same-1pass");
        logOn("adv", "Adv-9pass");
    }

    void visibleAccountsByLevel()
    {
        QCOMPARE(int(m_users->currentUserGroupLevel()), 300);
        // The accounts "tech" and "su" are above level 300 and do not appear. "dup" is listed
        // twice for its two rows, and the accounts added by createUser stand at the end.
        QCOMPARE(visibleNames(m_users),
                 QStringList({"adv", "user1", "nogroup", "blank", "dup", "dup", "new1", "new2"}));
    }

    void editUser()
    {
        const QStringList groups = m_users->getGroupList();
        const QStringList before = UserFixture::column("user1", "groupName") + UserFixture::column("user1", "password");
        // Three separate reasons for a refusal: a new group above the operator's level, an index
        // outside the list, and an account that is itself above the operator's level even though
        // its new group would be allowed.
        QCOMPARE(m_users->editUser("user1", groups.indexOf("SuperUser"), "x-New", true), QString("Permission denied"));
        QCOMPARE(m_users->editUser("user1", 99, "x-New", true), QString("Permission denied"));
        QCOMPARE(m_users->editUser("tech", groups.indexOf("User"), "x-New", true), QString("Permission denied"));
        // Group and stored password are compared together, so a change to either one would show.
        QCOMPARE(UserFixture::column("user1", "groupName") + UserFixture::column("user1", "password"), before);
        QCOMPARE(UserFixture::column("tech", "groupName"), QStringList({"Technician"}));
        QCOMPARE(warningsNaming("editUser").size(), 3);

        // A permitted change: group and password; the full name stays.
        QCOMPARE(m_users->editUser("new1", groups.indexOf("AdvancedUser"), "Changed-3pass", true), QString());
        QCOMPARE(UserFixture::column("new1", "groupName"), QStringList({"AdvancedUser"}));
        // The object in memory must follow the database, since the lists are built from it.
        QCOMPARE(qobject_cast<CUserData *>(m_users->getUserObject("new1"))->group(), QString("AdvancedUser"));
        QVERIFY(!m_users->requestLogin("new1", "Same-1pass"));
        logOn("new1", "Changed-3pass");

        // An account missing from memory: the group changes in the database, the
        // password does not, and the answer is "UnknownUser".
        const QString ghost = Common::PasswordHash::hashText("Ghost-1pass", UserFixture::kIterations);
        // Added straight to the database after the backend has loaded its accounts, so the
        // backend's memory does not know it.
        QVERIFY(UserFixture::addUser("ghost", "Gus Ghost", ghost, "User"));
        QCOMPARE(m_users->editUser("ghost", groups.indexOf("AdvancedUser"), "Ghost-2pass", true),
                 QString("UnknownUser"));
        QCOMPARE(UserFixture::column("ghost", "groupName"), QStringList({"AdvancedUser"}));
        QCOMPARE(UserFixture::storedPassword("ghost"), ghost);

        logOn("su", "Su-5pass");
        // The group of "su" is fixed even for "su" itself; naming the group it already has is
        // accepted as no change.
        QCOMPARE(m_users->editUser("su", groups.indexOf("Technician"), "", false),
                 QString("Cannot change group of user su"));
        QCOMPARE(m_users->editUser("su", groups.indexOf("SuperUser"), "", false), QString());
        QCOMPARE(UserFixture::column("su", "groupName"), QStringList({"SuperUser"}));
        // Back to level 300, which the refusals in removeUser and the deletions after it need.
        logOn("adv", "Adv-9pass");
    }

    void removeUser()
    {
        // The account's level of 400 is above the operator's 300.
        QCOMPARE(m_users->removeUser("tech"), QString("Permission denied"));
        QCOMPARE(warningsNaming("removeUser").size(), 1);
        QVERIFY(warningsNaming("removeUser").first().contains("400"));
        QCOMPARE(UserFixture::column("tech", "name").size(), 1);

        // The second argument keeps Qt from opening the connection. The handle refers to the
        // program's own default connection, so closing it cuts off the backend as well.
        QSqlDatabase program = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
        program.close();
        // The rules for "su" and for the operator's own account are checked before the database
        // is, so they give their own answers even while it is closed. "new1" passes both rules and
        // therefore gets as far as the database message.
        QCOMPARE(m_users->removeUser("su"), QString("Cannot delete user su"));
        QCOMPARE(m_users->removeUser("adv"), QString("Cannot delete actual user"));
        QCOMPARE(m_users->removeUser("new1"), QString("Database is not valid."));
        QCOMPARE(m_users->editUser("new1", 0, "", false), QString("Database is not valid."));
        // Opened again for the checks below and for the slots that follow.
        QVERIFY(program.open());
        QCOMPARE(m_users->removeUser("su"), QString("Cannot delete user su"));
        QCOMPARE(m_users->removeUser("adv"), QString("Cannot delete actual user"));
        QCOMPARE(UserFixture::column("su", "name").size(), 1);
        QCOMPARE(UserFixture::column("adv", "name").size(), 1);
    }

    void deleteConfirmation()
    {
        CHomeScreen *home = CBackend::getHomeScreenObject();
        HMI::CMessageBoxDialog *box = home->getMessageBoxDialogBackend();
        // Counts the table refreshes over the whole slot: 0 after Cancel, 1 after the first
        // removal, 2 after the refused one.
        QSignalSpy table(m_users, &CUserManagement::updateTableChanged);
        // The dialog takes the name of the account from this home screen property, so it is set
        // before each question.
        home->controlPropertyData()->insert("strUserData", "new1");

        // Asking removes nothing yet; the removal depends on the answer passed to closeRequested,
        // which stands in for the press of a button.
        m_users->showDeleteDialog();
        QQmlPropertyMap *data = HMI::CMessageBoxDialog::controlPropertyData();
        QCOMPARE(data->value("lblMessage.Text").toString(), QString("msgRemoveUser"));
        QCOMPARE(data->value("lblCaption.Text").toString(), QString("Error"));
        QCOMPARE(data->value("cmd1.Text").toString(), QString("cmdOK"));
        QCOMPARE(data->value("cmd2.Text").toString(), QString("cmdCancel"));
        box->closeRequested(HMI::AnswerCancel);
        QCOMPARE(UserFixture::column("new1", "name").size(), 1);
        QCOMPARE(table.size(), 0);

        m_users->showDeleteDialog();
        box->closeRequested(HMI::AnswerOK);
        QCOMPARE(UserFixture::column("new1", "name").size(), 0);
        // Gone from memory too, not just from the table.
        QVERIFY(!m_users->getUserObject("new1"));
        QCOMPARE(table.size(), 1);

        // A later answer of another question removes nothing.
        home->controlPropertyData()->insert("strUserData", "new2");
        HMI::CMessageBoxDialog::Show("other question", "", HMI::OKCancel, false);
        box->closeRequested(HMI::AnswerOK);
        QCOMPARE(UserFixture::column("new2", "name").size(), 1);
        QCOMPARE(table.size(), 1);

        // A refused removal still refreshes the table and shows its message.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // An account above the operator's level, which makes the removal fail after it has been
        // confirmed.
        home->controlPropertyData()->insert("strUserData", "tech");
        m_users->showDeleteDialog();
        box->closeRequested(HMI::AnswerOK);
        QCOMPARE(table.size(), 2);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"),
                 QStringList({"Permission denied"}));
    }

    // ---- password requirements -------------------------------------------------

    void optionWordStoredOnSave()
    {
        // The starting word lacks bit 0x40, the one behind the maintenance box: 0x1109 | 0x40 =
        // 0x1149.
        AppService::setValue("User.OptionIntern", 0x1109);
        m_permissions->maintainenceCheckboxoptionChanged(true);
        QCOMPARE(HMI::VWVariables::getUser_OptionIntern(), 0x1149);
        // Reading the module again from its file shows what is really stored. Until Save that is
        // still the old word, although the value in use has changed.
        Parameters::ParameterAccess::ReLoad(1);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 45), 0x1109);
        m_permissions->softKey1OnClick();
        Parameters::ParameterAccess::ReLoad(1);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 45), 0x1149);
        QCOMPARE(m_permissions->controlPropertyData()->value("m_lbStatus.Text").toString(), QString("Speichern"));
        QCOMPARE(m_permissions->controlPropertyData()->value("m_lbStatus.BackColor").toString(), QString("green"));

        // Save writes the whole word; the page's bits only change what it was told.
        const qint32 word = qint32(0xA5A50199u);
        AppService::setValue("User.OptionIntern", word);
        m_permissions->saveProgrammeCheckBoxChanged(true);
        m_permissions->maintainenceCheckboxoptionChanged(false);
        m_permissions->softKey1OnClick();
        Parameters::ParameterAccess::ReLoad(1);
        QCOMPARE(quint32(Parameters::ParameterAccess::Get(1, 45)), (0xA5A50199u | 0x20u) & ~0x40u);
    }

    void optionWordStoredAtOnce_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("expected");
        // Box 0 changes bit 0x4: 0x1109 becomes 0x110D, and switching it off leaves 0x1109. Box 1
        // changes bit 0x2, which gives 0x110B.
        QTest::newRow("OverwritePrograms on") << 0 << true << 0x110D;
        QTest::newRow("OverwritePrograms off") << 0 << false << 0x1109;
        QTest::newRow("chain feeder on") << 1 << true << 0x110B;
    }
    void optionWordStoredAtOnce()
    {
        QFETCH(int, box);
        QFETCH(bool, on);
        QFETCH(int, expected);
        // Set anew for each row, so the expected words do not depend on the row before.
        AppService::setValue("User.OptionIntern", 0x1109);
        // A marker: these boxes store without Save, and when that succeeds the status line must
        // keep its text.
        m_permissions->controlPropertyData()->insert("m_lbStatus.Text", "Status");
        if (box == 0)
            m_permissions->m_cbProgrammePW_Erforderlich_Click(on);
        else
            m_permissions->m_cbProtokollPasswortErforderlich_Click(on);
        QCOMPARE(HMI::VWVariables::getUser_OptionIntern(), expected);
        // No Save in between: the file has to hold the new word right after the click.
        Parameters::ParameterAccess::ReLoad(1);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 45), expected);
        QCOMPARE(m_permissions->controlPropertyData()->value("m_lbStatus.Text").toString(), QString("Status"));
    }

    void startSimulation()
    {
        logOn("tech", "geheim");
        // Comes after the log-on, which may change the words itself; the second word therefore
        // starts at 0x11.
        presetWords();
        const quint32 before = word2();
        m_permissions->m_cbStartsimulation_Click(true);
        // Bit 31 is added, 0x11 becoming 0x80000011, and switching off must bring back exactly the
        // word from before.
        QCOMPARE(word2(), before | 0x80000000u);
        m_permissions->m_cbStartsimulation_Click(false);
        QCOMPARE(word2(), before);

        logOn("adv", "Adv-9pass");
        // Taken after the log-on, whose own writes would otherwise be counted. At level 300 the
        // click must send nothing and leave one warning that names level 400.
        const int writes = sim().requestCount(3);
        m_permissions->m_cbStartsimulation_Click(true);
        QCOMPARE(sim().requestCount(3), writes);
        QCOMPARE(warningsNaming("m_cbStartsimulation_Click").size(), 1);
        QVERIFY(warningsNaming("m_cbStartsimulation_Click").first().contains("400"));
    }

    // A parameter file that cannot be written is reported in red, by Save and by
    // the boxes stored at once.
    void failedStore()
    {
        // The parameter file is not put back at the end, so a case that needs module 1 on disk has
        // to be declared before this one.
        const QString path = Parameters::ParameterAccess::ParameterFilePath(1);
        Parameters::ParameterAccess::Get(1, 45);
        QVERIFY(QFile::remove(path));
        // A folder at the file's path cannot be opened for writing. The file put inside also keeps
        // the folder from being removed or replaced as an empty one.
        QVERIFY(QDir().mkpath(path));
        QFile inside(path + "/keep");
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();

        m_permissions->controlPropertyData()->insert("m_lbStatus.Text", "Status");
        // Starts from green, so the red seen afterwards must come from the failed store.
        m_permissions->controlPropertyData()->insert("m_lbStatus.BackColor", "green");
        // A successful store through this box leaves the status line alone; a failed one sets both
        // its text and its colour.
        m_permissions->m_cbProgrammePW_Erforderlich_Click(true);
        QCOMPARE(m_permissions->controlPropertyData()->value("m_lbStatus.Text").toString(), QString("Speichern"));
        QCOMPARE(m_permissions->controlPropertyData()->value("m_lbStatus.BackColor").toString(), QString("red"));

        // Back to green, so that Save has to report its failure itself.
        m_permissions->controlPropertyData()->insert("m_lbStatus.BackColor", "green");
        m_permissions->softKey1OnClick();
        QCOMPARE(m_permissions->controlPropertyData()->value("m_lbStatus.Text").toString(), QString("Speichern"));
        QCOMPARE(m_permissions->controlPropertyData()->value("m_lbStatus.BackColor").toString(), QString("red"));
        // The folder is still there: neither attempt replaced it.
        QVERIFY(QFileInfo(path).isDir());
    }

    // Nothing written to the trace or the debug log holds a password, an old
    // digest or a stored text of the new form.
    void noSecretsInLogs()
    {
        // The prefix alone covers any stored text of the new form. An entry must not be empty,
        // because every line contains the empty text; the passwords with an empty old digest
        // therefore cannot be listed by their digest.
        QStringList secrets = {"pbkdf2-sha256",
                               "Su-5pass",
                               "geheim",
                               "Adv-9pass",
                               "Us3r-pass",
                               "Dup-7pass",
                               "Same-1pass",
                               "Changed-3pass",
                               "Ghost-1pass",
                               "Ghost-2pass",
                               "x-Tech2",
                               UserFixture::geheimDigest(),
                               UserFixture::legacyDigest("Su-5pass"),
                               UserFixture::legacyDigest("Dup-7pass")};
        // Joins two sources: the trace of the backend and the messages collected by keepMessage.
        // This slot stays last, so the lines of all the other cases are included.
        QStringList lines = VorlaFixture::BackendFixture::traceLines();
        {
            // Held just while the list is copied; the search below works on the copy.
            QMutexLocker lock(&g_logMutex);
            lines += g_log;
        }
        // Guards against a pass on an empty or broken log, in which nothing could be found.
        QVERIFY(lines.size() > 20);
        for (const QString &line : lines)
            for (const QString &secret : secrets)
                QVERIFY2(!line.contains(secret), qPrintable(line));
    }
};

PANEL_GUI_TEST_MAIN(TestUserManagement)
#include "tst_usermanagement.moc"
