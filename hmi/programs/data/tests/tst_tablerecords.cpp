/*
 * Checks that table records survive the trip between objects and text lines: glue programs as
 * KEY=value pairs joined by |, and the maintenance, diagnosis and test-run records as fields
 * joined by semicolons. Most tests fill a record or parse a line, compare getters and ToString,
 * then feed damaged lines to Parse and expect a default record back. Parse acts as a factory on a
 * throwaway prototype, so the caller owns the result. The locale is set up before each test,
 * because number text must come out the same under each locale row. The last test sends records
 * through GenericParser and a real file.
 */
#include "hmi/programs/data/er2m_diagnose.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/testlauf.h"
#include "hmi/programs/data/tests/recordlocale.h"
#include "hmi/programs/data/wartung.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "testing/support/testsupport.h"

#include <QPointer>

using namespace Program;

namespace {

// Calls Parse on a temporary T and hands the new record to a shared pointer, which deletes it. The
// temporary dies at the end of the statement, so the record must not depend on it.
template<typename T> QSharedPointer<T> parsed(const QString &line)
{
    return QSharedPointer<T>(T().Parse(line));
}

// A glue program with every value distinct.
void fillGlue(Kleberliste &k)
{
    // Distinct numbers make a swapped key visible: were two setters or keys crossed, the text
    // would no longer match fullGlueLine. 4000000000 exceeds the signed 32-bit maximum of
    // 2147483647, so it also proves that the type stays unsigned on the way through.
    k.setNummer(12);
    k.setTyp(4000000000u);
    k.setSolltemperatur(180);
    k.setSolltemperaturVS(170);
    k.setZeitTempausgleichStandardbecken(-3);
    k.setZeitTempausgleichVSLeer(4);
    k.setZeitTempausgleichVSVoll(5);
    k.setTempOffsetStandBy(-6);
    k.setZeitStandBy(7);
    k.setZeitAUS(8);
    k.setTavrinSolltemperatur(9);
    k.setTavrinOffset(10);
    k.setTavrinHystereseRegelung(11);
    k.setTavrinHystereseOK(-12);
    k.setTavrinSollTemperaturLufterhitzer(13);
    k.setBezeichnung1(QString::fromUtf8("Kleber ä"));
    k.setBezeichnung2("PUR");
}

// Must stay in step with fillGlue, since tests compare the two directly. The bytes C3 A4 are the
// UTF-8 form of ä, written as escapes, so the text has to be decoded as UTF-8.
const char *fullGlueLine = "KLBNR=12|TYP=4000000000|SOLLTE=180|SOLLTEVS=170|TITASB=-3|TITAVSL=4|TITAVSV=5|"
                           "TEOFFSB=-6|TISB=7|TIAUS=8|NFSO=9|NFOSBY=10|NFHY=11|NFOK=-12|NFSTNF=13|"
                           "BEZ1=Kleber \xC3\xA4|BEZ2=PUR";

// An 18-field diagnosis item line with the given limit fields.
QString diagnosisLine(const QString &limits, const QString &deviation = "0.5")
{
    // With four limits the line has 8 + 4 + 6 = 18 fields. Passing three or five limits gives 17
    // or 19, which is how diagnosisItems builds its unusable lines.
    return QString("7;ER oben;ok;-1.25;%1;2;100;98;%2;3;4;Motor oben;Kurve;2;1").arg(deviation, limits);
}

} // namespace

class TestTableRecords : public QObject
{
    Q_OBJECT

private slots:
    // Rows added here form QtTest's global data table, so each test function, including each of
    // its own data rows, runs once per global row.
    void initTestCase_data() { RecordLocale::addRows(); }
    void init() { RecordLocale::apply(); }
    // The default locale is process-wide state, so it is put back to C once the last test has run.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // ---- glue programs

    void glueLine()
    {
        // A fresh record still writes its 17 keys, with numbers as 0 and texts empty. No key is
        // left out for being unset.
        Kleberliste empty;
        QCOMPARE(empty.ToString(),
                 QString("KLBNR=0|TYP=0|SOLLTE=0|SOLLTEVS=0|TITASB=0|TITAVSL=0|TITAVSV=0|"
                         "TEOFFSB=0|TISB=0|TIAUS=0|NFSO=0|NFOSBY=0|NFHY=0|NFOK=0|NFSTNF=0|"
                         "BEZ1=|BEZ2="));
        Kleberliste full;
        fillGlue(full);
        QCOMPARE(full.ToString(), QString::fromUtf8(fullGlueLine));
        // Comparing both by operator== and by text catches a field that one of the two leaves out.
        // The getters below then pin single values, among them the one beyond the signed range.
        const auto back = parsed<Kleberliste>(full.ToString());
        QVERIFY(*back == full);
        QCOMPARE(back->ToString(), full.ToString());
        QCOMPARE(back->getTyp(), 4000000000u);
        QCOMPARE(back->getZeitTempausgleichVSLeer(), 4);
        QCOMPARE(back->getTavrinSollTemperaturLufterhitzer(), 13);
        QCOMPARE(back->getBezeichnung1(), QString::fromUtf8("Kleber ä"));

        // The pairs after "KLBNR=" in reverse order read the same.
        QStringList pairs = full.ToString().split('|');
        // The KLBNR pair is held back and put in front again, because a line that starts with
        // another key is not accepted. Only the order of the remaining 16 pairs is free.
        const QString first = pairs.takeFirst();
        std::reverse(pairs.begin(), pairs.end());
        QVERIFY(*parsed<Kleberliste>(first + '|' + pairs.join('|')) == full);
    }

    void glueParse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<uint>("typ");
        QTest::addColumn<int>("sollte");
        QTest::addColumn<QString>("bez1");
        QTest::addColumn<QString>("bez2");
        // A part without = is skipped and reading goes on, so SOLLTE=5 after it still counts.
        QTest::newRow("part without =") << "KLBNR=1|foo|SOLLTE=5" << 1 << 0u << 5 << ""
                                        << "";
        // The type is unsigned, so -1 fails to convert and leaves 0 instead of wrapping round to a
        // huge number.
        QTest::newRow("negative TYP") << "KLBNR=1|TYP=-1" << 1 << 0u << 0 << ""
                                      << "";
        // The value is what stands between the first and second =, so a=b yields a.
        QTest::newRow("value cut at second =") << "KLBNR=1|BEZ1=a=b" << 1 << 0u << 0 << "a"
                                               << "";
        // The | always ends a pair: b becomes a part without = and is dropped, while BEZ2=c is
        // still read.
        QTest::newRow("text cut at |") << "KLBNR=1|BEZ1=a|b|BEZ2=c" << 1 << 0u << 0 << "a"
                                       << "c";
        // Keys and values are both trimmed, so " SOLLTE = 7 " gives 7. Blanks inside a text stay,
        // as in "x y".
        QTest::newRow("blanks around values") << "KLBNR=2| SOLLTE = 7 |BEZ2=  x y  " << 2 << 0u << 7 << ""
                                              << "x y";
        QTest::newRow("later key wins") << "KLBNR=1|SOLLTE=5|SOLLTE=6" << 1 << 0u << 6 << ""
                                        << "";
        // Keys are case-sensitive; sollte is unknown and the temperature stays 0.
        QTest::newRow("lower-case key") << "KLBNR=1|sollte=5" << 1 << 0u << 0 << ""
                                        << "";
        // The start of the line decides whether it is a glue program at all. KLBNR=3 further on
        // does not rescue it, and the whole record stays at its defaults.
        QTest::newRow("not beginning with KLBNR=") << "TYP=1|KLBNR=3" << 0 << 0u << 0 << ""
                                                   << "";
        QTest::newRow("empty") << "" << 0 << 0u << 0 << ""
                               << "";
    }

    void glueParse()
    {
        QFETCH(QString, line);
        QFETCH(int, nummer);
        QFETCH(uint, typ);
        QFETCH(int, sollte);
        QFETCH(QString, bez1);
        QFETCH(QString, bez2);
        Kleberliste expected;
        expected.setNummer(nummer);
        expected.setTyp(typ);
        expected.setSolltemperatur(sollte);
        expected.setBezeichnung1(bez1);
        expected.setBezeichnung2(bez2);
        Kleberliste prototype;
        // The prototype is kept in a variable here, unlike in parsed(), so that the last check can
        // show that Parse filled a new record and left the prototype untouched.
        const auto record = QSharedPointer<Kleberliste>(prototype.Parse(line));
        // Comparing the whole text also proves that the fields without a column in the data table
        // stayed at their defaults.
        QCOMPARE(record->ToString(), expected.ToString());
        QVERIFY(prototype == Kleberliste());
    }

    void glueEquality()
    {
        Kleberliste a, b;
        fillGlue(a);
        fillGlue(b);
        QVERIFY(a == b);
        b.setBezeichnung2("PUR2");
        QVERIFY(!(a == b));
        // The text is restored first so that the number set next is the sole difference; otherwise
        // the second inequality would prove nothing about it.
        b.setBezeichnung2("PUR");
        b.setTavrinSollTemperaturLufterhitzer(14);
        QVERIFY(!(a == b));
        QVERIFY(*parsed<Kleberliste>(fullGlueLine) == *parsed<Kleberliste>(fullGlueLine));
    }

    void glueDesignationsKeepTheLineWhole()
    {
        Kleberliste k;
        k.setNummer(4);
        // The setter turns each |, =, CR and LF into one blank, hence two blanks where \r\n stood.
        // Left as they were, these characters would split the line on reading, and the embedded
        // KLBNR=9 would look like a second number pair. The record must therefore come back with
        // number 4 and equal to the original.
        k.setBezeichnung1("x|KLBNR=9\r\ny");
        k.setBezeichnung2("a=b|c");
        QCOMPARE(k.getBezeichnung1(), QString("x KLBNR 9  y"));
        QCOMPARE(k.getBezeichnung2(), QString("a b c"));
        const auto back = parsed<Kleberliste>(k.ToString());
        QCOMPARE(back->getNummer(), 4);
        QVERIFY(*back == k);
    }

    void glueFieldDefinitionsAndCaptions()
    {
        // A definition has exactly six fields. The ID keeps its leading blank, and the default is
        // held as text rather than as a number.
        const auto def = parsed<KleberlisteDEF>(" Temp;5;1800;1;0;2000");
        QCOMPARE(def->getID(), QString(" Temp"));
        QCOMPARE(def->getControl(), 5u);
        QCOMPARE(def->getDefault(), QString("1800"));
        QCOMPARE(def->getKomma(), 1);
        QCOMPARE(def->getValueMIN(), 0);
        QCOMPARE(def->getValueMAX(), 2000);
        QCOMPARE(def->ToString(), QString(" Temp;5;1800;1;0;2000"));
        // Numbers are trimmed, so " 3 " reads as 3. The second field is unsigned and turns -1 into
        // 0, while the signed fields keep -2 and -40. The default x passes through because it is
        // not converted.
        QCOMPARE(parsed<KleberlisteDEF>("Temp;-1;x;-2; 3 ;-40")->ToString(), QString("Temp;0;x;-2;3;-40"));
        // A trailing semicolon counts as a seventh, empty field. Too many or too few fields
        // discard the whole line, so no part of it reaches the record.
        for (const char *unusable : {" Temp;5;1800;1;0;2000;", "Temp;5;1800;1;0", ""})
            QCOMPARE(parsed<KleberlisteDEF>(unusable)->ToString(), QString(";0;;0;0;0"));

        // Two fields exactly, with the caption taken literally, outer blanks included. A semicolon
        // inside a caption would make three fields and void the line.
        const auto bez = parsed<KleberlisteBEZ>(QString::fromUtf8("SOLLTE; Temperatur Ä "));
        QCOMPARE(bez->getID(), QString("SOLLTE"));
        QCOMPARE(bez->getBezeichnung1(), QString::fromUtf8(" Temperatur Ä "));
        QCOMPARE(bez->ToString(), QString::fromUtf8("SOLLTE; Temperatur Ä "));
        for (const char *unusable : {"SOLLTE;a;b", "SOLLTE", ""}) {
            const auto empty = parsed<KleberlisteBEZ>(unusable);
            QVERIFY(empty->getID().isEmpty() && empty->getBezeichnung1().isEmpty());
        }
    }

    // ---- maintenance

    void maintenanceItems_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rendered");
        QTest::addColumn<double>("warnung");
        QTest::addColumn<double>("alarm");
        // The thresholds are the fifth and sixth fields, warning before alarm. The distinct values
        // 20 and 5 would reveal a swap.
        QTest::newRow("thresholds after Control") << "1;4;500;0;20;5"
                                                  << "1;4;500;0;20;5" << 20.0 << 5.0;
        // Only writing rounds: the getter still returns 12.3456789, while the text has 12.3457.
        // One million needs seven digits and so switches to 1e+06.
        QTest::newRow("six significant digits") << "2;8;0;9000;12.3456789;1000000"
                                                << "2;8;0;9000;12.3457;1e+06" << 12.3456789 << 1000000.0;
        QTest::newRow("blanks around numbers") << " 3 ; 1 ; -5 ; 6 ; 7.5 ; 0.25 "
                                               << "3;1;-5;6;7.5;0.25" << 7.5 << 0.25;
        // The decimal separator is a point whatever the locale, so 5,5 is no number and reads as
        // 0, just as x does. The fields before it keep their values.
        QTest::newRow("not a number") << "4;1;2;3;x;5,5"
                                      << "4;1;2;3;0;0" << 0.0 << 0.0;
        // The closing semicolon adds an empty seventh field, which voids the record instead of
        // being ignored.
        QTest::newRow("seven fields") << "1;4;500;0;20;5;"
                                      << "0;0;0;0;0;0" << 0.0 << 0.0;
        QTest::newRow("empty") << ""
                               << "0;0;0;0;0;0" << 0.0 << 0.0;
    }

    void maintenanceItems()
    {
        QFETCH(QString, line);
        QFETCH(QString, rendered);
        QFETCH(double, warnung);
        QFETCH(double, alarm);
        const auto item = parsed<WartungSoll>(line);
        QCOMPARE(item->getWert_Warnung(), warnung);
        QCOMPARE(item->getWert_Alarm(), alarm);
        QCOMPARE(item->ToString(), rendered);
    }

    void maintenanceThresholdForms()
    {
        WartungSoll item;
        item.setID(9);
        item.setControl(4);
        item.setCheckNachStunden_Soll(-1);
        item.setWert_Warnung(20);
        // A value below 0.0001 is written with an exponent, again with six significant digits:
        // 0.000012345678 becomes 1.23457e-05. The fourth field is not set here and shows as 0.
        item.setWert_Alarm(0.000012345678);
        QCOMPARE(item.ToString(), QString("9;4;-1;0;20;1.23457e-05"));
    }

    void maintenanceCounters_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rendered");
        // The last two fields are written with exactly one decimal, unlike the thresholds of
        // WartungSoll: 33.333 becomes 33.3 and 100 becomes 100.0.
        QTest::newRow("one decimal") << "5;12;3000;33.333;100"
                                     << "5;12;3000;33.3;100.0";
        // Negative values are legal in counters and must neither be clamped nor lose their sign.
        QTest::newRow("overdue") << "6;-12;-1;-2.4;0"
                                 << "6;-12;-1;-2.4;0.0";
        // Five fields are required. One more or one fewer gives a default record, which still
        // prints its decimals as 0.0.
        QTest::newRow("six fields") << "5;12;3000;33.3;100.0;"
                                    << "0;0;0;0.0;0.0";
        QTest::newRow("four fields") << "5;12;3000;33.3"
                                     << "0;0;0;0.0;0.0";
    }

    void maintenanceCounters()
    {
        QFETCH(QString, line);
        QFETCH(QString, rendered);
        const auto counter = parsed<WartungIst>(line);
        QCOMPARE(counter->ToString(), rendered);
        // What is written reads back as written.
        QCOMPARE(parsed<WartungIst>(rendered)->ToString(), rendered);
    }

    void maintenanceCounterValues()
    {
        WartungIst counter;
        counter.setID(3);
        counter.setCheckNachStunden_Ist(-12);
        counter.setCheckNachLaufmeter_Ist(250);
        // The extra digits are lost on writing, so the record read back holds 33.3 and not 33.333.
        // The whole-number counters return exactly.
        counter.setCheckNachStunden_Ist_Proz(33.333);
        counter.setCheckNachLaufmeter_Ist_Proz(100);
        QCOMPARE(counter.ToString(), QString("3;-12;250;33.3;100.0"));
        const auto back = parsed<WartungIst>(counter.ToString());
        QCOMPARE(back->getCheckNachStunden_Ist(), -12);
        QCOMPARE(back->getCheckNachLaufmeter_Ist(), 250);
        QCOMPARE(back->getCheckNachStunden_Ist_Proz(), 33.3);
        QCOMPARE(back->getCheckNachLaufmeter_Ist_Proz(), 100.0);
    }

    void maintenanceCaptionsAndInstructions()
    {
        // Blanks round the number are dropped, but those in the caption belong to the text and
        // stay.
        const auto bez = parsed<WartungBez>(QString::fromUtf8(" 7 ;  Öl prüfen "));
        QCOMPARE(bez->getID(), 7u);
        QCOMPARE(bez->getBezeichnung1(), QString::fromUtf8("  Öl prüfen "));
        QCOMPARE(bez->ToString(), QString::fromUtf8("7;  Öl prüfen "));
        const auto badBez = parsed<WartungBez>("7;Öl;prüfen");
        QCOMPARE(badBez->getID(), 0u);
        QVERIFY(badBez->getBezeichnung1().isEmpty());

        // The sub-index is signed and keeps -2, whereas the unsigned ID turns -1 into 0 in the
        // last check. An instruction containing a semicolon makes four fields and voids the line.
        const auto help = parsed<WartungHelp>("7;-2; Schritt 2 ");
        QCOMPARE(help->getID(), 7u);
        QCOMPARE(help->getSubIndex(), -2);
        QCOMPARE(help->getAnweisung1(), QString(" Schritt 2 "));
        QCOMPARE(help->ToString(), QString("7;-2; Schritt 2 "));
        QCOMPARE(parsed<WartungHelp>("7;2;a;b")->ToString(), QString("0;0;"));
        QCOMPARE(parsed<WartungHelp>("-1;2;a")->getID(), 0u);
    }

    // ---- corner-rounding diagnosis

    void diagnosisItems()
    {
        // The getters follow the field order of the line: three deviations, actual and target
        // value, four limits, two message numbers, two texts, priority and control. Apart from the
        // limits, which ascend from outer minimum to outer maximum, neighbouring values differ
        // without pattern, so a shift by one field shows up.
        const auto item = parsed<ER2M_Diagnose>(diagnosisLine("-10;-5;5;10"));
        QCOMPARE(item->getDG_Nr(), 7);
        QCOMPARE(item->getBezKurz(), QString("ER oben"));
        QCOMPARE(item->getStatus1(), QString("ok"));
        QCOMPARE(item->getAbweichungInProzMIN(), -1.25);
        QCOMPARE(item->getAbweichungInProz(), 0.5);
        QCOMPARE(item->getAbweichungInProzMAX(), 2.0);
        QCOMPARE(item->getWert_Ist(), 100);
        QCOMPARE(item->getWert_Soll(), 98);
        QCOMPARE(item->getWert_Min(), -10.0);
        QCOMPARE(item->getWert_Min_OK(), -5.0);
        QCOMPARE(item->getWert_Max_OK(), 5.0);
        QCOMPARE(item->getWert_Max(), 10.0);
        QCOMPARE(item->getMeldungWertKleiner(), 3u);
        QCOMPARE(item->getMeldungWertGroesser(), 4u);
        QCOMPARE(item->getBezeichnung1(), QString("Motor oben"));
        QCOMPARE(item->getBezeichnung2(), QString("Kurve"));
        QCOMPARE(item->getPrioritaet(), 2);
        QCOMPARE(item->getControl(), 1u);

        // A limit with a decimal point reads as 0.0, although the deviation fields accept -1.25.
        // The failure stays within its own field: the limit after it is still 10.
        const auto decimalLimit = parsed<ER2M_Diagnose>(diagnosisLine("-10;-5;5.5;10"));
        QCOMPARE(decimalLimit->getWert_Max_OK(), 0.0);
        QCOMPARE(decimalLimit->getWert_Max(), 10.0);

        // The lines have 17 fields, 19 fields and a single empty one. Each must give a default
        // record, including fields such as the limits and control that ToString does not show.
        for (const QString &unusable : {diagnosisLine("-10;-5;5"), diagnosisLine("-10;-5;5;10;11"), QString()}) {
            const auto empty = parsed<ER2M_Diagnose>(unusable);
            QCOMPARE(empty->ToString(), QString("0;;;0;0;0;0;0"));
            QCOMPARE(empty->getWert_Max(), 0.0);
            QCOMPARE(empty->getControl(), 0u);
        }
    }

    void diagnosisRunLogLine()
    {
        ER2M_Diagnose item;
        item.setDG_Nr(3);
        item.setBezKurz("ER");
        item.setStatus1("zu hoch");
        item.setAbweichungInProzMIN(2.5);
        item.setAbweichungInProz(3);
        item.setAbweichungInProzMAX(-0.125);
        item.setWert_Ist(-7);
        item.setWert_Soll(1234567);
        item.setWert_Max(10);
        item.setControl(5);
        // Writing is one-way: ToString gives the first 8 fields, while Parse asks for 18. The
        // limit and control set above are therefore absent from the text, and parsing the line
        // again yields a default record. Don't use this text to store an item.
        const QString line = item.ToString();
        QCOMPARE(line, QString("3;ER;zu hoch;2.5;3;-0.125;-7;1234567"));
        QCOMPARE(line.split(';').size(), 8);
        QCOMPARE(parsed<ER2M_Diagnose>(line)->ToString(), QString("0;;;0;0;0;0;0"));
    }

    void diagnosisHelp()
    {
        // Three fields, the first trimmed as a number and the two texts kept with their blanks.
        const auto help = parsed<ER2M_Help>(" 4 ; zu niedrig ;zu hoch");
        QCOMPARE(help->getID(), 4u);
        QCOMPARE(help->getBezeichnung1(), QString(" zu niedrig "));
        QCOMPARE(help->getBezeichnung2(), QString("zu hoch"));
        QCOMPARE(help->ToString(), QString("4; zu niedrig ;zu hoch"));
        QCOMPARE(parsed<ER2M_Help>("4;lo;w;high")->ToString(), QString("0;;"));
        QCOMPARE(parsed<ER2M_Help>("4;lo")->ToString(), QString("0;;"));
    }

    // ---- test runs

    void testRunLines()
    {
        Testlauf run;
        run.setTimeLog("12:00:01");
        run.setBezeichnung(QString::fromUtf8(" Schritt ä "));
        run.setA("1");
        run.setB("-2.5");
        run.setC("c");
        run.setD("");
        run.setE("e");
        run.setF("f");
        // Text that looks like a QString placeholder must come out literally as %1, both in the
        // line and after reading it back.
        run.setG("%1");
        const QString line = run.ToString();
        QCOMPARE(line, QString::fromUtf8("12:00:01; Schritt ä ;1;-2.5;c;;e;f;%1"));
        // Testlauf is a QObject, so a parent could own it. Parse returns it without one, which
        // leaves the scoped pointer as owner.
        QScopedPointer<Testlauf> back(run.Parse(line));
        QVERIFY(back->parent() == nullptr);
        QCOMPARE(back->ToString(), line);
        QCOMPARE(back->getBezeichnung(), QString::fromUtf8(" Schritt ä "));
        QCOMPARE(back->getG(), QString("%1"));

        // Eight semicolons mean nine empty fields, which is a valid line. The ten, two and one
        // fields tried below are not, yet they end in the same empty record, so the text alone
        // does not tell the two cases apart.
        QScopedPointer<Testlauf> empties(Testlauf().Parse(";;;;;;;;"));
        QCOMPARE(empties->ToString(), QString(";;;;;;;;"));
        for (const char *unusable : {"a;b;c;d;e;f;g;h;i;j", "a;b", ""}) {
            QScopedPointer<Testlauf> empty(Testlauf().Parse(unusable));
            QCOMPARE(empty->ToString(), QString(";;;;;;;;"));
            QVERIFY(empty->getTimeLog().isEmpty());
        }
    }

    void testRunTextsKeepTheLineWhole()
    {
        using Set = void (Testlauf::*)(QString);
        using Get = QString (Testlauf::*)() const;
        // Pairs each of the nine setters with its getter, in line order, so that one loop covers
        // the fields alike. A field added to Testlauf needs an entry here and a higher separator
        // count below.
        const QList<QPair<Set, Get>> fields {{&Testlauf::setTimeLog, &Testlauf::getTimeLog},
                                             {&Testlauf::setBezeichnung, &Testlauf::getBezeichnung},
                                             {&Testlauf::setA, &Testlauf::getA},
                                             {&Testlauf::setB, &Testlauf::getB},
                                             {&Testlauf::setC, &Testlauf::getC},
                                             {&Testlauf::setD, &Testlauf::getD},
                                             {&Testlauf::setE, &Testlauf::getE},
                                             {&Testlauf::setF, &Testlauf::getF},
                                             {&Testlauf::setG, &Testlauf::getG}};
        // Each pass uses a fresh record with just one field set. Semicolon, CR and LF each become
        // a blank, so the line keeps its 8 separators and the text returns in the same column.
        for (int i = 0; i < fields.size(); ++i) {
            Testlauf run;
            (run.*fields[i].first)("1;2\r\n3");
            QCOMPARE((run.*fields[i].second)(), QString("1 2  3"));
            const QString line = run.ToString();
            QCOMPARE(line.count(';'), 8);
            QScopedPointer<Testlauf> back(run.Parse(line));
            QCOMPARE(((*back).*fields[i].second)(), QString("1 2  3"));
        }
        Testlauf run;
        run.setA("1;2");
        QCOMPARE(run.getA(), QString("1 2"));
    }

    void testRunRecordDiesWithItsParent()
    {
        // QPointer turns null when its object is destroyed, which lets the check look at the
        // record after the owner has left the inner scope. The record has a parent, so the test
        // must not delete it itself.
        QPointer<Testlauf> run;
        {
            QObject owner;
            run = new Testlauf(&owner);
            run->setA("x");
            QCOMPARE(run->parent(), &owner);
        }
        QVERIFY(run.isNull());
    }

    // ---- files

    void tableFilesThroughTheParser()
    {
        const QString path = TestSupport::sandboxPath("/tmp/quelto/tables.txt");
        // The folder is created first so that a failing Write points to the writer and not to a
        // missing directory.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        Kleberliste glue;
        fillGlue(glue);
        Kleberliste second;
        second.setNummer(2);
        // Write takes plain pointers and leaves ownership with the caller; these records live on
        // the stack and are compared again afterwards. Read returns heap objects, which qDeleteAll
        // has to release.
        QVERIFY(Common::GenericParser<Kleberliste>::Write(path, {&glue, &second}));
        const QList<Kleberliste *> glues = Common::GenericParser<Kleberliste>::Read(path);
        QCOMPARE(glues.size(), 2);
        QVERIFY(*glues.at(0) == glue);
        QVERIFY(*glues.at(1) == second);
        qDeleteAll(glues);

        Testlauf a, b;
        a.setTimeLog("08:00:00");
        a.setBezeichnung(QString::fromUtf8("Hinweis ü"));
        b.setG("7");
        // Writes to the path used for the glue programs. Finding exactly two lines afterwards
        // shows that the old content was replaced and not appended to.
        QVERIFY(Common::GenericParser<Testlauf>::Write(path, {&a, &b}));
        QCOMPARE(TestSupport::readLines(path),
                 QStringList({QString::fromUtf8("08:00:00;Hinweis ü;;;;;;;"), ";;;;;;;;7"}));
        const QList<Testlauf *> runs = Common::GenericParser<Testlauf>::Read(path);
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(0)->ToString(), a.ToString());
        QCOMPARE(runs.at(1)->getG(), QString("7"));
        qDeleteAll(runs);
    }
};

// The moc output has to be included after the class, since a Q_OBJECT class defined in a .cpp file
// has no header for moc to process.
PANEL_TEST_MAIN(TestTableRecords)
#include "tst_tablerecords.moc"
