#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A BGAPI dongle for tests: the master side of a pseudo-terminal that a scripted fake
// drives. The link under test opens the slave side (tests link <root>/dev/ttyACM0 to
// slavePath()). The fake reads every command with its own small decoder, records it,
// answers it with its response and then plays the frames scripted for that command.
namespace FakeDongle {

struct Command
{
    QString name; // "gap_connect_direct"; "unknown" for a class and id it does not know
    uint8_t cls = 0;
    uint8_t id = 0;
    QByteArray payload;
};

class Dongle
{
public:
    Dongle();
    ~Dongle();
    Dongle(const Dongle &) = delete;
    Dongle &operator=(const Dongle &) = delete;

    // False when no pseudo-terminal could be made.
    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    // Makes a symbolic link at path to the slave side (replacing one that is there).
    bool linkAt(const QString &path) const;

    // The commands received so far, oldest first.
    QList<Command> commands() const;
    QStringList commandNames() const;
    QList<Command> commandsNamed(const QString &name) const;
    void clearCommands();
    // Waits until at least count commands of that name have arrived.
    bool waitForCommand(const QString &name, int count = 1, int timeoutMs = 5000) const;

    // The result the response of a command carries (0 unless set).
    void setResult(const QString &command, uint16_t result);
    // The connection handle of the response to gap_connect_direct (0 unless set).
    void setConnectionHandle(uint8_t handle) { m_connection = handle; }
    // Frames sent after the response each time the command arrives (replaces earlier ones).
    void after(const QString &command, const QList<QByteArray> &frames);
    // A caliper: connection, bonding, its service (when withService) with the client
    // configuration descriptor 0x0025 and the measurement characteristic 0x0024.
    void scriptCaliper(bool withService = true);

    // Sends a frame now.
    bool send(const QByteArray &frame);
    // Closes the master side (the link sees a hang-up); the fake then stops.
    void closeMaster();

    // ---- frames ------------------------------------------------------------------------
    static QByteArray event(uint8_t cls, uint8_t id, const QByteArray &payload);
    static QByteArray response(uint8_t cls, uint8_t id, const QByteArray &payload);
    // addr: 6 bytes least significant first.
    static QByteArray scanResponse(const QByteArray &addr, int8_t rssi, const QByteArray &advertisingData);
    static QByteArray connectionStatus(uint8_t connection, uint8_t flags, const QByteArray &addr);
    static QByteArray connectionDisconnected(uint8_t connection, uint16_t reason);
    static QByteArray groupFound(uint8_t connection, uint16_t start, uint16_t end, const QByteArray &uuid);
    static QByteArray findInformationFound(uint8_t connection, uint16_t handle, const QByteArray &uuid);
    static QByteArray procedureCompleted(uint8_t connection, uint16_t result, uint16_t handle);
    static QByteArray attributeValue(uint8_t connection, uint16_t handle, const QByteArray &value);
    static QByteArray bondingFail(uint8_t handle, uint16_t result);
    static QByteArray psKey(uint16_t key, const QByteArray &value);
    // An advertisement structure: length, type, data.
    static QByteArray adStructure(uint8_t type, const QByteArray &data);
    // The caliper's service UUID in BGAPI byte order.
    static QByteArray caliperServiceUuid();

private:
    void run();
    void handle(const Command &command);
    QByteArray responsePayload(const Command &command) const;

    int m_master = -1;
    int m_slaveKeep = -1;
    QString m_slavePath;
    std::atomic<uint8_t> m_connection {0}; // set by the test, read by the dongle thread
    std::thread m_thread;
    bool m_stop = false;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    QList<Command> m_commands;
    QMap<QString, uint16_t> m_results;
    QMap<QString, QList<QByteArray>> m_after;
    std::mutex m_writeMutex;
};

} // namespace FakeDongle
