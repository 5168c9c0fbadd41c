/*
 * Plays a BGAPI dongle on a pseudo-terminal. A thread reads bytes from the master side, cuts them
 * into commands and passes each to handle(), which sends the response, then the frames scripted
 * for that command, and records it last. Tests work from their own thread: they script answers
 * beforehand, wait for recorded commands and send further frames. m_mutex guards the script, the
 * record and the stop flag, while m_writeMutex keeps frames from mixing on the wire. The static
 * functions build the frames byte by byte, with 16-bit numbers least significant byte first.
 */
#include "tools/fakedongle/fakedongle.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace FakeDongle {

namespace {

// Ties a class and id pair to the name under which tests script, wait for and look up a command.
struct Known
{
    uint8_t cls;
    uint8_t id;
    const char *name;
};

// The commands of the dongle's BGAPI protocol that the fake knows.
const Known kCommands[] = {
    {0, 0, "system_reset"},
    {1, 1, "flash_ps_dump"},
    {1, 2, "flash_ps_erase_all"},
    {1, 5, "flash_ps_erase"},
    {3, 0, "connection_disconnect"},
    {4, 1, "attclient_read_by_group_type"},
    {4, 3, "attclient_find_information"},
    {4, 5, "attclient_attribute_write"},
    {5, 0, "sm_encrypt_start"},
    {5, 1, "sm_set_bondable_mode"},
    {5, 2, "sm_delete_bonding"},
    {5, 3, "sm_set_parameters"},
    {6, 2, "gap_discover"},
    {6, 3, "gap_connect_direct"},
    {6, 4, "gap_end_procedure"},
};

// Low byte first: 0x0125 becomes 25 01.
QByteArray le16(uint16_t v)
{
    QByteArray b;
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
    return b;
}

// The header has 4 bytes. The top bit of the first marks an event, and its low 3 bits hold bits 8
// to 10 of the payload length; an event with 300 (0x12C) payload bytes starts with 81 2C. The
// length field holds at most 2047.
QByteArray frame(bool isEvent, uint8_t cls, uint8_t id, const QByteArray &payload)
{
    QByteArray f;
    f.append(char((isEvent ? 0x80 : 0x00) | ((payload.size() >> 8) & 0x07)));
    f.append(char(payload.size() & 0xFF));
    f.append(char(cls));
    f.append(char(id));
    f.append(payload);
    return f;
}

// The length prefix is a single byte, so the array may have at most 255 bytes.
QByteArray array8(const QByteArray &bytes)
{
    return QByteArray(1, char(bytes.size())) + bytes;
}

} // namespace

Dongle::Dongle()
{
    // On a failure here or in the next steps m_master is -1 and no thread is started, which is
    // what isValid() reports. O_NOCTTY keeps the terminal from becoming the controlling one of the
    // test process.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    // The slave side can be opened only after it has been granted and unlocked.
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    // Keeps the slave open (raw, no echo) so that the master never reads a hang-up
    // while the link has its side closed.
    m_slaveKeep = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slaveKeep >= 0) {
        struct termios t;
        if (tcgetattr(m_slaveKeep, &t) == 0) {
            // Without raw mode the terminal would echo the fake's own frames back to it as input
            // and alter binary bytes such as 0x0D.
            cfmakeraw(&t);
            tcsetattr(m_slaveKeep, TCSANOW, &t);
        }
    }
    // A byte in this pipe wakes the thread out of poll(). If the pipe cannot be made, the thread
    // still ends, at the next poll timeout.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) == 0) {
        m_wakeRead = pipeFds[0];
        m_wakeWrite = pipeFds[1];
    }
    // Started last, because the thread uses the descriptors set up above.
    m_thread = std::thread([this] { run(); });
}

Dongle::~Dongle()
{
    // Joins the thread first; only then can the pipe that it polls be closed.
    closeMaster();
    if (m_wakeRead >= 0)
        ::close(m_wakeRead);
    if (m_wakeWrite >= 0)
        ::close(m_wakeWrite);
}

bool Dongle::linkAt(const QString &path) const
{
    // QFile::link() does not replace an existing file, so an old link has to go first.
    QFile::remove(path);
    return QFile::link(m_slavePath, path);
}

// May be called more than once: the join and each close are skipped when already done. It must not
// run on the dongle thread, which would then join itself.
void Dongle::closeMaster()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    if (m_wakeWrite >= 0) {
        const char c = 0;
        (void)!::write(m_wakeWrite, &c, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    // The thread has ended, so nothing polls or reads m_master any more. The lock lets a send()
    // from another thread finish before the descriptor is closed; a later one sees -1 and returns
    // false.
    std::lock_guard<std::mutex> lock(m_writeMutex);
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
    if (m_slaveKeep >= 0) {
        ::close(m_slaveKeep);
        m_slaveKeep = -1;
    }
}

// Called from the test's thread and from the dongle thread; holding the lock for the whole frame
// keeps two frames from interleaving.
bool Dongle::send(const QByteArray &f)
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    if (m_master < 0)
        return false;
    const char *data = f.constData();
    int left = f.size();
    // write() may take only part of the frame, so the loop goes on with the rest and repeats an
    // interrupted call.
    while (left > 0) {
        const ssize_t n = ::write(m_master, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= int(n);
    }
    return true;
}

void Dongle::run()
{
    QByteArray buffer;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
        }
        // The timeout of 100 ms brings the loop back to the m_stop check even without the pipe. In
        // that case only the first entry is polled, and revents of the second stays 0.
        struct pollfd p[2] = {{m_master, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        const int ready = ::poll(p, m_wakeRead >= 0 ? 2 : 1, 100);
        if (ready <= 0)
            continue;
        if (p[1].revents & POLLIN)
            return;
        if (!(p[0].revents & POLLIN)) {
            // No slave side open at the moment (EIO/hang-up): wait a little.
            ::usleep(10000);
            continue;
        }
        char chunk[512];
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n <= 0) {
            ::usleep(10000);
            continue;
        }
        buffer.append(chunk, int(n));
        // A read can end inside a command or hold several. With a length of 5 in the header, 9
        // bytes must be there before the command is taken out; an incomplete one waits in the
        // buffer for the next read.
        while (buffer.size() >= 4) {
            const int length = ((uint8_t(buffer[0]) & 0x07) << 8) | uint8_t(buffer[1]);
            if (buffer.size() < 4 + length)
                break;
            Command c;
            c.cls = uint8_t(buffer[2]);
            c.id = uint8_t(buffer[3]);
            c.payload = buffer.mid(4, length);
            // The name stays "unknown" when the table has no match; such a command is recorded but
            // gets no response.
            c.name = QStringLiteral("unknown");
            for (const Known &k : kCommands)
                if (k.cls == c.cls && k.id == c.id)
                    c.name = QLatin1String(k.name);
            buffer.remove(0, 4 + length);
            handle(c);
        }
    }
}

// Builds the payload in the shape the command needs: handle and result, result alone, or result
// and handle for gap_connect_direct. The other known commands get an empty payload, so setResult()
// has no effect on them.
QByteArray Dongle::responsePayload(const Command &c) const
{
    uint16_t result = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        result = m_results.value(c.name, 0);
    }
    // For the commands that name a connection, the first payload byte is returned as the handle in
    // the response.
    const char first = c.payload.isEmpty() ? char(0) : c.payload.at(0);
    if (c.name == "connection_disconnect" || c.name.startsWith("attclient_") || c.name == "sm_encrypt_start")
        return QByteArray(1, first) + le16(result);
    if (c.name == "sm_delete_bonding" || c.name == "gap_discover" || c.name == "gap_end_procedure")
        return le16(result);
    if (c.name == "gap_connect_direct")
        return le16(result) + QByteArray(1, char(m_connection.load()));
    return QByteArray();
}

void Dongle::handle(const Command &c)
{
    QList<QByteArray> frames;
    {
        // The frames are copied so that the lock is free again before sending: responsePayload()
        // takes the same mutex, which is not recursive.
        std::lock_guard<std::mutex> lock(m_mutex);
        frames = m_after.value(c.name);
    }
    // A reset is answered with an event instead of a response.
    if (c.name == "system_reset")
        send(event(0, 0, QByteArray(12, 0)));
    else if (c.name != "unknown")
        send(response(c.cls, c.id, responsePayload(c)));
    for (const QByteArray &f : frames)
        send(f);
    // Recorded once answered: a test that waited for the command sends its own frames
    // after the answer, in the order the link reads them.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands.append(c);
    }
    m_arrived.notify_all();
}

QList<Command> Dongle::commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

// Works on the copy that commands() returns, so commands arriving meanwhile do not disturb the
// loop.
QStringList Dongle::commandNames() const
{
    QStringList names;
    for (const Command &c : commands())
        names << c.name;
    return names;
}

QList<Command> Dongle::commandsNamed(const QString &name) const
{
    QList<Command> found;
    for (const Command &c : commands())
        if (c.name == name)
            found << c;
    return found;
}

void Dongle::clearCommands()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commands.clear();
}

// Counts everything recorded since the last clearCommands(), including commands that came before
// the call. A test that wants a new one has to clear first or raise count. Returns false when the
// time is up.
bool Dongle::waitForCommand(const QString &name, int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        int n = 0;
        for (const Command &c : m_commands)
            n += c.name == name ? 1 : 0;
        return n >= count;
    });
}

void Dongle::setResult(const QString &command, uint16_t result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results.insert(command, result);
}

void Dongle::after(const QString &command, const QList<QByteArray> &frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_after.insert(command, frames);
}

void Dongle::scriptCaliper(bool withService)
{
    const QByteArray addr = QByteArray::fromHex("665544332211");
    // The handle is fixed into the frames here, while the response to gap_connect_direct reads it
    // when the command arrives. setConnectionHandle() therefore has to come before this call, or
    // the two differ.
    const uint8_t c = m_connection.load();
    after("gap_connect_direct", {connectionStatus(c, 0x01, addr)});
    after("sm_encrypt_start", {connectionStatus(c, 0x03, addr)});
    // Without the service, the second group carries the 16-bit UUID 0x180F (bytes 0f 18), so the
    // discovery completes without a caliper being found.
    const QByteArray service = withService ? caliperServiceUuid() : QByteArray::fromHex("0f18");
    // The second group spans 0x0020 to 0x0030, which encloses the handles reported by
    // attclient_find_information below.
    after("attclient_read_by_group_type",
          {groupFound(c, 0x0001, 0x0007, QByteArray::fromHex("0018")), groupFound(c, 0x0020, 0x0030, service),
           procedureCompleted(c, 0, 0x0030)});
    // The UUID 0x2902 comes twice, at 0x0025 and 0x0028. Only the first directly follows the
    // measurement characteristic 0x0024; a link that kept the last match would write to the wrong
    // handle.
    after("attclient_find_information",
          {findInformationFound(c, 0x0023, QByteArray::fromHex("0328")),
           findInformationFound(c, 0x0024, QByteArray::fromHex("1c2a")),
           findInformationFound(c, 0x0025, QByteArray::fromHex("0229")),
           findInformationFound(c, 0x0028, QByteArray::fromHex("0229")), procedureCompleted(c, 0, 0x0030)});
    // Reports handle 0x0025 whichever handle was written; a test reads the real one from the
    // recorded payload.
    after("attclient_attribute_write", {procedureCompleted(c, 0, 0x0025)});
}

QByteArray Dongle::event(uint8_t cls, uint8_t id, const QByteArray &payload)
{
    return frame(true, cls, id, payload);
}

QByteArray Dongle::response(uint8_t cls, uint8_t id, const QByteArray &payload)
{
    return frame(false, cls, id, payload);
}

// addr must have 6 bytes: longer input is cut, but shorter input is not padded and would shift the
// fields after it. A negative rssi goes out in two's complement, so -60 becomes C4.
QByteArray Dongle::scanResponse(const QByteArray &addr, int8_t rssi, const QByteArray &advertisingData)
{
    QByteArray p;
    p.append(char(rssi));
    p.append(char(0)); // packet type
    p.append(addr.left(6));
    p.append(char(1)); // random address
    p.append(char(0xFF)); // no bond
    p.append(array8(advertisingData));
    return event(6, 0, p);
}

QByteArray Dongle::connectionStatus(uint8_t connection, uint8_t flags, const QByteArray &addr)
{
    QByteArray p;
    p.append(char(connection));
    p.append(char(flags));
    p.append(addr.left(6));
    p.append(char(1));
    p.append(le16(60));
    p.append(le16(100));
    p.append(le16(0));
    p.append(char(0xFF));
    return event(3, 0, p);
}

QByteArray Dongle::connectionDisconnected(uint8_t connection, uint16_t reason)
{
    return event(3, 4, QByteArray(1, char(connection)) + le16(reason));
}

QByteArray Dongle::groupFound(uint8_t connection, uint16_t start, uint16_t end, const QByteArray &uuid)
{
    return event(4, 2, QByteArray(1, char(connection)) + le16(start) + le16(end) + array8(uuid));
}

QByteArray Dongle::findInformationFound(uint8_t connection, uint16_t handle, const QByteArray &uuid)
{
    return event(4, 4, QByteArray(1, char(connection)) + le16(handle) + array8(uuid));
}

QByteArray Dongle::procedureCompleted(uint8_t connection, uint16_t result, uint16_t handle)
{
    return event(4, 1, QByteArray(1, char(connection)) + le16(result) + le16(handle));
}

QByteArray Dongle::attributeValue(uint8_t connection, uint16_t handle, const QByteArray &value)
{
    return event(4, 5, QByteArray(1, char(connection)) + le16(handle) + QByteArray(1, char(2)) + array8(value));
}

QByteArray Dongle::bondingFail(uint8_t handle, uint16_t result)
{
    return event(5, 1, QByteArray(1, char(handle)) + le16(result));
}

QByteArray Dongle::psKey(uint16_t key, const QByteArray &value)
{
    return event(1, 0, le16(key) + array8(value));
}

// The length counts the type byte as well: 16 data bytes give 17 (0x11).
QByteArray Dongle::adStructure(uint8_t type, const QByteArray &data)
{
    return QByteArray(1, char(data.size() + 1)) + QByteArray(1, char(type)) + data;
}

QByteArray Dongle::caliperServiceUuid()
{
    return QByteArray::fromHex("40280530ae7d334c0e6dafca0050b2c1");
}

} // namespace FakeDongle
