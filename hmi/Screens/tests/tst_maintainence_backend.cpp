/*
 * Checks the maintenance bookkeeping and its page inside a running backend, from a block of
 * operating hours in the simulated PLC to the amounts file, the alarm word, the dialogs and the
 * QML items. One backend is prepared, given its files and started before the first test, and every
 * test works on it. The amounts file, the user level, the option word and the page's mode
 * therefore carry over from one test to the next, and the tests depend on their order. Work that
 * passes through the simulator or the event loop is polled, while direct calls on the page are
 * compared at once.
 */
#include "hmi/MData/wartungutil.h"
#include "hmi/Screens/maintainencescreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/wartung.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using MData::WartungUtil;
using PlcSim::OperatingHoursBehaviour;

namespace {

// The panel's own copy of the status byte, read through AppService. It can lag behind the
// simulator's byte, so plcIdle() looks at both.
const QString kStatusTag =
    QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Status.byNewBetriebsstunden");

// Creates the folder first, so a test can write before the backend has made its directories. The
// bytes go out unchanged, so callers supply the line ends, and a short write counts as failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty list, and value(0) of that is an empty string.
// Polling checks can therefore call this while the file is being rewritten and simply try again.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Built at each call, so it follows the current value of the data folder.
QString istPath()
{
    return Config::Constants::strDATA_DIR + QStringLiteral("Wartung_Ist.log");
}

// A small help picture: a frame with a diagonal, so the review shows where it sits.
bool writePicture(const QString &name, const QColor &colour)
{
    QDir().mkpath(Config::Constants::strIMAGEHELP_DIR);
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(2, 2, 155, 115);
    painter.drawLine(0, 0, 160, 120);
    // The painter has to let go of the image before it is saved, so that the drawing is complete
    // in the file.
    painter.end();
    return image.save(Config::Constants::strIMAGEHELP_DIR + name);
}

using TestSupport::settle;

// An item below the root by object name, through the visual children as well
// (a Repeater's items are not QObject children of the page).
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    // Depth first, with the root itself included, and the first match wins. A null root gives
    // null, so the result of a failed lookup can be passed in.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Sets the level directly, without a logon. The plain number is cast, so a test can also use a
// value such as 150, between the renter's 100 and the user's 200.
void setLevel(int level)
{
    HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(level));
}

} // namespace

// The maintenance bookkeeping and page in the running backend, fed with operating
// hours by the PLC simulator through the home page's watch of the status byte.
class TestMaintainenceBackend : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Not owned: the simulator takes the behaviour over in initTestCase(), and this pointer is
    // kept for posting blocks later.
    OperatingHoursBehaviour *m_behaviour = nullptr;

    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    // Needs the started backend. The home object is dereferenced without a check here, which is
    // why initTestCase() ends by verifying it.
    static CMaintainenceScreen *page() { return CBackend::getHomeScreenObject()->getMaintainenceBackend(); }
    // The page made by the home page's loader; null before it was first shown.
    static QQuickItem *pageItem()
    {
        // The home page is fetched from QML at each call, and a result that is no QQuickItem gives
        // null instead of a wrong cast.
        auto *home =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        return home ? home->findChild<QQuickItem *>(QStringLiteral("maintenanceScreen")) : nullptr;
    }

    // True when no clear or recorded bit is pending in the command word and the status byte is 0
    // both in the simulator and in the panel. Tests wait for this before they post a block, so
    // that two handshakes cannot overlap, and again before they check that nothing more was
    // counted.
    bool plcIdle()
    {
        const quint32 pending = OperatingHoursBehaviour::ClearMask | OperatingHoursBehaviour::RecordedMask;
        return (m_fixture.simulator().value(PlcSim::AlarmAckBehaviour::commandWord()).toUInt() & pending) == 0
            && m_fixture.simulator().value(OperatingHoursBehaviour::statusByte()).toInt() == 0
            && AppService::getValue(kStatusTag).toInt() == 0;
    }

    // Stores the word as parameter 45 of module 1. The confirmation rows expect the new word to
    // count at once, so finalize() has to follow the write. A failing QVERIFY leaves only this
    // helper, not the test that called it.
    void setCustomerOption(qint32 word)
    {
        QVERIFY(VorlaFixture::writeParameterModule(1, {{45, word}}));
        Parameters::ParameterAccess::finalize();
    }

private slots:
    void initTestCase()
    {
        // The order is prepare, write the files, add the behaviour, start. The backend has to find
        // targets, amounts and marks in place when it starts.
        const QString error = m_fixture.prepare(QString(), {OperatingHoursBehaviour::statusByte()});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString help = Config::Constants::strHELP_DIR;
        // Each line holds the task, its kind, the time interval in seconds, the length interval
        // and two percentage limits. Task 3 runs by time (4), task 5 by length (8), task 7 by both
        // (12). The 1000 s of task 3 are short enough for a block of 60 s to move its share by 6
        // points.
        QVERIFY(writeBytes(help + "Wartung_Soll.txt",
                           "3;4;1000;0;20;10\n5;8;0;200000;30;10\n7;12;3600000;10000000;30;10\n"));
        QVERIFY(writeBytes(help + "Wartung_en_GB.txt",
                           "3;Lubricate the chain of the feed\n5;Clean the glue pot\n7;Check the pressure rollers\n"));
        QVERIFY(writeBytes(help + "WartungHelp_en_GB.txt",
                           "3;0;Switch the machine off at the main switch.\n3;0;Oil every link of the chain.\n"
                           "5;0;Let the glue pot cool down.\n7;0;Open the hood of the pressure zone.\n"
                           "7;0;Turn each roller by hand and look for wear.\n7;1;Close the hood.\n"));
        // Remaining time, remaining length and their shares, matching the targets: 150 of 1000 s
        // is 15.0 %, 2952000 of 3600000 s is 82.0 %, and -50000 of 10000000 is -0.5 %, an overdue
        // length.
        QVERIFY(writeBytes(istPath(), "3;150;0;15.0;0.0\n5;0;150000;100.0;75.0\n7;2952000;-50000;82.0;-0.5\n"));
        const QDateTime now = Platform::currentLocalDateTime();
        // The marks hold the next due time. Three days ahead for the week and one day ahead for
        // the day keep both reminders from being due at the start. They are written as
        // Qt::TextDate, the form in which the day mark is later read back.
        QVERIFY(writeBytes(Config::Constants::strWARTUNGWEEK_PATHFILE, now.addDays(3).toString(Qt::TextDate).toUtf8()));
        QVERIFY(writeBytes(Config::Constants::strWARTUNGDAY_PATHFILE,
                           now.date().addDays(1).toString(Qt::TextDate).toUtf8()));
        // Task 0 stands for the general picture, which a task without its own falls back to, as
        // task 5 does here. Task 7 gets two pictures, so the page has something to page to.
        QVERIFY(writePicture("Image_Wartung_0_0.png", QColor(220, 220, 220)));
        QVERIFY(writePicture("Image_Wartung_3_0.png", QColor(250, 230, 160)));
        QVERIFY(writePicture("Image_Wartung_3_1.png", QColor(160, 230, 250)));
        QVERIFY(writePicture("Image_Wartung_7_0.png", QColor(200, 240, 200)));
        QVERIFY(writePicture("Image_Wartung_7_1.png", QColor(240, 200, 200)));

        auto behaviour = std::make_unique<OperatingHoursBehaviour>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards.
        m_behaviour = behaviour.get();
        m_fixture.simulator().addBehaviour(std::move(behaviour));
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        // If this fails, Qt Test skips the test functions, so page() is not called on a missing
        // home object.
        QVERIFY(CBackend::getHomeScreenObject());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    // The last column is the number of menu keys expected at that display size. 0 marks a
    // component that is no page and skips that check.
    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("displaySize");
        QTest::addColumn<int>("keys");
        QTest::newRow("gauge") << QStringLiteral("qrc:/import/VorlaControls/CustomGaugeControl.qml") << 10 << 0;
        QTest::newRow("page 10") << QStringLiteral("qrc:/Forms/Pages/Service/Maintenance.qml") << 10 << 6;
        QTest::newRow("page 21") << QStringLiteral("qrc:/Forms/Pages/Service/Maintenance.qml") << 21 << 9;
    }
    // Alone and in the program's engine, whose style follows the display size.
    void loadsWithoutWarnings()
    {
        QFETCH(QString, url);
        QFETCH(int, displaySize);
        QFETCH(int, keys);
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(url));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The size has to be set before the second load, since the style is evaluated while the
        // component is created.
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("Style.screenSize = %1").arg(displaySize));
        problems = TestSupport::qmlLoadProblems(QUrl(url), {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        if (keys) {
            VorlaFixture::BackendFixture::evaluate("homeScreen.showMaintenanceScreen()");
            QQuickItem *shown = pageItem();
            QVERIFY(shown);
            // Polled, because the key list may follow the page's appearance by some turns of the
            // event loop.
            QTRY_COMPARE(shown->findChild<QQuickItem *>("menuBar")->property("iconSources").toList().size(), keys);
            VorlaFixture::BackendFixture::evaluate("homeScreen.showHomeScreen()");
        }
        // The engine is shared with the later tests, so the size must not stay at 21.
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("Style.screenSize = 10"));
    }

    // A block of the PLC: the page shows the amounts of the previous pass, the
    // countdown then counts, writes the file and calls up the alarm page.
    void countdownThroughThePlc()
    {
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        // A guard on the order of the tests: the numbers below hold only while the amounts are
        // still those of initTestCase().
        QCOMPARE(fileLines(istPath()).value(0), QString("3;150;0;15.0;0.0"));
        QList<double> shown;
        // Notes the time share of the first row at each refresh. The lambda holds a reference to
        // the local list, so the connection has to be cut before this function returns.
        const QMetaObject::Connection watch = connect(page(), &CMaintainenceScreen::refreshListView, this, [&shown] {
            const QList<QObject *> rows = page()->getMaintainenceListViewData();
            if (!rows.isEmpty())
                shown << rows.first()->property("column2").toDouble();
        });
        // Bit 0 and the recorded calls are cleared first, so that what is found later was caused
        // by this block.
        HMI::VWVariables::setAlarm_M_Intern_W0B00(0);
        VorlaFixture::BackendFixture::clearHomePageCalls();

        // Word 1 carries the seconds to count; the other words stay 0. Task 3 goes from 150 to 90
        // s, which is 9.0 % of 1000 s.
        QVector<quint32> block(27, 0);
        block[1] = 60;
        QVERIFY(m_behaviour->post(m_fixture.simulator(), block));
        QTRY_COMPARE_WITH_TIMEOUT(fileLines(istPath()).value(0), QString("3;90;0;9.0;0.0"), 10000);
        QTRY_VERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showAlarmScreen()"));
        // 9.0 % is below the lower limit of 10 in task 3's target line, so bit 0 is raised and the
        // alarm page is called up.
        QCOMPARE(HMI::VWVariables::getAlarm_M_Intern_W0B00() & 1u, 1u);
        QVERIFY(!shown.isEmpty());
        // The first refresh still showed 15.0, which proves that the page was refreshed before the
        // countdown wrote its new amounts.
        QCOMPARE(shown.first(), 15.0);
        disconnect(watch);

        // The cleared block of the PLC counts nothing more.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        // Extra turns in which a second count would appear: task 3 would then stand at 30 instead
        // of 90. Task 5 has no time interval and stays as it was. Task 7 loses the same 60 s, but
        // its share still rounds to 82.0.
        settle(200);
        QCOMPARE(fileLines(istPath()),
                 QStringList({"3;90;0;9.0;0.0", "5;0;150000;100.0;75.0", "7;2951940;-50000;82.0;-0.5"}));
        // The page still holds the amounts from before the count, so it is refreshed by hand
        // before its row and colour are compared.
        page()->RefreshData();
        QCOMPARE(page()->getMaintainenceListViewData().first()->property("column2").toDouble(), 9.0);
        QCOMPARE(page()->controlPropertyData()->value("lbStatus3.BackColor").toString(), QString("red"));
    }

    // Option 64 takes the reset away from the renter and opens the logon page instead, while level
    // 200 resets with or without it. Level 150 is refused with a warning and no logon page.
    void confirmation_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<qint32>("option");
        QTest::addColumn<bool>("resets");
        QTest::addColumn<bool>("logOn");
        QTest::newRow("renter") << 100 << 0 << true << false;
        QTest::newRow("renter with password option") << 100 << 64 << false << true;
        QTest::newRow("150") << 150 << 0 << false << false;
        QTest::newRow("user with password option") << 200 << 64 << true << false;
        QTest::newRow("nobody") << 0 << 0 << true << false;
    }
    void confirmation()
    {
        QFETCH(int, level);
        QFETCH(qint32, option);
        QFETCH(bool, resets);
        QFETCH(bool, logOn);
        // Written anew for each row, because a row that resets leaves task 3 at 1000.
        QVERIFY(writeBytes(istPath(), "3;500;0;50.0;0.0\n5;0;150000;100.0;75.0\n7;2952000;-50000;82.0;-0.5\n"));
        setCustomerOption(option);
        // Switches to the interval list and takes up the new amounts. Without that, a row after a
        // reset would still have task 3 at 100 % and select task 7. Task 3 at 50 also wins over
        // task 7 at 82, whose length share of -0.5 does not make it more urgent.
        page()->softKey2OnClick();
        QCOMPARE(page()->wartungID(), 3u);
        setLevel(level);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // Has to be announced before the call. The test also fails if the message never comes, so
        // the refusal itself is checked.
        if (level == 150)
            QTest::ignoreMessage(QtWarningMsg,
                                 "CMaintainenceScreen: softKey4OnClick refused at level 150: needs level 200");
        page()->softKey4OnClick();
        // Compared without waiting, since the confirmation writes the file before it returns.
        QCOMPARE(fileLines(istPath()).value(0), resets ? QString("3;1000;0;100.0;0.0") : QString("3;500;0;50.0;0.0"));
        // The logon page is called up through QML, so the loop gets some turns first. The rows
        // that expect no call need this time as well, or they would pass too early.
        settle(50);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls().contains("showLogonScreen()"), logOn);
        // Level and option would otherwise carry over into the next row and the following tests.
        setLevel(0);
        setCustomerOption(0);
    }

    // A mark of today means that the daily work is due. The first call shows the prompt and moves
    // the mark to tomorrow, in the file and in memory, so the second call stays silent.
    void dailyPrompt()
    {
        CHomeScreen *home = CBackend::getHomeScreenObject();
        const QDate today = Platform::currentLocalDateTime().date();
        QVERIFY(writeBytes(Config::Constants::strWARTUNGDAY_PATHFILE, today.toString(Qt::TextDate).toUtf8()));
        WartungUtil::ReadLastWartungDay();
        QCOMPARE(WartungUtil::dateLastWartungDay, today);
        // Emptied first, so that the text compared below comes from this call and not from an
        // earlier dialog.
        HMI::CMessageBoxDialog::setText(QString());
        home->showDailyMaintainence();
        QCOMPARE(HMI::CMessageBoxDialog::getText(),
                 QCoreApplication::translate("CHomeScreen", "Taegliche Wartung durchfuehren"));
        // Rules out that the comparison above passed because both the translation and the dialog
        // were empty.
        QVERIFY(!HMI::CMessageBoxDialog::getText().isEmpty());
        QFile mark(Config::Constants::strWARTUNGDAY_PATHFILE);
        QVERIFY(mark.open(QIODevice::ReadOnly));
        QCOMPARE(mark.readAll(), today.addDays(1).toString(Qt::TextDate).toUtf8());
        QCOMPARE(WartungUtil::dateLastWartungDay, today.addDays(1));

        HMI::CMessageBoxDialog::setText(QString());
        home->showDailyMaintainence();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
    }

    // The page in interval mode as the operator sees it, reached through the home page.
    void screenshot()
    {
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(1280, 800);
        // Interval mode is chosen before the page is shown, since the mode is left over from
        // whatever ran before.
        page()->softKey2OnClick();
        VorlaFixture::BackendFixture::evaluate("homeScreen.showMaintenanceScreen()");
        QQuickItem *pageItem = this->pageItem();
        QVERIFY(pageItem);
        QTRY_VERIFY(pageItem->isVisible());
        QQuickItem *table = pageItem->findChild<QQuickItem *>("m_listStatus");
        QVERIFY(table);
        // Task 3 was confirmed last; task 7 is the most urgent now.
        QTRY_COMPARE(table->property("rowCount").toInt(), 3);
        // The rows are tasks 3, 5 and 7. Their time shares are 100, 100 and 82, so the third row
        // is selected.
        QCOMPARE(table->property("currentRow").toInt(), 2);
        // The seconds are shown in hours: 3600000 / 3600 is 1000 and 2952000 / 3600 is 820.
        QCOMPARE(page()->controlPropertyData()->value("lbStatus3.Text").toString(),
                 QString("100%= 1000[h]Service in: 820[h]"));
        QQuickItem *help = pageItem->findChild<QQuickItem *>("m_listviewHelp");
        // Task 7 has two instructions for picture 0; its third line belongs to picture 1. Image
        // status 1 is Image.Ready, so the picture was found and loaded.
        QTRY_COMPARE(help->property("count").toInt(), 2);
        QTRY_COMPARE(pageItem->findChild<QQuickItem *>("m_imageControl")->property("status").toInt(), 1);
        QQuickItem *right = findItem(pageItem, "pfeilRechts");
        QVERIFY(right);
        QCOMPARE(right->isVisible(), true);
        // Raises the page above its siblings, so that nothing covers it in the picture.
        pageItem->setZ(50);
        settle(200);
        PANEL_REVIEW_SCREENSHOT(pageItem, QStringLiteral("maintenance_1280x800"));
        VorlaFixture::BackendFixture::evaluate("homeScreen.showHomeScreen()");
        QTRY_VERIFY(!pageItem->isVisible());
    }

    // A confirmation whose amounts file cannot be written: the message box names the
    // file as the machine log does, and neither the file, the book nor the page change.
    void failedConfirmationShows()
    {
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QByteArray amounts = "3;500;0;50.0;0.0\n5;0;150000;100.0;75.0\n7;2952000;-50000;82.0;-0.5\n";
        QVERIFY(writeBytes(istPath(), amounts));
        // With level 200 the confirmation itself is allowed, so the write is what stops it.
        setLevel(200);
        VorlaFixture::BackendFixture::evaluate("homeScreen.showMaintenanceScreen()");
        QQuickItem *pageItem = this->pageItem();
        QVERIFY(pageItem);
        QTRY_VERIFY(pageItem->isVisible());
        pageItem->setZ(50);
        // Clicks the middle of a key with a real mouse event, so the whole way from QML to the
        // page object is used. A failed check inside the lambda ends the lambda, not the test.
        auto press = [&](const QString &name) {
            QQuickItem *key = findItem(pageItem, name);
            QVERIFY2(key && key->isVisible(), qPrintable(name));
            const QPointF point = key->mapToScene(QPointF(key->width() / 2, key->height() / 2));
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
            settle(50);
        };
        press(QStringLiteral("softKey2"));
        QCOMPARE(page()->wartungID(), 3u);
        const QVariant shown = page()->controlPropertyData()->value("lbStatus3.Text");

        // The book: every maintenance log below the sandbox.
        auto book = [] {
            // Name and contents go into one text per file, so a new log shows up in the comparison
            // as well as a changed one.
            QStringList texts;
            QDirIterator it(qEnvironmentVariable("PANEL_ROOT"), {QStringLiteral("*_Wartungsbuch.log")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    texts << file.fileName() + QLatin1Char('=') + QString::fromUtf8(file.readAll());
            }
            return texts;
        };
        const QStringList bookBefore = book();
        // Without write permission the file cannot be opened for writing. On Unix systems this
        // does not hold for the superuser, so the test needs an ordinary account.
        QVERIFY(QFile::setPermissions(istPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        VorlaFixture::BackendFixture::clearHomePageCalls();
        press(QStringLiteral("softKey4"));
        // Given back before the comparisons, so that a failed check does not leave a read-only
        // file to the next test.
        QFile::setPermissions(istPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

        QFile file(istPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), amounts);
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"),
                 QStringList {QStringLiteral("Write_error: ") + istPath()});
        QCOMPARE(book(), bookBefore);
        QCOMPARE(page()->controlPropertyData()->value("lbStatus3.Text"), shown);
        // The amount in memory must stay at 500 too; otherwise the next countdown would write out
        // a reset that was reported as failed.
        QCOMPARE(WartungUtil::m_listWartungIst.first()->getCheckNachStunden_Ist(), 500);

        setLevel(0);
        VorlaFixture::BackendFixture::evaluate("homeScreen.showHomeScreen()");
        QTRY_VERIFY(!pageItem->isVisible());
    }

    // Remaining amounts that no longer match the targets: the main window's error
    // dialog, and every task starts a full interval.
    void countMismatchAtStart()
    {
        // One amount line against three target lines. The amounts are not matched by task number,
        // so even task 3 loses its remaining 10 s.
        QVERIFY(writeBytes(istPath(), "3;10;0;1.0;0.0\n"));
        VorlaFixture::BackendFixture::clearHomePageCalls();
        WartungUtil::initialize();
        const QStringList dialogs = VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog");
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first(),
                 QCoreApplication::translate("MData::WartungUtil",
                                             "Wartungsdaten werden neu erstellt. Die bestehenden Wartungsdaten sind "
                                             "mit den neuen Vorgaben nicht kompatibel!"));
        // Remaining amounts equal the targets, while the shares stay at 0.0 until the first
        // countdown works them out.
        QCOMPARE(fileLines(istPath()),
                 QStringList({"3;1000;0;0.0;0.0", "5;0;200000;0.0;0.0", "7;3600000;10000000;0.0;0.0"}));

        // The countdown is connected once, still after the page.
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        QVector<quint32> block(27, 0);
        block[1] = 100;
        QVERIFY(m_behaviour->post(m_fixture.simulator(), block));
        QTRY_COMPARE_WITH_TIMEOUT(fileLines(istPath()).value(0), QString("3;900;0;90.0;0.0"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(plcIdle(), 10000);
        // Time for a second count to show. 1000 less 100 is 900; had initialize() connected the
        // countdown a second time, 800 would be left.
        settle(200);
        QCOMPARE(fileLines(istPath()).value(0), QString("3;900;0;90.0;0.0"));
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestMaintainenceBackend)
#include "tst_maintainence_backend.moc"
