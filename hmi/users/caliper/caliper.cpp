/*
 * Runs the link to a caliper through the serial dongle. The Cal functions write commands on the
 * caller's thread, while one reader thread reads messages, dispatches them through kHandlers and
 * lets the handlers send the follow-up command. A new connection goes through states 1, 3, 4, 5
 * and 6; once the configuration handle is known, 3 leads straight to 6. CalInit has to open the
 * port and start the reader before other calls can send. When both locks are needed,
 * g_lifecycleMutex is taken before g_outputMutex, and the reader is joined before g_outputMutex is
 * taken, because its handlers need that lock to send.
 */
#include "hmi/users/caliper/caliper.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// ---- process-wide state ---------------------------------------------------------------

std::atomic<int> serial_handle {-1};
// Is -1 while no connection is known. The connect response and each status event set it, and the
// disconnected event clears it.
std::atomic<int> connectionHandle {-1};
// Changed by callers and by the reader; exchange() tells a thread whether it made the change and
// so has to report it.
std::atomic<int> _state {0};
std::atomic<CalStateCallback> _stateCallback {nullptr};
// Handed to both the state and the scan callback; the value callback has its own pointer.
std::atomic<void *> _userData {nullptr};
std::atomic<CalScanCallback> _scanCallback {nullptr};
std::atomic<CalValueCallback> _valueCallback {nullptr};
std::atomic<void *> _userDataValueCallback {nullptr};
uint8_t connect_addr[6] = {};

// The caliper's service and its handles; kept for every later connection of the
// process once found.
std::atomic<uint16_t> thermometer_handle_start {0};
// In all four handles 0 means not found yet, which works because attribute handles start at 1.
std::atomic<uint16_t> thermometer_handle_end {0};
std::atomic<uint16_t> thermometer_handle_configuration {0};
std::atomic<uint16_t> thermometer_handle_measurement {0};

// The persistent-store request, shared by CalListGet and the reader thread.
std::mutex g_listMutex;
std::condition_variable g_listDone;
// False exactly while a CalListGet is running. It serves as the busy flag, as the condition of
// g_listDone and as permission for the reader to write into _currentList.
bool isListRequestFinished = true;
CalListEntry *_currentList = nullptr;
int _maxListlength = 0;
int _currentListLength = 0;
std::atomic<int> g_listTimeoutMs {5000};

// One command at a time on the port; also guards closing the port.
std::mutex g_outputMutex;
// Serialises starting, joining and closing.
std::mutex g_lifecycleMutex;
std::thread _thread;
std::atomic<bool> g_stopReader {false};
// True also before the first start. The reader sets it as its last step, so a join after seeing it
// true hardly waits.
std::atomic<bool> g_readerEnded {true};
// Lets output tell the reader from a caller, since the two clean up differently after a failed
// write.
thread_local bool t_onReader = false;
// Set by output on the reader thread when a write failed and it closed the port.
thread_local bool t_readerClosedPort = false;

const uint8_t kPrimaryServiceUuid[2] = {0x00, 0x28};
// Kept in the byte order in which the group event carries the UUID, so a plain memcmp can compare
// them.
const uint8_t kCaliperServiceUuid[16] = {0x40, 0x28, 0x05, 0x30, 0xae, 0x7d, 0x33, 0x4c,
                                         0x0e, 0x6d, 0xaf, 0xca, 0x00, 0x50, 0xb2, 0xc1};
const uint16_t kClientConfigurationUuid = 0x2902;
const uint16_t kMeasurementUuid = 0x2A1C;
const uint8_t kIndicationsOn[2] = {0x02, 0x00};
const uint8_t kEncryptedFlag = 0x02;
const uint8_t kConnectedFlag = 0x01;
// Applies separately to a header and to its payload.
const int kReadTimeoutMs = 5000;
const int kPollPeriodMs = 100;

void print(const char *text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void callState(int state, int reason)
{
    if (CalStateCallback callback = _stateCallback.load())
        callback(state, reason, _userData.load());
}

// State 0; the callback only when the state was not 0 already.
void enterIdle(int reason)
{
    // The exchange lets only one thread report the end of a link, even when, for example, a
    // disconnection event and a failed write meet.
    if (_state.exchange(0) != 0)
        callState(0, reason);
}

// Closes the port; the caller holds g_outputMutex. The result of close, 0 when closed.
int closePortLocked()
{
    // The handle becomes -1 before the close, so a second call finds nothing to close and returns
    // 0.
    const int fd = serial_handle.exchange(-1);
    if (fd < 0)
        return 0;
    return ::close(fd);
}

// BGLib's output hook: the header and the payload as one unit.
int output(uint8_t headerLength, const uint8_t *header, uint16_t payloadLength, const uint8_t *payload)
{
    // Held over both writes; otherwise the bytes of two threads' commands could mix on the port.
    std::lock_guard<std::mutex> lock(g_outputMutex);
    if (serial_handle.load() < 0)
        return -1;
    if (uart_tx(headerLength, header) < 0 || (payloadLength && uart_tx(payloadLength, payload) < 0)) {
        print("ERROR: Writing to serial port failed\n");
        // On a caller's thread the port stays open here, because the reader may be polling it;
        // failLink stops the reader first and then closes.
        if (t_onReader) {
            // The reader ends the link itself; the next Cal call joins it.
            closePortLocked();
            t_readerClosedPort = true;
        }
        return -1;
    }
    return 0;
}

// Joins the reader once it has ended by itself. Caller holds g_lifecycleMutex.
void reapReaderLocked()
{
    // A reader that is still running is left alone, so this does not block for long. A thread
    // cannot join itself, hence the id check.
    if (_thread.joinable() && g_readerEnded.load() && _thread.get_id() != std::this_thread::get_id())
        _thread.join();
}

// Called first by the commands of the interface, so that a reader which ended after a port failure
// is joined at the next call.
void reapReader()
{
    std::lock_guard<std::mutex> lock(g_lifecycleMutex);
    reapReaderLocked();
}

// Stops the reader and waits for it. Caller holds g_lifecycleMutex.
void stopReaderLocked()
{
    if (!_thread.joinable())
        return;
    // uart_rx looks at this flag before each poll, so a waiting reader notices it within about
    // kPollPeriodMs. On the reader thread itself the flag is only set and the join left out.
    g_stopReader.store(true);
    if (_thread.get_id() != std::this_thread::get_id())
        _thread.join();
}

// A caller's command could not be written: end the reader, close the port, state 0.
void failLink()
{
    {
        std::lock_guard<std::mutex> lock(g_lifecycleMutex);
        // The order matters: the reader may be waiting for g_outputMutex inside output, so joining
        // it with that lock held would deadlock, and closing first would take the port away under
        // its poll.
        stopReaderLocked();
        std::lock_guard<std::mutex> out(g_outputMutex);
        closePortLocked();
    }
    // Runs after both locks are released, so the state callback does not execute under them.
    enterIdle(CAL_REASON_LINK_LOST);
}

bool portOpen()
{
    return serial_handle.load() >= 0;
}

// ---- reading ----------------------------------------------------------------------------

enum ReadResult {
    // The values of zero or below let the reader loop go on; the positive ones end it.
    ReadMessage = 0,
    ReadTimeout = -1,
    ReadUnknown = -2,
    ReadDropped = -3,
    ReadFailed = 1,
    ReadStopped = 2
};

int read_message();

// Reads messages until a stop request or a port failure. Timeouts, unknown messages and dropped
// messages just lead to the next read.
void KvThreadFunction()
{
    t_onReader = true;
    t_readerClosedPort = false;
    bool failed = false;
    for (;;) {
        const int result = read_message();
        if (result == ReadStopped)
            break;
        // A handler's failed write has already closed the port inside output, and read_message
        // does not report that, so the flag is checked after each message.
        if (t_readerClosedPort) {
            failed = true;
            break;
        }
        if (result == ReadFailed) {
            std::lock_guard<std::mutex> out(g_outputMutex);
            closePortLocked();
            failed = true;
            break;
        }
    }
    // Comes before g_readerEnded is set, so the idle callback has returned before another thread
    // can take the reader for finished. After a stop request nothing is reported here; failLink
    // does that itself.
    if (failed)
        enterIdle(CAL_REASON_LINK_LOST);
    g_readerEnded.store(true);
}

// ---- handlers of the link (reader thread) --------------------------------------------------

void enable_indications(uint8_t connection)
{
    ble_cmd_attclient_attribute_write(connection, thermometer_handle_configuration.load(), sizeof kIndicationsOn,
                                      kIndicationsOn);
}

// Walks the advertising data, a chain of structures made of a length byte, a type byte and the
// content, where the length counts the type. The bytes 05 09 41 42 43 44 give structureLength 5,
// nameLength 4 and the name "ABCD", and pos moves on by 6. A packet without a name is still
// reported, with an empty string and length 0. The name lives in a local buffer, so the callback
// has to copy it to keep it.
void ble_evt_gap_scan_response(const ble_msg_gap_scan_response_evt_t *msg)
{
    char name[256];
    int nameLength = 0;
    name[0] = 0;
    const uint8_t *data = msg->data.data;
    const int length = msg->data.len;
    int pos = 0;
    while (pos < length) {
        const int structureLength = data[pos];
        if (structureLength == 0) {
            ++pos;
            continue;
        }
        // A structure that claims more bytes than remain ends the walk. It also bounds the copy:
        // with at most 255 data bytes a name has at most 253, so it fits the buffer with its
        // terminator.
        if (pos + 1 + structureLength > length)
            break;
        // Type 0x09 is the complete local name; if it occurs twice, the later one wins.
        if (data[pos + 1] == 0x09) {
            nameLength = structureLength - 1;
            std::memcpy(name, data + pos + 2, size_t(nameLength));
            name[nameLength] = 0;
        }
        pos += 1 + structureLength;
    }
    if (CalScanCallback callback = _scanCallback.load())
        callback(&msg->sender, name, nameLength, msg->rssi, _userData.load());
}

// A result of 0 only means that the attempt has started, so the state stays 1. The handle is
// stored now so that CalDisconnect can already use it.
void ble_rsp_gap_connect_direct(const ble_msg_gap_connect_direct_rsp_t *msg)
{
    if (msg->result != 0)
        enterIdle(msg->result);
    else
        connectionHandle.store(msg->connection_handle);
}

// Usually acts twice per connection. With flags 0x01 the link is not encrypted and encryption is
// requested; its response sets state 3. A later event with flags 0x03 then passes both tests and
// starts discovery or listening.
void ble_evt_connection_status(const ble_msg_connection_status_evt_t *msg)
{
    connectionHandle.store(msg->connection);
    if (!(msg->flags & kEncryptedFlag)) {
        ble_cmd_sm_encrypt_start(msg->connection, 1);
        return;
    }
    // Requiring state 3 keeps further status events in states 4 to 6 from starting the discovery
    // again.
    if (!(msg->flags & kConnectedFlag) || _state.load() != 3)
        return;
    // The handles are known from an earlier connection, so states 4 and 5 are skipped.
    if (thermometer_handle_configuration.load() != 0) {
        _state.store(6);
        callState(6, 0);
        enable_indications(msg->connection);
    } else {
        _state.store(4);
        callState(4, 0);
        // Searches the whole handle range for primary services; each one arrives as a group_found
        // event and procedure_completed ends the search.
        ble_cmd_attclient_read_by_group_type(msg->connection, 0x0001, 0xFFFF, sizeof kPrimaryServiceUuid,
                                             kPrimaryServiceUuid);
    }
}

void ble_rsp_sm_encrypt_start(const ble_msg_sm_encrypt_start_rsp_t *msg)
{
    if (msg->result != 0) {
        enterIdle(msg->result);
        return;
    }
    if (_state.exchange(3) != 3)
        callState(3, 0);
}

void ble_evt_sm_bonding_fail(const ble_msg_sm_bonding_fail_evt_t *msg)
{
    enterIdle(msg->result);
}

// Only notes the handle range of the matching service. The next step waits for
// procedure_completed, which takes a nonzero start handle as the sign that the service was found.
void ble_evt_attclient_group_found(const ble_msg_attclient_group_found_evt_t *msg)
{
    if (_state.load() != 4 || msg->uuid.len != sizeof kCaliperServiceUuid)
        return;
    if (std::memcmp(msg->uuid.data, kCaliperServiceUuid, sizeof kCaliperServiceUuid) != 0)
        return;
    thermometer_handle_start.store(msg->start);
    thermometer_handle_end.store(msg->end);
}

void ble_evt_attclient_find_information_found(const ble_msg_attclient_find_information_found_evt_t *msg)
{
    if (msg->uuid.len != 2)
        return;
    // 16-bit UUIDs arrive low byte first: 0x02, 0x29 gives 0x2902.
    const uint16_t uuid = static_cast<uint16_t>(msg->uuid.data[0] | (msg->uuid.data[1] << 8));
    if (uuid == kMeasurementUuid)
        thermometer_handle_measurement.store(msg->chrhandle);
    else if (uuid == kClientConfigurationUuid && thermometer_handle_configuration.load() == 0)
        thermometer_handle_configuration.store(msg->chrhandle);
}

// The same event ends the service search and the attribute search, so the state tells which one
// finished. In state 6 it is ignored, which covers the end of the write that turns indications on.
void ble_evt_attclient_procedure_completed(const ble_msg_attclient_procedure_completed_evt_t *msg)
{
    const int state = _state.load();
    if (state == 4) {
        if (thermometer_handle_start.load() != 0) {
            _state.store(5);
            callState(5, 0);
            ble_cmd_attclient_find_information(msg->connection, thermometer_handle_start.load(),
                                               thermometer_handle_end.load());
        } else {
            // The search ended without the caliper's service. The reason passed on is the
            // procedure's result, which may be 0 if the search itself went well.
            _state.store(0);
            callState(0, msg->result);
        }
    } else if (state == 5) {
        // Indications can only be turned on through the configuration handle, so finding it
        // decides between state 6 and state 0.
        if (thermometer_handle_configuration.load() != 0) {
            _state.store(6);
            callState(6, 0);
            enable_indications(msg->connection);
        } else {
            _state.store(0);
            callState(0, msg->result);
        }
    }
}

// The reported length leaves out the last byte of the value: 8 received bytes are reported as 7,
// and an empty value as 0. The pointer goes to the received bytes, which carry no added
// terminator, so the callback has to rely on the length.
void ble_evt_attclient_attribute_value(const ble_msg_attclient_attribute_value_evt_t *msg)
{
    CalValueCallback callback = _valueCallback.load();
    if (!callback)
        return;
    const int length = msg->value.len > 0 ? msg->value.len - 1 : 0;
    callback(reinterpret_cast<const char *>(msg->value.data), length, _userDataValueCallback.load());
}

void ble_evt_connection_disconnected(const ble_msg_connection_disconnected_evt_t *msg)
{
    enterIdle(msg->reason);
    connectionHandle.store(-1);
}

// Also ends a connection attempt that is still under way. A disconnected event that follows finds
// state 0 and does not call the state callback again.
void ble_rsp_connection_disconnect(const ble_msg_connection_disconnect_rsp_t *)
{
    ble_cmd_gap_end_procedure();
    enterIdle(0);
}

// Second step of the setup begun by CalInit: the security parameters are sent once the dongle has
// answered the bondable mode command.
void ble_rsp_sm_set_bondable_mode()
{
    ble_cmd_sm_set_parameters(0, 7, 3);
}

void ble_rsp_sm_set_parameters()
{ }

void ble_rsp_sm_delete_bonding(const ble_msg_result_rsp_t *)
{ }

// Continues CalListClear: the bondings are deleted only after the dongle has answered the erase
// command.
void ble_rsp_flash_ps_erase_all()
{
    ble_cmd_sm_delete_bonding(0xFF);
}

void ble_evt_flash_ps_key(const ble_msg_flash_ps_key_evt_t *msg)
{
    std::lock_guard<std::mutex> lock(g_listMutex);
    if (isListRequestFinished)
        return; // a dump nobody waits for
    // Key 0xFFFF marks the end of the dump and wakes CalListGet; it is not stored as an entry.
    if (msg->key == 0xFFFF) {
        isListRequestFinished = true;
        g_listDone.notify_all();
        return;
    }
    // Entries beyond the caller's capacity are skipped, but the request still runs until the end
    // marker.
    if (_currentListLength >= _maxListlength)
        return;
    CalListEntry &entry = _currentList[_currentListLength];
    int length = msg->value.len;
    // An 80-byte value, for instance, is stored as its first 64 bytes with length 64.
    if (length > int(sizeof entry.data)) {
        print("Warning: data is greater than the specified space\n");
        length = sizeof entry.data;
    }
    entry.key = msg->key;
    entry.length = length;
    std::memcpy(entry.data, msg->value.data, size_t(length));
    ++_currentListLength;
}

// Hooks not assigned here stay null through the empty initialiser, so their messages are consumed
// and count as handled.
const bglib_handlers kHandlers = [] {
    bglib_handlers h {};
    h.rsp_connection_disconnect = ble_rsp_connection_disconnect;
    h.rsp_sm_encrypt_start = ble_rsp_sm_encrypt_start;
    h.rsp_sm_set_bondable_mode = ble_rsp_sm_set_bondable_mode;
    h.rsp_sm_delete_bonding = ble_rsp_sm_delete_bonding;
    h.rsp_sm_set_parameters = ble_rsp_sm_set_parameters;
    h.rsp_gap_connect_direct = ble_rsp_gap_connect_direct;
    h.rsp_flash_ps_erase_all = ble_rsp_flash_ps_erase_all;
    h.evt_flash_ps_key = ble_evt_flash_ps_key;
    h.evt_connection_status = ble_evt_connection_status;
    h.evt_connection_disconnected = ble_evt_connection_disconnected;
    h.evt_attclient_procedure_completed = ble_evt_attclient_procedure_completed;
    h.evt_attclient_group_found = ble_evt_attclient_group_found;
    h.evt_attclient_find_information_found = ble_evt_attclient_find_information_found;
    h.evt_attclient_attribute_value = ble_evt_attclient_attribute_value;
    h.evt_sm_bonding_fail = ble_evt_sm_bonding_fail;
    h.evt_gap_scan_response = ble_evt_gap_scan_response;
    return h;
}();

int read_message()
{
    uint8_t header[4];
    uint8_t data[256];
    int result = uart_rx(sizeof header, header, kReadTimeoutMs);
    if (result == -2)
        return ReadStopped;
    // No header within the time is normal on a quiet link, so the reader simply tries again.
    if (result == 0)
        return ReadTimeout;
    if (result < 0) {
        std::printf("ERROR: Reading header failed. Error code:%d\n", errno);
        std::fflush(stdout);
        return ReadFailed;
    }
    // One length byte gives at most 255, which fits the 256-byte buffer.
    const int length = header[1];
    // An empty payload must skip the read: uart_rx returns 0 for length 0, which would be taken
    // for a timeout below.
    if (length != 0) {
        result = uart_rx(length, data, kReadTimeoutMs);
        if (result == -2)
            return ReadStopped;
        // Unlike for the header, a timeout here is a failure: with part of a message missing, the
        // next bytes could not be matched to a header.
        if (result <= 0) {
            std::printf("ERROR: Reading data failed. Error code:%d\n", result < 0 ? errno : 0);
            std::fflush(stdout);
            return ReadFailed;
        }
    }
    const int dispatched = bglib_dispatch(header, data, size_t(length), &kHandlers);
    if (dispatched == BGLIB_UNKNOWN) {
        print("ERROR: Unknown message received\n");
        return ReadUnknown;
    }
    return dispatched == BGLIB_HANDLED ? ReadMessage : ReadDropped;
}

} // namespace

extern "C" {

// ---- serial port -------------------------------------------------------------------------

int uart_open(const char *path)
{
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Sets 115200 baud, 8 data bits, no parity, one stop bit and no flow control. Input and output
    // translation are turned off because the protocol is binary; with ICRNL, for example, a 0x0D
    // byte would arrive as 0x0A. If the settings cannot be read, the port is used as it is.
    struct termios options;
    if (tcgetattr(fd, &options) == 0) {
        cfsetispeed(&options, B115200);
        cfsetospeed(&options, B115200);
        options.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS | HUPCL);
        options.c_cflag |= CS8 | CREAD | CLOCAL;
        options.c_iflag &= ~(IXON | IXOFF | IXANY | INLCR | ICRNL | IGNCR | INPCK | ISTRIP | PARMRK | IGNPAR);
        options.c_oflag &= ~(OPOST | ONLCR | OCRNL);
        options.c_lflag &= ~(ECHO | ECHOE | ECHONL | ICANON | ISIG | IEXTEN);
        std::memset(options.c_cc, 0, sizeof options.c_cc);
        options.c_cc[VMIN] = 1;
        options.c_cc[VTIME] = 0;
        // TCSAFLUSH also discards input not yet read, so old bytes are not taken for a header.
        tcsetattr(fd, TCSAFLUSH, &options);
    }
    serial_handle.store(fd);
    return 0;
}

// Takes g_outputMutex itself, so code that already holds it has to call closePortLocked instead.
int uart_close()
{
    std::lock_guard<std::mutex> lock(g_outputMutex);
    return closePortLocked();
}

int uart_is_open()
{
    return portOpen() ? 1 : 0;
}

// Repeats until all bytes are out, since write may accept only a part. It takes no lock; output
// holds g_outputMutex around it.
int uart_tx(int length, const unsigned char *data)
{
    const int fd = serial_handle.load();
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return -1;
        data += written;
        length -= int(written);
    }
    return 0;
}

// Waits with poll() in short periods so that a stop request ends it soon: n when all
// bytes arrived, 0 when the time ran out first, -1 on a read error or a hang-up, -2
// when the reader was asked to stop.
int uart_rx(int length, unsigned char *data, int timeoutMs)
{
    if (length <= 0)
        return 0;
    const int fd = serial_handle.load();
    if (fd < 0)
        return -1;
    // One deadline covers the whole request; arriving bytes do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int received = 0;
    while (received < length) {
        if (g_stopReader.load())
            return -2;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return 0;
        struct pollfd p = {fd, POLLIN, 0};
        // Waits for the shorter of the two times: 100 ms with 4000 ms left, 40 ms with 40 ms left.
        const int ready = ::poll(&p, 1, int(left < kPollPeriodMs ? left : kPollPeriodMs));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (ready == 0)
            continue;
        // Tested before the hang-up flags, so bytes that arrived before a hang-up are still read.
        if (p.revents & POLLIN) {
            const ssize_t got = ::read(fd, data + received, size_t(length - received));
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0) {
                // A read of 0 bytes sets no errno, so EIO is set for the message that read_message
                // prints.
                if (got == 0)
                    errno = EIO;
                return -1;
            }
            received += int(got);
            continue;
        }
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            errno = EIO;
            return -1;
        }
    }
    return received;
}

void uart_list_devices()
{ }

// ---- the interface ---------------------------------------------------------------------------

int CalInit(const char *devicePath, CalStateCallback stateCallback, void *userData)
{
    {
        std::lock_guard<std::mutex> lock(g_lifecycleMutex);
        reapReaderLocked();
        if (portOpen())
            return -106;
        // A reader that closed the port itself may still be finishing.
        stopReaderLocked();
        // Set before the reader starts, because its handlers send commands through this hook.
        bglib_set_output(output);
        if (!devicePath || uart_open(devicePath) != 0)
            return -1;
        // Both flags have to be set before the thread starts: a stop request left from the last
        // close would end the new reader at once, and a later store could overwrite its own end
        // mark.
        g_stopReader.store(false);
        g_readerEnded.store(false);
        try {
            // _thread must not be joinable here, as assigning to a joinable std::thread terminates
            // the process; the calls above have joined an earlier reader.
            _thread = std::thread(KvThreadFunction);
        } catch (...) {
            g_readerEnded.store(true);
            uart_close();
            return -2;
        }
        _stateCallback.store(stateCallback);
        _userData.store(userData);
    }
    // Sent after the lifecycle lock is released, because failLink takes that lock itself.
    if (ble_cmd_gap_end_procedure() != 0 || ble_cmd_sm_set_bondable_mode(1) != 0) {
        failLink();
        return -1;
    }
    return 0;
}

int CalScan(CalScanCallback scanCallback)
{
    if (!scanCallback)
        return -22;
    reapReader();
    // Stored before the command goes out, so the first scan response already finds it.
    _scanCallback.store(scanCallback);
    if (!portOpen())
        return 1;
    if (ble_cmd_gap_discover(2) != 0) {
        failLink();
        return 1;
    }
    return 0;
}

void CalStopScan()
{
    reapReader();
    if (portOpen() && ble_cmd_gap_end_procedure() != 0)
        failLink();
}

int CalConnect(bd_addr_t address, CalValueCallback valueCallback, void *userData)
{
    if (!valueCallback)
        return -4;
    reapReader();
    _valueCallback.store(valueCallback);
    _userDataValueCallback.store(userData);
    if (!portOpen())
        return 1;
    // State 1 is set before the command is sent; set afterwards, it could overwrite the result of
    // a quick response handled on the reader thread.
    if (_state.exchange(1) != 1)
        callState(1, 0);
    std::memcpy(connect_addr, address.addr, sizeof connect_addr);
    if (ble_cmd_gap_connect_direct(&address, 1, 60, 76, 100, 0) != 0) {
        failLink();
        return 1;
    }
    return 0;
}

void CalDisconnect()
{
    reapReader();
    // Without a known handle nothing is sent. The state changes only when the dongle's response or
    // event arrives.
    const int handle = connectionHandle.load();
    if (portOpen() && handle >= 0 && ble_cmd_connection_disconnect(uint8_t(handle)) != 0)
        failLink();
}

CalState CalGetCurrentState()
{
    return _state.load();
}

// Returns a pointer to the shared buffer, not a copy; the next CalConnect overwrites it.
const uint8_t *CalGetConnectedAddress()
{
    return _state.load() == 6 ? connect_addr : nullptr;
}

int CalGetVersion()
{
    return 5;
}

// Starts a dump and waits while the reader fills the list. With capacity 10 and 3 stored entries
// it returns 3, with capacity 2 it returns 2. On the reader thread the wait could only time out,
// since that thread delivers the entries.
int CalListGet(CalListEntry *list, int capacity)
{
    reapReader();
    {
        std::lock_guard<std::mutex> lock(g_listMutex);
        if (!isListRequestFinished)
            return -1;
        if (!portOpen())
            return 1;
        isListRequestFinished = false;
        _currentList = list;
        _maxListlength = capacity > 0 && list ? capacity : 0;
        _currentListLength = 0;
    }
    // Sent without g_listMutex, which the reader needs in order to store the entries.
    const bool sent = ble_cmd_flash_ps_dump() == 0;
    std::unique_lock<std::mutex> lock(g_listMutex);
    if (sent) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_listTimeoutMs.load());
        g_listDone.wait_until(lock, deadline, [] { return isListRequestFinished; });
    }
    const bool finished = isListRequestFinished;
    const int count = _currentListLength;
    // Reset on every outcome, so entries arriving after a timeout are ignored and no longer touch
    // the caller's array.
    isListRequestFinished = true;
    _currentList = nullptr;
    _maxListlength = 0;
    lock.unlock();
    if (!sent) {
        failLink();
        return 1;
    }
    return finished ? count : -2;
}

// A result of 0 means the command was sent; the dongle's answer is not waited for.
int CalListDelete(uint16_t key)
{
    reapReader();
    if (!portOpen())
        return 1;
    if (ble_cmd_flash_ps_erase(key) != 0) {
        failLink();
        return 1;
    }
    return 0;
}

int CalListClear()
{
    reapReader();
    if (!portOpen())
        return 1;
    if (ble_cmd_flash_ps_erase_all() != 0) {
        failLink();
        return 1;
    }
    return 0;
}

int CalClose()
{
    // Cleared before the reader is stopped, so that it starts no new state or value callback; one
    // already running is waited for by the join.
    _stateCallback.store(nullptr);
    _valueCallback.store(nullptr);
    std::lock_guard<std::mutex> lock(g_lifecycleMutex);
    stopReaderLocked();
    std::lock_guard<std::mutex> out(g_outputMutex);
    return closePortLocked();
}

void CalReset()
{
    {
        std::lock_guard<std::mutex> lock(g_lifecycleMutex);
        reapReaderLocked();
        if (portOpen())
            ble_cmd_system_reset(0);
        stopReaderLocked();
        std::lock_guard<std::mutex> out(g_outputMutex);
        closePortLocked();
    }
    // Sleeps with the locks released, so other threads' calls are not held up by them.
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

// Applies to waits that begin afterwards. With 0 or less, CalListGet checks once whether the dump
// has ended and does not wait.
void CalSetListGetTimeout(int milliseconds)
{
    g_listTimeoutMs.store(milliseconds);
}

} // extern "C"
