/*
 * Checks the parser that reads a folder of module files and attaches description texts to their
 * records. ReadAll holds one file object for each module file found; Read and Write then work on a
 * single held file, chosen by its path. With its second argument true, ReadAll also maps the
 * description file named by a static path, which init() clears because it would carry over from
 * case to case.
 */
#include "hmi_commonsource/Backend/Misc/errorbox.h"
#include "hmi_commonsource/Backend/Misc/machineparameterparser.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>

using Parameters::MachineParameterParser;

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

QStringList descriptions(const Parameters::MachineParameterFile *file)
{
    QStringList texts;
    for (const auto &param : file->getListParams())
        texts << param->property("description").toString();
    return texts;
}

} // namespace

class TestParameterParser : public QObject
{
    Q_OBJECT

    QString folder;

private slots:
    void init()
    {
        folder = TestSupport::sandboxPath("/home/quelto/PLC/Config");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        Parameters::MachineParamDescription::m_strCONFIG_PATH.clear();
    }

    void listing()
    {
        // Matching ignores case, but Other.par and Par1.txt fall out by their name and ending.
        // Sorting ignores case too; by plain character codes par01.PAR would come after Par10.par.
        for (const char *name : {"Par10.par", "par01.PAR", "Par00.par", "Par1.txt", "Other.par"})
            putFile(folder + "/" + name, "0;1;0\n");
        QCOMPARE(MachineParameterParser::GetAllMachineParameterFilesInDirectory(folder),
                 (QStringList {"Par00.par", "par01.PAR", "Par10.par"}));
        QCOMPARE(int(MachineParameterParser::getNumberOfParameterFilesInDirectory(folder)), 3);
        QVERIFY(MachineParameterParser::GetAllMachineParameterFilesInDirectory(folder + "/none").isEmpty());
    }

    void readAllIgnoresTheWorkingFolder()
    {
        putFile(folder + "/Par00.par", "0;1;0\n");
        putFile(folder + "/Par02.par", "0;2;0\n1;3;0\n");
        const QString elsewhere = TestSupport::sandboxPath("/tmp/quelto");
        QVERIFY(QDir::setCurrent(elsewhere));
        // A file of the same name with three records sits in the working folder. If the parser
        // opened bare names, the first count below would be 3 instead of 1.
        putFile(elsewhere + "/Par00.par", "0;9;0\n0;9;0\n0;9;0\n");
        MachineParameterParser parser;
        parser.ReadAll(folder, false);
        QCOMPARE(MachineParameterParser::getLastDir(), folder);
        const auto files = parser.getParameterFiles();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0)->getListParams().size(), 1);
        QCOMPARE(files.at(1)->getListParams().size(), 2);
    }

    void readOneFile()
    {
        putFile(folder + "/Par00.par", "0;1;0\n");
        putFile(folder + "/Par01.par", "0;1;0\n");
        MachineParameterParser parser;
        parser.ReadAll(folder, false);
        // Kept to show that Read puts a new object in place of the old one. After Read the pointer
        // is compared but not followed.
        auto *second = parser.getParameterFiles().at(1);
        putFile(folder + "/Par01.par", "0;1;0\n1;2;0\n");
        QVERIFY(parser.Read(folder + "/Par01.par", false));
        const auto files = parser.getParameterFiles();
        QCOMPARE(files.size(), 2);
        QVERIFY(files.at(1) != second);
        QCOMPARE(files.at(1)->getFilePath(), folder + "/Par01.par");
        QCOMPARE(files.at(1)->getListParams().size(), 2);
        QVERIFY(!parser.Read(folder + "/Par07.par", false));
        QCOMPARE(parser.getParameterFiles(), files);

        // Write goes to a held path only.
        files.at(0)->getListParams().at(0)->setProperty("value", 5);
        QVERIFY(parser.Write(folder + "/Par00.par"));
        QCOMPARE(TestSupport::readLines(folder + "/Par00.par"), QStringList {"0;5;0"});
        QVERIFY(!parser.Write(folder + "/Par07.par"));
        QVERIFY(!QFile::exists(folder + "/Par07.par"));
    }

    void descriptionsAreMapped()
    {
        putFile(folder + "/Par01.par", "4;1;0\n5;1;0\n");
        putFile(folder + "/Par10.par", "5;1;0\n");
        const QString descriptionFile = folder + "/ParameterNames_en.ini";
        // An entry is matched by the file in its second field and the low 8 bits of its id. 261 -
        // 256 = 5, so the first two lines both mean record 5 of Par01 and the later one stays. Id
        // 4 is given for Par10 alone, so record 4 of Par01 gets no text.
        putFile(descriptionFile, "5;Par01;Feed rate\n261;Par01;Later wins\n\n4;Par10;Other file\n");
        Parameters::MachineParamDescription::m_strCONFIG_PATH = descriptionFile;
        MachineParameterParser parser;
        parser.ReadAll(folder, true);
        QCOMPARE(descriptions(parser.getParameterFiles().at(0)), (QStringList {"", "Later wins"}));
        QCOMPARE(descriptions(parser.getParameterFiles().at(1)), QStringList {""});
    }

    void emptyDescriptionPathMapsNothing()
    {
        putFile(folder + "/Par01.par", "0;1;0\n");
        LogCapture log;
        MachineParameterParser parser;
        parser.ReadAll(folder, true);
        // With no path set, writing the default description file and reading it both fail and are
        // logged, yet the module records are loaded all the same.
        QVERIFY(log.contains("Write_error: "));
        QVERIFY(log.contains("Invalid file path:"));
        QCOMPARE(descriptions(parser.getParameterFiles().at(0)), QStringList {""});
    }

    void dummyDescriptionFile()
    {
        for (const char *name : {"Par00.par", "Par01.par", "Par05.par"})
            putFile(folder + "/" + name, "0;1;0\n");
        Parameters::ParameterAccess::setParameterFilesRootPath(folder);
        const QString path = TestSupport::sandboxPath("/home/quelto/names.ini");
        Parameters::MachineParamDescription::CreateDefaultDummyDescriptionFile(path);
        const QStringList lines = TestSupport::readLines(path);
        QCOMPARE(lines.size(), 300);
        QCOMPARE(lines.first(), QStringLiteral("0;Par00;Parameter 00.00"));
        // The file has 100 lines for each of the three module files, so index 107 is id 7 of the
        // second block. Blocks are numbered by count and not by file name: the last one is Par02
        // although the third file is Par05.
        QCOMPARE(lines.at(107), QStringLiteral("7;Par01;Parameter 01.07"));
        QCOMPARE(lines.last(), QStringLiteral("99;Par02;Parameter 02.99"));

        // Mapping writes the dummy file when the description file is missing.
        Parameters::MachineParamDescription::m_strCONFIG_PATH = folder + "/../names2.ini";
        // The instance also has the application as its parent. Deleting it here works because a
        // QObject takes itself off its parent's list when it is destroyed.
        QScopedPointer<MachineParameterParser> parser(MachineParameterParser::GetInstance(folder));
        QCOMPARE(parser->parent(), QCoreApplication::instance());
        QCOMPARE(descriptions(parser->getParameterFiles().at(1)), QStringList {"Parameter 01.00"});
    }
};

PANEL_TEST_MAIN(TestParameterParser)
#include "tst_updaterparamparser.moc"
