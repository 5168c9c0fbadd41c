/*
 * Checks how a program record turns into one line of text and back. The line holds 49 pairs of key
 * and value, each closed by a bar, and starts with PRGNR; Parse builds a new record from such a
 * line and ToString writes it. Most tests compare complete lines, so a value that lands under a
 * wrong key shows up. The last test sends records through the generic file parser, which stores
 * one line per record in UTF-8. The locale rows are global test data, so the whole set of tests
 * runs once for each of them.
 */
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/programs/data/tests/recordlocale.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>

#include <functional>

using Program::Programm_kDrive;
using P = Program::Programm_kDrive;

namespace {

// Every signed keyed value of the line with its accessors and a value of its own.
struct SignedKey
{
    // UTF-8 text, since one key contains an umlaut; it has to be converted with fromUtf8 before it
    // is compared with a line.
    const char *key;
    void (P::*set)(qint32);
    qint32 (P::*get)() const;
    // Differs from the other values in the table, so two swapped keys cannot cancel out.
    qint32 value;
};

// Built on the first call and shared afterwards. It has 43 keys; the two unsigned status words and
// the four texts are handled separately, which makes up the 49 pairs of a line.
const std::vector<SignedKey> &signedKeys()
{
    static const std::vector<SignedKey> keys {
        {"PRGNR", &P::setNummer, &P::getNummer, 42},
        {"WHÖHE", &P::setWerkstueckhoehe, &P::getWerkstueckhoehe, 123},
        {"KANTST", &P::setKantenstaerke, &P::getKantenstaerke, 2002},
        {"LINEAL", &P::setLinealVerstellmotor, &P::getLinealVerstellmotor, -1003},
        {"FFRKH", &P::setFuegefraesenKorrekturNachlauf, &P::getFuegefraesenKorrekturNachlauf, 2004},
        {"LBKV", &P::setLeimbeckenKorrekturVorne, &P::getLeimbeckenKorrekturVorne, -1005},
        {"LBKH", &P::setLeimbeckenKorrekturHinten, &P::getLeimbeckenKorrekturHinten, 2006},
        {"KZUKH", &P::setKantenzufuehrungKorrekturNachlauf, &P::getKantenzufuehrungKorrekturNachlauf, -1007},
        {"SSK", &P::setSchlagschereKorrektur, &P::getSchlagschereKorrektur, 2008},
        {"APKV", &P::setAnpresseinheitKorrekturVorne, &P::getAnpresseinheitKorrekturVorne, -1009},
        {"APKH", &P::setAnpresseinheitKorrekturHinten, &P::getAnpresseinheitKorrekturHinten, 2010},
        {"APKVM", &P::setAnpresseinheitKorrektur, &P::getAnpresseinheitKorrektur, -1011},
        {"KAPKH", &P::setKappenKorrekturNachlauf, &P::getKappenKorrekturNachlauf, 2012},
        {"FRTYP", &P::setFraeserTyp, &P::getFraeserTyp, -1013},
        {"BOHKVM", &P::setKombiBuendigObenHorz, &P::getKombiBuendigObenHorz, 2014},
        {"BOVKVM", &P::setKombiBuendigObenVert, &P::getKombiBuendigObenVert, -1015},
        {"ROHKVM", &P::setKombiRadiusObenHorz, &P::getKombiRadiusObenHorz, 2016},
        {"ROVKVM", &P::setKombiRadiusObenVert, &P::getKombiRadiusObenVert, -1017},
        {"BUHKVM", &P::setKombiBuendigUntenHorz, &P::getKombiBuendigUntenHorz, 2018},
        {"BUVKVM", &P::setKombiBuendigUntenVert, &P::getKombiBuendigUntenVert, -1019},
        {"RUHKVM", &P::setKombiRadiusUntenHorz, &P::getKombiRadiusUntenHorz, 2020},
        {"RUVKVM", &P::setKombiRadiusUntenVert, &P::getKombiRadiusUntenVert, -1021},
        {"RZOHKVM", &P::setRadienziehObenHorz, &P::getRadienziehObenHorz, 2022},
        {"RZOVKVM", &P::setRadienziehObenVert, &P::getRadienziehObenVert, -1023},
        {"RZUHKVM", &P::setRadienziehUntenHorz, &P::getRadienziehUntenHorz, 2024},
        {"RZUVKVM", &P::setRadienziehUntenVert, &P::getRadienziehUntenVert, -1025},
        {"ERKV", &P::setEckenrundenKorrekturVorne, &P::getEckenrundenKorrekturVorne, 2026},
        {"ERKVOR", &P::setEckenrundenKorrVorneObenRetour, &P::getEckenrundenKorrVorneObenRetour, -1027},
        {"ERKH", &P::setEckenrundenKorrekturHinten, &P::getEckenrundenKorrekturHinten, 2028},
        {"ERKHUR", &P::setEckenrundenKorrHintenUntenRetour, &P::getEckenrundenKorrHintenUntenRetour, -1029},
        {"ERKVM", &P::setEckenrundenHoriz, &P::getEckenrundenHoriz, 2030},
        {"ERKVMU", &P::setEckenrundenHorizUnten, &P::getEckenrundenHorizUnten, -1031},
        {"FZKOV", &P::setFlaechenziehObenVorne, &P::getFlaechenziehObenVorne, 2032},
        {"FZKOH", &P::setFlaechenziehObenHinten, &P::getFlaechenziehObenHinten, -1033},
        {"FZKUV", &P::setFlaechenziehUntenVorne, &P::getFlaechenziehUntenVorne, 2034},
        {"FZKUH", &P::setFlaechenziehUntenHinten, &P::getFlaechenziehUntenHinten, -1035},
        {"NUH", &P::setNutenHorizontalNuttiefe, &P::getNutenHorizontalNuttiefe, 2036},
        {"NUV", &P::setNutenVertikalNuttiefe, &P::getNutenVertikalNuttiefe, -1037},
        {"ZLSO", &P::setTavrinSollTemp, &P::getTavrinSollTemp, 2038},
        {"ZLSTLH", &P::setTavrinAggTemp, &P::getTavrinAggTemp, -1039},
        {"ZLSOPV", &P::setTavrinSollVentil, &P::getTavrinSollVentil, 2040},
        {"PWRPHZ", &P::setGlueBoxPowerPreHeatingZone, &P::getGlueBoxPowerPreHeatingZone, -1041},
        {"PWRFHZ", &P::setGlueBoxPowerFinalHeatingZone, &P::getGlueBoxPowerFinalHeatingZone, 2042},

    };
    return keys;
}

// A record with every keyed value distinct, status words with the top bit set,
// negative corrections and texts outside ASCII.
void fillFullRecord(Programm_kDrive &record)
{
    for (const SignedKey &k : signedKeys())
        (record.*k.set)(k.value);
    // Both status words exceed the signed 32-bit range, so they survive only if they are written
    // and read as unsigned.
    record.setStatus(0xFFFFFFFFu);
    record.setStatus2(0x80000001u);
    record.setArtikelNr("A-77");
    record.setHersteller(QString::fromUtf8("Müller"));
    record.setBezeichnung1(QString::fromUtf8("Kante ä"));
    record.setBezeichnung2("Eiche hell");
}

// Parse returns a new record that the caller owns, and the scoped pointer frees it. The result
// covers only what the line stores, so a field without a key cannot be checked this way.
QString parsedLine(const QString &line)
{
    QScopedPointer<Programm_kDrive> record(Programm_kDrive().Parse(line));
    return record->ToString();
}

} // namespace

class TestProgramRecord : public QObject
{
    Q_OBJECT

private slots:
    // Global data: init runs before each test of each row and applies that row's locale, so number
    // formats of a locale must not leak into the line.
    void initTestCase_data() { RecordLocale::addRows(); }
    void init() { RecordLocale::apply(); }
    // Puts the default locale back to C, which init had changed.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void newRecordLine()
    {
        Programm_kDrive record;
        const QString line = record.ToString();
        QVERIFY(line.startsWith("PRGNR=0|STATE=0|STATE2=0|"));
        QVERIFY(line.contains(QString::fromUtf8("|WHÖHE=0|")));
        QVERIFY(line.endsWith("|BEZ1=|BEZ2=|"));
        // Empty texts and zeros are written too, so a new record has the full number of pairs,
        // with one bar and one equals sign each.
        QCOMPARE(line.count('|'), 49);
        QCOMPARE(line.count('='), 49);
    }

    void parseReadsBackTheKeyedValues()
    {
        Programm_kDrive prototype;
        QScopedPointer<Programm_kDrive> record(
            prototype.Parse(QString::fromUtf8("PRGNR=12|STATE=4294967295|STATE2=-3|WHÖHE= 180 |BEZ1= Eiche |FRTYP=x")));
        const QString line = record->ToString();
        QVERIFY(line.startsWith(QString::fromUtf8("PRGNR=12|STATE=4294967295|STATE2=0|WHÖHE=180|")));
        QVERIFY(line.contains("|BEZ1=Eiche|"));
        QVERIFY(line.contains("|FRTYP=0|"));
        // The record that Parse is called on stays as it was; the values go into the returned one.
        QCOMPARE(prototype.ToString(), Programm_kDrive().ToString());

        // A line written by ToString must read back to exactly the same line.
        QScopedPointer<Programm_kDrive> again(prototype.Parse(line));
        QCOMPARE(again->ToString(), line);

        // Blanks are trimmed from values but not from the start of the line, so the number is not
        // found.
        QScopedPointer<Programm_kDrive> spaced(prototype.Parse(" PRGNR=12|"));
        QCOMPARE(spaced->getNummer(), 0);
    }

    void edgeTypeStaysInMemory()
    {
        Programm_kDrive record;
        record.setNummer(1);
        record.setKantenTyp(2);
        QCOMPARE(record.getKantenTyp(), 2);
        // The edge type is the only field set to 2, the number being 1 and the rest 0, so this
        // text could only come from the edge type.
        QVERIFY(!record.ToString().contains("=2|"));
    }

    // Each setter lands under its own key, and every keyed value comes back.
    void fullRecordRoundTrips()
    {
        Programm_kDrive record;
        fillFullRecord(record);
        record.setKantenTyp(3);
        // These two options and the edge type have no key of their own; they are set here to show
        // below that they do not survive the line.
        record.setOption4(44);
        record.setOption5(-55);
        const QString line = record.ToString();
        QCOMPARE(line.count('|'), 49);
        for (const SignedKey &k : signedKeys()) {
            // The closing bar keeps a value from matching the start of a longer one, and the
            // leading bar in the check keeps APKH from being found inside KAPKH. Only the first
            // pair has no leading bar, hence the test for the start of the line.
            const QString pair = QString::fromUtf8(k.key) + '=' + QString::number(k.value) + '|';
            QVERIFY2(line.startsWith(pair) || line.contains('|' + pair), qPrintable(pair));
        }
        // 0x80000001 must appear as 2147483649 and not as a negative number.
        QVERIFY(line.startsWith("PRGNR=42|STATE=4294967295|STATE2=2147483649|"));
        QVERIFY(line.contains(QString::fromUtf8("|WHÖHE=123|")));
        QVERIFY(line.contains(QString::fromUtf8("|KARTNR=A-77|KHST=Müller|")));
        QVERIFY(line.endsWith(QString::fromUtf8("|BEZ1=Kante ä|BEZ2=Eiche hell|")));

        QScopedPointer<Programm_kDrive> back(Programm_kDrive().Parse(line));
        for (const SignedKey &k : signedKeys())
            QVERIFY2(((*back).*k.get)() == k.value, k.key);
        QCOMPARE(back->getStatus(), 0xFFFFFFFFu);
        QCOMPARE(back->getStatus2(), 0x80000001u);
        QCOMPARE(back->getArtikelNr(), QString("A-77"));
        QCOMPARE(back->getHersteller(), QString::fromUtf8("Müller"));
        QCOMPARE(back->getBezeichnung1(), QString::fromUtf8("Kante ä"));
        QCOMPARE(back->getBezeichnung2(), QString("Eiche hell"));
        // Fields without a key start at 0 in the parsed record, although 3, 44 and -55 were set
        // before writing.
        QCOMPARE(back->getKantenTyp(), 0);
        QCOMPARE(back->getOption4(), 0);
        QCOMPARE(back->getOption5(), 0);
        QCOMPARE(back->ToString(), line);
    }

    void parseLine_data()
    {
        // The columns after the line are the values expected from it; everything not listed must
        // stay at its default.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<uint>("status");
        QTest::addColumn<int>("kantst");
        QTest::addColumn<QString>("bez1");
        QTest::addColumn<QString>("bez2");
        // The leading blank costs the whole line and not just the number: KANTST=3 is not taken
        // either.
        QTest::newRow("space before PRGNR") << " PRGNR=5|KANTST=3|" << 0 << 0u << 0 << ""
                                            << "";
        QTest::newRow("number only") << "PRGNR=7|" << 7 << 0u << 0 << ""
                                     << "";
        QTest::newRow("negative status") << "PRGNR=1|STATE=-3|" << 1 << 0u << 0 << ""
                                         << "";
        // Keys are case-sensitive, so the second pair is ignored and the number stays 1.
        QTest::newRow("lower-case key") << "PRGNR=1|prgnr=9|" << 1 << 0u << 0 << ""
                                        << "";
        QTest::newRow("blanks around values") << "PRGNR=1|KANTST= 12 |BEZ1=  ab  |" << 1 << 0u << 12 << "ab"
                                              << "";
        // A pair with two equals signs is dropped whole, without a cut value, and reading goes on
        // with the next pair.
        QTest::newRow("second = in a pair") << "PRGNR=1|BEZ1=a=b|BEZ2=c|" << 1 << 0u << 0 << ""
                                            << "c";
        QTest::newRow("later key wins") << "PRGNR=1|BEZ1=a|BEZ1=b|" << 1 << 0u << 0 << "b"
                                        << "";
        QTest::newRow("not a number") << "PRGNR=1|KANTST=x|" << 1 << 0u << 0 << ""
                                      << "";
        // 4294967296 is 2 to the power of 32 and fits no 32-bit field, so the value reads as 0.
        QTest::newRow("signed beyond 32 bits") << "PRGNR=1|KANTST=4294967296|" << 1 << 0u << 0 << ""
                                               << "";
        // The pair without an equals sign is skipped, and STATE=9 counts although no bar closes
        // it.
        QTest::newRow("pair without =") << "PRGNR=1|KANTST|STATE=9" << 1 << 9u << 0 << ""
                                        << "";
        // An empty line still gives a record, with default values, and not a null pointer;
        // parsedLine uses the result unchecked.
        QTest::newRow("empty line") << "" << 0 << 0u << 0 << ""
                                    << "";
    }

    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(int, nummer);
        QFETCH(uint, status);
        QFETCH(int, kantst);
        QFETCH(QString, bez1);
        QFETCH(QString, bez2);
        // The expected record is built with the setters and compared as a full line, so a stray
        // change to any other key would fail as well.
        Programm_kDrive expected;
        expected.setNummer(nummer);
        expected.setStatus(status);
        expected.setKantenstaerke(kantst);
        expected.setBezeichnung1(bez1);
        expected.setBezeichnung2(bez2);
        QCOMPARE(parsedLine(line), expected.ToString());
    }

    void pairsReadInAnyOrder()
    {
        Programm_kDrive record;
        fillFullRecord(record);
        const QString line = record.ToString();
        QStringList pairs = line.split('|', Qt::SkipEmptyParts);
        // The number stays in front because a line has to begin with it; only the other 48 pairs
        // are reversed. The joined text has no closing bar, and ToString restores both the bar and
        // the usual order.
        const QString first = pairs.takeFirst();
        std::reverse(pairs.begin(), pairs.end());
        QCOMPARE(parsedLine(first + '|' + pairs.join('|')), line);
    }

    // Operator text cannot add a pair to the line or split it in two.
    void textSettersKeepTheLineWhole_data()
    {
        // The number is an index into the two arrays of the test, so the rows have to keep the
        // same order as those arrays.
        QTest::addColumn<int>("field");
        QTest::newRow("BEZ1") << 0;
        QTest::newRow("BEZ2") << 1;
        QTest::newRow("KARTNR") << 2;
        QTest::newRow("KHST") << 3;
    }

    void textSettersKeepTheLineWhole()
    {
        QFETCH(int, field);
        // Callables rather than bare member pointers: GCC's sanitizer build takes an indexed
        // member pointer for uninitialised.
        using Set = std::function<void(P &, QString)>;
        using Get = std::function<QString(const P &)>;
        // Setter and getter of a field share an index: 0 and 1 are the descriptions, 2 the article
        // number and 3 the manufacturer.
        const Set sets[] = {&P::setBezeichnung1, &P::setBezeichnung2, &P::setArtikelNr, &P::setHersteller};
        const Get gets[] = {&P::getBezeichnung1, &P::getBezeichnung2, &P::getArtikelNr, &P::getHersteller};

        Programm_kDrive record;
        record.setNummer(3);
        sets[field](record, "x|PRGNR=5\r\nSTATE=7\nb");
        // Bars, equals signs, carriage returns and newlines each become one blank, so the pair of
        // line-end characters after the 5 leaves two blanks.
        QCOMPARE(gets[field](record), QString("x PRGNR 5  STATE 7 b"));
        const QString line = record.ToString();
        // One extra bar or equals sign would raise these counts above the 49 of a plain record.
        QCOMPARE(line.count('|'), 49);
        QCOMPARE(line.count('='), 49);
        QVERIFY(!line.contains('\n') && !line.contains('\r'));

        QScopedPointer<Programm_kDrive> back(Programm_kDrive().Parse(line));
        // Had the text been split into pairs, the number would be 5 and the status 7.
        QCOMPARE(back->getNummer(), 3);
        QCOMPARE(back->getStatus(), 0u);
        QCOMPARE(gets[field](*back), QString("x PRGNR 5  STATE 7 b"));
    }

    void writerAndReaderOnARealFile()
    {
        const QString folder = TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Data");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/Prog1.csv";
        // Three different kinds of record: one full, one nearly empty, and one with just the top
        // status bit and a text outside ASCII.
        Programm_kDrive a, b, c;
        fillFullRecord(a);
        b.setNummer(2);
        b.setBezeichnung1("Buche");
        c.setNummer(3);
        c.setStatus(0x80000000u);
        c.setHersteller(QString::fromUtf8("Öko"));
        // Write gets pointers to records on the stack, which stay with the test and are used again
        // below for comparison.
        QVERIFY(Common::GenericParser<Programm_kDrive>::Write(path, {&a, &b, &c}));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts directly with the first record, without a byte order mark.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith('\n'));
        // One newline per record, including the last, and nothing after it.
        QCOMPARE(bytes.count('\n'), 3);
        QVERIFY(!bytes.contains('\r'));
        // The umlaut in the key is stored as the two UTF-8 bytes C3 96, once in each of the three
        // lines.
        QCOMPARE(bytes.count("WH\xC3\x96HE="), 3);
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(QString::fromUtf8(lines.at(0)), a.ToString());
        QCOMPARE(QString::fromUtf8(lines.at(1)), b.ToString());
        QCOMPARE(QString::fromUtf8(lines.at(2)), c.ToString());

        // Starts as false, so the check below passes only if Read reports success itself.
        bool readOk = false;
        const QList<Programm_kDrive *> records = Common::GenericParser<Programm_kDrive>::Read(path, &readOk);
        QVERIFY(readOk);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(0)->ToString(), a.ToString());
        QCOMPARE(records.at(1)->ToString(), b.ToString());
        QCOMPARE(records.at(2)->ToString(), c.ToString());
        QCOMPARE(records.at(2)->getHersteller(), QString::fromUtf8("Öko"));
        // Read creates the records and leaves them to the caller to delete.
        qDeleteAll(records);
    }
};

PANEL_TEST_MAIN(TestProgramRecord)
#include "tst_programrecord.moc"
