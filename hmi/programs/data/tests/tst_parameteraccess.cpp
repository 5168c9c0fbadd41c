/*
 * Checks a static parameter cache against real files: what it returns for a module and position,
 * and which bytes it writes back. A file holds lines of id, value and state split by semicolons,
 * and the cache addresses a line by its position, not by its id. The usual path is to write a
 * file, let the first access load it, change values in memory, save the module whole and compare
 * the bytes on disk. The cache and its root path outlive a test, so init resets both and empties
 * the folder first. Warnings are collected by a message handler that stays installed throughout.
 */
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/parametercompare.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/readfault.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using Config::Constants;
using Parameters::ParameterAccess;

namespace {

// Warnings logged since the last clear; init empties it, so a count in a test covers that test
// alone.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

// Passes all messages on to the earlier handler, warnings included, so recording does not hide
// them from the test output.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    g_previousHandler(type, context, message);
}

// A short write counts as a failure too, because the number of bytes written is compared with the
// size asked for.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The marker text keeps a file that cannot be opened apart from an empty one, which
// readEmptyFileIsWritten depends on.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Adds no separator, so the name lands inside the folder only if the constant ends in a slash.
QString paramPath(const QString &name)
{
    return Constants::strPARAM_CONFIG_DIR + name;
}

// Copies the plain files of one folder level. QFile::copy does not overwrite, so a name already
// present in the target makes this return false, as does a target folder that could not be made.
bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

} // namespace

// The parameter cache by module and position over the sandbox's parameter folder.
class TestParameterAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(recordWarnings); }

    // The cache is emptied first because a change of root path keeps modules that are already
    // cached. The root is set again for each test since some tests point it at a temporary folder
    // that is gone afterwards.
    void init()
    {
        ParameterAccess::finalize();
        QDir(Constants::strPARAM_CONFIG_DIR).removeRecursively();
        QVERIFY(QDir().mkpath(Constants::strPARAM_CONFIG_DIR));
        ParameterAccess::setParameterFilesRootPath(Constants::strPARAM_CONFIG_DIR);
        g_warnings.clear();
    }
    void cleanupTestCase() { ParameterAccess::finalize(); }

    void firstGetReadsThenServesFromMemory()
    {
        QVERIFY(VorlaFixture::writeParameterModule(2, {{5, 55}, {1, -1}}));
        // The highest position given is 5, so six lines are written; positions 0, 2, 3 and 4 are
        // filled with value 0, and the state is 0 throughout.
        QCOMPARE(readBytes(paramPath("Par02.par")), QByteArray("0;0;0\n1;-1;0\n2;0;0\n3;0;0\n4;0;0\n5;55;0\n"));
        QCOMPARE(ParameterAccess::Get(2, 5), 55);
        // With the file gone, the values below can only come from memory, including position 1,
        // which had not been asked for before.
        QVERIFY(QFile::remove(paramPath("Par02.par")));
        QCOMPARE(ParameterAccess::Get(2, 5), 55);
        QCOMPARE(ParameterAccess::Get(2, 1), -1);
        QCOMPARE(ParameterAccess::ParameterCount(2), 6);
    }

    // A module whose file was never read is never written, so it cannot replace a
    // file with an empty one.
    void unreadModuleIsNotSaved()
    {
        // The failed load is remembered: the module is now cached with no lines, and later calls
        // do not look at the disk again.
        QCOMPARE(ParameterAccess::Get(7, 0), 0);
        QCOMPARE(ParameterAccess::ParameterCount(7), 0);
        // There is no position 0 to change, so the value is dropped and does not create a line.
        ParameterAccess::Set(7, 0, 1);
        QCOMPARE(ParameterAccess::Get(7, 0), 0);
        QVERIFY(!ParameterAccess::Save(7));
        QVERIFY(!QFileInfo::exists(paramPath("Par07.par")));
        // The calls so far, from the first Get to the refused Save, have logged one warning
        // between them.
        QCOMPARE(g_warnings.size(), 1);
        QVERIFY(g_warnings.first().contains("module 7"));
        ParameterAccess::SaveAll();
        QVERIFY(!QFileInfo::exists(paramPath("Par07.par")));

        QVERIFY(VorlaFixture::writeParameterModule(7, {{0, 70}}));
        QCOMPARE(ParameterAccess::Get(7, 0), 0); // seen only after a reload
        // Only the reload replaces the remembered failure with the file's contents; from here on
        // the module counts as read and can be saved.
        ParameterAccess::ReLoad(7);
        QCOMPARE(ParameterAccess::Get(7, 0), 70);
        ParameterAccess::Set(7, 0, 71);
        QVERIFY(ParameterAccess::Save(7));
        QCOMPARE(readBytes(paramPath("Par07.par")), QByteArray("0;71;0\n"));
        QVERIFY(!ParameterAccess::Save(8)); // not cached: nothing
        QVERIFY(!QFileInfo::exists(paramPath("Par08.par")));
    }

    void unreadableModuleIsNotSaved()
    {
        // A folder under the module's file name exists but cannot be read as a file, which is a
        // different failure from a missing file.
        QVERIFY(QDir().mkdir(paramPath("Par01.par")));
        QCOMPARE(ParameterAccess::Get(1, 0), 0);
        QVERIFY(!ParameterAccess::Save(1));
        ParameterAccess::SaveAll();
        // Neither Save nor SaveAll may replace the folder or leave anything inside it.
        QVERIFY(QFileInfo(paramPath("Par01.par")).isDir());
        QVERIFY(QDir(paramPath("Par01.par")).isEmpty());
    }

    // A read error on the SD card is a failed read: the module is not written back,
    // Save says so and the file stays byte for byte, wherever the read stopped.
    void readErrorIsNotSaved_data()
    {
        QTest::addColumn<qint64>("afterBytes");
        QTest::newRow("first read") << qint64(0);
        QTest::newRow("after 200 bytes") << qint64(200);
    }
    void readErrorIsNotSaved()
    {
        QFETCH(qint64, afterBytes);
        QByteArray contents;
        for (int i = 0; i < 100; ++i)
            contents += QByteArray::number(i) + ";" + QByteArray::number(1000 + i) + ";0\n";
        QVERIFY(writeBytes(paramPath("Par01.par"), contents));
        TestSupport::failReadsOf(QStringLiteral("Par01.par"), afterBytes);
        const qint32 value = ParameterAccess::Get(1, 5);
        // The fault is lifted before the first check, because a failing QCOMPARE returns at once
        // and would leave it set for the tests that follow. The value is therefore kept in a
        // variable and compared afterwards.
        TestSupport::failReadsOf(QString());
        QCOMPARE(value, 0);
        QCOMPARE(ParameterAccess::ParameterCount(1), 0);
        QVERIFY(g_warnings.contains("Error Read Parxx: " + paramPath("Par01.par")));
        // This change must not turn the failed module into one that can be saved.
        ParameterAccess::Set(1, 5, 7);
        QVERIFY(!ParameterAccess::Save(1));
        ParameterAccess::SaveAll();
        QCOMPARE(readBytes(paramPath("Par01.par")), contents);

        // Once the file reads, the module is whole again and can be saved.
        ParameterAccess::ReLoad(1);
        QCOMPARE(ParameterAccess::Get(1, 5), 1005);
        QVERIFY(ParameterAccess::Save(1));
        QCOMPARE(readBytes(paramPath("Par01.par")), contents);
    }

    // A parameter file past 1 MiB is refused whole with one message: the module
    // is not read and not written.
    void oversizedFileIsRefused()
    {
        QByteArray contents = "0;450311;0\n";
        // The first line has 11 bytes and the others 6, so the loop stops at 11 + 174761 * 6 =
        // 1048577 bytes, one more than 1 MiB.
        while (contents.size() <= 1024 * 1024)
            contents += "1;2;3\n";
        QVERIFY(writeBytes(paramPath("Par01.par"), contents));
        QCOMPARE(ParameterAccess::Get(1, 0), 0);
        QCOMPARE(ParameterAccess::ParameterCount(1), 0);
        // Get and ParameterCount both ran, but the refusal was cached by the first, so the message
        // appears once.
        QCOMPARE(g_warnings.count("Error Read Parxx: " + paramPath("Par01.par")), 1);
        QVERIFY(!ParameterAccess::Save(1));
        QCOMPARE(readBytes(paramPath("Par01.par")), contents);

        QByteArray fits = "0;450311;0\n";
        // Stops at 11 + 174760 * 6 = 1048571 bytes, the largest size this line pattern reaches
        // without passing the limit.
        while (fits.size() + 6 <= 1024 * 1024)
            fits += "1;2;3\n";
        QVERIFY(writeBytes(paramPath("Par02.par"), fits));
        QCOMPARE(ParameterAccess::Get(2, 0), 450311);
        QVERIFY(ParameterAccess::Save(2));
        QCOMPARE(readBytes(paramPath("Par02.par")), fits);
    }

    // Lines that cannot be read keep their positions and are written back as they
    // were after an unrelated change; Get on them gives 0 and Set makes a line.
    void malformedLinesKept_data()
    {
        // Each row is one line that is not three columns split by semicolons; the test puts it at
        // position 1 between good lines.
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("extra column") << QByteArray("5;1;0;9");
        QTest::newRow("missing column") << QByteArray("5;1");
        QTest::newRow("cut write") << QByteArray(12, '\0');
        QTest::newRow("tabs") << QByteArray("5\t1\t0");
        QTest::newRow("no separator") << QByteArray("garbage");
        // The byte FC is never valid in UTF-8, so this line comes back unchanged only if its raw
        // bytes are kept rather than decoded text.
        QTest::newRow("latin-1 comment") << QByteArray("1;5;0;K\xFChlung \xD6l");
    }
    void malformedLinesKept()
    {
        QFETCH(QByteArray, line);
        const QByteArray contents = "0;450311;0\n" + line + "\n2;300;1\n3;4;0\n";
        QVERIFY(writeBytes(paramPath("Par01.par"), contents));
        // The unreadable line counts as a position. If it were skipped, position 2 would give 4
        // instead of 300.
        QCOMPARE(ParameterAccess::ParameterCount(1), 4);
        QCOMPARE(ParameterAccess::Get(1, 1), 0);
        QCOMPARE(ParameterAccess::GetState(1, 1), 0);
        QCOMPARE(ParameterAccess::Get(1, 2), 300);
        ParameterAccess::Set(1, 3, 40);
        QVERIFY(ParameterAccess::Save(1));
        const QList<QByteArray> written = readBytes(paramPath("Par01.par")).split('\n');
        // The empty last element stems from the newline that ends the file.
        QCOMPARE(written, (QList<QByteArray> {"0;450311;0", line, "2;300;1", "3;40;0", ""}));

        // The position's own id, never id 0 (the option word).
        ParameterAccess::Set(1, 1, 12);
        QVERIFY(ParameterAccess::Save(1));
        // Setting the value replaces the old text entirely: the id is taken from position 1 and
        // the state becomes 0.
        QCOMPARE(readBytes(paramPath("Par01.par")), QByteArray("0;450311;0\n1;12;0\n2;300;1\n3;40;0\n"));
        QCOMPARE(ParameterAccess::Get(1, 1), 12);
    }

    // Carriage returns alone end lines: the module keeps every line.
    void carriageReturnLineEnds()
    {
        QVERIFY(writeBytes(paramPath("Par01.par"), "0;450311;0\r1;5;0\r2;300;1\r"));
        QCOMPARE(ParameterAccess::ParameterCount(1), 3);
        QCOMPARE(ParameterAccess::Get(1, 2), 300);
        ParameterAccess::Set(1, 1, 6);
        QVERIFY(ParameterAccess::Save(1));
        // Saving ends each line with a newline, whatever ended it when it was read.
        QCOMPARE(readBytes(paramPath("Par01.par")), QByteArray("0;450311;0\n1;6;0\n2;300;1\n"));
    }

    // Blank lines are not positions, so the module has none. It was read successfully all the
    // same, which is what separates it from a missing file: Save succeeds and writes zero bytes.
    void readEmptyFileIsWritten()
    {
        QVERIFY(writeBytes(paramPath("Par04.par"), "\n\n"));
        QCOMPARE(ParameterAccess::ParameterCount(4), 0);
        QVERIFY(ParameterAccess::Save(4));
        QCOMPARE(readBytes(paramPath("Par04.par")), QByteArray());
    }

    // Reading past the last line gives 0, and writing there is ignored without adding lines, so
    // the file is saved with its three lines as before.
    void positionsPastTheEnd()
    {
        QVERIFY(writeBytes(paramPath("Par03.par"), "0;1;1\n1;2;2\n2;3;3\n"));
        QCOMPARE(ParameterAccess::Get(3, 2), 3);
        QCOMPARE(ParameterAccess::GetState(3, 2), 3);
        QCOMPARE(ParameterAccess::Get(3, 3), 0);
        QCOMPARE(ParameterAccess::GetState(3, 3), 0);
        ParameterAccess::Set(3, 3, 9);
        ParameterAccess::SetState(3, 255, 9);
        QVERIFY(ParameterAccess::Save(3));
        QCOMPARE(readBytes(paramPath("Par03.par")), QByteArray("0;1;1\n1;2;2\n2;3;3\n"));
    }

    void reloadDiscardsAndSaveOverwrites()
    {
        QVERIFY(VorlaFixture::writeParameterModule(1, {{4, 40}}));
        QVERIFY(VorlaFixture::writeParameterModule(2, {{0, 20}}));
        QCOMPARE(ParameterAccess::Get(2, 0), 20);
        // Module 1 has not been read yet; Set loads it first, as the 12 read back below shows.
        ParameterAccess::Set(1, 4, 12);
        ParameterAccess::Set(2, 0, 21);
        QCOMPARE(ParameterAccess::Get(1, 4), 12);
        // Both unsaved changes are dropped in favour of the values on disk, 40 and 20.
        ParameterAccess::ReloadAll();
        QCOMPARE(ParameterAccess::Get(1, 4), 40);
        QCOMPARE(ParameterAccess::Get(2, 0), 20);

        // A disk edit made since the module was cached is overwritten in whole.
        QVERIFY(writeBytes(paramPath("Par01.par"), "9;9;9\n"));
        ParameterAccess::Set(1, 4, 12);
        ParameterAccess::SetState(1, 0, 2);
        QVERIFY(ParameterAccess::Save(1));
        // The five cached lines replace the edited file without a merge. SetState touched only the
        // third column of position 0 and Set only the second of position 4.
        QCOMPARE(readBytes(paramPath("Par01.par")), QByteArray("0;0;2\n1;0;0\n2;0;0\n3;0;0\n4;12;0\n"));

        ParameterAccess::Set(2, 0, 22);
        ParameterAccess::SaveAll();
        QCOMPARE(readBytes(paramPath("Par02.par")), QByteArray("0;22;0\n"));
        // Hidden files are counted too, so a temporary file left behind by a save would show here.
        QVERIFY(QDir(Constants::strPARAM_CONFIG_DIR).entryList(QDir::Files | QDir::Hidden).size() == 2);
    }

    void positionIsNotTheId()
    {
        QTemporaryDir root;
        // Position 0 holds id 3 and position 1 holds id 1, because the blank line is not counted.
        QVERIFY(writeBytes(root.filePath("Par05.par"), "3;30;0\n\n1;10;1\n2;20;0\n"));
        // Module numbers are padded to two digits and not cut to two, so 5 gives Par05 and 100
        // gives Par100.
        QVERIFY(writeBytes(root.filePath("Par100.par"), "0;100;0\n"));
        ParameterAccess::setParameterFilesRootPath(root.path()); // no trailing "/"
        QCOMPARE(ParameterAccess::ParameterFilePath(5), root.path() + "/Par05.par");
        QCOMPARE(ParameterAccess::Get(5, 0), 30);
        QCOMPARE(ParameterAccess::Get(5, 1), 10);
        QCOMPARE(ParameterAccess::GetState(5, 1), 1);
        QCOMPARE(ParameterAccess::Get(100, 0), 100);

        // A new root keeps what is cached; saves go to the new root.
        QTemporaryDir other;
        ParameterAccess::setParameterFilesRootPath(other.path() + "/");
        QCOMPARE(ParameterAccess::Get(5, 0), 30);
        QVERIFY(ParameterAccess::Save(5));
        // The blank line is lost on saving, while the ids and their order stay as they were read.
        QCOMPARE(readBytes(other.filePath("Par05.par")), QByteArray("3;30;0\n1;10;1\n2;20;0\n"));
    }

    void machineTypeAndOptionWords()
    {
        QVERIFY(writeBytes(paramPath("Par00.par"), "0;450311;0\n"));
        QVERIFY(VorlaFixture::writeParameterModule(Constants::Par01,
                                                   {{Constants::byPLC1_000_MA_KONF, 0x41},
                                                    {Constants::byPLC1_001_MA_System, 0x10},
                                                    {Constants::byPLC1_001_MA_System95, 95},
                                                    {Constants::byPLC1_Displaysize, 15},
                                                    {Constants::byPLC1_000_MA_KONF97, 0x7fffffff},
                                                    {Constants::byPLC1_000_MA_KONF98, -1}}));
        QCOMPARE(ParameterAccess::Get(Constants::Par00, Constants::byPLC0_000_MA_Typ), 450311);
        QCOMPARE(ParameterAccess::Get(Constants::Par01, Constants::byPLC1_000_MA_KONF), 0x41);
        // From here the positions are given as numbers, which ties the constants used for writing
        // to 45, 95, 72, 97 and 98.
        QCOMPARE(ParameterAccess::Get(Constants::Par01, 45), 0x10);
        QCOMPARE(ParameterAccess::Get(Constants::Par01, 95), 95);
        QCOMPARE(ParameterAccess::Get(Constants::Par01, 72), 15);
        // The largest signed 32-bit value and a negative one must both pass through the file
        // unchanged.
        QCOMPARE(ParameterAccess::Get(Constants::Par01, 97), 0x7fffffff);
        QCOMPARE(ParameterAccess::Get(Constants::Par01, 98), -1);
        // The highest position written is 98, so the filled-up module has 99 lines.
        QCOMPARE(ParameterAccess::ParameterCount(Constants::Par01), 99);
    }

    void finalizeEmptiesTheCache()
    {
        QVERIFY(VorlaFixture::writeParameterModule(6, {{0, 6}}));
        QCOMPARE(ParameterAccess::Get(6, 0), 6);
        QCOMPARE(ParameterAccess::Get(9, 0), 0);
        // Module 9 has no file but takes an entry as well, since failed loads are cached.
        QCOMPARE(ParameterAccess::m_dictCache.size(), 2);
        ParameterAccess::finalize();
        QVERIFY(ParameterAccess::m_dictCache.isEmpty());
        QVERIFY(VorlaFixture::writeParameterModule(6, {{0, 60}}));
        // The new file is read without a reload, because after finalize the module is no longer
        // known.
        QCOMPARE(ParameterAccess::Get(6, 0), 60);
    }

    // The updater's input folder, changed and saved through the cache: the saved
    // files are normalised, the others stay byte for byte; then the comparison of
    // the input with the result.
    void endToEndOnRealFiles()
    {
        QTemporaryDir work;
        const QString input = QStringLiteral(UPDATER_PARAMS_IN);
        const QString result = work.filePath("params");
        QVERIFY(copyFolder(input, result));
        ParameterAccess::setParameterFilesRootPath(result);

        ParameterAccess::Set(1, 3, 41);
        ParameterAccess::Set(3, 1, 20);
        ParameterAccess::SetState(29, 0, 1);
        ParameterAccess::Set(64, 0, 150);
        ParameterAccess::Set(67, 0, 9); // not saved
        QCOMPARE(ParameterAccess::Get(29, 1), 0);
        // Module 67 is left out, so its changed value must not reach the disk through the saving
        // of the others.
        for (quint8 module : {1, 3, 29, 64})
            QVERIFY(ParameterAccess::Save(module));

        QProcess diff;
        // The recursive comparison also reports files present on one side only; its exit code is 0
        // only when both folders match.
        diff.start("diff", {"-r", QStringLiteral(VORLA_PARAMS_EXPECTED), result});
        QVERIFY(diff.waitForFinished(30000));
        QVERIFY2(diff.exitCode() == 0, diff.readAllStandardOutput().constData());
        QCOMPARE(QDir(result).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 6);

        // Without descriptions requested, the last field of the rows is empty.
        const QList<ParameterUtil::CParameterCompareResultData *> rows =
            ParameterUtil::CParameterCompare::CompareParameters(input, result, false);
        QStringList found;
        for (const ParameterUtil::CParameterCompareResultData *row : rows)
            found << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(row->getParamFileName())
                         .arg(row->getParamId())
                         .arg(row->getParamName())
                         .arg(row->getLeftValue())
                         .arg(row->getRightValue())
                         .arg(row->getDescription());
        // The rows belong to the caller. They are freed before the check, since a failing check
        // leaves the function at once.
        qDeleteAll(rows);
        // The line "12;500" that cannot be read was written back as it was: no row.
        QCOMPARE(found,
                 QStringList(
                     {"Par01|3|Value|40|41|", "Par03|1|Value|2|20|", "Par29|0|State|0|1|", "Par64|0|Value|100|150|"}));
    }
};

PANEL_TEST_MAIN(TestParameterAccess)
#include "tst_parameteraccess.moc"
