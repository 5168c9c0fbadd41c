/*
 * Checks the write test on the home folder and the repair, which runs the file system checker,
 * removes recovered cluster files and ends with another write test. The tests work on the sandbox
 * home folder, and an ordinary file in its place serves as the broken state. Whether the checker
 * ran is read from the recorded system actions.
 */
#include "hmi_commonsource/CommonCore/Common/filesystemrestore.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}

void touch(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class TestFileSystemRestore : public QObject
{
    Q_OBJECT

private slots:
    // A test before may have left an ordinary file where the folder belongs. It has to be removed
    // first, or mkpath() would fail.
    void init()
    {
        QFileInfo info(home());
        if (info.isFile())
            QFile::remove(home());
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
    }

    void writeTestOnAHealthyFolder()
    {
        HMI::FileSystemRestore restore;
        QVERIFY(restore.testFileReadWriteCheck());
        QVERIFY(!restore.isCorrupted());
        QVERIFY(!QFileInfo::exists(home() + "/testfile"));
    }

    void writeTestFailsWhenTheHomeFolderIsBroken()
    {
        // An ordinary file where the folder should be: no write succeeds, also as root.
        QVERIFY(QDir(home()).removeRecursively());
        touch(home());
        HMI::FileSystemRestore restore;
        QVERIFY(restore.isCorrupted());
        QVERIFY(QFileInfo(home()).isFile());
        // The failed write test must leave nothing next to the home path either.
        QCOMPARE(
            QDir(QFileInfo(home()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList {"quelto"});
    }

    void repairRunsTheCheckerThroughTheSeamAndRemovesClusterFiles()
    {
        // Only names directly in the home folder that end in .REC, in upper or lower case, are to
        // go. sub/D.REC lies one level deeper and x.RECX has a longer ending, so both stay.
        for (const char *name : {"A.REC", "b.rec", "C.Rec", "sub/D.REC", "x.RECX", "keep.txt"})
            touch(home() + "/" + name);
        // The list also holds the actions of earlier tests; the count lets the check below look at
        // the new ones alone.
        const int before = TestSupport::systemActions().size();

        HMI::FileSystemRestore restore;
        // Expected messages must be announced before the call, and one that does not come fails
        // the test.
        QTest::ignoreMessage(QtDebugMsg, "Repairing filesystem with: fsck.vfat -y /dev/mmcblk1p1");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Removing \\.REC file .*A\\.REC$"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Removing \\.REC file .*b\\.rec$"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Removing \\.REC file .*C\\.Rec$"));
        QVERIFY(restore.repair());

        const QStringList actions = TestSupport::systemActions().mid(before);
        QVERIFY2(actions.filter("fsck.vfat").size() == 1, qPrintable(actions.join('\n')));
        QVERIFY(actions.filter("fsck.vfat").first().contains("-y /dev/mmcblk1p1"));

        QStringList left = QDir(home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.sort();
        QCOMPARE(left, (QStringList {"keep.txt", "sub", "x.RECX"}));
        QVERIFY(QFileInfo::exists(home() + "/sub/D.REC"));
    }

    void repairReportsTheFinalWriteTest()
    {
        QVERIFY(QDir(home()).removeRecursively());
        touch(home());
        HMI::FileSystemRestore restore;
        // The checker is still started here, but the result follows the write test after it, which
        // cannot succeed on a file.
        QTest::ignoreMessage(QtDebugMsg, "Repairing filesystem with: fsck.vfat -y /dev/mmcblk1p1");
        QVERIFY(!restore.repair());
    }
};

PANEL_TEST_MAIN(TestFileSystemRestore)
#include "tst_filesystemrestore.moc"
