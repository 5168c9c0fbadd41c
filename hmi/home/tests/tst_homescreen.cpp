/*
 * Drives the home screen object inside the test process, where one fixture runs the backend, the
 * QML page and a simulated PLC. The first step writes the sandbox files and starts the fixture;
 * the slots then raise PLC bits, click QML items or call the object directly, and look for the
 * effect in the simulator's values, the control property map and the message box. They share one
 * running screen, so their order counts: the start-up checks come first and the last slot shuts
 * the backend down. Effects that cross the PLC link arrive later, so they are awaited with the
 * QTRY macros or settle().
 */
#include "hmi/MData/wartungutil.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/statusword.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString kWord = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Status.dwStatusVonPLC");
const QString kCmd2 = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");
const QString kLeimTemp = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlLeimTemp");
const QString kStripTooShort = QStringLiteral("Application.GV_Visu.V_Maschine.Ag021_GB.bLeimstreifenlaengeZuKurz");
const QString kVisuReady = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.bVisuReady");
// The manuals' password of the installation (the settings store).
const QString kSecret = QStringLiteral("Zq7Hx3Kp9Wm2");

// Holds the text of each Qt message since initTestCase() and is not emptied between slots, so
// passwordIsNowhere() can search the whole run.
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages << message;
    // Hands the message on to the handler found at installation, so the test's own log output is
    // not swallowed.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Creates the folder if needed and replaces the whole file. The result is false when the file
// cannot be opened or fewer bytes than given are taken.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

// The home screen of the running backend: its assembly, the PLC status word against
// the simulated PLC program, the operator level with the manuals, the key lock and
// the hooks.
class TestHomeScreen : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Owned by the simulator once initTestCase() has handed it over. This plain pointer is kept to
    // raise bits and to read the record of the HMI's writes to the word.
    PlcSim::StatusWordBehaviour *m_status = nullptr;
    // Belongs to the backend, not to the test. It is gone once finalizeReleases() has stopped the
    // fixture, so no slot that uses it may come after that one.
    CHomeScreen *m_home = nullptr;
    // Copied straight after the start, so trace lines of later slots have no part in the order
    // check.
    QStringList m_traceAtStart;

    PlcSim::Simulator &sim() { return m_fixture.simulator(); }
    QQmlPropertyMap *controlData() { return m_home->controlPropertyData(); }
    // Finds a QML object by its object name, and gives null when there is no main window or no
    // such name. The box helpers below use the result unchecked, so they need the main page to be
    // loaded.
    static QObject *item(const char *name)
    {
        QObject *root = VorlaFixture::BackendFixture::mainWindow();
        return root ? root->findChild<QObject *>(QLatin1String(name)) : nullptr;
    }
    static bool boxVisible() { return item("messageBox")->property("visible").toBool(); }
    static QString boxText() { return item("messageBoxText")->property("text").toString(); }
    // Emits the item's clicked signal directly instead of sending a mouse event, after waiting
    // until the item can answer. A failed QVERIFY in here is recorded but leaves only this helper;
    // the calling slot goes on.
    static void click(const char *name)
    {
        TestSupport::waitUntilAnswerable(qobject_cast<QQuickItem *>(item(name)));
        QVERIFY(QMetaObject::invokeMethod(item(name), "clicked"));
    }
    // Goes through the unsigned 64-bit conversion, so a word with its top bit set does not turn
    // negative.
    quint32 simWord(const QString &name) { return quint32(sim().value(name).toULongLong()); }

    // Waits until the home screen has served every change and the link is quiet.
    void settle() { QTest::qWait(300); }

    // Answers every open status message with OK.
    void answerAll()
    {
        // Messages can still be pending while no box is visible, between one answer and the next
        // box; such a pass only waits. The limit of ten passes keeps a message that returns again
        // and again from hanging the run.
        for (int i = 0; i < 10 && (m_home->pendingStatusMessageCount() > 0 || boxVisible()); ++i) {
            if (boxVisible())
                click("messageBox_cmd1");
            settle();
        }
    }

private slots:
    void initTestCase()
    {
        // Installed before anything else, so the messages of the start-up are collected too.
        g_previousHandler = qInstallMessageHandler(collect);
        // Qt takes its configuration folder from this variable, so it is set before the settings
        // path is asked for in the next line.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestSupport::sandboxPath("/deskhome/config")));
        QVERIFY(writeFile(Config::VorlaSettings::filePath(), "[HelpViewer]\nPdfPassword=" + kSecret.toUtf8() + "\n"));
        // Manuals of each kind, one file each.
        const QString manuals = Config::Constants::strHELP_MANUAL_DIR;
        QVERIFY(writeFile(manuals + "user/Steuerungsanleitung_Kunden_en.pdf", "%PDF"));
        QVERIFY(writeFile(manuals + "user/Fehlerbehebungsanleitung_Kunden_en.pdf", "%PDF"));
        QVERIFY(writeFile(manuals + "service/Steuerungsanleitung_Techniker_en.pdf", "%PDF"));
        // The key lock is set: the panel comes up locked. The customer's programs are
        // locked for operators below level 200.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{94, 1}, {45, 32}}));

        // The program list used last is the third, and it is empty.
        QVERIFY(writeFile(Config::Configuration::m_strCONFIG_PATH, "LastProgramID=1:1:1:1:2\n"));
        // The last figure of LastProgramID counts from zero: 2 means the third list, and
        // initialisedState() finds the same 2 as the program type.
        QVERIFY(writeFile(Config::Constants::strPROG_PATH3, QByteArray()));
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto behaviour = std::make_unique<PlcSim::StatusWordBehaviour>();
        // The pointer has to be taken before the move, which leaves the unique_ptr empty.
        m_status = behaviour.get();
        sim().addBehaviour(std::move(behaviour));
        sim().setTickInterval(20);
        // Raised only here. glueStripWarning() expects the answer to its message to set it back to
        // false.
        sim().setValue(kStripTooShort, true);

        QVERIFY(m_fixture.start());
        // The object is fetched after the start, because it is the backend that creates it.
        m_home = CBackend::getHomeScreenObject();
        QVERIFY(m_home);
        m_traceAtStart = VorlaFixture::BackendFixture::traceTexts();
    }
    void cleanupTestCase()
    {
        // After a full run finalizeReleases() has already stopped the fixture and this is a second
        // call. When single slots are picked on the command line, it is the only one.
        m_fixture.stop();
        // Restored after the stop, so that messages of the shutdown still reach collect().
        qInstallMessageHandler(g_previousHandler);
    }
    void init()
    {
        // The served bits of the pass before are cleared first: the reset writes the
        // whole word from the HMI's copy, so a bit raised before it would be lost.
        settle();
        // Emptied after the wait, so that a late write caused by the slot before is not counted in
        // the next one.
        m_status->clearWrites();
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    // ---- assembly ----------------------------------------------------------------------

    void traceInOrder()
    {
        const QStringList expected {"Beginning of home screen constructor", "Loading Images home screen",
                                    "End of home screen constructor",       "Beginning of home screen initialize",
                                    "makeInfoScreenData home screen",       "End of home screen initialize"};
        int at = -1;
        for (const QString &line : expected) {
            // The search starts behind the line found last, so other lines may stand between but
            // none may be out of turn. A missing line gives -1, which fails even for the first
            // entry, where at is still -1.
            const int found = m_traceAtStart.indexOf(line, at + 1);
            QVERIFY2(found > at, qPrintable("missing or out of order: " + line));
            at = found;
        }
    }

    // Has to run before the slots that change these values; keyLockIsStoredWithTheParameters(),
    // for one, leaves the lock released.
    void initialisedState()
    {
        QVERIFY(CHomeScreen::m_homeScreenInitialized);
        QVERIFY(m_home->getVersionInfoModel(false));
        // The key lock of the machine parameters shows at once.
        QCOMPARE(controlData()->value("lockScreen.visible").toBool(), true);
        QCOMPARE(controlData()->value("disableDisplay.visible").toBool(), true);
        QCOMPARE(item("keyLock")->property("visible").toBool(), true);
        // No unsaved-changes signal reached the save icon before initialize().
        QCOMPARE(controlData()->value("m_saveIcon_Aktive").toBool(), false);
        QCOMPARE(controlData()->value("lastVisibleScreen").toString(), QString("Home"));
        QCOMPARE(controlData()->value("myVarIn045_NU_NutenHorizSoll.showNumPad").toBool(), false);
        // The empty list of the type used last still sets the type.
        QCOMPARE(AppService::getData()->value("Programm.Aggregate.015_Programm").toInt(), 2);
        QCOMPARE(m_home->getProgramList().size(), 0);
        // The page has told the PLC that it is loaded.
        QTRY_COMPARE(sim().value(kVisuReady).toInt(), 1);
        // A first start without the due-day file shows no daily prompt.
        QVERIFY(HMI::CMessageBoxDialog::getText() != QLatin1String("Taegliche Wartung durchfuehren"));
        // The start without the file has to leave one behind, with the due day for the next
        // starts.
        QVERIFY(QFile::exists(Config::Constants::strWARTUNGDAY_PATHFILE));
    }

    // ---- status word -----------------------------------------------------------------

    // Three requests in one word: three messages in the fixed order, each after the
    // one before is answered; one write clears exactly the three bits.
    void requestsShowOneAfterAnother()
    {
        // The sum is 17152, so the PLC side asks for all three messages in a single change of the
        // word.
        m_status->raise(sim(), 256 | 512 | 16384);
        // On a timeout the text lists the calls to the page, the pending count, the word and each
        // write as before->value, which tells a request never seen from one whose box did not
        // open.
        QTRY_VERIFY2(boxVisible(),
                     qPrintable(VorlaFixture::BackendFixture::homePageCalls().join(";") + " pending "
                                + QString::number(m_home->pendingStatusMessageCount()) + " word "
                                + QString::number(simWord(kWord)) + " writes " + [this] {
                                      QStringList l;
                                      for (const auto &w : m_status->writes())
                                          l << QString("%1->%2").arg(w.before).arg(w.value);
                                      return l.join(",");
                                  }()));
        QCOMPARE(boxText(), QString("Tavrin: CartridgeTest_PositiveResult"));
        QTRY_VERIFY(!m_status->writes().isEmpty());
        // The first write has arrived; the wait gives a surplus second one time to appear before
        // the counting.
        settle();
        int clearing = 0;
        for (const auto &w : m_status->writes()) {
            // Writes that take no bit away are passed over, since a plain write-back of the word
            // is allowed.
            if (w.cleared) {
                ++clearing;
                QCOMPARE(w.cleared, quint32(256 | 512 | 16384));
            }
        }
        QCOMPARE(clearing, 1);
        QCOMPARE(simWord(kWord) & (256 | 512 | 16384), 0u);

        // No box has been answered yet, although the bits are already cleared. The message on show
        // still counts as pending until its answer, hence three and not two.
        QCOMPARE(m_home->pendingStatusMessageCount(), 3);
        click("messageBox_cmd1");
        QTRY_COMPARE(boxText(),
                     QString("Tavrin: CartridgeRapidTest_NegativeResult. FurtherInformationSeeInstructionManuel"));
        QVERIFY(boxVisible());
        click("messageBox_cmd1");
        QTRY_COMPARE(boxText(), QString("PremelterUsableWhenTavrinCooled"));
        QCOMPARE(CHomeScreen::strMessage, QString("PremelterUsableWhenTavrinCooled"));
        click("messageBox_cmd1");
        QTRY_VERIFY(!boxVisible());
        QCOMPARE(m_home->pendingStatusMessageCount(), 0);
    }

    // A change of level bits only writes the unchanged word back once.
    void levelBitsWriteTheWordBack()
    {
        // Level bits may still be set from before, so the expected value is built on the word as
        // it stands. From 0 it would be 48.
        const quint32 before = simWord(kWord);
        m_status->setLevel(sim(), 16 | 32, true);
        QTRY_COMPARE(m_status->writes().size(), 1);
        // The word written back must not count as a new change, or the HMI would keep answering
        // itself; the number of writes therefore has to stay at one.
        settle();
        QCOMPARE(m_status->writes().size(), 1);
        QCOMPARE(m_status->writes().at(0).value, before | 16 | 32);
        QCOMPARE(m_status->writes().at(0).cleared, 0u);
        QCOMPARE(HMI::VWVariables::getFreigabeHoehe(), true);
        QCOMPARE(HMI::VWVariables::getFreigabeKantenstaerke(), true);
        // Only 16 falls, so the release for the height goes while the one for the edge thickness
        // has to stay.
        m_status->setLevel(sim(), 16, false);
        QTRY_COMPARE(HMI::VWVariables::getFreigabeHoehe(), false);
        QCOMPARE(HMI::VWVariables::getFreigabeKantenstaerke(), true);
        // The write-back of this change carries the HMI's copy of the word (bit 32 still
        // set): the next change comes after it, as a PLC's would a cycle later.
        QTRY_COMPARE(m_status->writes().size(), 2);
        m_status->setLevel(sim(), 32, false);
        QTRY_COMPARE(HMI::VWVariables::getFreigabeKantenstaerke(), false);
    }

    // Bit 128 stays until its answer; further changes queue no second box.
    void glueStripWarning()
    {
        const char *colour = "myVarIn021_GlueBox_GlueStrip_Length.Text.Color";
        // The bit turns the label red and opens the box. Both last until the answer, unlike the
        // requests above, whose bits are cleared while their boxes are still open.
        m_status->raise(sim(), 128);
        QTRY_COMPARE(controlData()->value(colour).toString(), QString("red"));
        QTRY_VERIFY(boxVisible());
        QCOMPARE(boxText(), QString("Achtung!\nCheckLengthOfGluStrip"));
        // Changes the word twice while 128 is still set. Each change shows the HMI the same
        // warning again, and the queue must still hold one entry.
        m_status->setLevel(sim(), 16, true);
        m_status->setLevel(sim(), 16, false);
        settle();
        QCOMPARE(m_home->pendingStatusMessageCount(), 1);
        QVERIFY(simWord(kWord) & 128);
        // The answer does three things: it clears bit 128, turns the label white and resets the
        // PLC's flag for the short strip.
        click("messageBox_cmd1");
        QTRY_COMPARE(simWord(kWord) & 128, 0u);
        QCOMPARE(controlData()->value(colour).toString(), QString("white"));
        QTRY_COMPARE(sim().value(kStripTooShort).toBool(), false);
        settle();
        QVERIFY(!boxVisible());
        QCOMPARE(m_home->pendingStatusMessageCount(), 0);
    }

    // A box of another screen over the status message: its answer is not the queue's,
    // and the status message comes back.
    void answerOfAnotherBoxIsNotTheQueues()
    {
        m_status->raise(sim(), 4096);
        QTRY_COMPARE(boxText(), QString("Tavrin: CartridgeTest_Canceled"));
        HMI::CMessageBoxDialog::Show("other screen", "", HMI::OK, false);
        QTRY_COMPARE(boxText(), QString("other screen"));
        // This click answers the foreign box. Bit 4096 must survive it, because only the answer to
        // the status message itself may clear it.
        click("messageBox_cmd1");
        QTRY_COMPARE(boxText(), QString("Tavrin: CartridgeTest_Canceled"));
        QVERIFY(boxVisible());
        QVERIFY(simWord(kWord) & 4096);
        click("messageBox_cmd1");
        QTRY_COMPARE(simWord(kWord) & 4096, 0u);
        settle();
        QVERIFY(!boxVisible());
    }

    // Closing the box without a choice counts as Cancel, so the last two rows expect the same bit.
    void warmUpQuestion_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<quint32>("bit");
        QTest::newRow("OK") << "messageBox_cmd1" << quint32(0x100000);
        QTest::newRow("Cancel") << "messageBox_cmd2" << quint32(0x200000);
        QTest::newRow("closed") << "messageBoxClose" << quint32(0x200000);
    }
    void warmUpQuestion()
    {
        QFETCH(QString, button);
        QFETCH(quint32, bit);
        // Removes the answer bit of the row before, which would otherwise satisfy or spoil the
        // check below.
        sim().setValue(kCmd2, 0);
        settle();
        m_status->raise(sim(), 32768);
        QTRY_COMPARE(boxText(), QString("startAggregatWarmUpProcess?"));
        // The request bit goes while the question is still open; the answer travels separately, in
        // the second command word.
        QTRY_COMPARE(simWord(kWord) & 32768, 0u);
        click(qPrintable(button));
        // The mask covers both answer bits, so the comparison also proves that the other one is
        // not set.
        QTRY_COMPARE(simWord(kCmd2) & 0x300000, bit);
        settle();
        QVERIFY(!boxVisible());
    }

    void alarmHeaderAndBlueButton()
    {
        m_status->setLevel(sim(), 4, true);
        QTRY_COMPARE(controlData()->value("alarme.Visible").toBool(), true);
        QTRY_COMPARE(item("alarmHeader")->property("visible").toBool(), true);
        // The header follows bit 4 alone here: it has to vanish although bit 64 comes up at the
        // same time.
        m_status->setLevel(sim(), 4, false);
        m_status->raise(sim(), 64);
        QTRY_COMPARE(controlData()->value("alarme.Visible").toBool(), false);
        // The test lowers bit 64 itself, so the slots after it start without it.
        m_status->setLevel(sim(), 64, false);
        settle();
    }

    void restartLabelOnTheTestRunPage()
    {
        // The label belongs to the maintenance backend, which has a property map of its own apart
        // from the home screen's.
        QQmlPropertyMap *testRun = m_home->getServiceMaintainenceBackend()->controlPropertyData();
        m_status->raise(sim(), 8192);
        QTRY_COMPARE(testRun->value("m_lbStatus.Text").toString(), QString("Restart Machine"));
        QCOMPARE(testRun->value("m_lbStatus.BackColor").value<QColor>(), QColor("red"));
        QTRY_COMPARE(simWord(kWord) & 8192, 0u);
    }

    // With the selected glue program not suiting the pot (no glue list here), the five
    // glue aggregate bits drop and the other bits of the word stay.
    void incompatibleGlueProgram()
    {
        sim().setValue(kLeimTemp, 0xFFFF);
        // Lets the HMI take in 0xFFFF first, as the masking has to start from these bits.
        settle();
        m_status->setLevel(sim(), 1, true);
        // 451 is 256 + 128 + 64 + 2 + 1, the five glue bits. From 0xFFFF, which is 65535, 65084
        // has to remain.
        QTRY_COMPARE(simWord(kLeimTemp), quint32(0xFFFF & ~451u));
        m_status->setLevel(sim(), 1, false);
        settle();
    }

    // With write-through on, the PLC raising a bit again after the HMI cleared it is
    // seen and served again.
    void repeatedRequestIsSeenAgain()
    {
        // Has the simulated PLC raise 16384 again after the HMI has cleared it, so one raise in
        // the test leads to a second request.
        m_status->raiseAgainAfterClear(16384, 150);
        m_status->raise(sim(), 16384);
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                // Counts the writes that took 16384 away. Two of them prove that the second
                // request was noticed, even though the word then holds the same value as at the
                // first.
                int n = 0;
                for (const auto &w : m_status->writes())
                    n += (w.cleared & 16384) ? 1 : 0;
                return n >= 2;
            }(),
            5000);
        // Switched off before the boxes are answered, so no new request arrives while the queue is
        // being emptied.
        m_status->raiseAgainAfterClear(0, 0);
        settle();
        answerAll();
        QCOMPARE(simWord(kWord) & 16384, 0u);
    }

    void tavrinWarningIsCleared()
    {
        m_status->raise(sim(), 2);
        // Waits to see the bit in the word first, so the zero below can only come from clearing
        // it.
        QTRY_VERIFY(simWord(kWord) & 2);
        m_home->m_sisPLC_Status_DeleteTavrinMeldung();
        QTRY_COMPARE(simWord(kWord) & 2, 0u);
    }

    // ---- operator level and manuals ----------------------------------------------------

    void levelNarrowsManuals_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("userFolder");
        QTest::addColumn<QString>("manual");
        QTest::addColumn<bool>("password");
        QTest::newRow("300") << 300 << true << "user/Steuerungsanleitung_Kunden_en.pdf" << false;
        QTest::newRow("400") << 400 << false << "service/Steuerungsanleitung_Techniker_en.pdf" << true;
        QTest::newRow("400 to 200") << 200 << true << "user/Steuerungsanleitung_Kunden_en.pdf" << false;
        QTest::newRow("1000") << 1000 << false << "service/Steuerungsanleitung_Techniker_en.pdf" << true;
    }
    void levelNarrowsManuals()
    {
        QFETCH(int, level);
        QFETCH(bool, userFolder);
        QFETCH(QString, manual);
        QFETCH(bool, password);
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
        const QString top = m_home->getFileOpenScreenBackend()->getAllowedTopLevelPath();
        // Below 400 the path ends in the user folder. At each level it has to stay inside the
        // manuals' folder.
        QCOMPARE(top.endsWith("user/"), userFolder);
        QVERIFY(top.startsWith(Config::Constants::strHELP_MANUAL_DIR));
        QCOMPARE(m_home->getHelpViewer()->getDefaultFile(), Config::Constants::strHELP_MANUAL_DIR + manual);
        QCOMPARE(m_home->getHelpViewer()->getPdfFilePassword(), password ? kSecret : QString());
        QCOMPARE(m_home->getPdfFilePassword(), password ? kSecret : QString());
        // From 400 up the technician's control manual is chosen for either content.
        if (level >= 400)
            QCOMPARE(m_home->getAlarmsHelpFilePath(false), Config::Constants::strHELP_MANUAL_DIR + manual);
        else
            QVERIFY(m_home->getAlarmsHelpFilePath(false).endsWith("user/Fehlerbehebungsanleitung_Kunden_en.pdf"));
    }

    // The password is read at each call; without the key it is empty.
    void passwordComesFromTheSettings()
    {
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QCOMPARE(m_home->getPdfFilePassword(), kSecret);
        // Rewrites the settings file without the key while the backend is running; a value kept in
        // memory would still give the old password in the next line.
        QVERIFY(writeFile(Config::VorlaSettings::filePath(), "[HelpViewer]\n"));
        QCOMPARE(m_home->getPdfFilePassword(), QString());
        // Puts the key back, so the slots that follow see the settings written by initTestCase().
        QVERIFY(writeFile(Config::VorlaSettings::filePath(), "[HelpViewer]\nPdfPassword=" + kSecret.toUtf8() + "\n"));
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::User);
    }

    // Soft key 2 is off only in the row with the option set and a level below 200. The list keys
    // follow the level even without the option: level 0 leaves them off there, 1000 turns them on.
    void softKey2AndListKeys_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("softKey2");
        QTest::addColumn<bool>("listKeys");
        QTest::newRow("locked 199") << true << 199 << false << false;
        QTest::newRow("locked 200") << true << 200 << true << true;
        QTest::newRow("free 0") << false << 0 << true << false;
        QTest::newRow("free 1000") << false << 1000 << true << true;
    }
    void softKey2AndListKeys()
    {
        QFETCH(bool, option);
        QFETCH(int, level);
        QFETCH(bool, softKey2);
        QFETCH(bool, listKeys);
        using C = Config::Constants;
        // Option and level have to be set before setHomeScreenFrontendEnableStates(), which works
        // out the key's state when it is called.
        Parameters::ParameterAccess::Set(C::Par01, C::byPLC1_001_MA_System, option ? 32 : 0);
        HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(level));
        m_home->setHomeScreenFrontendEnableStates();
        QCOMPARE(controlData()->value("SoftKey2.Enabled").toBool(), softKey2);
        QTRY_COMPARE(item("softKey2")->property("enabled").toBool(), softKey2);
        // An open setup window would keep the panel hidden, as the next slot shows, so it is
        // closed first.
        m_home->setSetupWindowOpen(false);
        // showoptionenProgram() toggles, so the panel starts hidden: the first call shows it and
        // the second one hides it again.
        controlData()->insert("optionenProgramm.Visible", false);
        m_home->showoptionenProgram();
        QCOMPARE(controlData()->value("optionenProgramm.Visible").toBool(), true);
        for (const char *key : {"deleterec.Enabled", "rowuprec.Enabled", "rowdownrec.Enabled"})
            QCOMPARE(controlData()->value(key).toBool(), listKeys);
        m_home->showoptionenProgram();
        QCOMPARE(controlData()->value("optionenProgramm.Visible").toBool(), false);
        // Brings back the option as the other slots expect it, since the free rows switch it off.
        Parameters::ParameterAccess::Set(C::Par01, C::byPLC1_001_MA_System, 32);
    }

    void optionsPanelHiddenWhileSetupIsOpen()
    {
        m_home->setSetupWindowOpen(true);
        for (int i = 0; i < 3; ++i) {
            // Starts hidden, visible, then hidden again. With the setup window open the call must
            // not toggle: the panel ends up hidden from either state.
            controlData()->insert("optionenProgramm.Visible", i == 1);
            m_home->showoptionenProgram();
            QCOMPARE(controlData()->value("optionenProgramm.Visible").toBool(), false);
        }
        m_home->setSetupWindowOpen(false);
    }

    // ---- key lock ------------------------------------------------------------------------

    void keyLockIsStoredWithTheParameters()
    {
        using C = Config::Constants;
        const QString file = Parameters::ParameterAccess::ParameterFilePath(C::Par01);
        // Reads the parameter file anew at each call, past any cache. The line "94;1" gives 1; -1
        // stands for a file that does not open or has no such line.
        auto diskValue = [&file]() {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                return -1;
            for (const QByteArray &line : in.readAll().split('\n'))
                if (line.startsWith("94;"))
                    return line.split(';').value(1).toInt();
            return -1;
        };
        // Needs the lock that initTestCase() wrote into the parameter module to be still set.
        QVERIFY(m_home->getTastensperreStatus());
        m_home->resetTastensperre();
        // The file is read directly after the call, so the change has to be on disk when
        // resetTastensperre() returns. Only the lowest bit is compared.
        QCOMPARE(diskValue() & 1, 0);
        QVERIFY(!m_home->getTastensperreStatus());
        m_home->setTastensperre();
        QCOMPARE(diskValue() & 1, 1);
        QVERIFY(m_home->getTastensperreStatus());
        m_home->resetTastensperre();
    }

    // ---- hooks -------------------------------------------------------------------------

    void temperatureConversion()
    {
        // 100 * 9 / 5 + 32 is 212, and -40 is the point where both scales meet. 37.5 goes to 99.5
        // and back; QCOMPARE allows for rounding in doubles.
        QCOMPARE(m_home->convertCToF(100), 212.0);
        QCOMPARE(m_home->convertFToC(-40), -40.0);
        QCOMPARE(m_home->convertFToC(m_home->convertCToF(37.5)), 37.5);
    }

    // The prompt shows once on the due day and not before.
    void dailyPrompt()
    {
        // The test days are counted from the stored due day, so the slot does not depend on the
        // date on which it runs.
        const QDate due = MData::WartungUtil::dateLastWartungDay;
        QVERIFY(due.isValid());
        const QString prompt = QStringLiteral("Taegliche Wartung durchfuehren");
        // A marker text: as long as the box still says "cleared", no prompt has been shown since.
        HMI::CMessageBoxDialog::Show("cleared", false);
        Platform::setLocalDateTimeForTest(QDateTime(due.addDays(-1), QTime(9, 0)));
        // Asking for the date is also what checks the due day, so this call could open the prompt;
        // a day early it must not.
        QCOMPARE(m_home->getdate(), due.addDays(-1).toString("dd.MM.yyyy"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("cleared"));
        Platform::setLocalDateTimeForTest(QDateTime(due, QTime(9, 5)));
        QCOMPARE(m_home->getdate(), due.toString("dd.MM.yyyy"));
        QCOMPARE(m_home->getdateTime(), QString("09:05"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), prompt);
        // Showing the prompt moves the due day on by one. That is why the second call on the same
        // day, further down, leaves the marker alone.
        QCOMPARE(MData::WartungUtil::dateLastWartungDay, due.addDays(1));
        HMI::CMessageBoxDialog::Show("cleared", false);
        m_home->getdate();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("cleared"));
        Platform::setLocalDateTimeForTest(QDateTime());
        answerAll();
    }

    void smallHooks()
    {
        m_home->setServiceDiagnoseInfo("diag");
        QCOMPARE(controlData()->value("AlarmServcieDiagnose.Text").toString(), QString("diag"));
        // The return value itself is the check here: the hook has to report true.
        QVERIFY(m_home->get_uiMask_Update_Vermessung_Material());
        // No stick: nothing mounted, nothing run.
        QVERIFY(!m_home->MountUSB());
        QVERIFY(!m_home->UnmountUSB());
    }

    // Nothing of the run shows the manuals' password but the viewer itself.
    void passwordIsNowhere()
    {
        // At this level the viewer does hand out the password, so a copy of it in a trace, a
        // message or a property would be there to find.
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        QVERIFY(!VorlaFixture::BackendFixture::traceLines().join('\n').contains(kSecret));
        QVERIFY(!g_messages.join('\n').contains(kSecret));
        for (const QString &key : controlData()->keys())
            QVERIFY(!controlData()->value(key).toString().contains(kSecret));
        QVERIFY(!VorlaFixture::BackendFixture::homePageCalls().join('\n').contains(kSecret));
        // The backend's data map is separate from the home screen's map and is searched in the
        // same way.
        QQmlPropertyMap *backendData = AppService::getData();
        for (const QString &key : backendData->keys())
            QVERIFY(!backendData->value(key).toString().contains(kSecret));
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::User);
    }

    // Last: the shutdown releases the parameter cache, the programs, the configuration
    // and the message box's map.
    void finalizeReleases()
    {
        // Spy and connection are made while the object still exists; the spy then shows that it is
        // destroyed exactly once.
        QSignalSpy destroyed(m_home, &QObject::destroyed);
        bool released = false;
        // Runs in the middle of stop(), at the moment the home screen is destroyed. The caches
        // therefore have to be empty by then, and not merely at some later point of the shutdown.
        // The local flag is captured by reference, which holds because the signal comes before
        // this slot returns.
        connect(m_home, &QObject::destroyed, this, [&released] {
            released = Parameters::ParameterAccess::m_dictCache.isEmpty()
                && Config::Configuration::getValues().isEmpty() && !HMI::CMessageBoxDialog::controlPropertyData();
        });
        m_fixture.stop();
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(released);
    }
};

PANEL_GUI_TEST_MAIN(TestHomeScreen)
#include "tst_homescreen.moc"
