/*
 * Checks the static parameter cache against real module files in a sandbox. The cache belongs to
 * the whole process, so init() moves its root to an unused folder ahead of each case, which drops
 * what the previous case loaded. A case then puts module files on disk, works on them through the
 * cache, and compares the returned values, the captured log or the bytes left on disk. Changes
 * stay in memory until Save or SaveAll writes them, and several cases look at that gap between
 * cache and disk.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/readfault.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

using Parameters::ParameterAccess;

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

// A module file of n records "i;v;0", v = 100 + i, with one blank line after the
// first record.
QByteArray moduleFile(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        bytes += QByteArray::number(i) + ';' + QByteArray::number(100 + i) + ";0\n";
        // The blank line shows whether a file was written again: a save puts out the records
        // alone, so the line is gone and the bytes differ.
        if (i == 0)
            bytes += "\n";
    }
    return bytes;
}

} // namespace

class TestParameterAccess : public QObject
{
    Q_OBJECT

    QString root;
    int folderCount = 0;

    // Points the cache at a fresh parameter folder; a new folder drops the cache.
    void useNewFolder()
    {
        // Qt Test runs the cases on one object, so the counter goes on from case to case and gives
        // params1, params2 and so on without repeating a root.
        root = TestSupport::sandboxPath(QStringLiteral("/home/quelto/params%1").arg(++folderCount));
        QVERIFY(QDir().mkpath(root));
        Config::ConfigurationBase::strPARAM_CONFIG_DIR = root + "/";
        ParameterAccess::initialize();
        QCOMPARE(ParameterAccess::getParameterFilesRootPath(), root + "/");
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(ParameterAccess::getParameterFilesRootPath(), TestSupport::sandboxPath("/home/quelto/Config/"));
    }

    void init() { useNewFolder(); }

    void readOnceUntilReloaded()
    {
        putFile(root + "/Par03.par", "0;5;1\n");
        QCOMPARE(ParameterAccess::Get(3, 0), 5);
        putFile(root + "/Par03.par", "0;9;1\n");
        QCOMPARE(ParameterAccess::Get(3, 0), 5);
        ParameterAccess::ReLoad(3);
        QCOMPARE(ParameterAccess::Get(3, 0), 9);
        putFile(root + "/Par03.par", "0;11;1\n");
        ParameterAccess::ReloadAll();
        QCOMPARE(ParameterAccess::Get(3, 0), 11);

        // A change in the cache is lost by a reload.
        ParameterAccess::Set(3, 0, 4);
        ParameterAccess::ReLoad(3);
        QCOMPARE(ParameterAccess::Get(3, 0), 11);
    }

    void failureValues()
    {
        // A value that is no number is accepted: Get turns it into 0 without a log entry, while
        // getValueAsString gives the text as it stands.
        putFile(root + "/Par03.par", "0;n;1\n1;N;2\n");
        LogCapture log;
        QCOMPARE(ParameterAccess::Get(3, 0), 0);
        QCOMPARE(ParameterAccess::getValueAsString(3, 0), QStringLiteral("n"));
        QCOMPARE(ParameterAccess::GetState(3, 1), 2);
        QVERIFY(log.texts().isEmpty());

        // Id 2 is past the two records. Get answers 0 silently, so its caller cannot tell this
        // from a stored 0; GetState answers -1 and getValueAsString an empty string, and both log
        // a critical message.
        QCOMPARE(ParameterAccess::Get(3, 2), 0);
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(ParameterAccess::GetState(3, 2), -1);
        QCOMPARE(ParameterAccess::getValueAsString(3, 2), QString());
        QCOMPARE(log.texts(QtCriticalMsg),
                 (QStringList {"Couldn't get state of parameter: 3 / 2", "Couldn't get value of parameter: 3 / 2"}));
    }

    void setThenSave()
    {
        putFile(root + "/Par01.par", moduleFile(80));
        // The last argument is the number of decimals: the stored 172 shows as 17.2, the later 15
        // as 1.5, and 105 with 0 decimals stays 105. Ids are padded to two digits.
        QCOMPARE(ParameterAccess::getString(1, 72, true, 1), QStringLiteral("Par01 ID72: 17.2"));
        ParameterAccess::Set(1, 72, 15);
        QCOMPARE(ParameterAccess::getString(1, 72, true, 1), QStringLiteral("Par01 ID72: 1.5"));
        QCOMPARE(ParameterAccess::getString(1, 72, false, 1), QStringLiteral("Par01 ID72"));
        QCOMPARE(ParameterAccess::getString(1, 5, true, 0), QStringLiteral("Par01 ID05: 105"));
        ParameterAccess::Set(1, 72, 2);
        QCOMPARE(ParameterAccess::Get(1, 72), 2);
        QCOMPARE(fileBytes(root + "/Par01.par"), moduleFile(80));

        QVERIFY(ParameterAccess::Save(1));
        QByteArray expected = moduleFile(80).replace("72;172;0", "72;2;0").replace("0;100;0\n\n", "0;100;0\n");
        QCOMPARE(fileBytes(root + "/Par01.par"), expected);
    }

    // A read error on the SD card is a failed read in the updater too: the module is
    // never written back, and the file stays byte for byte.
    void readErrorIsNotSaved_data()
    {
        QTest::addColumn<qint64>("afterBytes");
        QTest::newRow("first read") << qint64(0);
        // The file has 891 bytes. Records 0 to 9 and the blank line take 81 bytes and later
        // records 9 each, so byte 200 falls inside record 23, long before record 72 that the test
        // sets.
        QTest::newRow("after 200 bytes") << qint64(200);
    }
    void readErrorIsNotSaved()
    {
        QFETCH(qint64, afterBytes);
        putFile(root + "/Par01.par", moduleFile(100));
        TestSupport::failReadsOf(QStringLiteral("Par01.par"), afterBytes);
        LogCapture log;
        // Set is the first access to module 1 under this root, so it starts the load that runs
        // into the read error.
        ParameterAccess::Set(1, 72, 2);
        TestSupport::failReadsOf(QString());
        QVERIFY2(log.contains("Couldn't read file:"), qPrintable(log.texts().join('\n')));
        // Writing back a partly read module would cut the file off after the records that got
        // through, so Save has to refuse.
        QVERIFY(!ParameterAccess::Save(1));
        ParameterAccess::SaveAll();
        QCOMPARE(fileBytes(root + "/Par01.par"), moduleFile(100));
    }

    void beyondTheEndChangesNothing()
    {
        putFile(root + "/Par01.par", "0;1;0\n1;2;0\n");
        LogCapture log;
        // Past the end Set logs a warning and SetState stays silent. Neither adds a record, as the
        // unchanged two-line file shows.
        ParameterAccess::Set(1, 200, 3);
        QCOMPARE(log.texts(QtWarningMsg), QStringList {"Invalid machine parameter: 1 / 200 : 3"});
        log.clear();
        ParameterAccess::SetState(1, 2, 3);
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(ParameterAccess::Get(1, 1), 2);
        ParameterAccess::SaveAll();
        QCOMPARE(fileBytes(root + "/Par01.par"), QByteArray("0;1;0\n1;2;0\n"));
    }

    void fileNames()
    {
        // The root works with or without its closing slash, and module numbers get at least two
        // digits: Par01, Par29, Par100.
        ParameterAccess::setParameterFilesRootPath("/x/Config");
        QCOMPARE(ParameterAccess::getFileName(1), QStringLiteral("/x/Config/Par01.par"));
        QCOMPARE(ParameterAccess::getFileName(29), QStringLiteral("/x/Config/Par29.par"));
        QCOMPARE(ParameterAccess::getFileName(100), QStringLiteral("/x/Config/Par100.par"));
        ParameterAccess::setParameterFilesRootPath("/x/Config/");
        QCOMPARE(ParameterAccess::getFileName(0), QStringLiteral("/x/Config/Par00.par"));
    }

    void saveOfAnUntouchedModule()
    {
        LogCapture log;
        // Save does not load a module by itself: one that was not read or set before is an error,
        // and no file is created.
        QVERIFY(!ParameterAccess::Save(5));
        QCOMPARE(log.texts(QtCriticalMsg), QStringList {"Error: parameter 5 not in cache"});
        QVERIFY(!QFile::exists(root + "/Par05.par"));
    }

    void missingModuleIsNeverCreated()
    {
        LogCapture log;
        QCOMPARE(ParameterAccess::Get(5, 0), 0);
        QCOMPARE(log.texts(QtWarningMsg).size(), 1); // the reader's warning, once
        QCOMPARE(ParameterAccess::GetState(5, 0), -1);
        ParameterAccess::Set(5, 0, 1);
        QVERIFY(log.texts(QtWarningMsg).contains("Invalid machine parameter: 5 / 0 : 1"));
        QVERIFY(!ParameterAccess::Save(5));
        ParameterAccess::SaveAll();
        QVERIFY(!QFile::exists(root + "/Par05.par"));
        QVERIFY(log.texts(QtWarningMsg).last().contains("not written"));
    }

    void newRootDropsTheCache()
    {
        putFile(root + "/Par01.par", "0;1;0\n");
        putFile(root + "/Par02.par", "0;2;0\n");
        QCOMPARE(ParameterAccess::Get(1, 0), 1);
        // Leaves module 2 changed but unsaved when the root moves. The change must reach neither
        // folder: the new one gets no Par02.par, and the old file stays at 2.
        ParameterAccess::Set(2, 0, 20);
        const QString oldRoot = root;

        root = TestSupport::sandboxPath("/home/quelto/moved");
        QVERIFY(QDir().mkpath(root));
        putFile(root + "/Par01.par", "0;41;0\n");
        Config::ConfigurationBase::strPARAM_CONFIG_DIR = root;
        LogCapture log;
        ParameterAccess::initialize();
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        QVERIFY(log.texts(QtWarningMsg).first().contains("(2)"));

        QCOMPARE(ParameterAccess::Get(1, 0), 41);
        ParameterAccess::SaveAll();
        QCOMPARE(QDir(root).entryList(QDir::Files), QStringList {"Par01.par"});
        QCOMPARE(fileBytes(root + "/Par01.par"), QByteArray("0;41;0\n"));
        QCOMPARE(fileBytes(oldRoot + "/Par02.par"), QByteArray("0;2;0\n"));

        // The same root again keeps the cache.
        ParameterAccess::Set(1, 0, 42);
        // The file still holds 41, so the 42 below can come from the kept cache alone.
        ParameterAccess::initialize();
        QCOMPARE(ParameterAccess::Get(1, 0), 42);
    }

    void saveAllWritesOnlyChangedModules()
    {
        // The blank line and the two-field line make a rewrite visible. A save drops the first and
        // turns the second into the default record 0;n;0, as the explicit Save at the end does.
        const QByteArray odd("0;100;0\n\n12;500\n2;300;1\n");
        putFile(root + "/Par64.par", odd);
        putFile(root + "/Par67.par", "0;1;0\n");
        putFile(root + "/Par01.par", "0;1;0\n");
        QCOMPARE(ParameterAccess::Get(64, 0), 100);
        QCOMPARE(ParameterAccess::Get(67, 0), 1);
        ParameterAccess::Set(1, 0, 2);
        // Writing Par67.par back would give the same bytes, so its contents would prove nothing
        // and the time stamp is compared instead.
        const QDateTime before = QFileInfo(root + "/Par67.par").lastModified();
        ParameterAccess::SaveAll();
        QCOMPARE(fileBytes(root + "/Par01.par"), QByteArray("0;2;0\n"));
        QCOMPARE(fileBytes(root + "/Par64.par"), odd);
        QCOMPARE(QFileInfo(root + "/Par67.par").lastModified(), before);

        // Saved modules are clean again: a second SaveAll leaves a newer disk file alone.
        putFile(root + "/Par01.par", "0;9;0\n");
        ParameterAccess::SaveAll();
        QCOMPARE(fileBytes(root + "/Par01.par"), QByteArray("0;9;0\n"));

        // An explicit Save writes a loaded module as it is cached.
        QVERIFY(ParameterAccess::Save(64));
        QCOMPARE(fileBytes(root + "/Par64.par"), QByteArray("0;100;0\n0;n;0\n2;300;1\n"));
    }

    void endToEndOnAFixtureFolder()
    {
        const QString fixtures = QStringLiteral(PANEL_TEST_SOURCE_DIR "/fixtures");
        for (const QString &name : QDir(fixtures + "/params-in").entryList(QDir::Files))
            QVERIFY(QFile::copy(fixtures + "/params-in/" + name, root + "/" + name));

        ParameterAccess::Set(1, 2, -4);
        ParameterAccess::SetState(1, 3, 7);
        ParameterAccess::SetState(3, 2, 9);
        QCOMPARE(ParameterAccess::Get(0, 0), 601242);
        QCOMPARE(ParameterAccess::getValueAsString(29, 2), QStringLiteral(" 5 "));
        QCOMPARE(ParameterAccess::Get(64, 0), 100);
        QCOMPARE(ParameterAccess::GetState(67, 1), 0);
        ParameterAccess::Set(5, 0, 1);
        ParameterAccess::SaveAll();

        QProcess diff;
        // diff -r compares the folders as a whole, so a missing or surplus file fails the test
        // just as a changed byte does. Exit code 0 means no difference.
        diff.start("diff", {"-r", fixtures + "/params-expected", root});
        QVERIFY(diff.waitForFinished());
        QVERIFY2(diff.exitCode() == 0, diff.readAllStandardOutput().constData());
    }
};

PANEL_TEST_MAIN(TestParameterAccess)
#include "tst_updaterparamcache.moc"
