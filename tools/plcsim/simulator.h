#pragma once

#include "tools/plcsim/symboltable.h"

#include <QDateTime>
#include <QHostAddress>
#include <QMutex>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class QThread;

namespace PlcSim {

class Worker;
class Simulator;

// One applied write value.
struct WriteRecord
{
    QDateTime time;
    quint32 requestId = 0;
    quint16 index = 0;
    QString name;
    QByteArray received; // all L bytes as they arrived
    QByteArray stored; // the symbol's bytes after the write
    QVariant value; // the stored bytes decoded by type
};

// One received datagram.
struct DatagramRecord
{
    QDateTime time;
    QHostAddress sender;
    quint16 port = 0;
    QByteArray bytes;
    bool duplicate = false; // same sender and bytes as an earlier datagram still recorded
};

enum class MalformKind {
    Truncated,
    NameLengthPastEnd,
    ExtraLengthPastEnd,
    ValueLengthPastEnd,
    PadPastEnd,
    CountLargerThanPresent,
    CountAboveEnd, // c > e
    EndBeyondRequest, // e beyond the request
    IndexNotBelowTotal, // a symbol-list entry with index >= total
};

enum class PadPolicy { Even, None, One };

// A reaction of the simulated PLC program (request bits answered by status bytes,
// handshakes, ...). Runs on the simulator thread without the simulator's lock.
class Behaviour
{
public:
    virtual ~Behaviour();
    virtual void attach(Simulator &sim);
    virtual void onWrite(Simulator &sim, const WriteRecord &write);
    virtual void onTick(Simulator &sim);
};

// Behaviours by name, for tests and for "plcsim --behaviour". A behaviour that takes
// an argument (a script file, ...) is named "NAME=ARGUMENT"; its factory gets the
// text after the first "=" (empty for the bare name).
class BehaviourRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;
    using ArgumentFactory = std::function<std::unique_ptr<Behaviour>(const QString &argument)>;
    static void add(const QString &name, Factory factory);
    static void addWithArgument(const QString &name, ArgumentFactory factory);
    // Null for an unknown name, for an argument given to a behaviour that takes
    // none, and when the factory refuses its argument.
    static std::unique_ptr<Behaviour> create(const QString &nameAndArgument);
    static QStringList names();
};

// The PLC side of the UDP variable protocol, for tests and desks. The network side
// runs in a thread of its own; every public operation is thread-safe. Request types
// in the hooks are those of the requests: 0 hello, 1 symbol list, 2 read, 3 write.
class Simulator
{
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // ---- set-up -------------------------------------------------------------
    // Both answer an error text ("file:line: reason"), or empty on success.
    QString loadFixture(const QString &path);
    QString loadFixtureText(const QString &text, const QString &fileName = QStringLiteral("fixture"));

    // Binds address:port and starts answering. An empty address takes the first
    // free loopback address from 127.0.0.2 to 127.0.0.254. False on failure (see
    // errorString()).
    bool start(const QString &address = QString(), quint16 port = 14589);
    void stop();
    bool isRunning() const;
    QString address() const;
    quint16 port() const;
    QString errorString() const;

    // ---- values -------------------------------------------------------------
    bool setValue(const QString &name, const QVariant &value);
    bool setRaw(const QString &name, const QByteArray &bytes);
    // Atomic: no read sees half of it. False (nothing changed) when a name is unknown.
    bool setValues(const QList<QPair<QString, QVariant>> &values);
    QVariant value(const QString &name) const;
    QByteArray raw(const QString &name) const;
    int symbolIndex(const QString &name) const;
    QStringList symbolNames() const;
    int symbolCount() const;
    Symbol symbol(const QString &name) const;
    // Sets a value from text as the fixture writes it.
    bool setText(const QString &name, const QString &text);
    QString valueText(const QString &name) const;
    // Writes the current values in the fixture format. Empty text on success.
    QString save(const QString &path) const;

    // ---- records ------------------------------------------------------------
    // The received datagrams are kept as a ring of the last `limit` (0: none), so
    // that a simulator polled for hours keeps a bounded record.
    static constexpr int DefaultDatagramRecordLimit = 4096;
    void setDatagramRecordLimit(int limit);
    int datagramRecordLimit() const;
    QVector<WriteRecord> writes() const;
    // The recorded datagrams, oldest first.
    QVector<DatagramRecord> datagrams() const;
    int requestCount(int type) const;
    int malformedCount() const;
    void clear();

    // ---- behaviour hooks ----------------------------------------------------
    // Runs after a write datagram is applied and before its reply is sent.
    void onWrite(std::function<void(const QVector<WriteRecord> &)> fn);
    // Runs fn once on the simulator thread after ms.
    void after(int ms, std::function<void()> fn);
    void addBehaviour(std::unique_ptr<Behaviour> behaviour);
    void setTickInterval(int ms);

    // ---- fault hooks --------------------------------------------------------
    void setVersion(int a, int b, int c);
    void setHelloReply(const QByteArray &bytes); // empty: the normal reply
    void dropRequests(int type, int n);
    // Lets `skip` writes carrying the symbol through, then drops the next `n` of
    // them with every resend of their datagrams (a resend carries the same bytes).
    // Each symbol counts for itself; an empty name ends the fault for all.
    void dropWritesOf(const QString &name, int skip, int n);
    void dropReplyDatagrams(int type, int first, int count);
    void delayReplies(int type, int ms);
    void duplicateReplies(int type, int n);
    void setSilent(bool on);
    // The next n replies of the type carry `status`. For a write reply `index`
    // (when >= 0) goes into bytes 6-7; for a read or symbol list with index >= 0,
    // only a resend from that position is answered so.
    void overrideStatus(int type, int status, int n = 1, int index = -1);
    void setAnnouncedTotal(int n); // < 0: the real total
    // A new connection byte, with an optional new table (fixture text).
    QString applicationChange(const QString &newFixtureText = QString());
    quint8 connectionByte() const;
    void setSplit(int type, int maxEntries); // 0: no limit
    void setPadPolicy(PadPolicy policy);
    void malform(int type, MalformKind kind, int n = 1);
    // Called for every reply datagram; clearing the datagram drops it.
    void mutateReplies(std::function<void(int type, QByteArray &datagram)> fn);
    // Sends bytes to the last client endpoint from a second socket.
    void sendJunk(const QByteArray &bytes);
    // Writes one line per datagram (time, direction, endpoint, type, first bytes).
    bool setTraceFile(const QString &path);

private:
    friend class Worker;
    struct Fault;
    struct State;
    void handleDatagram(const QByteArray &bytes, const QHostAddress &from, quint16 port);

    mutable QMutex m_mutex;
    std::unique_ptr<State> m_state;
    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
};

} // namespace PlcSim
