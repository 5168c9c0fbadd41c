/*
 * Runs the service with a real client against a simulated PLC and checks both ends: the value map
 * with its signals, and the writes the simulator received. init() writes plcapi.ini, start() loads
 * a fixture, starts the simulator and initialises the service, and firstReport() waits for the
 * first cyclic report. A test that needs another configuration must write it before start().
 * Cyclic values reach the map through the event loop of the test's thread, so tests wait with QTRY
 * or qWait, or block the thread on purpose to hold a report back.
 */
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/configuration.h"
#include "tools/plcsim/simulator.h"

#include "testing/support/testsupport.h"

#include <QDir>
#include <QMutex>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// The value map uses the first prefix, the simulator and the log messages the second. Tests add
// the same member name to either.
const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
const QString kSym = QStringLiteral("Application.GV_Visu.");

// One symbol per line: name, type, start value and an optional extra, where "ro" refuses writes
// and "novalue" gives no value at first. Several values sit where a wrong width or sign would
// show: 4000000000 does not fit a signed 32-bit number, and -5000000000 needs 64 bits. The order
// of the lines matters, because changes are signalled in it.
const char kFixture[] = "Application.GV_Visu.bA;BOOL;true\n"
                        "Application.GV_Visu.siA;SINT;-1\n"
                        "Application.GV_Visu.usiA;USINT;255\n"
                        "Application.GV_Visu.iA;INT;-2\n"
                        "Application.GV_Visu.uiA;UINT;65535\n"
                        "Application.GV_Visu.diA;DINT;-100000\n"
                        "Application.GV_Visu.dwA;DWORD;4000000000\n"
                        "Application.GV_Visu.rA;REAL;1.5\n"
                        "Application.GV_Visu.lrA;LREAL;-2.25\n"
                        "Application.GV_Visu.sA;STRING;h\xc3\xa9llo;size=255\n"
                        "Application.GV_Visu.liA;LINT;-5000000000\n"
                        "Application.GV_Visu.uliA;ULINT;18000000000000000000\n"
                        "Application.GV_Visu.tA;TIME;5\n"
                        "Application.GV_Visu.dA;DATE;6\n"
                        "Application.GV_Visu.lwA;LWORD;7\n"
                        "Application.GV_Visu.wsA;WSTRING;x\n"
                        "Application.GV_Visu.diRo;DINT;3;ro\n"
                        "Application.GV_Visu.diNone;DINT;4;novalue\n"
                        "Application.GV_Visu.diB;DINT;8\n";

// Messages can come from any thread that logs, so each access to the list takes this lock.
QMutex g_logMutex;
QStringList g_log;

void captureMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&g_logMutex);
    g_log << text;
}

// Returns the lines so far and empties the list. Called before a step, it makes logged() see only
// what that step wrote.
QStringList takeLog()
{
    QMutexLocker lock(&g_logMutex);
    QStringList out = g_log;
    g_log.clear();
    return out;
}

bool logged(const QString &text)
{
    QMutexLocker lock(&g_logMutex);
    for (const QString &line : g_log)
        if (line.contains(text))
            return true;
    return false;
}

void writeConfig(bool writeThrough)
{
    QFile f(Config::Configuration::m_strDISK_APL + "/plcapi.ini");
    // QVERIFY returns from its own function with no value, so it fits a void helper. It ends only
    // this helper; the calling test goes on with the failure recorded.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(writeThrough ? "WriteThroughReadCache=1\n" : "WriteThroughReadCache=0\n");
}

} // namespace

class TestAppServicePlc : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlcSim::Simulator> m_sim;
    QByteArray m_address;

    // Returns a text instead of using QVERIFY, which cannot stand in a function with a result.
    // Each caller compares it with "RESULT_OK", so an error in the fixture or the simulator
    // appears in the test's output.
    QString start(const QString &fixture = QString::fromUtf8(kFixture))
    {
        m_sim.reset(new PlcSim::Simulator);
        const QString error = m_sim->loadFixtureText(fixture);
        if (!error.isEmpty())
            return error;
        if (!m_sim->start())
            return m_sim->errorString();
        // Kept in a member so that the pointer handed to initialize() stays valid after this
        // function returns.
        m_address = m_sim->address().toLatin1();
        const QString rc = AppService::initialize(m_address.constData(), "");
        // A failed start may leave no client. The timeout is shortened only after initialize(), so
        // a lost reply does not hold up the later tests for long.
        if (AppService::getPlcClient())
            AppService::getPlcClient()->SetTimeout(200 * TestSupport::peerWaitScale());
        return rc;
    }
    PlcDataMap *plc() { return AppService::getPlcData(); }
    // The first read stores nothing for the type TIME, so tA enters the map only with the first
    // cyclic report. That makes it the mark that the report has been stored.
    void firstReport() { QTRY_VERIFY(plc()->contains(kTag + "tA")); }

private slots:
    void initTestCase()
    {
        // The log folder must exist before the first start, which is expected to leave a log file
        // in it.
        QVERIFY(QDir().mkpath(Config::Configuration::m_strPROJECT_DIR + "/Log"));
        qInstallMessageHandler(captureMessages);
    }
    void init()
    {
        // Written anew for each row, because some tests switch write-through on and one removes
        // the file.
        writeConfig(false);
        takeLog();
    }
    void cleanup()
    {
        // The service ends while its peer still exists. After a test that has already called
        // finalize() this is a second call.
        AppService::finalize();
        m_sim.reset();
    }

    void startReadsEveryValidSymbol()
    {
        // Without a started service there is no cycle to change, so the call is refused; the same
        // call succeeds at the end of the test.
        QVERIFY(!AppService::setCycleTime(100));
        QCOMPARE(start(), QString("RESULT_OK"));
        QVERIFY(logged("AppService::Initialize"));
        // The variant types are part of the check: the 8-bit and 16-bit integers arrive as int,
        // DWORD as unsigned int, REAL as float, and LINT and ULINT as 64-bit types.
        const QList<QPair<QString, QVariant>> expected = {
            {"bA", QVariant(true)},
            {"siA", QVariant(-1)},
            {"usiA", QVariant(255)},
            {"iA", QVariant(-2)},
            {"uiA", QVariant(65535)},
            {"diA", QVariant(-100000)},
            {"dwA", QVariant(4000000000u)},
            {"rA", QVariant(1.5f)},
            {"lrA", QVariant(-2.25)},
            {"sA", QVariant(QString::fromUtf8("h\xc3\xa9llo"))},
            {"liA", QVariant(qlonglong(-5000000000LL))},
            {"uliA", QVariant(qulonglong(18000000000000000000ULL))},
        };
        for (const auto &e : expected) {
            const QVariant v = plc()->value(kTag + e.first);
            // The type is compared first because equal numbers of different types would pass the
            // comparison of values.
            QCOMPARE(v.userType(), e.second.userType());
            QCOMPARE(v, e.second);
        }
        // Right after the start the types without conversion and the symbol without a value have
        // no entry. This must be checked before the event loop runs and delivers the first report.
        for (const char *absent : {"tA", "dA", "lwA", "wsA", "diNone"})
            QVERIFY2(!plc()->contains(kTag + absent), absent);
        QCOMPARE(AppService::getPlcClient()->CycGetUpdateRate(AppService::getCycList()), 300ul);
        QVERIFY(QFile::exists(Config::Configuration::m_strPROJECT_DIR + "/Log/vorlaPlcLogger.log"));

        // The first report stores the types without conversion as empty values,
        // and the value that the first read did not have.
        firstReport();
        // The entry now exists but its value is invalid, so contains() and isValid() answer
        // differently for such a type.
        QVERIFY(!plc()->value(kTag + "dA").isValid());
        QVERIFY(plc()->contains(kTag + "lwA"));
        QCOMPARE(plc()->value(kTag + "diNone").toInt(), 0);

        QVERIFY(AppService::setCycleTime(100));
        QCOMPARE(AppService::getPlcClient()->CycGetUpdateRate(AppService::getCycList()), 100ul);
    }

    void changesArriveOnTheGuiThreadInOrder()
    {
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        // Longer than one cycle of 300, so that changes left over from the start do not reach the
        // spy.
        QTest::qWait(400);
        QSignalSpy spy(plc(), &PlcDataMap::valueChanged);
        QThread *signalThread = nullptr;
        // A direct connection runs the lambda in the thread that emits. An automatic one would
        // move the call to the receiver's thread and hide a signal sent from the wrong one.
        connect(
            plc(), &PlcDataMap::valueChanged, this, [&signalThread] { signalThread = QThread::currentThread(); },
            Qt::DirectConnection);
        QVERIFY(m_sim->setValues({{kSym + "diB", 77}, {kSym + "diA", 55}}));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 1000);
        // diB was named first in the call, but the signals follow the order of the fixture, where
        // diA stands before diB.
        QCOMPARE(spy[0][0].toString(), kTag + "diA");
        QCOMPARE(spy[1][0].toString(), kTag + "diB");
        QCOMPARE(spy[1][1].value<QVariant>().toInt(), 77);
        QCOMPARE(signalThread, QThread::currentThread());
        // More than two further cycles pass: a value that stays the same is not signalled again.
        QTest::qWait(700);
        QCOMPARE(spy.count(), 2);
    }

    // One report is stored whole before its changes are signalled: a handler of the
    // first change reads the report's later values. A handler that writes has the rest
    // of the report signalled within its write, in order, each change once.
    void reportIsStoredWholeBeforeItsChanges()
    {
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        QTest::qWait(400);
        QStringList signalled;
        QStringList seenByFirst;
        QStringList signalledWithinWrite;
        connect(
            plc(), &PlcDataMap::valueChanged, this,
            [&](const QString &name, const QVariant &) {
                signalled << name.mid(kTag.size());
                // Only the change of iA, the first of the three in the fixture, looks ahead and
                // writes. Without this test the later signals would write as well.
                if (name != kTag + "iA")
                    return;
                seenByFirst << plc()->value(kTag + "diA").toString() << plc()->value(kTag + "diB").toString();
                AppService::setValue(kTag + "uiA", 7);
                // Copied directly after setValue() returns. It already holds diA and diB, which
                // shows that the rest of the report was signalled inside the write.
                signalledWithinWrite = signalled;
            },
            Qt::DirectConnection);
        QVERIFY(m_sim->setValues({{kSym + "diB", 13}, {kSym + "iA", 11}, {kSym + "diA", 12}}));
        QTRY_COMPARE_WITH_TIMEOUT(signalled.size(), 3, 2000);
        QCOMPARE(seenByFirst, (QStringList {"12", "13"}));
        QCOMPARE(signalledWithinWrite, (QStringList {"iA", "diA", "diB"}));
        QCOMPARE(m_sim->value(kSym + "uiA").toInt(), 7);
        QTest::qWait(700);
        // The write makes uiA change too, and its signal may follow later. The filter leaves it
        // out and shows that none of the three came twice.
        QCOMPARE(signalled.filter(QRegularExpression("^(iA|diA|diB)$")), (QStringList {"iA", "diA", "diB"}));
    }

    void writesAreByteExact_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("bytes"); // empty: nothing sent
        QTest::addColumn<QString>("message");
        QTest::newRow("USINT -1") << "usiA" << QVariant(-1) << QByteArray::fromHex("ff") << QString();
        // The bytes go out with the lowest first: -2 is 0xFFFE and becomes fe ff. In the same way
        // 4000000001 is 0xEE6B2801 and becomes 01 28 6b ee.
        QTest::newRow("INT -2") << "iA" << QVariant(-2) << QByteArray::fromHex("feff") << QString();
        QTest::newRow("UINT 65535") << "uiA" << QVariant(65535) << QByteArray::fromHex("ffff") << QString();
        QTest::newRow("BOOL true") << "bA" << QVariant(true) << QByteArray::fromHex("01") << QString();
        QTest::newRow("REAL 1.5") << "rA" << QVariant(1.5) << QByteArray::fromHex("0000c03f") << QString();
        QTest::newRow("DWORD") << "dwA" << QVariant(4000000001u) << QByteArray::fromHex("01286bee") << QString();
        // The text takes five bytes in UTF-8, as the last letter needs two. The rest up to the
        // symbol's size of 255 is filled with zeros.
        QByteArray abc = QByteArray::fromHex("616263c3bc");
        abc.append(QByteArray(255 - abc.size(), '\0'));
        QTest::newRow("STRING") << "sA" << QVariant(QString::fromUtf8("abc\xc3\xbc")) << abc << QString();
        QByteArray longText;
        // Each letter takes two bytes, so 127 of them fill 254 and the 128th would be cut in half
        // at 255. It is left out whole and the last byte is zero.
        for (int i = 0; i < 127; ++i)
            longText += "\xc3\xbc";
        longText.append(QByteArray(255 - longText.size(), '\0'));
        QTest::newRow("STRING of 300 u-umlauts")
            << "sA" << QVariant(QString(300, QChar(0xFC))) << longText << QString();
        QTest::newRow("TIME") << "tA" << QVariant(1) << QByteArray() << "SetPlcValue: DATA TYPE TIME not supported";
        QTest::newRow("DATE") << "dA" << QVariant(1) << QByteArray() << "SetPlcValue: conversion not found for int";
        QTest::newRow("WSTRING") << "wsA" << QVariant("x") << QByteArray()
                                 << "SetPlcValue: conversion not found for QString";
        QTest::newRow("LWORD") << "lwA" << QVariant(1) << QByteArray() << "SetPlcValue: conversion not found for int";
        // An invalid value sends nothing and has no message to look for, unlike the unsupported
        // types above.
        QTest::newRow("empty value") << "diA" << QVariant() << QByteArray() << QString();
    }
    void writesAreByteExact()
    {
        QFETCH(QString, member);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        // Clears the simulator's record after the first report, so what is counted below belongs
        // to this one write.
        m_sim->clear();
        takeLog();
        AppService::setValue(kTag + member, value);
        // Read without waiting: the write has reached the simulator by the time setValue()
        // returns.
        const auto writes = m_sim->writes();
        if (bytes.isEmpty()) {
            QCOMPARE(writes.size(), 0);
            // Counts the requests as well, which shows that the value was stopped before sending
            // and not refused by the PLC.
            QCOMPARE(m_sim->requestCount(KV_MESSAGE_WRITE), 0);
            if (!message.isEmpty())
                QVERIFY2(logged(message), qPrintable(takeLog().join('|')));
            return;
        }
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes[0].name, kSym + member);
        QCOMPARE(writes[0].received, bytes);
    }

    void bitOperationsCountPlcWrites_data()
    {
        QTest::addColumn<int>("op"); // 0 bit, 1 range
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<QVariant>("written"); // invalid: no write reaches the PLC
        // On a PLC value an unchanged result is still written: the rows the HMI-value
        // table cannot tell apart from writing nothing.
        QTest::newRow("bit 40 writes back") << 0 << 40 << 1 << 0 << QVariant(9);
        QTest::newRow("bit -1 writes back") << 0 << -1 << 1 << 0 << QVariant(9);
        // 9 has bits 0 and 3 set; adding bit 1 gives 11.
        QTest::newRow("set bit 1") << 0 << 1 << 1 << 0 << QVariant(11);
        QTest::newRow("choices 0 writes nothing") << 1 << 4 << 0 << 2 << QVariant();
        QTest::newRow("first -1 writes nothing") << 1 << -1 << 3 << 2 << QVariant();
    }
    void bitOperationsCountPlcWrites()
    {
        QFETCH(int, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(QVariant, written);
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        QVERIFY(m_sim->setValue(kSym + "diA", 9));
        // The bit functions start from the value in the map, so the 9 must have arrived there
        // before they are called.
        QTRY_COMPARE(plc()->value(kTag + "diA"), QVariant(9));
        m_sim->clear();
        if (op == 0)
            AppService::setValueBit(kTag + "diA", a, b != 0);
        else
            AppService::setValueBitRange(kTag + "diA", a, b, c);
        const auto writes = m_sim->writes();
        if (!written.isValid()) {
            QCOMPARE(writes.size(), 0);
            QCOMPARE(m_sim->requestCount(KV_MESSAGE_WRITE), 0);
            return;
        }
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes[0].name, kSym + "diA");
        QCOMPARE(writes[0].value, written);
    }

    void writeThroughWinsOverAPendingItem()
    {
        // Has to come before start(): the configuration is in place when the service is
        // initialised.
        writeConfig(true);
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        // A cycle reports diA = 5, and that item waits for the GUI thread while the
        // write of 9 runs.
        QVERIFY(m_sim->setValue(kSym + "diA", 5));
        // The second further read request follows the one that already read the 5. Sleeping
        // instead of qWait() keeps this thread's events from running, so the report stays pending.
        const int reads = m_sim->requestCount(KV_MESSAGE_READ);
        while (m_sim->requestCount(KV_MESSAGE_READ) < reads + 2)
            QThread::msleep(10);
        QSignalSpy spy(plc(), &PlcDataMap::valueChanged);
        AppService::setValue(kTag + "diA", 9);
        QCOMPARE(plc()->value(kTag + "diA").toInt(), 9);
        // The pending 5 may be signalled on the way, so the number of signals is open; only the
        // last one has to carry 9.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.last()[1].value<QVariant>().toInt(), 9);
        QCOMPARE(m_sim->value(kSym + "diA").toInt(), 9);
        // Gives the held-back report and some cycles time to run; a late 5 must not replace the
        // written 9.
        QTest::qWait(800);
        QCOMPARE(plc()->value(kTag + "diA").toInt(), 9);
    }

    // Two bits of one word set one after the other while a confirmed write waits for
    // the PLC: the first bit's write waits behind it, cycles run meanwhile and read the
    // word without the bit. The second bit is set on the word the first one made, so
    // the PLC ends with both.
    void bitsSetWhileAWriteWaitsAreAllKept()
    {
        writeConfig(true);
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        QVERIFY(m_sim->setValue(kSym + "diA", 0));
        // Both sides must agree on 0 first, since the bits are built on the map's value.
        QTRY_COMPARE(plc()->value(kTag + "diA").toInt(), 0);
        // Every send of the confirmed write is lost.
        m_sim->dropWritesOf(kSym + "diB", 0, 1);
        QObject context;
        bool delivered = false;
        PlcConfirmation outcome;
        QVERIFY(
            AppService::postConfirmedWrite(kTag + "diB", 5, &context, [&delivered, &outcome](const PlcConfirmation &c) {
                outcome = c;
                delivered = true;
            }));
        AppService::setValueBit(kTag + "diA", 0, true);
        AppService::setValueBit(kTag + "diA", 1, true);
        QTRY_VERIFY_WITH_TIMEOUT(delivered, 10000);
        // Every send was dropped, so the callback still comes but reports that no answer was
        // received.
        QVERIFY(!outcome.answered);
        // Bit 0 makes 1 and bit 1 then makes 3. Had the second call started from the 0 read
        // meanwhile, the PLC would end with 2.
        QCOMPARE(m_sim->value(kSym + "diA").toInt(), 3);
        QTRY_COMPARE(plc()->value(kTag + "diA").toInt(), 3);
    }

    void refusedWriteRestoresThePreviousValue_data()
    {
        QTest::addColumn<bool>("writeThrough");
        QTest::addColumn<QVector<int>>("signalled");
        QTest::newRow("write-through off") << false << QVector<int>({3});
        // With write-through the new value 11 is stored and signalled at once, then the refusal
        // brings back 3. Without it only the 3 is signalled.
        QTest::newRow("write-through on") << true << QVector<int>({11, 3});
    }
    void refusedWriteRestoresThePreviousValue()
    {
        QFETCH(bool, writeThrough);
        QFETCH(QVector<int>, signalled);
        writeConfig(writeThrough);
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        QTest::qWait(50);
        QSignalSpy spy(plc(), &PlcDataMap::valueChanged);
        takeLog();
        AppService::setValue(kTag + "diRo", 11);
        // Checked without waiting: the old value is back when setValue() returns, not only with
        // the next cycle.
        QCOMPARE(plc()->value(kTag + "diRo").toInt(), 3);
        QVector<int> seen;
        // Other symbols may change during the test, so only the signals for diRo are collected, in
        // their order.
        for (const auto &args : spy)
            if (args[0].toString() == kTag + "diRo")
                seen << args[1].value<QVariant>().toInt();
        QCOMPARE(seen, signalled);
        QVERIFY(logged("SetPlcValue: Error while writing variables: 12"));
        QVERIFY(logged("namesToWrite: " + kSym + "diRo"));
    }

    void writeToASilentPlcKeepsThePlcValue()
    {
        QCOMPARE(start(), QString("RESULT_OK"));
        firstReport();
        // From here on no reply comes, so the write ends by the timeout set in start() and the map
        // keeps the 8 from the fixture.
        m_sim->setSilent(true);
        AppService::setValue(kTag + "diB", 99);
        QCOMPARE(plc()->value(kTag + "diB").toInt(), 8);
    }

    void startFailures_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("config");
        QTest::addColumn<bool>("simulator");
        QTest::addColumn<QString>("result");
        QTest::newRow("plcapi.ini missing") << QString(kFixture) << false << true << "SetConfig failed. Error code: -1";
        QTest::newRow("no simulator") << QString(kFixture) << true << false << "connection  failed -1";
        // The fixture holds only a comment line: it loads without error but has no symbols, and
        // the start then fails although the PLC answers.
        QTest::newRow("total 0") << "# nothing\n" << true << true << "connection  failed 5";
    }
    void startFailures()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, config);
        QFETCH(bool, simulator);
        QFETCH(QString, result);
        if (!config)
            QFile::remove(Config::Configuration::m_strDISK_APL + "/plcapi.ini");
        // A local simulator, so that start() below can create its own in m_sim while this one
        // still holds its address.
        PlcSim::Simulator sim;
        QCOMPARE(sim.loadFixtureText(fixture), QString());
        QVERIFY(sim.start());
        QByteArray address = sim.address().toLatin1();
        // A PLC that never answers; the address stays taken, so no other test's
        // simulator can answer in its place.
        sim.setSilent(!simulator);
        QCOMPARE(AppService::initialize(address.constData(), ""), result);
        // A failed start still leaves the maps in place, so reads keep working; finalize() is what
        // releases them.
        QVERIFY(AppService::getPlcData());
        if (result.startsWith("connection"))
            QVERIFY(logged("connection failed "));
        AppService::finalize();
        QVERIFY(!AppService::getPlcData());
        // The first row removed the file. A failed start followed by finalize() must leave nothing
        // that stops a normal start in the same process.
        writeConfig(false);
        QCOMPARE(start(), QString("RESULT_OK"));
    }

    void manySymbolsAndFinalizeDuringASlowCycle()
    {
        // The range 0 to 600 makes 601 symbols, one more than the 600 named in the expected
        // message.
        QCOMPARE(start("Application.GV_Visu.ar[0..600];DINT;1\n"), QString("RESULT_OK"));
        QVERIFY(logged("Symbollistelements > 600 => Image Version must be higher than 1.3.5 \nCurrent Elements : 601"));
        QCOMPARE(plc()->value(kTag + "ar[600]").toInt(), 1);
        // Replies now take longer than a cycle, so finalize() can come while a read still waits
        // for its answer. It has to end cleanly and release the maps all the same.
        m_sim->delayReplies(KV_MESSAGE_READ, 400);
        m_sim->setValue(kSym + "ar[5]", 6);
        QTest::qWait(100);
        AppService::finalize();
        QVERIFY(!AppService::getPlcData());
        QTest::qWait(50); // a posted drain, if any, died with the map
    }
};

PANEL_TEST_MAIN(TestAppServicePlc)
#include "tst_appservice_plc.moc"
