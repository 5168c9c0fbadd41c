/*
 * Checks the maintenance page object on its own, without QML or a PLC: which rows each mode lists,
 * which task is selected, the texts and colours, confirmations, and paging through help pictures.
 * Each test writes small target, amount, caption and help files, builds a page on them and drives
 * it by its key, selection and touch methods. Results are read from the page's property map, its
 * row lists and the files it writes. Folders, data maps and roles are set up anew before each
 * test, so the tests here do not build on one another.
 */
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/MData/wartungutil.h"
#include "hmi/Screens/maintainencescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/wartung.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using MData::WartungUtil;
using Log = HMI::CLogMessage::LogFile;

namespace {

QString helpDir()
{
    return Config::Constants::strHELP_DIR;
}
QString imageDir()
{
    return Config::Constants::strIMAGEHELP_DIR;
}

// The folder has to exist already, which init() sees to. When the file cannot be opened, the test
// is marked as failed, but only this helper is left.
void writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    for (const QString &line : lines)
        file.write(line.toUtf8() + "\n");
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The red part changes with the number, so that pictures can be told apart by eye. The name
// carries no leading zeros, just as the page writes it.
void writePicture(unsigned int task, int picture)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(40 * picture % 255, 120, 200));
    QVERIFY(image.save(imageDir() + QStringLiteral("Image_Wartung_%1_%2.png").arg(task).arg(picture)));
}

// Builds the same name as writePicture(), without looking whether the file exists, so it also
// serves for the expected source and for links.
QString picture(unsigned int task, int number)
{
    return imageDir() + QStringLiteral("Image_Wartung_%1_%2.png").arg(task).arg(number);
}

// The lists belong to the class and not to an object, so they outlive a page. Making and
// destroying this local owner is what empties them.
void clearLists()
{
    WartungUtil owner;
}

// Targets of interval tasks (Control 4, 1000 s) with the given remaining shares.
QStringList intervalTargets(int count)
{
    // Tasks are numbered from 1, so row n of the list holds task n + 1. The limits are 20 and 10
    // percent.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1;4;1000;0;20;10").arg(i);
    return lines;
}

// Numbered like intervalTargets(), because both files need the same tasks in the same order. The
// amount stays at 500 whatever the share is: the page takes the share from the file and does not
// work it out from the amount.
QStringList amountsWithShares(const QList<double> &shares)
{
    QStringList lines;
    for (int i = 0; i < shares.size(); ++i)
        lines << QStringLiteral("%1;500;0;%2;0.0").arg(i + 1).arg(shares.at(i), 0, 'f', 1);
    return lines;
}

void setLevel(int level)
{
    HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(level));
}

} // namespace

class TestMaintainenceScreen : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;
    // The operating-hours reader the page listens to.
    BetriebhUtil::BetriebsstundenLine m_hoursReader;
    // Declared last and therefore destroyed first: the page holds references to the roles and
    // listens to the hours reader above.
    std::unique_ptr<CMaintainenceScreen> m_page;

    // Writes targets, remaining amounts and captions, and builds a page on them.
    CMaintainenceScreen *makePage(const QStringList &targets, const QStringList &amounts,
                                  const QStringList &captions = {}, const QStringList &help = {})
    {
        // The old page goes before the lists it works on are emptied, and the files are written
        // before the new page reads them. The pointer returned is not owned and ends with the next
        // makePage() or with cleanup().
        m_page.reset();
        clearLists();
        writeLines(helpDir() + "Wartung_Soll.txt", targets);
        writeLines(Config::Constants::strDATA_DIR + "Wartung_Ist.log", amounts);
        writeLines(helpDir() + "Wartung_en_GB.txt", captions);
        writeLines(helpDir() + "WartungHelp_en_GB.txt", help);
        // init() replaces the whole host, so the reader has to be entered again before each page
        // is built.
        m_host.home.hoursReader = &m_hoursReader;
        m_page = std::make_unique<CMaintainenceScreen>(m_host.window, m_host.home, m_host.session);
        m_page->initialize();
        return m_page.get();
    }

    // A key that was never set gives an invalid value, which reads as 0, false or an empty text.
    // Tests that care about the difference ask the map itself.
    QVariant value(const QString &key) const { return m_page->controlPropertyData()->value(key); }
    // Writes the key alone; the page does not react until one of its methods is called.
    void setValue(const QString &key, const QVariant &v) { m_page->controlPropertyData()->insert(key, v); }

    // Fetching the list counts as a fetch by QML, which matters for how long replaced rows are
    // kept.
    QList<int> rowIds() const
    {
        QList<int> ids;
        for (QObject *row : m_page->getMaintainenceListViewData())
            ids << static_cast<CStatusListViewData *>(row)->column0();
        return ids;
    }

    QStringList helpRows() const
    {
        QStringList texts;
        for (QObject *row : m_page->getMaintainenceHelpListViewData())
            texts << static_cast<CListViewHelpData *>(row)->header();
        return texts;
    }

    // In the order up, down, right, left, which the tests cut into pairs with mid().
    QList<bool> arrows() const
    {
        return {value("pfeilOben.visible").toBool(), value("pfeilUnten.visible").toBool(),
                value("pfeilRechts.visible").toBool(), value("pfeilLinks.visible").toBool()};
    }

    // Selects the row as the page does: the key, then the call.
    void select(int row)
    {
        setValue("m_listStatus.SelectedIndex", row);
        m_page->m_listStatus_SelectedIndexChanged(row);
    }

    // A press inside a picture area of 400 x 300 with the list's row count.
    void press(int x, int y)
    {
        // With this size the right zone lies beyond x = 300 and the left one before x = 100.
        // Between them y = 100 moves up, y = 200 moves down, and the middle line at 150 does
        // neither.
        m_page->m_imageControl_MouseDown(x, y, 400, 300, m_page->getMaintainenceListViewData().size());
    }

private slots:
    void initTestCase()
    {
        // The folder constants come first, because the log and the parameter path set up next, as
        // well as the test files, depend on them.
        Config::Configuration::restoreBuiltInConstants();
        HMI::setUpMachineLog();
        Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);
    }

    void init()
    {
        // Removed and made again, so that no picture, mark or log of an earlier test is found. The
        // picture probe and the last line of the book depend on that.
        for (const QString &dir :
             {helpDir(), imageDir(), Config::Constants::strDATA_DIR, Config::Constants::strTESTLAUF_DIR}) {
            QDir(dir).removeRecursively();
            QVERIFY(QDir().mkpath(dir));
        }
        // The data maps exist from here until cleanup() releases them, so the alarm word is set
        // after this line.
        AppService::createDataMaps();
        HMI::VWVariables::setAlarm_M_Intern_W0B00(0);
        setLevel(0);
        QVERIFY(VorlaFixture::writeParameterModule(1, {{45, 0}}));
        Parameters::ParameterAccess::finalize();
        // A fresh host forgets the recorded calls. The language is set before any page is built,
        // because it decides which caption and help files are read.
        m_host = RecordingRoles();
        m_host.session.languageCode = QStringLiteral("en_GB");
        HMI::setCurrent(m_host.roles());
    }

    void cleanup()
    {
        // The reverse of the setup: the page first, then the lists, then the rows that wait for
        // deferred deletion. No event loop runs between tests, so those events are delivered by
        // hand.
        m_page.reset();
        clearLists();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty time ends the fixed clock that some tests set.
        Platform::setLocalDateTimeForTest(QDateTime());
        HMI::setCurrent({});
        Parameters::ParameterAccess::finalize();
        AppService::releaseDataMaps();
    }

    // ---- list -----------------------------------------------------------------------

    void rowsStoreWholePercentages()
    {
        // Shares are cut towards zero, not rounded: 67.9 is stored as 67. Setting 67.2 then gives
        // the same 67, so no second change is signalled.
        CStatusListViewData row;
        QSignalSpy changed(&row, &CStatusListViewData::m_Column2Changed);
        row.setColumn2(67.9);
        QCOMPARE(row.column2(), 67.0);
        row.setColumn2(67.2);
        QCOMPARE(changed.count(), 1);
        // -0.5 becomes 0, not a number becomes 0, and a value too large for an int stops at
        // 2147483647.
        row.setColumn3(-0.5);
        QCOMPARE(row.column3(), 0.0);
        row.setColumn3(qQNaN());
        QCOMPARE(row.column3(), 0.0);
        row.setColumn3(1e300);
        QCOMPARE(row.column3(), 2147483647.0);
    }

    // Only shares below 100 compete. With 120, 100 and 110 nothing qualifies and the first row
    // stays selected, although 100 is the lowest. The last case compares stored values: 67.9 and
    // 67.2 are both 67, so the earlier row wins.
    void mostUrgentRow_data()
    {
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<int>("selected");
        QTest::newRow("all at 100") << QList<double> {100, 100, 100} << 0;
        QTest::newRow("all above 100") << QList<double> {150, 120} << 0;
        QTest::newRow("100 never chosen") << QList<double> {120, 100, 110} << 0;
        QTest::newRow("lowest") << QList<double> {80, 30, 50} << 1;
        QTest::newRow("tie keeps the earlier") << QList<double> {50, 30, 30} << 1;
        QTest::newRow("overdue first") << QList<double> {5, 0, -1} << 2;
        QTest::newRow("stored value") << QList<double> {67.9, 67.2} << 0;
    }
    void mostUrgentRow()
    {
        QFETCH(QList<double>, shares);
        QFETCH(int, selected);
        // The shares go through the amounts file, so they pass the same reading and cutting as on
        // the machine.
        makePage(intervalTargets(shares.size()), amountsWithShares(shares));
        QCOMPARE(rowIds().size(), shares.size());
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), selected);
        QCOMPARE(m_page->wartungID(), unsigned(selected + 1));
        // The choice is handed over in SelectedIndex; currentRow stays at -1.
        QCOMPARE(value("m_listStatus.currentRow").toInt(), -1);
    }

    void modes()
    {
        // The second field is a set of bits: 1 daily, 2 weekly, 4 by time, 8 by length. Task 5 has
        // 3 and so appears in both the daily and the weekly list. Its caption is left out on
        // purpose.
        makePage({"1;1;0;0;0;0", "2;2;0;0;0;0", "3;4;1000;0;0;0", "4;8;0;1000;0;0", "5;3;0;0;0;0"},
                 {"1;0;0;0.0;0.0", "2;0;0;0.0;0.0", "3;500;0;50.0;0.0", "4;0;700;0.0;70.0", "5;0;0;0.0;0.0"},
                 {"1;One", "2;Two", "3;Three", "4;Four"});
        // A new page starts in interval mode, without any key being pressed.
        QCOMPARE(rowIds(), QList<int>({3, 4}));
        QCOMPARE(value("m_barZeit.Visible").toBool(), true);
        QCOMPARE(value("m_barLaufmeter.Visible").toBool(), true);
        auto *lengthRow = static_cast<CStatusListViewData *>(m_page->getMaintainenceListViewData().at(1));
        QCOMPARE(lengthRow->column1(), QString("Four"));
        // A task by length has its share in column 3, and column 2 stays 0.
        QCOMPARE(lengthRow->column3(), 70.0);
        QCOMPARE(lengthRow->column2(), 0.0);

        m_page->softKey0OnClick();
        QCOMPARE(rowIds(), QList<int>({1, 5}));
        QCOMPARE(value("m_barZeit.Visible").toBool(), false);
        QCOMPARE(value("m_barLaufmeter.Visible").toBool(), false);
        QCOMPARE(value("lbStatus3.Text").toString(), QString("1x: taeglich"));
        QCOMPARE(value("lbStatus7.Text").toString(), QString());
        // Row 1 of the daily list is task 5.
        select(1);
        // A task of both kinds reads as weekly; the fifth caption is missing.
        QCOMPARE(value("lbStatus3.Text").toString(), QString("1x: woechentlich"));
        QCOMPARE(static_cast<CStatusListViewData *>(m_page->getMaintainenceListViewData().at(1))->column1(), QString());

        m_page->softKey1OnClick();
        QCOMPARE(rowIds(), QList<int>({2, 5}));
        QCOMPARE(value("m_barZeit.Visible").toBool(), false);
        QCOMPARE(value("lbStatus3.Text").toString(), QString("1x: woechentlich"));
        QCOMPARE(value("lbStatus3.BackColor").toString(), QString("white"));
        // 16 is the bit for weekly work that is due. The colour is worked out when the list is
        // built, so the key is pressed again after the word is set. The second label stays white.
        HMI::VWVariables::setAlarm_M_Intern_W0B00(16);
        m_page->softKey1OnClick();
        QCOMPARE(value("lbStatus3.BackColor").toString(), QString("red"));
        QCOMPARE(value("lbStatus7.BackColor").toString(), QString("white"));

        m_page->softKey2OnClick();
        QCOMPARE(rowIds(), QList<int>({3, 4}));
    }

    void intervalTexts()
    {
        // Seconds are divided by 3600 and lengths by 10000: 2952000 gives 820 h, 10000000 gives
        // 1000 m and -50000 gives -5 m. The bars receive the share as it is, so -0.5 stays -0.5
        // here although a list row would store 0. Time at 82 is white and length below 10 is red.
        makePage({"3;12;3600000;10000000;20;10"}, {"3;2952000;-50000;82.0;-0.5"});
        QCOMPARE(value("lbStatus3.Text").toString(), QString("100%= 1000[h]Service in: 820[h]"));
        QCOMPARE(value("lbStatus7.Text").toString(), QString("100%=1000[m] Service in: -5[m]"));
        QCOMPARE(value("m_barZeit.VWItem.Value").toDouble(), 82.0);
        QCOMPARE(value("m_barLaufmeter.VWItem.Value").toDouble(), -0.5);
        QCOMPARE(value("lbStatus3.BackColor").toString(), QString("white"));
        QCOMPARE(value("lbStatus7.BackColor").toString(), QString("red"));
    }

    // The limits are 30 and 10. A share equal to a limit still belongs to the better colour: 30 is
    // white and 10 is orange, while 9.9 is already red.
    void colours_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("colour");
        QTest::newRow("31") << 31.0 << "white";
        QTest::newRow("30") << 30.0 << "white";
        QTest::newRow("20") << 20.0 << "orange";
        QTest::newRow("10") << 10.0 << "orange";
        QTest::newRow("9.9") << 9.9 << "red";
        QTest::newRow("overdue") << -3.0 << "red";
    }
    void colours()
    {
        QFETCH(double, share);
        QFETCH(QString, colour);
        // arg() replaces both places of the marker, so time and length get the same share and must
        // show the same colour.
        makePage({"3;12;1000;1000;30;10"}, {QStringLiteral("3;0;0;%1;%1").arg(share, 0, 'f', 1)});
        QCOMPARE(value("lbStatus3.BackColor").toString(), colour);
        QCOMPARE(value("lbStatus7.BackColor").toString(), colour);
    }

    void rowOutsideTheListTouchesNothing()
    {
        // Two rows, so 2 is just past the end and -1 is what a view reports without a current row.
        // Task 2 with 20 % is selected and has to stay so.
        makePage(intervalTargets(2), amountsWithShares({40, 20}));
        const QString text = value("lbStatus3.Text").toString();
        QCOMPARE(m_page->wartungID(), 2u);
        m_page->m_listStatus_SelectedIndexChanged(2);
        m_page->m_listStatus_SelectedIndexChanged(-1);
        QCOMPARE(m_page->wartungID(), 2u);
        QCOMPARE(value("lbStatus3.Text").toString(), text);

        // Daily mode without a daily task: no row, the texts stay, no arrow.
        setValue("pfeilOben.visible", true);
        m_page->softKey0OnClick();
        // There is no daily task, so the list is empty. The up arrow was switched on by hand
        // before, which shows that the empty list clears it.
        QVERIFY(rowIds().isEmpty());
        QCOMPARE(value("lbStatus3.Text").toString(), text);
        QCOMPARE(arrows(), QList<bool>({false, false, false, false}));
        // Level 200 would allow a reset, so the unchanged file is due to the missing row and not
        // to the level.
        setLevel(200);
        m_page->softKey4OnClick();
        QCOMPARE(fileLines(Config::Constants::strDATA_DIR + "Wartung_Ist.log"),
                 QStringList({"1;500;0;40.0;0.0", "2;500;0;20.0;0.0"}));
        // Up, down and right with a row count of 0: neither the selection nor the paging may reach
        // for a row.
        press(200, 100);
        press(200, 200);
        press(301, 100);
        QVERIFY(rowIds().isEmpty());
    }

    // ---- confirmation ---------------------------------------------------------------

    void resetLine()
    {
        // The clock is fixed because the name of the book carries the year.
        const QDateTime now(QDate(2026, 5, 4), QTime(10, 0));
        Platform::setLocalDateTimeForTest(now);
        // Task 1 is overdue by 36000 s, which is 10 h. Both tasks are time tasks, and the second
        // has a length interval as well.
        makePage({"1;4;3600000;0;20;10", "2;12;3600000;100000;20;10"},
                 {"1;-36000;0;-1.0;0.0", "2;1800000;40000;50.0;40.0"});
        QCOMPARE(m_page->wartungID(), 1u);
        setLevel(200);
        m_page->softKey4OnClick();
        const QString ist = Config::Constants::strDATA_DIR + "Wartung_Ist.log";
        QCOMPARE(fileLines(ist), QStringList({"1;3600000;0;100.0;0.0", "2;1800000;40000;50.0;40.0"}));
        const QString book = Config::Constants::strTESTLAUF_DIR + HMI::CLogMessage::fileName(Log::Wartung, now.date());
        QVERIFY(book.endsWith("2026_Wartungsbuch.log"));
        // The first two fields are skipped. What remains is the task, the hours and the metres
        // used since the last service: (3600000 + 36000) / 3600 is 1010, and there is no length.
        QCOMPARE(fileLines(book).last().section(';', 2), QString("1 1010 0"));
        // The task shows 100 %; the next most urgent row is selected.
        QCOMPARE(static_cast<CStatusListViewData *>(m_page->getMaintainenceListViewData().at(0))->column2(), 100.0);
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 1);
        QCOMPARE(m_page->wartungID(), 2u);

        // No row is chosen in between; the first confirmation has already moved the selection to
        // task 2. Used are (3600000 - 1800000) / 3600 = 500 h and (100000 - 40000) / 10000 = 6 m.
        m_page->softKey4OnClick();
        QCOMPARE(fileLines(book).last().section(';', 2), QString("2 500 6"));
        QCOMPARE(fileLines(ist).at(1), QString("2;3600000;100000;100.0;100.0"));
        // Now both tasks stand at 100 and none competes, so the selection falls back to the first
        // row.
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 0);
    }

    // With two targets of one task number, the last one is selected and reset.
    void lastTargetOfATaskNumber()
    {
        // The first row has the lowest share, but the target is looked up by task number and the
        // later line wins, hence index 1. The text shows that target: 2000 s and 1000 s are both
        // less than an hour and read as 0.
        makePage({"1;4;1000;0;20;10", "1;4;2000;0;20;10"}, {"1;100;0;10.0;0.0", "1;1000;0;50.0;0.0"});
        QCOMPARE(m_page->sollIndex(), 1);
        QCOMPARE(value("lbStatus3.Text").toString(), QString("100%= 0[h]Service in: 0[h]"));
        // A level above 200 may confirm too. The first amount line with the same number keeps its
        // 100 s.
        setLevel(1000);
        m_page->softKey4OnClick();
        QCOMPARE(fileLines(Config::Constants::strDATA_DIR + "Wartung_Ist.log"),
                 QStringList({"1;100;0;10.0;0.0", "1;2000;0;100.0;0.0"}));
    }

    void resetWithoutInterval()
    {
        // Targets of 0 and -5 cannot serve as a divisor for a share. The reset copies them as
        // remaining amounts and enters 100.0 for both shares directly, so no nan reaches the file.
        makePage({"1;12;0;-5;20;10"}, {"1;-5;-7;-3.0;4.0"});
        setLevel(200);
        m_page->softKey4OnClick();
        const QStringList lines = fileLines(Config::Constants::strDATA_DIR + "Wartung_Ist.log");
        QCOMPARE(lines, QStringList({"1;0;-5;100.0;100.0"}));
        QVERIFY(!lines.first().contains("nan"));
    }

    void weeklyConfirmation()
    {
        const QDateTime now(QDate(2026, 5, 4), QTime(10, 0, 30));
        Platform::setLocalDateTimeForTest(now);
        makePage({"2;2;0;0;0;0", "3;4;1000;0;20;10"}, {"2;0;0;0.0;0.0", "3;50;0;5.0;0.0"});
        m_page->softKey1OnClick();
        // Bits 0, 1 and 4 are set. The weekly confirmation clears the whole word, not just the
        // weekly bit 4.
        HMI::VWVariables::setAlarm_M_Intern_W0B00(0x13);
        setLevel(200);
        m_page->softKey4OnClick();
        QCOMPARE(HMI::VWVariables::getAlarm_M_Intern_W0B00(), 0u);
        QFile mark(Config::Constants::strWARTUNGWEEK_PATHFILE);
        QVERIFY(mark.open(QIODevice::ReadOnly));
        // The next weekly date is seven days after the confirmation, to the second. The interval
        // task at 5 % is not touched, since a weekly confirmation resets no amounts.
        QCOMPARE(mark.readAll(), now.addDays(7).toString(Qt::TextDate).toUtf8());
        QCOMPARE(fileLines(Config::Constants::strDATA_DIR + "Wartung_Ist.log"),
                 QStringList({"2;0;0;0.0;0.0", "3;50;0;5.0;0.0"}));
    }

    void levelBetweenRenterAndUserDoesNothing()
    {
        // The task could be reset, so the level is what stops it. The warning must be announced
        // before the call.
        makePage(intervalTargets(1), amountsWithShares({40}));
        setLevel(150);
        QTest::ignoreMessage(QtWarningMsg,
                             "CMaintainenceScreen: softKey4OnClick refused at level 150: needs level 200");
        m_page->softKey4OnClick();
        QCOMPARE(fileLines(Config::Constants::strDATA_DIR + "Wartung_Ist.log"), QStringList({"1;500;0;40.0;0.0"}));
    }

    // ---- rows under QML -------------------------------------------------------------

    // The page may hold the old rows until it has fetched newer lists: they outlive
    // the event loop's turns, and go once the page has fetched enough newer ones.
    void rebuiltRowsLiveWhileThePageMayHoldThem()
    {
        makePage(intervalTargets(2), amountsWithShares({40, 20}), {}, {"2;0;Step"});
        // A QPointer turns null when its object is deleted, so the checks below see the end of a
        // row without touching freed memory.
        QPointer<QObject> oldRow = m_page->getMaintainenceListViewData().first();
        QPointer<QObject> oldHelp = m_page->getMaintainenceHelpListViewData().first();
        QSignalSpy refresh(m_page.get(), &CMaintainenceScreen::refreshListView);
        // Builds new rows for both lists. The old ones must still be readable afterwards, as QML
        // delegates may be bound to them.
        m_page->Data_EventNewData();
        QVERIFY(refresh.count() >= 1);
        QVERIFY(oldRow);
        QVERIFY(oldHelp);
        QCOMPARE(static_cast<CStatusListViewData *>(oldRow.data())->column0(), 1);
        // Delivers deferred deletions by hand, so a row given up too early would be gone by the
        // checks that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(oldRow);
        QVERIFY(oldHelp);
        QCOMPARE(rowIds(), QList<int>({1, 2}));
        QCOMPARE(helpRows(), QStringList {"Step"});
        // Rebuilding alone is not enough: each list counts its own fetches, so both getters are
        // called in every round.
        for (int i = 0; i < Common::QmlRowList::kDefaultKeptFetched; ++i) {
            m_page->Data_EventNewData();
            m_page->getMaintainenceListViewData();
            m_page->getMaintainenceHelpListViewData();
        }
        // Polled, since the rows are deleted through the event loop.
        QTRY_VERIFY(!oldRow);
        QTRY_VERIFY(!oldHelp);
        QCOMPARE(rowIds(), QList<int>({1, 2}));
    }

    void captionsFollowTheLanguage()
    {
        makePage(intervalTargets(1), amountsWithShares({40}), {"1;Oil"});
        // Both files are changed behind the page's back. The first activation keeps the old
        // caption because the language is the same; the file is read again only when the language
        // differs from the last one.
        writeLines(helpDir() + "Wartung_de_DE.txt", {"1;Oel"});
        writeLines(helpDir() + "Wartung_en_GB.txt", {"1;Oil changed"});
        m_page->m_WartungActivated();
        auto caption = [this] {
            return static_cast<CStatusListViewData *>(m_page->getMaintainenceListViewData().first())->column1();
        };
        QCOMPARE(caption(), QString("Oil"));
        m_host.session.languageCode = "de_DE";
        m_page->m_WartungActivated();
        QCOMPARE(caption(), QString("Oel"));
        QCOMPARE(WartungUtil::iLastLCID, QString("de_DE"));
    }

    // ---- help pictures --------------------------------------------------------------

    void pagingThroughPictures_data()
    {
        // The right arrow follows the highest picture number, while a step needs the next picture
        // to exist. With 0, 1 and 3 the paging therefore stops at 1 and the arrow stays on. The
        // arrow columns have one entry more than the shown column, for the state before the first
        // press.
        QTest::addColumn<QList<int>>("pictures");
        QTest::addColumn<QList<int>>("shown"); // picture number after each right press
        QTest::addColumn<QList<bool>>("rightArrow"); // at the start and after each press
        QTest::addColumn<QList<bool>>("leftArrow");
        QTest::newRow("0 1 2") << QList<int> {0, 1, 2} << QList<int> {1, 2, 2} << QList<bool> {true, true, false, false}
                               << QList<bool> {false, true, true, true};
        QTest::newRow("0 1 3") << QList<int> {0, 1, 3} << QList<int> {1, 1, 1} << QList<bool> {true, true, true, true}
                               << QList<bool> {false, true, true, true};
        QTest::newRow("only 1") << QList<int> {1} << QList<int> {1, 1} << QList<bool> {true, false, false}
                                << QList<bool> {false, true, true};
        QTest::newRow("none") << QList<int> {} << QList<int> {0} << QList<bool> {false, false}
                              << QList<bool> {false, false};
    }
    void pagingThroughPictures()
    {
        QFETCH(QList<int>, pictures);
        QFETCH(QList<int>, shown);
        QFETCH(QList<bool>, rightArrow);
        QFETCH(QList<bool>, leftArrow);
        // The general picture is always there. It is shown at number 0 when the task has only
        // picture 1 or none at all.
        writePicture(0, 0);
        for (int p : pictures)
            writePicture(7, p);
        // Task 7 has the lowest share and is selected. The tasks around it make sure that the
        // pictures follow the task number and not the row.
        makePage({"2;4;1000;0;0;0", "7;4;1000;0;0;0", "9;4;1000;0;0;0"},
                 {"2;0;0;90.0;0.0", "7;0;0;10.0;0.0", "9;0;0;50.0;0.0"});
        // The page's first showing: the pictures were probed after the first list.
        m_page->m_WartungActivated();
        QCOMPARE(m_page->wartungID(), 7u);
        const QString first = pictures.contains(0) ? picture(7, 0) : picture(0, 0);
        QCOMPARE(value("m_imageControl.source").toString(), first);
        QCOMPARE(m_page->imageIndex(), 0);
        QCOMPARE(arrows().mid(2), QList<bool>({rightArrow.at(0), leftArrow.at(0)}));
        for (int i = 0; i < shown.size(); ++i) {
            press(301, 150);
            QCOMPARE(m_page->imageIndex(), shown.at(i));
            // Where the task lacks the picture of the current number, the general one is expected.
            const QString expected = pictures.contains(shown.at(i)) ? picture(7, shown.at(i)) : picture(0, 0);
            QCOMPARE(value("m_imageControl.source").toString(), expected);
            QCOMPARE(arrows().mid(2), QList<bool>({rightArrow.at(i + 1), leftArrow.at(i + 1)}));
        }
        // Back to the first picture with the left quarter, and no further.
        for (int i = 0; i < 4; ++i)
            press(99, 150);
        // Four presses are more than the two steps that any row of the data goes up, so the stop
        // at 0 is reached too.
        QCOMPARE(m_page->imageIndex(), 0);
        QCOMPARE(value("m_imageControl.source").toString(), first);
    }

    void withoutAnyPictureTheSourceStays()
    {
        makePage(intervalTargets(1), amountsWithShares({40}));
        // With neither an own nor a general picture the key is not written at all, so whatever
        // source was set before stays, even after a press.
        QVERIFY(!m_page->controlPropertyData()->contains("m_imageControl.source"));
        setValue("m_imageControl.source", "kept");
        press(301, 150);
        QCOMPARE(value("m_imageControl.source").toString(), QString("kept"));
        QCOMPARE(m_page->imageIndex(), 0);
    }

    void touchZonesMoveTheSelection()
    {
        // Equal shares, so the first row is selected and the steps can be counted from 0.
        makePage(intervalTargets(3), amountsWithShares({90, 90, 90}));
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 0);
        press(200, 100); // up on the first row
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 0);
        press(200, 200);
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 1);
        press(200, 200);
        press(200, 200); // down on the last row
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 2);
        press(200, 100);
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 1);
        press(200, 150); // the middle line moves nothing
        // Both ends hold: up on row 0 and down on row 2 change nothing.
        QCOMPARE(value("m_listStatus.SelectedIndex").toInt(), 1);
        // Only the key moves; the page's change of the current row selects the task.
        QCOMPARE(m_page->wartungID(), 1u);
    }

    void upAndDownArrows_data()
    {
        // The expected arrows follow from comparing the task number with those of the first and
        // last rows, not from the position. Task 9 in the middle is above the last row's 7, so it
        // has no down arrow although a row follows.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        // Rows 5, 9, 7: not sorted by task number.
        QTest::newRow("first") << 0 << false << true;
        QTest::newRow("middle") << 1 << true << false;
        QTest::newRow("last") << 2 << true << false;
    }
    void upAndDownArrows()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, down);
        makePage({"5;4;1000;0;0;0", "9;4;1000;0;0;0", "7;4;1000;0;0;0"},
                 {"5;0;0;90.0;0.0", "9;0;0;90.0;0.0", "7;0;0;90.0;0.0"});
        // Selected through the key and the call, because equal shares would otherwise leave row 0
        // selected.
        select(row);
        QCOMPARE(arrows().mid(0, 2), QList<bool>({up, down}));
    }

    void instructionRows()
    {
        // Numbers 0 and 1 are in range; picture 16 and task 101 each lie one beyond the limits of
        // the probe.
        writePicture(7, 0);
        writePicture(7, 1);
        writePicture(7, 16);
        writePicture(101, 0);
        makePage({"7;4;1000;0;0;0"}, {"7;0;0;10.0;0.0"}, {},
                 {"7;0;Open the cover", "7;1;Oil the chain", "0;0;General", "7;0;Close the cover", "8;0;Other"});
        // Rows match both the task and the current picture and keep the order of the file. The
        // general line of task 0 is not added to those of task 7.
        QCOMPARE(helpRows(), QStringList({"Open the cover", "Close the cover"}));
        press(301, 150);
        QCOMPARE(helpRows(), QStringList({"Oil the chain"}));
        // Task 0 shows no instructions, although the file has a line for it.
        m_page->ShowHelpWartung(0, 0, 0);
        QVERIFY(helpRows().isEmpty());
        // The probe stops at task 100 and picture 15.
        QCOMPARE(m_page->imageMap().value(7), 1);
        QVERIFY(!m_page->imageMap().contains(101));
    }

    // The pictures found at construction are those the page can open by their
    // names: each task's highest picture number up to 15, tasks 0 to 100, names
    // written as the page writes them, entries that exist.
    void picturesFoundAtConstruction()
    {
        // Task 7 lacks picture 2 and still reports 3, because the highest number counts and not an
        // unbroken run. Picture 16 and task 101 lie outside the range.
        const std::pair<unsigned, int> pictures[] = {{0, 0}, {7, 0}, {7, 1}, {7, 3}, {100, 15}, {100, 16}, {101, 2}};
        for (const auto &[task, number] : pictures)
            writePicture(task, number);
        // Names the page never asks for, and a link to nothing.
        for (const char *name : {"Image_Wartung_07_5.png", "Image_Wartung_8_02.png", "Image_Wartung_9_1.PNG",
                                 "Image_Wartung_9_1.png.bak", "xImage_Wartung_9_1.png", "Image_Wartung_-1_0.png"})
            QVERIFY(QFile::copy(picture(7, 0), imageDir() + QLatin1String(name)));
        // The target of the link is missing, so the entry does not count as existing and task 12
        // stays out of the map.
        QVERIFY(QFile::link(imageDir() + "gone.png", picture(12, 4)));
        // A folder under a picture's name exists all the same.
        QVERIFY(QDir().mkpath(picture(20, 2)));

        makePage({"7;4;1000;0;0;0"}, {"7;0;0;10.0;0.0"});
        // The map goes from the task to its highest picture number; tasks without a picture have
        // no entry.
        const QMap<int, int> expected {{0, 0}, {7, 3}, {20, 2}, {100, 15}};
        QCOMPARE(m_page->imageMap(), expected);
    }
};

PANEL_TEST_MAIN(TestMaintainenceScreen)
#include "tst_maintainencescreen.moc"
