#include "programm_kdrive.h"
#include "testsupport.h"

using Program::Programm_kDrive;

class TestProgramRecord : public QObject
{
    Q_OBJECT

private slots:
    void newRecordLine()
    {
        Programm_kDrive record;
        const QString line = record.ToString();
        QVERIFY(line.startsWith("PRGNR=0|STATE=0|STATE2=0|"));
        QVERIFY(line.contains(QString::fromUtf8("|WHÖHE=0|")));
        QVERIFY(line.endsWith("|BEZ1=|BEZ2=|"));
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
        QCOMPARE(prototype.ToString(), Programm_kDrive().ToString());

        QScopedPointer<Programm_kDrive> again(prototype.Parse(line));
        QCOMPARE(again->ToString(), line);

        QScopedPointer<Programm_kDrive> spaced(prototype.Parse(" PRGNR=12|"));
        QCOMPARE(spaced->getNummer(), 0);
    }

    void edgeTypeStaysInMemory()
    {
        Programm_kDrive record;
        record.setNummer(1);
        record.setKantenTyp(2);
        QCOMPARE(record.getKantenTyp(), 2);
        QVERIFY(!record.ToString().contains("=2|"));
    }
};

PANEL_TEST_MAIN(TestProgramRecord)
#include "tst_programrecord.moc"
