/*
 * Runs the protocol page's handlers as the operator's clicks would and checks what they leave
 * behind: the property map the page shows, the BS_Protokoll_*.log files, the yearly log, the
 * dialogs asked for and the external tools called. Hours enter through post(), which hands a block
 * to the simulated PLC and waits until it is booked in the total protocol and the handshake has
 * ended; logOn() decides whose protocol receives them. The tests share one running program and one
 * log folder, and Qt Test runs them in the order they are declared. Protocols and values made by
 * initTestCase and earlier tests are therefore preconditions of later ones.
 */
#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/Screens/protocolscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/caskalldialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using PlcSim::OperatingHoursBehaviour;
using TestSupport::StubTool;

namespace {

// The HMI's view of the status byte that the simulator keeps under
// OperatingHoursBehaviour::statusByte(); plcIdle() reads both.
const QString kStatusTag =
    QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Status.byNewBetriebsstunden");
// One output line for the blkid stub. The device name sda1 matches the end of stickFolder(), and
// the label STICK comes back in the status text "Copy Files To: STICK ... OK".
const QByteArray kStick = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";

// File names are appended without a separator, so the returned path has to end in one.
QString logFolder()
{
    return Config::Constants::strTESTLAUF_DIR;
}
QString protocolPath(const QString &user)
{
    return logFolder() + QStringLiteral("BS_Protokoll_%1.log").arg(user);
}
QString stickFolder()
{
    return Config::Configuration::m_strDISK_USB + QStringLiteral("/sda1/");
}

// A file that cannot be opened gives an empty array, so a missing and an empty file look the same
// to the callers.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Skipping empty parts drops the piece after the final newline, so a protocol of 28 lines gives 28
// entries. A missing file gives an empty list.
QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Field f of the line at the position of a protocol file (3 total, 4 job).
QString field(const QString &user, int position, int f)
{
    // A missing file or line gives an empty string instead of an error. Read as a number it counts
    // as 0, which lets a test take a starting value for a user without a protocol.
    return fileLines(protocolPath(user)).value(position).section(QLatin1Char(';'), f, f);
}

// The total and the job value of every line of a protocol.
QStringList values(const QString &user, int f)
{
    // The index f counts as in field(): 3 collects the totals, 4 the job values.
    QStringList list;
    for (const QString &line : fileLines(protocolPath(user)))
        list << line.section(QLatin1Char(';'), f, f);
    return list;
}

// The entries of this year's operating-hours log.
QStringList protocolLog()
{
    // Entries come in file order, so a test can remember size() and later take mid(size) to see
    // just what was logged since.
    QStringList entries;
    const QStringList lines = fileLines(
        logFolder() + HMI::CLogMessage::fileName(HMI::CLogMessage::LogFile::BS_Protokoll, QDate::currentDate()));
    // Starts at 1 to leave out the first line of the file. The section runs from field 2 to the
    // end, so an entry that contains semicolons itself, such as a logged protocol line, stays
    // whole.
    for (int i = 1; i < lines.size(); ++i)
        entries << lines.at(i).section(QLatin1Char(';'), 2);
    return entries;
}

// Every protocol file and its bytes.
QMap<QString, QByteArray> protocolFiles()
{
    // Keyed by file name, so comparing two of these maps finds an added, a removed and a changed
    // file alike.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(logFolder()).entryList({"BS_Protokoll_*.log"}, QDir::Files))
        files.insert(name, readAll(logFolder() + name));
    return files;
}

// The word boundary keeps the tools apart: "mount " is not found inside "umount ", because no
// boundary lies between u and m. The blank after the name means that a call is counted when
// something follows the tool's name.
QStringList recorded(const char *tool)
{
    return TestSupport::systemActions().filter(QRegularExpression(QStringLiteral("\\b%1 ").arg(QLatin1String(tool))));
}

// The fixture's trace keeps growing during the run, so callers compare the count before and after
// a call instead of expecting a fixed number.
QStringList refusals(const QString &handler)
{
    return VorlaFixture::BackendFixture::traceTexts().filter(
        QStringLiteral("CProtocolScreen::%1 refused").arg(handler));
}

// Global because a Qt message handler is a plain function without an object. Tests clear it just
// before the call whose lines they want to see.
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

// Keeps the page's own debug lines and passes each message on, so the handler that was installed
// before still gets its output.
void recordDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && message.contains(QLatin1String("CProtocolScreen::")))
        g_debugLines << message;
    // The pointer is null until initTestCase has stored the result of qInstallMessageHandler; a
    // message arriving before that is not passed on.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

// The protocol page's backend in the running program against the simulated PLC with
// the "operating-hours" behaviour: soft keys, rights, edit mode, row selection, user
// change, job reset, deletion and the copy onto a stick.
class TestProtocolScreen : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Not owned: the simulator takes the object over in initTestCase, and this pointer stays for
    // post().
    OperatingHoursBehaviour *m_behaviour = nullptr;
    // This pointer and the next two belong to the running program. They are set in initTestCase
    // after the fixture has started and are not to be deleted here.
    CProtocolScreen *m_screen = nullptr;
    QQmlPropertyMap *m_control = nullptr;
    CHomeScreen *m_home = nullptr;

    // A key that was never set gives an invalid QVariant, so a misspelt key fails a comparison
    // with true, false or a text.
    QVariant control(const char *key) const { return m_control->value(QLatin1String(key)); }

    // Copies the values, since the map itself is live; two snapshots can then be compared for
    // "nothing changed".
    QVariantMap controlSnapshot() const
    {
        QVariantMap map;
        for (const QString &key : m_control->keys())
            map.insert(key, m_control->value(key));
        return map;
    }

    // True when the handshake for a block is over at both ends: no clear or recorded bit in the
    // command word and a status byte of zero, in the simulator as well as in the HMI's copy.
    // Looking at one end alone could report idle while a value is still on its way.
    bool plcIdle()
    {
        // Just these bits count; other bits of the command word may stay set without holding up
        // the wait.
        const quint32 pending = OperatingHoursBehaviour::ClearMask | OperatingHoursBehaviour::RecordedMask;
        // The HMI's own copy of the command word too: a request it has just decided on
        // may not have reached the PLC yet.
        const QString command =
            QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
        return (m_fixture.simulator().value(PlcSim::AlarmAckBehaviour::commandWord()).toUInt() & pending) == 0
            && (AppService::getValue(command).toUInt() & pending) == 0
            && m_fixture.simulator().value(OperatingHoursBehaviour::statusByte()).toInt() == 0
            && AppService::getValue(kStatusTag).toInt() == 0;
    }

    // The log-on as the user management makes it: level, name, full name and group,
    // then "User.UserChange", which the protocol page watches.
    void logOn(const QString &name, const QString &group, int level)
    {
        // The order matters: the counter the page watches is raised last, so the page finds the
        // new name, level and group in place when it reacts.
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
        HMI::VWVariables::__setCURRENT_USER_NAME(name);
        HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(level));
        // "Anna" becomes "Anna Example", which editMode() expects in the detail label; nobody
        // logged on gives an empty full name.
        HMI::VWVariables::__setCURRENT_USER_FULLNAME(name.isEmpty() ? QString() : name + QStringLiteral(" Example"));
        HMI::VWVariables::__setCURRENT_USER_GROUPNAME(group);
        // A counter rather than a flag: adding 1 makes a change even when the same user logs on
        // again.
        HMI::VWVariables::setUser_UserChange(HMI::VWVariables::getUser_UserChange() + 1);
    }
    void logOff() { logOn(QString(), QString(), 0); }

    // A block of the PLC, announced by its status byte, booked to the protocols.
    void post(std::initializer_list<std::pair<int, quint32>> elements)
    {
        // Waits for the previous block to be finished, so two blocks never overlap in the
        // handshake. A failed check here returns from this helper, not from the calling test.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);
        QVector<quint32> block(27, 0);
        for (const auto &e : elements)
            block[e.first] = e.second;
        // Taken from the total protocol because it receives the blocks of whichever user is logged
        // on.
        const QString before = field(QStringLiteral("Gesamt"), 2, 3);
        block[2] += 1; // the workpiece counter shows that the block was booked
        QVERIFY(m_behaviour->post(m_fixture.simulator(), block));
        // With a counter of 41 before and block[2] at 1, this waits for 42. A total protocol that
        // does not exist yet reads as 0, so the first block waits for 1.
        QTRY_COMPARE_WITH_TIMEOUT(field(QStringLiteral("Gesamt"), 2, 3).toULongLong(), before.toULongLong() + block[2],
                                  30000);
        // The file is written before the handshake has necessarily ended; waiting here lets the
        // caller go on from an idle PLC.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);
    }

    // Key 3 toggles the mode, so a click while already editing would leave it; hence the test
    // first. The user logged on must be allowed to edit: for a renter or nobody the click is
    // refused and the check fails.
    void enterEditMode()
    {
        if (!m_screen->editMode())
            m_screen->softKey3OnClick();
        QVERIFY(m_screen->editMode());
    }
    // The operator's choice in the combo box.
    void choose(const QString &user)
    {
        // The text has to be in the map before the handler runs. Tests that insert the text
        // without calling the handler do so on purpose, to change the selection unannounced.
        m_control->insert(QStringLiteral("m_cbUser.SelectedText"), user);
        m_screen->m_cbUser_SelectedIndexChanged();
    }
    // Answers the question that softKey5OnClick() has put up; the deletion takes place in the
    // course of this call, so its results can be checked right after it.
    void answer(bool yes) { m_home->getAskAllDialog()->buttonClicked(yes); }

    void setStick(bool present)
    {
        // The stub's fields are output, error text and exit code. It has to be in place before the
        // device list is updated, otherwise the list would be built from the previous answer.
        StubTool::install("blkid", {present ? kStick : QByteArray(), "", 0});
        m_home->getUsbManagementBackend()->updateDeviceList(QString());
    }
    // Sorted by name, so the list can be compared directly with an expected list in the same
    // order.
    static QStringList stickFiles() { return QDir(stickFolder()).entryList(QDir::Files, QDir::Name); }
    // mount and umount are stubs, so the stick is an ordinary folder and its files outlive the
    // unmount. That lets tests read them afterwards, and it is why they must be removed before the
    // next copy.
    static void clearStick()
    {
        for (const QString &name : stickFiles())
            QFile::remove(stickFolder() + name);
    }

private slots:
    void initTestCase()
    {
        // Installed before the program starts; the handler returned here is called by
        // recordDebug() and put back in cleanupTestCase().
        g_previousHandler = qInstallMessageHandler(recordDebug);
        const QString error = m_fixture.prepare(QString(), {OperatingHoursBehaviour::statusByte()});
        // prepare() reports a failure as a text; an empty one means success.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The glue box: positions 26 and 27 (the infrared heating lines) carry designators.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{98, qint32(Config::Constants::uiMask021_GB_Option)}}));
        Parameters::ParameterAccess::finalize();
        auto behaviour = std::make_unique<OperatingHoursBehaviour>();
        // Fetched before the move, after which the unique_ptr is empty.
        m_behaviour = behaviour.get();
        m_fixture.simulator().addBehaviour(std::move(behaviour));
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        m_home = CBackend::getHomeScreenObject();
        QVERIFY(m_home);
        m_screen = m_home->getProtocolBackend();
        m_control = m_screen->controlPropertyData();
        // The first log-on and block wait for a PLC at rest, so nothing left from the start-up
        // gets mixed with Bert's hours.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);

        // Bert and Rita have protocols with hours of their own.
        logOn(QStringLiteral("Bert"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        post({{1, 3600}, {25, 100}, {26, 200}});
        logOn(QStringLiteral("Rita"), QStringLiteral("Renter"), CUserGroupLevel::Renter);
        post({{1, 60}});
        QCOMPARE(field("Bert", 26, 3), QString("100"));
        QCOMPARE(field("Bert", 27, 3), QString("200"));
    }
    void cleanupTestCase()
    {
        // The program is stopped first, so messages from its shutdown still run through
        // recordDebug().
        m_fixture.stop();
        qInstallMessageHandler(g_previousHandler);
    }
    // Runs before each test and each data row. Hiding the page leaves an edit mode that the
    // previous test may have left on; showing it again gives the tests a visible page.
    void init()
    {
        VorlaFixture::BackendFixture::clearHomePageCalls();
        m_screen->onVisibleChanged(false);
        m_screen->onVisibleChanged(true);
        // Puts back plain stubs, since copyWithoutStick() replaces mount with one that fails.
        StubTool::install("mount");
        StubTool::install("umount");
        setStick(false);
        // Cleared last, so lines written while the page was hidden and shown do not count for the
        // test.
        g_debugLines.clear();
    }

    void softKeyTable_data()
    {
        // In "keys" the first character stands for SoftKey1 and the fifth for SoftKey5, 1 meaning
        // enabled. "11100" is thus keys 1 to 3 in view mode, and "00111" keys 3 to 5 in edit mode.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("keys");
        QTest::newRow("nobody") << ""
                                << "" << 0 << false << "01000";
        // Rita and Rolf both have level 100, yet just Rita loses key 3: the group name makes the
        // difference, not the level.
        QTest::newRow("renter") << "Rita"
                                << "Renter" << 100 << false << "11000";
        QTest::newRow("technician") << "Anna"
                                    << "Technician" << 400 << false << "11100";
        QTest::newRow("technician, edit") << "Anna"
                                          << "Technician" << 400 << true << "00111";
        QTest::newRow("user, edit") << "Ulla"
                                    << "User" << 200 << true << "00111";
        // A group named in another case is another group.
        QTest::newRow("renter, lower case") << "Rolf"
                                            << "renter" << 100 << false << "11100";
    }
    void softKeyTable()
    {
        QFETCH(QString, user);
        QFETCH(QString, group);
        QFETCH(int, level);
        QFETCH(bool, edit);
        QFETCH(QString, keys);
        logOn(user, group, level);
        // Shown again after the log-on, so the states read below belong to a page opened with this
        // user.
        m_screen->onVisibleChanged(true);
        if (edit)
            enterEditMode();
        // Joined into one string, so a failure shows the state of the five keys at once. A missing
        // entry reads as 0.
        QString shown;
        for (int k = 1; k <= 5; ++k)
            shown += m_control->value(QStringLiteral("SoftKey%1.Enabled").arg(k)).toBool() ? '1' : '0';
        QCOMPARE(shown, keys);
        // A disabled key stays visible: for nobody, keys 3 and 5 are both disabled and still
        // shown.
        QCOMPARE(control("SoftKey3.Visible"), QVariant(true));
        QCOMPARE(control("SoftKey5.Visible"), QVariant(true));

        // Hiding the page enables all five and leaves the edit mode.
        m_screen->onVisibleChanged(false);
        // Compared with QVariant(true) instead of toBool(), so a missing entry fails here too.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(m_control->value(QStringLiteral("SoftKey%1.Enabled").arg(k)), QVariant(true));
        QVERIFY(!m_screen->editMode());
        QCOMPARE(control("m_cbUser.Visible"), QVariant(false));
    }

    // A handler called against its key's state changes nothing and leaves one
    // warning naming it.
    void refusedCalls_data()
    {
        // The handler's name serves twice: to call it through the meta-object and to find its
        // warning in the trace.
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("edit");
        QTest::newRow("edit mode as a renter") << "softKey3OnClick"
                                               << "Rita"
                                               << "Renter" << 100 << false;
        QTest::newRow("edit mode, nobody") << "softKey3OnClick"
                                           << ""
                                           << "" << 0 << false;
        QTest::newRow("job reset in view mode") << "softKey4OnClick"
                                                << "Anna"
                                                << "Technician" << 400 << false;
        QTest::newRow("deletion in view mode") << "softKey5OnClick"
                                               << "Anna"
                                               << "Technician" << 400 << false;
        QTest::newRow("copy, nobody") << "softKey1OnClick"
                                      << ""
                                      << "" << 0 << false;
        QTest::newRow("copy in edit mode") << "softKey1OnClick"
                                           << "Anna"
                                           << "Technician" << 400 << true;
        // Level 300 may enter the edit mode and choose a user, but resetting a heating line takes
        // more; the same call works for a technician in heatingLines().
        QTest::newRow("heating line at level 300") << "resetEntryClicked"
                                                   << "Alex"
                                                   << "AdvancedUser" << 300 << true;
    }
    void refusedCalls()
    {
        QFETCH(QString, handler);
        QFETCH(QString, user);
        QFETCH(QString, group);
        QFETCH(int, level);
        QFETCH(bool, edit);
        // With a stick present, a copy cannot fail merely for want of a device, so it is the
        // refusal by rights or mode that is tested.
        setStick(true);
        logOn(user, group, level);
        m_screen->onVisibleChanged(true);
        if (edit) {
            enterEditMode();
            choose(QStringLiteral("Bert"));
        }
        // Something for the job reset and the heating line to change.
        QVERIFY(field("Bert", 26, 3).toULongLong() > 0);
        // The state is recorded after log-on, edit mode and selection, because these change the
        // controls and may call tools themselves.
        const QVariantMap state = controlSnapshot();
        const QMap<QString, QByteArray> files = protocolFiles();
        const QStringList actions = TestSupport::systemActions();
        const QVariant command = AppService::getPlcData()->value(
            QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"));
        const int refusedBefore = refusals(handler).size();
        VorlaFixture::BackendFixture::clearHomePageCalls();

        // resetEntryClicked() needs a row and is called directly. The others go by name;
        // invokeMethod() returns false for an unknown name, so a renamed handler fails instead of
        // passing as refused.
        if (handler == "resetEntryClicked")
            m_screen->resetEntryClicked(CProtocolScreen::IRPreHeating);
        else
            QVERIFY(QMetaObject::invokeMethod(m_screen, qPrintable(handler)));

        QCOMPARE(controlSnapshot(), state);
        QCOMPARE(protocolFiles(), files);
        QCOMPARE(TestSupport::systemActions(), actions);
        // Expected empty, not just unchanged: the tests that copy files are declared further down
        // and run later.
        QCOMPARE(stickFiles(), QStringList());
        QCOMPARE(AppService::getPlcData()->value(
                     QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu")),
                 command);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList());
        QCOMPARE(m_screen->editMode(), edit);
        // Exactly one warning more; a silent refusal fails as well as a repeated one.
        QCOMPARE(refusals(handler).size(), refusedBefore + 1);
    }

    void editMode()
    {
        logOn(QStringLiteral("Anna"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        // Set up before the click, since a spy records just the signals sent after its creation.
        QSignalSpy userList(m_screen, &CProtocolScreen::refreshFrontendUserList);
        m_screen->softKey3OnClick();
        QVERIFY(m_screen->editMode());
        for (const char *key :
             {"m_lblUser.BackColor", "m_lblUserDetail.BackColor", "m_listViewProtocol.BackColorItemEven",
              "m_listViewProtocol.BackColorItemOdd", "lbStatus.BackColor"})
            QCOMPARE(control(key), QVariant("orange"));
        QCOMPARE(control("lbStatus.Text"), QVariant("ProtokollBearbeiten"));
        QCOMPARE(control("lbStatus.ForeColor"), QVariant("white"));
        QCOMPARE(control("m_cbUser.Visible"), QVariant(true));
        QCOMPARE(control("m_labelEditUser.Visible"), QVariant(true));
        QVERIFY(userList.count() >= 1);
        const QStringList names = control("m_cbUser.List").toStringList();
        // Looks for these four and tolerates others, because earlier tests logged on further
        // users.
        for (const char *name : {"Anna", "Bert", "Gesamt", "Rita"})
            QVERIFY2(names.contains(name), qPrintable(names.join(',')));
        QCOMPARE(control("m_cbUser.SelectedText"), QVariant("Anna"));
        // Text and index are separate entries of the map and have to point to the same name.
        QCOMPARE(names.value(control("m_cbUser.SelectedIndex").toInt()), QString("Anna"));

        // Files changed meanwhile are read again on leaving.
        QStringList gesamt = fileLines(protocolPath("Gesamt"));
        QStringList anna = fileLines(protocolPath("Anna"));
        // Swaps field 3 and keeps the rest of the line. Different numbers in the two files, 4242
        // and 4343, show below which file a value was read from.
        gesamt[5] = gesamt[5].section(';', 0, 2) + ";4242;" + gesamt[5].section(';', 4);
        anna[3] = anna[3].section(';', 0, 2) + ";4343;" + anna[3].section(';', 4);
        {
            // The enclosing block closes both files and so flushes them before the click makes the
            // page read them. The final newline is added again because fileLines() dropped it.
            QFile file(protocolPath("Gesamt"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write((gesamt.join('\n') + '\n').toUtf8());
            QFile user(protocolPath("Anna"));
            QVERIFY(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
            user.write((anna.join('\n') + '\n').toUtf8());
        }
        m_screen->softKey3OnClick();
        QVERIFY(!m_screen->editMode());
        QCOMPARE(control("m_lblUser.BackColor"), QVariant("#dcdcdc"));
        QCOMPARE(control("m_lblUserDetail.BackColor"), QVariant("#dcdcdc"));
        QCOMPARE(control("m_listViewProtocol.BackColorItemEven"), QVariant("azure"));
        QCOMPARE(control("m_listViewProtocol.BackColorItemOdd"), QVariant("#ffffc0"));
        QCOMPARE(control("lbStatus.Text"), QVariant("ProtokollAktiv"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("#404040"));
        QCOMPARE(control("lbStatus.ForeColor"), QVariant("white"));
        QCOMPARE(control("m_cbUser.Visible"), QVariant(false));
        QCOMPARE(control("m_labelEditUser.Visible"), QVariant(false));
        // Checked in the page's object, not in the file: the test wrote the file itself, so just
        // the object proves that it was read again.
        QCOMPARE(m_screen->getProtokoll_Gesamt()->ListBS().at(5)->gesamtInSekunden, quint64(4242));
        const QList<QObject *> rows = m_screen->getListViewProtocolData();
        QCOMPARE(rows.size(), 28);
        // The list shows the protocol of the user logged on, hence Anna's value and not that of
        // the total.
        QCOMPARE(rows.at(3)->property("gesamtInSekunden").toULongLong(), quint64(4343));
        QCOMPARE(control("m_lblUser.Text"), QVariant("Anna"));
        QCOMPARE(control("m_lblUserDetail.Text"), QVariant("Anna Example"));
    }

    void rowSelection()
    {
        logOn(QStringLiteral("Tom"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        // A block gives Tom's new protocol its designators.
        post({});
        QCOMPARE(m_screen->getListViewProtocolData().size(), 28);
        // Starts from hidden, so that true after the call is the work of the call.
        m_control->insert(QStringLiteral("ResetEntryVisible"), false);
        for (int row : {26, 27}) {
            m_screen->checkCurrentIndex(row);
            QCOMPARE(control("ResetEntryVisible"), QVariant(true));
            g_debugLines.clear();
            m_screen->checkCurrentIndex(5);
            QCOMPARE(control("ResetEntryVisible"), QVariant(false));
            // A valid row leaves two lines, "called" and "completed"; a row outside the list,
            // further down, leaves just the first.
            QCOMPARE(g_debugLines,
                     QStringList({"void CProtocolScreen::checkCurrentIndex(int) with entry Index = 5 called",
                                  "void CProtocolScreen::checkCurrentIndex(int) with entry Index = 5 completed"}));
        }

        // Level 300 on a heating line, also right after a technician had it shown.
        m_screen->checkCurrentIndex(26);
        QCOMPARE(control("ResetEntryVisible"), QVariant(true));
        // The level is changed without raising the user-change counter, so the page is not told.
        // It has to look at the level at the moment of the call, and to hide what it had shown
        // before.
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::AdvancedUser);
        m_screen->checkCurrentIndex(26);
        QCOMPARE(control("ResetEntryVisible"), QVariant(false));

        // No row: nothing changes, one debug line only.
        m_home->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        m_screen->checkCurrentIndex(27);
        QCOMPARE(control("ResetEntryVisible"), QVariant(true));
        // 28 is the first row past the end, as the rows run from 0 to 27. The entry was set to
        // true just before, so a bad row that hid it would be noticed.
        for (int row : {-1, 28, 1000}) {
            g_debugLines.clear();
            m_screen->checkCurrentIndex(row);
            QCOMPARE(control("ResetEntryVisible"), QVariant(true));
            QCOMPARE(g_debugLines.size(), 1);
            QVERIFY(g_debugLines.first().endsWith(QStringLiteral(" with entry Index = %1 called").arg(row)));
        }
    }

    // The hours up to a user change belong to the previous user.
    void userChange()
    {
        logOn(QStringLiteral("Anna"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);
        const quint64 anna = field("Anna", 1, 3).toULongLong();
        const quint64 bert = field("Bert", 1, 3).toULongLong();
        // A block in "plcData" that no status byte announced yet.
        QVERIFY(m_fixture.simulator().setValue(OperatingHoursBehaviour::blockElement(1), 77));
        // The HMI must have received the 77 before the user changes, otherwise there would be
        // nothing to book at the log-on.
        QTRY_COMPARE_WITH_TIMEOUT(
            HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_rBetriebsstunden_ardwData().value(1), quint64(77),
            30000);
        logOn(QStringLiteral("Bert"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        // Compared without waiting: the booking to Anna has to be done by the time the log-on
        // returns.
        QCOMPARE(field("Anna", 1, 3).toULongLong(), anna + 77);
        QCOMPARE(field("Bert", 1, 3).toULongLong(), bert);
        QCOMPARE(CProtocolScreen::strCurrentUser, QString("Bert"));
        QCOMPARE(control("m_lblUser.Text"), QVariant("Bert"));
        // Checked again after the handshake, as the same 77 could otherwise be booked a second
        // time, now to Bert.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 30000);
        QCOMPARE(field("Bert", 1, 3).toULongLong(), bert);
    }

    void jobReset()
    {
        logOn(QStringLiteral("Anna"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        // Gives the total protocol job values above zero, so that the zeros after the reset mean
        // something.
        post({{1, 500}, {3, 20000}});
        enterEditMode();
        const int logged = protocolLog().size();
        const QMap<QString, QByteArray> files = protocolFiles();

        // No selection.
        m_control->insert(QStringLiteral("m_cbUser.SelectedText"), QString());
        m_screen->softKey4OnClick();
        QCOMPARE(control("lbStatus.Text"), QVariant("Error while deleting task! User: "));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("red"));
        QCOMPARE(control("lbStatus.ForeColor"), QVariant("white"));
        QCOMPARE(protocolLog().mid(logged), QStringList {"Error while deleting task! User: "});
        QCOMPARE(protocolFiles(), files);

        // Names that were not listed: refused, and no file made for them.
        for (const QString &name : {QStringLiteral("Zoe"), QStringLiteral("../Gesamt"), QStringLiteral("Gesamt ")}) {
            choose(name);
            m_screen->softKey4OnClick();
            QCOMPARE(control("lbStatus.Text"), QVariant("Error while deleting task! User: " + name));
            QCOMPARE(control("lbStatus.BackColor"), QVariant("red"));
            // Set again so that the deletion sees the unlisted name, whatever the job reset left
            // in the selection.
            m_control->insert(QStringLiteral("m_cbUser.SelectedText"), name);
            m_screen->softKey5OnClick();
            QCOMPARE(protocolFiles(), files);
        }
        // A deletion for an unlisted name must stop before the question is put; init() had cleared
        // the calls, so this covers the three names.
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showAskAllDialogScreen"), QStringList());

        // The total protocol: job values zero, totals kept.
        const QStringList totals = values("Gesamt", 3);
        QVERIFY(field("Gesamt", 1, 4).toULongLong() >= 500);
        choose(QStringLiteral("Gesamt"));
        m_screen->softKey4OnClick();
        QCOMPARE(control("lbStatus.Text"), QVariant("AuftragGeloescht: User: Gesamt"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("green"));
        QCOMPARE(values("Gesamt", 3), totals);
        for (int position = 0; position < 28; ++position)
            if (position != 8 && position != 9)
                QCOMPARE(field("Gesamt", position, 4), QString("0"));

        // A user's protocol.
        QVERIFY(field("Bert", 1, 4).toULongLong() > 0);
        const QString bertTotal = field("Bert", 1, 3);
        QSignalSpy userList(m_screen, &CProtocolScreen::refreshFrontendUserList);
        choose(QStringLiteral("Bert"));
        m_screen->softKey4OnClick();
        QCOMPARE(control("lbStatus.Text"), QVariant("AuftragGeloescht: User: Bert"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("green"));
        QCOMPARE(control("lbStatus.ForeColor"), QVariant("white"));
        QCOMPARE(field("Bert", 1, 4), QString("0"));
        QCOMPARE(field("Bert", 1, 3), bertTotal);
        QVERIFY(userList.count() >= 1);
        // The user list is sent anew after the reset, and the selection has to survive that.
        QCOMPARE(control("m_cbUser.SelectedText"), QVariant("Bert"));
        QCOMPARE(protocolLog().last(), QString("AuftragGeloescht: User: Bert"));
    }

    void heatingLines()
    {
        logOn(QStringLiteral("Anna"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        enterEditMode();
        choose(QStringLiteral("Bert"));
        const QMap<QString, QByteArray> files = protocolFiles();
        // Rows 5 and 25 exist but are no heating lines, 25 being the one just before them; 28, 500
        // and -1 lie outside the protocol. None of them may touch a file.
        for (int row : {5, 25, 28, 500, -1}) {
            m_screen->resetEntryClicked(row);
            QCOMPARE(protocolFiles(), files);
        }
        QVERIFY(field("Bert", 26, 3).toULongLong() > 0);
        // Kept as whole lines, to show that resetting row 26 leaves its neighbour 27 and an
        // ordinary line as they were.
        const QString finalHeating = fileLines(protocolPath("Bert")).value(27);
        const QString firstLine = fileLines(protocolPath("Bert")).value(1);
        m_screen->resetEntryClicked(26);
        // Unlike the job reset, this clears the total as well as the job value. It uses up the
        // hours booked in initTestCase, so tests that need them have to run earlier.
        QCOMPARE(field("Bert", 26, 3), QString("0"));
        QCOMPARE(field("Bert", 26, 4), QString("0"));
        QCOMPARE(fileLines(protocolPath("Bert")).value(27), finalHeating);
        QCOMPARE(fileLines(protocolPath("Bert")).value(1), firstLine);
        QCOMPARE(control("lbStatus.BackColor"), QVariant("green"));
        QCOMPARE(control("lbStatus.Text"), QVariant("AuftragGeloescht: User: Bert"));
        m_screen->resetEntryClicked(27);
        QCOMPARE(field("Bert", 27, 3), QString("0"));
    }

    // One object per protocol file: what a command does in the edit mode, the
    // bookkeeping sees.
    void oneObjectPerFile()
    {
        logOn(QStringLiteral("Anna"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        enterEditMode();
        choose(QStringLiteral("Gesamt"));
        m_screen->softKey4OnClick();
        choose(QStringLiteral("Bert"));
        const quint64 total = field("Gesamt", 1, 3).toULongLong();
        // Posted while the page is in edit mode with Bert selected, after the total was reset
        // through the page. A second object for the same file would write back old values, and the
        // sum would not fit.
        post({{1, 1000}});
        QCOMPARE(field("Gesamt", 1, 3).toULongLong(), total + 1000);

        choose(QStringLiteral("Anna"));
        m_screen->softKey4OnClick();
        QCOMPARE(control("lbStatus.BackColor"), QVariant("green"));
        post({{1, 30}, {3, 40000}});
        QCOMPARE(field("Anna", 1, 4), QString("30"));
        QCOMPARE(field("Anna", 2, 4), QString("1"));
        QCOMPARE(field("Anna", 3, 4), QString("40000"));
        QCOMPARE(field("Anna", 0, 4), QString("0"));

        choose(QStringLiteral("Anna"));
        m_screen->softKey5OnClick();
        answer(true);
        QCOMPARE(control("lbStatus.BackColor"), QVariant("green"));
        post({{1, 12}});
        QCOMPARE(field("Anna", 1, 3), QString("12"));
        QCOMPARE(field("Anna", 2, 3), QString("1"));
        QCOMPARE(field("Anna", 3, 3), QString("0"));
    }

    void deletion()
    {
        logOn(QStringLiteral("Anna"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        enterEditMode();

        // The total protocol cannot be deleted.
        choose(QStringLiteral("Gesamt"));
        QMap<QString, QByteArray> files = protocolFiles();
        int logged = protocolLog().size();
        // The question is put even for the total protocol; the refusal, with its error dialog,
        // comes after the yes.
        m_screen->softKey5OnClick();
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls().filter("showAskAllDialogScreen"),
                 QStringList {"showAskAllDialogScreen(AskProtokollLoeschenKurz, AskProtokollLoeschen, Gesamt)"});
        answer(true);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"),
                 QStringList {"BefehlNichtErlaubt"});
        QCOMPARE(protocolFiles(), files);
        QCOMPARE(protocolLog().size(), logged);

        // No: nothing logged, deleted or changed.
        choose(QStringLiteral("Bert"));
        VorlaFixture::BackendFixture::clearHomePageCalls();
        files = protocolFiles();
        const QVariantMap state = controlSnapshot();
        m_screen->softKey5OnClick();
        // The calls were cleared just before, so the full list can be compared: the question and
        // nothing else.
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(),
                 QStringList {"showAskAllDialogScreen(AskProtokollLoeschenKurz, AskProtokollLoeschen, Bert)"});
        answer(false);
        QCOMPARE(protocolFiles(), files);
        QCOMPARE(protocolLog().size(), logged);
        QCOMPARE(controlSnapshot(), state);

        // Two questions, one yes: one deletion; a later answer finds no question.
        const QStringList oldLines = fileLines(protocolPath("Bert"));
        QCOMPARE(oldLines.size(), 28);
        // Both presses come before the first answer. The first yes has to settle them together,
        // leaving the second without effect.
        m_screen->softKey5OnClick();
        m_screen->softKey5OnClick();
        answer(true);
        answer(true);
        const QStringList log = protocolLog().mid(logged);
        QCOMPARE(log.filter("BenutzerProtokollGeloescht").size(), 1);
        QCOMPARE(log.value(0), QString("BenutzerProtokollGeloescht:User:Bert"));
        QStringList data;
        // The deleted lines go to the yearly log one by one, after the entry that names the user,
        // so the old hours can still be read there. 28 lines make entries 1 to 28.
        for (const QString &line : oldLines)
            data << "Daten: " + line;
        QCOMPARE(log.mid(1, 28), data);
        // A fresh protocol of 28 lines with designators and unit names.
        const QStringList fresh = fileLines(protocolPath("Bert"));
        QCOMPARE(fresh.size(), 28);
        QCOMPARE(values("Bert", 3), QVector<QString>(28, "0").toList());
        QCOMPARE(fresh.at(0).section(';', 1, 1), QString("Hauptschalter"));
        QCOMPARE(fresh.at(0).section(';', 7, 7), QString("h:min:ss"));
        QCOMPARE(fresh.at(2).section(';', 7, 7), QString("Anzahl"));
        // The designator depends on the machine's options, so it is compared with the page's own
        // list instead of a fixed text.
        QCOMPARE(fresh.at(26).section(';', 1, 1), m_screen->designatorList().at(26));
        QCOMPARE(control("lbStatus.Text"), QVariant("BenutzerProtokollGeloescht:User:Bert"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("green"));
        QCOMPARE(control("lbStatus.ForeColor"), QVariant("white"));
        QCOMPARE(control("m_cbUser.SelectedText"), QVariant("Bert"));

        // A name no longer listed at the answer deletes nothing.
        m_screen->softKey5OnClick();
        // The selection changes between question and answer. Neither Bert, for whom the question
        // was put, nor the unlisted name may lose a file.
        m_control->insert(QStringLiteral("m_cbUser.SelectedText"), QStringLiteral("Zoe"));
        files = protocolFiles();
        logged = protocolLog().size();
        answer(true);
        QCOMPARE(protocolFiles(), files);
        QCOMPARE(protocolLog().size(), logged);
    }

    void copyToStick_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("level");
        // The renter receives just the own protocol, the technician those of every user and the
        // total.
        QTest::newRow("renter") << "Rita"
                                << "Renter" << 100;
        QTest::newRow("technician") << "Anna"
                                    << "Technician" << 400;
    }
    void copyToStick()
    {
        QFETCH(QString, user);
        QFETCH(QString, group);
        QFETCH(int, level);
        logOn(user, group, level);
        setStick(true);
        // Files from the previous data row would still lie in the folder and count as failures,
        // since existing files are not overwritten.
        clearStick();
        const int mounts = recorded("mount").size();
        const int unmounts = recorded("umount").size();
        m_screen->softKey1OnClick();
        QCOMPARE(control("lbStatus.Text"), QVariant("Copy Files To: STICK ... OK"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("green"));
        QCOMPARE(control("lbStatus.ForeColor"), QVariant("white"));
        QStringList expected = level == 100
            ? QStringList {"BS_Protokoll_" + user + ".log"}
            : QDir(logFolder()).entryList({"BS_Protokoll_*.log"}, QDir::Files, QDir::Name);
        // Guards against comparing two empty lists. The four are at least Anna, Bert, Gesamt and
        // Rita.
        QVERIFY(expected.size() >= (level == 100 ? 1 : 4));
        QCOMPARE(stickFiles(), expected);
        for (const QString &name : expected)
            QCOMPARE(readAll(stickFolder() + name), readAll(logFolder() + name));
        // One mount and one unmount for the whole copy, however many files it has.
        QCOMPARE(recorded("mount").size(), mounts + 1);
        QCOMPARE(recorded("umount").size(), unmounts + 1);

        // Again: files on the stick already are kept and count as failures; the
        // others are copied anyway.
        QFile stale(stickFolder() + expected.first());
        QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("kept");
        stale.close();
        // The last file is missing and the first one fails, so finding it again proves that the
        // copy went on after a failure. The renter has one file, and nothing is removed.
        if (expected.size() > 1)
            QFile::remove(stickFolder() + expected.last());
        m_screen->softKey1OnClick();
        QCOMPARE(control("lbStatus.Text"), QVariant("Copy Files To: STICK ... NOT OK"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("red"));
        QCOMPARE(readAll(stickFolder() + expected.first()), QByteArray("kept"));
        QCOMPARE(stickFiles(), expected);
        // The stick is unmounted after a partly failed copy as well: two copies, two unmounts.
        QCOMPARE(recorded("umount").size(), unmounts + 2);
    }

    void copyWithoutStick()
    {
        logOn(QStringLiteral("Anna"), QStringLiteral("Technician"), CUserGroupLevel::Technician);
        const int mounts = recorded("mount").size();
        // init() has taken the stick away. Without a device no mount is tried and no dialog
        // appears; the status line alone tells the operator.
        m_screen->softKey1OnClick();
        QCOMPARE(control("lbStatus.Text"), QVariant("ErrorNoRemoveableDevice"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("red"));
        QCOMPARE(recorded("mount").size(), mounts);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"), QStringList());

        // The stick refuses the mount: the same status and the error dialog.
        setStick(true);
        clearStick();
        // The device is listed, but mounting fails with exit code 32 and an error text; init()
        // restores the plain stub for the next test.
        StubTool::install("mount", {"", "mount: no medium\n", 32});
        const int unmounts = recorded("umount").size();
        m_screen->softKey1OnClick();
        QCOMPARE(control("lbStatus.Text"), QVariant("ErrorNoRemoveableDevice"));
        QCOMPARE(control("lbStatus.BackColor"), QVariant("red"));
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"),
                 QStringList {"ErrorNoRemoveableDevice"});
        // One attempt to mount and no unmount, as nothing was mounted.
        QCOMPARE(recorded("mount").size(), mounts + 1);
        QCOMPARE(recorded("umount").size(), unmounts);
        QCOMPARE(stickFiles(), QStringList());
    }
};

// The moc file included below is needed because a class with Q_OBJECT is defined in this source
// file; without it the meta-object and the test slots would be missing at link time.
PANEL_TEST_MAIN_IMPL(QApplication, TestProtocolScreen)
#include "tst_protocolscreen.moc"
