#pragma once

#include "tools/plcsim/simulator.h"

#include <QString>
#include <QStringList>

#include <QMap>
#include <QMutex>
#include <QPair>
#include <QVector>

#include <atomic>
#include <map>

namespace PlcSim {

// The behaviours of the machine's PLC program that the project's tests and desks
// attach by name; the registry starts with them.
std::map<QString, BehaviourRegistry::Factory> projectBehaviours();
// Those that take an argument ("NAME=ARGUMENT"), such as "testrun=FILE".
std::map<QString, BehaviourRegistry::ArgumentFactory> projectArgumentBehaviours();

// "alarm-ack": the PLC's answer to the HMI's error acknowledgement. When a write sets
// bit 16 of the command word dwVorwahlVonVisu, the next tick clears the configured
// error words and then that bit, keeping the other bits of the command word.
class AlarmAckBehaviour : public Behaviour
{
public:
    static constexpr quint32 ClearErrorMask = 65536;
    static const char *commandWord();

    // The error words (symbol names) to clear; empty: every symbol of the table whose
    // name holds ".Error.w" followed by the word number.
    explicit AlarmAckBehaviour(const QStringList &errorWords = QStringList());

    void attach(Simulator &sim) override;
    void onWrite(Simulator &sim, const WriteRecord &write) override;
    void onTick(Simulator &sim) override;

    QStringList errorWords() const { return m_errorWords; }

private:
    QStringList m_errorWords;
    std::atomic<bool> m_pending {false};
};

// "parameterRW": the PLC program's side of the single-parameter block
// V_ModulParameterRW. Every write of byControlVisu with 1 (read), 2 or 3 (write) is
// one request for the parameter (byModul, byParameterNr):
//  - a read answers, in one atomic change, diDataRead := the value and then
//    byStatusPLC := 1; a parameter the table does not hold answers 11;
//  - a write stores diDataWrite in the table and answers byStatusPLC := 2.
// byControlVisu stays as written; clearing byStatusPLC is the HMI's part.
// Tests may set the answer code of a request (an error code leaves the table as it
// was), suppress an answer, or delay all answers.
class ParameterRWBehaviour : public Behaviour
{
public:
    // An answer code that sends no answer at all.
    static constexpr int NoAnswer = -1;

    struct Request
    {
        int module = 0;
        int id = 0;
        qint32 value = 0; // the value written, or the value answered to a read
        int code = 0; // the request code of byControlVisu: 1, 2 or 3
        int answer = 0; // the status answered (NoAnswer when none was sent)
    };

    static QString blockVariable(const char *name);

    ParameterRWBehaviour() = default;

    void onWrite(Simulator &sim, const WriteRecord &write) override;

    // The parameter table.
    void setParameter(int module, int id, qint32 value);
    bool hasParameter(int module, int id) const;
    qint32 parameter(int module, int id) const;
    // Adds every line "id;value;state" of the files "ParNN.par" of the folder to the
    // table, module NN. Returns the number of parameters read.
    int loadParameterFolder(const QString &folder);

    // The n-th request (counted from 1 since the behaviour was made) is answered with
    // the code instead of its normal answer; NoAnswer sends none.
    void setAnswerCode(int n, int code);
    // Every answer is sent after ms milliseconds (0: at once).
    void setAnswerDelay(int ms);

    // The requests in the order received.
    QVector<Request> requests() const;
    // Forgets the requests and the answer codes set; the next request counts as
    // the first again. The table stays.
    void clearRequests();

private:
    mutable QMutex m_mutex;
    QMap<QPair<int, int>, qint32> m_table;
    QMap<int, int> m_answerCodes;
    QVector<Request> m_requests;
    int m_requestCount = 0;
    int m_delayMs = 0;
};

// "reinit-ack": the PLC program's answer to the request to read the machine
// parameter files again. When a write sets bit 0x200000 of the command word
// dwVorwahlVonVisu, the request is counted and the next tick clears that bit,
// keeping the other bits.
class ReinitAckBehaviour : public Behaviour
{
public:
    static constexpr quint32 ReinitMask = 0x200000;

    void onWrite(Simulator &sim, const WriteRecord &write) override;
    void onTick(Simulator &sim) override;

    int requestCount() const { return m_requests.load(); }

private:
    std::atomic<int> m_requests {0};
    std::atomic<bool> m_pending {false};
};

// "version-request": the PLC program's answer to the HMI's request for the component
// versions. When a write sets bit 1024 of the command word dwVorwahlVonVisu, the next
// tick clears that bit (keeping the others) and posts a multi-data telegram of kind
// 0x4000 with the hardware versions; two ticks later it posts one of kind 0x8000
// with the software versions. Each telegram is the array and a new non-zero value of
// the status byte byNewMultiData in one atomic change.
class VersionRequestBehaviour : public Behaviour
{
public:
    static constexpr quint32 RequestMask = 1024;
    static constexpr int HardwareKind = 0x4000;
    static constexpr int SoftwareKind = 0x8000;
    // Ticks between the hardware and the software telegram.
    static constexpr int SoftwareDelayTicks = 2;

    static QString arraySymbol();
    static QString statusSymbol();

    VersionRequestBehaviour();

    // The version words of elements 1 to 30 (index 0 is element 1); missing words
    // are sent as 0. Defaults: every element n holds the version 1.0.0.n (hardware)
    // and 2.0.0.n (software).
    void setHardwareWords(const QVector<qint32> &words);
    void setSoftwareWords(const QVector<qint32> &words);

    void onWrite(Simulator &sim, const WriteRecord &write) override;
    void onTick(Simulator &sim) override;

    int requestCount() const { return m_requests.load(); }

    // Posts a multi-data telegram: element 0 the kind, elements 1.. the words, the
    // rest 0; together with a new non-zero status byte.
    static bool postTelegram(Simulator &sim, int kind, const QVector<qint32> &words);

private:
    mutable QMutex m_mutex;
    QVector<qint32> m_hardware;
    QVector<qint32> m_software;
    std::atomic<int> m_requests {0};
    std::atomic<bool> m_pending {false};
    int m_softwareCountdown = -1; // simulator thread only
};

// "operating-hours": the PLC program's side of the operating-hours exchange.
// post() stores a block of 27 amounts in V_rBetriebsstunden.ardwData and announces
// it with Status.byNewBetriebsstunden := 1, in one change. A write of the command word
// dwVorwahlVonVisu is answered on the next tick:
//  - 0x1000 (clear the counters) zeroes the block and clears that bit;
//  - 0x20000000 (block recorded) sets the status byte to 0 and clears that bit;
//  - 0x10 (lubrication request) is counted and cleared.
// The bits of every command-word write are recorded in the order seen.
class OperatingHoursBehaviour : public Behaviour
{
public:
    static constexpr quint32 ClearMask = 0x1000;
    static constexpr quint32 RecordedMask = 0x20000000;
    static constexpr quint32 LubricationMask = 0x10;
    static constexpr int BlockLength = 27;

    static QString blockElement(int i);
    static QString statusByte();

    // Stores the block (missing values are 0) and sets the status byte. False when the
    // simulator refused the values.
    bool post(Simulator &sim, const QVector<quint32> &block);

    void onWrite(Simulator &sim, const WriteRecord &write) override;
    void onTick(Simulator &sim) override;

    // The three bits of each command-word write, in the order written (0 for a write
    // without any of them).
    QVector<quint32> commandBits() const;
    int lubricationRequests() const { return m_lubrication.load(); }
    void clearRecord();

private:
    mutable QMutex m_mutex;
    QVector<quint32> m_bits;
    quint32 m_pending = 0;
    std::atomic<int> m_lubrication {0};
};

} // namespace PlcSim
