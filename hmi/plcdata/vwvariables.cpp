/*
 * Generates the bodies of the VWVariables getters and setters from the accessor table. A getter
 * fetches the value under its tag from AppService and converts it with the reader its row names; a
 * setter wraps its argument in a QVariant and hands it back to AppService. The accessors keep no
 * copy of their own, so the stored value stays whole and any narrowing happens on each read. The
 * readers differ mainly in what they make of values that do not fit the type.
 */
#include "hmi/plcdata/vwvariables.h"

#include "hmi/plcdata/appservice.h"

#include <QList>
#include <QVariant>

#include <cstdint>

namespace {

// Conversions of a stored value into the accessor's value type. Narrow values keep
// their low bits: 8- and 16-bit values travel as int.
template<typename T> T fromVariant(const QVariant &v);
template<> bool fromVariant<bool>(const QVariant &v)
{
    return v.toBool();
}
// 300 reads as 44, the low 8 bits.
template<> unsigned char fromVariant<unsigned char>(const QVariant &v)
{
    return static_cast<unsigned char>(v.toUInt() & 0xFFu);
}
// Passing through uint16_t keeps the low 16 bits and then reads them as signed: 40000 gives
// -25536, 70000 gives 4464 and -1 stays -1.
template<> short fromVariant<short>(const QVariant &v)
{
    return static_cast<short>(static_cast<uint16_t>(v.toInt()));
}
// A stored -1 becomes 4294967295 as unsigned int, and the mask leaves 65535.
template<> unsigned short fromVariant<unsigned short>(const QVariant &v)
{
    return static_cast<unsigned short>(v.toUInt() & 0xFFFFu);
}
template<> int fromVariant<int>(const QVariant &v)
{
    return v.toInt();
}
template<> unsigned int fromVariant<unsigned int>(const QVariant &v)
{
    return v.toUInt();
}
template<> [[maybe_unused]] unsigned long long fromVariant<unsigned long long>(const QVariant &v)
{
    return v.toULongLong();
}
template<> QString fromVariant<QString>(const QVariant &v)
{
    return v.toString();
}

// How a setter wraps its argument.
QVariant toVariant(bool value)
{
    return QVariant(value);
}
QVariant toVariant(unsigned char value)
{
    return QVariant(int(value));
}
QVariant toVariant(short value)
{
    return QVariant(int(value));
}
QVariant toVariant(unsigned short value)
{
    return QVariant(int(value));
}
QVariant toVariant(int value)
{
    return QVariant(value);
}
// Kept unsigned: as int, 3000000000 would turn negative.
QVariant toVariant(unsigned int value)
{
    return QVariant(value);
}
[[maybe_unused]] QVariant toVariant(unsigned long long value)
{
    return QVariant(qulonglong(value));
}
QVariant toVariant(const QString &value)
{
    return QVariant(value);
}
QVariant toVariant(CUserGroupLevel::Level value)
{
    return QVariant(int(value));
}

template<typename T> T readStd(const QString &name)
{
    return fromVariant<T>(AppService::getValue(name));
}
// Goes through decimal text, so a value outside 0 to 65535 fails to parse and reads as 0 instead
// of losing its high bits: 70000 and -1 both give 0.
template<typename T> T readParseUShort(const QString &name)
{
    return AppService::getValue(name).toString().toUShort();
}
// The signed counterpart: 40000 is above 32767 and reads as 0, where fromVariant<short> would give
// -25536.
template<typename T> T readParseShort(const QString &name)
{
    return AppService::getValue(name).toString().toShort();
}
// Parses 32 bits first and masks afterwards, so 70000 gives 4464. A negative number still fails to
// parse and gives 0, unlike fromVariant<unsigned short>.
template<typename T> T readParseUInt16(const QString &name)
{
    return static_cast<T>(AppService::getValue(name).toString().toUInt() & 0xFFFFu);
}
// Reduces the value to true or false before the cast, so a numeric T receives 1 or 0.
template<typename T> T readTruth(const QString &name)
{
    return static_cast<T>(AppService::getValue(name).toBool());
}
// Returns int whatever T is; the level setter stores its enum as int too.
template<typename T> int readLevel(const QString &name)
{
    return AppService::getValue(name).toInt();
}
template<typename T> T readList(const QString &name)
{
    T result;
    const QList<QVariant> values = AppService::getValueList(name);
    result.reserve(values.size());
    for (const QVariant &v : values)
        result.append(fromVariant<typename T::value_type>(v));
    return result;
}

// PLC double words (operating-hours counters): an element reads as its value when it
// holds a whole number from 0 to 4294967295; a negative, fractional, non-numeric or
// invalid element reads as 0.
unsigned long long dwordOf(const QVariant &v)
{
    if (!v.isValid())
        return 0;
    if (v.userType() == QMetaType::Double || v.userType() == QMetaType::Float) {
        const double d = v.toDouble();
        // The range test comes first because converting a double outside the target's range is
        // undefined. NaN fails it as well. The last comparison rejects fractions: 2.5 truncates to
        // 2, which is not equal.
        if (d >= 0.0 && d <= 4294967295.0 && d == double(static_cast<unsigned long long>(d)))
            return static_cast<unsigned long long>(d);
        return 0;
    }
    // A stored true reads as 0, not as 1.
    if (v.userType() == QMetaType::Bool)
        return 0;
    bool ok = false;
    const qulonglong u = v.toString().toULongLong(&ok, 10);
    // The parse accepts 64 bits, so the upper limit needs its own test: 4294967296 parses but
    // gives 0. For "-5" the parse fails and ok is false.
    return ok && u <= 0xFFFFFFFFull ? u : 0;
}

template<typename T> T readDwordList(const QString &name)
{
    T result;
    const QList<QVariant> values = AppService::getValueList(name);
    result.reserve(values.size());
    for (const QVariant &v : values)
        result.append(dwordOf(v));
    return result;
}

template<typename T> void writeByValue(const QString &name, const T &value)
{
    AppService::setValue(name, toVariant(value));
}
// Same body as writeByValue. The separate name lets the table choose the setter's parameter type,
// because the WRITE word selects both the function and the VWV_PARAM_ macro.
template<typename T> void writeByConstRef(const QString &name, const T &value)
{
    AppService::setValue(name, toVariant(value));
}
// A setter that takes an int whatever the getter's type, and stores it whole.
template<typename T> void writeIntValue(const QString &name, int value)
{
    // No narrowing to T here, so a getter with a smaller type may return something other than what
    // was set.
    AppService::setValue(name, QVariant(value));
}
// Wraps the elements in order and passes them on in one call; an empty vector passes an empty
// list.
template<typename T> void writeList(const QString &name, const T &values)
{
    QList<QVariant> list;
    list.reserve(values.size());
    for (const auto &v : values)
        list.append(toVariant(v));
    AppService::setValueList(name, list);
}

} // namespace

namespace HMI {

VWVariables::VWVariables()
    : QObject(nullptr)
{ }

VWVariables::~VWVariables() = default;

// Expands one table row into a getter and a setter. READ and WRITE are pasted onto read and write,
// so each word used in the table needs a helper above and a matching type macro. T is given
// explicitly because the readers and writeIntValue cannot deduce it from their arguments.
#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE) \
    VWV_RESULT_##READ(T) VWVariables::GETTER() \
    { \
        return read##READ<T>(QStringLiteral(NAME)); \
    } \
    void VWVariables::SETTER(VWV_PARAM_##WRITE(T) value) \
    { \
        write##WRITE<T>(QStringLiteral(NAME), value); \
    }
#include "hmi/plcdata/vwvariables_table.h"
#undef VWV_ACCESSOR

} // namespace HMI
