/*
 * Drives ParConverter against parameter and program files written for each test. The converter
 * derives a cutter radius from the FRTYP values of the program files, or takes it from the page,
 * and copyPar() then copies the matching parameters into modules 64 and 67 and sets a flag in
 * module 29. Generated values encode their module and position, so a value read back tells where
 * it was copied from. The folders and the parameter access are static, so each test calls
 * makeMachine() before it creates a converter.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Misc/parconverter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using Parameters::ParameterAccess;

namespace {

// Records the order of the saves and passes every call on.
class RecordingAccess : public Parameters::ParameterAccessObject
{
public:
    // Mutable because save() is const in the base class and still has to record.
    mutable QList<int> saved;
    bool save(quint8 module) const override
    {
        // Recorded before the call is passed on, so a module whose save fails would be listed too.
        saved << module;
        return ParameterAccessObject::save(module);
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure the macro marks the test as failed and returns from this helper; the calling test
    // carries on.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Module file with the positions 0..last; value = module * 1000 + position.
QByteArray moduleFile(int module, int last)
{
    // Module 64 at position 3 gives the line "3;64003;0".
    QByteArray bytes;
    for (int i = 0; i <= last; ++i)
        bytes += QByteArray::number(i) + ';' + QByteArray::number(module * 1000 + i) + ";0\n";
    return bytes;
}

} // namespace

class TestParConverter : public QObject
{
    Q_OBJECT

    QString params;
    QString data;
    // Counts up over the whole run, giving each machine a path of its own (m1, m2 and so on), so
    // files of an earlier test are not met again.
    int folder = 0;

    // A fresh machine folder with the parameter modules the conversion uses.
    void makeMachine(int par64Last = 69)
    {
        const QString base = TestSupport::sandboxPath(QStringLiteral("/home/quelto/m%1").arg(++folder));
        params = base + "/Config/";
        data = base + "/Data/";
        QVERIFY(QDir().mkpath(params));
        QVERIFY(QDir().mkpath(data));
        writeFile(params + "Par01.par", moduleFile(1, 69));
        writeFile(params + "Par02.par", moduleFile(2, 8));
        // Position 99 is the flag that a finished conversion sets to 1. It is added by hand as 0,
        // because the generator would have given it 29099.
        QByteArray par29 = moduleFile(29, 98);
        par29 += "99;0;0\n";
        writeFile(params + "Par29.par", par29);
        writeFile(params + "Par31.par", moduleFile(31, 59));
        writeFile(params + "Par64.par", moduleFile(64, par64Last));
        writeFile(params + "Par67.par", moduleFile(67, 25));
        // Static members: they stay in force until the next makeMachine() replaces them.
        Config::ConfigurationBase::strPARAM_CONFIG_DIR = params;
        Config::ConfigurationBase::strDATA_DIR = data;
        ParameterAccess::initialize();
    }

private slots:
    // FRTYP and choice are numbered differently: FRTYP 0 (2 mm) gives choice 1, 1 (3 mm) gives 2
    // and 2 (1 mm) gives 0. Choice 3 means the radius is not clear, choice 4 that programs exist
    // but none names a cutter type.
    void cutterTypes_data()
    {
        QTest::addColumn<QStringList>("programs"); // one file per entry, lines split at '\n'
        QTest::addColumn<bool>("same");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("popUps");
        QTest::addColumn<int>("mixedWarnings");
        QTest::newRow("all 2 mm") << QStringList {"PRGNR=1|NAME=a|FRTYP=0\nPRGNR=2|FRTYP=0", "PRGNR=3|FRTYP=0"} << true
                                  << 1 << 0 << 0;
        QTest::newRow("all 3 mm") << QStringList {"PRGNR=1|FRTYP=1", "PRGNR=3|FRTYP=1"} << true << 2 << 0 << 0;
        QTest::newRow("all 1 mm") << QStringList {"PRGNR=1|FRTYP=2"} << true << 0 << 0 << 0;
        // Two warnings with two files after the mixed one, and none in the next row, where no file
        // follows. The pop-up comes once in both cases.
        QTest::newRow("mixed in first file")
            << QStringList {"PRGNR=1|FRTYP=0\nPRGNR=2|FRTYP=1", "PRGNR=3|FRTYP=0", "PRGNR=4|FRTYP=0"} << false << 3 << 1
            << 2;
        QTest::newRow("mixed in last file")
            << QStringList {"PRGNR=1|FRTYP=0", "PRGNR=3|FRTYP=1"} << false << 3 << 1 << 0;
        // A single value outside 0 to 2 is handled like a mixture, although no second value
        // contradicts it.
        QTest::newRow("unlisted type") << QStringList {"PRGNR=1|FRTYP=5"} << false << 3 << 1 << 0;
        QTest::newRow("not a number") << QStringList {"PRGNR=1|FRTYP=x"} << false << 3 << 1 << 0;
        QTest::newRow("negative") << QStringList {"PRGNR=1|FRTYP=-2"} << false << 3 << 1 << 0;
        QTest::newRow("empty value is 2 mm") << QStringList {"PRGNR=1|FRTYP=|NAME=b"} << true << 1 << 0 << 0;
        // The indented line does not count as a program line; otherwise its 1 would mix with the 0
        // below and give choice 3.
        QTest::newRow("leading blanks ignored")
            << QStringList {"  PRGNR=1|FRTYP=1\nPRGNR=2|FRTYP=0"} << true << 1 << 0 << 0;
        // The second file does have FRTYP=1, but its line does not begin with PRGNR and is passed
        // over.
        QTest::newRow("no cutter type") << QStringList {"PRGNR=1|NAME=a", "x=1|FRTYP=1"} << true << 4 << 0 << 0;
        // With no file there is no pop-up from hasSameRadius(); the operator is asked later, by
        // copyPar().
        QTest::newRow("no program file") << QStringList {} << false << 3 << 0 << 0;
    }

    void cutterTypes()
    {
        QFETCH(QStringList, programs);
        QFETCH(bool, same);
        QFETCH(int, choice);
        QFETCH(int, popUps);
        QFETCH(int, mixedWarnings);
        makeMachine();
        for (int i = 0; i < programs.size(); ++i)
            writeFile(data + QStringLiteral("Prog%1.csv").arg(i + 1), programs.at(i).toUtf8() + "\n");
        // Its FRTYP=1 would turn the row "all 2 mm" into a mixture if the file were read.
        writeFile(data + "Other.csv", "PRGNR=9|FRTYP=1\n"); // not a program file

        ParConverter converter;
        QSignalSpy popUp(&converter, &ParConverter::requestPopUp);
        LogCapture log;
        QCOMPARE(converter.hasSameRadius(), same);
        QCOMPARE(converter.choice(), choice);
        QCOMPARE(popUp.count(), popUps);
        QCOMPARE(log.texts(QtWarningMsg).filter("Mixed Radius Detected in Program: ").size(), mixedWarnings);

        // The operator is asked whenever the programs do not tell the radius.
        popUp.clear();
        // With choice 3 the call returns true although it has just asked the operator, so true
        // does not prove that parameters were copied. With choice 4 it returns false and asks
        // nothing.
        const bool copied = converter.copyPar();
        QCOMPARE(popUp.count(), choice == 3 ? 1 : 0);
        QCOMPARE(copied, choice != 4);
    }

    void conversion2mmSavesInOrder()
    {
        makeMachine();
        ParConverter converter;
        RecordingAccess access;
        converter.setParameterAccess(&access);
        QSignalSpy started(&converter, &ParConverter::copyParStarted);
        // Takes the FRTYP numbering, so 0 selects the 2 mm conversion.
        QVERIFY(converter.setRadiusProgramm(0));
        LogCapture log;
        QVERIFY(converter.copyPar());
        QCOMPARE(started.count(), 1);
        // Module 29 holds the flag and has to be saved last: once the flag is on disk, the copied
        // values are there as well.
        QCOMPARE(access.saved, (QList<int> {64, 67, 29}));
        QVERIFY(log.contains("copied R2MM to rA, R3MM to rB, R1MM to rC successfully"));

        ParameterAccess::ReloadAll(); // read back what was written
        // 2007 is position 7 of module 2; likewise 1066 below comes from module 1, position 66,
        // and 31059 from module 31, position 59.
        QCOMPARE(ParameterAccess::Get(64, 3), 2007);
        QCOMPARE(ParameterAccess::Get(64, 12), 1066);
        QCOMPARE(ParameterAccess::Get(67, 25), 1025);
        QCOMPARE(ParameterAccess::Get(64, 5), 31059);
        QCOMPARE(ParameterAccess::Get(29, 99), 1);
        QCOMPARE(ParameterAccess::Get(64, 0), 64000); // not in the table
    }

    void otherConversions_data()
    {
        QTest::addColumn<int>("cutterType");
        QTest::addColumn<int>("par64_3");
        QTest::addColumn<int>("par64_12"); // left alone by both
        QTest::addColumn<QString>("message");
        // Position 3 of module 64 shows the source: 31059 is module 31, position 59, for 1 mm, and
        // 2008 is module 2, position 8, for 3 mm. Position 12, which the 2 mm conversion fills,
        // keeps its 64012.
        QTest::newRow("1 mm") << 2 << 31059 << 64012 << "copied R1MM to rA successfully";
        QTest::newRow("3 mm") << 1 << 2008 << 64012 << "copied R3MM to rA successfully";
    }

    void otherConversions()
    {
        QFETCH(int, cutterType);
        QFETCH(int, par64_3);
        QFETCH(int, par64_12);
        QFETCH(QString, message);
        makeMachine();
        ParConverter converter;
        QVERIFY(converter.setRadiusProgramm(cutterType));
        LogCapture log;
        QVERIFY(converter.copyPar());
        QVERIFY(log.contains(message));
        ParameterAccess::ReloadAll();
        QCOMPARE(ParameterAccess::Get(64, 3), par64_3);
        QCOMPARE(ParameterAccess::Get(64, 12), par64_12);
        QCOMPARE(ParameterAccess::Get(29, 99), 1);
    }

    void shortModuleChangesNothing()
    {
        // The file ends at position 68, so position 69, which the conversion needs, is missing.
        makeMachine(68); // Par64 one line short
        const QByteArray before64 = readFile(params + "Par64.par");
        const QByteArray before29 = readFile(params + "Par29.par");
        ParConverter converter;
        QVERIFY(converter.setRadiusProgramm(0));
        LogCapture log;
        QVERIFY(!converter.copyPar());
        QVERIFY(log.contains("64/69"));
        // Neither the values in memory nor the files have changed, so the missing position is
        // noticed before anything is written.
        QCOMPARE(ParameterAccess::Get(64, 3), 64003);
        QCOMPARE(ParameterAccess::Get(29, 99), 0);
        QCOMPARE(readFile(params + "Par64.par"), before64);
        QCOMPARE(readFile(params + "Par29.par"), before29);
    }

    void failedSaveLeavesFlag()
    {
        makeMachine();
        ParConverter converter;
        QVERIFY(converter.setRadiusProgramm(0));
        // The read has to come before the file is removed. With the module in memory the
        // conversion finds its positions and gets as far as the save.
        QCOMPARE(ParameterAccess::Get(67, 0), 67000); // loaded into the cache
        QVERIFY(QFile::remove(params + "Par67.par"));
        // A directory under the file's name cannot be opened for writing, which makes the save of
        // module 67 fail.
        QVERIFY(QDir().mkdir(params + "Par67.par"));
        const QByteArray before29 = readFile(params + "Par29.par");
        LogCapture log;
        QVERIFY(!converter.copyPar());
        QVERIFY(log.contains("saving parameter module 67 failed"));
        QCOMPARE(readFile(params + "Par29.par"), before29);
        // The flag must be 0 in memory too, or a later save of module 29 would mark the conversion
        // as done.
        QCOMPARE(ParameterAccess::Get(29, 99), 0);
    }

    void choiceFromPage()
    {
        makeMachine();
        ParConverter converter;
        QSignalSpy changed(&converter, &ParConverter::radiusProgrammChanged);
        QSignalSpy popUp(&converter, &ParConverter::requestPopUp);
        QVERIFY(!converter.copyPar()); // nothing chosen yet
        // setProperty() returns true since the property exists and can be written, even though 7
        // is no known cutter type. No change is signalled, but copyPar() now asks the operator
        // instead of returning false.
        QVERIFY(converter.setProperty("radiusProgramm", 7));
        QCOMPARE(changed.count(), 0);
        QVERIFY(converter.copyPar());
        // Counts both copyPar() calls so far.
        QCOMPARE(popUp.count(), 1);
        QVERIFY(converter.setProperty("radiusProgramm", 1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(converter.property("radiusProgramm").toInt(), 1);
        // The property reads back the cutter type 1 as it was set, while choice() gives the
        // converter's own number for 3 mm, 2.
        QCOMPARE(converter.choice(), 2);
    }
};

PANEL_TEST_MAIN(TestParConverter)
#include "tst_parconverter.moc"
