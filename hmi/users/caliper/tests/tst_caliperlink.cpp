/*
 * Runs the Cal* calls against a fake dongle and compares their return codes, the commands that
 * reach the fake and the callbacks that come back. Callbacks can arrive on another thread, so they
 * append text to lists under a mutex, and the tests poll copies of these lists. The Cal* calls
 * take no link handle, so link state can outlast one test. Tests that need an open link start with
 * open(), and cleanup() returns the link to state 0 and closes it before the fake is destroyed.
 */
#include "hmi/users/caliper/caliper.h"
#include "testing/support/testsupport.h"
#include "tools/fakedongle/fakedongle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>

// The caliper link against the scripted fake dongle on a pseudo-terminal.
namespace {

using FakeDongle::Dongle;

// Guards the three lists below, which the callbacks fill while the test thread reads them.
std::mutex g_mutex;
QStringList g_states; // "state,reason"
QStringList g_scans; // "address|name|length|rssi"
QStringList g_values; // "text|length"
// The value does not matter, only the address: it is the user data given to CalInit, while
// CalConnect gets &g_values. Two different pointers reveal a mix-up between the callbacks.
int g_userData = 42;

// A wrong pointer is written into the text instead of being checked here, so the failure shows up
// in a comparison on the test thread.
void stateCallback(CalState state, int reason, void *userData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_states << QString("%1,%2%3").arg(state).arg(reason).arg(userData == &g_userData ? "" : " (wrong user data)");
}

// CalScan takes no user data of its own, so the pointer expected here is the one from CalInit. The
// name is read by its length and does not rely on a terminating zero.
void scanCallback(const bd_addr_t *address, const char *name, int nameLength, int rssi, void *userData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_scans << QString("%1|%2|%3|%4%5")
                   .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(address->addr), 6).toHex()))
                   .arg(QString::fromLatin1(name, nameLength))
                   .arg(nameLength)
                   .arg(rssi)
                   .arg(userData == &g_userData ? "" : " (wrong user data)");
}

// Expects the pointer passed to CalConnect, unlike the other two callbacks.
void valueCallback(const char *value, int length, void *userData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_values << QString("%1|%2%3")
                    .arg(QString::fromLatin1(value, length))
                    .arg(length)
                    .arg(userData == &g_values ? "" : " (wrong user data)");
}

// Returns a copy made under the lock, so the caller can compare it while further callbacks append
// to the original.
QStringList states()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_states;
}

QStringList scans()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_scans;
}

// Inside TestCaliperLink the test slot of the same name hides this function, so it has to be
// called as ::values() there.
QStringList values()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_values;
}

void clearRecords()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_states.clear();
    g_scans.clear();
    g_values.clear();
}

// Linux lists one directory per thread of the process under /proc/self/task.
int threadCount()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Collects what the link prints on standard output while it lives.
class StdoutCapture
{
public:
    // Redirects descriptor 1 itself, so output from the link's threads is caught too. The flush
    // comes first, or text still buffered from before would end up in the file.
    StdoutCapture()
        : m_path(TestSupport::sandboxPath("/tmp/stdout-capture"))
    {
        std::fflush(stdout);
        m_saved = ::dup(1);
        const int fd = ::open(m_path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::close(fd);
    }
    // Puts standard output back even if a failed check leaves the test before text() is called.
    ~StdoutCapture() { restore(); }
    // Ends the capture before reading, since buffered text reaches the file only with the flush in
    // restore(). Whatever is printed afterwards goes to the real standard output.
    QString text()
    {
        restore();
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private:
    // May run twice, from text() and then from the destructor; m_saved is -1 once the descriptor
    // is back, and the second call does nothing.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Must come before dup2, while descriptor 1 still points to the file.
        std::fflush(stdout);
        ::dup2(m_saved, 1);
        ::close(m_saved);
        m_saved = -1;
    }
    QString m_path;
    int m_saved = -1;
};

// Stored in wire order: gap_connect_direct carries it as 665544332211.
const bd_addr_t kCaliper = {{0x66, 0x55, 0x44, 0x33, 0x22, 0x11}};

QByteArray hex(const QString &text)
{
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

class TestCaliperLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<Dongle> m_dongle;

    // A fresh fake and an open link; the link's first commands are consumed.
    bool open()
    {
        // Replaces a fake left from an earlier step of the same test.
        m_dongle = std::make_unique<Dongle>();
        if (!m_dongle->isValid())
            return false;
        if (CalInit(m_dongle->slavePath().toLocal8Bit().constData(), stateCallback, &g_userData) != 0)
            return false;
        // sm_set_parameters is the last of the three commands CalInit sends, so once it is there
        // the other two have arrived as well. Clearing them lets a later wait for
        // gap_end_procedure see only the one the test caused.
        const bool ready = m_dongle->waitForCommand("sm_set_parameters");
        m_dongle->clearCommands();
        return ready;
    }

    // Back to state 0 through a disconnection event, then closed.
    void close()
    {
        // A link still in a connected or connecting state would carry that state into the next
        // test. The event can only be sent while there is a working fake.
        if (CalGetCurrentState() != 0 && m_dongle && m_dongle->isValid()) {
            m_dongle->send(Dongle::connectionDisconnected(0, 0x0216));
            QTRY_COMPARE(CalGetCurrentState(), 0);
        }
        // The link is closed before the fake is destroyed; the other way round it would see a
        // hang-up and could report one more state.
        CalClose();
        m_dongle.reset();
    }

private slots:
    void init() { clearRecords(); }
    void cleanup() { close(); }

    // Goes through the calls with no open port first, then opens one and shows that the refused
    // calls left no commands waiting to be sent.
    void initAndClosedPort()
    {
        const QString missing = TestSupport::sandboxPath("/dev/ttyACM0");
        QCOMPARE(CalInit(missing.toLocal8Bit().constData(), stateCallback, &g_userData), -1);
        QCOMPARE(CalScan(scanCallback), 1);
        // A null callback gives -22 although the port is closed as well, so the argument is
        // checked before the port. CalConnect does the same with -4.
        QCOMPARE(CalScan(nullptr), -22);
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 1);
        QCOMPARE(CalConnect(kCaliper, nullptr, nullptr), -4);
        QCOMPARE(CalListDelete(7), 1);
        QCOMPARE(CalListClear(), 1);
        CalListEntry entries[2];
        QCOMPARE(CalListGet(entries, 2), 1);
        QCOMPARE(CalGetCurrentState(), 0);
        QCOMPARE(CalGetVersion(), 5);

        m_dongle = std::make_unique<Dongle>();
        QVERIFY(m_dongle->isValid());
        QVERIFY(m_dongle->commands().isEmpty());
        QCOMPARE(CalInit(m_dongle->slavePath().toLocal8Bit().constData(), stateCallback, &g_userData), 0);
        QVERIFY(m_dongle->waitForCommand("sm_set_parameters"));
        // Exactly these three, in this order: the scan, connect and list calls made above were
        // refused and not queued.
        QCOMPARE(m_dongle->commandNames(),
                 QStringList({"gap_end_procedure", "sm_set_bondable_mode", "sm_set_parameters"}));
        QCOMPARE(m_dongle->commands().at(1).payload, hex("01"));
        QCOMPARE(m_dongle->commands().at(2).payload, hex("000703"));
        // A second CalInit on an open link is refused; the size check further down confirms that
        // it sent no commands.
        QCOMPARE(CalInit(m_dongle->slavePath().toLocal8Bit().constData(), stateCallback, &g_userData), -106);

        // The scan callback stored while the port was closed still reports.
        m_dongle->send(Dongle::scanResponse(hex("010203040506"), -70, QByteArray()));
        // Without advertising data the name is empty and its length 0, but the device is still
        // reported.
        QTRY_COMPARE(scans(), QStringList {"010203040506||0|-70"});
        QCOMPARE(CalConnect(kCaliper, nullptr, nullptr), -4);
        QCOMPARE(CalGetCurrentState(), 0);
        QCOMPARE(m_dongle->commandNames().size(), 3);
        QVERIFY(states().isEmpty());
    }

    // Feeds one scan response after another and checks the name found in the advertising data.
    // That data is a row of structures, each a length byte, a type byte and the content, where the
    // length counts the type and the content. Type 0x09 carries the complete name.
    void scanWalk()
    {
        QVERIFY(open());
        QCOMPARE(CalScan(scanCallback), 0);
        QVERIFY(m_dongle->waitForCommand("gap_discover"));
        QCOMPARE(m_dongle->commandsNamed("gap_discover").first().payload, hex("02"));
        const QByteArray flags = Dongle::adStructure(0x01, hex("06"));
        // The text in what is printed on failure, because all cases run inside one test function.
        const struct
        {
            const char *what;
            QByteArray data;
            QString name;
        } cases[] = {
            {"name", flags + Dongle::adStructure(0x09, "SY295"), "SY295"},
            {"no name", flags + Dongle::adStructure(0xFF, hex("0102")), ""},
            {"empty data", QByteArray(), ""},
            {"shortened name only", Dongle::adStructure(0x08, "SY2"), ""},
            {"two names", Dongle::adStructure(0x09, "AAA") + flags + Dongle::adStructure(0x09, "BBBB"), "BBBB"},
            {"zero-length structures", hex("0000") + Dongle::adStructure(0x09, "SY295") + hex("00"), "SY295"},
            {"runs past the end", Dongle::adStructure(0x09, "AB") + hex("0a0978"), "AB"},
            {"runs past before a name", hex("0a09") + Dongle::adStructure(0x09, "CD"), ""},
            {"empty name", Dongle::adStructure(0x09, QByteArray()), ""},
        };
        // Grows by one line per case. Waiting for the count first means that last() belongs to the
        // case just sent.
        QStringList expected;
        for (const auto &c : cases) {
            // In "runs past the end" the length 0a claims 10 bytes but 2 follow, so the walk stops
            // and keeps AB. In "runs past before a name" the same claim meets 5 bytes, and the
            // walk ends before it gets to CD.
            m_dongle->send(Dongle::scanResponse(hex("112233445566"), -60, c.data));
            expected << QString("112233445566|%1|%2|-60").arg(c.name).arg(c.name.size());
            QTRY_COMPARE(scans().size(), expected.size());
            QVERIFY2(scans().last() == expected.last(), qPrintable(QString("%1: %2").arg(c.what, scans().last())));
        }
        // The same device again is reported again.
        m_dongle->send(Dongle::scanResponse(hex("112233445566"), -50, cases[0].data));
        QTRY_COMPARE(scans().size(), expected.size() + 1);
        QCOMPARE(scans().last(), QString("112233445566|SY295|5|-50"));
        CalStopScan();
        QVERIFY(m_dongle->waitForCommand("gap_end_procedure"));
        QVERIFY(states().isEmpty());
    }

    // Checks the text and length handed to the value callback. The fake is not scripted to
    // complete the connection here, so the link stays in state 1 and values are still delivered.
    void values()
    {
        QVERIFY(open());
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        // Compared without waiting: the state callback for 1 has run by the time CalConnect
        // returns.
        QCOMPARE(states(), QStringList {"1,0"});
        QCOMPARE(CalGetCurrentState(), 1);
        QVERIFY(m_dongle->waitForCommand("gap_connect_direct"));
        QCOMPARE(m_dongle->commandsNamed("gap_connect_direct").first().payload.toHex(),
                 QByteArray("665544332211013c004c0064000000"));
        QCOMPARE(CalGetConnectedAddress(), nullptr);
        StdoutCapture out;
        // Six bytes are sent, the text and its zero, and the callback gets length 5. A value of
        // one byte therefore gives length 0, as "7" does below, and an empty value gives 0 too.
        m_dongle->send(Dongle::attributeValue(0, 0x0024, QByteArray("12.34", 6)));
        // An unknown message with a payload: skipped whole, the stream stays in step.
        m_dongle->send(Dongle::event(9, 7, "12345"));
        m_dongle->send(Dongle::attributeValue(0, 0x0030, QByteArray("7")));
        m_dongle->send(Dongle::attributeValue(0, 0x0024, QByteArray()));
        // The values after the unknown message have arrived, so its error line must have been
        // printed before the capture is read.
        QTRY_COMPARE(::values(), QStringList({"12.34|5", "|0", "|0"}));
        QCOMPARE(out.text(), QString("ERROR: Unknown message received\n"));
    }

    void disconnection()
    {
        QVERIFY(open());
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        QVERIFY(m_dongle->waitForCommand("gap_connect_direct"));
        // 0x0208 is 520, the reason expected in the state text.
        m_dongle->send(Dongle::connectionDisconnected(0, 0x0208));
        QTRY_COMPARE(states(), QStringList({"1,0", "0,520"}));
        m_dongle->send(Dongle::connectionDisconnected(0, 0x0213));
        // The event after it is still read, but a disconnection in state 0 calls nothing.
        m_dongle->send(Dongle::attributeValue(0, 0x0024, QByteArray("1", 2)));
        // Events are read in order, so this value shows that the second disconnection has already
        // been processed.
        QTRY_COMPARE(::values().size(), 1);
        QCOMPARE(states(), QStringList({"1,0", "0,520"}));

        // CalDisconnect needs the connection handle of the connect response.
        CalDisconnect();
        // The absence of a command can only be shown by giving it time to arrive.
        QTest::qWait(100);
        QVERIFY(m_dongle->commandsNamed("connection_disconnect").isEmpty());
        // Differs from the 0 used in the events above, so the payload check below proves that the
        // handle came from the response.
        m_dongle->setConnectionHandle(3);
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        // The commands were not cleared, so the wait is for the second connect request.
        QVERIFY(m_dongle->waitForCommand("gap_connect_direct", 2));
        // The fake has seen the request, but the link still has to read the response with the
        // handle before CalDisconnect can use it.
        QTest::qWait(100);
        CalDisconnect();
        QVERIFY(m_dongle->waitForCommand("connection_disconnect"));
        QCOMPARE(m_dongle->commandsNamed("connection_disconnect").first().payload, hex("03"));
        QTRY_COMPARE(states(), QStringList({"1,0", "0,520", "1,0", "0,0"}));
        QVERIFY(m_dongle->waitForCommand("gap_end_procedure"));
        // A refused connect request.
        m_dongle->setResult("gap_connect_direct", 0x0181);
        // The call itself still succeeds, since the refusal comes later in the response: state 1
        // first, then 0 with 0x0181, which is 385.
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        QTRY_COMPARE(states(), QStringList({"1,0", "0,520", "1,0", "0,0", "1,0", "0,385"}));
    }

    void persistentStore()
    {
        QVERIFY(open());
        QList<QByteArray> dump;
        // Key 0x4003 gets three bytes of 03, so both the length and the content tell which key an
        // entry came from.
        for (int key = 0x4001; key <= 0x4005; ++key)
            dump << Dongle::psKey(uint16_t(key), QByteArray(key - 0x4000, char(key)));
        // The fake sends these events after the dump command. Key 0xFFFF marks the end of a dump
        // and is not counted as an entry.
        m_dongle->after("flash_ps_dump", dump + QList<QByteArray> {Dongle::psKey(0xFFFF, QByteArray())});
        CalListEntry entries[3] = {};
        // Five keys arrive for an array of three: the first three are kept and the result is the
        // number stored.
        QCOMPARE(CalListGet(entries, 3), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(int(entries[i].key), 0x4001 + i);
            QCOMPARE(entries[i].length, i + 1);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(entries[i].data), entries[i].length),
                     QByteArray(i + 1, char(0x4001 + i)));
        }

        // A value longer than an entry is cut to 64 bytes.
        m_dongle->after("flash_ps_dump",
                        {Dongle::psKey(0x4010, QByteArray(65, 'x')), Dongle::psKey(0xFFFF, QByteArray())});
        CalListEntry big[1] = {};
        {
            StdoutCapture out;
            QCOMPARE(CalListGet(big, 1), 1);
            QCOMPARE(out.text(), QString("Warning: data is greater than the specified space\n"));
        }
        QCOMPARE(big[0].length, 64);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(big[0].data), 64), QByteArray(64, 'x'));

        // A dump that never ends: the wait ends, a second request meanwhile is refused.
        const int waitMs = 1000;
        CalSetListGetTimeout(waitMs);
        // Two keys and no end marker, so only the timeout can end the call.
        m_dongle->after("flash_ps_dump", dump.mid(0, 2));
        std::unique_ptr<CalListEntry[]> hanging(new CalListEntry[5]());
        int result = 0;
        qint64 elapsed = 0;
        // CalListGet blocks until the dump ends or the time is up, so it needs a thread of its own
        // while the second request is made here.
        std::thread waiter([&] {
            QElapsedTimer timer;
            timer.start();
            result = CalListGet(hanging.get(), 5);
            elapsed = timer.elapsed();
        });
        // The third dump of this test; the two before it are still in the list.
        QVERIFY(m_dongle->waitForCommand("flash_ps_dump", 3));
        QTest::qWait(100);
        CalListEntry other[1];
        QCOMPARE(CalListGet(other, 1), -1);
        // After the join, result and elapsed can be read without a lock.
        waiter.join();
        QCOMPARE(result, -2);
        // With 1000 ms set, anything from 950 to 3000 ms passes, which leaves room for a busy
        // machine.
        QVERIFY2(elapsed >= waitMs - 50 && elapsed <= 3 * waitMs, qPrintable(QString::number(elapsed)));
        // Keys that come late are ignored: the caller's array is its own again.
        hanging.reset();
        m_dongle->send(Dongle::psKey(0x4020, "late"));
        QTest::qWait(200);
        m_dongle->after("flash_ps_dump", {Dongle::psKey(0x4030, "ab"), Dongle::psKey(0xFFFF, QByteArray())});
        CalListEntry again[2] = {};
        // The count is 1, so neither the late key nor those of the abandoned dump leak into the
        // new request.
        QCOMPARE(CalListGet(again, 2), 1);
        QCOMPARE(int(again[0].key), 0x4030);
        CalSetListGetTimeout(5000);

        // Clearing: erase all, then the link deletes every bonding.
        QCOMPARE(CalListDelete(0x4002), 0);
        QCOMPARE(CalListClear(), 0);
        QVERIFY(m_dongle->waitForCommand("sm_delete_bonding"));
        // The key 0x4002 low byte first.
        QCOMPARE(m_dongle->commandsNamed("flash_ps_erase").first().payload, hex("0240"));
        QCOMPARE(m_dongle->commandsNamed("sm_delete_bonding").first().payload, hex("ff"));
    }

    // The dongle goes away while connected: the link ends, reports it and opens again.
    void portHangUp()
    {
        // Taken before open(), so it includes neither the fake's thread nor those of the link.
        const int threadsBefore = threadCount();
        QVERIFY(open());
        m_dongle->scriptCaliper(true);
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        QTRY_COMPARE(CalGetCurrentState(), 6);
        m_dongle->closeMaster();
        // 65535 is the reason reported when the port is lost, in contrast to the codes that come
        // from the dongle.
        QTRY_COMPARE(states().last(), QString("0,65535"));
        QCOMPARE(states().count("0,65535"), 1);
        QCOMPARE(CalGetCurrentState(), 0);
        QCOMPARE(CalScan(scanCallback), 1);
        QCOMPARE(CalListClear(), 1);

        auto fresh = std::make_unique<Dongle>();
        // Opens again without a CalClose in between: the link has already given up the lost port
        // by itself.
        QCOMPARE(CalInit(fresh->slavePath().toLocal8Bit().constData(), stateCallback, &g_userData), 0);
        QVERIFY(fresh->waitForCommand("sm_set_parameters"));
        QCOMPARE(CalClose(), 0);
        // The readers have ended; the fresh fake's thread remains. A joined thread can
        // still be listed for a moment while the kernel finishes its exit, so the count
        // is given a little time; a reader left running stays listed and fails it.
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore + 1, 1000);
        // Hands the second fake to the fixture, so that cleanup() destroys it after closing the
        // link.
        m_dongle = std::move(fresh);
    }

    // A command that cannot be written: the call reports the closed port, the link ends.
    void writeFailure()
    {
        QVERIFY(open());
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        QVERIFY(m_dongle->waitForCommand("gap_connect_direct"));
        StdoutCapture out;
        m_dongle->closeMaster();
        // Returns 1 whether its own write fails or the link has already noticed the closed port.
        QCOMPARE(CalScan(scanCallback), 1);
        QTRY_COMPARE(states(), QStringList({"1,0", "0,65535"}));
        // The caller's write failed, or the reader saw the hang-up first.
        const QString printed = out.text();
        QVERIFY2(printed.contains("ERROR: Writing to serial port failed")
                     || printed.contains("ERROR: Reading header failed"),
                 qPrintable(printed));
        // Both the writer and the reader can notice the loss. The pause gives a second report time
        // to show up, and the size must still be 2.
        QTest::qWait(200);
        QCOMPARE(states().size(), 2);
        QCOMPARE(CalScan(scanCallback), 1);
        m_dongle = std::make_unique<Dongle>();
        QCOMPARE(CalInit(m_dongle->slavePath().toLocal8Bit().constData(), stateCallback, &g_userData), 0);
    }

    void firstAndSecondConnection()
    {
        QVERIFY(open());
        m_dongle->scriptCaliper(true);
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        // The first connection passes through each of these states, and the payloads below belong
        // to the steps between them.
        QTRY_COMPARE(states(), QStringList({"1,0", "3,0", "4,0", "5,0", "6,0"}));
        QVERIFY(m_dongle->waitForCommand("attclient_attribute_write"));
        QCOMPARE(m_dongle->commandsNamed("sm_encrypt_start").first().payload, hex("0001"));
        QCOMPARE(m_dongle->commandsNamed("attclient_read_by_group_type").first().payload, hex("000100ffff020028"));
        // The handles 0x0020 to 0x0030, a narrower range than the 0x0001 to 0xFFFF searched for
        // groups.
        QCOMPARE(m_dongle->commandsNamed("attclient_find_information").first().payload, hex("0020003000"));
        QCOMPARE(m_dongle->commandsNamed("attclient_attribute_write").first().payload, hex("002500020200"));
        const uint8_t *connected = CalGetConnectedAddress();
        QVERIFY(connected);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(connected), 6), hex("665544332211"));

        m_dongle->send(Dongle::connectionDisconnected(0, 0x0213));
        QTRY_COMPARE(states().last(), QString("0,531"));
        // Clears both records, so the second connection is judged on its own.
        clearRecords();
        m_dongle->clearCommands();
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        // States 4 and 5 are missing: the link goes straight from 3 to 6 and writes to handle
        // 0x0025 again without another group search.
        QTRY_COMPARE(states(), QStringList({"1,0", "3,0", "6,0"}));
        QVERIFY(m_dongle->waitForCommand("attclient_attribute_write"));
        QVERIFY(m_dongle->commandsNamed("attclient_read_by_group_type").isEmpty());
        QCOMPARE(m_dongle->commandsNamed("attclient_attribute_write").first().payload, hex("002500020200"));
    }

    void caliperWithoutService()
    {
        QVERIFY(open());
        m_dongle->scriptCaliper(false);
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        // The group search in state 4 finds no service, so the link returns to 0 with reason 0 and
        // does not go on to look for handles.
        QTRY_COMPARE(states(), QStringList({"1,0", "3,0", "4,0", "0,0"}));
        QVERIFY(m_dongle->commandsNamed("attclient_find_information").isEmpty());
        QCOMPARE(CalGetConnectedAddress(), nullptr);
        // A bonding failure returns to 0 with its code.
        m_dongle->after("gap_connect_direct", {Dongle::bondingFail(0, 0x0206)});
        QCOMPARE(CalConnect(kCaliper, valueCallback, &g_values), 0);
        // The list still holds the first attempt, so the new entries are the last two; 0x0206 is
        // 518.
        QTRY_COMPARE(states(), QStringList({"1,0", "3,0", "4,0", "0,0", "1,0", "0,518"}));
    }
};

PANEL_TEST_MAIN(TestCaliperLink)
#include "tst_caliperlink.moc"
