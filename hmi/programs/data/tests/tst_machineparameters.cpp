/*
 * Checks parameter handling from single lines up to whole folders. The line tests pass a text
 * through Parse, the getters and ToString; the others write small files into a temporary folder,
 * let the classes read, change and write them, and compare the results. The path of the names file
 * is static and shared by the test functions, so it is cleared before each one. Files and records
 * come back as bare pointers, and records stay alive after their file object, which decides who
 * has to delete them.
 */
#include "hmi/programs/data/machineparameters.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopedPointer>
#include <QTemporaryDir>

using Parameters::MachineParam;
using Parameters::MachineParamDescription;
using Parameters::MachineParameterFile;
using Parameters::MachineParameterParser;

namespace {

// True only if the file opened and took all bytes. The QFile closes on return, so the content is
// on disk before the code under test reads it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Parameter and names file records, the parameter file and the folder reader.
class TestMachineParameters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and data row. A path left over from another
    // test would otherwise bring in names from a folder that is already gone.
    void init() { MachineParamDescription::m_strCONFIG_PATH.clear(); }

    void parameterLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("written");

        // The id keeps its low 8 bits: 300 - 256 = 44. The wrapped id is also the one written
        // back.
        QTest::newRow("id wraps to 8 bits") << "300;5;1" << 44 << 5 << 1 << "44;5;1";
        // Without exactly three fields the numbers stay 0, but the line itself is kept and written
        // back unchanged.
        QTest::newRow("two fields") << "7;12" << 0 << 0 << 0 << "7;12";
        QTest::newRow("four fields") << "1;2;3;4" << 0 << 0 << 0 << "1;2;3;4";
        QTest::newRow("spaces") << " 3 ; -5 ; 1 " << 3 << -5 << 1 << "3;-5;1";
        QTest::newRow("spaced value") << "1; 20 ;0" << 1 << 20 << 0 << "1;20;0";
        // A value that is no number reads as 0, while its text survives the round trip, so a file
        // is not altered just by being read and written.
        QTest::newRow("value text") << "1;abc;0" << 1 << 0 << 0 << "1;abc;0";
        QTest::newRow("undefined n") << "1;n;0" << 1 << 0 << 0 << "1;n;0";
        // "%3" and "%1" would be filled in if the line were built by chained QString::arg calls;
        // they have to come out untouched.
        QTest::newRow("value text with a marker") << "1;a%3b%1;7" << 1 << 0 << 7 << "1;a%3b%1;7";
        QTest::newRow("undefined N") << "2;N;1" << 2 << 0 << 1 << "2;N;1";
        // One above the largest 32-bit value, 2147483647, so it is treated like a text: read as 0
        // and written as it was.
        QTest::newRow("value past 32 bits") << "1;2147483648;0" << 1 << 0 << 0 << "1;2147483648;0";
        // Written as a subtraction because the literal 2147483648 does not fit an int; its wider
        // type would not match the int column.
        QTest::newRow("lowest value") << "1;-2147483648;0" << 1 << -2147483647 - 1 << 0 << "1;-2147483648;0";
        QTest::newRow("id not a number") << "x;5;2" << 0 << 5 << 2 << "0;5;2";
        // Too large for 16 bits gives 0, not the wrapped 70000 mod 256 = 112, unlike the 300 of
        // the first row.
        QTest::newRow("id past 16 bits") << "70000;5;2" << 0 << 5 << 2 << "0;5;2";
        // Unlike a line with a wrong number of fields, an empty line is not kept as text but
        // written as a zero record.
        QTest::newRow("empty line") << "" << 0 << 0 << 0 << "0;0;0";
    }
    void parameterLines()
    {
        QFETCH(QString, line);
        MachineParam prototype;
        // Parse returns a new record that the caller has to delete, hence the scoped pointer. The
        // last check of this function shows that the prototype itself stays untouched.
        QScopedPointer<MachineParam> record(prototype.Parse(line));
        QTEST(int(record->getId()), "id");
        QTEST(int(record->getValue()), "value");
        QTEST(int(record->getState()), "state");
        // The module is not part of the line, so it is 0 for each row.
        QCOMPARE(record->getModul(), quint8(0));
        QTEST(record->ToString(), "written");
        QCOMPARE(prototype.ToString(), QString("0;0;0"));
    }

    void undefinedValueKeptUntilSet()
    {
        MachineParam prototype;
        QScopedPointer<MachineParam> viaSetter(prototype.Parse("1;n;0"));
        // Changing the state must not touch the kept value text; only setting the value replaces
        // it.
        viaSetter->setState(2);
        QCOMPARE(viaSetter->ToString(), QString("1;n;2"));
        viaSetter->setValue(7);
        QCOMPARE(viaSetter->ToString(), QString("1;7;2"));

        QScopedPointer<MachineParam> viaProperty(prototype.Parse("1;n;0"));
        // The number already reads as 0, so a setter that returned early on an equal value would
        // leave the "n" in place. Setting 0 has to turn the undefined value into a real 0.
        QVERIFY(viaProperty->setProperty("value", 0));
        QCOMPARE(viaProperty->ToString(), QString("1;0;0"));

        QScopedPointer<MachineParam> viaCurrent(prototype.Parse("1;n;0"));
        // The arguments are id, value, state and module, the same order as in the constructor
        // below. The module shows up in the property only, not in the written line.
        viaCurrent->SetCurrentParam(4, -9, 3, 12);
        QCOMPARE(viaCurrent->ToString(), QString("4;-9;3"));
        QCOMPARE(viaCurrent->property("modul").toInt(), 12);

        MachineParam made(5, -120, 2, 1);
        QCOMPARE(made.ToString(), QString("5;-120;2"));
    }

    void fileReadsPositionsAndWritesThemBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Par04.par");
        // The empty line and the line of blanks give no record, so four lines yield two records at
        // positions 0 and 1. Writing back drops the blank lines.
        QVERIFY(writeBytes(path, "0;5;1\n\n  \n1;-2;0\n"));
        MachineParameterFile file(path);
        QVERIFY(file.wasReadFromFile());
        QCOMPARE(file.getListParams().size(), 2);
        QCOMPARE(file.getListParams().at(0)->getValue(), 5);
        QCOMPARE(file.getListParams().at(1)->getValue(), -2);
        QVERIFY(file.Write());
        QCOMPARE(readBytes(path), QByteArray("0;5;1\n1;-2;0\n"));

        const QString copy = dir.filePath("copy.par");
        QVERIFY(file.Write(copy));
        QCOMPARE(readBytes(copy), QByteArray("0;5;1\n1;-2;0\n"));
        // Hidden files are counted too, so a temporary file left behind by writing would show up
        // as a third entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // Reading again replaces the records; a missing file leaves none.
        file.Read(dir.filePath("nothing.par"));
        QVERIFY(!file.wasReadFromFile());
        QVERIFY(file.getListParams().isEmpty());
        QCOMPARE(file.getFilePath(), path);
        // Reading another path did not change the path of the object, so Read without an argument
        // goes back to Par04.par and its two records.
        file.Read();
        QCOMPARE(file.getListParams().size(), 2);
        file.clearMachineParams();
        QVERIFY(file.getListParams().isEmpty());
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Par01.par");
        QVERIFY(writeBytes(path, "0;1;0\n"));
        MachineParameterFile file(path);
        file.getListParams().at(0)->setValue(2);
        // A plain file used as a folder makes the first target impossible to create; the directory
        // named Par02.par blocks the second. Both writes have to report failure.
        QVERIFY(writeBytes(dir.filePath("plain"), "x"));
        QVERIFY(!file.Write(dir.filePath("plain/Par01.par")));
        QVERIFY(QDir().mkdir(dir.filePath("Par02.par")));
        QVERIFY(!file.Write(dir.filePath("Par02.par")));
        QVERIFY(QFileInfo(dir.filePath("Par02.par")).isDir());
        // The record in memory already holds 2, yet the file still holds 1, because neither failed
        // write went to the original path.
        QCOMPARE(readBytes(path), QByteArray("0;1;0\n"));
        file.clearMachineParams();
    }

    void recordsOutliveTheirFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Par01.par");
        QVERIFY(writeBytes(path, "0;11;0\n1;22;1\n"));
        auto *file = new MachineParameterFile(path);
        // The list is copied before the file object is deleted. The records are still valid
        // afterwards, so the test has to delete them itself.
        const QList<MachineParam *> records = file->getListParams();
        delete file;
        QCOMPARE(records.at(1)->getValue(), 22);
        qDeleteAll(records);
    }

    void moduleFromFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("module");
        QTest::newRow("Par01") << "Par01.par" << 1;
        QTest::newRow("Par35") << "Par35.par" << 35;
        // No number in the name gives 0, the same result as for module 0.
        QTest::newRow("ParX") << "ParX.par" << 0;
        QTest::newRow("Par256") << "Par256.par" << 0;
        // The module number wraps to 8 bits like a record id: 300 - 256 = 44, and 256 becomes 0 in
        // the row above.
        QTest::newRow("Par300") << "Par300.par" << 44;
        QTest::newRow("Par100") << "Par100.par" << 100;
    }
    void moduleFromFileName()
    {
        QFETCH(QString, name);
        QTEST(int(MachineParameterFile::GetModuleFromFileName(name)), "module");
    }

    void descriptionLines()
    {
        MachineParamDescription prototype;
        // getId gives the full 261, while the "id" property gives the low 8 bits, 261 - 256 = 5.
        // Blanks around the description are kept, unlike those around the numbers of a parameter
        // line.
        QScopedPointer<MachineParamDescription> d(prototype.Parse("261;Par01; Feed rate "));
        QCOMPARE(d->getId(), 261);
        QCOMPARE(d->property("id").toInt(), 5);
        QCOMPARE(d->getFileNameWithoutExt(), QString("Par01"));
        QCOMPARE(d->getDescription(), QString(" Feed rate "));
        QCOMPARE(d->ToString(), QString("261;Par01; Feed rate "));
        QScopedPointer<MachineParamDescription> marked(prototype.Parse("1;Par%3;100%1"));
        QCOMPARE(marked->ToString(), QString("1;Par%3;100%1"));
        QScopedPointer<MachineParamDescription> empty(prototype.Parse(""));
        QCOMPARE(empty->ToString(), QString("0;;"));
    }

    void defaultNamesFileDescribesParametersUpToPar35()
    {
        QTemporaryDir dir;
        // Id 120 lies beyond the default ids 0 to 99, and Par36 beyond the last default module, so
        // both must end up without a description.
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "5;1;0\n120;2;0\n"));
        QVERIFY(writeBytes(dir.filePath("Par36.par"), "5;1;0\n"));
        const QString names = dir.filePath("ParameterNames_de_DE.ini");
        // The file does not exist yet; reading the folder with descriptions switched on has to
        // create it.
        MachineParamDescription::m_strCONFIG_PATH = names;
        MachineParameterParser parser;
        parser.ReadAll(dir.path(), true);

        const QStringList lines = TestSupport::readLines(names);
        // 36 modules with 100 ids each give 3600 lines. The line index is module * 100 + id, so
        // Par01 with id 5 is at 105 and Par35 with id 99 at 3599.
        QCOMPARE(lines.size(), 3600);
        QCOMPARE(lines.first(), QString("0;Par00;Parameter 00.00"));
        QCOMPARE(lines.at(105), QString("5;Par01;Parameter 01.05"));
        QCOMPARE(lines.last(), QString("99;Par35;Parameter 35.99"));
        QVERIFY(readBytes(names).endsWith("35.99\n"));

        const QList<Parameters::MachineParameterFile *> files = parser.getParameterFiles();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0)->getListParams().at(0)->getDescription(), QString("Parameter 01.05"));
        QCOMPARE(files.at(0)->getListParams().at(1)->getDescription(), QString());
        QCOMPARE(files.at(1)->getListParams().at(0)->getDescription(), QString());
    }

    void laterNamesLineWins()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "5;1;0\n6;1;0\n"));
        QVERIFY(writeBytes(dir.filePath("Par02.par"), "5;1;0\n"));
        const QString names = dir.filePath("names.ini");
        // 261 wraps to 5 and therefore hits the same parameter as the first line, replacing "Feed"
        // with "Speed". The line for Par02 has the same id but belongs to another module.
        QVERIFY(writeBytes(names, "5;Par01;Feed\n\n5;Par02;X\n261;Par01;Speed\n"));
        MachineParameterParser parser;
        parser.ReadAll(dir.path(), false);
        const QList<MachineParameterFile *> files = parser.getParameterFiles();
        // No names line exists for id 6, so mapping has to leave this description alone.
        files.at(0)->getListParams().at(1)->setDescription("kept");
        parser.ReadAndMapParameterDescriptions(names);
        QCOMPARE(files.at(0)->getListParams().at(0)->getDescription(), QString("Speed"));
        QCOMPARE(files.at(0)->getListParams().at(1)->getDescription(), QString("kept"));
        QCOMPARE(files.at(1)->getListParams().at(0)->getDescription(), QString("X"));
    }

    void folderListing()
    {
        QTemporaryDir dir;
        // Upper and lower case do not matter, but "Par1.txt" fails on its extension and
        // "Other.par" on its prefix. Par05.par is left out because it is a directory.
        for (const char *name : {"Par10.par", "par01.PAR", "Par1.txt", "Par00.par", "Other.par"})
            QVERIFY(writeBytes(dir.filePath(name), "0;1;0\n"));
        QVERIFY(QDir().mkdir(dir.filePath("Par05.par")));
        // The order ignores case too; a case-sensitive sort would put "par01.PAR" last.
        QCOMPARE(MachineParameterParser::GetAllMachineParameterFilesInDirectory(dir.path()),
                 QStringList({"Par00.par", "par01.PAR", "Par10.par"}));
        QVERIFY(MachineParameterParser::GetAllMachineParameterFilesInDirectory(dir.filePath("none")).isEmpty());
    }

    void parserReadWrite()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Par00.par"), "0;1;0\n"));
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "0;2;0\n"));
        QVERIFY(writeBytes(dir.filePath("Par02.par"), "0;3;0\n"));
        MachineParameterParser parser;
        parser.ReadAll(dir.path(), false);
        QCOMPARE(MachineParameterParser::getLastDir(), dir.path());
        QCOMPARE(parser.getParameterFiles().size(), 3);

        // Read of a held path replaces it in place.
        QVERIFY(writeBytes(dir.filePath("Par01.par"), "0;20;0\n1;21;0\n"));
        QVERIFY(parser.Read(dir.filePath("Par01.par"), false));
        QList<MachineParameterFile *> files = parser.getParameterFiles();
        QCOMPARE(files.size(), 3);
        QCOMPARE(files.at(1)->getFilePath(), dir.filePath("Par01.par"));
        QCOMPARE(files.at(1)->getListParams().size(), 2);

        QVERIFY(!parser.Read(dir.filePath("Par09.par"), false));
        // Compares pointers: a failed read leaves the same file objects in the same order.
        QCOMPARE(parser.getParameterFiles(), files);

        // Changes all three files in memory, so the single write that follows shows that only the
        // file with the given path is addressed.
        for (MachineParameterFile *file : files)
            file->getListParams().at(0)->setState(3);
        QVERIFY(parser.Write(dir.filePath("Par00.par")));
        QCOMPARE(readBytes(dir.filePath("Par00.par")), QByteArray("0;1;3\n"));
        QVERIFY(!parser.Write(dir.filePath("Par07.par")));

        QTemporaryDir other;
        // The files go back to the paths they were read from. The folder passed in only becomes
        // the last directory and stays empty.
        QVERIFY(parser.WriteAll(other.path()));
        QCOMPARE(MachineParameterParser::getLastDir(), other.path());
        QVERIFY(QDir(other.path()).isEmpty());
        QCOMPARE(readBytes(dir.filePath("Par01.par")), QByteArray("0;20;3\n1;21;0\n"));
        QCOMPARE(readBytes(dir.filePath("Par02.par")), QByteArray("0;3;3\n"));

        // A second ReadAll drops what was held.
        QVERIFY(QFile::remove(dir.filePath("Par02.par")));
        parser.ReadAll(dir.path(), false);
        QCOMPARE(parser.getParameterFiles().size(), 2);
    }

    void instanceIsAChildOfTheApplication()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("Par03.par"), "1;9;0\n"));
        const QString names = dir.filePath("names.ini");
        QVERIFY(writeBytes(names, "1;Par03;Nine\n"));
        MachineParamDescription::m_strCONFIG_PATH = names;
        // The parser is a child of the application, but deleting it here first is fine: a QObject
        // removes itself from its parent, so it is not deleted twice.
        QScopedPointer<MachineParameterParser> parser(MachineParameterParser::GetInstance(dir.path()));
        QCOMPARE(parser->parent(), QCoreApplication::instance());
        QCOMPARE(parser->getParameterFiles().at(0)->getListParams().at(0)->getDescription(), QString("Nine"));
    }
};

// Comes after the class because the generated moc code included below needs its full definition.
PANEL_TEST_MAIN(TestMachineParameters)
#include "tst_machineparameters.moc"
