/*
 * Checks the BGAPI codec in both directions against bytes written out as hex. An output hook
 * collects what a ble_cmd_ call sends, and a table of hooks turns each decoded message into a line
 * of text. Neither kind of hook receives a context pointer, so both record into globals, which
 * init() clears before each test function and data row. A frame is a four-byte header, with the
 * payload length in its second byte, followed by the payload with its multi-byte numbers low byte
 * first.
 */
#include "hmi/users/caliper/bgapi.h"
#include "testing/support/testsupport.h"

#include <QRegularExpression>

#include <cstring>
#include <functional>
#include <memory>

// The BGAPI codec against hand-made bytes.
namespace {

// Header and payload of the sent commands, joined in the order in which they would go out, so that
// one comparison covers both.
QByteArray g_sent;
// Counted apart from the bytes, because g_sent alone could not tell one output call from two.
int g_outputCalls = 0;

// Stands in for the serial port. Returning 0 reports success, and the ble_cmd_ call passes that
// result on to its caller.
int recordOutput(uint8_t headerLength, const uint8_t *header, uint16_t payloadLength, const uint8_t *payload)
{
    ++g_outputCalls;
    g_sent.append(reinterpret_cast<const char *>(header), headerLength);
    // Commands without parameters, such as flash_ps_dump, have payload length 0, so the payload
    // pointer is not looked at for them.
    if (payloadLength)
        g_sent.append(reinterpret_cast<const char *>(payload), payloadLength);
    return 0;
}

// What the hooks saw: the message name and the decoded fields as text.
QStringList g_seen;

// Reads exactly a.len bytes, so a terminating zero inside a value stays visible: "12.34" with its
// zero gives 31322e333400.
QString hex(const uint8array &a)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(a.data), a.len).toHex());
}

// Keeps the bytes in stored order, which is also their order on the wire. The address is not
// turned round for reading.
QString hex(const bd_addr &a)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(a.addr), 6).toHex());
}

// Builds a table in which the recorded messages have a hook and the value-initialised rest stay
// empty. The field order in each text is the order the expected strings rely on. Byte-sized fields
// are promoted to int by arg(), so they appear as numbers and not as characters.
bglib_handlers recordingHandlers()
{
    bglib_handlers h {};
    h.rsp_flash_ps_erase_all = [] { g_seen << "rsp_flash_ps_erase_all"; };
    h.rsp_sm_set_bondable_mode = [] { g_seen << "rsp_sm_set_bondable_mode"; };
    h.rsp_connection_disconnect = [](const ble_msg_connection_disconnect_rsp_t *m) {
        g_seen << QString("rsp_connection_disconnect %1 %2").arg(m->connection).arg(m->result);
    };
    h.rsp_sm_encrypt_start = [](const ble_msg_sm_encrypt_start_rsp_t *m) {
        g_seen << QString("rsp_sm_encrypt_start %1 %2").arg(m->handle).arg(m->result);
    };
    h.rsp_sm_delete_bonding = [](const ble_msg_result_rsp_t *m) {
        g_seen << QString("rsp_sm_delete_bonding %1").arg(m->result);
    };
    h.rsp_gap_connect_direct = [](const ble_msg_gap_connect_direct_rsp_t *m) {
        g_seen << QString("rsp_gap_connect_direct %1 %2").arg(m->result).arg(m->connection_handle);
    };
    h.evt_flash_ps_key = [](const ble_msg_flash_ps_key_evt_t *m) {
        g_seen << QString("evt_flash_ps_key %1 %2").arg(m->key).arg(hex(m->value));
    };
    h.evt_connection_status = [](const ble_msg_connection_status_evt_t *m) {
        g_seen << QString("evt_connection_status %1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(m->connection)
                      .arg(m->flags)
                      .arg(hex(m->address))
                      .arg(m->address_type)
                      .arg(m->conn_interval)
                      .arg(m->timeout)
                      .arg(m->latency)
                      .arg(m->bonding);
    };
    h.evt_connection_disconnected = [](const ble_msg_connection_disconnected_evt_t *m) {
        g_seen << QString("evt_connection_disconnected %1 %2").arg(m->connection).arg(m->reason);
    };
    h.evt_attclient_procedure_completed = [](const ble_msg_attclient_procedure_completed_evt_t *m) {
        g_seen << QString("evt_attclient_procedure_completed %1 %2 %3")
                      .arg(m->connection)
                      .arg(m->result)
                      .arg(m->chrhandle);
    };
    h.evt_attclient_group_found = [](const ble_msg_attclient_group_found_evt_t *m) {
        g_seen << QString("evt_attclient_group_found %1 %2 %3 %4")
                      .arg(m->connection)
                      .arg(m->start)
                      .arg(m->end)
                      .arg(hex(m->uuid));
    };
    h.evt_attclient_find_information_found = [](const ble_msg_attclient_find_information_found_evt_t *m) {
        g_seen << QString("evt_attclient_find_information_found %1 %2 %3")
                      .arg(m->connection)
                      .arg(m->chrhandle)
                      .arg(hex(m->uuid));
    };
    h.evt_attclient_attribute_value = [](const ble_msg_attclient_attribute_value_evt_t *m) {
        g_seen << QString("evt_attclient_attribute_value %1 %2 %3 %4")
                      .arg(m->connection)
                      .arg(m->atthandle)
                      .arg(m->type)
                      .arg(hex(m->value));
    };
    h.evt_sm_bonding_fail = [](const ble_msg_sm_bonding_fail_evt_t *m) {
        g_seen << QString("evt_sm_bonding_fail %1 %2").arg(m->handle).arg(m->result);
    };
    // The rssi is a signed byte: c4 on the wire is 196 - 256 = -60 in the text.
    h.evt_gap_scan_response = [](const ble_msg_gap_scan_response_evt_t *m) {
        g_seen << QString("evt_gap_scan_response %1 %2 %3 %4 %5 %6")
                      .arg(m->rssi)
                      .arg(m->packet_type)
                      .arg(hex(m->sender))
                      .arg(m->address_type)
                      .arg(m->bond)
                      .arg(hex(m->data));
    };
    return h;
}

// Dispatches a whole frame (header and payload, as hex) through the given handlers.
int dispatchHex(const char *frameHex, const bglib_handlers &handlers)
{
    // The frame needs at least the four header bytes. With fewer, frame.size() - 4 is negative and
    // becomes a huge size_t.
    const QByteArray frame = QByteArray::fromHex(frameHex);
    // The payload size passed on is what really follows the header in the hex text, independent of
    // the length the header claims.
    return bglib_dispatch(reinterpret_cast<const uint8_t *>(frame.constData()),
                          reinterpret_cast<const uint8_t *>(frame.constData()) + 4, size_t(frame.size() - 4),
                          &handlers);
}

} // namespace

class TestBgapi : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The output hook
    // has to be set each time because outputFailureIsReported() leaves a null one behind.
    void init()
    {
        g_sent.clear();
        g_outputCalls = 0;
        g_seen.clear();
        bglib_set_output(recordOutput);
    }

    // The number in a row is an index into the commands array of commandsOnTheWire(), so a new row
    // and its lambda must be added at the same position. The bytes are compared as text with
    // toHex(), which gives lower-case digits without spaces; rows written with a space therefore
    // remove it.
    void commandsOnTheWire_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("bytes");
        // 0f is the payload length: 6 address bytes, 1 for the address type and four 16-bit
        // numbers make 15. The numbers 60, 76, 100 and 0 appear as 3c00, 4c00, 6400 and 0000.
        QTest::newRow("gap_connect_direct") << 0 << QByteArray("000f0603665544332211013c004c0064000000");
        // A byte array is preceded by its own length: 02, then 0028. With connection 00 and the
        // handles 0100 and ffff this makes 8 payload bytes.
        QTest::newRow("attclient_read_by_group_type") << 1 << QByteArray("00080401000100ffff020028");
        QTest::newRow("attclient_attribute_write") << 2 << QByteArray("000604050025000202 00").replace(" ", "");
        QTest::newRow("sm_set_parameters") << 3 << QByteArray("00030503000703");
        QTest::newRow("system_reset") << 4 << QByteArray("0001000000");
        QTest::newRow("flash_ps_dump") << 5 << QByteArray("00000101");
        QTest::newRow("flash_ps_erase_all") << 6 << QByteArray("00000102");
        // The key 0x1234 goes out low byte first, as 3412.
        QTest::newRow("flash_ps_erase") << 7 << QByteArray("000201053412");
        QTest::newRow("connection_disconnect") << 8 << QByteArray("0001030002");
        QTest::newRow("attclient_find_information") << 9 << QByteArray("00050403012000 3000").replace(" ", "");
        QTest::newRow("sm_encrypt_start") << 10 << QByteArray("000205000001");
        QTest::newRow("sm_set_bondable_mode") << 11 << QByteArray("0001050101");
        QTest::newRow("sm_delete_bonding") << 12 << QByteArray("00010502ff");
        QTest::newRow("gap_discover") << 13 << QByteArray("0001060202");
        QTest::newRow("gap_end_procedure") << 14 << QByteArray("00000604");
    }
    void commandsOnTheWire()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, bytes);
        const bd_addr addr = {{0x66, 0x55, 0x44, 0x33, 0x22, 0x11}};
        const uint8_t group[2] = {0x00, 0x28};
        const uint8_t on[2] = {0x02, 0x00};
        // The lambdas differ in type and some capture locals by reference, so std::function gives
        // them a common element type. They are called before the locals go out of scope.
        const std::function<int()> commands[] = {
            [&] { return ble_cmd_gap_connect_direct(&addr, 1, 60, 76, 100, 0); },
            [&] { return ble_cmd_attclient_read_by_group_type(0, 0x0001, 0xFFFF, 2, group); },
            [&] { return ble_cmd_attclient_attribute_write(0, 0x0025, 2, on); },
            [] { return ble_cmd_sm_set_parameters(0, 7, 3); },
            [] { return ble_cmd_system_reset(0); },
            [] { return ble_cmd_flash_ps_dump(); },
            [] { return ble_cmd_flash_ps_erase_all(); },
            [] { return ble_cmd_flash_ps_erase(0x1234); },
            [] { return ble_cmd_connection_disconnect(2); },
            [] { return ble_cmd_attclient_find_information(1, 0x0020, 0x0030); },
            [] { return ble_cmd_sm_encrypt_start(0, 1); },
            [] { return ble_cmd_sm_set_bondable_mode(1); },
            [] { return ble_cmd_sm_delete_bonding(0xFF); },
            [] { return ble_cmd_gap_discover(2); },
            [] { return ble_cmd_gap_end_procedure(); },
        };
        QCOMPARE(commands[command](), 0);
        // Header and payload must reach the output in one call, so no other command can come
        // between them at this level.
        QCOMPARE(g_outputCalls, 1);
        QCOMPARE(g_sent.toHex(), bytes);
    }

    // Both ways a command can fail to go out end in -1: the hook's own result is handed through,
    // and a missing hook is noticed instead of being called.
    void outputFailureIsReported()
    {
        bglib_set_output([](uint8_t, const uint8_t *, uint16_t, const uint8_t *) { return -1; });
        QCOMPARE(ble_cmd_gap_end_procedure(), -1);
        bglib_set_output(nullptr);
        QCOMPARE(ble_cmd_gap_discover(2), -1);
    }

    // Dispatches two frames with the same table and compares all fields at once, which also shows
    // that the hooks ran in the order of the frames.
    void decodesFields()
    {
        const bglib_handlers h = recordingHandlers();
        // connection_status: connection 1, flags 3, address, type 1, interval 60, timeout 100, latency 0, bonding 255
        QCOMPARE(dispatchHex("80100300010366554433221101"
                             "3c0064000000ff",
                             h),
                 int(BGLIB_HANDLED));
        // 2500 is handle 0x0025, or 37, then follow type 2 and length 6. The value's last byte is
        // a zero and is delivered with the rest.
        QCOMPARE(dispatchHex("800b04050025000206"
                             "31322e333400",
                             h),
                 int(BGLIB_HANDLED));
        QCOMPARE(g_seen,
                 QStringList({"evt_connection_status 1 3 665544332211 1 60 100 0 255",
                              "evt_attclient_attribute_value 0 37 2 31322e333400"}));
    }

    // Separates two cases that both call no hook: a message the codec does not know gives
    // BGLIB_UNKNOWN, while a known one whose hook is empty still counts as BGLIB_HANDLED.
    void unknownAndUnaskedMessages()
    {
        const bglib_handlers h = recordingHandlers();
        QCOMPARE(dispatchHex("80000907", h), int(BGLIB_UNKNOWN));
        QCOMPARE(dispatchHex("00020604"
                             "0000",
                             h),
                 int(BGLIB_HANDLED)); // gap_end_procedure: an empty hook
        // The events a dongle sends unasked around a connection are consumed.
        for (const char *unasked :
             {"80020301aabb", "800a030200010203040506070809", "8003040000 2500", "8004050400010203", "800206010203"})
            QCOMPARE(dispatchHex(QByteArray(unasked).replace(" ", "").constData(), h), int(BGLIB_HANDLED));
        QVERIFY(g_seen.isEmpty());
        // The length byte is 0 here although a scan response has a payload, so the name has to
        // come from the other header bytes.
        const uint8_t header[4] = {0x80, 0, 6, 0};
        QCOMPARE(QString(bglib_message_name(header)), QString("gap_scan_response"));
    }

    // Every message the link handles, whole and one byte short.
    void shortPayloadsAreDropped_data()
    {
        // The frames are spaced by field for reading; the test removes the spaces. Each frame's
        // length byte must match its payload, since the same header is used for the whole and the
        // shortened run.
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("seen");
        QTest::newRow("rsp connection_disconnect") << QByteArray("0003030000 0000") << "rsp_connection_disconnect 0 0";
        // The result bytes 06 02 are 0x0206, which is 518 in the text.
        QTest::newRow("rsp sm_encrypt_start") << QByteArray("000305000006 02") << "rsp_sm_encrypt_start 0 518";
        QTest::newRow("rsp sm_delete_bonding") << QByteArray("000205020000") << "rsp_sm_delete_bonding 0";
        QTest::newRow("rsp gap_connect_direct") << QByteArray("000306030000 05") << "rsp_gap_connect_direct 0 5";
        // The key 01 80 is 0x8001 and must show as 32769; read as a signed number it would be
        // negative.
        QTest::newRow("evt flash_ps_key") << QByteArray("80060100 0180 03 aabbcc") << "evt_flash_ps_key 32769 aabbcc";
        QTest::newRow("evt connection_status") << QByteArray("80100300 0001 665544332211 01 3c00 6400 0000 ff")
                                               << "evt_connection_status 0 1 665544332211 1 60 100 0 255";
        QTest::newRow("evt connection_disconnected")
            << QByteArray("80030304 00 0802") << "evt_connection_disconnected 0 520";
        QTest::newRow("evt attclient_procedure_completed")
            << QByteArray("80050401 00 0000 3000") << "evt_attclient_procedure_completed 0 0 48";
        QTest::newRow("evt attclient_group_found")
            << QByteArray("80080402 00 2000 3000 02 0018") << "evt_attclient_group_found 0 32 48 0018";
        QTest::newRow("evt attclient_find_information_found")
            << QByteArray("80060404 00 2500 02 0229") << "evt_attclient_find_information_found 0 37 0229";
        QTest::newRow("evt attclient_attribute_value")
            << QByteArray("800b0405 00 2500 02 06 31322e333400") << "evt_attclient_attribute_value 0 37 2 31322e333400";
        QTest::newRow("evt sm_bonding_fail") << QByteArray("80030501 00 0602") << "evt_sm_bonding_fail 0 518";
        QTest::newRow("evt gap_scan_response") << QByteArray("80110600 c4 00 665544332211 01 ff 06 0509 53593239")
                                               << "evt_gap_scan_response -60 0 665544332211 1 255 050953593239";
    }
    void shortPayloadsAreDropped()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, seen);
        // QFETCH made a local copy, so the row's own data stays as it was.
        frame.replace(" ", "");
        QByteArray bytes = QByteArray::fromHex(frame);
        const bglib_handlers h = recordingHandlers();
        const uint8_t *data = reinterpret_cast<const uint8_t *>(bytes.constData());
        // The whole frame goes first, to prove that the row is valid and that its hook runs.
        // Without this step a drop below could come from a badly written row.
        QCOMPARE(bglib_dispatch(data, data + 4, size_t(bytes.size() - 4), &h), int(BGLIB_HANDLED));
        QCOMPARE(g_seen, QStringList {seen});
        g_seen.clear();

        // One byte short, in a buffer of its own so that AddressSanitizer sees a read past it.
        const size_t shortLength = size_t(bytes.size() - 5);
        // The size is exact so that the first byte past the payload lies outside the allocation.
        // The fallback to 1 covers a payload of a single byte, which would leave nothing after the
        // cut.
        std::unique_ptr<uint8_t[]> cut(new uint8_t[shortLength ? shortLength : 1]);
        std::memcpy(cut.get(), data + 4, shortLength);
        // Has to be registered before the dispatch. Qt Test also fails the row if the warning does
        // not come, so this checks that the drop is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^BGAPI (event|response) \\w+ dropped"));
        // The header still states the full length while the size argument is one less; for
        // sm_delete_bonding the header says 2 and the size is 1.
        QCOMPARE(bglib_dispatch(data, cut.get(), shortLength, &h), int(BGLIB_DROPPED));
        QVERIFY(g_seen.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the definition.
PANEL_TEST_MAIN(TestBgapi)
#include "tst_bgapi.moc"
