/*
 * Checks how maintenance intervals are counted down, when alarms are raised, how the weekly and
 * daily marks are kept and which language's texts are loaded. The checks go through real files: a
 * test writes targets, amounts or marks to disk, calls the static functions of WartungUtil, then
 * compares the rewritten files, the alarm word and what the recording host noted. WartungUtil
 * keeps its lists, dates and data block in static members, so init() and cleanup() have to bring
 * them back to a known state around each test. Files must be in place before initialize(), and
 * ardwData_Wartung must be set before Data_EventNewData(true), which does one counting pass.
 */
#include "hmi/MData/wartungutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/wartung.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/readfault.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using MData::WartungUtil;
using Log = HMI::CLogMessage::LogFile;

namespace {

QString helpDir()
{
    return Config::Constants::strHELP_DIR;
}
QString istPath()
{
    return WartungUtil::wartungIstPath();
}
QString weekPath()
{
    return Config::Constants::strWARTUNGWEEK_PATHFILE;
}
QString dayPath()
{
    return Config::Constants::strWARTUNGDAY_PATHFILE;
}

// A failed QVERIFY2 marks the test as failed but returns only from this helper, so the calling
// test still runs on. The file is closed, and its buffer flushed, when the local object is
// destroyed.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(contents);
}

// Each entry gets its own line end, so an empty string becomes a blank line and an empty list an
// empty file.
void writeLines(const QString &path, const QStringList &lines)
{
    QByteArray contents;
    for (const QString &line : lines)
        contents += line.toUtf8() + "\n";
    writeFile(path, contents);
}

// A missing, an unreadable and an empty file give the same empty result. Tests that must tell them
// apart also ask QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty parts are dropped, so the final line end adds no entry, but blank lines in a file go
// unnoticed too.
QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList codeLog()
{
    // The file name depends on the current date of the platform clock, so a test that sets the
    // clock also changes which log is read.
    const QString path = Config::Constants::strTESTLAUF_DIR
        + HMI::CLogMessage::fileName(Log::Code, Platform::currentLocalDateTime().date());
    QStringList entries;
    const QStringList lines = fileLines(path);
    // Starts at 1 to leave out the first line. section() keeps everything from the third field on,
    // so "a;b;text;x" gives "text;x".
    for (int i = 1; i < lines.size(); ++i)
        entries << lines.at(i).section(QLatin1Char(';'), 2);
    return entries;
}

// Builds a data block from index and value pairs, with zeros elsewhere: {{1, 180}, {3, 5000}}
// gives 0, 180, 0, 5000 and then zeros up to the size. Each index must be below the size. The pass
// takes the used time from index 1 and the length from index 3.
QVector<quint64> block(std::initializer_list<std::pair<int, quint64>> values, int size = 27)
{
    QVector<quint64> b(size, 0);
    for (const auto &v : values)
        b[v.first] = v.second;
    return b;
}

unsigned int alarmWord()
{
    return HMI::VWVariables::getAlarm_M_Intern_W0B00();
}

// A weekly mark that is not yet due, so only the interval bits show.
void weekNotDue()
{
    // Must be written before initialize(), which makes a mark itself when there is none. A mark in
    // the past would add 16 to the alarm word and spoil the expected values of the interval tests.
    writeFile(weekPath(), Platform::currentLocalDateTime().addDays(3).toString(Qt::TextDate).toUtf8());
}

// Empties the class-wide lists as the owner's destruction does.
void clearLists()
{
    WartungUtil owner;
}

using Block = QVector<quint64>;

} // namespace

// The type needs this to be a test data column for addColumn and QFETCH. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Block)

class TestWartungUtil : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;

private slots:
    // Runs once before the tests. The constants have to be restored first because the directories
    // and file paths used by init() come from them.
    void initTestCase()
    {
        Config::Configuration::restoreBuiltInConstants();
        HMI::setUpMachineLog();
    }

    void init()
    {
        // Starts each test, and each data row, with empty directories, so no amounts, marks or log
        // entries are carried over from the one before.
        for (const QString &dir : {helpDir(), Config::Constants::strDATA_DIR, Config::Constants::strTESTLAUF_DIR}) {
            QDir(dir).removeRecursively();
            QVERIFY(QDir().mkpath(dir));
        }
        AppService::createDataMaps();
        HMI::VWVariables::setAlarm_M_Intern_W0B00(0);
        // A fresh host sets the recorded errors and window calls back to none. Tests later change
        // m_host.session directly and expect WartungUtil to see it, so the roles must go on
        // referring to this member.
        m_host = RecordingRoles();
        m_host.session.languageCode = QStringLiteral("en_GB");
        HMI::setCurrent(m_host.roles());
        // These are static and outlive a test. iLastLCID is not reset here, so a test that depends
        // on it has to set it up itself.
        WartungUtil::ardwData_Wartung = QVector<quint64>(27, 0);
        WartungUtil::dateLastWartungWeek = QDateTime();
        WartungUtil::dateLastWartungDay = QDate();
    }

    // Qt Test calls this after a failed test too, so a clock set by one test does not reach the
    // next. The lists are emptied first, while the roles and data maps still exist.
    void cleanup()
    {
        clearLists();
        Platform::setLocalDateTimeForTest(QDateTime());
        HMI::setCurrent({});
        AppService::releaseDataMaps();
    }

    // ---- start ----------------------------------------------------------------------

    void initializeCreatesTheRemainingAmounts()
    {
        // The blank line is skipped and not counted as a target. Each remaining amount starts at
        // its full interval, here 1000 and 0, while the shares start at 0.0 until a pass works
        // them out.
        writeLines(helpDir() + "Wartung_Soll.txt", {"3;4;1000;0;20;10", "", "5;1;0;0;0;0"});
        WartungUtil::initialize();
        QCOMPARE(fileLines(istPath()), QStringList({"3;1000;0;0.0;0.0", "5;0;0;0.0;0.0"}));
        QCOMPARE(WartungUtil::m_listWartungIst.size(), 2);
        QVERIFY(m_host.window.errors.isEmpty());
        // Both marks are made at the first start.
        QVERIFY(QFile::exists(weekPath()));
        QVERIFY(QFile::exists(dayPath()));
    }

    void countMismatchRecreatesAtFullIntervals()
    {
        writeLines(helpDir() + "Wartung_Soll.txt", {"3;4;1000;0;20;10", "5;8;0;70000;0;0"});
        // One amount line against two targets is a mismatch. The 10 left for target 3 is given up
        // and the new file starts again at 1000.
        writeLines(istPath(), {"3;10;0;1.0;0.0"});
        WartungUtil::initialize();
        QCOMPARE(m_host.window.errors.size(), 1);
        QVERIFY(m_host.window.errors.first().startsWith("Wartungsdaten werden neu erstellt. "));
        QCOMPARE(fileLines(istPath()), QStringList({"3;1000;0;0.0;0.0", "5;0;70000;0.0;0.0"}));
        QCOMPARE(WartungUtil::m_listWartungIst.size(), 2);
    }

    // A remaining-amounts file the card fails to read looks like one of another
    // count: it is neither re-created nor counted down, and the message names it.
    // Once it reads again, the countdown goes on from its own amounts.
    void unreadableAmountsAreKept()
    {
        writeLines(helpDir() + "Wartung_Soll.txt", {"3;4;1000;0;20;10", "5;8;0;70000;0;0"});
        const QByteArray amounts = "3;400;0;40.0;0.0\n5;0;30000;0.0;42.9\n";
        writeFile(istPath(), amounts);
        weekNotDue();
        // The check reads the file too: only while the fault is off.
        auto unchanged = [&]() {
            // The fault must be off for the comparison, since a failed read would return nothing
            // and look like a changed file. It is switched on again before returning, so the
            // following calls still meet it.
            TestSupport::failReadsOf(QString());
            const bool same = readAll(istPath()) == amounts;
            TestSupport::failReadsOf(QStringLiteral("Wartung_Ist.log"), 10);
            return same;
        };
        // A failing QVERIFY leaves the test early. Without the guard the read fault would stay on
        // for the tests that follow.
        const auto disarm = qScopeGuard([] { TestSupport::failReadsOf(QString()); });
        TestSupport::failReadsOf(QStringLiteral("Wartung_Ist.log"), 10);
        WartungUtil::initialize();
        QVERIFY(WartungUtil::istReadFailed());
        QVERIFY(unchanged());
        QCOMPARE(m_host.window.errors.size(), 1);
        QVERIFY2(m_host.window.errors.first().contains(istPath()), qPrintable(m_host.window.errors.first()));

        WartungUtil::ardwData_Wartung = block({{1, 100}});
        WartungUtil::Data_EventNewData(true);
        QVERIFY(unchanged());
        // Saving must be refused as well: writing now would replace the stored amounts with lists
        // that never received them.
        QVERIFY(!WartungUtil::WriteProgramFile());
        QVERIFY(unchanged());
        // Reported once, not with every pass.
        QCOMPARE(m_host.window.errors.size(), 1);

        TestSupport::failReadsOf(QString());
        // The same block is counted now: 400 - 100 = 300, which is 30.0 percent of 1000. A result
        // of 200 would mean that the failed pass had been counted too.
        WartungUtil::Data_EventNewData(true);
        QVERIFY(!WartungUtil::istReadFailed());
        QCOMPARE(fileLines(istPath()), QStringList({"3;300;0;30.0;0.0", "5;0;30000;0.0;42.9"}));
    }

    void emptyTargetsWriteNothing()
    {
        // No targets file exists here, so initialize() leaves an empty amounts file.
        // WriteProgramFile() then reports success with empty lists but does not create the file
        // again.
        WartungUtil::initialize();
        QVERIFY(QFile::exists(istPath()));
        QCOMPARE(readAll(istPath()), QByteArray());
        QVERIFY(QFile::remove(istPath()));
        QVERIFY(WartungUtil::WriteProgramFile());
        QVERIFY(!QFile::exists(istPath()));
    }

    // ---- countdown ------------------------------------------------------------------

    void countdown_data()
    {
        // In a targets line the second field selects what is counted: 4 the time, 12 time and
        // length, while 1 and 2 count neither. The third and fourth fields are the full time and
        // length, and the last is the alarm share in percent. An amounts line holds the number,
        // the remaining time and length, then their shares in percent.
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<Block>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<unsigned int>("word");

        const QStringList hours {"3;4;1000;0;20;10"};
        const QStringList full {"3;1000;0;0.0;0.0"};
        // 1000 - 180 = 820, which is 82.0 percent.
        QTest::newRow("one pass") << hours << full << block({{1, 180}, {3, 0}}) << QStringList {"3;820;0;82.0;0.0"}
                                  << 0u;
        // The comparison is strict: exactly 10.0 percent raises no alarm, while 9.9 in the next
        // row sets bit 0x1.
        QTest::newRow("at the alarm share")
            << hours << full << block({{1, 900}}) << QStringList {"3;100;0;10.0;0.0"} << 0u;
        QTest::newRow("below the alarm share")
            << hours << full << block({{1, 901}}) << QStringList {"3;99;0;9.9;0.0"} << 1u;
        // Amounts are not held at zero: -50 - 100 = -150, or -15.0 percent, so the file shows how
        // far a task is overdue.
        QTest::newRow("overdue keeps falling") << hours << QStringList {"3;-50;0;-5.0;0.0"} << block({{1, 100}})
                                               << QStringList {"3;-150;0;-15.0;0.0"} << 1u;
        QTest::newRow("time and length") << QStringList {"7;12;1000;20000;20;10"}
                                         << QStringList {"7;1000;20000;0.0;0.0"} << block({{1, 100}, {3, 5000}})
                                         << QStringList {"7;900;15000;90.0;75.0"} << 0u;
        // One of the two amounts is enough for the alarm: the time stands at 90.0 percent, but
        // 1000 of 20000 is only 5.0.
        QTest::newRow("length below alarm only")
            << QStringList {"7;12;1000;20000;20;10"} << QStringList {"7;1000;20000;0.0;0.0"}
            << block({{1, 100}, {3, 19000}}) << QStringList {"7;900;1000;90.0;5.0"} << 1u;
        // The shares stay at 0.0, which is below 10, and still no alarm comes, because these kinds
        // are left out of the check as well as the countdown.
        QTest::newRow("daily and weekly never change")
            << QStringList {"1;1;1000;1000;20;10", "2;2;1000;1000;20;10"}
            << QStringList {"1;1000;1000;0.0;0.0", "2;1000;1000;0.0;0.0"} << block({{1, 5000}, {3, 5000}})
            << QStringList {"1;1000;1000;0.0;0.0", "2;1000;1000;0.0;0.0"} << 0u;
        // The file is rewritten in its own form even when nothing is counted.
        QTest::newRow("block of three values")
            << hours << QStringList {"3;1000;0;0;0"} << block({{1, 180}}, 3) << QStringList {"3;1000;0;0.0;0.0"} << 0u;
        // Only the low half of the 64-bit value counts: 2^32 + 5 is taken as 5, leaving 995.
        QTest::newRow("low 32 bits") << hours << full << block({{1, (quint64(1) << 32) + 5}})
                                     << QStringList {"3;995;0;99.5;0.0"} << 0u;
        // Subtracting 1 from the smallest signed 32-bit number wraps to the largest. The share
        // then becomes hugely positive, so no alarm is raised.
        QTest::newRow("32-bit wrap") << hours << QStringList {"3;-2147483648;0;0.0;0.0"} << block({{1, 1}})
                                     << QStringList {"3;2147483647;0;214748364.7;0.0"} << 0u;
        // Without a positive interval the share keeps its last value.
        QTest::newRow("interval 0") << QStringList {"3;4;0;0;20;10"} << QStringList {"3;5;0;42.0;0.0"}
                                    << block({{1, 10}}) << QStringList {"3;-5;0;42.0;0.0"} << 0u;
    }
    void countdown()
    {
        QFETCH(QStringList, targets);
        QFETCH(QStringList, amounts);
        QFETCH(Block, values);
        QFETCH(QStringList, expected);
        QFETCH(unsigned int, word);
        writeLines(helpDir() + "Wartung_Soll.txt", targets);
        writeLines(istPath(), amounts);
        weekNotDue();
        WartungUtil::initialize();
        // A count mismatch would replace the prepared amounts with full intervals and report an
        // error, so this confirms that the row's own amounts are in use.
        QVERIFY(m_host.window.errors.isEmpty());

        WartungUtil::ardwData_Wartung = values;
        WartungUtil::Data_EventNewData(true);
        QCOMPARE(fileLines(istPath()), expected);
        QCOMPARE(alarmWord(), word);
        QCOMPARE(m_host.window.count("showAlarmPage"), word ? 1 : 0);
        QCOMPARE(WartungUtil::bErrorWartung, word != 0);

        // With false nothing happens.
        WartungUtil::Data_EventNewData(false);
        // Another counted pass would have subtracted the same block again, so unchanged lines show
        // that false skips it.
        QCOMPARE(fileLines(istPath()), expected);
    }

    void alarmReturnsWithEveryPass()
    {
        writeLines(helpDir() + "Wartung_Soll.txt", {"3;4;1000;0;20;10"});
        writeLines(istPath(), {"3;50;0;5.0;0.0"});
        weekNotDue();
        WartungUtil::initialize();
        // Nothing is used up, so the amount stays at 50 of 1000, or 5.0 percent, below the alarm
        // share in both passes.
        WartungUtil::ardwData_Wartung = block({});
        WartungUtil::Data_EventNewData(true);
        // Clears the interval bit and sets another one. The second pass must add its bit without
        // wiping the other, giving 0x2 | 0x1 = 0x3, and show the alarm page again.
        HMI::VWVariables::setAlarm_M_Intern_W0B00(0x2);
        WartungUtil::Data_EventNewData(true);
        QCOMPARE(m_host.window.count("showAlarmPage"), 2);
        QCOMPARE(alarmWord(), 0x3u);
    }

    void fewerRemainingAmountsThanTargets()
    {
        writeLines(helpDir() + "Wartung_Soll.txt", {"1;4;1000;0;0;0", "2;4;1000;0;0;0"});
        weekNotDue();
        WartungUtil::initialize();
        // The targets file changed on disk and was read again.
        writeLines(helpDir() + "Wartung_Soll.txt", {"1;4;1000;0;0;0", "2;4;1000;0;0;0", "3;4;1000;0;0;0"});
        // Reads only the targets again, so three targets now face the two amounts made by
        // initialize(). The pass has to count the two existing pairs, leave the third target out
        // and log the difference.
        WartungUtil::ReadWartungSoll();
        WartungUtil::ardwData_Wartung = block({{1, 100}});
        WartungUtil::Data_EventNewData(true);
        QCOMPARE(fileLines(istPath()), QStringList({"1;900;0;90.0;0.0", "2;900;0;90.0;0.0"}));
        const QStringList log = codeLog().filter("Wartung: targets and remaining amounts differ: ");
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().contains("3 targets, 2 remaining amounts"));
    }

    // ---- marks ----------------------------------------------------------------------

    void weeklyMark()
    {
        // The 345 milliseconds are there on purpose: the text form ends at seconds, so the date
        // read back lacks them.
        const QDateTime now(QDate(2026, 3, 5), QTime(14, 30, 12, 345));
        Platform::setLocalDateTimeForTest(now);
        WartungUtil::ReadLastWartungWeek();
        const QByteArray text = readAll(weekPath());
        QCOMPARE(text, now.addDays(7).toString(Qt::TextDate).toUtf8());
        QVERIFY(!text.endsWith('\n'));
        QCOMPARE(text, QByteArray("Thu Mar 12 14:30:12 2026"));
        // Clearing the member makes sure the next value comes from the file and not from the first
        // call.
        WartungUtil::dateLastWartungWeek = QDateTime();
        WartungUtil::ReadLastWartungWeek();
        QCOMPARE(WartungUtil::dateLastWartungWeek, QDateTime(QDate(2026, 3, 12), QTime(14, 30, 12)));

        // The daily mark lies one day ahead and holds a date without a time: 5 March gives 6
        // March.
        WartungUtil::ReadLastWartungDay();
        QCOMPARE(readAll(dayPath()), QByteArray("Fri Mar 6 2026"));
        QCOMPARE(WartungUtil::dateLastWartungDay, QDate(2026, 3, 6));
    }

    void weeklyCheckFallsDue_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<unsigned int>("word");
        const QDateTime now = Platform::currentLocalDateTime();
        QTest::newRow("in the future") << now.addDays(1).toString(Qt::TextDate).toUtf8() << 0u;
        QTest::newRow("in the past") << now.addSecs(-60).toString(Qt::TextDate).toUtf8() << 16u;
        // A mark that is no valid date counts as due, so a damaged or empty file leads to a check
        // instead of silently putting it off.
        QTest::newRow("garbage") << QByteArray("garbage") << 16u;
        QTest::newRow("empty") << QByteArray() << 16u;
    }
    void weeklyCheckFallsDue()
    {
        QFETCH(QByteArray, mark);
        QFETCH(unsigned int, word);
        writeFile(weekPath(), mark);
        WartungUtil::initialize();
        WartungUtil::Data_EventNewData(true);
        QCOMPARE(alarmWord(), word);
        QCOMPARE(m_host.window.count("showAlarmPage"), word ? 1 : 0);
        // The confirmation always writes a valid mark.
        QVERIFY(WartungUtil::WriteLastWartungWeek());
        WartungUtil::ReadLastWartungWeek();
        QVERIFY(WartungUtil::dateLastWartungWeek.isValid());
    }

    void markThatCannotBeReplacedStays()
    {
        WartungUtil::ReadLastWartungDay();
        const QDate before = WartungUtil::dateLastWartungDay;
        QVERIFY(before.isValid());
        // With the directory gone neither mark can be written, so both calls must return false.
        QVERIFY(QDir(Config::Constants::strTESTLAUF_DIR).removeRecursively());
        // Moves the clock so that a new mark would differ from the old one. Otherwise the
        // comparison below would pass even if the member had been changed despite the failed
        // write.
        Platform::setLocalDateTimeForTest(Platform::currentLocalDateTime().addDays(5));
        QVERIFY(!WartungUtil::WriteLastWartungDay());
        QVERIFY(!WartungUtil::WriteLastWartungWeek());
        QCOMPARE(WartungUtil::dateLastWartungDay, before);
        QVERIFY(!QFile::exists(dayPath()));
    }

    // ---- captions and instructions --------------------------------------------------

    // Before a language is chosen the files of the last language are read.
    void noLanguageChosenYet()
    {
        writeLines(helpDir() + "Wartung_en_GB.txt", {"3;Caption"});
        writeLines(helpDir() + "Wartung_de_DE.txt", {"3;Titel"});
        m_host.session.languageCode = "de_DE";
        WartungUtil::ReadWartungBez();
        // An empty code must fall back on iLastLCID, which the first call set to "de_DE", although
        // an English file is there as well.
        m_host.session.languageCode.clear();
        WartungUtil::ReadWartungBez();
        QCOMPARE(WartungUtil::iLastLCID, QString("de_DE"));
        QCOMPARE(WartungUtil::m_listWartungBez.first()->getBezeichnung1(), QString("Titel"));
        // init() does not touch this static member, so it is set to the language the other tests
        // start with.
        WartungUtil::iLastLCID = "en_GB";
    }

    void languageFallback_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own language") << QStringList {"de_DE", "en_GB"} << "de_DE"
                                      << "de_DE";
        // Both fallback files exist, so this row fixes their order: English is tried before
        // German.
        QTest::newRow("English") << QStringList {"en_GB", "de_DE"} << "fr_FR"
                                 << "en_GB";
        QTest::newRow("German") << QStringList {"de_DE"} << "fr_FR"
                                << "de_DE";
        QTest::newRow("none") << QStringList {} << "fr_FR" << QString();
    }
    void languageFallback()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        for (const QString &language : present) {
            writeLines(helpDir() + "Wartung_" + language + ".txt", {"3;Caption " + language});
            // The fields are the number, the position within the instruction and the text. The
            // middle line has no separators, to see what happens to a malformed one.
            writeLines(helpDir() + "WartungHelp_" + language + ".txt",
                       {"3;0;Step " + language, "bad line", "3;1;Next " + language});
        }
        m_host.session.languageCode = code;
        WartungUtil::ReadWartungBez();
        WartungUtil::ReadWartungHelp();
        // The requested code is remembered, not the one whose files were used: "fr_FR" stays even
        // when the English texts were loaded.
        QCOMPARE(WartungUtil::iLastLCID, code);
        if (expected.isEmpty()) {
            QVERIFY(WartungUtil::m_listWartungBez.isEmpty());
            QVERIFY(WartungUtil::m_listWartungHelp.isEmpty());
            return;
        }
        // The caption names its language, so this shows which file was really read.
        QCOMPARE(WartungUtil::m_listWartungBez.size(), 1);
        QCOMPARE(WartungUtil::m_listWartungBez.first()->getBezeichnung1(), "Caption " + expected);
        // A malformed line keeps its place as an empty record.
        QCOMPARE(WartungUtil::m_listWartungHelp.size(), 3);
        QCOMPARE(WartungUtil::m_listWartungHelp.at(0)->getAnweisung1(), "Step " + expected);
        // Number 0 marks the empty record. Dropping the line instead would move the later records
        // up by one.
        QCOMPARE(WartungUtil::m_listWartungHelp.at(1)->getID(), 0u);
        QCOMPARE(WartungUtil::m_listWartungHelp.at(2)->getSubIndex(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the test to link.
PANEL_TEST_MAIN(TestWartungUtil)
#include "tst_wartungutil.moc"
