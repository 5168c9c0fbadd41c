/*
 * Runs UpdateParameter() on parameter files in a sandbox and compares the module files on disk and
 * the emitted status lines with the expected ones. init() builds new folders and fixture files
 * before each case; a test then writes the update list and package files it needs, attaches a
 * signal spy and starts the merge. merge() takes the runs that succeed from a data table, while
 * the other slots cover a missing or unreadable update list, a missing package folder and a module
 * cached before its file existed.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Installation/tests/testinstaller.h"

#include <QDir>
#include <QSignalSpy>

using Installation::IInstallUSB;
using Parameters::ParameterAccess;
using TestFiles::putFile;

namespace {

// Module 3: positions 0 to 6 hold 10 + i with state 0, position 7 holds 42 with
// state 1. Module 5: undefined values "n" and "N", defined "no" and "0".
const QByteArray kPar03 = "0;10;0\n1;11;0\n2;12;0\n3;13;0\n4;14;0\n5;15;0\n6;16;0\n7;42;1\n";
// Each line is position;value;state. The package file may fill positions 0, 1 and 4 only;
// positions 2 and 3 count as defined and change only through the update list.
const QByteArray kPar05 = "0;n;3\n1;N;0\n2;no;0\n3;0;0\n4;n;1\n";

// Status lines expected ahead of the first change line, in this order, whenever a merge succeeds.
const QStringList kStart {"Update Parameter Start", "Parxx| ID| Value, State Old || -> Value, State New",
                          "Replacing essential parameters"};

QStringList linesOf(const QByteArray &bytes)
{
    // A closing newline makes split() return an empty last piece, which is dropped:
    // "0;n;3\n1;N;0\n" gives two lines, not three. Empty lines further up stay in the list.
    QStringList lines = QString::fromUtf8(bytes).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The expected module file: the fixture with some lines replaced.
QStringList withLines(const QByteArray &fixture, const QMap<int, QString> &changes)
{
    // The keys are line indexes. They equal the positions only because the fixtures list every
    // position from 0 without gaps, and a key must lie inside the fixture. The whole line is
    // replaced, so the new text repeats the position, as in {7, "7;50;1"}.
    QStringList lines = linesOf(fixture);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        lines[it.key()] = it.value();
    return lines;
}

} // namespace

// The parameter merge of an update on sandbox parameter files: the update list,
// the package's parameter files, the status lines and what ends up on disk.
class TestParameterMerge : public QObject
{
    Q_OBJECT

    QString machineFolder;
    QString packageFolder;
    QString updateList;
    // Counts on through all cases, because the test object lives for the whole run; this gives
    // each case folder names of its own.
    int round = 0;

private slots:
    void initTestCase() { TranslationObject::registerMetaType(); }

    // Fresh machine and package folders for every case; a new parameter folder
    // drops the cache.
    void init()
    {
        ++round;
        machineFolder = TestSupport::sandboxPath(QString("/home/quelto/P_Vorla_17/PLC/Config%1/").arg(round));
        packageFolder = TestSupport::sandboxPath(QString("/tmp/package%1/Parameter").arg(round));
        // Only the path is set here. No file is created, and missingUpdateList() depends on that.
        updateList = TestSupport::sandboxPath(QString("/tmp/package%1/ParameterUpdate/ParxxIDxx.par").arg(round));
        putFile(machineFolder + "Par03.par", kPar03);
        putFile(machineFolder + "Par05.par", kPar05);
        QVERIFY(QDir().mkpath(packageFolder));
        // The folder has to be switched before initialize(), which would otherwise still run with
        // the previous case's folder.
        Config::ConfigurationBase::strPARAM_CONFIG_DIR = machineFolder;
        ParameterAccess::initialize();
    }

    // An update line is module;position;value with an optional state, a package line is
    // position;value with an optional state. par03 and par05 are the complete files expected
    // afterwards, and the two line columns hold the changes reported by each pass. An empty
    // logLine means the log is not checked.
    void merge_data()
    {
        QTest::addColumn<QByteArray>("updateLines");
        QTest::addColumn<QByteArray>("packagePar05");
        QTest::addColumn<QStringList>("par03");
        QTest::addColumn<QStringList>("par05");
        QTest::addColumn<QStringList>("essentialLines");
        QTest::addColumn<QStringList>("undefinedLines");
        QTest::addColumn<QString>("logLine");

        const QStringList par03 = linesOf(kPar03);
        const QStringList par05 = linesOf(kPar05);
        QTest::newRow("value only") << QByteArray("3;7;50;1\n") << QByteArray() << withLines(kPar03, {{7, "7;50;1"}})
                                    << par05 << QStringList {"Par3 ID7 | 42 | 1 || -> 50 | 1 "} << QStringList {} << "";
        QTest::newRow("state only") << QByteArray("3;7;42;2\n") << QByteArray() << withLines(kPar03, {{7, "7;42;2"}})
                                    << par05 << QStringList {"Par3 ID7 | 42 | 1 || -> 42 | 2 "} << QStringList {} << "";
        // The empty line and the line of blanks around the entry must be skipped without a log
        // entry or a change.
        QTest::newRow("value and state") << QByteArray("\n3;7;50;2\n  \n") << QByteArray()
                                         << withLines(kPar03, {{7, "7;50;2"}}) << par05
                                         << QStringList {"Par3 ID7 | 42 | 1 || -> 50 | 2 "} << QStringList {} << "";
        // Writing the values already on disk, with or without a state, must not produce a status
        // line.
        QTest::newRow("nothing changed") << QByteArray("3;7;42;1\n3;7;42\n") << QByteArray() << par03 << par05
                                         << QStringList {} << QStringList {} << "";
        QTest::newRow("three fields keep the state")
            << QByteArray("3;7;50\n") << QByteArray() << withLines(kPar03, {{7, "7;50;1"}}) << par05
            << QStringList {"Par3 ID7 | 42 | 1 || -> 50 | 1 "} << QStringList {} << "";
        // Neither five nor two fields change anything, yet the merge as a whole still succeeds.
        QTest::newRow("five fields") << QByteArray("3;7;50;1;9\n3;2\n") << QByteArray() << par03 << par05
                                     << QStringList {} << QStringList {} << "Invalid parameter line size: 5";
        // Module, position and state wrap at 256: 259 becomes 3, 263 becomes 7 and 257 becomes 1,
        // so this line acts like 3;7;50;1.
        QTest::newRow("numbers narrowed to 8 bits")
            << QByteArray("259;263;50;257\n") << QByteArray() << withLines(kPar03, {{7, "7;50;1"}}) << par05
            << QStringList {"Par3 ID7 | 42 | 1 || -> 50 | 1 "} << QStringList {} << "";
        // A missing state (1;77) and an empty one (4;9;) both keep the state on disk, 0 and 1
        // here. The status line shows the old value as N for "n" as well as "N".
        QTest::newRow("undefined n and N filled")
            << QByteArray() << QByteArray("0;1200;2\n\n1;77\n4;9;\n") << par03
            << withLines(kPar05, {{0, "0;1200;2"}, {1, "1;77;0"}, {4, "4;9;1"}}) << QStringList {}
            << QStringList {"Par5 ID0 | N | 3 || -> 1200 | 2 ", "Par5 ID1 | N | 0 || -> 77 | 0 ",
                            "Par5 ID4 | N | 1 || -> 9 | 1 "}
            << "";
        // "no" starts with the same letter as the undefined mark but is a defined value, so only
        // an exact "n" or "N" may be filled.
        QTest::newRow("defined no and 0 untouched")
            << QByteArray() << QByteArray("2;5;1\n3;6;1\n") << par03 << par05 << QStringList {} << QStringList {} << "";
        // Without a value nothing is filled; the state 2 of the second line is not taken over on
        // its own either.
        QTest::newRow("number only or empty value")
            << QByteArray() << QByteArray("0\n1;;2\n") << par03 << par05 << QStringList {} << QStringList {} << "";
        QTest::newRow("four-field package line") << QByteArray() << QByteArray("0;5;1;9\n") << par03 << par05
                                                 << QStringList {} << QStringList {} << "Invalid line size";
        // The update list overwrites position 2 of module 5 although it is defined. Its old value
        // "no" is reported as 0, and its state 0 is kept because the line gives none.
        QTest::newRow("both files") << QByteArray("3;0;20;0\n5;2;7\n") << QByteArray("1;33;4\n")
                                    << withLines(kPar03, {{0, "0;20;0"}})
                                    << withLines(kPar05, {{1, "1;33;4"}, {2, "2;7;0"}})
                                    << QStringList {"Par3 ID0 | 10 | 0 || -> 20 | 0 ", "Par5 ID2 | 0 | 0 || -> 7 | 0 "}
                                    << QStringList {"Par5 ID1 | N | 0 || -> 33 | 4 "} << "";
    }
    void merge()
    {
        QFETCH(QByteArray, updateLines);
        QFETCH(QByteArray, packagePar05);
        QFETCH(QStringList, par03);
        QFETCH(QStringList, par05);
        QFETCH(QStringList, essentialLines);
        QFETCH(QStringList, undefinedLines);
        QFETCH(QString, logLine);

        putFile(updateList, updateLines);
        // An empty column stands for a package without Par05.par, not for an empty file.
        if (!packagePar05.isEmpty())
            putFile(packageFolder + "/Par05.par", packagePar05);
        // Only ".par" files of the package count.
        putFile(packageFolder + "/Par03.txt", "0;n;0\n");
        TestInstaller installer(nullptr, nullptr);
        // Spy and log capture have to exist before the merge starts, since a spy records only what
        // is emitted after its creation.
        QSignalSpy status(&installer, &IInstallUSB::instalUSBStatusChanged);
        LogCapture log;

        QVERIFY(installer.UpdateParameter(updateList, packageFolder));

        QCOMPARE(TestSupport::readLines(machineFolder + "Par03.par"), par03);
        QCOMPARE(TestSupport::readLines(machineFolder + "Par05.par"), par05);
        // The whole list is compared, so an extra, missing or swapped line fails. The heading of
        // the second pass is expected even when that pass changes nothing.
        const QStringList expected = QStringList(kStart) + essentialLines
            + QStringList {"Replacing undefined parameters"} + undefinedLines
            + QStringList {"Update Parameter completed"};
        QCOMPARE(statusTexts(status), expected);
        for (const StatusLine &line : statusLines(status)) {
            QCOMPARE(line.translated, line.source);
            QVERIFY(line.logToFile && line.showInList && !line.showInAlarmLine);
        }
        if (!logLine.isEmpty())
            QVERIFY2(log.contains(logLine), qPrintable(log.texts().join('\n')));
    }

    void missingUpdateList()
    {
        // Position 0 could be filled from this file, so the unchanged Par05.par below shows that
        // the second pass did not take effect.
        putFile(packageFolder + "/Par05.par", "0;1200;2\n");
        TestInstaller installer(nullptr, nullptr);
        QSignalSpy status(&installer, &IInstallUSB::instalUSBStatusChanged);
        QVERIFY(!installer.UpdateParameter(updateList, packageFolder));
        const QList<StatusLine> lines = statusLines(status);
        // Not even the start line is expected: the missing list is noticed before anything else is
        // reported.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().source, QString("Update Parameter Failed: File does not exist"));
        QVERIFY(lines.first().logToFile && !lines.first().showInList && lines.first().showInAlarmLine);
        QCOMPARE(TestFiles::fileBytes(machineFolder + "Par03.par"), kPar03);
        QCOMPARE(TestFiles::fileBytes(machineFolder + "Par05.par"), kPar05);
    }

    // The essential changes are saved even when the package's files are missing.
    void missingPackageFolder()
    {
        putFile(updateList, "3;7;50;1\n");
        QVERIFY(QDir(packageFolder).removeRecursively());
        TestInstaller installer(nullptr, nullptr);
        QSignalSpy status(&installer, &IInstallUSB::instalUSBStatusChanged);

        QVERIFY(!installer.UpdateParameter(updateList, packageFolder));

        QCOMPARE(TestSupport::readLines(machineFolder + "Par03.par"), withLines(kPar03, {{7, "7;50;1"}}));
        const QList<StatusLine> lines = statusLines(status);
        // The warning has to be the last line, after those of the first pass.
        QCOMPARE(lines.last().source, QString("Warning: Couldn't complete replacing undefined Parameters."));
        QVERIFY(lines.last().logToFile && !lines.last().showInList && lines.last().showInAlarmLine);
        QVERIFY(!statusTexts(status).contains("Update Parameter completed"));
    }

    // An update list that cannot be read: the undefined parameters are still
    // filled and saved, and the merge reports failure.
    void unreadableUpdateList()
    {
        // The path exists, so the merge gets past the check that stops missingUpdateList(), but a
        // folder cannot be read as a file.
        QVERIFY(QDir().mkpath(updateList)); // a folder of that name
        putFile(packageFolder + "/Par05.par", "0;1200;2\n");
        TestInstaller installer(nullptr, nullptr);
        QSignalSpy status(&installer, &IInstallUSB::instalUSBStatusChanged);

        QVERIFY(!installer.UpdateParameter(updateList, packageFolder));

        QCOMPARE(TestSupport::readLines(machineFolder + "Par05.par"), withLines(kPar05, {{0, "0;1200;2"}}));
        const QStringList texts = statusTexts(status);
        // Searched for anywhere in the list, because the second pass still runs and reports after
        // this warning.
        QVERIFY(texts.contains("Warning: Couldn't complete replacing essential Parameters."));
        QVERIFY(!texts.contains("Update Parameter completed"));
    }

    // A module read while its file was missing, then copied in by the installer:
    // the merge works on the file that is now on disk.
    void cacheCoherence()
    {
        // This read must come before Par29.par is written, or the cache would not hold the
        // outdated state the test is about.
        QCOMPARE(ParameterAccess::Get(29, 0), 0); // cached without a file
        QVERIFY(!QFileInfo::exists(machineFolder + "Par29.par"));
        putFile(machineFolder + "Par29.par", "0;n;0\n1;5;0\n");
        putFile(packageFolder + "/Par29.par", "0;77;1\n1;6;1\n");
        // An empty list is still an existing, readable one, so the first pass succeeds without
        // changes.
        putFile(updateList, "");
        TestInstaller installer(nullptr, nullptr);
        QSignalSpy status(&installer, &IInstallUSB::instalUSBStatusChanged);

        QVERIFY(installer.UpdateParameter(updateList, packageFolder));

        // Position 0 was "n" on disk and is filled; position 1 holds 5 and keeps it although the
        // package offers 6.
        QCOMPARE(TestSupport::readLines(machineFolder + "Par29.par"), (QStringList {"0;77;1", "1;5;0"}));
        QVERIFY(statusTexts(status).contains("Par29 ID0 | N | 0 || -> 77 | 1 "));
    }
};

PANEL_TEST_MAIN(TestParameterMerge)
#include "tst_parametermerge.moc"
