/*
 * Supplies the simulator's behaviours by name and implements several of them. Four share one
 * command word: onWrite() only notes the requested bits, and the next onTick() carries them out
 * and clears those bits. Each clears its own bits from the word as it stands at that moment, so
 * requests meant for the others survive. The parameter exchange differs: it prepares its answer
 * within onWrite() and sends it at once or after a set delay.
 */
#include "tools/plcsim/behaviours.h"
#include "tools/plcsim/axesbehaviour.h"
#include "tools/plcsim/statusword.h"

#include "tools/plcsim/cartridgetest.h"
#include "tools/plcsim/programblockbehaviour.h"
#include "tools/plcsim/testrunbehaviour.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <memory>

namespace PlcSim {

// Each call of a factory makes a new object, so no state is shared between two uses of the same
// name.
std::map<QString, BehaviourRegistry::Factory> projectBehaviours()
{
    return {
        {QStringLiteral("alarm-ack"), [] { return std::make_unique<AlarmAckBehaviour>(); }},
        {QStringLiteral("parameterRW"), [] { return std::make_unique<ParameterRWBehaviour>(); }},
        {QStringLiteral("reinit-ack"), [] { return std::make_unique<ReinitAckBehaviour>(); }},
        {QStringLiteral("version-request"), [] { return std::make_unique<VersionRequestBehaviour>(); }},
        {QStringLiteral("operating-hours"), [] { return std::make_unique<OperatingHoursBehaviour>(); }},
        {QStringLiteral("program-block"), [] { return std::make_unique<ProgramBlockBehaviour>(); }},
        {QStringLiteral("status-word"), [] { return std::make_unique<StatusWordBehaviour>(); }},
        {QStringLiteral("axes"), [] { return std::make_unique<AxesBehaviour>(); }},
        {QStringLiteral("cartridge-test"), [] { return std::make_unique<CartridgeTestBehaviour>(); }},
    };
}

// For behaviours that need a text argument; "testrun" takes it as the script file to load.
std::map<QString, BehaviourRegistry::ArgumentFactory> projectArgumentBehaviours()
{
    return {
        {QStringLiteral("testrun"), [](const QString &script) { return TestrunBehaviour::fromFile(script); }},
    };
}

const char *AlarmAckBehaviour::commandWord()
{
    return "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
}

AlarmAckBehaviour::AlarmAckBehaviour(const QStringList &errorWords)
    : m_errorWords(errorWords)
{ }

void AlarmAckBehaviour::attach(Simulator &sim)
{
    // A list given to the constructor takes the place of the search.
    if (!m_errorWords.isEmpty())
        return;
    // The number must end the name: "X.Error.w12" matches, "X.Error.w12.b" does not.
    const QRegularExpression errorWord(QStringLiteral("\\.Error\\.w\\d+$"));
    const QStringList names = sim.symbolNames();
    for (const QString &name : names)
        if (errorWord.match(name).hasMatch())
            m_errorWords << name;
}

void AlarmAckBehaviour::onWrite(Simulator &, const WriteRecord &write)
{
    // Several requests before the next tick merge into one acknowledgement.
    if (write.name == QLatin1String(commandWord()) && (write.value.toULongLong() & ClearErrorMask))
        m_pending = true;
}

void AlarmAckBehaviour::onTick(Simulator &sim)
{
    if (!m_pending.exchange(false))
        return;
    // The error words go to 0 before the command bit is cleared, so a client that waits for the
    // bit to drop finds them already reset.
    for (const QString &word : qAsConst(m_errorWords))
        sim.setValue(word, 0);
    const quint32 command = quint32(sim.value(QLatin1String(commandWord())).toULongLong());
    sim.setValue(QLatin1String(commandWord()), command & ~ClearErrorMask);
}

// ---- parameterRW ----------------------------------------------------------------

QString ParameterRWBehaviour::blockVariable(const char *name)
{
    return QStringLiteral("Application.GV_Visu.V_ModulParameterRW.") + QLatin1String(name);
}

// The write of byControlVisu sets off the exchange. Module, parameter number and data are read
// from the simulator at that moment, so a client has to write them first. Code 1 reads from the
// table, 2 and 3 both write to it.
void ParameterRWBehaviour::onWrite(Simulator &sim, const WriteRecord &write)
{
    if (write.name != blockVariable("byControlVisu"))
        return;
    const int code = write.value.toInt();
    // Other codes, 0 included, are neither answered nor recorded, and they do not advance the
    // request number.
    if (code < 1 || code > 3)
        return;

    Request request;
    request.code = code;
    request.module = sim.value(blockVariable("byModul")).toInt();
    request.id = sim.value(blockVariable("byParameterNr")).toInt();
    const QPair<int, int> key(request.module, request.id);

    QList<QPair<QString, QVariant>> answer;
    int delay = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Numbers start at 1 and select the forced answer, if setAnswerCode() left one for this
        // request.
        const int n = ++m_requestCount;
        const bool overridden = m_answerCodes.contains(n);
        const int forced = m_answerCodes.value(n);
        if (code == 1) {
            const bool known = m_table.contains(key);
            request.value = m_table.value(key);
            // An unknown parameter is answered with 11 and no data. If 1 or 2 is forced for it,
            // the data sent is the default 0.
            request.answer = overridden ? forced : (known ? 1 : 11);
            if (request.answer == 1 || request.answer == 2)
                answer << qMakePair(blockVariable("diDataRead"), QVariant(request.value));
        } else {
            request.value = sim.value(blockVariable("diDataWrite")).toInt();
            request.answer = overridden ? forced : 2;
            // A write refused by a forced code such as 11 leaves the table as it was.
            if (request.answer == 1 || request.answer == 2)
                m_table.insert(key, request.value);
        }
        // The status comes after the data in the list, as the client takes it for the sign that
        // the answer is there.
        if (request.answer != NoAnswer)
            answer << qMakePair(blockVariable("byStatusPLC"), QVariant(request.answer));
        // Recorded even when no answer follows, so a test can see the request that was left open.
        m_requests.append(request);
        delay = m_delayMs;
    }
    if (request.answer == NoAnswer)
        return;
    if (delay > 0) {
        Simulator *target = &sim;
        // The answer is captured by value because it must outlive this call. The simulator is
        // captured by pointer and has to exist until the delay has passed.
        sim.after(delay, [target, answer] { target->setValues(answer); });
    } else {
        sim.setValues(answer);
    }
}

void ParameterRWBehaviour::setParameter(int module, int id, qint32 value)
{
    QMutexLocker lock(&m_mutex);
    m_table.insert(qMakePair(module, id), value);
}

bool ParameterRWBehaviour::hasParameter(int module, int id) const
{
    QMutexLocker lock(&m_mutex);
    return m_table.contains(qMakePair(module, id));
}

// Gives 0 for a missing parameter; only hasParameter() tells that from a stored 0.
qint32 ParameterRWBehaviour::parameter(int module, int id) const
{
    QMutexLocker lock(&m_mutex);
    return m_table.value(qMakePair(module, id));
}

int ParameterRWBehaviour::loadParameterFolder(const QString &folder)
{
    const QRegularExpression name(QStringLiteral("^Par(\\d+)\\.par$"), QRegularExpression::CaseInsensitiveOption);
    int count = 0;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        const QRegularExpressionMatch match = name.match(fileName);
        if (!match.hasMatch())
            continue;
        const int module = match.captured(1).toInt();
        QFile file(QDir(folder).filePath(fileName));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().trimmed().split(QLatin1Char(';'));
            if (fields.size() < 2)
                continue;
            bool idOk = false;
            bool valueOk = false;
            const int id = fields.at(0).toInt(&idOk);
            const qint32 value = fields.at(1).toInt(&valueOk);
            if (!idOk || !valueOk)
                continue;
            setParameter(module, id, value);
            ++count;
        }
    }
    return count;
}

// n counts from 1 since the start or the last clearRequests().
void ParameterRWBehaviour::setAnswerCode(int n, int code)
{
    QMutexLocker lock(&m_mutex);
    m_answerCodes.insert(n, code);
}

void ParameterRWBehaviour::setAnswerDelay(int ms)
{
    QMutexLocker lock(&m_mutex);
    // A negative delay becomes 0, which answers within the write itself.
    m_delayMs = qMax(ms, 0);
}

QVector<ParameterRWBehaviour::Request> ParameterRWBehaviour::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

// Forced answers go too and numbering restarts at 1, so set answer codes after this call. The
// parameter table and the delay stay.
void ParameterRWBehaviour::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
    m_answerCodes.clear();
    m_requestCount = 0;
}

// ---- reinit-ack -------------------------------------------------------------------

void ReinitAckBehaviour::onWrite(Simulator &, const WriteRecord &write)
{
    if (write.name != QLatin1String(AlarmAckBehaviour::commandWord()))
        return;
    if (write.value.toULongLong() & ReinitMask) {
        // Counts each requesting write, while the flag below merges those that arrive before the
        // next tick.
        ++m_requests;
        m_pending = true;
    }
}

void ReinitAckBehaviour::onTick(Simulator &sim)
{
    if (!m_pending.exchange(false))
        return;
    const QString word = QLatin1String(AlarmAckBehaviour::commandWord());
    // The word is read again now rather than kept from onWrite(), so bits set since then are not
    // lost.
    const quint32 command = quint32(sim.value(word).toULongLong());
    sim.setValue(word, command & ~ReinitMask);
}

// ---- version-request --------------------------------------------------------------

namespace {

// Element 0 holds the kind of telegram, elements 1 to 30 the words.
constexpr int kMultiDataElements = 31;

// Puts the major number in the top byte and the position in the low part: defaultWords(1) runs
// from 0x01000001 to 0x0100001E, so each element can be recognised.
QVector<qint32> defaultWords(int major)
{
    QVector<qint32> words;
    for (int n = 1; n < kMultiDataElements; ++n)
        words << qint32((quint32(major) << 24) | quint32(n));
    return words;
}

} // namespace

QString VersionRequestBehaviour::arraySymbol()
{
    return QStringLiteral("Application.GV_Visu.arMultiData");
}

QString VersionRequestBehaviour::statusSymbol()
{
    return QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Status.byNewMultiData");
}

VersionRequestBehaviour::VersionRequestBehaviour()
    : m_hardware(defaultWords(1))
    , m_software(defaultWords(2))
{ }

// Takes effect with the next hardware telegram. postTelegram() fills a short list with zeros and
// ignores words past the 30th.
void VersionRequestBehaviour::setHardwareWords(const QVector<qint32> &words)
{
    QMutexLocker lock(&m_mutex);
    m_hardware = words;
}

void VersionRequestBehaviour::setSoftwareWords(const QVector<qint32> &words)
{
    QMutexLocker lock(&m_mutex);
    m_software = words;
}

void VersionRequestBehaviour::onWrite(Simulator &, const WriteRecord &write)
{
    if (write.name != QLatin1String(AlarmAckBehaviour::commandWord()))
        return;
    if (write.value.toULongLong() & RequestMask) {
        ++m_requests;
        m_pending = true;
    }
}

// Answers a request in two steps: the hardware telegram on the first tick, the software telegram
// SoftwareDelayTicks ticks later. Both use the same array, so the gap gives the client time to
// read the first before the second overwrites it.
void VersionRequestBehaviour::onTick(Simulator &sim)
{
    QVector<qint32> hardware;
    QVector<qint32> software;
    {
        QMutexLocker lock(&m_mutex);
        hardware = m_hardware;
        software = m_software;
    }
    // A request during the countdown sends the hardware telegram again and restarts the wait, so
    // the earlier software telegram is not sent.
    if (m_pending.exchange(false)) {
        const QString word = QLatin1String(AlarmAckBehaviour::commandWord());
        const quint32 command = quint32(sim.value(word).toULongLong());
        sim.setValue(word, command & ~RequestMask);
        postTelegram(sim, HardwareKind, hardware);
        m_softwareCountdown = SoftwareDelayTicks;
        return;
    }
    if (m_softwareCountdown < 0)
        return;
    if (--m_softwareCountdown == 0) {
        postTelegram(sim, SoftwareKind, software);
        m_softwareCountdown = -1;
    }
}

bool VersionRequestBehaviour::postTelegram(Simulator &sim, int kind, const QVector<qint32> &words)
{
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < kMultiDataElements; ++i) {
        // The words are shifted by one: words.at(0) goes to element 1.
        const qint32 value = i == 0 ? kind : (i - 1 < words.size() ? words.at(i - 1) : 0);
        values << qMakePair(arraySymbol() + QStringLiteral("[%1]").arg(i), QVariant(value));
    }
    // A new value each time, never 0: the HMI evaluates on every change to non-zero.
    const int status = sim.value(statusSymbol()).toInt();
    // 0 becomes 1, 254 becomes 255, and 255 wraps to 1.
    values << qMakePair(statusSymbol(), QVariant(status >= 255 || status < 0 ? 1 : status + 1));
    return sim.setValues(values);
}

// ---- operating-hours --------------------------------------------------------------

QString OperatingHoursBehaviour::blockElement(int i)
{
    return QStringLiteral("Application.GV_Visu.V_rBetriebsstunden.ardwData[%1]").arg(i);
}

QString OperatingHoursBehaviour::statusByte()
{
    return QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Status.byNewBetriebsstunden");
}

// Writes the complete block whatever the length given, so no values of an earlier, longer block
// remain: missing elements become 0 and extra ones are ignored. The status byte is set in the same
// call.
bool OperatingHoursBehaviour::post(Simulator &sim, const QVector<quint32> &block)
{
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < BlockLength; ++i)
        values.append({blockElement(i), QVariant::fromValue<quint32>(i < block.size() ? block.at(i) : 0)});
    values.append({statusByte(), 1});
    return sim.setValues(values);
}

void OperatingHoursBehaviour::onWrite(Simulator &, const WriteRecord &write)
{
    if (write.name != QLatin1String(AlarmAckBehaviour::commandWord()))
        return;
    const quint32 bits = quint32(write.value.toULongLong()) & (ClearMask | RecordedMask | LubricationMask);
    QMutexLocker lock(&m_mutex);
    // Each write of the command word adds an entry, 0 when it holds none of the three bits.
    m_bits.append(bits);
    m_pending |= bits;
}

void OperatingHoursBehaviour::onTick(Simulator &sim)
{
    quint32 pending = 0;
    {
        QMutexLocker lock(&m_mutex);
        pending = m_pending;
        // Taken and reset under one lock, so bits that arrive afterwards wait for the next tick.
        m_pending = 0;
    }
    if (!pending)
        return;
    const QString word = QLatin1String(AlarmAckBehaviour::commandWord());
    QList<QPair<QString, QVariant>> values;
    if (pending & ClearMask)
        for (int i = 0; i < BlockLength; ++i)
            values.append({blockElement(i), 0});
    if (pending & RecordedMask)
        values.append({statusByte(), 0});
    // Lubrication changes no variable besides the command bit; it is only counted.
    if (pending & LubricationMask)
        ++m_lubrication;
    const quint32 command = quint32(sim.value(word).toULongLong());
    // Clears just the bits handled on this tick and goes out together with the reset values.
    values.append({word, QVariant::fromValue<quint32>(command & ~pending)});
    sim.setValues(values);
}

QVector<quint32> OperatingHoursBehaviour::commandBits() const
{
    QMutexLocker lock(&m_mutex);
    return m_bits;
}

// Empties the record only; bits still pending are handled on the next tick.
void OperatingHoursBehaviour::clearRecord()
{
    QMutexLocker lock(&m_mutex);
    m_bits.clear();
}

} // namespace PlcSim
