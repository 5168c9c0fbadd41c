/*
 * Drives the alarm evaluation CAlarms against a simulated PLC and checks its lists, its monthly
 * log files, its error code links and the choice of manual files. A value reaches the evaluation
 * either straight through the panel's data maps or from the simulator by way of the PLC link. Its
 * set bits are looked up in the Alarms tables and turned into records, which show up in the
 * current list, the history, the log and the header requests noted by a recording home page. The
 * data maps, the simulator, the log folder and the pinned clock outlive a single test, so tests
 * start from quiet words and undo what they changed in the simulator.
 */
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/plcclient.h"
#include "hmi/alarms/alarmdefinitions.h"
#include "hmi/alarms/alarms.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/readfault.h"
#include "testing/support/recordinghomeservices.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>

#include <atomic>
#include <memory>

// Reaches the private members of the alarm evaluation.
class CAlarmsTestAccess
{
public:
    static QList<QVariant> readAlarmFile(CAlarms &alarms, const QString &path) { return alarms.readAlarmFile(path); }
    static void logHistoricalAlarm(CAlarms &alarms, const QVariantMap &record) { alarms.logHistoricalAlarm(record); }
    // These keys follow the bits that are set now. They differ from currentAlarms(), which needs
    // an acknowledgement to let go of an alarm whose bit has fallen.
    static QStringList activeKeys(const CAlarms &alarms) { return alarms.m_activeAlarmKeys; }
    static void initAlarmCodesMap(CAlarms &alarms) { alarms.initAlarmCodesMap(); }
};

namespace {

// The same PLC variable has two names: kTag plus the rest is its key in the panel's map, kSym plus
// the rest is its symbol in the simulator. The constants kMachine and kCommand are such rests and
// need one of the two prefixes.
const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
const QString kSym = QStringLiteral("Application.GV_Visu.");
const QString kMachine = QStringLiteral("V_Maschine.Ma000_Ma.");
// This word takes no prefix, because it lives in AppService::getData() and not in the PLC map. The
// simulator has no symbol for it.
const QString kInternal = QStringLiteral("Alarm.M_Intern_W0B00");
const QString kCommand = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");

// The alarm header states the alarm evaluation asked the home page for, in order.
QList<bool> headerStates(const RecordingHomeServices &home)
{
    // Repeated requests stay in the list, so a test can tell one request from two. A call with the
    // right prefix that does not end in "true" counts as false.
    QList<bool> states;
    for (const QString &call : home.calls)
        if (call.startsWith(QLatin1String("setAlarmHeaderVisible: ")))
            states << call.endsWith(QLatin1String("true"));
    return states;
}

QString alarmDir()
{
    // The path ends in a separator: logPath() appends the month directly, and a test that needs
    // the path of the folder itself chops one character off.
    return Config::Constants::strALARM_DIR;
}
QString logPath(const QString &month)
{
    return alarmDir() + month + QStringLiteral(".log");
}
QStringList logLines(const QString &month = QStringLiteral("2025-03"))
{
    // The default month is that of the time init() pins, so tests that move the clock to another
    // month have to name it.
    return TestSupport::readLines(logPath(month));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder has to be made first, since QFile::open() does not create missing parents and
    // fresh() has removed the log folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure QVERIFY notes the error and returns from this helper, which skips the write.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QVariantMap record(const QList<QVariant> &list, int i)
{
    // An index past the end gives an invalid QVariant and so an empty map. A missing record
    // therefore shows as a failed comparison and not as a crash.
    return list.value(i).toMap();
}

QStringList keysOf(const QList<QVariant> &list)
{
    // The order of the list is kept, because the tests check the position of records too. A record
    // without a key adds an empty string.
    QStringList keys;
    for (const QVariant &entry : list)
        keys << entry.toMap().value(QStringLiteral("key")).toString();
    return keys;
}

// Every alarm word of the table.
QStringList alarmWords()
{
    // The table holds one row per alarm bit under the name of its word, up to 16 rows for a word,
    // so the repeated names are folded into one.
    return Alarms::alarmMap.uniqueKeys();
}

} // namespace

// One simulated PLC and one AppService connection serve the whole run, while the tests build their
// own CAlarms. Qt runs initTestCase() first, init() before each test and each data row, and
// cleanupTestCase() last.
class TestAlarms : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Kept as a member so that the character pointer handed to AppService::initialize() stays
    // valid after initTestCase() returns.
    QByteArray m_address;
    // Evaluations built in different tests report to this one object and its calls pile up, so the
    // list is cleared before a test counts header requests.
    RecordingHomeServices m_home;

    PlcDataMap *plc() { return AppService::getPlcData(); }

    // Pushes a value through "plcData" as the PLC link does.
    void push(const QString &tag, const QVariant &value)
    {
        // The value is stored before the signal goes out, so a slot that looks into the map finds
        // the new value. Tests that want to prepare a word without announcing it call insert()
        // alone.
        plc()->insert(tag, value);
        emit plc()->valueChanged(tag, value);
    }

    // A new evaluation over quiet alarm words and an empty log folder.
    std::unique_ptr<CAlarms> fresh()
    {
        // Folder and words have to be reset before CAlarms is built, because its constructor reads
        // the log files as history and raises alarms for bits that are already set.
        QDir(alarmDir()).removeRecursively();
        for (const QString &word : alarmWords()) {
            // The internal word goes into the other data map. PLC words are reset only where the
            // map has them, so that no keys are added that the PLC did not supply. Only the
            // panel's copy is touched: a value set in the simulator has to be taken back there by
            // the test.
            if (word == kInternal)
                AppService::getData()->insert(word, 0u);
            else if (plc()->contains(word))
                plc()->insert(word, 0);
        }
        // Cleared before the constructor runs, so header requests made during construction are
        // counted for the new evaluation.
        m_home.calls.clear();
        return std::make_unique<CAlarms>(m_home);
    }

private slots:
    void initTestCase()
    {
        // prepare() reports success with an empty string. It comes first because the simulator's
        // tick and address are used right after it.
        QCOMPARE(m_fixture.prepare(), QString());
        m_fixture.simulator().setTickInterval(20);
        m_address = m_fixture.plcAddress().toLatin1();
        QCOMPARE(AppService::initialize(m_address.constData(), ""), QString("RESULT_OK"));
        // fresh() passes over words the map lacks, so the presence of PLC symbols is checked here,
        // before a test relies on them.
        QVERIFY(plc()->contains(kTag + kMachine + "Error.w4"));
        QVERIFY(plc()->contains(kTag + "V_AxisContr_K4.Error.dwCode1"));
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2025, 3, 14), QTime(8, 15, 2)));
    }

    void cleanupTestCase()
    {
        AppService::finalize();
        Platform::setLocalDateTimeForTest(QDateTime());
    }

    // Some tests move the clock to January, to another hour or to a month's end. Pinning it again
    // here keeps the expected times and log names independent of the order of tests.
    void init() { Platform::setLocalDateTimeForTest(QDateTime(QDate(2025, 3, 14), QTime(8, 15, 2))); }

    void definitionTable()
    {
        // Counts of both tables: a row added to or taken from the alarm definitions has to be
        // matched here.
        QCOMPARE(Alarms::alarmMap.size(), 509);
        QCOMPARE(Alarms::alarmInfo.size(), 509);
        QStringList internalBits;
        for (const QVariant &row : Alarms::alarmMap.values(kInternal))
            internalBits << row.toMap().value("bitNr").toString();
        // Bits 2, 3 and 5 have no row, which leaves 13 of 16. The order matters as well: rows come
        // from the highest bit down, and this is the order in which alarms of one word are raised.
        QCOMPARE(internalBits.join(','), QString("15,14,13,12,11,10,9,8,7,6,4,1,0"));
        const QList<QVariant> w0 = Alarms::alarmMap.values(kTag + kMachine + "Error.w0");
        QCOMPARE(w0.size(), 16);
        QCOMPARE(w0.first().toMap(), (QVariantMap {{"bitNr", "15"}, {"alarmKey", "Alarm_Machine_VorlaW00B15"}}));
        QCOMPARE(w0.last().toMap(), (QVariantMap {{"bitNr", "0"}, {"alarmKey", "Alarm_Machine_VorlaW00B00"}}));
        // A code word holds a parameter for an alarm text and is no alarm word itself, so its
        // changes raise nothing.
        QVERIFY(Alarms::alarmMap.values(kTag + kMachine + "Error.dwCode0").isEmpty());
        // "param" names the word whose value is put in place of %1 in the text. In this row, bit 8
        // of Error.w1 takes its code from Error.dwCode0.
        QCOMPARE(Alarms::alarmInfo.value("Alarm_Machine_VorlaW01B08").toMap(),
                 (QVariantMap {{"group", "Maschine"},
                               {"textVal", "Alarm_Machine_VorlaW01B08 %1"},
                               {"ID", "ID000024"},
                               {"class", "Alarm"},
                               {"param", kTag + kMachine + "Error.dwCode0"}}));
        const QList<QPair<QString, QString>> ids = {{"Alarm_Maschine_HMI_W0B04", "ID000204"},
                                                    {"Alarm_Pneumatik_F1_W01B00", "ID002016"},
                                                    {"Alarm_R4_4AxisController_W01B15", "ID034031"},
                                                    {"Alarm_Axis_ER2MUnt_W00B03", "ID022003"}};
        for (const auto &id : ids)
            QCOMPARE(Alarms::alarmInfo.value(id.first).toMap().value("ID").toString(), id.second);
        QCOMPARE(Alarms::alarmInfo.value("Alarm_R3_4AxisController_W01B09").toMap().value("param").toString(),
                 kTag + "V_AxisContr_K3.Error.dwCode1");
        int messages = 0;
        int parameters = 0;
        for (const QVariant &definition : Alarms::alarmInfo) {
            // The comparison gives a bool, which adds 1 for a match and 0 otherwise.
            messages += definition.toMap().value("class") == "Message";
            parameters += !definition.toMap().value("param").toString().isEmpty();
        }
        QCOMPARE(messages, 12);
        QCOMPARE(parameters, 12);
        // A record is built from the definition found under the row's alarmKey, so a row without a
        // definition would raise an alarm with no group, ID or text.
        for (const QVariant &row : Alarms::alarmMap)
            QVERIFY(Alarms::alarmInfo.contains(row.toMap().value("alarmKey").toString()));
        // Every PLC alarm word and code word is a symbol of the simulated PLC.
        for (const QString &word : alarmWords())
            QVERIFY2(word == kInternal || plc()->contains(word), qPrintable(word));
    }

    void constructionTracesAndSkipsNothing()
    {
        auto alarms = fresh();
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        // Searched from the end, because evaluations built earlier in the run may have left the
        // same line in the trace.
        const int begin = trace.lastIndexOf("Beginning of alarms constructor");
        QVERIFY(begin >= 0);
        QCOMPARE(trace.value(begin + 1), QString("Reading alarm error codes from AlarmMapping.csv file"));
        // A missing mapping file is no error for the constructor: it traces the fact and runs
        // through to its end.
        QCOMPARE(trace.value(begin + 2), QString("AlarmMapping.csv file does not exist"));
        QCOMPARE(trace.value(begin + 3), QString("End of alarms constructor"));
        QVERIFY(alarms->currentAlarms().isEmpty());
        QVERIFY(headerStates(m_home).isEmpty());
    }

    void alarmsSetAtStartRiseAgain()
    {
        {
            // Built only for the reset that fresh() does. The inner block destroys it at once, so
            // that it does not take part in what follows.
            auto first = fresh();
        }
        // The value 2 is bit 1, hence the key ending in B01. It is set before the constructor runs
        // and without a signal, so only the start-up check can find it.
        plc()->insert(kTag + kMachine + "Error.w2", 2);
        m_home.calls.clear();
        CAlarms alarms(m_home);
        QCOMPARE(keysOf(alarms.currentAlarms()), QStringList {"Alarm_Machine_VorlaW02B01"});
        // The rise was logged and comes back from the file as the history.
        QCOMPARE(keysOf(alarms.historicalAlarms()), QStringList {"Alarm_Machine_VorlaW02B01"});
        // Two lines are the header and a single rise. The history holds that rise once, not a
        // second time for the record just made.
        QCOMPARE(logLines().size(), 2);
        QCOMPARE(headerStates(m_home), QList<bool> {true});
        plc()->insert(kTag + kMachine + "Error.w2", 0);
    }

    void wordChangeWhileBitStaysSet()
    {
        auto alarms = fresh();
        // The value 1 is bit 0, which has an alarm.
        AppService::setValue(kInternal, 1u);
        QCOMPARE(alarms->currentAlarms().size(), 1);
        QSignalSpy current(alarms.get(), &CAlarms::currentAlarmsChanged);
        QSignalSpy history(alarms.get(), &CAlarms::historicalAlarmsChanged);
        // 5 is binary 101: bit 0 was set before and so is no new rise, and bit 2 has no row. Both
        // lists still signal once, because an alarm word changed, but no record and no log line is
        // added.
        AppService::setValue(kInternal, 5u); // bit 2 has no alarm
        QCOMPARE(current.size(), 1);
        QCOMPARE(history.size(), 1);
        QCOMPARE(alarms->currentAlarms().size(), 1);
        QCOMPARE(alarms->historicalAlarms().size(), 1);
        QCOMPARE(logLines().size(), 2);
        push(kTag + kMachine + "Error.dwCode0", 5); // no alarm word
        // The counts are still those of the previous change, so a code word that changes does not
        // even cause a signal.
        QCOMPARE(current.size(), 1);
        QCOMPARE(history.size(), 1);
    }

    void twoBitsInOneChange()
    {
        auto alarms = fresh();
        // Binary 1010 sets bits 3 and 1. Bit 3 is handled first and is the first line in the log.
        // New records go to the front of the lists, so there bit 1 stands before bit 3.
        push(kTag + kMachine + "Error.w0", 0b1010);
        QCOMPARE(keysOf(alarms->currentAlarms()),
                 (QStringList {"Alarm_Machine_VorlaW00B01", "Alarm_Machine_VorlaW00B03"}));
        QCOMPARE(keysOf(alarms->historicalAlarms()),
                 (QStringList {"Alarm_Machine_VorlaW00B01", "Alarm_Machine_VorlaW00B03"}));
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QString("Time;group;key;ID;value;text;class"));
        QVERIFY(lines.at(1).contains(";Alarm_Machine_VorlaW00B03;"));
        QVERIFY(lines.at(2).contains(";Alarm_Machine_VorlaW00B01;"));
        // The header is requested once per raised alarm, not once per changed word.
        QCOMPARE(headerStates(m_home), (QList<bool> {true, true}));
    }

    void riseFallRiseBeforeAcknowledgement()
    {
        auto alarms = fresh();
        const QString w2 = kTag + kMachine + "Error.w2";
        push(w2, 2);
        // The bit has to fall in between, or the second push of 2 would count as no rise.
        push(w2, 0);
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2025, 3, 14), QTime(9, 0, 0)));
        push(w2, 2);
        // The current list holds an alarm once: the second rise leaves a single record with the
        // new time, 09:00:00. The history keeps both rises, newest first, and the log has the
        // header and two lines.
        QCOMPARE(alarms->currentAlarms().size(), 1);
        QCOMPARE(record(alarms->currentAlarms(), 0).value("time").toString(), QString("14.03.2025 09:00:00"));
        QCOMPARE(alarms->historicalAlarms().size(), 2);
        QCOMPARE(record(alarms->historicalAlarms(), 1).value("time").toString(), QString("14.03.2025 08:15:02"));
        QCOMPARE(logLines().size(), 3);
    }

    void historyOnlyAlarm()
    {
        auto alarms = fresh();
        const QString w3 = kTag + kMachine + "Error.w3";
        // Bit 1 of this word is an alarm that goes to the history and the log but neither to the
        // current list nor to the header.
        push(w3, 2);
        QVERIFY(alarms->currentAlarms().isEmpty());
        QCOMPARE(keysOf(alarms->historicalAlarms()), QStringList {"Alarm_Machine_VorlaW03B01"});
        QVERIFY(headerStates(m_home).isEmpty());
        QCOMPARE(logLines().size(), 2);
        // The evaluation clears such a bit in the PLC itself. The value is read without waiting,
        // so the write has to have arrived by the time push() returns.
        QCOMPARE(m_fixture.simulator().value(kSym + kMachine + "Error.w3").toInt(), 0);
        // The PLC's answer lets the bit fall.
        QTRY_COMPARE(plc()->value(w3).toInt(), 0);
        // The key has to be gone before the next push, since the same bit is to rise a second time
        // there.
        QVERIFY(CAlarmsTestAccess::activeKeys(*alarms).isEmpty());

        // The other bits of the word are written back as they were.
        push(w3, 0x0103);
        QCOMPARE(m_fixture.simulator().value(kSym + kMachine + "Error.w3").toInt(), 0x0100);
        QCOMPARE(keysOf(alarms->currentAlarms()), QStringList {"Alarm_Machine_VorlaW03B08"});
        // Handled from bit 8 down and put in front one by one, the three new records read B00,
        // B01, B08. The last entry is the B01 of the first push.
        QCOMPARE(keysOf(alarms->historicalAlarms()),
                 (QStringList {"Alarm_Machine_VorlaW03B00", "Alarm_Machine_VorlaW03B01", "Alarm_Machine_VorlaW03B08",
                               "Alarm_Machine_VorlaW03B01"}));
        // Three alarms rose in this push, but only bit 8 asks for the header.
        QCOMPARE(headerStates(m_home), QList<bool> {true});
        // Let the PLC's answer come back before the next case.
        QTRY_COMPARE(plc()->value(w3).toInt(), 0x0100);
        // The write-back left 0x0100 in the simulator itself. Resetting the panel's map would not
        // be enough, as the next read would bring the bit back.
        m_fixture.simulator().setValue(kSym + kMachine + "Error.w3", 0);
        QTRY_COMPARE(plc()->value(w3).toInt(), 0);
    }

    void messageIsListedNotLogged()
    {
        auto alarms = fresh();
        // 64 is bit 6, whose definition has the class "Message".
        push(kTag + kMachine + "Error.w0", 64);
        QCOMPARE(keysOf(alarms->currentAlarms()), QStringList {"Alarm_Machine_VorlaW00B06"});
        QCOMPARE(record(alarms->historicalAlarms(), 0).value("class").toString(), QString("Message"));
        // fresh() removed the folder, so a file found here could only come from this push.
        QVERIFY(!QFile::exists(logPath("2025-03")));
    }

    void recordFieldsAndParameterValue_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("codeWord");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("paramValue");
        // 256 is bit 8, hence the key ending in B08. The code 26 is 1A in hexadecimal and is
        // padded to eight digits.
        QTest::newRow("26") << "V_Maschine.Ma000_Ma.Error.w1" << 256 << "V_Maschine.Ma000_Ma.Error.dwCode0"
                            << QVariant(26u) << "Alarm_Machine_VorlaW01B08"
                            << "0000001A";
        // 512 is bit 9. The code is the largest 32-bit unsigned value, which a signed conversion
        // could not hold, so it checks that the code is read as unsigned.
        QTest::newRow("all bits") << "V_AxisContr_K4.Error.w1" << 512 << "V_AxisContr_K4.Error.dwCode1"
                                  << QVariant(4294967295u) << "Alarm_R4_4AxisController_W01B09"
                                  << "FFFFFFFF";
        // An alarm whose definition names no parameter word still gets a value, eight zeros.
        QTest::newRow("no param") << "V_AxisHoeh.Error.w0" << 1 << QString() << QVariant() << "Alarm_Axis_Hoehe_W00B00"
                                  << "00000000";
    }
    void recordFieldsAndParameterValue()
    {
        QFETCH(QString, word);
        QFETCH(int, value);
        QFETCH(QString, codeWord);
        QFETCH(QVariant, code);
        QFETCH(QString, key);
        QFETCH(QString, paramValue);
        auto alarms = fresh();
        // The code has to be in the map before the alarm word changes, because the record takes it
        // at the moment of the rise.
        if (!codeWord.isEmpty())
            plc()->insert(kTag + codeWord, code);
        push(kTag + word, value);
        const QVariantMap made = record(alarms->currentAlarms(), 0);
        // A record is its definition plus key, time and paramValue. Comparing whole maps also
        // catches a field too many.
        QVariantMap expected = Alarms::alarmInfo.value(key).toMap();
        expected.insert("key", key);
        expected.insert("time", "14.03.2025 08:15:02");
        expected.insert("paramValue", paramValue);
        QCOMPARE(made, expected);
        // fresh() resets alarm words only, so a code word left at its value would reach the
        // records of later tests.
        if (!codeWord.isEmpty())
            plc()->insert(kTag + codeWord, 0u);
    }

    // The PLC raises an alarm and its code in one cycle (the code word comes after the
    // alarm word in the symbol list): the record and the log take the new code, also
    // when the read reply comes in several datagrams and the one with the code (or it
    // and every later one) is lost in that cycle: the alarm word is held back with it.
    void alarmAndItsCodeInOneCycle_data()
    {
        QTest::addColumn<bool>("split"); // the word and the code in datagrams of their own
        QTest::addColumn<int>("lost"); // 0 none, 1 the code's datagram, 2 it and the rest
        QTest::newRow("one cycle") << false << 0;
        QTest::newRow("split reply") << true << 0;
        QTest::newRow("split reply, the code's datagram lost") << true << 1;
        QTest::newRow("split reply, the code's datagram and the rest lost") << true << 2;
    }
    void alarmAndItsCodeInOneCycle()
    {
        QFETCH(bool, split);
        QFETCH(int, lost);
        auto alarms = fresh();
        PlcSim::Simulator &sim = m_fixture.simulator();
        const QString word = kMachine + "Error.w1";
        const QString code = kMachine + "Error.dwCode0";
        const int wordIndex = sim.symbolIndex(kSym + word);
        const int codeIndex = sim.symbolIndex(kSym + code);
        // The loss of a later datagram is the point of this test. If the code came before the word
        // in the symbol list, the rows would check something else.
        QVERIFY(wordIndex < codeIndex);
        // The code starts at 27, so a record made too early would show 0000001B and not the
        // expected 0000001C. Both values have to be in the panel's map before the real change is
        // made.
        QVERIFY(sim.setValues({{kSym + word, 0}, {kSym + code, 27u}}));
        QTRY_COMPARE(plc()->value(kTag + code).toUInt(), 27u);
        QTRY_COMPARE(plc()->value(kTag + word).toInt(), 0);
        // Datagrams of a few dozen values, so that the word and the code fall into two
        // of them (datagram k holds positions k * n to k * n + n - 1).
        int perDatagram = 0;
        // Takes the largest size from 64 down to 8 that puts the two positions into different
        // datagrams. For positions 70 and 75, sizes 64 to 38 give 1 and 1, and 37 gives 1 and 2,
        // so 37 is taken. Without a split the loop does not run and 0 means no splitting.
        for (int n = 64; split && perDatagram == 0 && n >= 8; --n)
            if (wordIndex / n != codeIndex / n)
                perDatagram = n;
        // If no size separates the two positions the test stops here, as it would otherwise run
        // unsplit and prove nothing.
        QVERIFY(!split || perDatagram > 0);
        sim.setSplit(KV_MESSAGE_READ, perDatagram);
        // Shared with the simulator thread: whether the word and the code shared a
        // datagram, and how many datagrams were dropped.
        struct Drop
        {
            std::atomic<bool> together {false};
            std::atomic<int> dropped {0};
            // The first four bytes of the dropped datagram's header, by which the other datagrams
            // of the same reply are recognised.
            std::atomic<quint32> reply {0};
            // Set while the remaining datagrams of that reply are to be dropped as well.
            std::atomic<bool> rest {false};
        };
        auto drop = std::make_shared<Drop>();
        if (lost != 0) {
            // The hook receives the datagram by reference, and emptying it makes the simulator
            // lose it.
            sim.mutateReplies([drop, lost, wordIndex, codeIndex](int type, QByteArray &d) {
                // The length check comes before the header is read, so that no bytes past the end
                // of a short datagram are touched.
                if (type != KV_MESSAGE_READ || d.size() < Kv::ReadReplyHeader)
                    return;
                const auto *p = reinterpret_cast<const unsigned char *>(d.constData());
                // Once a reply has been chosen, its later datagrams go too. A reply with another
                // number passes, which is how the panel finally gets the new code.
                if (drop->rest.load()) {
                    if (Kv::get32(p) == drop->reply.load())
                        d.clear();
                    return;
                }
                Kv::ReadReplyReader reader(p, d.size());
                Kv::ReadValue v;
                bool hasWord = false, newCode = false;
                while (reader.valid() && reader.next(v)) {
                    hasWord = hasWord || v.symbolIndex == wordIndex;
                    // Only the new value 28 counts. Replies still carrying 27 pass, so the loss
                    // falls into the very cycle in which the alarm and its code change.
                    newCode = newCode || (v.symbolIndex == codeIndex && v.length >= 4 && Kv::get32(v.bytes) == 28u);
                }
                // One loss is enough: with a datagram already dropped, the next reply is let
                // through even though it carries 28 again.
                if (!newCode || drop->dropped.load() > 0)
                    return;
                // Noted for the test thread: had the word been in the same datagram, it would have
                // been lost along with the code and nothing would have had to be held back.
                drop->together = hasWord;
                drop->reply = Kv::get32(p);
                drop->rest = lost == 2;
                ++drop->dropped;
                d.clear();
            });
        }
        // Both values are set in one call, so that they change in the same cycle. 256 is bit 8 of
        // the alarm word.
        QVERIFY(sim.setValues({{kSym + word, 256}, {kSym + code, 28u}}));
        QTRY_COMPARE(alarms->currentAlarms().size(), 1);
        if (lost != 0) {
            // Confirms that the loss really took place, and that the alarm word was not in the
            // lost datagram.
            QCOMPARE(drop->dropped.load(), 1);
            QVERIFY(!drop->together.load());
        }
        QCOMPARE(record(alarms->currentAlarms(), 0).value("key").toString(), QString("Alarm_Machine_VorlaW01B08"));
        // 28 is 1C in hexadecimal. The old code would show here if the alarm word had been
        // evaluated before its code arrived.
        QCOMPARE(record(alarms->currentAlarms(), 0).value("paramValue").toString(), QString("0000001C"));
        const QStringList lines = logLines();
        // The header and one line: the repeated reads after the loss must not log the alarm again.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(1).contains(";Alarm_Machine_VorlaW01B08;ID000024;0000001C;"), qPrintable(lines.at(1)));
        // The hook and the split are taken away before the values are reset, and both resets are
        // awaited, so that no late reply reaches the next row.
        drop->rest = false;
        sim.mutateReplies(nullptr);
        sim.setSplit(KV_MESSAGE_READ, 0);
        QVERIFY(sim.setValues({{kSym + word, 0}, {kSym + code, 0u}}));
        QTRY_COMPARE(plc()->value(kTag + word).toInt(), 0);
        QTRY_COMPARE(plc()->value(kTag + code).toUInt(), 0u);
    }

    void valueThatIsNoNumberLetsEveryBitFall()
    {
        auto alarms = fresh();
        const QString w0 = kTag + "V_AxisLine.Error.w0";
        // 0x8001 sets the highest bit, 15, and the lowest, 0.
        push(w0, 0x8001);
        QCOMPARE(CAlarmsTestAccess::activeKeys(*alarms).size(), 2);
        // Text that does not convert to a number is evaluated like 0, so both bits fall and their
        // keys go.
        push(w0, QStringLiteral("not a number"));
        QVERIFY(CAlarmsTestAccess::activeKeys(*alarms).isEmpty());
        // With no bit left set, the acknowledgement empties the current list.
        alarms->acknowledgeCurrentAlarms();
        QVERIFY(alarms->currentAlarms().isEmpty());
    }

    void acknowledgement()
    {
        auto alarms = fresh();
        QSignalSpy current(alarms.get(), &CAlarms::currentAlarmsChanged);
        alarms->acknowledgeCurrentAlarms();
        // Acknowledging an empty list changes nothing and sends no signal.
        QCOMPARE(current.size(), 0);

        const QString w0 = kTag + "V_AxisAnpr.Error.w0";
        // Bits 1 and 0 rise and then bit 1 falls. The signals of these two changes are cleared, so
        // that only the acknowledgement is counted.
        push(w0, 0b11);
        push(w0, 0b01);
        current.clear();
        alarms->acknowledgeCurrentAlarms();
        QCOMPARE(current.size(), 1);
        // Acknowledging removes the alarm whose bit has fallen and keeps the one whose bit is
        // still set. The history is not touched and keeps both.
        QCOMPARE(keysOf(alarms->currentAlarms()), QStringList {"Alarm_Axis_Anpress_W00B00"});
        QCOMPARE(alarms->historicalAlarms().size(), 2);
    }

    void acknowledgeAllClearsInternalAlarms()
    {
        auto alarms = fresh();
        m_fixture.simulator().setValue(kSym + kCommand, 0x80000005u);
        // Waits until the panel knows the command word, because the acknowledgement keeps the
        // other bits of the value it has read.
        QTRY_COMPARE(plc()->value(kTag + kCommand).toUInt(), 0x80000005u);
        // 0x11 sets bits 4 and 0, which are two internal alarms. With bit 2 of the axis word
        // pushed next there are three current alarms.
        AppService::setValue(kInternal, 0x11u);
        push(kTag + "V_AxisKOOH.Error.w0", 4);
        QCOMPARE(alarms->currentAlarms().size(), 3);
        m_home.calls.clear();
        // Comes after the preparation, so that writes() holds only what the two acknowledge calls
        // send.
        m_fixture.simulator().clear();

        alarms->sendacknowledgeAlarmsPLC();
        alarms->acknowledgeCurrentAlarms();
        // Acknowledging sets the internal word to 0, so its alarms go at once. The PLC word still
        // has its bit set, so the axis alarm stays.
        QCOMPARE(AppService::getValue(kInternal).toUInt(), 0u);
        QCOMPARE(keysOf(alarms->currentAlarms()), QStringList {"Alarm_Axis_KombiObHor_W00B02"});
        // One request to hide the header is expected, even though the axis alarm is still listed.
        QCOMPARE(headerStates(m_home), QList<bool> {false});
        const auto writes = m_fixture.simulator().writes();
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().name, kSym + kCommand);
        // 0x80000005 with 0x00010000 added: the acknowledgement sets bit 16 and leaves bits 31, 2
        // and 0 as they were.
        QCOMPARE(writes.first().value.toUInt(), 0x80010005u);

        // The condition persists but the internal word is 0: the alarms stay gone
        // until the bit is set again.
        alarms->acknowledgeCurrentAlarms();
        QCOMPARE(alarms->currentAlarms().size(), 1);
        // Command and map are brought back to 0, as fresh() does not reset the command word.
        m_fixture.simulator().setValue(kSym + kCommand, 0u);
        QTRY_COMPARE(plc()->value(kTag + kCommand).toUInt(), 0u);
    }

    void historyFromThisAndPreviousMonth()
    {
        // In January the previous month lies in the previous year, so the file to find besides
        // 2025-01 is 2024-12.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        QDir(alarmDir()).removeRecursively();
        const QByteArray header = "Time;group;key;ID;value;text;class\n";
        writeFile(logPath("2025-01"),
                  header
                      + "02.01.2025 10:00:00;Maschine;Alarm_Machine_VorlaW00B00;ID000000;00000000;a;Alarm\n"
                        "03.01.2025 10:00:00;Maschine;Alarm_Machine_VorlaW00B01;ID000001;00000000;b;Alarm\n");
        writeFile(logPath("2024-12"),
                  header
                      + "30.12.2024 10:00:00;Maschine;Alarm_Machine_VorlaW00B02;ID000002;00000000;c;Alarm\n"
                        "31.12.2024 10:00:00;Maschine;Alarm_Machine_VorlaW00B03;ID000003;00000000;d;Alarm\n");
        // Two months back, so its entry must not appear in the history.
        writeFile(logPath("2024-11"),
                  header + "30.11.2024 10:00:00;Maschine;Alarm_Machine_VorlaW00B04;ID000004;00000000;e;Alarm\n");
        // Done by hand, because fresh() would delete the files just written.
        for (const QString &word : alarmWords())
            if (word != kInternal && plc()->contains(word))
                plc()->insert(word, 0);
        AppService::getData()->insert(kInternal, 0u);
        CAlarms alarms(m_home);
        // Files list the oldest entry first and the history the newest first. January gives B01,
        // B00 and December follows with B03, B02.
        QCOMPARE(keysOf(alarms.historicalAlarms()),
                 (QStringList {"Alarm_Machine_VorlaW00B01", "Alarm_Machine_VorlaW00B00", "Alarm_Machine_VorlaW00B03",
                               "Alarm_Machine_VorlaW00B02"}));
        // Records from the files are history only: with the words at 0 none of them becomes a
        // current alarm.
        QVERIFY(alarms.currentAlarms().isEmpty());
    }

    // This month's log the card fails to read: the history stays empty, nothing of
    // the log is lost, and an alarm that rises is appended to it all the same.
    void unreadableLogStillTakesNewAlarms()
    {
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        QDir(alarmDir()).removeRecursively();
        const QByteArray old = "Time;group;key;ID;value;text;class\n"
                               "02.01.2025 10:00:00;Maschine;Alarm_Machine_VorlaW00B00;ID000000;00000000;a;Alarm\n";
        writeFile(logPath("2025-01"), old);
        for (const QString &word : alarmWords())
            if (word != kInternal && plc()->contains(word))
                plc()->insert(word, 0);
        AppService::getData()->insert(kInternal, 0u);
        // Set up before the failure is armed, so that a check that leaves the test early does not
        // keep reads failing for later tests.
        const auto disarm = qScopeGuard([] { TestSupport::failReadsOf(QString()); });
        TestSupport::failReadsOf(QStringLiteral("2025-01.log"), 20);
        CAlarms alarms(m_home);
        QVERIFY(alarms.historicalAlarms().isEmpty());
        // Called directly to append one known record without raising an alarm through a word.
        CAlarmsTestAccess::logHistoricalAlarm(alarms,
                                              QVariantMap {{"time", "15.01.2025 10:00:00"},
                                                           {"group", "Maschine"},
                                                           {"key", "Alarm_Machine_VorlaW00B01"},
                                                           {"ID", "ID000001"},
                                                           {"paramValue", "00000000"},
                                                           {"textVal", "b"},
                                                           {"class", "Alarm"}});
        // Reading has to work again before the test itself looks at the file.
        TestSupport::failReadsOf(QString());
        // The whole file is compared: the old bytes stay in front, the new line is added behind
        // them, and no second header is written.
        QCOMPARE(TestSupport::readFile(logPath("2025-01")),
                 old + "15.01.2025 10:00:00;Maschine;Alarm_Machine_VorlaW00B01;ID000001;00000000;b;Alarm\n");
    }

    void readerTable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QVariantList>("expected");
        const QByteArray header = "Time;group;key;ID;value;text;class\n";
        // Builds the record expected for a line. The group is the same in all rows, and the file's
        // "value" column becomes "paramValue".
        auto rec = [](const QString &time, const QString &key, const QString &id, const QString &value,
                      const QString &textVal, const QString &cls) {
            return QVariant(QVariantMap {{"time", time},
                                         {"group", "Maschine"},
                                         {"key", key},
                                         {"ID", id},
                                         {"paramValue", value},
                                         {"textVal", textVal},
                                         {"class", cls}});
        };
        QTest::newRow("empty") << QByteArray() << QVariantList();
        QTest::newRow("header only") << header << QVariantList();
        // A line with six fields and an empty line are passed over. The text comes from the
        // definition with its %1, not from the "Code 0000001A" stored in the file.
        QTest::newRow("six fields skipped")
            << header
                + "01.03.2025 08:00:00;Maschine;Alarm_Machine_VorlaW00B00;ID000000;00000000;cut\n"
                  "\n"
                  "01.03.2025 09:00:00;Maschine;Alarm_Machine_VorlaW01B08;ID000024;0000001A;Code 0000001A;Alarm\n"
            << QVariantList {rec("01.03.2025 09:00:00", "Alarm_Machine_VorlaW01B08", "ID000024", "0000001A",
                                 "Alarm_Machine_VorlaW01B08 %1", "Alarm")};
        // Three rules in one file. An unknown key keeps its line but gets an empty text. An empty
        // class is filled from the definition, here "Message". The last line splits into nine
        // fields because of "a;b;c", and its class is taken from the end. The result is in reverse
        // file order.
        QTest::newRow("unknown key, empty class, old line with ';' in the text")
            << header
                + "01.03.2025 08:00:00;Maschine;Alarm_Gone_W09B00;ID999999;00000000;gone;Alarm\n"
                  "01.03.2025 08:30:00;Maschine;Alarm_Machine_VorlaW00B06;ID000006;00000000;notice;\n"
                  "01.03.2025 09:00:00;Maschine;Alarm_Machine_VorlaW00B00;ID000000;00000000;a;b;c;Alarm\n"
            << QVariantList {rec("01.03.2025 09:00:00", "Alarm_Machine_VorlaW00B00", "ID000000", "00000000",
                                 "Alarm_Machine_VorlaW00B00", "Alarm"),
                             rec("01.03.2025 08:30:00", "Alarm_Machine_VorlaW00B06", "ID000006", "00000000",
                                 "Alarm_Machine_VorlaW00B06", "Message"),
                             rec("01.03.2025 08:00:00", "Alarm_Gone_W09B00", "ID999999", "00000000", "", "Alarm")};
    }
    void readerTable()
    {
        QFETCH(QByteArray, file);
        QFETCH(QVariantList, expected);
        auto alarms = fresh();
        // The name matches no month, so the file cannot be mistaken for a log of the pinned time.
        const QString path = alarmDir() + "reader.log";
        writeFile(path, file);
        QCOMPARE(CAlarmsTestAccess::readAlarmFile(*alarms, path), expected);
        // A file that does not exist gives an empty list, just like an empty one.
        QVERIFY(CAlarmsTestAccess::readAlarmFile(*alarms, alarmDir() + "missing.log").isEmpty());
    }

    void writerTable_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QStringList>("expected");
        const QString header = "Time;group;key;ID;value;text;class";
        const QString line =
            "14.03.2025 08:15:02;Maschine;Alarm_Machine_VorlaW00B00;ID000000;00000000;Emergency stop;Alarm";
        const QString old = "13.03.2025 08:00:00;Maschine;Alarm_Machine_VorlaW00B01;ID000001;00000000;x;Alarm";
        QTest::newRow("missing") << QByteArray() << false << QStringList {header, line};
        // A file that exists but has no content gets the header too, so emptiness decides and not
        // existence alone.
        QTest::newRow("empty") << QByteArray() << true << QStringList {header, line};
        // The old line has no line feed at its end. The writer has to add one first, or the new
        // record would be glued to the old.
        QTest::newRow("no final line feed")
            << (header + "\n" + old).toUtf8() << true << QStringList {header, old, line};
    }
    void writerTable()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, exists);
        QFETCH(QStringList, expected);
        QTranslator translator;
        // The expected text "Emergency stop" comes from this translation. Without it the key would
        // be logged as the text.
        QVERIFY(translator.load(QStringLiteral(ALARMS_TEST_QM)));
        QCoreApplication::installTranslator(&translator);
        auto alarms = fresh();
        // Only after fresh(), which removes the folder and anything in it.
        if (exists)
            writeFile(logPath("2025-03"), before);
        push(kTag + kMachine + "Error.w0", 1);
        QCOMPARE(logLines(), expected);
        QCoreApplication::removeTranslator(&translator);
    }

    void loggedTextKeepsSevenFields()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(ALARMS_TEST_QM)));
        QCoreApplication::installTranslator(&translator);
        auto alarms = fresh();
        // 26 is shown as 0000001A. Set before the alarm word, so that the record made by the push
        // finds it.
        plc()->insert(kTag + kMachine + "Error.dwCode0", 26u);
        push(kTag + kMachine + "Error.w1", 256);
        QCoreApplication::removeTranslator(&translator);
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        // The line has six semicolons and thus seven fields, with the code filled in at both
        // places of the text. A further semicolon inside the text would shift the class when the
        // line is split.
        QCOMPARE(lines.at(1),
                 QString("14.03.2025 08:15:02;Maschine;Alarm_Machine_VorlaW01B08;ID000024;0000001A;"
                         "Error code 0000001A, see code 0000001A;Alarm"));
        // Read back: one record, with its class.
        const QList<QVariant> back = CAlarmsTestAccess::readAlarmFile(*alarms, logPath("2025-03"));
        QCOMPARE(back.size(), 1);
        QCOMPARE(record(back, 0).value("class").toString(), QString("Alarm"));
        plc()->insert(kTag + kMachine + "Error.dwCode0", 0u);
    }

    void monthEndStartsANewFile()
    {
        auto alarms = fresh();
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        push(kTag + kMachine + "Error.w0", 1);
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
        // From 1 to 3 only bit 1 is new, so January's file gets its own header and one line, and
        // December's file keeps the line for bit 0.
        push(kTag + kMachine + "Error.w0", 3);
        QCOMPARE(logLines("2024-12").size(), 2);
        QCOMPARE(logLines("2025-01").size(), 2);
        QVERIFY(logLines("2025-01").at(1).startsWith("01.01.2025 00:00:01;"));
    }

    void unwritableFolderCostsOnlyTheLine()
    {
        auto alarms = fresh();
        QDir(alarmDir()).removeRecursively();
        // With a plain file under the folder's name, the folder cannot be created and the log
        // cannot be opened.
        writeFile(alarmDir().chopped(1), "a plain file in the folder's place");
        // Has to stand before the push: Qt also fails the test if the announced message does not
        // come.
        QTest::ignoreMessage(QtDebugMsg, "CAlarms::logHistoricalAlarm: FILE NOT OPEN");
        push(kTag + kMachine + "Error.w0", 1);
        // The alarm still reaches both lists, so a failing log does not stop the evaluation.
        QCOMPARE(alarms->currentAlarms().size(), 1);
        QCOMPARE(alarms->historicalAlarms().size(), 1);
        // The plain file has to go again, or later tests could not create their log folder.
        QFile::remove(alarmDir().chopped(1));
    }

    void alarmMappingTable()
    {
        auto alarms = fresh();
        const QString path = Config::Constants::strHELP_MANUAL_DIR + "AlarmMapping.csv";
        // Covers a line with too few fields, blank lines, extra fields, an empty link and an ID
        // that comes twice.
        writeFile(path,
                  "ID000001;only two\n"
                  "ID000024;https://manual/a#p1;x\n"
                  "\n"
                  "   \n"
                  "ID000025;page 7;a;b;c\n"
                  "ID000024;https://manual/b#p2;y\n"
                  "ID000030;;z\n");
        CAlarmsTestAccess::initAlarmCodesMap(*alarms);
        // The later line for the same ID replaces the earlier one.
        QCOMPARE(alarms->getAlarmErrorCodeHyperLink("ID000024"), QString("https://manual/b#p2"));
        // The second field is the link, whatever it contains, and fields after the third are
        // ignored.
        QCOMPARE(alarms->getAlarmErrorCodeHyperLink("ID000025"), QString("page 7"));
        QCOMPARE(alarms->getAlarmErrorCodeHyperLink("ID000001"), QString());
        QCOMPARE(alarms->getAlarmErrorCodeHyperLink("ID000030"), QString());
        // The lookup is exact: a trailing blank or small letters find nothing and give an empty
        // string.
        QCOMPARE(alarms->getAlarmErrorCodeHyperLink("ID000024 "), QString());
        QCOMPARE(alarms->getAlarmErrorCodeHyperLink("id000024"), QString());
        QFile::remove(path);
        // Loading again without the file empties the table, so links from the earlier load do not
        // linger.
        CAlarmsTestAccess::initAlarmCodesMap(*alarms);
        QCOMPARE(alarms->getAlarmErrorCodeHyperLink("ID000024"), QString());
        QCOMPARE(VorlaFixture::BackendFixture::traceTexts().last(), QString("AlarmMapping.csv file does not exist"));
    }

    void manualChoice_data()
    {
        QTest::addColumn<QStringList>("userFiles");
        QTest::addColumn<QStringList>("serviceFiles");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("expected"); // below the manual folder; "" for no file

        // The rows show the rules: levels 0, 100 and 200 read the "user" folder and 400 reads
        // "service", while content 1 asks for the Steuerungsanleitung and 0 for the
        // Fehlerbehebungsanleitung.
        const QStringList customer = {"Steuerungsanleitung_Kunden_DE.pdf", "Steuerungsanleitung_Kunden_ENG.pdf",
                                      "Fehlerbehebungsanleitung_Kunden_DE.pdf",
                                      "Fehlerbehebungsanleitung_Kunden_ENG.pdf"};
        const QStringList service = {"Steuerungsanleitung_Techniker_DE.pdf", "Steuerungsanleitung_Techniker_ENG.pdf",
                                     "Steuerungsanleitung_Kunden_DE.pdf"};
        QTest::newRow("200 de") << customer << service << 200 << "de_DE" << 1
                                << "user/Steuerungsanleitung_Kunden_DE.pdf";
        // There is no file for French, so the English one is taken.
        QTest::newRow("200 fr") << customer << service << 200 << "fr_FR" << 1
                                << "user/Steuerungsanleitung_Kunden_ENG.pdf";
        QTest::newRow("200 de trouble") << customer << service << 200 << "de_DE" << 0
                                        << "user/Fehlerbehebungsanleitung_Kunden_DE.pdf";
        QTest::newRow("0 xx") << customer << service << 0 << "xx_XX" << 0
                              << "user/Fehlerbehebungsanleitung_Kunden_ENG.pdf";
        QTest::newRow("100 de") << customer << service << 100 << "de_DE" << 1
                                << "user/Steuerungsanleitung_Kunden_DE.pdf";
        // The service folder has no Fehlerbehebungsanleitung, and the Techniker file is chosen
        // although a Kunden file with _DE lies there too.
        QTest::newRow("400 de trouble") << customer << service << 400 << "de_DE" << 0
                                        << "service/Steuerungsanleitung_Techniker_DE.pdf";
        QTest::newRow("400 fr") << customer << service << 400 << "fr_FR" << 1
                                << "service/Steuerungsanleitung_Techniker_ENG.pdf";
        QTest::newRow("el with _DUT") << QStringList {"Steuerungsanleitung_Kunden_ENG.pdf",
                                                      "Steuerungsanleitung_Kunden_DUT.pdf"}
                                      << service << 200 << "el_GR" << 1 << "user/Steuerungsanleitung_Kunden_DUT.pdf";
        QTest::newRow("el without _DUT") << customer << service << 200 << "el_GR" << 1
                                         << "user/Steuerungsanleitung_Kunden_ENG.pdf";
        // With neither _DUT nor _ENG present the first name in the alphabet wins, ignoring case:
        // ITA comes before POL, whereas a case-sensitive order would put the capital S first.
        QTest::newRow("el alphabetical first")
            << QStringList {"Steuerungsanleitung_Kunden_POL.pdf", "steuerungsanleitung_Kunden_ITA.pdf"} << service
            << 200 << "el_GR" << 1 << "user/steuerungsanleitung_Kunden_ITA.pdf";
        // With no file to choose, the path stops after the folder. If the folder itself is
        // missing, only a slash follows the root. The entry "-" tells the test not to create the
        // service folder.
        QTest::newRow("empty user folder") << QStringList() << service << 200 << "de_DE" << 1 << "user/";
        QTest::newRow("missing service folder") << customer << QStringList {"-"} << 400 << "de_DE" << 1 << "/";
    }
    void manualChoice()
    {
        QFETCH(QStringList, userFiles);
        QFETCH(QStringList, serviceFiles);
        QFETCH(int, level);
        QFETCH(QString, language);
        QFETCH(int, content);
        QFETCH(QString, expected);
        const QString root = Config::Constants::strHELP_MANUAL_DIR;
        // Both folders are removed first, so that files of the previous row cannot be chosen.
        for (const char *folder : {"user", "service"})
            QDir(root + folder).removeRecursively();
        // Created even when no files follow, because an empty folder and a missing one give
        // different results.
        QVERIFY(QDir().mkpath(root + "user"));
        for (const QString &name : userFiles)
            writeFile(root + "user/" + name, "%PDF");
        if (serviceFiles != QStringList {"-"}) {
            QVERIFY(QDir().mkpath(root + "service"));
            for (const QString &name : serviceFiles)
                writeFile(root + "service/" + name, "%PDF");
        }
        const QString path = CAlarmFileSelector::Get()->getFilename(CUserGroupLevel::Level(level), language,
                                                                    CAlarmFileSelector::FileContent(content));
        QCOMPARE(path, root + expected);
    }

    void selectFileByLanguage()
    {
        CAlarmFileSelector *selector = CAlarmFileSelector::Get();
        QCOMPARE(selector->selectFileByLanguage({}, "de_DE"), QString());
        // The language suffix is compared with its case, so "_de" does not count as "_DE",
        // although that file comes first.
        QCOMPARE(selector->selectFileByLanguage({"a_de.pdf", "b_DE.pdf"}, "de_DE"), QString("b_DE.pdf"));
        // A language without a file of its own gets the English one, even if a German one comes
        // first in the list.
        QCOMPARE(selector->selectFileByLanguage({"a_DE.pdf", "b_ENG.pdf"}, "tr_TR"), QString("b_ENG.pdf"));
        QCOMPARE(selector->selectFileByLanguage({"a_DE.pdf", "b_SCC.pdf"}, "sr_SR"), QString("b_SCC.pdf"));
    }
};

// Supplies main() for the class. The moc include after it is needed because a Q_OBJECT class
// defined in a source file has its meta-object code compiled in here.
PANEL_TEST_MAIN(TestAlarms)
#include "tst_alarms.moc"
