/*
 * Checks the folder comparison of parameter files and the saving of its results. Each table row
 * describes a left and a right folder as short strings; the helpers turn these into real files in
 * a sandbox, the comparison runs on them, and its rows are flattened into text for one list
 * comparison. Further tests cover the description lookup and the result log. Those two set static
 * paths of the configuration and description classes, which stay set for the whole process unless
 * a test clears them.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/cparametercompare.h"
#include "hmi_commonsource/Backend/Misc/machineparam.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QThread>

using ParameterUtil::CParameterCompare;

namespace {

// A failed QVERIFY2 here only leaves this helper: the test is marked as failed, but the caller
// runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

// "name=content" entries; a content "<dir>" makes an empty folder; the entry "-"
// leaves the whole folder missing.
void makeFolder(const QString &folder, const QStringList &entries)
{
    if (entries == QStringList {"-"})
        return;
    // An empty entry list still gets its folder, so "folder exists but is empty" and "folder
    // missing" are different cases.
    QVERIFY(QDir().mkpath(folder));
    for (const QString &entry : entries) {
        const int eq = entry.indexOf('=');
        // The tables write a line end as backslash and n, so that one string can hold a whole
        // file. Only the first "=" splits name from content.
        writeFile(folder + "/" + entry.left(eq), entry.mid(eq + 1).toUtf8().replace("\\n", "\n"));
    }
}

// Joins the six fields of a row with "|", so a failed comparison prints readable rows. The order
// is file, id, name, left value, right value, description.
QStringList describe(const ParameterUtil::CompareRows &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(row->getParamFileName())
                   .arg(row->getParamId())
                   .arg(row->getParamName())
                   .arg(row->getLeftValue())
                   .arg(row->getRightValue())
                   .arg(row->getDescription());
    return out;
}

} // namespace

// The table rows pin down how lines are paired and which differences give a row.
class TestParameterCompare : public QObject
{
    Q_OBJECT

    int count = 0;

private slots:
    void compare_data()
    {
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QStringList>("rows"); // "L" and "R" stand for the folder paths

        const QString par = "Par01.par=1;7;0\\n";
        QTest::newRow("identical") << QStringList {par + "12;500;1\\n", "Par02.par=0;1;0"}
                                   << QStringList {par + "12;500;1\\n", "Par02.par=0;1;0"} << QStringList {};
        // File name without extension, id, what differs, left value, right value, and an empty
        // description because the lookup is off.
        QTest::newRow("value") << QStringList {"Par01.par=12;500;1"} << QStringList {"Par01.par=12;450;1"}
                               << QStringList {"Par01|12|Value|500|450|"};
        // One line can give two rows, the value before the state.
        QTest::newRow("value and state") << QStringList {"Par01.par=12;500;1"} << QStringList {"Par01.par=12;450;0"}
                                         << QStringList {"Par01|12|Value|500|450|", "Par01|12|State|1|0|"};
        // The ids 12 and 13 differ but value and state agree, so nothing is reported: the id
        // itself is not compared.
        QTest::newRow("other id only") << QStringList {"Par01.par=12;500;1"} << QStringList {"Par01.par=13;500;1"}
                                       << QStringList {};
        // Blanks around a field do not count, and neither does a fourth field.
        QTest::newRow("blanks around fields")
            << QStringList {"Par01.par=12; 500 ;1"} << QStringList {"Par01.par=12;500;1;x"} << QStringList {};
        // A line with fewer than three fields on either side gives one row with -1 for both values
        // and the reason as description.
        QTest::newRow("two fields left") << QStringList {"Par01.par=12;500"} << QStringList {"Par01.par=12;500;1"}
                                         << QStringList {"Par01|12||-1|-1|InsufficientParameterFile"};
        QTest::newRow("two fields right") << QStringList {"Par01.par=12;500;1"} << QStringList {"Par01.par=12;500"}
                                          << QStringList {"Par01|12||-1|-1|InsufficientParameterFile"};
        QTest::newRow("blank line does not shift") << QStringList {"Par01.par=1;1;0\\n\\n   \\n2;2;0"}
                                                   << QStringList {"Par01.par=1;1;0\\n2;2;0"} << QStringList {};
        // Lines are paired by position, not by id. The second pair is "2;2;0" against "3;3;0",
        // which gives value 2 against 3 under the left id 2; the third left line has no partner
        // and gives no row.
        QTest::newRow("missing line shifts")
            << QStringList {"Par01.par=1;1;0\\n2;2;0\\n3;3;0"} << QStringList {"Par01.par=1;1;0\\n3;3;0"}
            << QStringList {"Par01|2|Value|2|3|"};
        QTest::newRow("extra lines left")
            << QStringList {"Par01.par=1;1;0\\n2;2;0\\n3;3;0"} << QStringList {"Par01.par=1;1;0"} << QStringList {};
        // The left folder leads: a file that only the right one has is passed over, while the next
        // row shows the opposite case reported.
        QTest::newRow("file only right") << QStringList {"Par01.par=1;1;0"}
                                         << QStringList {"Par01.par=1;1;0", "Par02.par=1;1;0"} << QStringList {};
        QTest::newRow("file only left") << QStringList {"Par01.par=1;1;0", "Par02.par=1;1;0"}
                                        << QStringList {"Par01.par=1;1;0"}
                                        << QStringList {"Par02|-1||-1|-1|FileNotFound!"};
        // The row is filed under the left folder, and the description names the folder that is
        // missing.
        QTest::newRow("right missing") << QStringList {"Par01.par=1;1;0"} << QStringList {"-"}
                                       << QStringList {"L/|-1||-1|-1|DirNotFound: R/"};
        // With both folders missing, only the left one is reported.
        QTest::newRow("both missing") << QStringList {"-"} << QStringList {"-"}
                                      << QStringList {"L/|-1||-1|-1|DirNotFound: L/"};
        QTest::newRow("no parameter file left") << QStringList {"readme.txt=x"} << QStringList {"Par01.par=1;1;0"}
                                                << QStringList {"L/|-1||-1|-1|NoFilesFoundInThisDirectory L/"};
        // The empty list creates the right folder without files, so the complaint is about its
        // content and not about a missing folder.
        QTest::newRow("no parameter file right") << QStringList {"Par01.par=1;1;0"} << QStringList {}
                                                 << QStringList {"R/|-1||-1|-1|NoFilesFoundInThisDirectory R/"};
        // Both texts are shown as 0, yet the row appears, so the difference is not judged by the
        // numbers shown.
        QTest::newRow("not numbers") << QStringList {"Par01.par=1;abc;0"} << QStringList {"Par01.par=1;abd;0"}
                                     << QStringList {"Par01|1|Value|0|0|"};
        QTest::newRow("upper-case extension")
            << QStringList {"Par05.PAR=1;1;0"} << QStringList {"Par05.PAR=1;2;0"} << QStringList {"Par05|1|Value|1|2|"};
    }

    void compare()
    {
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        QFETCH(QStringList, rows);
        // The counter gives every table row its own folders, so no file of an earlier row can turn
        // up in a later comparison.
        const QString base = TestSupport::sandboxPath(QStringLiteral("/home/quelto/cmp%1").arg(++count));
        makeFolder(base + "/left", left);
        makeFolder(base + "/right", right);
        const auto result = CParameterCompare::CompareParameters(base + "/left", base + "/right", false);
        QStringList expected;
        // One pass over each row: a sandbox path that itself holds "L/" or "R/" (its name is
        // random) must not be replaced a second time.
        for (const QString &row : rows) {
            QString text;
            for (int i = 0; i < row.size(); ++i) {
                if (i + 1 < row.size() && row.at(i + 1) == QLatin1Char('/')
                    && (row.at(i) == QLatin1Char('L') || row.at(i) == QLatin1Char('R'))) {
                    // The row "L/|-1||-1|-1|DirNotFound: R/" gets the left path at its start and
                    // the right path at its end. The inserted text already ends in "/", so the
                    // slash of the row is skipped next.
                    text += base + (row.at(i) == QLatin1Char('L') ? "/left/" : "/right/");
                    ++i;
                } else {
                    text += row.at(i);
                }
            }
            expected << text;
        }
        QCOMPARE(describe(result), expected);
    }

    void descriptions()
    {
        const QString base = TestSupport::sandboxPath("/home/quelto/desc");
        makeFolder(base + "/left", {"Par01.par=0;1;0\\n1;5;0"});
        makeFolder(base + "/right", {"Par01.par=0;1;0\\n1;6;0"});
        // Fields are id, file and text. Only the first and last lines fit both id 1 and Par01, and
        // the later one wins.
        writeFile(base + "/desc.csv", "1;Par01;first\n1;Par02;other file\n0;Par01;other id\n1;Par01;last wins\n");
        Parameters::MachineParamDescription::m_strCONFIG_PATH = base + "/desc.csv";
        QCOMPARE(describe(CParameterCompare::CompareParameters(base + "/left", base + "/right", true)),
                 QStringList {"Par01|1|Value|5|6|last wins"});
        // The path is still set here, so the empty description comes from the flag alone.
        QCOMPARE(describe(CParameterCompare::CompareParameters(base + "/left", base + "/right", false)),
                 QStringList {"Par01|1|Value|5|6|"});
        // The path is static and would otherwise outlive this test.
        Parameters::MachineParamDescription::m_strCONFIG_PATH.clear();
    }

    void saveToFile()
    {
        const QString logDir = TestSupport::sandboxPath("/home/quelto/cmplog/");
        QVERIFY(QDir().mkpath(logDir));
        // The final "/" matters: the expected log path below is the folder text with the file name
        // put straight behind it.
        Config::ConfigurationBase::strTESTLAUF_DIR = logDir;

        // An empty result is refused, and the folder stays empty.
        QVERIFY(!CParameterCompare::saveToFile({}, QString()));
        QVERIFY(QDir(logDir).isEmpty());

        // Both calls inside one minute.
        while (QTime::currentTime().second() > 55)
            QThread::msleep(500);
        // The stamp has minute precision, so both saves must fall into the minute it was taken in.
        const QString stamp = QDateTime::currentDateTime().toString("yyyy_MM_dd_hhmm");
        QVERIFY(CParameterCompare::saveToFile({"first", "second"}, "  "));
        // A path of blanks and an empty path both lead to the dated name, so this call replaces
        // the file of the one before, and only "third" remains.
        QVERIFY(CParameterCompare::saveToFile({"third"}, QString()));
        QCOMPARE(QDir(logDir).entryList(QDir::Files), QStringList {"Compare_Parameter_Result_" + stamp + ".log"});
        QCOMPARE(TestSupport::readLines(logDir + "Compare_Parameter_Result_" + stamp + ".log"), QStringList {"third"});

        const QString given = logDir + "given.txt";
        // A given path is used as it stands, without the dated name.
        QVERIFY(CParameterCompare::saveToFile({"a", "b"}, given));
        QCOMPARE(TestSupport::readLines(given), (QStringList {"a", "b"}));
    }
};

PANEL_TEST_MAIN(TestParameterCompare)
#include "tst_parametercompare.moc"
