/*
 * Converts symbol values between QVariant, fixture text and the little-endian bytes a symbol
 * holds, and reads and writes whole symbol tables as fixture text. kindOf reduces a symbol's type
 * code to a handful of kinds, and the encoders and the decoder branch on that kind. parseFixture
 * builds a prototype symbol per line, encodes its initial value with encodeText and copies it for
 * each name; fixtureText goes the other way through valueText. Text input is range-checked, while
 * encodeValue cuts integers to the symbol's width. The functions share no changing state, so their
 * results depend on their arguments alone.
 */
#include "tools/plcsim/symboltable.h"

#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/plcclient.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <limits>

namespace PlcSim {

namespace {

struct TypeName
{
    const char *name;
    int code;
};

// The codes have gaps (23 is followed by 37), so both lookups search the table instead of indexing
// it. A code without an entry can still be written in a fixture as "#" and its number.
const TypeName kTypeNames[] = {
    {"BOOL", 0},   {"BIT", 1},    {"BYTE", 2},  {"WORD", 3},   {"DWORD", 4},   {"LWORD", 5},
    {"SINT", 6},   {"INT", 7},    {"DINT", 8},  {"LINT", 9},   {"USINT", 10},  {"UINT", 11},
    {"UDINT", 12}, {"ULINT", 13}, {"REAL", 14}, {"LREAL", 15}, {"STRING", 16}, {"WSTRING", 17},
    {"TIME", 18},  {"DATE", 19},  {"DT", 20},   {"TOD", 21},   {"REF", 23},    {"LTIME", 37},
};

enum class Kind { Bool, Signed, Unsigned, Real, LReal, String, WString };

// The raw flag is tested first, so a symbol given as "#16" is an unsigned integer and not a
// STRING. The default branch also takes the time and date types, whose values are therefore
// handled as plain unsigned numbers.
Kind kindOf(const Symbol &s)
{
    if (s.rawCode)
        return Kind::Unsigned;
    switch (s.typeCode) {
    case 0:
    case 1:
        return Kind::Bool;
    case 6:
    case 7:
    case 8:
    case 9:
        return Kind::Signed;
    case 14:
        return Kind::Real;
    case 15:
        return Kind::LReal;
    case 16:
        return Kind::String;
    case 17:
        return Kind::WString;
    default:
        return Kind::Unsigned;
    }
}

// Writes the lowest byte first and lets the array's size decide the width: 0x1234 becomes 34 12 in
// two bytes and only 34 in one. Bytes after the eighth stay as they were, which also keeps the
// shift below 64.
void putInteger(QByteArray &bytes, quint64 v)
{
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        bytes[i] = char((v >> (8 * i)) & 0xFF);
}

// Reads the lowest byte first and stops at the shorter of width and array, so missing high bytes
// count as zero. The caller keeps width at 8 or less; a larger one would shift by 64 or more.
quint64 getInteger(const QByteArray &bytes, int width)
{
    quint64 v = 0;
    for (int i = 0; i < width && i < bytes.size(); ++i)
        v |= quint64(quint8(bytes[i])) << (8 * i);
    return v;
}

// A decimal or 0x-hex integer with an optional sign, as sign and magnitude.
bool parseInteger(const QString &text, bool &negative, quint64 &magnitude)
{
    QString t = text.trimmed();
    negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
    }
    // One sign has been taken off already; a second one, as in "--5", must not reach the number
    // conversion, which accepts signs of its own.
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        return false;
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        magnitude = t.mid(2).toULongLong(&ok, 16);
    else
        magnitude = t.toULongLong(&ok, 10);
    // "-0" counts as plain zero, so that unsigned types and BOOL, which refuse negative input,
    // still accept it.
    if (magnitude == 0)
        negative = false;
    return ok;
}

// The two's complement bytes of an integer that fits the symbol's kind and width:
// a signed type takes -2^(8w-1) .. 2^(8w-1)-1, an unsigned one 0 .. 2^(8w)-1, a
// BOOL 0 or 1. False for anything outside, which would otherwise be cut to its
// low bytes.
bool integerInRange(const Symbol &s, Kind kind, bool negative, quint64 magnitude, quint64 &bits)
{
    const int width = qBound(0, s.size, 8);
    if (kind == Kind::Bool) {
        if (negative || magnitude > 1)
            return false;
    } else if (kind == Kind::Signed) {
        // A symbol of size 0 can hold only zero. It is settled here because the limit below would
        // shift by -1.
        if (width == 0)
            return magnitude == 0 && ((bits = 0), true);
        // For one byte the limit is 128: -128 passes, as its magnitude equals the limit, while
        // +128 is refused and +127 is the largest positive value.
        const quint64 limit = quint64(1) << (8 * width - 1); // |minimum|
        if (negative ? magnitude > limit : magnitude >= limit)
            return false;
    } else {
        if (negative)
            return false;
        // At full width every magnitude fits, and a shift by 64 would be undefined, so the test is
        // left out there.
        if (width < 8 && magnitude >> (8 * width) != 0)
            return false;
    }
    // Subtracting from zero in unsigned arithmetic gives the two's complement: magnitude 128 with
    // a minus ends in the byte 0x80, which putInteger then stores for a one-byte symbol.
    bits = negative ? quint64(0) - magnitude : magnitude;
    return true;
}

QByteArray sized(const Symbol &s)
{
    return QByteArray(s.size, '\0');
}

} // namespace

int typeCodeForName(const QString &typeName)
{
    for (const TypeName &t : kTypeNames) {
        if (typeName.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.code;
    }
    return -1;
}

QString typeNameForCode(int code)
{
    for (const TypeName &t : kTypeNames) {
        if (t.code == code)
            return QString::fromLatin1(t.name);
    }
    // The same spelling that parseFixture reads as a raw type code.
    return QStringLiteral("#%1").arg(code);
}

// The size of a symbol without a "size=" flag. fixtureText compares against it too, so a changed
// default also changes which symbols are saved with that flag.
int defaultSizeForCode(int code, bool rawCode)
{
    if (rawCode)
        return 4;
    // encodeValue keeps one byte for the closing zero, which leaves 80 bytes of UTF-8 text.
    if (code == 16)
        return 81;
    return int(plcTypeSize(Kv::typeIndexForCode(code)));
}

// The result has exactly s.size bytes, with unused ones zero. An invalid value leaves bytes
// untouched, but a failed number conversion has already replaced them with zeros, so use them only
// after true.
bool encodeValue(const Symbol &s, const QVariant &value, QByteArray &bytes)
{
    if (!value.isValid())
        return false;
    bytes = sized(s);
    switch (kindOf(s)) {
    case Kind::Bool:
        if (bytes.size() > 0)
            bytes[0] = value.toBool() ? 1 : 0;
        return true;
    case Kind::Signed: {
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (!ok)
            return false;
        // There is no range check on this path: 300 in a one-byte symbol is stored as 44. Text
        // goes through integerInRange in encodeText first.
        putInteger(bytes, quint64(v));
        return true;
    }
    case Kind::Unsigned: {
        bool ok = false;
        quint64 v = value.toULongLong(&ok);
        // Text such as "-1" has no unsigned conversion; it is read as signed and its two's
        // complement bits are stored.
        if (!ok) {
            const qlonglong sv = value.toLongLong(&ok);
            if (!ok)
                return false;
            v = quint64(sv);
        }
        putInteger(bytes, v);
        return true;
    }
    case Kind::Real: {
        bool ok = false;
        const float f = float(value.toDouble(&ok));
        if (!ok)
            return false;
        quint32 raw;
        // memcpy takes over the bit pattern of the float; a cast would convert the number instead.
        std::memcpy(&raw, &f, 4);
        putInteger(bytes, raw);
        return true;
    }
    case Kind::LReal: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return false;
        quint64 raw;
        std::memcpy(&raw, &d, 8);
        putInteger(bytes, raw);
        return true;
    }
    case Kind::String: {
        QByteArray text = value.toString().toUtf8();
        // Leaves the last byte zero as the terminator, at which decodeValue stops.
        if (s.size > 0)
            text.truncate(s.size - 1);
        std::memcpy(bytes.data(), text.constData(), size_t(text.size()));
        return true;
    }
    case Kind::WString: {
        const QString text = value.toString();
        // One 16-bit unit is kept for the terminator: size 10 holds 4 characters. A size below 4
        // gives zero or less, and the loop does not run.
        const int chars = qMin(text.size(), s.size / 2 - 1);
        for (int i = 0; i < chars; ++i) {
            bytes[2 * i] = char(text.at(i).unicode() & 0xFF);
            bytes[2 * i + 1] = char(text.at(i).unicode() >> 8);
        }
        return true;
    }
    }
    return false;
}

// A false result has two causes: with outOfRange set the number was readable but does not fit,
// otherwise the text was not understood. The pointer may be null when the caller does not care.
bool encodeText(const Symbol &s, const QString &text, QByteArray &bytes, bool *outOfRange)
{
    const QString t = text.trimmed();
    if (outOfRange)
        *outOfRange = false;
    switch (kindOf(s)) {
    case Kind::Bool:
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return encodeValue(s, true, bytes);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return encodeValue(s, false, bytes);
        // A BOOL may also be written as a number; integerInRange then admits only 0 and 1.
        [[fallthrough]];
    case Kind::Signed:
    case Kind::Unsigned: {
        bool negative = false;
        quint64 magnitude = 0, v = 0;
        if (!parseInteger(t, negative, magnitude))
            return false;
        if (!integerInRange(s, kindOf(s), negative, magnitude, v)) {
            if (outOfRange)
                *outOfRange = true;
            return false;
        }
        bytes = sized(s);
        putInteger(bytes, v);
        return true;
    }
    case Kind::Real:
    case Kind::LReal: {
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok) {
            bool negative = false;
            quint64 magnitude = 0;
            if (!parseInteger(t, negative, magnitude))
                return false;
            d = negative ? -double(magnitude) : double(magnitude);
        }
        // A finite number beyond a REAL's range would turn into infinity.
        if (kindOf(s) == Kind::Real && std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) {
            if (outOfRange)
                *outOfRange = true;
            return false;
        }
        return encodeValue(s, d, bytes);
    }
    case Kind::String:
    case Kind::WString:
        // Passes the untrimmed text, since blanks at either end belong to a string's value.
        return encodeValue(s, text, bytes);
    }
    return false;
}

// The QVariant's type follows kind and width, not the type code: signed values of 1, 2 or 4 bytes
// give int, unsigned ones up to 4 bytes give uint, and wider ones the 64-bit types.
QVariant decodeValue(const Symbol &s, const QByteArray &bytes)
{
    const int width = qMin(s.size, 8);
    switch (kindOf(s)) {
    case Kind::Bool:
        return QVariant(!bytes.isEmpty() && bytes[0] != 0);
    case Kind::Signed: {
        const quint64 v = getInteger(bytes, width);
        switch (width) {
        case 1:
            // The narrowing cast restores the sign: byte 0xFF is read as 255 and becomes -1.
            return QVariant(int(qint8(v)));
        case 2:
            return QVariant(int(qint16(v)));
        case 4:
            return QVariant(int(qint32(v)));
        default:
            return QVariant(qlonglong(v));
        }
    }
    case Kind::Unsigned: {
        const quint64 v = getInteger(bytes, width);
        if (width <= 4)
            return QVariant(uint(v));
        return QVariant(qulonglong(v));
    }
    case Kind::Real: {
        const quint32 raw = quint32(getInteger(bytes, 4));
        float f;
        std::memcpy(&f, &raw, 4);
        return QVariant(double(f));
    }
    case Kind::LReal: {
        const quint64 raw = getInteger(bytes, 8);
        double d;
        std::memcpy(&d, &raw, 8);
        return QVariant(d);
    }
    case Kind::String: {
        const int end = bytes.indexOf('\0');
        // Without a zero byte the whole array is the text.
        return QVariant(QString::fromUtf8(end < 0 ? bytes : bytes.left(end)));
    }
    case Kind::WString: {
        QString out;
        // A single byte left over at the end of an odd-sized array is ignored.
        for (int i = 0; i + 1 < bytes.size(); i += 2) {
            const ushort c = ushort(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8));
            if (c == 0)
                break;
            out.append(QChar(c));
        }
        return QVariant(out);
    }
    }
    return QVariant();
}

QString valueText(const Symbol &s, const QByteArray &bytes)
{
    const QVariant v = decodeValue(s, bytes);
    if (v.type() == QVariant::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // 17 significant digits are enough to read a double back exactly. A REAL shows its widened
    // value, so 0.1 prints as 0.10000000149011612 and still encodes to the same four bytes.
    if (v.type() == QVariant::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

// Returns an empty string on success, else the file name, line and reason of the first error. The
// table is emptied at the start and again on failure, so a caller never sees part of a fixture,
// nor its former content.
QString parseFixture(const QString &text, const QString &fileName, SymbolTable &table)
{
    table.clear();
    QSet<QString> names;
    // The first group is greedy, so only the last brackets expand: "a[1..2][0..1]" gives
    // "a[1..2][0]" and "a[1..2][1]".
    static const QRegularExpression range(QStringLiteral("^(.*)\\[(\\d+)\\.\\.(\\d+)\\]$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        auto fail = [&](const QString &reason) {
            table.clear();
            return QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNo).arg(reason);
        };
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char(';'));
        for (QString &f : fields)
            f = f.trimmed();
        // The split knows no quoting, so a semicolon inside a string value starts a new field and
        // shifts the rest.
        if (fields.size() < 2 || fields.size() > 4)
            return fail(QStringLiteral("expected name;type;initial;flags"));
        while (fields.size() < 4)
            fields.append(QString());

        Symbol proto;
        const QString &typeField = fields.at(1);
        if (typeField.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const int code = typeField.mid(1).toInt(&ok);
            if (!ok || code < 0 || code > 255)
                return fail(QStringLiteral("bad raw type code \"%1\"").arg(typeField));
            proto.typeCode = code;
            proto.rawCode = true;
        } else {
            proto.typeCode = typeCodeForName(typeField);
            if (proto.typeCode < 0)
                return fail(QStringLiteral("unknown type \"%1\"").arg(typeField));
        }
        // Must come before the flags, because "size=" overrides this default.
        proto.size = defaultSizeForCode(proto.typeCode, proto.rawCode);

        if (!fields.at(3).isEmpty()) {
            for (QString flag : fields.at(3).split(QLatin1Char(','))) {
                flag = flag.trimmed();
                if (flag == QLatin1String("ro")) {
                    proto.readOnly = true;
                } else if (flag == QLatin1String("novalue")) {
                    proto.noValue = true;
                } else if (flag == QLatin1String("absent")) {
                    proto.absent = true;
                } else if (flag.startsWith(QLatin1String("size=")) || flag.startsWith(QLatin1String("extra="))) {
                    bool ok = false;
                    const int n = flag.mid(flag.indexOf(QLatin1Char('=')) + 1).toInt(&ok);
                    const bool isSize = flag.startsWith(QLatin1String("size="));
                    if (!ok || n < 0 || n > (isSize ? 65535 : 255))
                        return fail(QStringLiteral("bad number in flag \"%1\"").arg(flag));
                    if (isSize)
                        proto.size = n;
                    else
                        proto.extra = n;
                } else if (!flag.isEmpty()) {
                    return fail(QStringLiteral("unknown flag \"%1\"").arg(flag));
                }
            }
        }

        // Encoding has to wait for the flags, since the final size sets both the buffer length and
        // the range an integer may take. An empty initial field leaves all bytes zero.
        proto.value = QByteArray(proto.size, '\0');
        bool outOfRange = false;
        if (!fields.at(2).isEmpty() && !encodeText(proto, fields.at(2), proto.value, &outOfRange)) {
            if (outOfRange)
                return fail(QStringLiteral("value \"%1\" out of range for %2").arg(fields.at(2), typeField));
            return fail(QStringLiteral("bad number \"%1\"").arg(fields.at(2)));
        }

        QStringList expanded;
        const QString &nameField = fields.at(0);
        const auto m = range.match(nameField);
        if (m.hasMatch()) {
            bool okA = false, okB = false;
            const int a = m.captured(2).toInt(&okA);
            const int b = m.captured(3).toInt(&okB);
            // The span is bounded before anything is expanded, so one line yields at most 65536
            // names. A range also needs text in front of its bracket.
            if (!okA || !okB || a > b || b - a > 65535 || m.captured(1).isEmpty())
                return fail(QStringLiteral("bad range \"%1\"").arg(nameField));
            for (int k = a; k <= b; ++k)
                expanded.append(QStringLiteral("%1[%2]").arg(m.captured(1)).arg(k));
        } else {
            expanded.append(nameField);
        }
        for (const QString &name : expanded) {
            if (name.isEmpty())
                return fail(QStringLiteral("empty name"));
            for (const QChar c : name) {
                // toLatin1 below cannot represent such characters, and different names could end
                // up with the same bytes.
                if (c.unicode() > 0xFF)
                    return fail(QStringLiteral("name \"%1\" is not Latin-1").arg(name));
            }
            // The comparison is case-sensitive and covers the whole fixture, including names that
            // came out of a range.
            if (names.contains(name))
                return fail(QStringLiteral("duplicate name \"%1\"").arg(name));
            // Keeps the highest position at 65535, the largest a 16-bit index such as
            // WriteRecord's can hold.
            if (table.size() >= 65536)
                return fail(QStringLiteral("more than 65536 symbols"));
            names.insert(name);
            Symbol s = proto;
            s.name = name;
            s.latin1Name = name.toLatin1();
            table.append(s);
        }
    }
    return QString();
}

// Writes one line per symbol in table order, so a range from the loaded fixture comes out as
// single names. The current value takes the place of the initial one.
QString fixtureText(const SymbolTable &table)
{
    QString out;
    for (const Symbol &s : table) {
        QStringList flags;
        if (s.readOnly)
            flags << QStringLiteral("ro");
        if (s.noValue)
            flags << QStringLiteral("novalue");
        if (s.absent)
            flags << QStringLiteral("absent");
        // Only a size that differs from the type's default is written, as parseFixture fills in
        // the default by itself.
        if (s.size != defaultSizeForCode(s.typeCode, s.rawCode))
            flags << QStringLiteral("size=%1").arg(s.size);
        if (s.extra)
            flags << QStringLiteral("extra=%1").arg(s.extra);
        const QString type = s.rawCode ? QStringLiteral("#%1").arg(s.typeCode) : typeNameForCode(s.typeCode);
        out += QStringLiteral("%1;%2;%3;%4\n").arg(s.name, type, valueText(s, s.value), flags.join(QLatin1Char(',')));
    }
    return out;
}

} // namespace PlcSim
