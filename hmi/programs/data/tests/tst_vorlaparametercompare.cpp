/*
 * Compares pairs of parameter folders built in temporary directories and checks the rows reported,
 * their descriptions and the saved log. Folders are described as short strings, turned into files
 * by makeFolder, and the resulting rows are flattened by render so that whole lists can be
 * compared. The path of the names file and the local time are global state, which init and cleanup
 * reset around each test.
 */
#include "hmi/programs/data/machineparameters.h"
#include "hmi/programs/data/parametercompare.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using ParameterUtil::CParameterCompare;
using ParameterUtil::CParameterCompareResultData;

namespace {

// Creates the parent folders, then writes the bytes without text translation, so that line ends in
// the test data reach the file unchanged. A short write counts as failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // The marker separates a file that cannot be opened from one that is empty; both would
    // otherwise compare as no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// "file|id|name|left|right|description" per row; the rows are deleted.
QStringList render(const QList<CParameterCompareResultData *> &rows)
{
    QStringList lines;
    for (const CParameterCompareResultData *row : rows)
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(row->getParamFileName())
                     .arg(row->getParamId())
                     .arg(row->getParamName())
                     .arg(row->getLeftValue())
                     .arg(row->getRightValue())
                     .arg(row->getDescription());
    qDeleteAll(rows);
    return lines;
}

// Folder description "Par01.par=1;5;0\n|Par02.par=..." turned into files below root.
bool makeFolder(const QString &root, const QString &files)
{
    // The folder is made even when no files are listed, so an empty description gives an existing,
    // empty folder.
    if (!QDir().mkpath(root))
        return false;
    for (const QString &entry : files.split('|', Qt::SkipEmptyParts)) {
        const QString name = entry.section('=', 0, 0);
        // Takes everything after the first =, so the content may itself contain =. It cannot
        // contain |, which already separates the files.
        const QString text = entry.section('=', 1);
        if (!writeBytes(QDir(root).filePath(name), text.toUtf8()))
            return false;
    }
    return true;
}

} // namespace

// Comparison of two parameter folders and the comparison log.
class TestParameterCompare : public QObject
{
    Q_OBJECT

private slots:
    // Without this, the names file set by descriptionsOnlyWhenAsked could add descriptions to rows
    // in other tests.
    void init() { Parameters::MachineParamDescription::m_strCONFIG_PATH.clear(); }
    void cleanup() { Platform::setLocalDateTimeForTest(QDateTime()); }

    // Each row: the left and right folders as "name=text|name=text" ("-" for a
    // missing folder); <L> and <R> in the expected rows stand for the folders.
    void compareFolders_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QStringList>("expected");

        const QString pair = "Par00.par=0;1;0\n1;2;1\n|Par01.par=5;-3;0\n";
        QTest::newRow("identical") << pair << pair << QStringList();
        // A failed comparison is reported as one row with -1 for id and values, not as an empty
        // list, which would read as identical folders.
        QTest::newRow("left missing") << "-" << pair << QStringList {"<L>|-1||-1|-1|DirNotFound: <L>"};
        // The first column still holds the left folder; only the description names the right one
        // as missing.
        QTest::newRow("right missing") << pair << "-" << QStringList {"<L>|-1||-1|-1|DirNotFound: <R>"};
        // Par00.txt fails on its extension and other.par, in the next row, on its prefix. Here the
        // first column names the folder that lacks files, even when it is the right one.
        QTest::newRow("left without files")
            << "Par00.txt=1;1;1\n"
            << pair << QStringList {"<L>|-1||-1|-1|Directory <L> does not contain parameter files"};
        QTest::newRow("right without files")
            << pair << "other.par=1;1;1\n"
            << QStringList {"<R>|-1||-1|-1|Directory <R> does not contain parameter files"};
        // The left folder drives the comparison: Par05 is reported as missing on the right, while
        // Par07, present only on the right, yields no row.
        QTest::newRow("file only left or right") << "Par00.par=0;1;0\n|Par05.par=1;1;1\n"
                                                 << "Par00.par=0;1;0\n|Par07.par=1;1;1\n"
                                                 << QStringList {"Par05|-1||-1|-1|FileNotFound"};
        // A line holds id, value and state. Each differing field gives its own row, value before
        // state.
        QTest::newRow("value and state") << "Par01.par=1;5;0\n"
                                         << "Par01.par=1;6;1\n"
                                         << QStringList {"Par01|1|Value|5|6|", "Par01|1|State|0|1|"};
        // Lines are paired by position, not by id, so 2 against 3 is a changed ID. The row is
        // listed under the left id.
        QTest::newRow("id") << "Par01.par=2;5;0\n"
                            << "Par01.par=3;5;0\n"
                            << QStringList {"Par01|2|ID|2|3|"};
        // Blanks round a field do not count, and neither does anything after the third field.
        QTest::newRow("spaces and extra fields") << "Par01.par=1; 5;0\n1;5;0;x\n 2;1;0 \n"
                                                 << "Par01.par=1;5;0\n1;5;0;y\n2;1;0\n"
                                                 << QStringList();
        // A line with fewer than three fields gives one row and is not compared further, but the
        // next line still is. The same holds when the right line is the short one.
        QTest::newRow("short line") << "Par01.par=1;5\n2;2;2\n"
                                    << "Par01.par=1;5;0\n2;2;3\n"
                                    << QStringList {"Par01|1||-1|-1|InsufficientParameterFile", "Par01|2|State|2|3|"};
        QTest::newRow("short right line") << "Par01.par=1;5;0\n"
                                          << "Par01.par=1\n"
                                          << QStringList {"Par01|1||-1|-1|InsufficientParameterFile"};
        // Text that is no number reads as 0. The ids x and x therefore match as 0, and y against 7
        // is reported as 0 against 7.
        QTest::newRow("not a number") << "Par01.par=x;y;0\n"
                                      << "Par01.par=x;7;0\n"
                                      << QStringList {"Par01|0|Value|0|7|"};
        // The blank line on the left is dropped before pairing, so 4;4;0 still meets 4;4;0. Ids 8
        // and 9 have no partner on the right and are not reported.
        QTest::newRow("longer left file")
            << "Par02.par=0;0;0\n1;1;0\n2;2;0\n3;3;0\n\n4;4;0\n5;5;0\n6;6;0\n7;7;0\n8;8;0\n9;9;0\n"
            << "Par02.par=0;0;0\n1;1;0\n2;2;0\n3;3;0\n4;4;0\n5;5;0\n6;6;0\n7;7;1\n"
            << QStringList {"Par02|7|State|0|1|"};
        // Sorting ignores case and puts par03 between Par02 and Par10. The extension .PAR is
        // accepted too, and the name is reported as spelled on disk.
        QTest::newRow("name order, letter case ignored")
            << "par03.PAR=1;1;0\n|Par02.par=1;1;0\n|Par10.par=1;1;0\n"
            << "par03.PAR=1;2;0\n|Par02.par=1;2;0\n|Par10.par=1;2;0\n"
            << QStringList {"Par02|1|Value|1|2|", "par03|1|Value|1|2|", "Par10|1|Value|1|2|"};
    }
    void compareFolders()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString leftDir = dir.filePath("left");
        const QString rightDir = dir.filePath("right");
        if (left != "-")
            QVERIFY(makeFolder(leftDir, left));
        if (right != "-")
            QVERIFY(makeFolder(rightDir, right));
        // The temporary path is known only at run time, so the placeholders are filled in here.
        expected.replaceInStrings("<L>", leftDir);
        expected.replaceInStrings("<R>", rightDir);
        QCOMPARE(render(CParameterCompare::CompareParameters(leftDir, rightDir, false)), expected);
        // Asking for descriptions must not change the rows: init has cleared the names path, so
        // there is nothing to add.
        QCOMPARE(render(CParameterCompare::CompareParameters(leftDir, rightDir, true)), expected);
    }

    void descriptionsOnlyWhenAsked()
    {
        QTemporaryDir dir;
        QVERIFY(makeFolder(dir.filePath("l"), "Par01.par=5;1;0\n6;1;0\n|Par02.par=5;1;0\n"));
        QVERIFY(makeFolder(dir.filePath("r"), "Par01.par=5;2;0\n6;1;1\n|Par02.par=5;1;1\n"));
        const QString names = dir.filePath("ParameterNames_de_DE.ini");
        Parameters::MachineParamDescription::m_strCONFIG_PATH = names;
        QCOMPARE(render(CParameterCompare::CompareParameters(dir.filePath("l"), dir.filePath("r"), true)),
                 QStringList({"Par01|5|Value|1|2|", "Par01|6|State|0|1|", "Par02|5|State|0|1|"}));
        QVERIFY(!QFileInfo::exists(names)); // no default names file here

        // Both 5 and 261, which is 256 + 5, are listed for Par01, and its id 5 must show Speed,
        // the text of 261. In Par02 the plain 5 gives Width. Id 6 has no entry, so its description
        // stays empty.
        QVERIFY(writeBytes(names, "5;Par01;Feed\n261;Par01;Speed\n5;Par02;Width\n"));
        QCOMPARE(render(CParameterCompare::CompareParameters(dir.filePath("l"), dir.filePath("r"), true)),
                 QStringList({"Par01|5|Value|1|2|Speed", "Par01|6|State|0|1|", "Par02|5|State|0|1|Width"}));
        QCOMPARE(render(CParameterCompare::CompareParameters(dir.filePath("l"), dir.filePath("r"), false)),
                 QStringList({"Par01|5|Value|1|2|", "Par01|6|State|0|1|", "Par02|5|State|0|1|"}));
    }

    void fileDataSkipsBlankLines()
    {
        QTemporaryDir dir;
        // Lines that are empty or hold only blanks vanish, and the CR is cut off, but " 4;5;6 "
        // keeps its outer blanks. A file that does not exist gives an empty list, just like an
        // empty one.
        QVERIFY(writeBytes(dir.filePath("a"), "1;2;3\r\n\n  \n 4;5;6 \n"));
        QCOMPARE(CParameterCompare::fileData(dir.filePath("a")), QStringList({"1;2;3", " 4;5;6 "}));
        QVERIFY(CParameterCompare::fileData(dir.filePath("none")).isEmpty());
    }

    void saveToFile()
    {
        QVERIFY(QDir().mkpath(Config::Constants::strTESTLAUF_DIR));
        // The name carries the local time down to the minute, matching 14:07:12 set below. An old
        // log is removed first, or the check that nothing was written could fail because of an
        // earlier run.
        const QString logName = Config::Constants::strTESTLAUF_DIR + "Compare_Parameter_Result_2024_03_05_1407.log";
        QFile::remove(logName);
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 12)));

        // With no lines to save, the call reports false and creates no file.
        QVERIFY(!CParameterCompare::saveToFile({}, QString()));
        QVERIFY(!QFileInfo::exists(logName));

        // A name made of blanks counts as no name, so the log goes to the default path.
        QVERIFY(CParameterCompare::saveToFile({"first", QString::fromUtf8("Größe;1")}, "  "));
        QCOMPARE(readBytes(logName), QString::fromUtf8("first\nGröße;1\n").toUtf8());
        // 47 seconds later it is still 14:07, so the name is the same and the second save replaces
        // the first. The count below shows that no further log appeared beside it.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 59)));
        QVERIFY(CParameterCompare::saveToFile({"second"}, QString()));
        QCOMPARE(readBytes(logName), QByteArray("second\n"));
        QCOMPARE(QDir(Config::Constants::strTESTLAUF_DIR)
                     .entryList({"Compare_Parameter_Result_*"}, QDir::Files | QDir::Hidden)
                     .size(),
                 1);

        QTemporaryDir dir;
        const QString given = dir.filePath("mine.log");
        QVERIFY(CParameterCompare::saveToFile({"a", "b"}, given));
        QCOMPARE(readBytes(given), QByteArray("a\nb\n"));
        // Missing folders are not created for a given path; the save fails. The listing, hidden
        // entries included, confirms that nothing but mine.log was left behind.
        QVERIFY(!CParameterCompare::saveToFile({"a"}, dir.filePath("no/such/folder.log")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"mine.log"}));
    }
};

PANEL_TEST_MAIN(TestParameterCompare)
#include "tst_vorlaparametercompare.moc"
