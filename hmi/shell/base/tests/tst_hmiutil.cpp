/*
 * Checks the screen measuring, the parking of the pointer and the clearing of the alarm folder in
 * HmiUtil. The screen is tested twice, once in this process and once in a child on a virtual X
 * server of known size; the child is this same program, told by an environment variable to print
 * its figures instead of running tests. The alarm tests work on a folder in the sandbox, which
 * each of them removes first, so none depends on what another left behind.
 */
#include "hmi/shell/base/hmiutil.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <cstdio>
#include <unistd.h>

namespace {

// Only the presence of this variable counts, not its value; main() looks at it before anything
// else.
const char kChildMode[] = "PANEL_HMIUTIL_SCREEN_CHILD";

// The path ends in a slash, so the tests append file names to it directly.
QString alarms()
{
    return TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Alarms/");
}

// Creates missing parent folders too. A failing QVERIFY in here marks the test as failed but
// returns only from this helper, not from the test that called it.
void touch(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Hidden entries are asked for explicitly, as QDir leaves them out otherwise. Sorting makes the
// result comparable with a fixed list.
QStringList entries(const QString &folder)
{
    QStringList list = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    list.sort();
    return list;
}

// Run inside the test's own X server: prints "width height pointerX pointerY".
int reportScreen(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    HMI::HmiUtil util;
    util.setCursorOutsideScreen();
    const QPoint pos = QCursor::pos();
    // This line is the whole interface to the parent, which compares it as text: "1280 800 1279
    // 799" for a 1280x800 display.
    std::printf("%d %d %d %d\n", util.getScreenWidth(), util.getScreenHeight(), pos.x(), pos.y());
    return 0;
}

} // namespace

class TestHmiUtil : public QObject
{
    Q_OBJECT

private slots:
    void measuresThePrimaryScreen()
    {
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        HMI::HmiUtil util;
        QCOMPARE(int(util.getScreenWidth()), size.width());
        QCOMPARE(int(util.getScreenHeight()), size.height());
        util.setCursorOutsideScreen();
        // The requested point is one past the last pixel in both directions, and here it is
        // reported back unchanged, unlike under the X server in the next test.
        QCOMPARE(QCursor::pos(), QPoint(size.width(), size.height()));
    }

    void ownScreenOf1280x800()
    {
        TestSupport::VirtualDisplay display(QSize(1280, 800));
        QVERIFY2(display.isRunning(), qPrintable(display.errorText()));

        // The platform plugin is chosen when the application object is built, so this process
        // cannot switch to xcb any more and a child has to do it.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildMode, "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display.name());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        const bool finished = child.waitForFinished(20000);
        const QByteArray out = child.readAllStandardOutput().trimmed();
        const QByteArray err = child.readAllStandardError();
        display.stop();
        QVERIFY2(finished && child.exitCode() == 0, err.constData());
        // The X server keeps the pointer on the screen: the request lands on the last pixel.
        QCOMPARE(out, QByteArray("1280 800 1279 799"));
    }

    void deleteAlarmsOnAMissingFolder()
    {
        QDir(alarms()).removeRecursively();
        HMI::HmiUtil util;
        // ignoreMessage() also expects: the test fails if a message does not arrive, and the text
        // has to match to the letter.
        QTest::ignoreMessage(QtInfoMsg, "Deleting alarams");
        QTest::ignoreMessage(QtDebugMsg, "Alarm directory not found");
        QVERIFY(!util.deleteAlarms(alarms()));
        QVERIFY(!util.deleteAlarms(QString()));
    }

    void deleteAlarmsEmptiesTheFolder()
    {
        QDir(alarms()).removeRecursively();
        QVERIFY(QDir().mkpath(alarms()));
        HMI::HmiUtil util;
        // An empty folder counts as success, in contrast to a missing one.
        QVERIFY(util.deleteAlarms(alarms()));

        for (const char *name : {"2024_3_Alarms.log", "b.txt", "sub/inner/c.log", ".hidden", ".hiddendir/x"})
            touch(alarms() + name);
        QVERIFY(util.deleteAlarms(alarms()));
        // Visible files and whole subfolders go, while entries whose name starts with a dot stay,
        // folders with their content.
        QCOMPARE(entries(alarms()), (QStringList {".hidden", ".hiddendir"}));
        QVERIFY(QFileInfo::exists(alarms() + ".hiddendir/x"));
    }

    // Links in the alarm folder go; what they lead to stays.
    void deleteAlarmsRemovesLinksOnly()
    {
        QDir(alarms()).removeRecursively();
        const QString outside = TestSupport::sandboxPath("/tmp/keep/");
        touch(outside + "inner/kept.log");
        touch(outside + "file.log");
        touch(alarms() + "a.log");
        QVERIFY(QFile::link(outside + "inner", alarms() + "folderlink"));
        QVERIFY(QFile::link(outside + "file.log", alarms() + "filelink"));
        QVERIFY(QDir().mkpath(alarms() + "sub"));
        // A link below a real subfolder checks that the recursion treats links like the top level
        // does and does not walk through them.
        QVERIFY(QFile::link(outside, alarms() + "sub/deeplink"));
        HMI::HmiUtil util;
        QVERIFY(util.deleteAlarms(alarms()));
        QCOMPARE(entries(alarms()), QStringList {});
        QVERIFY(QFileInfo::exists(outside + "inner/kept.log"));
        QVERIFY(QFileInfo::exists(outside + "file.log"));
    }

    // One entry that cannot be removed: an immutable file for root (permission bits do
    // not stop root), a file in a write-protected folder otherwise.
    void deleteAlarmsGoesOnPastAFailure()
    {
        QDir(alarms()).removeRecursively();
        touch(alarms() + "a.log");
        const bool asRoot = ::geteuid() == 0;
        const QString stuck = asRoot ? alarms() + "stuck.log" : alarms() + "locked/file.log";
        touch(stuck);
        if (asRoot) {
            if (!TestSupport::setImmutable(stuck, true))
                QSKIP("the file system has no immutable flag");
        } else {
            QVERIFY(QFile::setPermissions(alarms() + "locked", QFile::ReadOwner | QFile::ExeOwner));
        }
        HMI::HmiUtil util;
        const bool result = util.deleteAlarms(alarms());
        // The obstacle is lifted before the result is checked. A failing check would return early
        // and leave an entry that the next removeRecursively() cannot delete.
        if (asRoot)
            QVERIFY(TestSupport::setImmutable(stuck, false));
        else
            QVERIFY(QFile::setPermissions(alarms() + "locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!result);
        // The removable file is gone although the call as a whole reports false.
        QVERIFY(!QFileInfo::exists(alarms() + "a.log"));
        QVERIFY(QFileInfo::exists(stuck));
    }
};

int main(int argc, char *argv[])
{
    // The child leaves here, before the test set-up and the application object below, because
    // reportScreen() builds its own and a process may have only one.
    if (qEnvironmentVariableIsSet(kChildMode))
        return reportScreen(argc, argv);
    TestSupport::initTestProcess();
    QGuiApplication app(argc, argv);
    TestHmiUtil tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_hmiutil.moc"
