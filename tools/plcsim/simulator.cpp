/*
 * Answers the HMI's UDP protocol from an in-memory symbol table, as a PLC would, and can spoil its
 * answers on request. Simulator is the front that other threads call; it owns a thread in which a
 * Worker holds the socket, the timers and the trace file. A datagram goes from Worker::readAll to
 * Simulator::handleDatagram, which records it, builds the replies from State and hands them back
 * to Worker::sendLater. State is shared by both sides and guarded by m_mutex, while write
 * callbacks and behaviours run after the lock is released. Faults and values can be set before
 * start(), but ticks, traces, junk and after() need a running worker.
 */
#include "tools/plcsim/simulator.h"

#include "tools/plcsim/behaviours.h"

#include "hmi/PlcApi/kvprotocol.h"

#include <QFile>
#include <QHash>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <deque>
#include <map>

namespace PlcSim {

// ---- behaviours ---------------------------------------------------------------

Behaviour::~Behaviour() = default;
// The three hooks do nothing by default, so a behaviour overrides just the ones it needs.
void Behaviour::attach(Simulator &)
{ }
void Behaviour::onWrite(Simulator &, const WriteRecord &)
{ }
void Behaviour::onTick(Simulator &)
{ }

namespace {
// Guards both maps below. They are first built while it is held, so projectBehaviours() and
// projectArgumentBehaviours() must not call back into BehaviourRegistry: the mutex is not
// recursive.
QMutex g_registryMutex;
std::map<QString, BehaviourRegistry::Factory> &registry()
{
    // Starts with the behaviours of the machine's PLC program.
    static std::map<QString, BehaviourRegistry::Factory> r = projectBehaviours();
    return r;
}
std::map<QString, BehaviourRegistry::ArgumentFactory> &argumentRegistry()
{
    static std::map<QString, BehaviourRegistry::ArgumentFactory> r = projectArgumentBehaviours();
    return r;
}
} // namespace

// A name registered here is taken out of the other map, so the latest registration decides whether
// it takes an argument and names() does not list it twice.
void BehaviourRegistry::add(const QString &name, Factory factory)
{
    QMutexLocker lock(&g_registryMutex);
    argumentRegistry().erase(name);
    registry()[name] = std::move(factory);
}

void BehaviourRegistry::addWithArgument(const QString &name, ArgumentFactory factory)
{
    QMutexLocker lock(&g_registryMutex);
    registry().erase(name);
    argumentRegistry()[name] = std::move(factory);
}

// Splits at the first '=', so "a=b=c" is the name "a" with the argument "b=c". Returns null for an
// unknown name, and also when a plain behaviour is given an argument, even an empty one as in
// "a=".
std::unique_ptr<Behaviour> BehaviourRegistry::create(const QString &nameAndArgument)
{
    const int separator = nameAndArgument.indexOf(QLatin1Char('='));
    const QString name = separator < 0 ? nameAndArgument : nameAndArgument.left(separator);
    const QString argument = separator < 0 ? QString() : nameAndArgument.mid(separator + 1);
    // The factory is copied out under the lock and called after it, so a factory may itself use
    // the registry.
    Factory plain;
    ArgumentFactory withArgument;
    {
        QMutexLocker lock(&g_registryMutex);
        auto it = registry().find(name);
        if (it != registry().end()) {
            if (separator >= 0)
                return nullptr;
            plain = it->second;
        } else {
            auto at = argumentRegistry().find(name);
            if (at == argumentRegistry().end())
                return nullptr;
            withArgument = at->second;
        }
    }
    if (plain)
        return plain();
    // Without a '=' the factory gets a null string as its argument and decides itself whether that
    // will do.
    return withArgument ? withArgument(argument) : nullptr;
}

QStringList BehaviourRegistry::names()
{
    QMutexLocker lock(&g_registryMutex);
    QStringList out;
    for (const auto &e : registry())
        out << e.first;
    for (const auto &e : argumentRegistry())
        out << e.first;
    // Each map is sorted by itself, but the two runs put end to end are not.
    out.sort();
    return out;
}

// ---- state --------------------------------------------------------------------

struct Simulator::State
{
    SymbolTable table;
    // Position in the table by name. It goes stale with every new table, so rebuildIndex() must
    // follow in the same locked section.
    QHash<QString, int> byName;
    // Reads and writes must carry this byte, otherwise they are answered as stale.
    // applicationChange() moves it on.
    quint8 connection = 1;
    quint8 version[3] = {1, 0, 3};
    // When not empty, sent as it stands in place of the built hello reply, so the request's id is
    // not put into it.
    QByteArray helloReply;

    // One record for each value stored by a client's write; refused values and resends add none.
    QVector<WriteRecord> writes;
    std::deque<DatagramRecord> datagrams; // the last datagramLimit received
    int datagramLimit = Simulator::DefaultDatagramRecordLimit;
    QHash<QByteArray, int> seen; // sender + bytes -> how many recorded datagrams carry them
    // Requests by message type, which is the index 0 to 3 here and in the fault arrays below.
    // Requests that are then dropped or met with silence count too.
    int counts[4] = {0, 0, 0, 0};
    // Datagrams with an unreadable header or unknown type, and read or write requests whose
    // contents overrun the datagram.
    int malformed = 0;

    // A write already answered, kept with its reply so that a resend gets the same answer without
    // being applied again.
    struct RecentWrite
    {
        QByteArray key;
        QByteArray reply;
    };
    QVector<RecentWrite> recentWrites;

    std::function<void(const QVector<WriteRecord> &)> onWrite;
    std::function<void(int, QByteArray &)> mutate;
    // Shared pointers, because the simulator thread copies the list under the lock and calls the
    // copies after releasing it.
    QVector<std::shared_ptr<Behaviour>> behaviours;

    // How many more requests of each type to ignore.
    int drop[4] = {0, 0, 0, 0};
    // For each symbol, skip is used up before n: with skip 1 and n 2, the first write of the
    // symbol passes, the next two different ones are dropped and the fourth passes.
    struct DropWrites
    {
        struct Count
        {
            int skip = 0;
            int n = 0;
        };
        QHash<int, Count> bySymbol;
        QVector<QByteArray> droppedKeys; // the datagrams dropped, for their resends
    } dropWrites;
    struct DropDatagrams
    {
        int first = 0;
        int count = 0;
    } dropDatagrams[4];
    int delay[4] = {0, 0, 0, 0};
    int duplicate[4] = {0, 0, 0, 0};
    bool silent = false;
    // Replaces the status in the next n matching replies. For a write, index is the symbol index
    // to report; for the other types it limits the match to a single request for that index.
    // Negative means no such index.
    struct Override
    {
        int status = 0;
        int n = 0;
        int index = -1;
    } override_[4];
    // Negative means that the real table size is announced.
    int announcedTotal = -1;
    // Most entries per reply datagram; 0 leaves the datagram size as the only limit.
    int split[4] = {0, 0, 0, 0};
    PadPolicy pad = PadPolicy::Even;
    struct Malform
    {
        MalformKind kind = MalformKind::Truncated;
        int n = 0;
    } malform[4];

    QHostAddress lastClient;
    quint16 lastPort = 0;

    // Copies of what the worker achieved, kept here so that the getters need not ask its thread.
    bool running = false;
    QString address;
    quint16 port = 0;
    QString error;

    // Includes the sender's address and port, so equal bytes from two clients, or from two sockets
    // of one client, are not taken for a resend.
    static QByteArray datagramKey(const QHostAddress &from, quint16 port, const QByteArray &bytes)
    {
        return from.toString().toLatin1() + ':' + QByteArray::number(port) + '|' + bytes;
    }
    // Whether the write datagram falls to dropWritesOf: a resend of a dropped one, or
    // the next write that carries one of its symbols once the writes to let through
    // are past.
    bool dropsWrite(const QHostAddress &from, quint16 fromPort, const QByteArray &bytes)
    {
        DropWrites &dw = dropWrites;
        if (dw.bySymbol.isEmpty())
            return false;
        const QByteArray key = datagramKey(from, fromPort, bytes);
        // Checked before the counters, so a resend of a dropped datagram stays lost without using
        // up another drop. These keys last until dropWritesOf() is called with an empty name.
        if (dw.droppedKeys.contains(key))
            return true;
        Kv::Header h;
        QVector<Kv::WriteRequestValue> values;
        bool overrun = false;
        Kv::decodeWriteRequest(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), h, values,
                               overrun);
        for (const Kv::WriteRequestValue &v : values) {
            auto it = dw.bySymbol.find(int(v.symbolIndex));
            // Used-up entries stay in the map. That keeps it from being empty, so the resend check
            // above goes on working after the last drop.
            if (it == dw.bySymbol.end() || it->n <= 0)
                continue;
            // Only lowers the counter and goes on, since another symbol in the same datagram may
            // still call for a drop.
            if (it->skip > 0) {
                --it->skip;
                continue;
            }
            --it->n;
            dw.droppedKeys.append(key);
            return true;
        }
        return false;
    }
    // Takes the record out of the seen counts as well, so that both describe the same datagrams.
    // The list must not be empty; both callers compare its size with the limit first.
    void dropOldestDatagram()
    {
        const DatagramRecord &old = datagrams.front();
        const QByteArray key = datagramKey(old.sender, old.port, old.bytes);
        auto it = seen.find(key);
        if (it != seen.end() && --it.value() <= 0)
            seen.erase(it);
        datagrams.pop_front();
    }
    // Marks a datagram as duplicate when an equal one is still among the recorded ones. A limit of
    // 0 turns recording off, and with it the duplicate marks.
    void record(DatagramRecord rec)
    {
        if (datagramLimit <= 0)
            return;
        // Makes room before adding, so the list does not exceed the limit: with a limit of 3 and 3
        // held, one goes and the new one becomes the third. An equal datagram pushed out here no
        // longer counts as seen.
        while (int(datagrams.size()) >= datagramLimit)
            dropOldestDatagram();
        const QByteArray key = datagramKey(rec.sender, rec.port, rec.bytes);
        int &n = seen[key];
        rec.duplicate = n > 0;
        ++n;
        datagrams.push_back(std::move(rec));
    }

    // With a name listed twice, the later entry wins in lookups by name; the earlier one can still
    // be reached by its index.
    void rebuildIndex()
    {
        byName.clear();
        for (int i = 0; i < table.size(); ++i)
            byName.insert(table.at(i).name, i);
    }
};

// The per-type arrays have four elements. The setters ignore a type outside that range, and
// requestCount() returns 0 for it.
static bool validType(int type)
{
    return type >= 0 && type < 4;
}

// ---- network worker (lives in the simulator thread) ---------------------------

class Worker : public QObject
{
public:
    // The simulator is not passed on as a QObject parent: an object with a parent cannot be moved
    // to another thread.
    explicit Worker(Simulator *sim)
        : m_sim(sim)
    { }

    bool bindTo(const QString &address, quint16 port, QString &bound, QString &error)
    {
        QStringList candidates;
        if (address.isEmpty()) {
            for (int n = 2; n <= 254; ++n)
                candidates << QStringLiteral("127.0.0.%1").arg(n);
        } else {
            candidates << address;
        }
        for (const QString &a : candidates) {
            auto *socket = new QUdpSocket(this);
            // Unshared, so an address whose port is already taken fails here and the search moves
            // on, instead of two sockets competing for the same requests.
            if (socket->bind(QHostAddress(a), port, QAbstractSocket::DontShareAddress)) {
                m_socket = socket;
                connect(m_socket, &QUdpSocket::readyRead, this, [this] { readAll(); });
                bound = a;
                return true;
            }
            // Overwritten by each failure, so after a search the caller sees the last one. It is
            // meaningful only when false is returned.
            error = QStringLiteral("cannot bind %1:%2: %3").arg(a).arg(port).arg(socket->errorString());
            const bool inUse = socket->error() == QAbstractSocket::AddressInUseError;
            delete socket;
            if (!inUse && !address.isEmpty())
                break;
        }
        return false;
    }

    // Also runs in the simulator thread, as the socket and timer must be deleted where they live.
    // The pointers are cleared because a delayed send may still come up before the worker is
    // deleted.
    void unbind()
    {
        delete m_socket;
        m_socket = nullptr;
        delete m_junk;
        m_junk = nullptr;
        delete m_tick;
        m_tick = nullptr;
        if (m_trace.isOpen())
            m_trace.close();
    }

    void readAll()
    {
        // Drains the socket, since one readyRead signal can stand for several datagrams.
        while (m_socket && m_socket->hasPendingDatagrams()) {
            const qint64 size = m_socket->pendingDatagramSize();
            // The pending size is -1 on failure, hence the lower bound of 0. The buffer is later
            // cut to the number of bytes really received.
            QByteArray bytes(int(qMax<qint64>(size, 0)), '\0');
            QHostAddress from;
            quint16 port = 0;
            const qint64 n = m_socket->readDatagram(bytes.data(), bytes.size(), &from, &port);
            if (n < 0)
                break;
            bytes.resize(int(n));
            trace("in", from, port, bytes);
            m_sim->handleDatagram(bytes, from, port);
        }
    }

    void send(const QVector<QByteArray> &datagrams, const QHostAddress &to, quint16 port)
    {
        for (const QByteArray &d : datagrams) {
            // Checked for each call because a delayed send can run after unbind().
            if (!m_socket)
                return;
            m_socket->writeDatagram(d, to, port);
            trace("out", to, port, d);
        }
    }

    // Without a delay the replies leave before this returns. The duplicate follows the first
    // sending by a millisecond: with a delay of 20 the two go out at 20 and 21. The timers capture
    // copies of the list, so the caller's may go away.
    void sendLater(const QVector<QByteArray> &datagrams, const QHostAddress &to, quint16 port, int delayMs,
                   bool duplicate)
    {
        if (delayMs > 0)
            QTimer::singleShot(delayMs, this, [=] { send(datagrams, to, port); });
        else
            send(datagrams, to, port);
        if (duplicate)
            QTimer::singleShot(delayMs > 0 ? delayMs + 1 : 1, this, [=] { send(datagrams, to, port); });
    }

    // Sends from a second socket on the same address, with a port chosen by the system, so the
    // client sees the right host but a wrong source port. Does nothing until a client has been
    // heard from.
    void sendJunk(const QByteArray &bytes, const QHostAddress &to, quint16 port)
    {
        if (!m_socket || to.isNull())
            return;
        if (!m_junk) {
            m_junk = new QUdpSocket(this);
            m_junk->bind(m_socket->localAddress(), 0);
        }
        m_junk->writeDatagram(bytes, to, port);
        trace("junk", to, port, bytes);
    }

    // Creates the timer on first use, in the thread whose event loop runs it. A new interval
    // restarts it; 0 or less stops it.
    void setTick(int ms)
    {
        if (!m_tick) {
            m_tick = new QTimer(this);
            connect(m_tick, &QTimer::timeout, this, [this] { tick(); });
        }
        if (ms > 0)
            m_tick->start(ms);
        else
            m_tick->stop();
    }

    void tick();

    // Appends to an existing file. A trace already open is closed first, even if the new file then
    // fails to open.
    bool openTrace(const QString &path)
    {
        if (m_trace.isOpen())
            m_trace.close();
        m_trace.setFileName(path);
        return m_trace.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }

    // Logs the time, direction, peer, type byte and at most the first 24 bytes in hex. The type is
    // byte 4, so a datagram of four bytes or fewer is logged with type -1.
    void trace(const char *direction, const QHostAddress &peer, quint16 port, const QByteArray &bytes)
    {
        if (!m_trace.isOpen())
            return;
        const QString line = QStringLiteral("%1 %2 %3:%4 type=%5 %6\n")
                                 .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                      QLatin1String(direction), peer.toString())
                                 .arg(port)
                                 .arg(bytes.size() > 4 ? int(quint8(bytes[4])) : -1)
                                 .arg(QString::fromLatin1(bytes.left(24).toHex(' ')));
        m_trace.write(line.toUtf8());
        // Flushed line by line, so the trace can be followed while the simulator runs.
        m_trace.flush();
    }

    QUdpSocket *socket() const { return m_socket; }

private:
    // Not owned. Simulator::stop() ends the thread and deletes the worker before the simulator
    // goes away.
    Simulator *m_sim;
    QUdpSocket *m_socket = nullptr;
    QUdpSocket *m_junk = nullptr;
    QTimer *m_tick = nullptr;
    QFile m_trace;
};

// Copies the list under the lock and calls the behaviours without it, so that onTick can use
// simulator methods that take the lock themselves.
void Worker::tick()
{
    QVector<std::shared_ptr<Behaviour>> behaviours;
    {
        QMutexLocker lock(&m_sim->m_mutex);
        behaviours = m_sim->m_state->behaviours;
    }
    for (const auto &b : behaviours)
        b->onTick(*m_sim);
}

// ---- simulator ----------------------------------------------------------------

Simulator::Simulator()
    : m_state(new State)
{ }

// The thread must end before the members are destroyed, as it calls handleDatagram() on this
// object.
Simulator::~Simulator()
{
    stop();
}

// Returns an empty string on success, otherwise the error text; so do loadFixtureText(), save()
// and applicationChange().
QString Simulator::loadFixture(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: cannot open: %2").arg(path, f.errorString());
    return loadFixtureText(QString::fromUtf8(f.readAll()), path);
}

QString Simulator::loadFixtureText(const QString &text, const QString &fileName)
{
    // Parsed into a local table, so a faulty fixture leaves the current symbols as they were. The
    // connection byte does not change here, unlike in applicationChange().
    SymbolTable table;
    const QString error = parseFixture(text, fileName, table);
    if (!error.isEmpty())
        return error;
    QMutexLocker lock(&m_mutex);
    m_state->table = table;
    m_state->rebuildIndex();
    return QString();
}

// Restarts if already running. The worker is moved to its thread before it creates the socket, so
// socket events are delivered there.
bool Simulator::start(const QString &address, quint16 port)
{
    stop();
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("plcsim"));
    m_worker = new Worker(this);
    m_worker->moveToThread(m_thread);
    m_thread->start();
    bool ok = false;
    QString bound, error;
    // Blocks until the bind is done, because the lambda writes to locals of this function. Called
    // from the simulator thread itself it would wait for ever.
    QMetaObject::invokeMethod(
        m_worker, [&] { ok = m_worker->bindTo(address, port, bound, error); }, Qt::BlockingQueuedConnection);
    {
        QMutexLocker lock(&m_mutex);
        m_state->running = ok;
        m_state->address = ok ? bound : QString();
        m_state->port = ok ? port : 0;
        m_state->error = ok ? QString() : error;
    }
    // A failed start leaves no idle thread behind, and m_worker is null again.
    if (!ok) {
        stop();
        QMutexLocker lock(&m_mutex);
        m_state->error = error;
    }
    return ok;
}

// Must be called from outside the simulator thread, so not from a behaviour or a write callback:
// it waits for that thread. Without a thread it does nothing. Afterwards address(), port() and
// errorString() keep their last values.
void Simulator::stop()
{
    if (!m_thread)
        return;
    Worker *worker = m_worker;
    // The order matters: the socket and timers are deleted in their own thread, then the event
    // loop ends, and only when the thread has finished is the worker deleted from here.
    QMetaObject::invokeMethod(
        worker, [worker] { worker->unbind(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    m_worker = nullptr;
    delete m_thread;
    m_thread = nullptr;
    QMutexLocker lock(&m_mutex);
    m_state->running = false;
}

bool Simulator::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->running;
}

QString Simulator::address() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->address;
}

quint16 Simulator::port() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->port;
}

QString Simulator::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->error;
}

// Returns false for an unknown name or a value that cannot be encoded.
bool Simulator::setValue(const QString &name, const QVariant &value)
{
    return setValues({qMakePair(name, value)});
}

// All or nothing: everything is encoded first, and one failure leaves the table untouched. Storing
// happens under the same lock, so a client's read sees either none or all of the new values.
// Unlike a client's write, this adds no WriteRecord and calls no behaviour.
bool Simulator::setValues(const QList<QPair<QString, QVariant>> &values)
{
    QMutexLocker lock(&m_mutex);
    QVector<QPair<int, QByteArray>> encoded;
    for (const auto &v : values) {
        const int i = m_state->byName.value(v.first, -1);
        QByteArray bytes;
        if (i < 0 || !encodeValue(m_state->table.at(i), v.second, bytes))
            return false;
        encoded.append(qMakePair(i, bytes));
    }
    for (const auto &e : encoded)
        m_state->table[e.first].value = e.second;
    return true;
}

// Fits the bytes to the symbol's size: two bytes for a size of 4 are followed by two zeros, and
// six are cut to four. The stored length must equal the size, since a client's write copies up to
// that many bytes into it.
bool Simulator::setRaw(const QString &name, const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    const int i = m_state->byName.value(name, -1);
    if (i < 0)
        return false;
    Symbol &s = m_state->table[i];
    QByteArray stored(s.size, '\0');
    std::copy_n(bytes.constData(), qMin(bytes.size(), s.size), stored.data());
    s.value = stored;
    return true;
}

bool Simulator::setText(const QString &name, const QString &text)
{
    QMutexLocker lock(&m_mutex);
    const int i = m_state->byName.value(name, -1);
    if (i < 0)
        return false;
    QByteArray bytes;
    if (!encodeText(m_state->table.at(i), text, bytes))
        return false;
    m_state->table[i].value = bytes;
    return true;
}

// An unknown name gives an invalid QVariant.
QVariant Simulator::value(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    const int i = m_state->byName.value(name, -1);
    if (i < 0)
        return QVariant();
    return decodeValue(m_state->table.at(i), m_state->table.at(i).value);
}

QString Simulator::valueText(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    const int i = m_state->byName.value(name, -1);
    if (i < 0)
        return QString();
    // Qualified, because inside the class the member of the same name hides the free function.
    return PlcSim::valueText(m_state->table.at(i), m_state->table.at(i).value);
}

QByteArray Simulator::raw(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    const int i = m_state->byName.value(name, -1);
    return i < 0 ? QByteArray() : m_state->table.at(i).value;
}

// The number by which clients address the symbol, or -1 for an unknown name. It holds only until
// another table is loaded.
int Simulator::symbolIndex(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_state->byName.value(name, -1);
}

QStringList Simulator::symbolNames() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    out.reserve(m_state->table.size());
    for (const Symbol &s : m_state->table)
        out << s.name;
    return out;
}

int Simulator::symbolCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->table.size();
}

// Returns a copy, so changing it does not affect the table. An unknown name gives a default
// Symbol.
Symbol Simulator::symbol(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    const int i = m_state->byName.value(name, -1);
    return i < 0 ? Symbol() : m_state->table.at(i);
}

QString Simulator::save(const QString &path) const
{
    QString text;
    {
        // Only the text is made under the lock; requests are not held up by the disk.
        QMutexLocker lock(&m_mutex);
        text = fixtureText(m_state->table);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1: cannot write: %2").arg(path, f.errorString());
    const QByteArray bytes = text.toUtf8();
    // QFile buffers, so a full disk may show only in flush().
    if (f.write(bytes) != bytes.size() || !f.flush())
        return QStringLiteral("%1: cannot write: %2").arg(path, f.errorString());
    return QString();
}

QVector<WriteRecord> Simulator::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->writes;
}

QVector<DatagramRecord> Simulator::datagrams() const
{
    QMutexLocker lock(&m_mutex);
    return QVector<DatagramRecord>(m_state->datagrams.begin(), m_state->datagrams.end());
}

// Trims the oldest records at once. A limit of 0 or less empties the list and stops recording.
void Simulator::setDatagramRecordLimit(int limit)
{
    QMutexLocker lock(&m_mutex);
    m_state->datagramLimit = qMax(limit, 0);
    while (int(m_state->datagrams.size()) > m_state->datagramLimit)
        m_state->dropOldestDatagram();
}

int Simulator::datagramRecordLimit() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->datagramLimit;
}

int Simulator::requestCount(int type) const
{
    QMutexLocker lock(&m_mutex);
    return validType(type) ? m_state->counts[type] : 0;
}

int Simulator::malformedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->malformed;
}

// Resets what was recorded and counted, not the symbol values, the faults or the connection byte.
// With recentWrites gone, the resend of an earlier write is applied as a new one.
void Simulator::clear()
{
    QMutexLocker lock(&m_mutex);
    m_state->writes.clear();
    m_state->datagrams.clear();
    m_state->seen.clear();
    m_state->recentWrites.clear();
    for (int &c : m_state->counts)
        c = 0;
    m_state->malformed = 0;
}

// Replaces the previous callback. It is called in the simulator thread, once per write datagram,
// with the values that were stored; not at all if there were none.
void Simulator::onWrite(std::function<void(const QVector<WriteRecord> &)> fn)
{
    QMutexLocker lock(&m_mutex);
    m_state->onWrite = std::move(fn);
}

// Runs fn in the simulator thread. The timer is made there, since it needs that thread's event
// loop. Without a running worker fn is discarded, and so is a call still pending when stop()
// deletes the worker.
void Simulator::after(int ms, std::function<void()> fn)
{
    if (!m_worker)
        return;
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, ms, fn] { QTimer::singleShot(qMax(ms, 0), worker, fn); }, Qt::QueuedConnection);
}

// Takes ownership; null is ignored. attach() runs in the caller's thread and without the lock, so
// it can read and set values.
void Simulator::addBehaviour(std::unique_ptr<Behaviour> behaviour)
{
    if (!behaviour)
        return;
    std::shared_ptr<Behaviour> b(std::move(behaviour));
    {
        QMutexLocker lock(&m_mutex);
        m_state->behaviours.append(b);
    }
    b->attach(*this);
}

// To be repeated after each start(), because the timer goes with the worker.
void Simulator::setTickInterval(int ms)
{
    if (!m_worker)
        return;
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, ms] { worker->setTick(ms); }, Qt::QueuedConnection);
}

// Only the low eight bits of each part are kept, so 256 becomes 0. Has no effect while a fixed
// hello reply is set.
void Simulator::setVersion(int a, int b, int c)
{
    QMutexLocker lock(&m_mutex);
    m_state->version[0] = quint8(a);
    m_state->version[1] = quint8(b);
    m_state->version[2] = quint8(c);
}

void Simulator::setHelloReply(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    m_state->helloReply = bytes;
}

void Simulator::dropRequests(int type, int n)
{
    QMutexLocker lock(&m_mutex);
    if (validType(type))
        m_state->drop[type] = qMax(n, 0);
}

// An empty name cancels all such drops and forgets the dropped datagrams; an unknown name is
// ignored. A second call for the same symbol replaces its counters. The symbol is kept by index,
// so a new table does not move the order along with the name.
void Simulator::dropWritesOf(const QString &name, int skip, int n)
{
    QMutexLocker lock(&m_mutex);
    State::DropWrites &dw = m_state->dropWrites;
    if (name.isEmpty()) {
        dw.bySymbol.clear();
        dw.droppedKeys.clear();
        return;
    }
    const int symbol = m_state->byName.value(name, -1);
    if (symbol >= 0)
        dw.bySymbol.insert(symbol, {qMax(skip, 0), qMax(n, 0)});
}

// Stays armed until a reply of that type has more than one datagram.
void Simulator::dropReplyDatagrams(int type, int first, int count)
{
    QMutexLocker lock(&m_mutex);
    if (validType(type))
        m_state->dropDatagrams[type] = {qMax(first, 0), qMax(count, 0)};
}

void Simulator::delayReplies(int type, int ms)
{
    QMutexLocker lock(&m_mutex);
    if (validType(type))
        m_state->delay[type] = qMax(ms, 0);
}

void Simulator::duplicateReplies(int type, int n)
{
    QMutexLocker lock(&m_mutex);
    if (validType(type))
        m_state->duplicate[type] = qMax(n, 0);
}

void Simulator::setSilent(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_state->silent = on;
}

void Simulator::overrideStatus(int type, int status, int n, int index)
{
    QMutexLocker lock(&m_mutex);
    if (validType(type))
        m_state->override_[type] = {status, qMax(n, 0), index};
}

void Simulator::setAnnouncedTotal(int n)
{
    QMutexLocker lock(&m_mutex);
    m_state->announcedTotal = n;
}

// A null text keeps the symbols and only changes the connection byte, as if the same program had
// been loaded again. A parse error changes neither.
QString Simulator::applicationChange(const QString &newFixtureText)
{
    SymbolTable table;
    if (!newFixtureText.isNull()) {
        const QString error = parseFixture(newFixtureText, QStringLiteral("application change"), table);
        if (!error.isEmpty())
            return error;
    }
    QMutexLocker lock(&m_mutex);
    if (!newFixtureText.isNull()) {
        m_state->table = table;
        m_state->rebuildIndex();
    }
    // Skips 0 when the byte wraps: 255 is followed by 1.
    quint8 next = quint8(m_state->connection + 1);
    if (next == 0)
        next = 1;
    m_state->connection = next;
    return QString();
}

quint8 Simulator::connectionByte() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->connection;
}

void Simulator::setSplit(int type, int maxEntries)
{
    QMutexLocker lock(&m_mutex);
    if (validType(type))
        m_state->split[type] = qMax(maxEntries, 0);
}

void Simulator::setPadPolicy(PadPolicy policy)
{
    QMutexLocker lock(&m_mutex);
    m_state->pad = policy;
}

void Simulator::malform(int type, MalformKind kind, int n)
{
    QMutexLocker lock(&m_mutex);
    if (validType(type))
        m_state->malform[type] = {kind, qMax(n, 0)};
}

void Simulator::mutateReplies(std::function<void(int, QByteArray &)> fn)
{
    QMutexLocker lock(&m_mutex);
    m_state->mutate = std::move(fn);
}

// The address is that of the last datagram received, whether or not it was answered.
void Simulator::sendJunk(const QByteArray &bytes)
{
    if (!m_worker)
        return;
    QHostAddress to;
    quint16 port;
    {
        QMutexLocker lock(&m_mutex);
        to = m_state->lastClient;
        port = m_state->lastPort;
    }
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [=] { worker->sendJunk(bytes, to, port); }, Qt::QueuedConnection);
}

// Needs a running worker and must be called from another thread, as it waits for the file to be
// opened. stop() closes the trace, so it has to be set again after a restart.
bool Simulator::setTraceFile(const QString &path)
{
    if (!m_worker)
        return false;
    bool ok = false;
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [&] { ok = worker->openTrace(path); }, Qt::BlockingQueuedConnection);
    return ok;
}

// ---- request handling (simulator thread) --------------------------------------

namespace {

Kv::PadPolicy codecPad(PadPolicy p)
{
    switch (p) {
    case PadPolicy::None:
        return Kv::PadPolicy::None;
    case PadPolicy::One:
        return Kv::PadPolicy::One;
    case PadPolicy::Even:
        break;
    }
    // Even ends up here, as would a value outside the enum.
    return Kv::PadPolicy::Even;
}

// Offset of the last entry of a symbol-list or read-reply datagram; -1 when none.
int lastEntryOffset(const QByteArray &d, bool symbolList)
{
    // The readers hand out pointers into the datagram itself, so an entry starts at that pointer,
    // less the start of the datagram and the size of the entry header.
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData());
    int last = -1;
    if (symbolList) {
        Kv::SymbolListReader r(p, d.size());
        Kv::SymbolEntry e;
        while (r.next(e))
            last = int(e.name - p) - Kv::SymbolEntryHeader;
    } else {
        Kv::ReadReplyReader r(p, d.size());
        Kv::ReadValue v;
        while (r.next(v))
            last = int(v.bytes - p) - Kv::ValueEntryHeader;
    }
    return last;
}

// Spoils one datagram in place. A kind that does not suit the message type, or finds no entry to
// spoil, leaves it unchanged.
void applyMalform(MalformKind kind, int type, QByteArray &d)
{
    auto *p = reinterpret_cast<unsigned char *>(d.data());
    const bool list = type == KV_MESSAGE_SYMBOL_LIST;
    const bool read = type == KV_MESSAGE_READ;
    const int headerEnd = list ? Kv::SymbolListHeader : Kv::ReadReplyHeader;
    switch (kind) {
    case MalformKind::Truncated:
        // Cuts three bytes only if something is left after the header, so the damage falls in the
        // entries. Shorter datagrams lose one byte, and one of a single byte stays whole.
        if (d.size() > headerEnd + 3)
            d.chop(3);
        else if (d.size() > 1)
            d.chop(1);
        return;
    case MalformKind::NameLengthPastEnd:
    case MalformKind::ExtraLengthPastEnd: {
        if (!list)
            return;
        // The last entry is taken because no further entry follows whose bytes could satisfy the
        // longer length.
        const int off = lastEntryOffset(d, true);
        if (off < 0)
            return;
        // A name of 10 bytes now claims 210.
        if (kind == MalformKind::NameLengthPastEnd)
            Kv::put16(p + off + 4, uint16_t(Kv::get16(p + off + 4) + 200));
        else
            p[off + 6] = 255;
        return;
    }
    case MalformKind::ValueLengthPastEnd:
    case MalformKind::PadPastEnd: {
        if (!read)
            return;
        const int off = lastEntryOffset(d, false);
        if (off < 0)
            return;
        if (kind == MalformKind::ValueLengthPastEnd)
            Kv::put16(p + off + 2, uint16_t(Kv::get16(p + off + 2) + 200));
        else
            p[off + 4] = 255;
        return;
    }
    case MalformKind::CountLargerThanPresent:
        if (list && d.size() >= Kv::SymbolListHeader)
            Kv::put16(p + 12, uint16_t(Kv::get16(p + 12) + 1));
        else if (read && d.size() >= Kv::ReadReplyHeader) {
            // One value more than present; the end grows with it so that c <= e holds.
            Kv::put16(p + 10, uint16_t(Kv::get16(p + 10) + 1));
            Kv::put16(p + 6, uint16_t(Kv::get16(p + 6) + 1));
        }
        return;
    case MalformKind::CountAboveEnd:
        // Makes the count exceed the end by one: with an end of 5 the count becomes 6, whatever
        // the datagram holds.
        if (read && d.size() >= Kv::ReadReplyHeader)
            Kv::put16(p + 10, uint16_t(Kv::get16(p + 6) + 1));
        return;
    case MalformKind::EndBeyondRequest:
        // Moves only the end, so 5 becomes 105 while the count and the values stay as they are.
        if (read && d.size() >= Kv::ReadReplyHeader) {
            const int shift = 100;
            Kv::put16(p + 6, uint16_t(Kv::get16(p + 6) + shift));
        }
        return;
    case MalformKind::IndexNotBelowTotal:
        // Gives the first entry the announced total as its index: with a total of 40 it becomes
        // 40, where 39 is the highest allowed.
        if (list && d.size() >= Kv::SymbolListHeader + Kv::SymbolEntryHeader)
            Kv::put16(p + Kv::SymbolListHeader, Kv::get16(p + 10));
        return;
    }
}

} // namespace

// Works in two parts. Under the lock it records the request, changes the table, builds the replies
// and applies the faults; then, without the lock, it runs the callbacks and sends. All that the
// second part needs is copied into these locals.
void Simulator::handleDatagram(const QByteArray &bytes, const QHostAddress &from, quint16 port)
{
    QVector<QByteArray> replies;
    QVector<WriteRecord> applied;
    std::function<void(const QVector<WriteRecord> &)> onWriteFn;
    QVector<std::shared_ptr<Behaviour>> behaviours;
    std::function<void(int, QByteArray &)> mutate;
    int delay = 0;
    bool duplicate = false;
    int type = -1;
    {
        QMutexLocker lock(&m_mutex);
        State &st = *m_state;
        DatagramRecord rec;
        rec.time = QDateTime::currentDateTime();
        rec.sender = from;
        rec.port = port;
        rec.bytes = bytes;
        // Recorded before any check, so malformed, dropped and unanswered datagrams appear in the
        // list too.
        st.record(std::move(rec));
        st.lastClient = from;
        st.lastPort = port;

        Kv::Header h;
        // The upper bound on the type also protects the four-element arrays indexed with it below.
        if (!Kv::readHeader(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), h)
            || h.type > KV_MESSAGE_WRITE) {
            ++st.malformed;
            return;
        }
        type = h.type;
        ++st.counts[type];
        // Comes before the drop counters, so a silent simulator does not use them up.
        if (st.silent)
            return;
        if (st.drop[type] > 0) {
            --st.drop[type];
            return;
        }
        // A write dropped here never reaches the table, so to the client it looks like a lost
        // request.
        if (type == KV_MESSAGE_WRITE && st.dropsWrite(from, port, bytes))
            return;

        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        const int limit = Kv::MaxDatagram;
        const int split = st.split[type];

        // Status override for this request.
        bool overridden = false;
        State::Override &ov = st.override_[type];
        if (ov.n > 0) {
            // Flag 0 asks for one datagram from a given position. With an index set, a list or
            // read matches only if it asks again for just that position; a write matches in any
            // case, as its index goes into the reply.
            const bool resendMatch = type == KV_MESSAGE_WRITE || ov.index < 0 || (h.flag == 0 && h.index == ov.index);
            if (resendMatch) {
                overridden = true;
                --ov.n;
            }
        }

        switch (type) {
        case KV_MESSAGE_HELLO:
            if (!st.helloReply.isEmpty())
                replies << st.helloReply;
            else
                replies << Kv::encodeHelloReply(h.id, st.version[0], st.version[1], st.version[2]);
            break;
        case KV_MESSAGE_SYMBOL_LIST: {
            // An announced total changes only the number in the reply header; the entries still
            // come from the real table.
            const int total = st.announcedTotal >= 0 ? st.announcedTotal : st.table.size();
            const bool single = h.flag == 0;
            int pos = single ? h.index : 0;
            // Runs at least once, so an empty table or a start past its end still gets a reply,
            // without entries. With a split of 2, five symbols go out as 0-1, 2-3 and 4; a single
            // request stops after its first datagram.
            do {
                Kv::SymbolListReplyBuilder b(h.id, st.connection, uint16_t(total));
                while (pos < st.table.size()) {
                    const Symbol &s = st.table.at(pos);
                    // Both limits apply only once the datagram has an entry. Each round therefore
                    // takes at least one symbol, and the loop ends even if one entry alone is over
                    // the limit.
                    if ((split > 0 && b.count() >= split)
                        || (b.count() > 0 && !b.fits(s.latin1Name.size(), s.extra, limit)))
                        break;
                    b.add(uint16_t(pos), uint8_t(s.typeCode), s.latin1Name, s.extra);
                    ++pos;
                }
                replies << b.finish();
            } while (!single && pos < st.table.size());
            break;
        }
        case KV_MESSAGE_READ: {
            QVector<uint16_t> indices;
            bool overrun = false;
            Kv::decodeReadRequest(data, bytes.size(), h, indices, overrun);
            if (overrun) {
                ++st.malformed;
                return;
            }
            const int k = indices.size();
            // Checked before the indices, because those of a stale client refer to another table.
            if (h.connection != st.connection) {
                replies << Kv::encodeReadStatusReply(h.id, st.connection, Kv::StatusStale, uint16_t(k));
                break;
            }
            bool unknown = false;
            // One unknown index fails the whole read; no partial values are sent.
            for (uint16_t idx : indices)
                unknown = unknown || idx >= st.table.size();
            if (unknown) {
                replies << Kv::encodeReadStatusReply(h.id, st.connection, Kv::StatusUnknownSymbol, uint16_t(k));
                break;
            }
            const bool single = h.flag == 0;
            // Here the header's index is a position in the request's list, not a symbol index.
            // Past the end it is limited to k, which leaves nothing to send.
            int pos = single ? qMin<int>(h.index, k) : 0;
            Kv::ReadReplyBuilder *b = new Kv::ReadReplyBuilder(h.id, st.connection, codecPad(st.pad));
            // Ends the current datagram and begins an empty one. end is the request position after
            // the last value, and a datagram holds values of consecutive positions, so the count
            // and the end together tell which positions it covers.
            auto flush = [&](int end) {
                if (b->count() > 0)
                    replies << b->finish(0, uint16_t(end));
                delete b;
                b = new Kv::ReadReplyBuilder(h.id, st.connection, codecPad(st.pad));
            };
            for (; pos < k; ++pos) {
                const Symbol &s = st.table.at(indices.at(pos));
                // An absent symbol breaks the run of positions. For A, absent, C the first
                // datagram has one value and end 1, the second one value and end 3, so C is seen
                // to be at position 2.
                if (s.absent) {
                    const bool had = b->count() > 0;
                    flush(pos);
                    // A single request ends at the gap once it has a value; absent symbols ahead
                    // of the first value are passed over.
                    if (single && had)
                        break;
                    continue;
                }
                // Such a symbol still takes its place in the reply, with a length of 0.
                const QByteArray value = s.noValue ? QByteArray() : s.value;
                // A value too large for the limit still goes out in a datagram of its own. After
                // the flush a full read adds this value to the new datagram, while a single one
                // stops with pos at the first value not sent.
                if (b->count() > 0 && ((split > 0 && b->count() >= split) || !b->fits(value.size(), limit))) {
                    flush(pos);
                    if (single)
                        break;
                }
                b->add(indices.at(pos), value);
            }
            // After a break the builder is empty and adds nothing here.
            if (b->count() > 0)
                replies << b->finish(0, uint16_t(pos));
            delete b;
            // Reached when nothing was asked for or all symbols asked for are absent; the client
            // still gets an answer.
            if (replies.isEmpty())
                replies << Kv::encodeReadStatusReply(h.id, st.connection, Kv::StatusOk, uint16_t(pos));
            // The last datagram of the reply carries flag 1 when nothing follows.
            bool moreFollow = false;
            // A full read has sent everything by now. A single one looks for a later symbol that
            // is present: if positions 0 and 1 were sent and 2 and 3 are absent, this datagram is
            // already the last.
            for (int p2 = pos; p2 < k && single; ++p2)
                moreFollow = moreFollow || !st.table.at(indices.at(p2)).absent;
            if (!moreFollow)
                replies.last()[5] = 1;
            break;
        }
        case KV_MESSAGE_WRITE: {
            // The key covers the request id too, so the same values sent under a new id are a new
            // write.
            const QByteArray writeKey = State::datagramKey(from, port, bytes);
            for (const State::RecentWrite &rw : st.recentWrites) {
                if (rw.key == writeKey) {
                    replies << rw.reply; // a client resend: answered again, recorded once
                    break;
                }
            }
            // applied stays empty for a resend, so the callbacks below do not run a second time.
            if (!replies.isEmpty())
                break;
            QVector<Kv::WriteRequestValue> values;
            bool overrun = false;
            Kv::decodeWriteRequest(data, bytes.size(), h, values, overrun);
            // Only counted: unlike a read, the write goes on with the decoded values.
            if (overrun)
                ++st.malformed;
            uint8_t status = Kv::StatusOk;
            uint16_t refused = 0;
            if (h.connection != st.connection) {
                status = Kv::StatusStale;
            } else {
                for (const Kv::WriteRequestValue &v : values) {
                    // A refused value does not stop the others, and only the first is reported. If
                    // 3 is read-only and 7 is writable, a write to 3, 7 and an unknown index
                    // stores 7 and reports 3.
                    if (v.symbolIndex >= st.table.size() || st.table.at(v.symbolIndex).readOnly) {
                        if (status == Kv::StatusOk) {
                            status = Kv::StatusRefused;
                            refused = v.symbolIndex;
                        }
                        continue;
                    }
                    Symbol &s = st.table[v.symbolIndex];
                    // Extra bytes are cut off; a shorter value replaces only the beginning, so two
                    // bytes written to a size of 4 leave the last two as they were.
                    const int n = qMin<int>(v.length, s.size);
                    std::copy_n(reinterpret_cast<const char *>(v.bytes), n, s.value.data());
                    // The last byte is forced to zero whatever the client sent: five letters
                    // written to a size of 5 are stored as four and a zero.
                    if (s.typeCode == 16 && !s.rawCode && s.size > 0)
                        s.value[s.size - 1] = '\0';
                    WriteRecord w;
                    w.time = QDateTime::currentDateTime();
                    w.requestId = h.id;
                    w.index = v.symbolIndex;
                    w.name = s.name;
                    // Keeps all bytes the client sent, including those cut off above; stored shows
                    // what became of them.
                    w.received = QByteArray(reinterpret_cast<const char *>(v.bytes), v.length);
                    w.stored = s.value;
                    w.value = decodeValue(s, s.value);
                    st.writes.append(w);
                    applied.append(w);
                }
            }
            const QByteArray reply = Kv::encodeWriteReply(h.id, st.connection, status, refused);
            replies << reply;
            // Stored before the faults below change the reply, so a later resend starts from the
            // correct answer. Stale and refused writes are kept as well.
            st.recentWrites.append({writeKey, reply});
            // Only the latest 16 are kept; the resend of an older write would be applied again.
            if (st.recentWrites.size() > 16)
                st.recentWrites.removeFirst();
            onWriteFn = st.onWrite;
            behaviours = st.behaviours;
            break;
        }
        }

        // Changes only the reply; the values of an overridden write have already been stored.
        if (overridden) {
            for (QByteArray &d : replies) {
                if (d.size() > 8)
                    d[8] = char(ov.status);
                if (type == KV_MESSAGE_WRITE && ov.index >= 0 && d.size() >= 8)
                    Kv::put16(reinterpret_cast<unsigned char *>(d.data()) + 6, uint16_t(ov.index));
            }
        }
        State::DropDatagrams &dd = st.dropDatagrams[type];
        if (dd.count > 0 && replies.size() > 1) {
            // Removes at the same position each time, as the rest move up: first 1 and count 2
            // leave datagrams 0 and 3 of four. The order is then used up, even if fewer were there
            // to remove.
            for (int i = 0; i < dd.count && dd.first < replies.size(); ++i)
                replies.removeAt(dd.first);
            dd.count = 0;
        }
        State::Malform &mf = st.malform[type];
        // Comes after the removal, so it spoils the first datagram that is still to be sent.
        if (mf.n > 0 && !replies.isEmpty()) {
            --mf.n;
            applyMalform(mf.kind, type, replies.first());
        }
        mutate = st.mutate;
        delay = st.delay[type];
        if (st.duplicate[type] > 0) {
            --st.duplicate[type];
            duplicate = true;
        }
    }

    // Runs before the reply is sent, so a client that waits for the confirmation reads the values
    // a behaviour has set in onWrite. All values of the datagram are in the table by then, also
    // during the call for the first of them.
    if (!applied.isEmpty()) {
        if (onWriteFn)
            onWriteFn(applied);
        for (const auto &b : behaviours) {
            for (const WriteRecord &w : applied)
                b->onWrite(*this, w);
        }
    }
    // The function may empty a datagram to keep it from being sent.
    if (mutate) {
        for (QByteArray &d : replies)
            mutate(type, d);
        replies.erase(std::remove_if(replies.begin(), replies.end(), [](const QByteArray &d) { return d.isEmpty(); }),
                      replies.end());
    }
    // m_worker is still valid here, because stop() deletes it only after this thread has ended.
    if (!replies.isEmpty())
        m_worker->sendLater(replies, from, port, delay, duplicate);
}

} // namespace PlcSim
