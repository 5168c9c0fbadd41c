/*
 * Reads and writes glue programs as "KEY=value" lines, and their field rules and captions as ";"
 * lines. One macro list of keys, members and kinds generates the key list, the table of store
 * functions and the output of ToString, so the three share one order. Parse finds a key's position
 * in m_keys and calls the function at the same position in storeAt. A new field is added to that
 * list, but also needs its member, its setter and a term in operator==.
 */
#include "hmi/programs/data/kleberliste.h"

#include "hmi/programs/data/recordtext.h"

#include <iterator>
#include <utility>

namespace Program {

namespace {

// The keys of a glue program line in their order, with the member they carry and
// its kind.
#define GLUE_LINE_KEYS(X) \
    X("KLBNR", Nummer, Signed) \
    X("TYP", Typ, Unsigned) \
    X("SOLLTE", Solltemperatur, Signed) \
    X("SOLLTEVS", SolltemperaturVS, Signed) \
    X("TITASB", ZeitTempausgleichStandardbecken, Signed) \
    X("TITAVSL", ZeitTempausgleichVSLeer, Signed) \
    X("TITAVSV", ZeitTempausgleichVSVoll, Signed) \
    X("TEOFFSB", TempOffsetStandBy, Signed) \
    X("TISB", ZeitStandBy, Signed) \
    X("TIAUS", ZeitAUS, Signed) \
    X("NFSO", TavrinSolltemperatur, Signed) \
    X("NFOSBY", TavrinOffset, Signed) \
    X("NFHY", TavrinHystereseRegelung, Signed) \
    X("NFOK", TavrinHystereseOK, Signed) \
    X("NFSTNF", TavrinSollTemperaturLufterhitzer, Signed) \
    X("BEZ1", Bezeichnung1, Text) \
    X("BEZ2", Bezeichnung2, Text)

// Numbers in the C locale; a value that is not a valid number reads 0.
qint32 readSigned(const QString &v)
{
    return v.toInt(nullptr, 10);
}
quint32 readUnsigned(const QString &v)
{
    return v.toUInt(nullptr, 10);
}
QString readText(const QString &v)
{
    return v;
}
QString writeSigned(qint32 v)
{
    return QString::number(v);
}
QString writeUnsigned(quint32 v)
{
    return QString::number(v);
}
QString writeText(const QString &v)
{
    return v;
}

// Stores a value read from the line, one per position of the key list.
using Store = void (*)(Kleberliste &, const QString &);
// Each entry becomes a lambda without captures, which converts to the plain function pointer
// Store. It goes through the public setter, so a designation read from a file is cleaned like one
// typed in.
#define X(KEY, MEMBER, KIND) [](Kleberliste &r, const QString &v) { r.set##MEMBER(read##KIND(v)); },
const Store storeAt[] = {GLUE_LINE_KEYS(X)};
#undef X

// The characters at which Parse splits a line. If one stayed in a designation, "A|B" would come
// back as "A" and a stray part "B".
const QString glueSeparators = QStringLiteral("|=");

} // namespace

// Fills the key list in line order. Parse looks keys up in the object it is called on, so even a
// record used only for parsing needs this list.
Kleberliste::Kleberliste()
{
#define X(KEY, MEMBER, KIND) m_keys.append(QStringLiteral(KEY));
    GLUE_LINE_KEYS(X)
#undef X
}

void Kleberliste::setBezeichnung1(QString value)
{
    m_Bezeichnung1 = lineSafeText(std::move(value), glueSeparators);
}

void Kleberliste::setBezeichnung2(QString value)
{
    m_Bezeichnung2 = lineSafeText(std::move(value), glueSeparators);
}

QString Kleberliste::ToString()
{
    QStringList pairs;
// KEY and "=" are joined into one literal by the compiler; the kind selects the write function, so
// Typ is written unsigned.
#define X(KEY, MEMBER, KIND) pairs.append(QStringLiteral(KEY "=") + write##KIND(m_##MEMBER));
    GLUE_LINE_KEYS(X)
#undef X
    return pairs.join(QLatin1Char('|'));
}

Kleberliste *Kleberliste::Parse(QString line)
{
    auto *record = new Kleberliste();
    // The prefix must match exactly: a blank before "KLBNR" already gives the default record,
    // although blanks around the later keys are trimmed away.
    if (line.isEmpty() || !line.startsWith(QLatin1String("KLBNR=")))
        return record;
    const QStringList parts = line.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char('='), Qt::KeepEmptyParts);
        // "BEZ1=" still splits into two pieces, the second one empty, and stores an empty text;
        // for a number key the empty text reads 0.
        if (pieces.size() < 2)
            continue;
        // The pairs after the first may come in a different order. An unknown key gives -1 and is
        // skipped, a missing key leaves the default, and of a repeated key the last value stays.
        const int position = m_keys.indexOf(pieces.at(0).trimmed());
        if (position < 0 || position >= int(std::size(storeAt)))
            continue;
        // "TYP = 3" arrives here as position 1 with the value "3" and calls setTyp(3).
        storeAt[position](*record, pieces.at(1).trimmed());
    }
    return record;
}

bool Kleberliste::operator==(const Kleberliste &other) const
{
    // Written out by hand and not generated from the key list: a member left out here would make
    // two differing programs compare equal.
    return m_Nummer == other.m_Nummer && m_Typ == other.m_Typ && m_Solltemperatur == other.m_Solltemperatur
        && m_SolltemperaturVS == other.m_SolltemperaturVS
        && m_ZeitTempausgleichStandardbecken == other.m_ZeitTempausgleichStandardbecken
        && m_ZeitTempausgleichVSLeer == other.m_ZeitTempausgleichVSLeer
        && m_ZeitTempausgleichVSVoll == other.m_ZeitTempausgleichVSVoll
        && m_TempOffsetStandBy == other.m_TempOffsetStandBy && m_ZeitStandBy == other.m_ZeitStandBy
        && m_ZeitAUS == other.m_ZeitAUS && m_TavrinSolltemperatur == other.m_TavrinSolltemperatur
        && m_TavrinOffset == other.m_TavrinOffset && m_TavrinHystereseRegelung == other.m_TavrinHystereseRegelung
        && m_TavrinHystereseOK == other.m_TavrinHystereseOK
        && m_TavrinSollTemperaturLufterhitzer == other.m_TavrinSollTemperaturLufterhitzer
        && m_Bezeichnung1 == other.m_Bezeichnung1 && m_Bezeichnung2 == other.m_Bezeichnung2;
}

QString KleberlisteDEF::ToString()
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(m_ID, QString::number(m_Control), m_Default, QString::number(m_Komma), QString::number(m_ValueMIN),
             QString::number(m_ValueMAX));
}

KleberlisteDEF *KleberlisteDEF::Parse(QString line)
{
    auto *record = new KleberlisteDEF();
    const QStringList f = recordFields(line);
    if (f.size() != 6)
        return record;
    // The default stays text, while the control flags are read unsigned and the remaining numbers
    // signed. A number that cannot be read becomes 0 and does not reject the line.
    record->setID(f.at(0));
    record->setControl(readUnsigned(f.at(1)));
    record->setDefault(f.at(2));
    record->setKomma(readSigned(f.at(3)));
    record->setValueMIN(readSigned(f.at(4)));
    record->setValueMAX(readSigned(f.at(5)));
    return record;
}

QString KleberlisteBEZ::ToString()
{
    return QStringLiteral("%1;%2").arg(m_ID, m_Bezeichnung1);
}

KleberlisteBEZ *KleberlisteBEZ::Parse(QString line)
{
    auto *record = new KleberlisteBEZ();
    const QStringList f = recordFields(line);
    // The caller gets a record even for a line that does not fit, never null, and has to delete
    // it.
    if (f.size() != 2)
        return record;
    record->setID(f.at(0));
    record->setBezeichnung1(f.at(1));
    return record;
}

} // namespace Program
