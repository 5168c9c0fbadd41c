/*
 * Checks the login side of the home screen backend: which users and function codes it accepts,
 * what each user opens, and how machine type, display size, status reports, the silent marker and
 * the image check behave. Qt Test calls init() before every test row, and each test then builds
 * its own CHomeScreen, drives it and reads the outcome from the property map, the message lists,
 * signals and static dialog text. A slot ending in _data supplies the rows that the slot of the
 * same name fetches. Input such as the configuration file or image version is set before the
 * CHomeScreen that depends on it is built.
 */
#include "hmi_commonsource/Backend/Misc/servicecredentials.h"
#include "updater/Backend/tests/homescreenfixture.h"

#include <QSignalSpy>

using namespace HomeFixture;
using N = MachineType::MachineTypeNumber;

namespace {

// Every message logged while it lives, passed on to the previous handler.
class MessageRecorder
{
public:
    // Use one recorder at a time. The list and the previous handler are static, so a nested
    // recorder would clear the outer one's messages and store record() as its own predecessor,
    // which would then call itself without end.
    MessageRecorder()
    {
        texts().clear();
        s_previous = qInstallMessageHandler(&MessageRecorder::record);
    }
    // Runs on an early return too, so a failed check inside the scope still gives Qt its previous
    // handler back.
    ~MessageRecorder() { qInstallMessageHandler(s_previous); }
    // A Qt message handler is a plain function pointer without user data, so the list has to be
    // reachable without an object. It outlives the recorder; the next constructor empties it.
    static QStringList &texts()
    {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        texts() << text;
        // Forwarding keeps QTest::ignoreMessage and the normal test output working while messages
        // are recorded. The pointer is null until the first constructor has stored the result of
        // the install call.
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class TestHomeScreenLogin : public QObject
{
    Q_OBJECT

    static QStringList buttonKeys()
    {
        // The keys that login() expects to change together. getIP.enabled is kept out because it
        // can differ: "service" without a backup gets the IP key but none of these.
        return {"m_ibUpdate.enabled",        "m_ibProgFactory.enabled",  "m_ibDeleteAlarm.enabled",
                "m_ibDeleteOldAppl.enabled", "m_ibDeleteConfig.enabled", "m_ibFactoryR1.enabled",
                "m_ibFactoryR3.enabled"};
    }

private slots:
    // Runs once before the first test, so the machine types are registered before a CHomeScreen
    // exists.
    void initTestCase() { MachineType::MachineTypes::registerTypes(); }
    void init() { resetPanel(); }

    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("ip");
        QTest::addColumn<int>("tabs");
        const QString servicePw = "6172";
        const QString assemblyPw = "brox1958";
        // Runs the ten cases with both backup states, giving 20 rows; the suffix keeps their names
        // distinct.
        for (bool backup : {false, true}) {
            const char *b = backup ? " with backup" : "";
            // The login succeeds without a backup as well, but the buttons follow the backup flag,
            // while the IP key and the second tab do not.
            QTest::addRow("service%s", b) << "service" << servicePw << backup << true << backup << true << 2;
            QTest::addRow("service wrong%s", b) << "service" << assemblyPw << backup << false << false << false << 1;
            QTest::addRow("m%s", b) << "m" << assemblyPw << backup << true << backup << true << 2;
            QTest::addRow("m wrong%s", b) << "m" << servicePw << backup << false << false << false << 1;
            // This user gets the buttons whatever the backup flag says, and is the one with three
            // tabs.
            QTest::addRow("kl%s", b) << "kl" << servicePw << backup << true << true << true << 3;
            QTest::addRow("kl wrong%s", b) << "kl"
                                           << "6171" << backup << false << false << false << 1;
            // Here the IP key follows the backup flag like the buttons, and the tab count stays at
            // 1, the same as after a refused login.
            QTest::addRow("tamp7%s", b) << "tamp7"
                                        << "tamp7" << backup << true << backup << backup << 1;
            // Differs from the accepted password in case alone, so passwords have to be compared
            // case-sensitively.
            QTest::addRow("tamp7 wrong%s", b) << "tamp7"
                                              << "TAMP7" << backup << false << false << false << 1;
            // Matches "service" in this table, yet it is a user of its own: tabSelection() expects
            // no second tab page for it.
            QTest::addRow("SERVICE%s", b) << "SERVICE" << servicePw << backup << true << backup << true << 2;
            QTest::addRow("unknown%s", b) << "admin" << servicePw << backup << false << false << false << 1;
        }
    }

    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, backup);
        QFETCH(bool, accepted);
        QFETCH(bool, buttons);
        QFETCH(bool, ip);
        QFETCH(int, tabs);
        CHomeScreen home;
        // A static flag, not part of the new object. It has to be set before requestLogin, because
        // the expected button states depend on it.
        CL_Home::Util::m_bBackupOK = backup;
        // Leftover text, so that the empty text expected after an accepted login shows that the
        // login cleared it.
        home.controlPropertyData()->insert("strStatustext.Text", "old");
        {
            MessageRecorder recorder;
            QCOMPARE(home.requestLogin(user, password), accepted);
            // A typed password is never logged.
            QVERIFY(MessageRecorder::texts().filter(password).isEmpty());
        }
        // The name is kept as typed, so "SERVICE" stays in capitals; a refused login leaves it
        // empty.
        QCOMPARE(home.currentUser(), accepted ? user : QString());
        for (const QString &k : buttonKeys())
            QCOMPARE(home.controlPropertyData()->value(k).toBool(), buttons);
        QCOMPARE(key(home, "getIP.enabled").toBool(), ip);
        QCOMPARE(key(home, "tabCount").toInt(), tabs);
        if (accepted) {
            QCOMPARE(key(home, "strStatustext.Text").toString(), QString());
            QCOMPARE(key(home, "strStatustext.Color").toString(), QString("white"));
        }
    }

    // A refused login also takes away what the earlier one opened. It starts with "kl" because
    // that login turns on every key checked below, so each has something to lose.
    void failedLoginAfterGoodOneLogsOut()
    {
        CHomeScreen home;
        QVERIFY(home.requestLogin("kl", "6172"));
        QVERIFY(!home.requestLogin("kl", "nope"));
        QCOMPARE(home.currentUser(), QString());
        for (const QString &k : buttonKeys() + QStringList {"getIP.enabled"})
            QVERIFY2(!home.controlPropertyData()->value(k).toBool(), qPrintable(k));
        QCOMPARE(key(home, "tabCount").toInt(), 1);
    }

    // Function codes are separate from logins: the function name is case-sensitive, a code belongs
    // to one function, and the login password of "service" does not count as its code.
    void functionCode_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "service"
                               << "47dRMW93" << true;
        QTest::newRow("wrong code") << "service"
                                    << "47dRMW94" << false;
        QTest::newRow("name in capitals") << "Service"
                                          << "47dRMW93" << false;
        QTest::newRow("other function") << "kl"
                                        << "47dRMW93" << false;
        QTest::newRow("service password") << "service"
                                          << "6172" << false;
    }

    void functionCode()
    {
        QFETCH(QString, function);
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        CHomeScreen home;
        MessageRecorder recorder;
        QCOMPARE(home.checkFunctionCode(function, code), accepted);
        // The filter matches substrings, so a code embedded in a longer message is found too, for
        // refused codes as well as the accepted one.
        QVERIFY(MessageRecorder::texts().filter(code).isEmpty());
    }

    void tabSelection_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("visible"); // S, M, F or "-"
        const QStringList users {"", "service", "SERVICE", "m", "kl", "tamp7"};
        // Keys are "index/user", so "1/m" expects the montage tab and "0/" stands for nobody
        // logged in. A pair missing here would yield an empty string and pass for "no tab
        // visible", so a new user or index needs its entries.
        const QMap<QString, QString> expected {
            {"0/", "-"},        {"1/", "-"},        {"2/", "-"},        {"5/", "-"},        {"0/service", "S"},
            {"1/service", "M"}, {"2/service", "-"}, {"5/service", "-"}, {"0/SERVICE", "S"}, {"1/SERVICE", "-"},
            {"2/SERVICE", "-"}, {"5/SERVICE", "-"}, {"0/m", "S"},       {"1/m", "M"},       {"2/m", "-"},
            {"5/m", "-"},       {"0/kl", "S"},      {"1/kl", "M"},      {"2/kl", "F"},      {"5/kl", "-"},
            {"0/tamp7", "S"},   {"1/tamp7", "-"},   {"2/tamp7", "-"},   {"5/tamp7", "-"},
        };
        // Index 5 lies beyond the three tab pages and must show none of them, even for "kl".
        for (int index : {0, 1, 2, 5})
            for (const QString &user : users)
                QTest::addRow("%d %s", index, qPrintable(user.isEmpty() ? QString("nobody") : user))
                    << user << index << expected.value(QStringLiteral("%1/%2").arg(index).arg(user));
    }

    void tabSelection()
    {
        QFETCH(QString, user);
        QFETCH(int, index);
        QFETCH(QString, visible);
        static const QMap<QString, QString> passwords {
            {"service", "6172"}, {"SERVICE", "6172"}, {"m", "brox1958"}, {"kl", "6172"}, {"tamp7", "tamp7"}};
        CHomeScreen home;
        if (!user.isEmpty())
            QVERIFY(home.requestLogin(user, passwords.value(user)));
        // The slot takes no argument, so the selection has to be in the property map before it is
        // called.
        home.controlPropertyData()->insert("m_tab_IO.SelectedIndex", index);
        home.m_tab_SelectedIndexChanged();
        QCOMPARE(key(home, "serviceTab.Visible").toBool(), visible == "S");
        QCOMPARE(key(home, "montageTab.Visible").toBool(), visible == "M");
        QCOMPARE(key(home, "functionTab.Visible").toBool(), visible == "F");
    }

    void machineTypeAndDisplaySize()
    {
        CHomeScreen home;
        home.machineTypes()->swapMachineTypes(MachineType::Vorla, true);
        // Registered before the steps that may log it. Qt Test fails a test whose announced
        // message does not arrive, so this is an expectation and not just a silencer.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid machine type:.*"));

        // Installation needs both a machine type and a display size; the type alone leaves it
        // disabled. Index 1 then stands for size 15 and enables it.
        home.setiMaschinentypNrVorwahl(N::Ossirak_4503_T21_Kurz_2017);
        QCOMPARE(home.machineTypes()->getCurrentType(), N::Ossirak_4503_T21_Kurz_2017);
        QVERIFY(!key(home, "installation.enabled").toBool()); // no display size yet
        home.controlPropertyData()->insert("displaySizeCurrentIndex", 1);
        home.setDisplaySize(1);
        QCOMPARE(home.displaySize(), 15u);
        QVERIFY(key(home, "installation.enabled").toBool());

        // Indexes 3 and -1 are outside the choices: the size stays 15 and installation stays
        // enabled.
        home.setDisplaySize(3);
        QCOMPARE(home.displaySize(), 15u);
        home.setDisplaySize(-1);
        QCOMPARE(home.displaySize(), 15u);
        QVERIFY(key(home, "installation.enabled").toBool());

        // Only in the full list: the selection goes.
        home.setiMaschinentypNrVorwahl(N::Ossirak_6008_T25_qDrivePlus_2016);
        QCOMPARE(home.machineTypes()->getCurrentName(), QString());
        QVERIFY(!key(home, "installation.enabled").toBool());

        // A number of no class changes nothing else.
        home.setiMaschinentypNrVorwahl(N::Ossirak_4503_T21_Kurz_2017);
        QVERIFY(key(home, "installation.enabled").toBool());
        QTest::ignoreMessage(QtDebugMsg, "Invalidated machine type");
        // A cast number without an enumerator clears the current name but, unlike the type before
        // it, leaves installation enabled. The valid type chosen just before makes that visible.
        home.setiMaschinentypNrVorwahl(N(12345));
        QVERIFY(key(home, "installation.enabled").toBool());
        QCOMPARE(home.machineTypes()->getCurrentName(), QString());
    }

    void installedDisplaySize_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("debugLine");
        // Size 15 maps to index 1, as in machineTypeAndDisplaySize(); 12 and 0 map to -1, and the
        // row for 0 expects no debug line.
        QTest::newRow("15") << 15 << 1 << true;
        QTest::newRow("12") << 12 << -1 << true;
        QTest::newRow("0") << 0 << -1 << false;
    }

    void installedDisplaySize()
    {
        QFETCH(int, parameter);
        QFETCH(int, index);
        QFETCH(bool, debugLine);
        QByteArray par01;
        // Writes zero lines for numbers 0 to 71, so that number 72 carries the size, for example
        // "72;15;0".
        for (int i = 0; i < 72; ++i)
            par01 += QByteArray::number(i) + ";0;0\n";
        par01 += "72;" + QByteArray::number(parameter) + ";0\n";
        putFile(homeDir() + "/Config/Par01.par", par01);
        Parameters::ParameterAccess::ReloadAll();
        CHomeScreen home;
        if (debugLine)
            QTest::ignoreMessage(
                QtDebugMsg, qPrintable(QStringLiteral("Current display size is  %1 %2").arg(parameter).arg(index)));
        home.updateCurrentDisplaySize();
        // An absent key would read as 0, so -1 shows that the index was really written.
        QCOMPARE(key(home, "displaySizeCurrentIndex").toInt(), index);
    }

    void statusReport()
    {
        CHomeScreen home;
        QSignalSpy changed(&home, &CHomeScreen::listViewDataChanged);
        home.showStatusError(TranslationObject("Plain", "Translated"), true, true, true);
        QCOMPARE(strings(home.getInfoList()), QStringList {"Translated"});
        QCOMPARE(strings(home.getFehlerList()), QStringList {"Translated"});
        QCOMPARE(key(home, "strStatustext.Text").toString(), QString("Translated"));
        QCOMPARE(key(home, "strStatustext.Color").toString(), QString("red"));
        QVERIFY(changed.count() >= 1);
        // The machine log takes the plain text, while the lists and the status line show the
        // translation.
        QCOMPARE(machineLog(), QStringList {"Plain"});

        // With the first and third flags off, the status turns green and nothing is added to the
        // log or the error list.
        home.showStatusError(TranslationObject("Info only", "Info"), false, true, false);
        QCOMPARE(key(home, "strStatustext.Color").toString(), QString("green"));
        QCOMPARE(machineLog(), QStringList {"Plain"});
        // Emptied so that the count of exactly one belongs to the reset, which leaves the error
        // list alone.
        changed.clear();
        home.resetInformationListView();
        QCOMPARE(changed.count(), 1);
        QVERIFY(home.getInfoList().isEmpty());
        QCOMPARE(strings(home.getFehlerList()), QStringList {"Translated"});
    }

    void silentMarker_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-" for no file
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("written"); // empty: nothing written
        QTest::addColumn<QString>("user");
        // Value 1 starts silent mode and is rewritten to 3. The other values, even the unreadable
        // "x", are rewritten to 0 but still preset a user name. Without the key nothing is written
        // and no user is set.
        QTest::newRow("1") << QByteArray("A=1\nRUN_UPDATE_SCRIPT=1\n") << true << "3"
                           << "xx";
        QTest::newRow("2") << QByteArray("A=1\nRUN_UPDATE_SCRIPT=2\n") << false << "0"
                           << "xx";
        QTest::newRow("x") << QByteArray("RUN_UPDATE_SCRIPT=x\n") << false << "0"
                           << "xx";
        QTest::newRow("0") << QByteArray("RUN_UPDATE_SCRIPT=0\n") << false << "0"
                           << "xx";
        QTest::newRow("no key") << QByteArray("A=1\n") << false << ""
                                << "";
        QTest::newRow("no file") << QByteArray("-") << false << ""
                                 << "";
    }

    void silentMarker()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, silent);
        QFETCH(QString, written);
        QFETCH(QString, user);
        const QString path = Config::ConfigurationBase::m_strCONFIG_PATH;
        if (file != "-")
            putFile(path, file);
        // Has to come before the CHomeScreen, which acts on the marker. The snapshot is taken
        // after this read, so it is compared with what the home screen alone changes.
        Config::Configuration::Read(path);
        const QByteArray before = readFile(path);

        CHomeScreen home;
        QCOMPARE(home.silentMode(), silent);
        QCOMPARE(home.currentUser(), user);
        if (written.isEmpty()) {
            QCOMPARE(readFile(path), before);
        } else {
            QVERIFY(readFile(path).contains("RUN_UPDATE_SCRIPT=" + written.toLatin1() + "\n"));
        }

        if (!silent && user == "xx") {
            // The preset name grants nothing outside silent mode.
            QSignalSpy init(&home, &CHomeScreen::machineInitialize);
            home.initMachine(MachineType::Vorla);
            QCOMPARE(init.count(), 1);
            // The refusal is still signalled once, with both values false, so a listener is not
            // left waiting.
            QCOMPARE(init.first(), (QVariantList {false, false}));
            QCOMPARE(strings(home.getFehlerList()), QStringList {"Error: AccessDenied"});
        }
    }

    void imageCheck_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("passes");
        // The boundary lies between 1.3.6 and 1.3.7. A two-part 1.4 passes, while "12" without any
        // dot fails although the number is larger.
        QTest::newRow("1.3.7") << "1.3.7" << true;
        QTest::newRow("1.4") << "1.4" << true;
        QTest::newRow("1.3.6") << "1.3.6" << false;
        QTest::newRow("1.3.0") << "1.3.0" << false;
        QTest::newRow("12") << "12" << false;
    }

    void imageCheck()
    {
        QFETCH(QString, image);
        QFETCH(bool, passes);
        CBackendBase::setImageVersionForTest(image);
        CHomeScreen home;
        // The dialog text is static and could still hold an earlier message, which would spoil the
        // empty text expected for a passing version.
        HMI::CMessageBoxDialog::setText(QString());
        QCOMPARE(home.checkOldImageVersionStartup(), passes);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), passes ? QString() : QString("UpdateImageBeforeToAvoidProblems"));
    }
};

PANEL_TEST_MAIN(TestHomeScreenLogin)
#include "tst_homescreenlogin.moc"
