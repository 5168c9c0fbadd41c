/*
 * Links the named values of the HMI to the variables of the PLC, in both directions. At start it
 * fetches the symbol list, records the type of every named symbol and fills a map the pages bind
 * to. Later changes arrive on the client's update thread, pass through a locked queue and enter
 * that map on the GUI thread, where they are signalled. Writes take the opposite way: the name is
 * converted, the value encoded by its recorded type and sent, with or without a read-back.
 * Everything hangs on static state, so initialize() comes first and finalize() takes things down
 * in a fixed order.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/plcdata/backenddatamap.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/shell/base/backendvalues.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QWaitCondition>

#include <memory>

#include <cstdint>
#include <cstring>

PlcDataMap *AppService::m_plcData = nullptr;
// Values the HMI keeps for itself; names that the PLC map does not hold end up here.
QQmlPropertyMap *AppService::m_data = nullptr;
PlcClient *AppService::m_plcClient = nullptr;
// Owns the name array given to the cyclic list and the tag table that queued reports point to, so
// it has to outlive both.
PlcCallback *AppService::m_plcCallback = nullptr;
// Key is the symbol name in the PLC's spelling, value its type index. A missing key also serves as
// the test that the PLC does not have the symbol.
QMap<QString, QVariant> AppService::m_plcDataTypeMap;
// Handle of the cyclic variable list; null until initialize() has defined it and again after
// finalize().
void *AppService::m_cycList = nullptr;

namespace {

const QString kPlcPrefix = QStringLiteral("Application.GV_Visu");
const QString kHmiPrefix = QString::fromLatin1(HMI::PlcTag::Root);

// These two names bypass the PLC map in getValue and setValue, even if it holds the same key, and
// live in the HMI's own map.
bool isOptionWord(const QString &name)
{
    return name == QLatin1String("Parameter.Optionen") || name == QLatin1String("Parameter.Optionen2");
}

// Case counts in the comparison. A name without the prefix comes back unchanged, so names that
// belong to the HMI alone pass through.
QString replacePrefix(const QString &name, const QString &from, const QString &to)
{
    if (!name.startsWith(from, Qt::CaseSensitive))
        return name;
    return to + name.mid(from.size());
}

QString elementKey(const QString &name, int index)
{
    return QStringLiteral("%1[%2]").arg(name).arg(index);
}

// The value as the 32-bit pattern the bit operations work on.
uint32_t bitsOf(const QVariant &value)
{
    return static_cast<uint32_t>(value.toInt());
}

// Keeps the bit pattern: with bit 31 alone set the result is -2147483648, which bitsOf turns back
// into the same word.
int asInt(uint32_t bits)
{
    return static_cast<int32_t>(bits);
}

} // namespace

AppService::AppService(QObject *parent)
    : QObject(parent)
{ }

QString AppService::convertToOldTag(const QString &name)
{
    return replacePrefix(name, kPlcPrefix, kHmiPrefix);
}

QString AppService::convertToNewTag(const QString &name)
{
    return replacePrefix(name, kHmiPrefix, kPlcPrefix);
}

// The PLC map wins over the HMI's own map when both hold the name. An unknown name gives an
// invalid QVariant, which the bit functions then count as 0.
QVariant AppService::getValue(const QString &name)
{
    if (!isOptionWord(name) && m_plcData && m_plcData->contains(name))
        return m_plcData->value(name);
    if (m_data && m_data->contains(name))
        return m_data->value(name);
    return QVariant();
}

// The shift works on the unsigned pattern, so bit 31 of a negative number reads as 1. Positions
// outside 0 to 31 are caught first, because such a shift is undefined in C++.
int AppService::getValueBit(const QString &name, int n)
{
    if (n < 0 || n > 31)
        return 0;
    return int((bitsOf(getValue(name)) >> n) & 1u);
}

// Collects name[0], name[1] and so on from the PLC map until the first index that is missing;
// elements after a gap are not reached. An unknown array gives an empty list.
QList<QVariant> AppService::getValueList(const QString &name)
{
    QList<QVariant> values;
    if (!m_plcData)
        return values;
    for (int i = 0;; ++i) {
        const QString key = elementKey(name, i);
        if (!m_plcData->contains(key))
            break;
        values.append(m_plcData->value(key));
    }
    return values;
}

// Returns true if the PLC took the value or, for a name of the HMI's own map, if the value is
// stored there, including the case that it was there already. An invalid value is refused.
bool AppService::setValue(const QString &name, QVariant value)
{
    const bool plcWay = !isOptionWord(name) && m_plcData && m_plcData->contains(name) && value.isValid();
    if (plcWay) {
        // Reports already waiting go in first. Drained after the insert, an older one would
        // overwrite the new value, and the previous value remembered below would be out of date.
        drainReportedValues();
        const QVariant previous = m_plcData->value(name);
        // The insert itself is not signalled; the link reports the PLC's value.
        m_plcData->insert(name, value);
        const bool written = setPlcValue(convertToNewTag(name), value);
        // Takes in what the update thread reported during the blocking write, so that the check
        // below sees the PLC's latest word.
        drainReportedValues();
        // A refused write must not leave a value on the page that the PLC does not
        // have: the update thread reports only changes, so it would never be mended.
        if (!written && m_plcData && m_plcData->contains(name)) {
            const QVariant now = m_plcData->value(name);
            // The old value comes back only while the map still holds ours. Example: 5 is shown, 8
            // is refused; if the map still says 8, 5 is restored and signalled, but if a report
            // brought 6 meanwhile, 6 stays. The type is compared too, since a QVariant holding
            // true equals one holding 1.
            if (now.userType() == value.userType() && now == value) {
                m_plcData->insert(name, previous);
                emit m_plcData->valueChanged(name, previous);
            }
        }
        return written;
    }
    if (!m_data)
        return false;
    // Qt's equality compares across convertible types (0 equals false); a missing
    // name reads as an invalid value, so an invalid value is never stored.
    if (m_data->value(name) == value)
        return value.isValid();
    m_data->insert(name, value);
    // QQmlPropertyMap signals valueChanged by itself only for changes made from QML, so handlers
    // in C++ depend on this emit.
    emit m_data->valueChanged(name, value);
    return true;
}

// Every element is a setValue of its own, so the array does not change in one piece and a refused
// element does not stop the following ones.
void AppService::setValueList(const QString &name, QList<QVariant> values)
{
    for (int i = 0; i < values.size(); ++i)
        setValue(elementKey(name, i), values.at(i));
}

// Reads the whole word, changes one bit and writes the word back; the other bits are those the map
// holds at that moment. With n outside 0 to 31 the word is written back unchanged.
void AppService::setValueBit(const QString &name, int n, bool on)
{
    uint32_t v = bitsOf(getValue(name));
    if (n >= 0 && n <= 31) {
        const uint32_t bit = uint32_t(1) << n;
        v = on ? (v | bit) : (v & ~bit);
    }
    setValue(name, QVariant(asInt(v)));
}

// Replaces a bit field wide enough for the numbers 0 to choices - 1. Example: word 0xFF, first 2,
// choices 5, value 3: the width is 3, bits 2 to 4 are cleared to 0xE3, and 3 << 2 gives 0xEF. The
// field value goes in unmasked, so the caller has to keep it below choices.
uint32_t AppService::withBitRange(uint32_t word, int first, int choices, int fieldValue)
{
    if (choices <= 0 || first < 0 || first > 31)
        return word;
    // Width: binary digits of choices - 1, 0 counting as one digit.
    uint32_t highest = uint32_t(choices - 1);
    int width = 1;
    // For 5 choices highest is 4 and goes through 2, 1 and 0, which makes the width 3. One choice
    // leaves highest at 0 and the width at 1.
    while (highest >>= 1)
        ++width;
    // Calculated in 64 bits, so a field that reaches past bit 31 is cut off by the cast: mask 7 at
    // first 30 keeps bits 30 and 31.
    const uint64_t mask = (uint64_t(1) << width) - 1;
    word &= ~static_cast<uint32_t>(mask << first);
    word |= static_cast<uint32_t>(uint64_t(static_cast<uint32_t>(fieldValue)) << first);
    return word;
}

void AppService::setValueBitRange(const QString &name, int first, int choices, int fieldValue)
{
    if (choices <= 0 || first < 0)
        return;
    setValue(name, QVariant(asInt(withBitRange(bitsOf(getValue(name)), first, choices, fieldValue))));
}

// A symbol without a recorded type is encoded as BOOL. The type is handed back because the
// confirmed writes need it again to decode what they read.
bool AppService::encodePlcValue(const QString &symbol, const QVariant &value, QByteArray &buffer, int &type)
{
    type = m_plcDataTypeMap.value(symbol, QVariant(qlonglong(PLC_TYPE_BOOL))).toInt();
    return encodeTypedValue(type, value, buffer);
}

// Counterpart of parseValue; both must agree on width and byte order for each type, or
// confirmationOf would compare unlike values. Returns false for a type that cannot be written.
bool AppService::encodeTypedValue(int type, const QVariant &value, QByteArray &buffer)
{
    // Room for the largest value the client may copy (a symbol's size), zero-filled.
    buffer = QByteArray(512, '\0');
    auto *b = reinterpret_cast<unsigned char *>(buffer.data());
    // Lowest byte first, whatever the byte order of the host: 0x1234 with width 2 becomes 34 12.
    // Only the low bytes are taken, so -2 as a SINT is the single byte FE.
    auto put = [b](uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            b[i] = uint8_t(v >> (8 * i));
    };
    switch (type) {
    case PLC_TYPE_BOOL:
        b[0] = value.toBool() ? 1 : 0;
        break;
    case PLC_TYPE_SINT:
        put(uint64_t(value.toInt()), 1);
        break;
    case PLC_TYPE_USINT:
    case PLC_TYPE_BYTE:
        put(value.toUInt(), 1);
        break;
    case PLC_TYPE_INT:
        put(uint64_t(value.toInt()), 2);
        break;
    case PLC_TYPE_UINT:
    case PLC_TYPE_WORD:
        put(value.toUInt(), 2);
        break;
    case PLC_TYPE_DINT:
        put(uint32_t(value.toInt()), 4);
        break;
    case PLC_TYPE_UDINT:
    case PLC_TYPE_DWORD:
        put(value.toUInt(), 4);
        break;
    case PLC_TYPE_REAL: {
        const float f = value.toFloat();
        // Copies the bit pattern of the float; a conversion to an integer would lose the fraction.
        std::memcpy(b, &f, 4);
        break;
    }
    case PLC_TYPE_LREAL: {
        const double d = value.toDouble();
        std::memcpy(b, &d, 8);
        break;
    }
    case PLC_TYPE_TIME:
        qCDebug(lcPlc).noquote() << QStringLiteral("SetPlcValue: DATA TYPE TIME not supported");
        return false;
    case PLC_TYPE_STRING: {
        // At most 254 bytes, cut at a character boundary: the PLC always receives a
        // terminated string.
        QByteArray text = value.toString().toUtf8();
        if (text.size() > 254) {
            int cut = 254;
            // In UTF-8 a byte of the form 10xxxxxx continues a character. If a character of three
            // bytes occupies positions 252 to 254, cut goes from 254 back to its first byte at
            // 252, and the character is dropped whole.
            while (cut > 0 && (uint8_t(text.at(cut)) & 0xC0) == 0x80)
                --cut;
            text.truncate(cut);
        }
        std::memcpy(b, text.constData(), size_t(text.size()));
        break;
    }
    case PLC_TYPE_LINT:
        put(uint64_t(value.toLongLong()), 8);
        break;
    case PLC_TYPE_ULINT:
        put(value.toULongLong(), 8);
        break;
    default:
        qCDebug(lcPlc).noquote() << QStringLiteral("SetPlcValue: conversion not found for ")
                + QString::fromLatin1(value.typeName());
        return false;
    }
    return true;
}

// Writes one symbol and blocks until the client answers. Expects the PLC's spelling of the name;
// the caller converts it. True means that the client reported no error, not that the value was
// read back.
bool AppService::setPlcValue(const QString &symbol, const QVariant &value)
{
    if (!m_plcClient) {
        qCDebug(lcPlc).noquote() << QStringLiteral("SetPlcValue: no PLC client for ") + symbol;
        return false;
    }
    // PLC symbol names are Latin-1 on the wire.
    QByteArray name = symbol.toLatin1();
    QByteArray buffer;
    int type = PLC_TYPE_BOOL;
    if (!encodePlcValue(symbol, value, buffer, type))
        return false;
    auto *b = reinterpret_cast<unsigned char *>(buffer.data());
    char *names[] = {name.data()};
    unsigned char *values[] = {b};
    const int rc = m_plcClient->SyncWriteVarsToPlc(names, 1, values);
    if (rc != 0) {
        qCDebug(lcPlc).noquote() << QStringLiteral("SetPlcValue: Error while writing variables: ")
                + QString::number(rc);
        qCDebug(lcPlc).noquote() << QStringLiteral("namesToWrite: ") + symbol;
        return false;
    }
    return true;
}

// Asks the PLC directly and leaves the map as it is, so nothing is signalled. No client, an
// unknown symbol, a failed read and a value of bad quality all give an invalid QVariant.
QVariant AppService::readFromPlc(const QString &name)
{
    if (!m_plcClient)
        return QVariant();
    const QString symbol = convertToNewTag(name);
    if (!m_plcDataTypeMap.contains(symbol))
        return QVariant();
    QByteArray latin1 = symbol.toLatin1();
    char *names[] = {latin1.data()};
    PlcVarValue **values = nullptr;
    unsigned long count = 0;
    HVARLIST list = m_plcClient->SyncReadVarsFromPlc(names, 1, &values, &count);
    if (!list)
        return QVariant();
    QVariant value;
    if (count >= 1 && values && values[0] && PlcValue::isValid(values[0]))
        value = parseValue(values[0], m_plcDataTypeMap.value(symbol).toInt());
    // The values belong to the list, so they are decoded before it is released; every list
    // obtained has to be released, also when its value was unusable.
    m_plcClient->SyncReadVarsFromPlcReleaseValues(list);
    return value;
}

// Builds the outcome of a write from what came back. Without an answer or a read-back the result
// carries no PLC value; with one, plcValue is filled even if it differs from what was written, so
// the caller can see what the PLC holds.
PlcConfirmation AppService::confirmationOf(const QVariant &value, int type, bool answered, bool readBack,
                                           const unsigned char *bytes, std::size_t length, unsigned int writeId)
{
    PlcConfirmation c;
    c.answered = answered;
    c.writeId = writeId;
    if (!answered || !readBack)
        return c;
    // Both sides through the same conversion: the PLC's bytes and ours.
    PlcVarValue *got = PlcValue::allocate(length);
    if (length)
        std::memcpy(PlcValue::data(got), bytes, length);
    c.plcValue = parseValue(got, type);
    PlcValue::release(got);
    QByteArray ours;
    // Encoding and decoding our value gives it the same losses as the PLC's. Example: the double
    // 0.1 written to a REAL comes back as a float, which differs from 0.1 as a double but equals
    // our value after the same trip. An overlong text is cut in the same way.
    if (c.plcValue.isValid() && encodeTypedValue(type, value, ours)) {
        PlcVarValue *mine = PlcValue::allocate(std::size_t(ours.size()));
        std::memcpy(PlcValue::data(mine), ours.constData(), std::size_t(ours.size()));
        const QVariant expected = parseValue(mine, type);
        PlcValue::release(mine);
        c.confirmed = expected.isValid() && expected == c.plcValue;
    }
    return c;
}

namespace {

// A confirmed write's outcome on its way to the GUI thread.
void deliver(const QPointer<QObject> &context, const std::function<void(const PlcConfirmation &)> &done,
             const PlcConfirmation &c)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // Queued on the application object, so done runs later in that object's thread and never
    // inside the call that reported the outcome.
    QMetaObject::invokeMethod(
        app,
        [context, done, c] {
            // Checked at the time of the call: if the context was deleted while the event waited,
            // or was null from the start, done is not called.
            if (context)
                done(c);
        },
        Qt::QueuedConnection);
}

} // namespace

// Write and read-back in one go for a client without its own write queue; blocks the calling
// thread for both. If the read-back fails, the result still says that the write was answered.
PlcConfirmation AppService::confirmOnThisThread(PlcClient *client, QByteArray &symbol, QByteArray &buffer,
                                                const QVariant &value, int type)
{
    char *names[] = {symbol.data()};
    unsigned char *values[] = {reinterpret_cast<unsigned char *>(buffer.data())};
    const bool answered = client->SyncWriteVarsToPlc(names, 1, values) == PlcResult::RESULT_OK;
    PlcConfirmation c = confirmationOf(value, type, answered, false, nullptr, 0, 0);
    if (!answered)
        return c;
    PlcVarValue **read = nullptr;
    unsigned long count = 0;
    if (HVARLIST list = client->SyncReadVarsFromPlc(names, 1, &read, &count)) {
        if (count == 1 && read[0] && PlcValue::isValid(read[0])) {
            // Every buffer holds MinValueBytes at least and ends in zeroed spare bytes.
            const auto *bytes = PlcValue::data(read[0]);
            // A string is taken up to its first zero plus the terminator, at most 256 bytes: "AB"
            // gives 3. For the other types the guaranteed minimum is copied, and parseValue picks
            // the width it needs from it.
            const std::size_t length = type == PLC_TYPE_STRING
                ? qstrnlen(reinterpret_cast<const char *>(bytes), 255) + 1
                : PlcValue::MinValueBytes;
            c = confirmationOf(value, type, true, true, bytes, length, 0);
        }
        client->SyncReadVarsFromPlcReleaseValues(list);
    }
    return c;
}

// True means that the write was accepted; the outcome follows through done. On false done is not
// called, so the caller has to deal with the refusal itself.
bool AppService::postConfirmedWrite(const QString &name, const QVariant &value, QObject *context,
                                    std::function<void(const PlcConfirmation &)> done)
{
    PlcClient *client = m_plcClient;
    if (!client || !done || !value.isValid())
        return false;
    const QString symbol = convertToNewTag(name);
    if (!m_plcDataTypeMap.contains(symbol))
        return false;
    QByteArray buffer;
    int type = PLC_TYPE_BOOL;
    if (!encodePlcValue(symbol, value, buffer, type))
        return false;
    QByteArray latin = symbol.toLatin1();
    const QPointer<QObject> guard(context);
    // The lambda keeps copies of value, type, guard and done, since it runs after this function
    // has returned. It is not called on the GUI thread's account, which is why the outcome goes
    // through deliver.
    if (auto *queue = dynamic_cast<PlcWriteQueue *>(client)) {
        return queue->PostWrite(latin.constData(), reinterpret_cast<const unsigned char *>(buffer.constData()), true,
                                [value, type, guard, done](const PlcWriteQueue::Outcome &o) {
                                    deliver(guard, done,
                                            confirmationOf(value, type, o.result == PlcResult::RESULT_OK, o.readBack,
                                                           o.value.data(), o.value.size(), o.writeId));
                                });
    }
    // A client without a writer of its own: the write and its read-back on this
    // thread, the outcome still handed over later.
    deliver(guard, done, confirmOnThisThread(client, latin, buffer, value, type));
    return true;
}

// Blocks until the outcome is there. A default PlcConfirmation stands for a write that was never
// sent: no client, invalid value, unknown symbol, a type that cannot be encoded or a refused post.
PlcConfirmation AppService::writeConfirmed(const QString &name, const QVariant &value)
{
    PlcClient *client = m_plcClient;
    if (!client || !value.isValid())
        return PlcConfirmation();
    const QString symbol = convertToNewTag(name);
    if (!m_plcDataTypeMap.contains(symbol))
        return PlcConfirmation();
    QByteArray buffer;
    int type = PLC_TYPE_BOOL;
    if (!encodePlcValue(symbol, value, buffer, type))
        return PlcConfirmation();
    QByteArray latin = symbol.toLatin1();
    auto *queue = dynamic_cast<PlcWriteQueue *>(client);
    if (!queue)
        return confirmOnThisThread(client, latin, buffer, value, type);
    struct Wait
    {
        QMutex mutex;
        QWaitCondition done;
        bool finished = false;
        PlcWriteQueue::Outcome outcome;
    };
    // Shared with the callback: the waiting side may wake and return while the callback is still
    // letting go of the mutex, so neither side alone may own it.
    auto wait = std::make_shared<Wait>();
    if (!queue->PostWrite(latin.constData(), reinterpret_cast<const unsigned char *>(buffer.constData()), true,
                          [wait](const PlcWriteQueue::Outcome &o) {
                              QMutexLocker lock(&wait->mutex);
                              wait->outcome = o;
                              wait->finished = true;
                              wait->done.wakeAll();
                          }))
        return PlcConfirmation();
    QMutexLocker lock(&wait->mutex);
    // The flag covers an outcome that arrives before the wait begins, and the loop covers a
    // wake-up without cause. There is no time limit, so an accepted write has to lead to a
    // callback.
    while (!wait->finished)
        wait->done.wait(&wait->mutex);
    const PlcWriteQueue::Outcome &o = wait->outcome;
    return confirmationOf(value, type, o.result == PlcResult::RESULT_OK, o.readBack, o.value.data(), o.value.size(),
                          o.writeId);
}

namespace {

// Writes to be sent when the link closes, by name. There is no lock, so setting, clearing and
// running them belong on one thread.
QMap<QString, QVariant> &exitWrites()
{
    static QMap<QString, QVariant> writes;
    return writes;
}

} // namespace

// A second call for the same name replaces the value, so one write per name goes out.
void AppService::setExitWrite(const QString &name, const QVariant &value)
{
    exitWrites().insert(name, value);
}

void AppService::clearExitWrite(const QString &name)
{
    exitWrites().remove(name);
}

void AppService::runExitWrites()
{
    // Copied and cleared before the first write, so a second run does not send them again and a
    // change of the list meanwhile does not disturb the loop.
    const QMap<QString, QVariant> writes = exitWrites();
    exitWrites().clear();
    for (auto it = writes.cbegin(); it != writes.cend(); ++it) {
        const PlcConfirmation c = writeConfirmed(it.key(), it.value());
        HMI::CExceptionLog::writeMemory(QStringLiteral("Exit write %1 = %2: %3")
                                            .arg(it.key(), it.value().toString(),
                                                 c.confirmed ? QStringLiteral("confirmed by the PLC")
                                                             : QStringLiteral("not confirmed by the PLC")));
    }
}

// Decodes by type index; null and unsupported types give an invalid QVariant. Types of up to 16
// bits fit into an int, signed or not, while UDINT and DWORD stay unsigned because their upper
// half does not.
QVariant AppService::parseValue(const PlcVarValue *value, int typeIndex)
{
    if (!value)
        return QVariant();
    const unsigned char *d = PlcValue::data(value);
    auto get = [d](int width) {
        uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= uint64_t(d[i]) << (8 * i);
        return v;
    };
    switch (typeIndex) {
    case PLC_TYPE_BOOL:
        return QVariant(d[0] != 0);
    case PLC_TYPE_SINT:
        return QVariant(int(int8_t(d[0])));
    case PLC_TYPE_USINT:
    case PLC_TYPE_BYTE:
        return QVariant(int(d[0]));
    case PLC_TYPE_INT:
        // The cast to 16 bits restores the sign: bytes FE FF read as 0xFFFE and become -2, while
        // the same bytes as a WORD give 65534.
        return QVariant(int(int16_t(get(2))));
    case PLC_TYPE_UINT:
    case PLC_TYPE_WORD:
        return QVariant(int(uint16_t(get(2))));
    case PLC_TYPE_DINT:
        return QVariant(int(int32_t(get(4))));
    case PLC_TYPE_UDINT:
    case PLC_TYPE_DWORD:
        return QVariant(uint(get(4)));
    case PLC_TYPE_REAL: {
        float f;
        std::memcpy(&f, d, 4);
        return QVariant(f);
    }
    case PLC_TYPE_LREAL: {
        double v;
        std::memcpy(&v, d, 8);
        return QVariant(v);
    }
    case PLC_TYPE_TIME:
        qCDebug(lcPlc).noquote() << QStringLiteral("time not supported yet ");
        return QVariant();
    case PLC_TYPE_STRING: {
        // At most 255 bytes, up to the first zero. Every value buffer ends in zeroed
        // spare bytes, so the scan stops inside it.
        const char *text = reinterpret_cast<const char *>(d);
        return QVariant(QString::fromUtf8(text, int(qstrnlen(text, 255))));
    }
    case PLC_TYPE_DATE:
        qCDebug(lcPlc).noquote() << QStringLiteral("date not supported yet ");
        return QVariant();
    case PLC_TYPE_LINT:
        return QVariant(qlonglong(get(8)));
    case PLC_TYPE_ULINT:
        return QVariant(qulonglong(get(8)));
    default:
        qCDebug(lcPlc).noquote() << QStringLiteral("unsupported type ") + QString::number(typeIndex);
        return QVariant();
    }
}

PlcClient *AppService::getPlcClient()
{
    return m_plcClient;
}

void *AppService::getCycList()
{
    return m_cycList;
}

// False while no cyclic list exists, that is before a successful initialize() and after
// finalize().
bool AppService::setCycleTime(int ms)
{
    if (!m_cycList || !m_plcClient)
        return false;
    m_plcClient->CycSetUpdateRate(m_cycList, static_cast<unsigned long>(ms));
    qCDebug(lcPlc).noquote() << QStringLiteral("PLC variable update cycle rate: ")
            + QString::number(m_plcClient->CycGetUpdateRate(m_cycList)) + QStringLiteral(" ms");
    return true;
}

namespace {

// Matches the new[] calls in initialize(), which hands the array over to PlcCallback; until then
// initialize() has to free it itself.
void freeNames(char **names, int count)
{
    if (!names)
        return;
    for (int i = 0; i < count; ++i)
        delete[] names[i];
    delete[] names;
}

// Logs a failed start and returns the text for the caller, so each failure in initialize() is one
// return statement. The second text is logged instead if it is given.
QString failStart(const QString &text, const QString &debugText = QString())
{
    qCDebug(lcPlc).noquote() << (debugText.isNull() ? text : debugText);
    return text;
}

} // namespace

// Returns "RESULT_OK" or the text of the first failure. After a failure the maps and a client
// already created stay, so pages can still read the defaults; finalize() clears them away.
QString AppService::initialize(const char *address, const char *imageVersion)
{
    Q_UNUSED(imageVersion)
    qCDebug(lcPlc).noquote() << QStringLiteral("AppService::Initialize");
    createDataMaps();

    if (!m_plcClient)
        m_plcClient = PlcClient::CreateClient(KV_CLIENT_UDP);
    if (!m_plcClient)
        return failStart(QStringLiteral("plc client creation failed"));
    if (m_plcClient->SetLogging(255, 15) == 0)
        qCDebug(lcPlc).noquote() << QStringLiteral("Enable logging failed");
    m_plcClient->SetLogFileCapacity(500000, 5);
    QByteArray logFile = (Config::Configuration::m_strPROJECT_DIR + QStringLiteral("/Log/vorlaPlcLogger.log")).toUtf8();
    m_plcClient->SetLogFile(logFile.data());
    QByteArray configFile = (Config::Configuration::m_strDISK_APL + QStringLiteral("/plcapi.ini")).toUtf8();
    int rc = m_plcClient->SetConfig(configFile.data());
    if (rc != 0)
        return failStart(QStringLiteral("SetConfig failed. Error code: ") + QString::number(rc));

    QByteArray host(address ? address : "");
    qCDebug(lcPlc).noquote() << QStringLiteral("Connecting to PLC on ") + QString::fromLatin1(host);
    // The soft-PLC's device name; the UDP client does not use it.
    char device[] = "softplc";
    rc = m_plcClient->Connect(address ? host.data() : nullptr, device);
    if (rc != 0)
        return failStart(QStringLiteral("connection  failed ") + QString::number(rc),
                         QStringLiteral("connection failed ") + QString::number(rc));

    char version[100] = {};
    const int versionNumber = m_plcClient->GetVersion(version, sizeof version);
    qCDebug(lcPlc).noquote() << QStringLiteral("Version ") + QString::number(versionNumber) + QStringLiteral(" : ")
            + QString::fromLatin1(version, int(qstrnlen(version, sizeof version)));
    if (versionNumber == 0)
        return failStart(QStringLiteral("Plc client: Invalid version 0 "));

    rc = m_plcClient->EnterItemAccess();
    if (rc != 0)
        return failStart(QStringLiteral("EnterItemAccess failed. Error code: ") + QString::number(rc));
    PlcSymbolDesc *descs = nullptr;
    unsigned long descCount = 0;
    rc = m_plcClient->GetAllItems(&descs, &descCount);
    if (rc != 0) {
        // Item access is held from EnterItemAccess on and has to be given back on the failure path
        // as well.
        m_plcClient->LeaveItemAccess();
        return failStart(QStringLiteral("Get all items failed. Error code: ") + QString::number(rc));
    }
    QVector<QPair<QByteArray, int>> symbols;
    symbols.reserve(int(descCount));
    for (unsigned long i = 0; i < descCount; ++i) {
        if (!descs[i].name) {
            qCDebug(lcPlc).noquote() << QStringLiteral("AppService: symbol without a name at position ")
                    + QString::number(i) + QStringLiteral(" skipped");
            continue;
        }
        // Name and type are copied while item access is held, since the descriptions belong to the
        // client.
        symbols.append(qMakePair(QByteArray(descs[i].name), descs[i].typeIndex));
    }
    m_plcClient->LeaveItemAccess();

    m_plcDataTypeMap.clear();
    const int count = symbols.size();
    // The extra slot is zeroed like the rest, which leaves a null after the last name and makes
    // the array valid for an empty symbol list.
    auto **names = new char *[size_t(count) + 1]();
    for (int i = 0; i < count; ++i) {
        const QByteArray &n = symbols.at(i).first;
        names[i] = new char[size_t(n.size()) + 1];
        std::memcpy(names[i], n.constData(), size_t(n.size()) + 1);
        m_plcDataTypeMap.insert(QString::fromLatin1(n), QVariant(qlonglong(symbols.at(i).second)));
    }

    // Every key of the list at once: the pages bind to them after this.
    QVector<QString> tags;
    tags.reserve(count);
    for (int i = 0; i < count; ++i)
        tags.append(convertToOldTag(QString::fromLatin1(names[i])));
    // Tags, names and recorded types share one order. The position in this list is the index that
    // Notify queues and that drainReportedValues later uses to insert into the map.
    m_plcData->define(tags);

    PlcVarValue **values = nullptr;
    unsigned long valueCount = 0;
    HVARLIST list = m_plcClient->SyncReadVarsFromPlc(names, static_cast<unsigned long>(count), &values, &valueCount);
    if (list) {
        // Bounded by both counts, since the values are paired with the names by position. A value
        // that is missing, of bad quality or not decodable is skipped and leaves its key as
        // define() made it.
        for (unsigned long i = 0; i < valueCount && i < unsigned(count); ++i) {
            const QString name = QString::fromLatin1(names[i]);
            if (!values[i]) {
                qCDebug(lcPlc).noquote() << QStringLiteral("invalid value at ") + QString::number(i) + QLatin1Char(' ')
                        + name;
                continue;
            }
            if (!PlcValue::isValid(values[i])) {
                qCDebug(lcPlc).noquote() << QStringLiteral("bQuality is false for ") + name;
                continue;
            }
            const QVariant v = parseValue(values[i], symbols.at(int(i)).second);
            if (v.isValid())
                m_plcData->insert(convertToOldTag(name), v);
        }
    }
    if (count > 600)
        qCDebug(lcPlc).noquote()
            << QStringLiteral(
                   "Symbollistelements > 600 => Image Version must be higher than 1.3.5 \nCurrent Elements : ")
                + QString::number(count);
    if (m_plcClient->SyncReadVarsFromPlcReleaseValues(list) != 0) {
        // No callback owns the names yet, so they are freed here.
        freeNames(names, count);
        return failStart(QStringLiteral("error when releasing the HVARLIST"));
    }

    // From here on the callback owns the names. It is complete before the list is defined, because
    // reports may come in as soon as the list exists.
    m_plcCallback = new PlcCallback(names, count, m_plcData, false);
    m_cycList = m_plcClient->CycDefineVarList(names, static_cast<unsigned long>(count), 500, nullptr, m_plcCallback);
    if (!m_cycList)
        return failStart(QStringLiteral("Error in CycDefineVarList"));
    m_plcClient->CycSetUpdateRate(m_cycList, 300);
    qCDebug(lcPlc).noquote() << QStringLiteral("PLC variable update cycle rate: ")
            + QString::number(m_plcClient->CycGetUpdateRate(m_cycList)) + QStringLiteral(" ms");
    qCDebug(lcPlc).noquote() << QStringLiteral("End of AppService initialize");
    return QStringLiteral("RESULT_OK");
}

// The order matters: exit writes need the open link, Disconnect ends the reports, and then the
// queue is emptied before the callback goes whose tag table the queued reports point to. The
// client is deleted last, after everything that was registered with it.
void AppService::finalize()
{
    // What must reach the PLC before the link closes.
    runExitWrites();
    // The list's thread ends first, so no report can arrive any more.
    if (m_plcClient)
        m_plcClient->Disconnect();
    // The type map goes after the exit writes, which look their symbols up in it.
    m_plcDataTypeMap.clear();
    clearReportedValues();
    delete m_plcCallback;
    m_plcCallback = nullptr;
    releaseDataMaps();
    delete m_plcClient;
    m_plcClient = nullptr;
    m_cycList = nullptr;
}

PlcDataMap *AppService::getPlcData()
{
    return m_plcData;
}

QQmlPropertyMap *AppService::getData()
{
    return m_data;
}

// May run again: existing maps are kept, but the defaults below are written anew each time.
void AppService::createDataMaps()
{
    // The shell's services below (trace log, memory figures, configuration) reach
    // the values through this access.
    HMI::BackendValues::install(&AppService::getValue,
                                [](const QString &name, const QVariant &value) { AppService::setValue(name, value); });
    if (!m_data)
        m_data = new BackendDataMap();

    const int zero = 0;
    const QString empty = QString(QLatin1String(""));
    const QList<QPair<QString, QVariant>> defaults {
        {QStringLiteral("Umschaltung_mm_inch"), false},
        {QStringLiteral("Programm.Aggregate.ERG_SA"), zero},
        {QStringLiteral("Programm.Aggregate.ERG_WA"), 2},
        {QStringLiteral("Programm.Aggregate.000_MA"), zero},
        {QStringLiteral("Programm.Aggregate.012_DB"), zero},
        {QStringLiteral("Programm.Aggregate.015_Programm"), zero},
        {QStringLiteral("Programm.Aggregate.015_KZ_Lampe"), zero},
        {QStringLiteral("Programm.Aggregate.015_KZ"), zero},
        {QStringLiteral("Programm.Aggregate.020_LW"), 1},
        {QStringLiteral("Programm.Aggregate.020_LW_GL"), zero},
        {QStringLiteral("Programm.Aggregate.020_LW_VS_EXPR"), zero},
        {QStringLiteral("Programm.Aggregate.022_AP"), zero},
        {QStringLiteral("Programm.Aggregate.031_KA"), zero},
        {QStringLiteral("Programm.Aggregate.031_KA_Schwenk"), zero},
        {QStringLiteral("Programm.Aggregate.040_FA_Lineal"), zero},
        {QStringLiteral("Programm.Aggregate.040_FA"), zero},
        {QStringLiteral("Programm.Aggregate.043_KF_o"), zero},
        {QStringLiteral("Programm.Aggregate.043_KF_u"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER2M_O"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER2M_U"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER_O_SOK_H"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER_O_SOK_V"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER_Werk"), zero},
        {QStringLiteral("Programm.Aggregate.045_NUT"), zero},
        {QStringLiteral("Programm.Aggregate.050_RZ"), zero},
        {QStringLiteral("Programm.Aggregate.051_FZ"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_Trennmittel"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_RM"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_RM_Test"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_AS"), zero},
        {QStringLiteral("Programm.Aggregate.055_WS"), zero},
        {QStringLiteral("Programm.Save.Bezeichung1"), empty},
        {QStringLiteral("Programm.iAktuelleProgNr"), empty},
        {QStringLiteral("Setup.InitHeizung"), zero},
        {QStringLiteral("IO.CAN.Value"), zero},
        {QStringLiteral("Vorschmelzer.Benutzer"), zero},
        {QStringLiteral("__UNLINKED_I4"), zero},
        {QStringLiteral("User.OptionIntern"), empty},
    };
    // The pages bind to these keys, so they get a value before any link exists. A plain insert
    // sends no valueChanged to handlers in C++.
    for (const auto &entry : defaults)
        m_data->insert(entry.first, entry.second);

    // Empty until initialize() defines its keys; until then setValue sends every name to the HMI's
    // own map.
    if (!m_plcData)
        m_plcData = new PlcDataMap();
}

// The pointers are nulled because getValue, setValue and drainReportedValues test them and then do
// without the maps. Drains still queued for the PLC map go with it.
void AppService::releaseDataMaps()
{
    delete m_plcData;
    m_plcData = nullptr;
    delete m_data;
    m_data = nullptr;
}

namespace {

// Reports handed from the update thread to the GUI thread, in report order. The
// values lie in one list, by list position; `ends` holds, per report, the position
// after its last value, and `tags` the tag table of its positions. The update
// thread touches no tag: it would share their reference counts with the GUI thread
// for every value.
struct ReportQueue
{
    // Guards the three lists below, which change together: one entry in ends and one in tags per
    // report.
    QMutex mutex;
    QVector<QPair<int, QVariant>> items;
    // Two reports of 3 and 2 values give the ends 3 and 5; when the first is taken, the remaining
    // end becomes 2.
    QVector<int> ends;
    QVector<const QVector<QString> *> tags;
};

ReportQueue &reportQueue()
{
    static ReportQueue queue;
    return queue;
}

// The report whose changes are being signalled (GUI thread only): its values are all
// in "plcData" already; `next` is the first change not yet signalled. Its positions'
// tags are in `tags`, which stays valid until clearReportedValues empties the report.
struct ReportInSignalling
{
    const QVector<QString> *tags = nullptr;
    QVector<QPair<int, QVariant>> items;
    // Moved on before each signal, so a nested drain goes on with the following change instead of
    // repeating the current one.
    int next = 0;
};

ReportInSignalling &reportInSignalling()
{
    static ReportInSignalling report;
    return report;
}

} // namespace

// Called on the update thread. Appends the batch as one report, so the GUI thread can later apply
// it as a whole; the tag table is passed as a pointer and has to outlive the report.
void AppService::queueReportedValues(QObject *target, const QVector<QString> *tags,
                                     const QVector<QPair<int, QVariant>> &items)
{
    // Empty batches are not queued, so a non-empty ends list means that there are values to apply.
    if (!target || !tags || items.isEmpty())
        return;
    ReportQueue &q = reportQueue();
    bool wasEmpty;
    {
        QMutexLocker lock(&q.mutex);
        // Read under the lock: the first report of an idle queue posts the drain, and reports
        // added before it runs are taken along by it, so slow handling does not pile up events.
        wasEmpty = q.ends.isEmpty();
        // Element by element: appended to an empty queue, += would share the caller's
        // buffer, which the update thread clears and refills while the GUI thread takes
        // items out of the queue.
        q.items.reserve(q.items.size() + items.size());
        for (const QPair<int, QVariant> &item : items)
            q.items.append(item);
        q.ends.append(q.items.size());
        q.tags.append(tags);
    }
    // One drain per hand-over; it dies with the map if the map goes first.
    if (wasEmpty)
        QMetaObject::invokeMethod(
            target, [] { AppService::drainReportedValues(); }, Qt::QueuedConnection);
}

// Called once the update thread has ended, as a later report would bring back a pointer to the old
// tags. If a handler stops the link in the middle of a drain, the drain finds an empty report and
// an empty queue on its return and ends.
void AppService::clearReportedValues()
{
    ReportQueue &q = reportQueue();
    {
        QMutexLocker lock(&q.mutex);
        q.items.clear();
        q.ends.clear();
        q.tags.clear();
    }
    ReportInSignalling &current = reportInSignalling();
    current.items.clear();
    current.next = 0;
    current.tags = nullptr;
}

void AppService::drainReportedValues()
{
    // A report is seen whole: all its values go into "plcData" before the first of
    // their changes is signalled, so that a handler of one change that reads another
    // value of the same cycle gets that cycle's value, never the one before. The
    // changes then follow in report order, one at a time: a handler that writes (and so
    // drains again) first has the rest of the current report signalled, then later
    // reports, and every change is signalled exactly once.
    //
    // What follows: the inserts themselves update QML bindings at once, so a binding
    // to a later value of a report sees it before the C++ handlers of the report's
    // earlier changes run. A page whose reaction to one value reads others of the same
    // report defers its call to the next turn of the event loop (Qt.callLater).
    ReportQueue &q = reportQueue();
    ReportInSignalling &current = reportInSignalling();
    for (;;) {
        // First finishes the report already in the map, possibly begun by a drain further up the
        // stack, before the next one may overwrite its values.
        while (current.next < current.items.size()) {
            // Copies: a handler may drain again, or even stop the link.
            const QPair<int, QVariant> item = current.items.at(current.next++);
            const QString tag = current.tags->at(item.first);
            // Tested anew for each change, because a handler may have released the map.
            if (m_plcData)
                emit m_plcData->valueChanged(tag, item.second);
        }
        {
            // The lock covers just the taking of the report. Inserts and handlers run without it,
            // so the update thread can go on queueing and a handler may drain again.
            QMutexLocker lock(&q.mutex);
            if (q.ends.isEmpty())
                return;
            const int end = q.ends.takeFirst();
            // The tags live as long as the list, and the queue and the current report
            // are emptied before the list's callback goes.
            current.tags = q.tags.takeFirst();
            if (q.ends.isEmpty()) {
                current.items.clear();
                // With a single report waiting the buffers are exchanged instead of copied, and
                // the queue gets the emptied one back.
                current.items.swap(q.items);
            } else {
                current.items = q.items.mid(0, end);
                q.items.remove(0, end);
                // The ends count from the start of items, so they move down by what was removed.
                for (int &e : q.ends)
                    e -= end;
            }
        }
        current.next = 0;
        // Without a map the report is dropped: the loop above steps over its values without
        // signalling.
        if (!m_plcData)
            continue;
        for (const QPair<int, QVariant> &item : qAsConst(current.items))
            m_plcData->insert(item.first, current.tags->at(item.first), item.second);
    }
}

PlcCallback::PlcCallback(char **names, int count, PlcDataMap *targetMap, bool valuesByListIndex)
    : m_names(names)
    , m_count(count)
    , m_targetMap(targetMap)
    , m_valuesByListIndex(valuesByListIndex)
{
    // The conversion to tags happens once, here, so Notify has no strings to build for the map.
    // Without a target map no tags are needed and nothing is queued.
    if (m_targetMap) {
        m_tags.reserve(count);
        for (int i = 0; i < count; ++i)
            m_tags.append(AppService::convertToOldTag(QString::fromLatin1(m_names[i])));
    }
    // A report has at most one entry per listed name in the usual case, so the batch need not grow
    // on the update thread.
    m_batch.reserve(count);
}

// Must not run while the list can still call Notify, which reads the names and the tags;
// finalize() disconnects first.
PlcCallback::~PlcCallback()
{
    freeNames(m_names, m_count);
}

// Runs on the client's update thread: fetches the changed values, decodes them and queues them as
// one report. It touches neither map, as these belong to the GUI thread.
int PlcCallback::Notify(CPLCHandler *client, CallbackAddInfoTag info)
{
    PlcVarValue **values = nullptr;
    unsigned long *indices = nullptr;
    unsigned long count = 0;
    const int rc = client->CycReadChangedVars(info.data, &values, &indices, &count);
    if (rc != 0) {
        qCDebug(lcPlc).noquote() << QStringLiteral("Notify: Error in calling CycReadChangedVars ")
                + QString::number(rc);
        return 0;
    }
    if (client->EnterItemAccess() != 0)
        return 0;
    m_batch.clear();
    for (unsigned long i = 0; i < count; ++i) {
        const unsigned long k = indices[i];
        // An index outside the name list is skipped, since it would read past the end of m_names.
        if (k >= static_cast<unsigned long>(m_count))
            continue;
        PlcSymbolDesc desc;
        // The type comes from the client, so this thread stays away from m_plcDataTypeMap, which
        // initialize() and finalize() change without a lock.
        if (client->GetItem(m_names[k], &desc) != 0)
            continue;
        // indices[i] is the position in the name list. For the changed indices 7 and 12 the second
        // value lies at values[1], or at values[12] if the client orders its values by list
        // position.
        const PlcVarValue *value = m_valuesByListIndex ? values[k] : values[i];
        const QVariant v = AppService::parseValue(value, desc.typeIndex);
        if (m_targetMap)
            m_batch.append(qMakePair(int(k), v));
    }
    client->LeaveItemAccess();
    // Queued after item access is given back, so the queue's lock is not taken while it is held.
    if (m_targetMap)
        AppService::queueReportedValues(m_targetMap, &m_tags, m_batch);
    return 0;
}
