/*
 * Drives the program save dialog's backend inside one running HMI backend and checks when its
 * buttons are enabled, when saving is refused and what state an answer leaves behind. Cases set
 * the customer options and the operator's level with useCase, load the dialog with openWith, click
 * a handler and then read signals, control keys, recorded home page calls and traces. The backend,
 * the dialog and the unsaved-change flags outlive a single case, so a case sets what it relies on
 * before it clicks. A test clock makes the date prefix predictable.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/programscreens.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using V = HMI::VWVariables;
using Util = CL_Home::Util;

// openWith gives both keys the same name. An edit changes the first and leaves the second, so a
// difference between them is what marks a name as edited.
const QString kName = QStringLiteral("varIn_Bezeichnung.VWItem.Value");
const QString kSaveName = QStringLiteral("Programm.Save.Bezeichung1");
// Set to false by openWith and expected to be true once an answer is complete. A refusal and the
// close button leave it false.
const QString kClose = QStringLiteral("closeSaveScreen");

// Counts since the last clearHomePageCalls, which useCase performs, so callers can compare with a
// plain 0 or 1.
int logonCalls()
{
    return VorlaFixture::BackendFixture::homePageCalls().filter(QStringLiteral("showLogonScreen(")).size();
}

// Keeps the trace texts that contain both the handler's name and "200", the level a refusal asks
// for. useCase does not clear the traces, so callers take the count before the click and compare
// the growth.
QStringList refusals(const QString &function)
{
    return VorlaFixture::BackendFixture::traceTexts().filter(function).filter(QStringLiteral("200"));
}

} // namespace

// The program save dialog's backend in the running backend: its enable rules, the
// log-on rule before saving, the date prefix and the answers it gives.
class TestAskSaveProgram : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Fetched in initTestCase after the backend has started; the test uses it but never deletes
    // it.
    CAskSaveProgramScreen *m_dialog = nullptr;

    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }

    // The customer option word in Par01, the operator's level in "CURRENT_USER.LEVEL"
    // and at user management (kept equal) and the group name.
    void useCase(quint32 customerWord, int level, const QString &group = QString())
    {
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0}, {45, qint32(customerWord)}}));
        // The backend keeps running while the option word changes from row to row, so this has to
        // follow the write and come before the dialog next looks at the options.
        Parameters::ParameterAccess::finalize();
        V::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(level));
        V::__setCURRENT_USER_GROUPNAME(group);
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
        // Comes last so that page calls recorded while the level was being set are not counted as
        // the dialog's.
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    // Starts a case with an unedited name and a lowered close flag, so a flag found true later was
    // raised by the click. The keys are filled before the load handler runs; a test that wants an
    // edited name changes kName afterwards.
    void openWith(const QString &name)
    {
        m_dialog->setControlPropertyData(kName, name);
        m_dialog->setControlPropertyData(kSaveName, name);
        m_dialog->setControlPropertyData(kClose, false);
        m_dialog->askSaveProgram_Load();
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The module is written between prepare and start, so the backend comes up with an option
        // word of 0.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0}, {45, 0}}));
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        m_dialog = home()->getSaveScreenBackend();
    }
    void cleanupTestCase()
    {
        Platform::setLocalDateTimeForTest(QDateTime());
        m_fixture.stop();
    }

    // An unknown key yields an invalid QVariant rather than a default value. The visibility is
    // read once through the getter and once through the property map, which must show the same
    // store.
    void controlData()
    {
        QVERIFY(!m_dialog->getControlPropertyData(QStringLiteral("no such key")).isValid());
        m_dialog->enableNewOption(false);
        QCOMPARE(m_dialog->getControlPropertyData(QStringLiteral("m_ibSaveAsNewProgram.Visible")), QVariant(false));
        m_dialog->enableNewOption(true);
        QCOMPARE(m_dialog->controlPropertyData()->value(QStringLiteral("m_ibSaveAsNewProgram.Visible")),
                 QVariant(true));
    }

    // Word 4 protects overwriting alone, while 32 locks both ways of saving. The two combine as
    // bits: 36 = 32 + 4 disables both at level 100, and level 200 enables both again.
    void enableRules_data()
    {
        QTest::addColumn<quint32>("customerWord");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("saveAsNew");
        QTest::newRow("no options") << 0u << 100 << true << true;
        QTest::newRow("overwrite protected") << 4u << 100 << false << true;
        QTest::newRow("programs locked") << 32u << 100 << false << false;
        QTest::newRow("both") << 36u << 100 << false << false;
        QTest::newRow("both, level 200") << 36u << 200 << true << true;
        QTest::newRow("overwrite protected, nobody") << 4u << 0 << false << true;
    }
    void enableRules()
    {
        QFETCH(quint32, customerWord);
        QFETCH(int, level);
        QFETCH(bool, overwrite);
        QFETCH(bool, saveAsNew);
        useCase(customerWord, level);
        m_dialog->setAskSaveProgramScreenFrontendEnableStates();
        QCOMPARE(m_dialog->getControlPropertyData(QStringLiteral("m_ibOverwrite.Enabled")), QVariant(overwrite));
        QCOMPARE(m_dialog->getControlPropertyData(QStringLiteral("m_ibSaveAsNewProgramRec.Enabled")),
                 QVariant(saveAsNew));
    }

    // While programs are locked, saving as new needs level 200 at user management;
    // below it the log-on page opens and nothing is saved.
    void saveAsNewLogonRule_data()
    {
        QTest::addColumn<quint32>("customerWord");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("saves");
        QTest::newRow("locked, level 100") << 32u << 100 << "Bediener" << false;
        QTest::newRow("locked, nobody") << 32u << 0 << "" << false;
        // Differs from the first row in the group name, which must not change the outcome: level
        // 100 is refused either way.
        QTest::newRow("locked, renter in small letters") << 32u << 100 << "renter" << false;
        QTest::newRow("locked, level 200") << 32u << 200 << "Einrichter" << true;
        // Word 4 concerns overwriting, so saving as new passes even at level 0.
        QTest::newRow("not locked, nobody") << 4u << 0 << "" << true;
    }
    void saveAsNewLogonRule()
    {
        QFETCH(quint32, customerWord);
        QFETCH(int, level);
        QFETCH(QString, group);
        QFETCH(bool, saves);
        useCase(customerWord, level, group);
        openWith(QStringLiteral("Kante"));
        // Starts at the opposite of what a save leaves. A save as new must turn it to false; a
        // refusal must leave it true, hence the check against !saves.
        m_dialog->setOverWrite(true);
        const int tracedBefore = refusals("m_ibSaveAsNewProgram_Click").size();
        QSignalSpy accepted(m_dialog, &CAskSaveProgramScreen::dialogAccepted);
        QSignalSpy rejected(m_dialog, &CAskSaveProgramScreen::dialogRejected);

        m_dialog->m_ibSaveAsNewProgram_Click();

        QCOMPARE(accepted.size(), saves ? 1 : 0);
        QCOMPARE(rejected.size(), 0);
        QCOMPARE(logonCalls(), saves ? 0 : 1);
        QCOMPARE(refusals("m_ibSaveAsNewProgram_Click").size(), tracedBefore + (saves ? 0 : 1));
        QCOMPARE(m_dialog->getOverWrite(), !saves);
        QCOMPARE(m_dialog->getControlPropertyData(kClose), QVariant(saves));
    }

    // An unchanged name gets the date and time in front, in the control key and in
    // the HMI value, before the answer; an edited name stays as typed.
    void saveAsNewDatePrefix_data()
    {
        // An empty text means the name is left as opened. For the first row the clock stands at 5
        // March 2024, 14:07:31, which gives "2024_03_05_1407", a space and "Kante"; the seconds
        // are dropped.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unchanged") << QString() << "2024_03_05_1407 Kante";
        QTest::newRow("edited") << "Kante neu"
                                << "Kante neu";
    }
    void saveAsNewDatePrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        useCase(0, 0);
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 31)));
        // openWith fills the control keys but not this HMI value, which the handler must also
        // prefix.
        V::setProgramm_Save_Bezeichung1(QStringLiteral("Kante"));
        openWith(QStringLiteral("Kante"));
        if (!typed.isEmpty()) {
            m_dialog->setControlPropertyData(kName, typed);
            V::setProgramm_Save_Bezeichung1(typed);
        }
        m_dialog->setOverWrite(true);

        QString seenName;
        QString seenValue;
        QVariant seenClose;
        // Captures the state at the moment of the signal, because a receiver reads the name then
        // and the close flag changes afterwards. The lambda writes to locals by reference, so the
        // connection is cut right after the click, before they go out of scope.
        QMetaObject::Connection connection = connect(m_dialog, &CAskSaveProgramScreen::dialogAccepted, this, [&] {
            seenName = m_dialog->getControlPropertyData(kName).toString();
            seenValue = V::getProgramm_Save_Bezeichung1();
            seenClose = m_dialog->getControlPropertyData(kClose);
        });
        m_dialog->m_ibSaveAsNewProgram_Click();
        disconnect(connection);
        // Taken back before the checks, since a failing QCOMPARE leaves the function at once and
        // would let the fixed time reach later tests.
        Platform::setLocalDateTimeForTest(QDateTime());

        QCOMPARE(seenName, expected);
        QCOMPARE(seenValue, expected);
        // Fixes the order: the flag is still false while receivers run and true after the handler
        // returns. The name stored at opening keeps its unprefixed form.
        QCOMPARE(seenClose, QVariant(false));
        QCOMPARE(m_dialog->getOverWrite(), false);
        QCOMPARE(m_dialog->getControlPropertyData(kClose), QVariant(true));
        QCOMPARE(m_dialog->getControlPropertyData(kSaveName).toString(), QStringLiteral("Kante"));
    }

    // Overwriting needs level 200 while the customer options protect it.
    void overwrite_data()
    {
        QTest::addColumn<quint32>("customerWord");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("saves");
        QTest::newRow("no options") << 0u << 0 << true;
        QTest::newRow("protected, level 100") << 4u << 100 << false;
        // The lock alone, without the overwrite bit, is enough to refuse overwriting.
        QTest::newRow("locked, level 100") << 32u << 100 << false;
        QTest::newRow("protected, level 200") << 36u << 200 << true;
    }
    void overwrite()
    {
        QFETCH(quint32, customerWord);
        QFETCH(int, level);
        QFETCH(bool, saves);
        useCase(customerWord, level);
        openWith(QStringLiteral("Kante"));
        // Begins as false, so true afterwards proves that the click made the choice; a refusal
        // leaves it false.
        m_dialog->setOverWrite(false);
        const int tracedBefore = refusals("m_ibOverwrite_Click").size();
        QSignalSpy accepted(m_dialog, &CAskSaveProgramScreen::dialogAccepted);
        QVariant seenChoice;
        QVariant seenClose;
        QMetaObject::Connection connection = connect(m_dialog, &CAskSaveProgramScreen::dialogAccepted, this, [&] {
            // The choice must already be true when the signal arrives, so that a receiver can tell
            // overwriting from saving as new.
            seenChoice = m_dialog->getOverWrite();
            seenClose = m_dialog->getControlPropertyData(kClose);
        });
        m_dialog->m_ibOverwrite_Click();
        disconnect(connection);

        QCOMPARE(accepted.size(), saves ? 1 : 0);
        QCOMPARE(logonCalls(), saves ? 0 : 1);
        QCOMPARE(refusals("m_ibOverwrite_Click").size(), tracedBefore + (saves ? 0 : 1));
        QCOMPARE(m_dialog->getOverWrite(), saves);
        QCOMPARE(m_dialog->getControlPropertyData(kClose), QVariant(saves));
        if (saves) {
            QCOMPARE(seenChoice, QVariant(true));
            QCOMPARE(seenClose, QVariant(false));
        }
    }

    void discardAndClose()
    {
        // The strictest case, both options set and nobody logged on, so the final check for zero
        // log-on calls shows that neither closing nor discarding asks for a level.
        useCase(36, 0);
        openWith(QStringLiteral("Kante"));
        // These flags are static and shared with the rest of the backend. All four are raised so
        // that discarding has to clear each one.
        Util::m_bProgHasUnsavedAggregatState = true;
        Util::m_bProgHasUnsavedSetupChanges = true;
        Util::m_bProgHasUnsavedPositions = true;
        Util::m_bProgramListHasUnsavedChanges = true;
        m_dialog->setOverWrite(true);
        QSignalSpy accepted(m_dialog, &CAskSaveProgramScreen::dialogAccepted);
        QSignalSpy rejected(m_dialog, &CAskSaveProgramScreen::dialogRejected);
        QSignalSpy closed(m_dialog, &CAskSaveProgramScreen::dialogClosedWithoutAnswer);

        // The close button gives no answer and leaves the changes pending.
        m_dialog->m_ibExit_Click_1();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(accepted.size() + rejected.size(), 0);
        QCOMPARE(m_dialog->getOverWrite(), false);
        QCOMPARE(m_dialog->getControlPropertyData(kClose), QVariant(false));
        QVERIFY(Util::getProgHasUnsavedChanges());

        // Discarding needs no level.
        m_dialog->setOverWrite(true);
        m_dialog->m_ibReset_Click();
        // The spies keep counting across both clicks, so the single closed signal here still
        // belongs to the close button.
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(accepted.size(), 0);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(m_dialog->getOverWrite(), false);
        QCOMPARE(m_dialog->getControlPropertyData(kClose), QVariant(true));
        QVERIFY(!Util::m_bProgHasUnsavedAggregatState);
        QVERIFY(!Util::m_bProgHasUnsavedSetupChanges);
        QVERIFY(!Util::m_bProgHasUnsavedPositions);
        QVERIFY(!Util::m_bProgramListHasUnsavedChanges);
        QCOMPARE(logonCalls(), 0);
    }
};

// The moc include after it is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
PANEL_GUI_TEST_MAIN(TestAskSaveProgram)
#include "tst_asksaveprogram.moc"
