/*
 * Drives the backup and log export of a started backend and checks what ends up on a pretend USB
 * stick. Stub tools stand in for blkid, mount, umount and df, so a test decides whether a stick is
 * present and whether mounting works, then reads the recorded calls, the error dialogs and the
 * files written. The backend starts once for the whole class. The stubs, the machine number and
 * the archives are reset before each test function, but exported source files stay on disk from
 * one function to the next.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QRegularExpression>

using TestSupport::StubTool;

namespace {

// One line of blkid output. Its device name, sda1, has to match the folder name in mountFolder().
const QByteArray kStick = "/dev/sda1: LABEL=\"STICK\" UUID=\"1234-ABCD\" TYPE=\"vfat\"\n";

// Ends in a slash because callers append file names directly.
QString mountFolder()
{
    return Config::Configuration::m_strDISK_USB + "/sda1/";
}

// Creates missing parent folders first. A failed QVERIFY2 returns from this helper only: the test
// is marked as failed, but its caller carries on.
void writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// The word boundary keeps the tools apart: "mount " is not found inside "umount ", as no boundary
// lies between u and m. Tests that use this compare counts taken before and after a step.
QStringList recorded(const char *tool)
{
    return TestSupport::systemActions().filter(QRegularExpression(QString("\\b%1 ").arg(tool)));
}

// Hidden files are included so that a leftover archive whose name starts with a dot is noticed
// too. A folder that does not exist gives an empty list.
QStringList archives()
{
    return QDir(mountFolder()).entryList({"*.tar"}, QDir::Files | QDir::Hidden);
}

void clearArchives()
{
    for (const QString &name : archives())
        QFile::remove(mountFolder() + name);
}

// A "tar" that leaves a partial archive and fails.
void installFailingTar()
{
    const QString path = TestSupport::stubFolder() + "/tar";
    // The script writes to its second argument, so the backup has to pass the archive path in that
    // place for the partial file to appear.
    writeFile(path, "#!/bin/sh\necho partial > \"$2\"\nexit 2\n");
    // writeFile() sets no execute permission, and without it the script could not be run as a
    // program.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

} // namespace

// The backup and the log export onto a stick, reached through the home screen.
class TestBackup : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Set in initTestCase() once the backend runs, and not deleted by this class.
    ExternalStorage::usbManagement *m_usb = nullptr;

    static QStringList errorDialogs()
    {
        return VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog");
    }

    // No stick means a blkid that succeeds and prints nothing. The device list has to be updated
    // after the stub is swapped, or the backend would still hold the earlier state.
    void setStick(bool present)
    {
        StubTool::install("blkid", {present ? kStick : QByteArray(), "", 0});
        m_usb->updateDeviceList(QString());
    }
    static void setMachineNumber(const QString &number)
    {
        // Changes one key in a copy of all values and hands the whole map back, so the other
        // settings, such as the language, are kept.
        QMap<QString, QString> values = Config::Configuration::getValues();
        values.insert("MaschinenNr", number);
        Config::Configuration::setValues(values);
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        writeFile(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=en_GB\n");
        // The file that backupWithTar() later looks for inside the archive.
        writeFile(Config::Constants::strDATA_DIR + "backup-fixture.txt", "data");
        StubTool::install("free");
        m_fixture.start();
        QVERIFY(VorlaFixture::BackendFixture::mainWindow());
        m_usb = CBackend::getHomeScreenObject()->getUsbManagementBackend();
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init()
    {
        VorlaFixture::BackendFixture::clearHomePageCalls();
        StubTool::install("mount");
        StubTool::install("umount");
        // Drops the stub left by failedTarLeavesNoArchive(), so that the other backups create real
        // archives.
        StubTool::remove("tar");
        setMachineNumber("202.01.001.15");
        // The tests expect exactly one archive or none, so one from an earlier test would upset
        // their counts.
        clearArchives();
    }

    void backupWithoutStick()
    {
        setStick(false);
        // The count must not change: with no stick the backup has to give up before it tries to
        // mount.
        const int mounts = recorded("mount").size();
        QCOMPARE(HMI::CHelper::BackupData(), false);
        QCOMPARE(errorDialogs(), QStringList {"ErrorNoRemoveableDevice"});
        QCOMPARE(recorded("mount").size(), mounts);
    }

    void backupMountRefused()
    {
        setStick(true);
        // Replaces the working mount from init() with one that prints an error and exits with a
        // non-zero status.
        StubTool::install("mount", {"", "mount: no medium\n", 32});
        QCOMPARE(HMI::CHelper::BackupData(), false);
        QCOMPARE(errorDialogs(), QStringList {"ProblemWithThisUSB"});
        QCOMPARE(archives(), QStringList {});
    }

    void backupWithTar()
    {
        setStick(true);
        // After a successful backup the count must be unchanged, which means the backup itself
        // does not unmount the stick. After a failed tar it must rise by one.
        const int umounts = recorded("umount").size();
        QVERIFY(HMI::CHelper::BackupData());
        const QStringList written = archives();
        QCOMPARE(written.size(), 1);
        QVERIFY2(QRegularExpression("^202\\.01\\.001\\.15_\\d{4}_\\d{2}_\\d{2}_\\d{4}_Vorla\\.tar$")
                     .match(written.first())
                     .hasMatch(),
                 qPrintable(written.first()));
        QProcess list;
        list.start("tar", {"-tf", mountFolder() + written.first()});
        QVERIFY(list.waitForFinished(30000));
        // Searches for part of a path, so any folders in front of "home" in the archive make no
        // difference.
        QVERIFY(list.readAllStandardOutput().contains("home/quelto/P_Vorla_17/Data/backup-fixture.txt"));
        QCOMPARE(recorded("umount").size(), umounts);
        QCOMPARE(errorDialogs(), QStringList {});
    }

    void failedTarLeavesNoArchive()
    {
        setStick(true);
        installFailingTar();
        const int umounts = recorded("umount").size();
        QCOMPARE(HMI::CHelper::BackupData(), false);
        // The stub has already written "partial" by the time it fails, so an empty list shows that
        // the backup deleted the file again.
        QCOMPARE(archives(), QStringList {});
        QCOMPARE(recorded("umount").size(), umounts + 1);
    }

    void machineNumberStaysInTheStickFolder()
    {
        setStick(true);
        // Used unchanged in a path, this number would put the archive two levels above the stick's
        // folder. Each slash becomes an underscore and the dots stay, giving ".._.._x". archives()
        // looks only in the stick's folder, so one hit there proves the place as well as the name.
        setMachineNumber("../../x");
        QVERIFY(HMI::CHelper::BackupData());
        const QStringList written = archives();
        QCOMPARE(written.size(), 1);
        QVERIFY2(written.first().startsWith(".._.._x_") && written.first().endsWith("_Vorla.tar"),
                 qPrintable(written.first()));
    }

    void fileNameComponent_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("component");
        QTest::newRow("number") << "202.01.001.15"
                                << "202.01.001.15";
        // Stays empty and gets no substitute. logExportSerialAsFolder() shows what that does to
        // the path.
        QTest::newRow("empty") << ""
                               << "";
        // "." and ".." on their own name folders, so the whole value turns into a single
        // underscore. Dots inside a longer value are kept.
        QTest::newRow("dot") << "."
                             << "_";
        QTest::newRow("dot dot") << ".."
                                 << "_";
        QTest::newRow("path") << "../../x"
                              << ".._.._x";
        QTest::newRow("slash") << "A/B"
                               << "A_B";
        // The last two bytes are one character in UTF-8, so they give one underscore: a, blank, b,
        // umlaut becomes "a_b_".
        QTest::newRow("blank and umlaut") << QString::fromUtf8("a b\xc3\xa4") << "a_b_";
    }
    void fileNameComponent()
    {
        QFETCH(QString, value);
        QFETCH(QString, component);
        QCOMPARE(HMI::CHelper::fileNameComponent(value), component);
    }

    void logExport()
    {
        using C = Config::Constants;
        const QString project = Config::Configuration::m_strPROJECT_DIR;
        writeFile(C::strALARM_DIR + "a.log");
        writeFile(C::strALARM_DIR + "2025/old.log");
        writeFile(C::strTESTLAUF_DIR + "l.log");
        writeFile(C::strDATA_DIR + "d.csv");
        writeFile(C::strPROG_DIR + "p.csv");
        writeFile(C::strPLC_DIR + "LogConfig/lc.cfg");
        writeFile(C::strPLC_DIR + "Config/c.cfg");
        // From the project folder itself only visible files directly in it are exported: top.txt
        // is copied, while .hidden and sub are not.
        writeFile(project + "top.txt");
        writeFile(project + ".hidden");
        writeFile(project + "sub/inner.txt");

        const QString stick = TestSupport::sandboxPath("/tmp/quelto/USB/export1/");
        QVERIFY(QDir().mkpath(stick));
        HMI::VWVariables::setMaschine_SerienNr("202.01.001.15");
        QVERIFY(HMI::CHelper::SaveLog(stick));

        const QString base = stick + "Vorla/Velmora/LogExport/202.01.001.15/";
        const QStringList stamps = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(stamps.size(), 1);
        QVERIFY(QRegularExpression("^\\d{4}_\\d{2}_\\d{2}_\\d{4}$").match(stamps.first()).hasMatch());
        const QString root = base + stamps.first();
        // The target folders have names of their own: what lies in strTESTLAUF_DIR arrives under
        // Log, for instance. The file in 2025 shows that subfolders come along.
        for (const char *file : {"/Alarms/a.log", "/Alarms/2025/old.log", "/Log/l.log", "/Data/d.csv", "/Prog/p.csv",
                                 "/PLC/LogConfig/lc.cfg", "/PLC/Config/c.cfg", "/top.txt", "/Configuration.ini"})
            QVERIFY2(QFile::exists(root + file), file);
        QVERIFY(!QFile::exists(root + "/.hidden"));
        QVERIFY(!QFile::exists(root + "/sub"));

        // A missing source is skipped.
        QVERIFY(QDir(C::strPROG_DIR).removeRecursively());
        // A second stick, because the first already holds a Prog folder and an export in the same
        // minute would use the same time stamp.
        const QString stick2 = TestSupport::sandboxPath("/tmp/quelto/USB/export2/");
        QVERIFY(QDir().mkpath(stick2));
        QVERIFY(HMI::CHelper::SaveLog(stick2));
        const QString base2 = stick2 + "Vorla/Velmora/LogExport/202.01.001.15/";
        const QStringList stamps2 = QDir(base2).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(stamps2.size(), 1);
        QVERIFY(QFile::exists(base2 + stamps2.first() + "/Data/d.csv"));
        QVERIFY(!QFileInfo::exists(base2 + stamps2.first() + "/Prog"));
    }

    void logExportFailures()
    {
        // A plain file where the serial's folder goes.
        const QString stick = TestSupport::sandboxPath("/tmp/quelto/USB/export3/");
        // With a file of that name in place, the folder for the export cannot be created.
        writeFile(stick + "Vorla/Velmora/LogExport/202.01.001.15", "in the way");
        HMI::VWVariables::setMaschine_SerienNr("202.01.001.15");
        QCOMPARE(HMI::CHelper::SaveLog(stick), false);

        // A missing mount path copies nothing.
        const QString missing = TestSupport::sandboxPath("/tmp/quelto/USB/absent/");
        // The export must not create the mount path itself, or the copy would land on the local
        // disk instead of a stick.
        QCOMPARE(HMI::CHelper::SaveLog(missing), false);
        QVERIFY(!QFileInfo::exists(missing));
    }

    // Folder links in the exported folders: one back into the copy is left out, one
    // to another folder is followed; a stick inside an exported folder gets no copy
    // of that folder. Each refusal warns once and the export reports the failure.
    void logExportFolderLinks()
    {
        using C = Config::Constants;
        const QString outside = TestSupport::sandboxPath("/tmp/outside");
        writeFile(C::strDATA_DIR + "d.csv");
        writeFile(outside + "/o.csv");
        // The link points at the folder that contains it, so following it would never end.
        // cleanPath() takes off the trailing slash.
        QVERIFY(QFile::link(QDir::cleanPath(C::strDATA_DIR), C::strDATA_DIR + "loop"));
        QVERIFY(QFile::link(outside, C::strDATA_DIR + "ext"));
        writeFile(C::strPROG_DIR + "p.csv");
        // Lies inside Prog, so copying Prog would mean copying the export into itself.
        const QString stick = C::strPROG_DIR + "stick/";
        QVERIFY(QDir().mkpath(stick));
        HMI::VWVariables::setMaschine_SerienNr("7");

        // Has to be announced before the export runs. QtTest fails the test if an announced
        // message does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("leads back into the copy.*/loop\"$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("target lies inside it"));
        const bool saved = HMI::CHelper::SaveLog(stick);
        // The links go before the result is checked, because a failed check returns at once and
        // would leave the loop in the data folder for later exports.
        QFile::remove(C::strDATA_DIR + "loop");
        QFile::remove(C::strDATA_DIR + "ext");
        QVERIFY(!saved);

        const QString base = stick + "Vorla/Velmora/LogExport/7/";
        const QStringList stamps = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(stamps.size(), 1);
        const QString root = base + stamps.first();
        QDirIterator it(root + "/Data", QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList data;
        // The 6 is the length of "/Data/", so root + "/Data/ext/o.csv" becomes "ext/o.csv".
        while (it.hasNext())
            data << it.next().mid(root.size() + 6);
        data.sort();
        QVERIFY2(data.contains("d.csv") && data.contains("ext/o.csv"), qPrintable(data.join(", ")));
        QVERIFY2(data.filter("loop").isEmpty(), qPrintable(data.join(", ")));
        QVERIFY(!QFileInfo::exists(root + "/Prog"));
        // A refused folder does not stop the export of the others.
        QVERIFY(QFileInfo::exists(root + "/Log"));
        // The stick lies in an exported folder, so the next test would otherwise copy it along
        // with Prog.
        QVERIFY(QDir(stick).removeRecursively());
    }

    void logExportSerialAsFolder_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("folder");
        QTest::newRow("slash") << "A/B"
                               << "LogExport/A_B/";
        // An empty serial leaves an empty path segment, which the file system ignores: the time
        // stamp folder then sits directly in LogExport.
        QTest::newRow("empty") << ""
                               << "LogExport//";
    }
    void logExportSerialAsFolder()
    {
        QFETCH(QString, serial);
        QFETCH(QString, folder);
        // Static, so it counts on across the data rows: each row gets its own stick and finds
        // exactly one time stamp folder.
        static int n = 0;
        const QString stick = TestSupport::sandboxPath(QString("/tmp/quelto/USB/serial%1/").arg(++n));
        QVERIFY(QDir().mkpath(stick));
        AppService::setValue("Maschine.SerienNr", serial);
        QVERIFY(HMI::CHelper::SaveLog(stick));
        const QString base = stick + "Vorla/Velmora/" + folder;
        const QStringList stamps = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(stamps.size(), 1);
        // This test does not write d.csv itself. It relies on the log export tests above having
        // left it in the data folder.
        QVERIFY(QFile::exists(base + stamps.first() + "/Data/d.csv"));
    }

    void memoryPageWithStick()
    {
        setStick(true);
        // The row's last column is the stick's mount folder, and its Size column is the value
        // expected in Usb.TotalSize.
        StubTool::install("df",
                          {"Filesystem Size Used Avail Use% Mounted on\n"
                           "/dev/sda1 7.5G 1.0G 6.5G 14% "
                               + mountFolder().toUtf8() + "\n",
                           "", 0});
        CBackend::getHomeScreenObject()->getMemoryUsageBackend()->updateMemoryUsage();
        QCOMPARE(AppService::getValue("Usb.Connected").toBool(), true);
        QCOMPARE(AppService::getValue("Usb.TotalSize").toString(), QString("7.5G"));
        // The page may mount the stick to measure it but has to release it again: one mount, one
        // umount.
        QCOMPARE(StubTool::calls("mount").size(), 1);
        QCOMPARE(StubTool::calls("umount").size(), 1);
    }
};

PANEL_GUI_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
