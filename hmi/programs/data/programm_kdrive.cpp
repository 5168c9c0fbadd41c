/*
 * Converts a program record to one text line of KEY=value pairs, each closed by '|', and back. A
 * single macro table drives both directions: ToString and Parse expand it with their own X, so an
 * entry added there is both written and read. An entry needs a member m_NAME, a setter setNAME and
 * a kind for which both methods define a lambda. ToString writes texts as they are and relies on
 * the text setters having dealt with the separators.
 */
#include "hmi/programs/data/programm_kdrive.h"

#include "hmi/programs/data/recordtext.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QStringList>

namespace Program {

namespace {

// The keys of the line in their order, with the member they carry and its kind.
#define PROGRAM_LINE_KEYS(X) \
    X("PRGNR", Nummer, Signed) \
    X("STATE", Status, Unsigned) \
    X("STATE2", Status2, Unsigned) \
    X("WHÖHE", Werkstueckhoehe, Signed) \
    X("KANTST", Kantenstaerke, Signed) \
    X("LINEAL", LinealVerstellmotor, Signed) \
    X("FFRKH", FuegefraesenKorrekturNachlauf, Signed) \
    X("LBKV", LeimbeckenKorrekturVorne, Signed) \
    X("LBKH", LeimbeckenKorrekturHinten, Signed) \
    X("KZUKH", KantenzufuehrungKorrekturNachlauf, Signed) \
    X("SSK", SchlagschereKorrektur, Signed) \
    X("APKV", AnpresseinheitKorrekturVorne, Signed) \
    X("APKH", AnpresseinheitKorrekturHinten, Signed) \
    X("APKVM", AnpresseinheitKorrektur, Signed) \
    X("KAPKH", KappenKorrekturNachlauf, Signed) \
    X("FRTYP", FraeserTyp, Signed) \
    X("BOHKVM", KombiBuendigObenHorz, Signed) \
    X("BOVKVM", KombiBuendigObenVert, Signed) \
    X("ROHKVM", KombiRadiusObenHorz, Signed) \
    X("ROVKVM", KombiRadiusObenVert, Signed) \
    X("BUHKVM", KombiBuendigUntenHorz, Signed) \
    X("BUVKVM", KombiBuendigUntenVert, Signed) \
    X("RUHKVM", KombiRadiusUntenHorz, Signed) \
    X("RUVKVM", KombiRadiusUntenVert, Signed) \
    X("RZOHKVM", RadienziehObenHorz, Signed) \
    X("RZOVKVM", RadienziehObenVert, Signed) \
    X("RZUHKVM", RadienziehUntenHorz, Signed) \
    X("RZUVKVM", RadienziehUntenVert, Signed) \
    X("ERKV", EckenrundenKorrekturVorne, Signed) \
    X("ERKVOR", EckenrundenKorrVorneObenRetour, Signed) \
    X("ERKH", EckenrundenKorrekturHinten, Signed) \
    X("ERKHUR", EckenrundenKorrHintenUntenRetour, Signed) \
    X("ERKVM", EckenrundenHoriz, Signed) \
    X("ERKVMU", EckenrundenHorizUnten, Signed) \
    X("FZKOV", FlaechenziehObenVorne, Signed) \
    X("FZKOH", FlaechenziehObenHinten, Signed) \
    X("FZKUV", FlaechenziehUntenVorne, Signed) \
    X("FZKUH", FlaechenziehUntenHinten, Signed) \
    X("NUH", NutenHorizontalNuttiefe, Signed) \
    X("NUV", NutenVertikalNuttiefe, Signed) \
    X("KARTNR", ArtikelNr, Text) \
    X("KHST", Hersteller, Text) \
    X("ZLSO", TavrinSollTemp, Signed) \
    X("ZLSTLH", TavrinAggTemp, Signed) \
    X("ZLSOPV", TavrinSollVentil, Signed) \
    X("PWRPHZ", GlueBoxPowerPreHeatingZone, Signed) \
    X("PWRFHZ", GlueBoxPowerFinalHeatingZone, Signed) \
    X("BEZ1", Bezeichnung1, Text) \
    X("BEZ2", Bezeichnung2, Text)

// The keys are decoded as UTF-8 because of "WHÖHE"; read as Latin-1, its Ö would become two
// characters and the key would not match.
QString keyText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The separators of a program line.
const QString programSeparators = QStringLiteral("|=");

} // namespace

// A '|' inside the text would end the pair early, and a '=' would split it into three pieces,
// which Parse skips. The other text setters follow the same rule.
void Programm_kDrive::setBezeichnung1(QString value)
{
    m_Bezeichnung1 = lineSafeText(std::move(value), programSeparators);
}

void Programm_kDrive::setBezeichnung2(QString value)
{
    m_Bezeichnung2 = lineSafeText(std::move(value), programSeparators);
}

void Programm_kDrive::setArtikelNr(QString value)
{
    m_ArtikelNr = lineSafeText(std::move(value), programSeparators);
}

void Programm_kDrive::setHersteller(QString value)
{
    m_Hersteller = lineSafeText(std::move(value), programSeparators);
}

// The line starts with PRGNR because the table does, and Parse rejects a line that starts
// otherwise, so that entry must stay first. Number 7 with state 1 begins "PRGNR=7|STATE=1|".
QString Programm_kDrive::ToString()
{
    QString line;
// The kind is pasted into the lambda's name: the STATE entry becomes writeUnsigned(m_Status). The
// lambdas below are used through this pasting alone, so renaming one means renaming the kind in
// the table.
#define X(KEY, MEMBER, KIND) line += keyText(KEY) + QLatin1Char('=') + write##KIND(m_##MEMBER) + QLatin1Char('|');
    const auto writeSigned = [](qint32 v) { return QString::number(v); };
    const auto writeUnsigned = [](quint32 v) { return QString::number(v); };
    const auto writeText = [](const QString &v) { return v; };
    PROGRAM_LINE_KEYS(X)
#undef X
    return line;
}

// Never returns null, and the caller owns the record. Keys absent from the line leave their
// members as the constructor set them, and a line with another start gives an untouched new
// record.
Programm_kDrive *Programm_kDrive::Parse(QString line)
{
    auto *record = new Programm_kDrive();
    if (line.isEmpty() || !line.startsWith(QLatin1String("PRGNR=")))
        return record;
    // Numbers in the C locale; a value that is not a valid number reads 0.
    const auto readSigned = [](const QString &v) { return v.toInt(nullptr, 10); };
    const auto readUnsigned = [](const QString &v) { return v.toUInt(nullptr, 10); };
    const auto readText = [](const QString &v) { return v; };
    // The closing '|' leaves an empty last part; it has no '=' and is dropped by the size check
    // below.
    const QStringList pairs = line.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString &pair : pairs) {
        const QStringList pieces = pair.split(QLatin1Char('='), Qt::KeepEmptyParts);
        // "BEZ1=" still makes two pieces and sets an empty text, whereas a part with no '=' or
        // with two is ignored.
        if (pieces.size() != 2)
            continue;
        const QString key = pieces.at(0).trimmed();
        // Blanks at either end of a text do not survive a round trip: " Oak " comes back as "Oak".
        const QString value = pieces.at(1).trimmed();
// The continue must act on the loop over the pairs, so the body is a bare if; inside a do-while
// wrapper it would end just the wrapper. Unknown keys match no entry and are ignored, and a
// repeated key overwrites the earlier value.
#define X(KEY, MEMBER, KIND) \
    if (key == keyText(KEY)) { \
        record->set##MEMBER(read##KIND(value)); \
        continue; \
    }
        PROGRAM_LINE_KEYS(X)
#undef X
    }
    return record;
}

void Programm_kDrive::writeDefaultProgramList(const QString &path, int edgeType)
{
    // Lives on the stack, so Write receives a borrowed pointer. The list holds this one program,
    // number 1, and what is not set here stays at the record's defaults.
    Programm_kDrive program;
    program.setNummer(1);
    program.setKantenTyp(edgeType);
    Common::GenericParser<Programm_kDrive>::Write(path, {&program});
}

} // namespace Program
