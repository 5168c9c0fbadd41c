/*
 * Drives the protocol page of the running program with real mouse clicks and compares three
 * places: the shown items, the protocol files on disk and the command bits the simulated PLC
 * receives. The fixture starts program and simulator once, and the test functions then share that
 * state in their declared order, for example Bert's 600 seconds booked in initTestCase(). Blocks
 * are posted only while the exchange with the PLC is idle, so that one booking cannot mix with the
 * next. The PLC and the update thread work on their own time, so results that depend on them are
 * polled with a timeout.
 */
#include "hmi/Screens/protocolscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using PlcSim::OperatingHoursBehaviour;

namespace {

// The HMI's copy of the status byte. It follows the simulator's value with a delay, so plcIdle()
// looks at both.
const QString kStatusTag =
    QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Status.byNewBetriebsstunden");

QString protocolPath(const QString &user)
{
    return Config::Constants::strTESTLAUF_DIR + QStringLiteral("BS_Protokoll_%1.log").arg(user);
}

// Position and field both count from 0, and empty lines are not counted. In these files field 1 is
// the label, field 3 the total and field 4 the job value, so field("Bert", 1, 3) is the total in
// the second line. A missing file or line gives an empty string, which lets a polling compare wait
// for the file to appear.
QString field(const QString &user, int position, int f)
{
    QFile file(protocolPath(user));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).value(position).section(';', f, f);
}

// Items made by a Repeater have no QObject parent: search the item tree.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    // Accepting null lets lookups be nested: if the menu bar is not found, the search for a key in
    // it also ends in null and click() reports it.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

using TestSupport::settle;

} // namespace

// The protocol page on the home page of the running program, against the simulated
// PLC with the "operating-hours" behaviour: load checks, the rows of a posted block,
// the soft keys, the user choice and the question dialog, the review screenshots.
class TestProtocolPageBackend : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Not owned: the simulator holds the behaviour, and this pointer is valid as long as the
    // simulator keeps it.
    OperatingHoursBehaviour *m_behaviour = nullptr;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_home = nullptr;
    // Null until showPage() has run for the first time, since the page is created on its first
    // showing. inPage() finds nothing before that.
    QQuickItem *m_page = nullptr;
    CProtocolScreen *m_screen = nullptr;

    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    QQuickItem *inPage(const char *name) { return findItem(m_page, QLatin1String(name)); }
    QQuickItem *inHome(const char *name) { return findItem(m_home, QLatin1String(name)); }
    QVariant control(const char *key) { return m_screen->controlPropertyData()->value(QLatin1String(key)); }

    // Evaluates an expression with the table as its scope ("model[1].unit").
    QVariant inTable(const QString &expression)
    {
        QQuickItem *table = inPage("m_listViewProtocol");
        if (!table)
            return QVariant();
        // The context supplies the names known to the table's QML file, and the table as scope
        // object lets "model" and "rowCount" be written without a prefix.
        QQmlExpression evaluation(qmlContext(table), table, expression);
        const QVariant value = evaluation.evaluate();
        // A missing table or a failed expression gives an invalid value, which reads as 0 or an
        // empty text, so the caller's compare fails with a readable message.
        return evaluation.hasError() ? QVariant() : value;
    }
    QString cell(int row, const char *role)
    {
        return inTable(QStringLiteral("model[%1].%2").arg(row).arg(QLatin1String(role))).toString();
    }

    void click(QQuickItem *item, qreal y = -1)
    {
        // A failed check in a helper marks the test as failed but returns from the helper only;
        // the calling function goes on with its next statement.
        QVERIFY(item);
        // A question takes presses once it has been shown long enough to be read.
        TestSupport::waitUntilAnswerable(item);
        // y is measured from the item's top edge, and a negative value stands for the middle. The
        // event goes to the window and not to the item, so the point is converted to scene
        // coordinates and whatever lies on top there receives the click.
        const QPointF point = item->mapToScene(QPointF(item->width() / 2, y < 0 ? item->height() / 2 : y));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
        settle(50);
    }
    // The index counts from 0, so softKey3 is the operator's key 4. The tests use 2 to enter the
    // edit mode, 3 to reset the job values and 4 to ask for a deletion.
    void clickSoftKey(int index)
    {
        QQuickItem *bar = inPage("menuBar");
        QVERIFY(bar);
        click(findItem(bar, QStringLiteral("softKey%1").arg(index)));
    }
    // The operator opens the combo box and touches the user's entry.
    void chooseOnPage(const QString &user)
    {
        QQuickItem *combo = inPage("m_cbUser");
        QVERIFY(combo && combo->isVisible());
        // The position in the combo box's own list decides where to click, so the order of the
        // users does not matter to the tests. An unknown user gives -1 and stops here with the
        // name in the message.
        const int index = combo->property("dataList").toStringList().indexOf(user);
        QVERIFY2(index >= 0, qPrintable(user));
        click(combo);
        QTRY_VERIFY(combo->property("expanded").toBool());
        settle(50);
        const qreal rowHeight = combo->property("headerHeight").toReal();
        // Entries are taken to be as high as the header. The added half aims at the middle of the
        // entry: with a height of 40, index 2 is clicked at y = 100.
        click(findItem(combo, QStringLiteral("dropDown")), rowHeight * (index + 0.5));
        // Waits until the choice has reached the control data, so that a soft key pressed next
        // acts on this user.
        QTRY_COMPARE(control("m_cbUser.SelectedText").toString(), user);
    }

    // True when no clear or recorded request is left in the PLC's command word and the status byte
    // is 0 on both sides. A new block or a reset started earlier could be confused with the
    // exchange still running.
    bool plcIdle()
    {
        const quint32 pending = OperatingHoursBehaviour::ClearMask | OperatingHoursBehaviour::RecordedMask;
        return (m_fixture.simulator().value(PlcSim::AlarmAckBehaviour::commandWord()).toUInt() & pending) == 0
            && m_fixture.simulator().value(OperatingHoursBehaviour::statusByte()).toInt() == 0
            && AppService::getValue(kStatusTag).toInt() == 0;
    }
    void logOn(const QString &name, const QString &group, CUserGroupLevel::Level level)
    {
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(level);
        HMI::VWVariables::__setCURRENT_USER_NAME(name);
        HMI::VWVariables::__setCURRENT_USER_LEVEL(level);
        HMI::VWVariables::__setCURRENT_USER_FULLNAME(name + QStringLiteral(" Example"));
        HMI::VWVariables::__setCURRENT_USER_GROUPNAME(group);
        // Raised last, so that whatever reacts to the user change finds level, name and group
        // already set. Adding 1 makes it a change even when the same user logs on again, as Tina
        // does in several tests.
        HMI::VWVariables::setUser_UserChange(HMI::VWVariables::getUser_UserChange() + 1);
    }
    void post(const QVector<quint32> &block)
    {
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        QVERIFY(m_behaviour->post(m_fixture.simulator(), block));
    }
    void showPage()
    {
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showProtocolScreen()"));
        // Looked up only once, after the call that creates the page. findChild() is enough here,
        // because the page has a QObject parent, unlike the items of a Repeater.
        if (!m_page)
            m_page = m_home->findChild<QQuickItem *>(QStringLiteral("protocolScreen"));
        QVERIFY(m_page);
        QVERIFY(m_page->isVisible());
        // Lifts the page above sibling items with a lower z, which would otherwise take the clicks
        // meant for it.
        m_page->setZ(25);
        settle();
    }

private slots:
    void initTestCase()
    {
        // Naming the status byte here gives it the first place, so that a hand-over reaches the
        // HMI's data in the order in which the PLC writes it.
        const QString error = m_fixture.prepare(QString(), {OperatingHoursBehaviour::statusByte()});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The option is written and the parameters are finalized before start(), so the program
        // comes up with it already set.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{98, qint32(Config::Constants::uiMask021_GB_Option)}}));
        Parameters::ParameterAccess::finalize();
        auto behaviour = std::make_unique<OperatingHoursBehaviour>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        m_behaviour = behaviour.get();
        m_fixture.simulator().addBehaviour(std::move(behaviour));
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_home = qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QVERIFY(m_home);
        // The page is made when it is first shown: the log-on below is booked by the
        // home page without it.
        QVERIFY(!m_home->findChild<QQuickItem *>(QStringLiteral("protocolScreen")));
        // The screen object exists without its page, which is why the booking for Bert below works
        // before anything has been shown.
        m_screen = CBackend::getHomeScreenObject()->getProtocolBackend();
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        // Bert has a protocol of his own.
        logOn(QStringLiteral("Bert"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        post({0, 600, 3});
        // Waits for the file and not just for the post: deleteUserOnPage() later expects exactly
        // these 600 seconds and needs Bert in the user list.
        QTRY_COMPARE_WITH_TIMEOUT(field("Bert", 1, 3), QString("600"), 10000);
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("page") << QStringLiteral("qrc:/Forms/Pages/Protocol/Protocol.qml");
        QTest::newRow("question") << QStringLiteral("qrc:/Forms/Dialogs/AskAll/AskAllDialog.qml");
    }
    // Without any context, against empty test maps and in the program's engine; each
    // shown once made, so that the parts made at the first showing (the page's table)
    // are checked too.
    void loadsWithoutWarnings()
    {
        QFETCH(QString, url);
        TestSupport::QmlLoadOptions shown;
        shown.shown = true;
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(url), shown);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        // The options only carry pointers to these maps, so the maps have to live until the load
        // check has returned.
        QQmlPropertyMap control, backendData, plcData;
        control.insert(QStringLiteral("m_cbUser.List"), QStringList {"Anna", "Gesamt"});
        control.insert(QStringLiteral("lbStatus.Text"), QStringLiteral("ProtokollAktiv"));
        plcData.insert(QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ag013_KF.diWerkstuecklaenge"), 1200);
        TestSupport::QmlLoadOptions options = shown;
        options.contextProperties.insert(QStringLiteral("protocolScreenControlData"),
                                         QVariant::fromValue<QObject *>(&control));
        options.contextProperties.insert(QStringLiteral("backendData"), QVariant::fromValue<QObject *>(&backendData));
        options.contextProperties.insert(QStringLiteral("plcData"), QVariant::fromValue<QObject *>(&plcData));
        problems = TestSupport::qmlLoadProblems(QUrl(url), options);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        problems = TestSupport::qmlLoadProblems(QUrl(url), shown, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A block posted by the PLC reaches the shown rows of the logged-on user.
    void postedBlockShows()
    {
        logOn(QStringLiteral("Tina"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        showPage();
        QCOMPARE(inTable("rowCount").toInt(), 28);
        QCOMPARE(inPage("m_lblUserValue")->property("text").toString(), QString("Tina"));
        QCOMPARE(inPage("lbStatusText")->property("text").toString(), QString("ProtokollAktiv"));
        post({0, 3725, 7, 25000});
        // Two cycles of the update thread, with a generous bound.
        QTRY_COMPARE_WITH_TIMEOUT(cell(1, "anzeigeGesamt"), QString("01:02:05"), 5000);
        QCOMPARE(cell(2, "anzeigeGesamt"), QString("7"));
        // This is the first block booked for Tina in this run, so her job value equals her total.
        QCOMPARE(cell(2, "anzeigeAuftrag"), QString("7"));
        QCOMPARE(cell(3, "anzeigeGesamt"), QString("2.5"));
        QCOMPARE(cell(3, "unit"), QString("Meter"));
        QCOMPARE(cell(0, "bezeichnung"), QString("Hauptschalter"));
        PANEL_REVIEW_SCREENSHOT(m_page, QStringLiteral("protocol_view"));
    }

    // Edit mode, "Gesamt" chosen on the page, key 4: the job values go and the PLC is
    // asked to clear its counters again.
    void resetTotalJobOnPage()
    {
        showPage();
        // With the exchange idle, a clear request recorded later can only come from the reset
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        clickSoftKey(2);
        QVERIFY(m_screen->editMode());
        QTRY_VERIFY(inPage("m_cbUser")->isVisible());
        QCOMPARE(inPage("lbStatusText")->property("text").toString(), QString("ProtokollBearbeiten"));
        chooseOnPage(QStringLiteral("Gesamt"));
        QCOMPARE(inPage("m_lblUserValue")->property("text").toString(), QString("!!! M O D E !!!"));
        // Drops the bits recorded so far, among them the clear requests of earlier hand-overs,
        // which would let the check at the end pass without a reset.
        m_behaviour->clearRecord();
        const QString totals = field("Gesamt", 1, 3);
        clickSoftKey(3);
        QCOMPARE(control("lbStatus.Text").toString(), QString("AuftragGeloescht: User: Gesamt"));
        QCOMPARE(control("lbStatus.BackColor").toString(), QString("green"));
        QCOMPARE(field("Gesamt", 1, 4), QString("0"));
        // Only the job value in field 4 is set to 0; the total in field 3 has to be the same
        // before and after the key.
        QCOMPARE(field("Gesamt", 1, 3), totals);
        // The reset rebuilt the rows while the table shows them: over the next turns
        // of the event loop the table reads every row whole, the old ones until it
        // has taken the new list.
        for (int turn = 0; turn < 5; ++turn) {
            settle(50);
            QCOMPARE(inTable("rowCount").toInt(), 28);
            QCOMPARE(cell(0, "bezeichnung"), QString("Hauptschalter"));
            QCOMPARE(cell(3, "unit"), QString("Meter"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_behaviour->commandBits().isEmpty(), 10000);
        bool cleared = false;
        // Several command words may have been recorded, and the clear bit may stand in any of them
        // next to other bits, so all are searched with the mask.
        for (quint32 bits : m_behaviour->commandBits())
            cleared = cleared || (bits & OperatingHoursBehaviour::ClearMask);
        QVERIFY(cleared);
        PANEL_REVIEW_SCREENSHOT(m_page, QStringLiteral("protocol_edit"));
    }

    // Edit mode, another user chosen, key 5: the question shows the three texts, and
    // its Yes deletes and re-creates that protocol.
    void deleteUserOnPage()
    {
        showPage();
        // resetTotalJobOnPage() leaves the edit mode on. Asking first lets this test run after it
        // as well as alone.
        if (!m_screen->editMode())
            clickSoftKey(2);
        QVERIFY(m_screen->editMode());
        chooseOnPage(QStringLiteral("Bert"));
        QCOMPARE(field("Bert", 1, 3), QString("600"));
        // Empties the list of recorded calls, so that the compare below also proves that the key
        // asked exactly one question.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        clickSoftKey(4);
        QQuickItem *question = inHome("askAllDialog");
        QVERIFY(question);
        QTRY_VERIFY(question->isVisible());
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(),
                 QStringList {"showAskAllDialogScreen(AskProtokollLoeschenKurz, AskProtokollLoeschen, Bert)"});
        QCOMPARE(inHome("askAllDialogTitle")->property("text").toString(), QString("AskProtokollLoeschenKurz"));
        QCOMPARE(inHome("askAllDialogQuestion")->property("text").toString(), QString("AskProtokollLoeschen"));
        QCOMPARE(inHome("askAllDialogMessage")->property("text").toString(), QString("Bert"));
        // The question alone changes nothing: until Yes is pressed, Bert's file still holds his
        // 600 seconds.
        QCOMPARE(field("Bert", 1, 3), QString("600"));
        click(inHome("askAllDialogYes"));
        QTRY_VERIFY(!question->isVisible());
        QCOMPARE(field("Bert", 1, 3), QString("0"));
        QCOMPARE(field("Bert", 0, 1), QString("Hauptschalter"));
        QCOMPARE(control("lbStatus.Text").toString(), QString("BenutzerProtokollGeloescht:User:Bert"));
        QCOMPARE(inPage("lbStatusText")->property("text").toString(), QString("BenutzerProtokollGeloescht:User:Bert"));

        // Leaving through the home key leaves the edit mode.
        QQuickItem *bar = inPage("menuBar");
        click(findItem(bar, QStringLiteral("homeKey")));
        QVERIFY(!m_page->isVisible());
        QVERIFY(!m_screen->editMode());
        // The edit mode is left for good only when the first soft key can be used again.
        QCOMPARE(control("SoftKey1.Enabled"), QVariant(true));
    }

    void pendingBlockBookedFirst_data()
    {
        // Tina is logged on in every row and is never the chosen user, so seconds booked to the
        // wrong protocol would show. Choosing "Gesamt" does not disturb the check of its total, as
        // a job reset leaves that field alone.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("deletion");
        QTest::newRow("job reset of the total protocol") << QStringLiteral("Gesamt") << false;
        QTest::newRow("job reset of another user") << QStringLiteral("Bert") << false;
        QTest::newRow("deletion of another user's protocol") << QStringLiteral("Bert") << true;
    }
    // The PLC has counted seconds it has not posted yet. A reset or a deletion clears
    // its counters, so those seconds go to the logged-on user's protocol and the
    // total one first.
    void pendingBlockBookedFirst()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, deletion);
        logOn(QStringLiteral("Tina"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        showPage();
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        // Seconds still standing in the HMI's copy of the block would be booked on top and spoil
        // the two starting values read next.
        QTRY_COMPARE_WITH_TIMEOUT(
            HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_rBetriebsstunden_ardwData().value(1), quint64(0),
            10000);
        const qint64 tina = field("Tina", 1, 3).toLongLong();
        const qint64 total = field("Gesamt", 1, 3).toLongLong();
        // Written straight into the block, without post(): the status byte stays 0, so the PLC
        // announces no hand-over and the seconds remain pending.
        QVERIFY(m_fixture.simulator().setValue(OperatingHoursBehaviour::blockElement(1),
                                               QVariant::fromValue<quint32>(1800)));
        // The key may be pressed only after the HMI's own copy shows the 1800 seconds; before that
        // the reset would find nothing to book.
        QTRY_COMPARE_WITH_TIMEOUT(
            HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_rBetriebsstunden_ardwData().value(1), quint64(1800),
            10000);
        if (!m_screen->editMode())
            clickSoftKey(2);
        QVERIFY(m_screen->editMode());
        chooseOnPage(chosen);
        m_behaviour->clearRecord();
        if (deletion) {
            clickSoftKey(4);
            QQuickItem *question = inHome("askAllDialog");
            QVERIFY(question);
            QTRY_VERIFY(question->isVisible());
            click(inHome("askAllDialogYes"));
            QTRY_VERIFY(!question->isVisible());
            // Bert's new protocol starts at 0, so the pending seconds did not end up with the user
            // chosen on the page.
            QCOMPARE(field(chosen, 1, 3), QString("0"));
        } else {
            clickSoftKey(3);
            QCOMPARE(control("lbStatus.Text").toString(), QStringLiteral("AuftragGeloescht: User: %1").arg(chosen));
        }
        // Compared with the values read at the start, because each data row adds another 1800. If
        // Tina stands at 3725, the first row takes her to 5525 and the second to 7325.
        QCOMPARE(field("Tina", 1, 3).toLongLong(), tina + 1800);
        QCOMPARE(field("Gesamt", 1, 3).toLongLong(), total + 1800);
        // The PLC was asked to clear its counters, after the booking.
        QTRY_VERIFY_WITH_TIMEOUT(!m_behaviour->commandBits().isEmpty(), 10000);
        // Also prepares the next data row, which needs the PLC's counter back at 0.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.simulator().value(OperatingHoursBehaviour::blockElement(1)).toUInt(), 0u,
                                  10000);

        // Leaves the edit mode, so that each data row enters it again through the soft key and
        // chooses its user anew.
        click(findItem(inPage("menuBar"), QStringLiteral("homeKey")));
        QVERIFY(!m_screen->editMode());
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestProtocolPageBackend)
#include "tst_protocolpagebackend.moc"
