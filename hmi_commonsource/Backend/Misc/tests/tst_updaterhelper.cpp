/*
 * Exercises the static helpers of HMI::CHelper: trimming, scaling, folder lookup and copying, the
 * process check, file checksums and the version logs. File tests build small trees in a work
 * folder inside the sandbox, call the helper and compare the resulting tree or bytes with the
 * expected ones. init() empties that folder before each test and each data row, so no test sees
 * another's files. Two tests also change static settings, the waits of the process check and the
 * log folder, which outlive the test that sets them.
 */
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

using HMI::CHelper;

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

// Every file below the folder, as relative paths, sorted.
QStringList tree(const QString &folder)
{
    QStringList files;
    // Hidden files are listed, so a dot file copied by mistake would show up. Links to folders are
    // not entered, which means a path below a folder proves that the folder is a real one.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    files.sort();
    return files;
}

} // namespace

class TestUpdaterHelper : public QObject
{
    Q_OBJECT

    QString work;

private slots:
    // Qt Test calls this before every test function and every data row.
    void init()
    {
        work = TestSupport::sandboxPath("/home/quelto/work");
        QDir(work).removeRecursively();
        QVERIFY(QDir().mkpath(work));
    }

    void trimming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("character");
        QTest::addColumn<QString>("both");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("both sides") << "xxabcxx" << QChar('x') << "abc"
                                    << "abcxx"
                                    << "xxabc";
        // A text made up of the character alone must become empty from either end, without keeping
        // a last one or running past the end.
        QTest::newRow("only the character") << "xxx" << QChar('x') << ""
                                            << ""
                                            << "";
        // From "XxaX" only the outer capitals go: the start stops at the small x, which gives
        // "xaX", and the end stops at a, which gives "Xxa".
        QTest::newRow("case counts") << "XxaX" << QChar('X') << "xa"
                                     << "xaX"
                                     << "Xxa";
        // The blank at each end is not the given character, so trimming stops at once and never
        // reaches the x.
        QTest::newRow("blanks are not special") << " xa " << QChar('x') << " xa "
                                                << " xa "
                                                << " xa ";
    }

    void trimming()
    {
        QFETCH(QString, text);
        QFETCH(QChar, character);
        QFETCH(QString, both);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QCOMPARE(CHelper::trim(text, character), both);
        QCOMPARE(CHelper::trimStart(text, character), start);
        QCOMPARE(CHelper::trimEnd(text, character), end);
    }

    void listAndScale()
    {
        // The second number is an index into the count given first: it must lie between 0 and
        // count - 1, so 2 is accepted for 3 items, while -1 and 3 are refused, as is any index
        // into an empty list.
        QVERIFY(!CHelper::SelectListViewItem(0, 0));
        QVERIFY(!CHelper::SelectListViewItem(3, -1));
        QVERIFY(!CHelper::SelectListViewItem(3, 3));
        QVERIFY(CHelper::SelectListViewItem(3, 2));
        // A last argument of 0 means no rounding, not rounding to a whole number: 10 * 0.3937
        // stays 3.937. With 2 it becomes 3.94.
        QCOMPARE(CHelper::MultiplyValueByFactor(10, 0.3937, 0), 10 * 0.3937);
        QCOMPARE(CHelper::MultiplyValueByFactor(10, 0.3937, 2), 3.94);

        QObject row;
        row.setProperty("width", 10);
        row.setProperty("name", "x");
        // The columns are property names, and the scaled value is written back to the row object.
        // A name the row lacks does no harm and reads as 0 afterwards.
        CHelper::MultiplyNumericalListViewColumnsByFactor({&row}, {"width", "missing"}, 0.3937, 2);
        QCOMPARE(row.property("width").toDouble(), 3.94);
        QCOMPARE(row.property("missing").toDouble(), 0.0);

        QString text;
        QTextStream stream(&text);
        CHelper::writeLine(stream, "a;b");
        QCOMPARE(text, QStringLiteral("a;b\n"));
    }

    void subFolders()
    {
        for (const char *name : {"b", "A", ".c", "Backup", "b/deeper"})
            QVERIFY(QDir().mkpath(work + "/" + name));
        // A plain file among the folders, which must not turn up in the list below.
        putFile(work + "/file", "");
        // The search ignores case but returns the spelling found on disk. No match gives a null
        // string, and an empty parent gives the name back unchanged.
        QCOMPARE(CHelper::getValidSubDirectory(work, "BACKUP"), work + "/Backup");
        QVERIFY(CHelper::getValidSubDirectory(work, "none").isNull());
        QCOMPARE(CHelper::getValidSubDirectory("", "BACKUP"), QStringLiteral("BACKUP"));
        // Entries already in the list stay in front. The direct subfolders follow in an order that
        // ignores case, so b comes before Backup; the hidden .c, the file and the nested b/deeper
        // are left out.
        QCOMPARE(CHelper::BuildSubDirectoriesList({"first"}, work), (QStringList {"first", "A", "b", "Backup"}));
    }

    // Copying merges into an existing target: files of the same name are replaced, others stay,
    // and hidden files are not taken along.
    void treeCopy()
    {
        const QString source = work + "/src";
        putFile(source + "/a.txt", "new a");
        putFile(source + "/.hidden", "h");
        putFile(source + "/sub/b.txt", "b");
        putFile(source + "/sub/deep/c.txt", "c");
        const QString target = work + "/out/level/target";
        putFile(target + "/a.txt", "old a");
        putFile(target + "/extra.txt", "stays");
        QVERIFY(CHelper::CopyDirectoriesAndFiles(source, target));
        QCOMPARE(tree(target), (QStringList {"a.txt", "extra.txt", "sub/b.txt", "sub/deep/c.txt"}));
        QCOMPARE(fileBytes(target + "/a.txt"), QByteArray("new a"));

        // None of the parent folders exist yet, so the copy has to create the whole path.
        const QString fresh = work + "/new/parents/target";
        QVERIFY(CHelper::CopyDirectoriesAndFiles(source, fresh));
        QCOMPARE(tree(fresh), (QStringList {"a.txt", "sub/b.txt", "sub/deep/c.txt"}));

        QVERIFY(!CHelper::CopyDirectoriesAndFiles(work + "/missing", work + "/never"));
        // A missing source must be noticed before the target is created.
        QVERIFY(!QFileInfo::exists(work + "/never"));
        QVERIFY(!CHelper::CopyDirectoriesAndFiles(source, ""));
    }

    void unreadableSourceKeepsTheOldTarget()
    {
        const QString source = work + "/src";
        putFile(source + "/a.txt", "a");
        putFile(source + "/z.txt", "z");
        // A file that opens but fails on read.
        QVERIFY(QFile::link("/proc/self/mem", source + "/m.bin"));
        const QString target = work + "/target";
        putFile(target + "/m.bin", "old content");
        // One unreadable file makes the result false but doesn't stop the copy: a.txt and z.txt
        // sort before and after m.bin, and both arrive.
        QVERIFY(!CHelper::CopyDirectoriesAndFiles(source, target));
        QCOMPARE(fileBytes(target + "/m.bin"), QByteArray("old content"));
        QCOMPARE(fileBytes(target + "/a.txt"), QByteArray("a"));
        QCOMPARE(fileBytes(target + "/z.txt"), QByteArray("z"));
        // The exact listing, hidden files included, shows that no partial or temporary file is
        // left next to the old content.
        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden), (QStringList {"a.txt", "m.bin", "z.txt"}));

        // With no older file in the target, the failed one must not appear at all, not even empty.
        QVERIFY(!CHelper::CopyFilesfromDirectories(source, target + "2"));
        QCOMPARE(QDir(target + "2").entryList(QDir::Files | QDir::Hidden), (QStringList {"a.txt", "z.txt"}));
    }

    // Links to folders are followed and their content is copied as real files, but a link that
    // leads back into the source would never end. It is skipped with one warning, and the call
    // returns false although the rest was copied.
    void folderLinks()
    {
        const QString source = work + "/src";
        putFile(source + "/a.txt", "a");
        putFile(work + "/outside/o.txt", "o");
        QVERIFY(QFile::link(source, source + "/loop"));
        QVERIFY(QFile::link(work + "/outside", source + "/linked"));
        const QString target = work + "/target";
        LogCapture log;
        QVERIFY(!CHelper::CopyDirectoriesAndFiles(source, target));
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        QVERIFY(log.texts(QtWarningMsg).first().contains(source + "/loop"));
        QCOMPARE(tree(target), (QStringList {"a.txt", "linked/o.txt"}));
    }

    // A recursive copy into its own source would meet its own output again, so it is refused for a
    // subfolder, for a path that doesn't exist yet and for the source itself, with or without a
    // trailing slash.
    void targetInsideTheSource()
    {
        const QString source = work + "/src";
        putFile(source + "/a.txt", "a");
        QVERIFY(QDir().mkpath(source + "/existing"));
        for (const QString &target : {source + "/existing", source + "/not/yet", source, source + "/"}) {
            QVERIFY2(!CHelper::CopyDirectoriesAndFiles(source, target), qPrintable(target));
        }
        QCOMPARE(tree(source), QStringList {"a.txt"});
        // The refusal comes before any folder is made.
        QVERIFY(!QFileInfo::exists(source + "/not"));

        // This variant copies only the files directly in the folder and doesn't descend, so a
        // subfolder is a valid target. The folder itself is still refused, even when written as
        // "/.".
        QVERIFY(CHelper::CopyFilesfromDirectories(source, source + "/existing"));
        QCOMPARE(tree(source), (QStringList {"a.txt", "existing/a.txt"}));
        QVERIFY(!CHelper::CopyFilesfromDirectories(source, source + "/."));
    }

    void processCheck()
    {
        TestSupport::DummyProcess plc("codesyscontrol");
        QVERIFY(CHelper::checkIfProcessIsRunning_ByName("codesyscontrol"));
        plc.stop();
        QVERIFY(!CHelper::checkIfProcessIsRunning_ByName("no-such-process-name"));

        TestSupport::StubTool::install("pidof", {QByteArray(), QByteArray(), 0, 30});
        // The waits are cut short for the stubbed pidof. The 10000 ms limit below lies under the
        // 30000 set again afterwards, so a check that still sat out the long wait would fail.
        CHelper::setProcessCheckWaits(300, 200);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!CHelper::checkIfProcessIsRunning_ByName("codesyscontrol"));
        QVERIFY(timer.elapsed() < 10000);
        // The waits are static, so longer ones are set again, and the stub is removed, before
        // other tests run.
        CHelper::setProcessCheckWaits(30000, 5000);
        TestSupport::StubTool::remove("pidof");
    }

    void checksum()
    {
        // The explicit length of 11 keeps the bytes after the zero byte; without it the array
        // would end at "panel". A checksum that treats the content as text would then differ.
        putFile(work + "/data.bin", QByteArray("panel\0data\n", 11));
        QProcess md5;
        md5.start("md5sum", {work + "/data.bin"});
        QVERIFY(md5.waitForFinished());
        // md5sum prints 32 hex digits and then the file name; the digits become the 16 raw bytes
        // that the helper returns.
        const QByteArray expected = QByteArray::fromHex(md5.readAllStandardOutput().left(32));
        QCOMPARE(CHelper::getFileCheckSum(work + "/data.bin"), expected);
        putFile(work + "/empty", "");
        // An empty file has a checksum of its own, whereas a missing file gives an empty array, so
        // callers can tell the two apart.
        QCOMPARE(CHelper::getFileCheckSum(work + "/empty"), QByteArray::fromHex("d41d8cd98f00b204e9800998ecf8427e"));
        QVERIFY(CHelper::getFileCheckSum(work + "/missing").isEmpty());
    }

    void versionMarkers()
    {
        // File names are appended directly to this static path, hence the slash at its end.
        Config::ConfigurationBase::strTESTLAUF_DIR = work + "/";
        CHelper::logVersions();
        // The second call on the same day adds another line to the year log but none to the day
        // file.
        CHelper::logVersions();
        const QDate today = QDate::currentDate();
        const QStringList year = TestSupport::readLines(work + QStringLiteral("/%1_Log.log").arg(today.year()));
        QCOMPARE(year.size(), 2);
        QVERIFY(year.at(0).endsWith(";Version Info"));
        QVERIFY(year.at(1).endsWith(";Version Info"));
        const QString day = today.toString("yyyy_MM_dd");
        QCOMPARE(TestSupport::readLines(work + "/" + day + "_Versions.csv"), QStringList {day + ";Version Info"});

        // A folder where the day file should be: the year log is still written.
        Config::ConfigurationBase::strTESTLAUF_DIR = work + "/blocked/";
        // The year log exists but is empty, so the single line counted at the end comes from this
        // call.
        putFile(work + "/blocked/" + QString::number(today.year()) + "_Log.log", "");
        // A folder can't be opened for writing, which forces the failure of the day file alone.
        QVERIFY(QDir().mkpath(work + "/blocked/" + day + "_Versions.csv"));
        LogCapture log;
        CHelper::logVersions();
        QCOMPARE(log.texts(QtCriticalMsg).size(), 1);
        QVERIFY(log.texts(QtCriticalMsg).first().startsWith("Failed to open:"));
        QCOMPARE(TestSupport::readLines(work + "/blocked/" + QString::number(today.year()) + "_Log.log").size(), 1);
    }
};

PANEL_TEST_MAIN(TestUpdaterHelper)
#include "tst_updaterhelper.moc"
