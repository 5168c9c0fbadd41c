/*
 * Checks CRestoreBackup on a sandboxed panel home, with archives made by the real Backup class, by
 * tar, by Python or by CraftedTar. The common pattern is to fill the home, make an archive, change
 * the home, restore, and compare snapshots. A successful restore must bring back the backed-up
 * part, and a refused or failed one must leave the home as it was. A restore cut off in between
 * must be finished or rolled back by the next program start. Static hooks for free space, machine
 * type, image version and stop points steer the paths; init() sets the common ones, and tests that
 * set a stop point clear it again.
 */
#include "display/Backend/variants.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/restorebackup.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "hmi_commonsource/CommonCore/Common/tests/craftedtar.h"
#include "testing/support/sandboxprocess.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/ZipLibLibary/ziplibrary.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

QString root()
{
    return TestSupport::sandboxRoot();
}
QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
// The restore's working folder lies inside the home itself, so a finished restore has to remove it
// or the comparisons of the home would fail.
QString work()
{
    return home() + "/RecoverBackup/";
}
QString logFolder()
{
    return home() + "/P_Vorla_17/Log/";
}
QString mountPath()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
}
// Archives and their sources are kept here, away from the home folder whose contents are compared.
QString outside()
{
    return TestSupport::sandboxPath("/tmp/outside");
}
// The traceability log lies outside the home folder here, so that a refused restore
// can be seen to leave the home folder byte for byte as it was.
QString eichungFolder()
{
    return TestSupport::sandboxPath("/tmp/eichung/");
}
// Named after the real date; init() therefore puts the test clock on the same day.
QString eichungFile()
{
    return eichungFolder() + HMI::CLogMessage::fileName(HMI::CLogMessage::LogFile::Eichung, QDate::currentDate());
}
QString eichung()
{
    return QString::fromUtf8(fileBytes(eichungFile()));
}

using Files = QMap<QString, QByteArray>;

// Both entries must be in an archive's listing, otherwise it is refused with code 3; see
// classCheck_data().
const QString kRequired1 = QStringLiteral("start-app.sh");
const QString kRequired2 = QStringLiteral("codesys/data/PlcLogic/Application/Application.app");
const QString kOtherType = QStringLiteral("galvory 610");
// What the hook set in init() reports as this panel's type. A backup that names kOtherType differs
// from it and leads to the question.
const QString kInstalledType = QStringLiteral("galvory 608 q-drive Plus");

// Every file below a folder (hidden ones included) with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Sees files only: an empty folder does not show, and a link to a file appears with the bytes
    // of its target. Use tree() where these differences matter.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return files;
}

// The part of a snapshot that a restore replaces: no hidden names, no "*.REC", nothing
// under "Update/" or "RecoverBackup/".
QMap<QString, QByteArray> restorable(const QMap<QString, QByteArray> &files)
{
    // Apply it to both sides of a comparison, since what it filters out may rightly differ after a
    // restore.
    QMap<QString, QByteArray> kept;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString &name = it.key();
        // "/." finds hidden names below the top folder, and it drops everything inside a hidden
        // folder too.
        if (name.startsWith('.') || name.contains("/.") || name.endsWith(".REC") || name.startsWith("Update/")
            || name.startsWith("RecoverBackup/"))
            continue;
        kept.insert(name, it.value());
    }
    return kept;
}

// Gives the exit code, or -1 when the program does not start, crashes or needs more than 60
// seconds. A comparison with 0 thus covers each of these failures.
int run(const QString &program, const QStringList &arguments, const QString &folder = QString())
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Every entry below a folder: files with their bytes, folders, links with their
// targets (never followed); what "home unchanged" compares.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray value;
        // Has to be asked before isDir(), which follows the link and would record a link to a
        // folder as a plain folder.
        if (info.isSymLink())
            value = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            value = "folder";
        else
            value = "file " + fileBytes(path);
        entries.insert(QDir(folder).relativeFilePath(path), value);
    }
    return entries;
}

// A TAR of the members under root (names relative to it), made by tar itself.
void tarOf(const QString &file, const QString &root, const QStringList &members, const QStringList &options = {},
           bool append = false)
{
    QStringList arguments {"-C", root};
    // "--" ends the options, so a member name that starts with a dash stays a name. With append,
    // the members go behind those already in the file, which allows contents that no single folder
    // could supply.
    arguments << options << (append ? "-rf" : "-cf") << file << "--" << members;
    QCOMPARE(run("tar", arguments), 0);
}

// The byte offset of the header of a member, as "tar -R" gives its block.
qint64 headerOffset(const QString &file, const QString &member)
{
    QProcess process;
    process.start("tar", {"-tvR", "-f", file});
    process.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        // The blank before the name keeps a longer path with the same ending from matching.
        if (line.endsWith(" " + member)) {
            const QRegularExpressionMatch match = QRegularExpression("^block (\\d+):").match(line);
            // tar counts in blocks of 512 bytes, so a header in block 12 starts at byte 6144.
            if (match.hasMatch())
                return match.captured(1).toLongLong() * 512;
        }
    }
    // Also the result when tar fails, so callers check the offset before they cut.
    return -1;
}

// A zip written by Python: entries in the given order, stored, names as given.
void pythonZip(const QString &zip, const QStringList &names)
{
    // Python takes names as they are given, so an archive can hold "../x", or both "Data" and
    // "Data/x". The entries are stored without compression, so their text can be found and altered
    // in the file.
    QStringList arguments {"-c",
                           "import sys, zipfile\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                           "    for n in sys.argv[2:]:\n"
                           "        z.writestr(zipfile.ZipInfo(n), ('content of ' + n).encode())\n",
                           zip};
    QCOMPARE(run("python3", arguments + names), 0);
}

// Records the main window's busy indicator.
class BusyRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList events;
    // Invokable so that it can be called by name on the root object, for which initTestCase()
    // installs this recorder.
    Q_INVOKABLE void startBusyIndicator() { events << "start"; }
    Q_INVOKABLE void stopBusyIndicator() { events << "stop"; }
};

} // namespace

// The message box and the stick manager are made anew for each test, while the busy recorder lives
// as long as the test object and has just its events cleared.
class TestRestoreBackup : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;
    // Plays the user: a test answers the open question by emitting its closeRequested signal with
    // a button value.
    HMI::CMessageBoxDialog *box = nullptr;
    BusyRecorder busy;

    void clearFolder(const QString &folder)
    {
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }

    // A panel home with the required entries, the edge bander's class folder, the
    // updater's folder, a cluster file, hidden entries and some data.
    void panelHome()
    {
        putFile(home() + "/" + kRequired1, "#!/bin/sh\n");
        putFile(home() + "/" + kRequired2, "application");
        putFile(home() + "/Vorla/Vorla", "program");
        putFile(home() + "/Vorla/data/table.csv", "1;2;3");
        putFile(home() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=1234.5\n");
        putFile(home() + "/Update/package.txt", "update before");
        putFile(home() + "/x.REC", "cluster before");
        putFile(home() + "/.hidden", "hidden before");
        putFile(home() + "/.config/settings", "hidden folder");
        putFile(home() + "/notes.txt", "notes before");
        // Loads the machine number into the static configuration, from which makeBackup() gets its
        // file name.
        Config::Configuration::Read(home() + "/P_Vorla_17/Configuration.ini");
    }

    // Deletes, changes and adds files, inside and outside what a restore replaces.
    void changeHome()
    {
        // One file is deleted, one changed and two are added, so a restore has to bring back,
        // revert and remove. The last three lines change things that some or all archive forms
        // leave alone.
        QVERIFY(QFile::remove(home() + "/Vorla/data/table.csv"));
        putFile(home() + "/notes.txt", "notes after");
        putFile(home() + "/added.txt", "added");
        putFile(home() + "/Added/inside.txt", "added folder");
        putFile(home() + "/Update/package.txt", "update after");
        putFile(home() + "/x.REC", "cluster after");
        putFile(home() + "/.hidden", "hidden after");
    }

    // Runs the real backup onto the scripted stick; returns the file on the stick.
    QString makeBackup(bool encrypted = true, bool coreFiles = false, bool zipLimitLowered = false)
    {
        // Core files make the backup produce a "_FullBackup" wrapper around the machine archive.
        if (coreFiles) {
            putFile(logFolder() + "CoreDumps/core.1", "first core");
            putFile(logFolder() + "CoreDumps/core.2", "second core");
        }
        // With a limit of 8 bytes even the start script, 10 bytes long, is too large for a zip, so
        // the backup switches to tar.
        if (zipLimitLowered)
            ZipLibrary::setMaxSizeForTest(8);
        Backup backup(usb);
        backup.setEncrypted(encrypted);
        const Backup::ErrorCode code = backup.creatBackup(home(), logFolder() + "CoreDumps");
        // Put back before the early return, so that a failed backup does not leave the low limit
        // behind.
        ZipLibrary::setMaxSizeForTest(200000000);
        // An empty name tells the caller that no backup was made; a path built from the folder
        // alone would look like a result.
        if (code != Backup::NoError)
            return QString();
        return mountPath() + backup.getMachineBackupFileName();
    }

    // A zip machine archive of a folder prepared by the test.
    QString zipOf(const QString &folder, const QString &name)
    {
        const QString zip = outside() + "/" + name;
        if (!ZipManager::ZipDirectory(folder, zip, ZipManager::Overwrite, true))
            return QString();
        return zip;
    }

    // A source folder with what every machine archive holds, and more files.
    QString archiveSource(const QMap<QString, QByteArray> &more = {})
    {
        // Built from nothing on each call, so entries of an earlier archive cannot slip into the
        // next one.
        const QString folder = outside() + "/source";
        QDir(folder).removeRecursively();
        putFile(folder + "/" + kRequired1, "#!/bin/sh\n");
        putFile(folder + "/" + kRequired2, "application");
        putFile(folder + "/Vorla/Vorla", "program");
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            putFile(folder + "/" + it.key(), it.value());
        return folder;
    }

    // Backup with a versions file of another machine type, a day later than its own.
    QString backupOfOtherType()
    {
        // The backup holds its own versions file for today. The versions file with the newest day
        // decides, so one dated tomorrow makes the archive count as kOtherType.
        putFile(logFolder() + QDate::currentDate().addDays(1).toString("yyyy_MM_dd") + "_Versions.csv",
                ("MachineType;" + kOtherType + "\n").toUtf8());
        return makeBackup();
    }

private slots:
    void initTestCase()
    {
        ZipTest::setTestKeys();
        HMI::CLogMessage::setLogFolder([] { return eichungFolder(); });
        // Must be undone in cleanupTestCase(), because the pointer is static and the recorder is a
        // member that goes away with the test object.
        CBackendBase::m_rootObject = &busy;
    }

    void cleanupTestCase() { CBackendBase::m_rootObject = nullptr; }

    void init()
    {
        clearFolder(home());
        clearFolder(mountPath());
        clearFolder(outside());
        clearFolder(eichungFolder());
        QDir(TestSupport::sandboxPath("/tmp/Backup")).removeRecursively();
        QVERIFY(QDir().mkpath(logFolder()));
        Config::ConfigurationBase::strTESTLAUF_DIR = logFolder();
        Config::Configuration::setValues({});
        // Today with a fixed time: names made from the test clock and names made from the system
        // date then carry the same day.
        Platform::setLocalDateTimeForTest(QDateTime(QDate::currentDate(), QTime(14, 25, 30)));
        ZipLibrary::setMaxSizeForTest(200000000);
        Backup::setTmpSpaceReader([] { return Backup::TmpSpace {qint64(1) << 40, -1}; });
        // 1 TiB of reported room, so that the space check passes unless a test replaces this
        // reader.
        CRestoreBackup::setFreeSpaceReader([](const QString &) { return qint64(1) << 40; });
        CRestoreBackup::setInstalledMachineTypeName([] { return kInstalledType; });
        // The installed version against which the rows of imageCheck_data() count as newer or
        // older.
        CBackendBase::setImageVersionForTest("2.1");
        busy.events.clear();
        usb = new FakeUsbManagement(this);
        usb->addStick("STICK", "/dev/sda1", mountPath());
        usb->freeSpaceMB = 1024;
        box = new HMI::CMessageBoxDialog();
    }

    // Also runs after a failed test. The hooks are static, so a value that a test left in them
    // would reach whatever runs next.
    void cleanup()
    {
        delete box;
        box = nullptr;
        delete usb;
        usb = nullptr;
        Backup::setTmpSpaceReader({});
        CRestoreBackup::setFreeSpaceReader({});
        CBackendBase::setImageVersionForTest(QString());
        Platform::setLocalDateTimeForTest(QDateTime());
    }

    void roundTrip_data()
    {
        // The suffix is checked against the file that was really made, so a row cannot pass by
        // testing another form than its name says.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("tarForm");
        QTest::newRow("bin") << "bin"
                             << "_Vorla.bin" << false;
        QTest::newRow("plain zip") << "zip"
                                   << "_Vorla.zip" << false;
        QTest::newRow("FullBackup zip") << "fullzip"
                                        << "_FullBackup.zip" << false;
        QTest::newRow("tar") << "tar"
                             << "_Vorla.tar" << true;
        QTest::newRow("FullBackup tar") << "fulltar"
                                        << "_FullBackup.tar" << true;
        // No product of the backup but a plain tar of the whole home folder, hidden and "Update"
        // entries included.
        QTest::newRow("Vorla's own tar") << "hometar"
                                         << "x.tar" << true;
    }

    void roundTrip()
    {
        QFETCH(QString, form);
        QFETCH(QString, suffix);
        QFETCH(bool, tarForm);
        panelHome();
        QString file;
        if (form == "hometar") {
            file = outside() + "/x.tar";
            QCOMPARE(run("tar", {"-C", root(), "-cf", file, "home/quelto"}), 0);
        } else {
            // The form's name selects the switches: "zip" alone is not enciphered, a leading
            // "full" adds core files, and a trailing "tar" lowers the zip limit.
            file = makeBackup(form != "zip", form.startsWith("full"), form.endsWith("tar"));
        }
        QVERIFY2(file.endsWith(suffix), qPrintable(file));
        // Taken after the backup, because making one changes the home: core files are removed, or
        // a note about missing ones is added.
        const QMap<QString, QByteArray> backedUp = restorable(snapshot(home()));
        const QByteArray updateBackedUp = fileBytes(home() + "/Update/package.txt");
        changeHome();
        // Lies in the one folder that both forms treat gently: the zip forms write their own
        // entries back into it, but must not delete this file.
        putFile(home() + "/Update/new.txt", "new in update");

        CRestoreBackup restore;
        QCOMPARE(restore.restoreBackup(file), CRestoreBackup::NoError);

        const QMap<QString, QByteArray> after = snapshot(home());
        // Compares both ways: deleted and changed files are back, and the added ones are gone.
        QCOMPARE(restorable(after), backedUp);
        // The kept entries.
        QCOMPARE(fileBytes(home() + "/x.REC"), QByteArray("cluster after"));
        QCOMPARE(fileBytes(home() + "/Update/new.txt"), QByteArray("new in update"));
        QVERIFY(QFileInfo::exists(home() + "/.config/settings"));
        // The TAR forms leave Update alone, the ZIP forms restore it.
        QCOMPARE(fileBytes(home() + "/Update/package.txt"), tarForm ? QByteArray("update after") : updateBackedUp);
        // A tar holds hidden files and brings them back. The zip forms do not contain them, so
        // nothing is asked of their content.
        QVERIFY(!tarForm || fileBytes(home() + "/.hidden") == QByteArray("hidden before"));
        QVERIFY(!QFileInfo::exists(work()));
        QVERIFY2(eichung().contains("Restoring from backup file " + file), qPrintable(eichung()));
        // The root file system has to be remounted writable before files can be replaced.
        QVERIFY(TestSupport::systemActions().join('\n').contains("sudo mount -o remount,rw /"));
    }

    // Code 6 stands for a damaged archive as well as for too little room, so refusals() tells the
    // latter by its log message.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("zip wrapper with two archives") << "two" << 3;
        QTest::newRow("unknown suffix") << "doc" << 3;
        QTest::newRow("missing file") << "missing" << 1;
        QTest::newRow("missing home") << "nohome" << 2;
        QTest::newRow("zip with a corrupted last entry") << "corrupt" << 6;
        QTest::newRow("tar cut short") << "short" << 6;
        QTest::newRow("zip naming ../x") << "dotdot" << 3;
        QTest::newRow("zip naming /etc/x") << "absolute" << 3;
        QTest::newRow("too little space") << "space" << 6;
    }

    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        panelHome();
        QString file = outside() + "/backup.zip";
        CRestoreBackup restore;
        if (kind == "two") {
            // Two machine archives in one wrapper leave open which to restore, so the file is
            // refused.
            putFile(outside() + "/wrap/a.bin", "one");
            putFile(outside() + "/wrap/b.zip", "two");
            putFile(outside() + "/wrap/core.1", "core");
            file = zipOf(outside() + "/wrap", "w_FullBackup.zip");
        } else if (kind == "doc") {
            file = outside() + "/x.doc";
            putFile(file, "a document");
        } else if (kind == "missing") {
            file = outside() + "/gone.zip";
        } else if (kind == "nohome") {
            file = zipOf(archiveSource(), "b.zip");
            // The archive is valid here; just the folder to restore into does not exist.
            restore.setTargetDir(home() + "/absent");
        } else if (kind == "corrupt") {
            pythonZip(file, {kRequired1, kRequired2, "Vorla/Vorla", "zz/last.txt"});
            QByteArray bytes = fileBytes(file);
            // The text with "content of" in front occurs in the entry's data and not in its name,
            // so the directory stays intact.
            const int at = bytes.indexOf("content of zz/last.txt");
            QVERIFY(at > 0);
            // One changed letter keeps all sizes but breaks the entry's checksum. The listing
            // still works; only reading the last entry reveals the damage.
            bytes[at + 3] = 'X';
            putFile(file, bytes);
        } else if (kind == "short") {
            // A machine archive whose required entries come first, cut inside the
            // large file that follows.
            const QString source = TestSupport::sandboxPath("/tmp/tarroot");
            QDir(source).removeRecursively();
            putFile(source + "/home/quelto/" + kRequired1, "#!/bin/sh\n");
            putFile(source + "/home/quelto/" + kRequired2, "application");
            putFile(source + "/home/quelto/Vorla/Vorla", "program");
            putFile(source + "/home/quelto/large.dat", ZipTest::someBytes(200000));
            file = outside() + "/short.tar";
            QCOMPARE(run("tar",
                         {"-C", source, "-cf", file, "home/quelto/" + kRequired1, "home/quelto/" + kRequired2,
                          "home/quelto/Vorla/Vorla", "home/quelto/large.dat"}),
                     0);
            // The small members take a few KiB, so 100000 bytes end inside the 200000 bytes of the
            // large file, after the required entries.
            QVERIFY(QFile::resize(file, 100000));
        } else if (kind == "dotdot" || kind == "absolute") {
            // The required entries are present, so the name of the last entry is the one reason
            // left for a refusal.
            pythonZip(file, {kRequired1, kRequired2, "Vorla/Vorla", kind == "dotdot" ? "../x" : "/etc/x"});
        } else if (kind == "space") {
            file = zipOf(archiveSource({{"big.dat", ZipTest::someBytes(100000)}}), "b.zip");
            const qint64 removable = 4096; // far less than the archive unpacks to
            CRestoreBackup::setFreeSpaceReader([removable](const QString &) { return removable; });
        }
        // Taken once the archive and the hooks are ready, directly before the restore, so that any
        // difference comes from the restore itself.
        const QMap<QString, QByteArray> before = snapshot(home());
        // A missing backup file must not even start a log file, so its existence before and after
        // is compared.
        const bool logged = QFileInfo::exists(eichungFile());
        LogCapture log;

        QCOMPARE(int(restore.restoreBackup(file)), code);

        QCOMPARE(snapshot(home()), before);
        QVERIFY(!QFileInfo::exists(work()));
        if (kind == "missing")
            QCOMPARE(QFileInfo::exists(eichungFile()), logged);
        if (kind == "space")
            QVERIFY(log.contains("Not enough space to restore"));
        // Neither the absolute name nor the one with ".." may have created a file outside the home
        // folder.
        QVERIFY(!QFileInfo::exists(TestSupport::sandboxPath("/etc/x")));
        QVERIFY(!QFileInfo::exists(home() + "/../x"));
    }

    // Archives that pass every listing check but cannot be extracted whole, and
    // archives with links: the restore fails and the home folder is as it was.
    void failedExtractionKeepsHome_data()
    {
        // Code 6 is a failed extraction and 3 a refusal by content: links are turned down even
        // though tar could unpack them.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("tar: a file where a folder must go") << "tar conflict" << 6;
        QTest::newRow("tar: stopped by the file-size limit") << "tar limit" << 6;
        QTest::newRow("tar: symbolic links to outside") << "tar symlink" << 3;
        QTest::newRow("tar: hard link") << "tar hardlink" << 3;
        QTest::newRow("tar: cut at a member boundary") << "tar boundary" << 6;
        QTest::newRow("zip: a file where a folder must go") << "zip conflict" << 6;
    }

    void failedExtractionKeepsHome()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        panelHome();
        putFile(home() + "/Alarms/2024_03.csv", "alarms before");
        putFile(home() + "/P_Vorla_17/Data/prog.csv", "data before");
        putFile(outside() + "/secret.ini", "outside configuration");

        const QString source = TestSupport::sandboxPath("/tmp/tarroot");
        QDir(source).removeRecursively();
        const QString sourceHome = source + "/home/quelto/";
        // All contents differ from those of panelHome(), so a single file left over from a broken
        // restore shows up in the comparison.
        putFile(sourceHome + kRequired1, "#!/bin/sh\nrestored\n");
        putFile(sourceHome + kRequired2, "restored application");
        putFile(sourceHome + "Vorla/Vorla", "restored program");
        putFile(sourceHome + "P_Vorla_17/Configuration.ini", "MaschinenNr=9\n");
        const QStringList base {"home/quelto/" + kRequired1, "home/quelto/" + kRequired2, "home/quelto/Vorla/Vorla",
                                "home/quelto/P_Vorla_17/Configuration.ini"};
        QString file = outside() + "/backup.tar";
        rlim_t limit = 0;
        if (kind == "tar conflict") {
            putFile(sourceHome + "Data", "a file");
            tarOf(file, source, base + QStringList {"home/quelto/Data"});
            // The same name first goes in as a file and is then appended as a folder with content.
            // Listing that works, but extracting "Data/x" needs a folder where "Data" already lies
            // as a file.
            QVERIFY(QFile::remove(sourceHome + "Data"));
            putFile(sourceHome + "Data/x", "inside a folder");
            tarOf(file, source, {"home/quelto/Data/x"}, {}, true);
        } else if (kind == "tar limit") {
            putFile(sourceHome + "big.dat", QByteArray(6 * 1024 * 1024, 'b'));
            tarOf(file, source, base + QStringList {"home/quelto/big.dat"});
            // 4 MiB are too few for the 6 MiB member, so tar fails while writing it, after the
            // smaller members are out.
            limit = rlim_t(4) * 1024 * 1024;
        } else if (kind == "tar symlink") {
            QVERIFY(QFile::remove(sourceHome + "P_Vorla_17/Configuration.ini"));
            // Writing through either link would end outside the home folder; the check of
            // "secret.ini" below would notice that.
            QVERIFY(QFile::link(outside() + "/secret.ini", sourceHome + "P_Vorla_17/Configuration.ini"));
            QVERIFY(QFile::link(outside(), sourceHome + "Alarms"));
            tarOf(file, source, base + QStringList {"home/quelto/Alarms"});
        } else if (kind == "tar hardlink") {
            // A second name for the same file; tar stores it as a link entry and not as a copy.
            QCOMPARE(::link(QFile::encodeName(sourceHome + "Vorla/Vorla").constData(),
                            QFile::encodeName(sourceHome + "Vorla/Copy").constData()),
                     0);
            tarOf(file, source, base + QStringList {"home/quelto/Vorla/Copy"});
        } else if (kind == "tar boundary") {
            // Cut exactly before the header of the machine folder's data: the part
            // before it is a list of whole members, which "tar -t" accepts.
            putFile(sourceHome + "P_Vorla_17/Data/prog.csv", "restored data");
            tarOf(file, source, base + QStringList {"home/quelto/P_Vorla_17/Data/prog.csv"});
            // At this offset the archive ends cleanly after a whole member, so no half entry gives
            // the cut away.
            const qint64 cut = headerOffset(file, "home/quelto/P_Vorla_17/Data/prog.csv");
            QVERIFY(cut > 0);
            QVERIFY(QFile::resize(file, cut));
            // Makes sure of the test's premise: tar itself finds no fault, so the restore has to
            // notice the missing end on its own.
            QCOMPARE(run("tar", {"-tf", file}), 0);
        } else if (kind == "zip conflict") {
            file = outside() + "/backup.zip";
            // The zip counterpart of the tar conflict: "Data" is a file and also the folder of
            // "Data/x".
            pythonZip(file, {kRequired1, kRequired2, "Vorla/Vorla", "Data", "Data/x"});
        }
        const QMap<QString, QByteArray> before = tree(home());
        LogCapture log;

        CRestoreBackup restore;
        struct rlimit saved;
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Zero means that the row runs without a file-size limit.
        if (limit) {
            // Lowered once the old files are aside (the copy of the archive is made
            // before): the limit reaches tar as the child's inherited limit; the test
            // itself gets an error instead of the signal.
            std::signal(SIGXFSZ, SIG_IGN);
            // The hook serves as a place to act at the right moment; returning false lets the
            // restore go on.
            CRestoreBackup::setStopForTest([saved, limit](CRestoreBackup::StopPoint point) {
                if (point == CRestoreBackup::StopPoint::Moved) {
                    // Starts from the saved limits and lowers the soft one alone, so that the
                    // process can raise it again afterwards.
                    struct rlimit lowered = saved;
                    lowered.rlim_cur = limit;
                    ::setrlimit(RLIMIT_FSIZE, &lowered);
                }
                return false;
            });
        }
        // Kept in a variable: a failing comparison here would return at once and leave the limit
        // and the ignored signal in place for later tests.
        const int result = int(restore.restoreBackup(file));
        CRestoreBackup::setStopForTest({});
        if (limit) {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, SIG_DFL);
        }

        QCOMPARE(result, code);
        // Compares folders and links as well as files, so an empty folder left behind or a
        // replaced link also fails the test.
        QCOMPARE(tree(home()), before);
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Configuration.ini"), QByteArray("MaschinenNr=1234.5\n"));
        QCOMPARE(fileBytes(outside() + "/secret.ini"), QByteArray("outside configuration"));
        // Matches both "tar symlink" and "tar hardlink".
        if (kind.endsWith("link"))
            QVERIFY2(log.contains("Backup entry is a link, refused"), qPrintable(log.texts().join('\n')));
        if (kind == "tar boundary")
            QVERIFY(log.contains("Backup archive is damaged"));
    }

    // Crafted machine archives: each refused one is refused before anything is set
    // aside, leaves the home folder as it was and names the member; the accepted
    // ones are restored byte for byte.
    void craftedArchives_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("sparse");
        // The rows carry only an index. craftedArchives() builds the table again from the same
        // folder, so the index leads to the same case there.
        const QVector<CraftedTar::Case> cases = CraftedTar::table(outside().toUtf8());
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).tag) << i << QString();
        // Row -1 marks an archive that tar builds on the spot; the option selects how the sparse
        // member is recorded.
        QTest::newRow("sparse member, old GNU form") << -1 << "--format=gnu";
        QTest::newRow("sparse member, pax form") << -1 << "--format=posix";
    }

    void craftedArchives()
    {
        QFETCH(int, row);
        QFETCH(QString, sparse);
        panelHome();
        putFile(home() + "/Alarms/2024_03.csv", "alarms before");
        putFile(outside() + "/secret.ini", "outside configuration");
        const QString file = outside() + "/crafted.tar";
        CraftedTar::Case crafted;
        if (row >= 0) {
            crafted = CraftedTar::table(outside().toUtf8()).at(row);
            putFile(file, crafted.bytes);
        } else {
            const QString source = TestSupport::sandboxPath("/tmp/tarroot");
            QDir(source).removeRecursively();
            putFile(source + "/home/quelto/" + kRequired1, "#!/bin/sh\n");
            putFile(source + "/home/quelto/" + kRequired2, "application");
            putFile(source + "/home/quelto/Vorla/Vorla", "program");
            QFile big(source + "/home/quelto/big.dat");
            QVERIFY(big.open(QIODevice::WriteOnly));
            // Seeking 3 MiB ahead before the first write leaves a hole, which "-S" makes tar store
            // as a sparse member.
            QVERIFY(big.seek(qint64(3) * 1024 * 1024));
            big.write("tail");
            big.close();
            tarOf(file, source, {"home/quelto"}, {sparse, "-S"});
            // The name that the warning has to mention if this archive is refused.
            crafted.member = "home/quelto/big.dat";
        }
        const QMap<QString, QByteArray> before = tree(home());
        bool setAside = false;
        CRestoreBackup::setStopForTest([&setAside](CRestoreBackup::StopPoint point) {
            // Only watches: it remembers whether the old files were ever moved away and lets the
            // restore continue.
            setAside = setAside || point == CRestoreBackup::StopPoint::Moved;
            return false;
        });
        LogCapture log;

        CRestoreBackup restore;
        const CRestoreBackup::ErrorCode result = restore.restoreBackup(file);
        CRestoreBackup::setStopForTest({});

        QCOMPARE(fileBytes(outside() + "/secret.ini"), QByteArray("outside configuration"));
        QVERIFY(!QFileInfo::exists(work()));
        if (crafted.accepted) {
            QCOMPARE(result, CRestoreBackup::NoError);
            // Compares everything that a restore replaces, so files from before that are not in
            // the archive must be gone.
            QCOMPARE(restorable(snapshot(home())), crafted.files);
            return;
        }
        QCOMPARE(result, CRestoreBackup::InvalidBackupFile);
        // A refusal has to come from the check of the archive, and not from a rollback after files
        // had already been moved.
        QVERIFY(!setAside);
        QCOMPARE(tree(home()), before);
        const QStringList warnings = log.texts(QtWarningMsg);
        // The log has to name the member at fault, so that the reason for a refusal can be found.
        QVERIFY2(!warnings.filter(crafted.member).isEmpty(), qPrintable(warnings.join('\n')));
    }

    // A zip whose directory promises more than the disk holds is refused by the room
    // check, before the archive test reads it all.
    void roomCheckedBeforeTheArchiveTest()
    {
        panelHome();
        const QString file = outside() + "/bomb.zip";
        pythonZip(file, {kRequired1, kRequired2, "Vorla/Vorla", "zeros.dat"});
        // 2 GiB for the last entry, in its local header and in the directory.
        QByteArray bytes = fileBytes(file);
        // Little-endian 0x7fffffff, which is 2147483647 and thus one byte short of 2 GiB.
        const QByteArray huge("\xff\xff\xff\x7f", 4);
        // The last header of each kind belongs to "zeros.dat", the entry written last.
        const int local = bytes.lastIndexOf(QByteArray("PK\x03\x04", 4));
        const int central = bytes.lastIndexOf(QByteArray("PK\x01\x02", 4));
        QVERIFY(local >= 0 && central > local);
        // The unpacked size lies at byte 22 of a local header and at byte 24 of a directory
        // header. Both are changed, so that they agree with each other.
        bytes.replace(local + 22, 4, huge);
        bytes.replace(central + 24, 4, huge);
        putFile(file, bytes);
        // 1 GiB of room against nearly 2 GiB promised.
        CRestoreBackup::setFreeSpaceReader([](const QString &) { return qint64(1) << 30; });
        const QMap<QString, QByteArray> before = tree(home());
        LogCapture log;

        CRestoreBackup restore;
        QCOMPARE(restore.restoreBackup(file), CRestoreBackup::UncompressFailed);

        QCOMPARE(tree(home()), before);
        QVERIFY(log.contains("Not enough space to restore"));
        // The stored data does not match the promised size, so the archive test would complain as
        // well. Its silence shows that the room check came first.
        QVERIFY2(!log.contains("Backup archive is damaged"), qPrintable(log.texts().join('\n')));
    }

    // The restoring process killed (SIGKILL) after its checked extraction, with a
    // temporary state file of a write cut off beside it: the next start of a program
    // completes the restore, and neither the working copy of the backup nor the
    // temporary state file stays.
    void killedDuringTheSwap()
    {
        panelHome();
        const QString source = TestSupport::sandboxPath("/tmp/tarroot");
        QDir(source).removeRecursively();
        const QString sourceHome = source + "/home/quelto/";
        putFile(sourceHome + kRequired1, "#!/bin/sh\nrestored\n");
        putFile(sourceHome + kRequired2, "restored application");
        putFile(sourceHome + "Vorla/Vorla", "restored program");
        putFile(sourceHome + "P_Vorla_17/Configuration.ini", "MaschinenNr=9\n");
        const QString file = outside() + "/backup.tar";
        tarOf(file, source, {"home/quelto"});
        const QMap<QString, QByteArray> backedUp = snapshot(sourceHome);

        // Through this pipe the child reports that it has reached the stop point, so the parent
        // does not kill it too early.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            // Set in the child, after the fork, so the parent's own hook stays empty.
            CRestoreBackup::setStopForTest([&ready](CRestoreBackup::StopPoint point) {
                if (point == CRestoreBackup::StopPoint::Checked) {
                    const char c = 1;
                    (void)!::write(ready[1], &c, 1);
                    // Holds the child at this very point until the kill signal ends it; leaving
                    // the loop would let the restore go on.
                    for (;;)
                        ::pause();
                }
                return false;
            });
            CRestoreBackup restore;
            // Comes back only if the stop point was missed. The child then leaves by _exit(),
            // which skips the cleanup that belongs to the parent's test run.
            restore.restoreBackup(file);
            ::_exit(1); // never reached the swap
        }
        QVERIFY(child > 0);
        ::close(ready[1]);
        char c = 0;
        // The parent has closed its write end, so if the child exits early this returns 0 instead
        // of waiting forever.
        const ssize_t got = ::read(ready[0], &c, 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        // The child is collected before any result is checked, so a failed check does not leave it
        // running.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(got, ssize_t(1));
        // Ended by the signal, not by its own _exit(1).
        QVERIFY(WIFSIGNALED(status));
        const QString state = home() + "/" + Platform::RestoreSwap::stateFileName();
        QVERIFY(QFileInfo::exists(state));
        // The working copy is still there at this point; the program started below has to remove
        // it.
        QVERIFY(QFileInfo::exists(work() + "backup.tar"));
        // A leftover temporary beside the state file, with its content cut off in mid-word. It
        // must neither disturb the recovery nor survive it.
        const QString temporary = home() + "/." + Platform::RestoreSwap::stateFileName() + ".a1B2c3";
        putFile(temporary, "phase=che");

        QProcess program;
        // The program's output goes straight to the test's own, so no pipe has to be emptied while
        // waiting.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setWorkingDirectory(root());
        program.start(QStringLiteral(PANEL_BINARY_DIR "/display/Dorvin"), QStringList());
        QVERIFY(program.waitForStarted(10000));
        // The state file goes away when the interrupted restore is finished, so its absence is the
        // sign to wait for; the program itself would keep running.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(state), 60000);
        TestSupport::stopProcessById(pid_t(program.processId()));
        program.waitForFinished(10000);

        const QMap<QString, QByteArray> after = snapshot(home());
        // Asks only for the files of the backup, so that files which the started program writes
        // itself do not matter.
        for (auto it = backedUp.cbegin(); it != backedUp.cend(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
        // Existed before the restore but is not in the archive, so a completed restore has no
        // place for it.
        QVERIFY(!after.contains("notes.txt"));
        QVERIFY(!QFileInfo::exists(temporary));
        QVERIFY(!QFileInfo::exists(work()));
        QVERIFY(!QFileInfo::exists(home() + "/" + Platform::RestoreSwap::asideFolderName()));
    }

    // A restore cut off after the old files were set aside is rolled back by the next
    // start of any program; one cut off after its checked extraction is completed.
    void interruptedRestore_data()
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("program");
        // The empty name stands for a direct call of the library; the others are started as real
        // programs, each with both stop points, which makes eight rows.
        const QStringList programs {"", "updater/Pelmar", "display/Dorvin", "hmi/Vorla"};
        for (const QString &program : programs) {
            const QString name = program.isEmpty() ? QStringLiteral("common library") : program.section('/', 1);
            QTest::newRow(qPrintable("after the move, " + name)) << int(CRestoreBackup::StopPoint::Moved) << program;
            QTest::newRow(qPrintable("after the check, " + name)) << int(CRestoreBackup::StopPoint::Checked) << program;
        }
    }

    void interruptedRestore()
    {
        QFETCH(int, stop);
        QFETCH(QString, program);
        panelHome();
        putFile(home() + "/Alarms/2024_03.csv", "alarms before");
        const QMap<QString, QByteArray> before = restorable(snapshot(home()));

        const QString source = TestSupport::sandboxPath("/tmp/tarroot");
        QDir(source).removeRecursively();
        const QString sourceHome = source + "/home/quelto/";
        putFile(sourceHome + kRequired1, "#!/bin/sh\nrestored\n");
        putFile(sourceHome + kRequired2, "restored application");
        putFile(sourceHome + "Vorla/Vorla", "restored program");
        putFile(sourceHome + "Vorla/new.txt", "only in the backup");
        putFile(sourceHome + "P_Vorla_17/Configuration.ini", "MaschinenNr=9\n");
        const QString file = outside() + "/backup.tar";
        tarOf(file, source, {"home/quelto"});

        // Returning true at the chosen point makes the restore leave everything as it is there,
        // which gives the state of a crash without killing a process.
        CRestoreBackup::setStopForTest([stop](CRestoreBackup::StopPoint point) { return int(point) == stop; });
        CRestoreBackup restore;
        // The result is not looked at; the state on disk checked below is what counts.
        restore.restoreBackup(file);
        CRestoreBackup::setStopForTest({});
        const QString state = home() + "/" + Platform::RestoreSwap::stateFileName();
        QVERIFY(QFileInfo::exists(state));
        // At both stop points the old files are already aside and the new ones are not yet in
        // place.
        QVERIFY(!QFileInfo::exists(home() + "/P_Vorla_17/Configuration.ini"));

        if (program.isEmpty()) {
            LogCapture log;
            const Platform::RestoreSwap::Finished finished = Platform::RestoreSwap::finishInterruptedRestore(home());
            // After the move nothing proves that the new files are whole, so the old ones come
            // back. After the check they are known to be complete, and the swap is carried
            // through.
            QCOMPARE(int(finished),
                     int(stop == int(CRestoreBackup::StopPoint::Moved) ? Platform::RestoreSwap::Finished::RolledBack
                                                                       : Platform::RestoreSwap::Finished::Completed));
            QCOMPARE(log.texts().filter("Interrupted restore").size(), 1);
        } else {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.setWorkingDirectory(root());
            process.start(QStringLiteral(PANEL_BINARY_DIR "/") + program, QStringList());
            QVERIFY(process.waitForStarted(10000));
            // Recovery happens during the program's start; the vanished state file shows that it
            // is done.
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(state), 60000);
            TestSupport::stopProcessById(pid_t(process.processId()));
            process.waitForFinished(10000);
        }

        QVERIFY(!QFileInfo::exists(home() + "/" + Platform::RestoreSwap::asideFolderName()));
        // Neither the old files nor the unpacked new ones may stay behind, whichever way the
        // restore was ended.
        QVERIFY(!QFileInfo::exists(home() + "/" + Platform::RestoreSwap::stagingFolderName()));
        const QMap<QString, QByteArray> after = snapshot(home());
        if (stop == int(CRestoreBackup::StopPoint::Moved)) {
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QCOMPARE(after.value(it.key()), it.value());
            // Rolled back means that nothing which exists only in the archive may appear in the
            // home.
            QVERIFY(!after.contains("Vorla/new.txt"));
        } else {
            QCOMPARE(after.value(kRequired1), QByteArray("#!/bin/sh\nrestored\n"));
            QCOMPARE(after.value("Vorla/Vorla"), QByteArray("restored program"));
            QCOMPARE(after.value("Vorla/new.txt"), QByteArray("only in the backup"));
            QCOMPARE(after.value("P_Vorla_17/Configuration.ini"), QByteArray("MaschinenNr=9\n"));
            QVERIFY(!after.contains("notes.txt"));
            QVERIFY(!after.contains("Alarms/2024_03.csv"));
            // Cluster files are outside what a restore replaces, so this one survives a completed
            // restore.
            QCOMPARE(after.value("x.REC"), QByteArray("cluster before"));
        }
    }

    void classCheck_data()
    {
        QTest::addColumn<QString>("panelFolder");
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString saw = "This is a Saw machine and the backup file is not that of Saw.";
        // A panel counts as a Saw machine through its "Saw" folder alone, so an archive that holds
        // just "Vorla/Vorla" is refused.
        QTest::newRow("Saw panel, Vorla backup")
            << "Saw" << QStringList {kRequired1, kRequired2, "Vorla/Vorla"} << 7 << saw;
        QTest::newRow("Saw panel, Saw backup")
            << "Saw" << QStringList {kRequired1, kRequired2, "Saw/Saw"} << 0 << QString();
        // An archive that names no class at all is refused as well, on this panel without a
        // message of its own.
        QTest::newRow("no class words") << "" << QStringList {kRequired1, kRequired2, "other/x"} << 7 << QString();
        // "Sawx" merely begins with the word and does not count as the class.
        QTest::newRow("no class words, Saw panel")
            << "Saw" << QStringList {kRequired1, kRequired2, "other/Sawx"} << 7 << saw;
        // Names with the "home/quelto/" prefix of a tar must be accepted like the bare names of a
        // zip.
        QTest::newRow("tar names") << ""
                                   << QStringList {"home/quelto/" + kRequired1, "home/quelto/" + kRequired2,
                                                   "home/quelto/Vorla/Vorla"}
                                   << 0 << QString();
        // The required entries are checked before the class: the class fits here, yet the code is
        // 3.
        QTest::newRow("required entry missing") << "" << QStringList {kRequired1, "Vorla/Vorla"} << 3 << QString();
        QTest::newRow("empty listing") << "" << QStringList() << 3 << QString();
    }

    void classCheck()
    {
        QFETCH(QString, panelFolder);
        QFETCH(QStringList, listing);
        QFETCH(int, code);
        QFETCH(QString, message);
        if (!panelFolder.isEmpty())
            QVERIFY(QDir().mkpath(home() + "/" + panelFolder));
        LogCapture log;
        CRestoreBackup restore;
        // Works on a list of names, so no archive is needed for these rows.
        QCOMPARE(int(restore.isValidFile(listing)), code);
        if (code == 7) {
            // contains() on a list compares whole lines, so for an empty message the line must end
            // right after the colon.
            QVERIFY(log.texts(QtDebugMsg).contains("Application incompatible: " + message));
            if (!message.isEmpty())
                QVERIFY2(eichung().contains(message), qPrintable(eichung()));
        }
    }

    void imageCheck_data()
    {
        QTest::addColumn<Files>("versions");
        QTest::addColumn<int>("code");
        // The installed image is 2.1. The type differs here too, but the newer image already
        // refuses the archive, and no question is asked.
        QTest::newRow("newer image") << QMap<QString, QByteArray> {{"Log/2024_03_07_Versions.csv",
                                                                    "Image;2.3\nMachineType;X\n"}}
                                     << 8;
        // An equal machine type does not make a newer image acceptable.
        QTest::newRow("newer image, same type")
            << QMap<QString, QByteArray> {{"Log/2024_03_07_Versions.csv",
                                           "Image;2.3\nMachineType;" + kInstalledType.toUtf8()}}
            << 8;
        QTest::newRow("older image") << QMap<QString, QByteArray> {{"Log/2024_03_07_Versions.csv", "Image;2.0\n"}} << 0;
        // With a blank in front the line is not read as the image version, so there is nothing to
        // refuse.
        QTest::newRow("leading blank") << QMap<QString, QByteArray> {{"Log/2024_03_07_Versions.csv", " Image;2.3\n"}}
                                       << 0;
        QTest::newRow("no versions file") << QMap<QString, QByteArray>() << 0;
        // The date in the file name decides and the folder does not: the 9.9 comes from the older
        // file, and the newest one names no image.
        QTest::newRow("newest day decides")
            << QMap<QString, QByteArray> {{"A/2024_01_01_Versions.csv", "Image;9.9\n"},
                                          {"B/2024_03_07_Versions.csv", "0;Version Info\n"}}
            << 0;
        // The same two days with the folders swapped, so that the order of the folders cannot
        // explain the result.
        QTest::newRow("newest day refuses")
            << QMap<QString, QByteArray> {{"A/2024_03_07_Versions.csv", "Image;9.9\n"},
                                          {"B/2024_01_01_Versions.csv", "0;Version Info\n"}}
            << 8;
    }

    void imageCheck()
    {
        // The alias is needed because a macro would split QMap<QString, QByteArray> at its comma
        // into two arguments.
        QFETCH(Files, versions);
        QFETCH(int, code);
        panelHome();
        QString archive = zipOf(archiveSource(versions), "b.zip");
        CRestoreBackup restore;
        QCOMPARE(int(restore.checkVersionCompatibility(archive)), code);
        // The versions file is unpacked into a folder of its own, which has to be removed again.
        QVERIFY(!QFileInfo::exists(work() + "Version"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString());
    }

    void machineTypeAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(HMI::AnswerYes);
        QTest::newRow("No") << int(HMI::AnswerNo);
    }

    void machineTypeAsked()
    {
        QFETCH(int, answer);
        panelHome();
        const QString file = backupOfOtherType();
        QVERIFY(!file.isEmpty());
        // Remembered before changeHome(), because a "Yes" must lead back to this state and a "No"
        // must leave the changed one.
        const QMap<QString, QByteArray> backedUp = restorable(snapshot(home()));
        changeHome();
        const QMap<QString, QByteArray> changed = snapshot(home());

        CRestoreBackup restore;
        QSignalSpy completed(&restore, &CRestoreBackup::restoreCompleted);
        // The call returns while the question is still open. The final result comes later through
        // restoreCompleted, so the spy has to exist before.
        QCOMPARE(restore.restoreBackup(file), CRestoreBackup::RestoreInProgress);
        const QString question = "Machine type of the backup file is '" + kOtherType
            + "' and that of the current machine is '" + kInstalledType
            + "'. Do you still want to restore the backup file?";
        QCOMPARE(HMI::CMessageBoxDialog::getText(), question);
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Restore Backup"));
        QVERIFY(eichung().contains(question));
        // Leaves out the working folder, where the copy of the backup waits for the answer.
        QCOMPARE(snapshot(home()).keys().filter(QRegularExpression("^(?!RecoverBackup/)")), changed.keys());

        // A second restore while the question is open touches nothing.
        const QString waiting = restore.waitingBackupFile();
        QVERIFY(QFileInfo::exists(waiting));
        // The second call gets the same code but must not replace or remove the waiting copy,
        // which the answer to the first question still needs.
        QCOMPARE(restore.restoreBackup(file), CRestoreBackup::RestoreInProgress);
        QVERIFY(QFileInfo::exists(waiting));
        QCOMPARE(restore.waitingBackupFile(), waiting);

        box->closeRequested(answer);
        if (answer == HMI::AnswerYes) {
            QCOMPARE(busy.events, QStringList {"start"});
            // After "Yes" the restore does not run inside the signal handler: the busy indicator
            // starts at once, and the work follows from the event loop.
            QCOMPARE(completed.count(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 200);
            QCOMPARE(completed.at(0).at(0).value<CRestoreBackup::ErrorCode>(), CRestoreBackup::NoError);
            QCOMPARE(busy.events, (QStringList {"start", "stop"}));
            QCOMPARE(restorable(snapshot(home())), backedUp);
            QVERIFY(eichung().contains("User requested to ignore machine type and do the restore from " + waiting));
        } else {
            // "No" is finished at once, with no event loop needed and no busy indicator shown.
            QCOMPARE(completed.count(), 1);
            QCOMPARE(completed.at(0).at(0).value<CRestoreBackup::ErrorCode>(), CRestoreBackup::RestoreCancelled);
            // Compares the whole home, with hidden and cluster files too, since a cancelled
            // restore touches nothing.
            QCOMPARE(snapshot(home()), changed);
            QVERIFY(eichung().contains("User requested to cancel the restoring since the machine type does not match: "
                                       + waiting));
            QVERIFY(busy.events.isEmpty());
        }
        QVERIFY(!QFileInfo::exists(work()));
        // With no file waiting any longer, a new restore can begin.
        QVERIFY(restore.waitingBackupFile().isEmpty());
    }

    void machineTypeModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("code");
        QTest::newRow("Refuse") << int(CRestoreBackup::Refuse) << 9;
        QTest::newRow("NoCheck") << int(CRestoreBackup::NoCheck) << 0;
    }

    void machineTypeModes()
    {
        QFETCH(int, mode);
        QFETCH(int, code);
        panelHome();
        const QString file = backupOfOtherType();
        // The text is static and may still hold an earlier question; it is emptied so that the
        // check below can show that none was asked.
        HMI::CMessageBoxDialog::setText(QString());
        CRestoreBackup restore;
        restore.setMachineTypeComparison(CRestoreBackup::MachineTypeComparison(mode));
        // Without a question the result is final: "Refuse" ends with code 9, and "NoCheck"
        // restores in spite of the other type.
        QCOMPARE(int(restore.restoreBackup(file)), code);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString());
        QVERIFY(!QFileInfo::exists(work()));
    }

    void harmlessMemberNames()
    {
        panelHome();
        // Starts with dashes and holds blanks, so a command line that does not set it apart would
        // read it as options for tar and not as a file name.
        const QString inner = "--checkpoint=1 --checkpoint-action=exec=touch pwned.tar";
        const QString folder = outside() + "/wrap";
        putFile(folder + "/" + inner, "not really a tar");
        putFile(folder + "/core.1", "core");
        const QString wrapper = outside() + "/w.tar";
        QCOMPARE(run("tar", {"-C", folder, "-cf", wrapper, "--", inner, "core.1"}), 0);
        const QMap<QString, QByteArray> before = snapshot(home());

        CRestoreBackup restore;
        // The inner file is no real archive, so success is not expected. What counts is that the
        // home stays as it was and that the name has no effect of its own.
        restore.restoreBackup(wrapper);

        QCOMPARE(snapshot(home()), before);
        // Searches the whole sandbox, as such a file could turn up in the working folder of any
        // process that was started.
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            QVERIFY2(!it.next().endsWith("/pwned"), qPrintable(it.filePath()));
        QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/pwned"));
    }

    void errorMessages()
    {
        CRestoreBackup restore;
        QCOMPARE(restore.getErrorMessage(CRestoreBackup::BackupFileDoesNotExist),
                 QStringLiteral("BackupFileDoesNotExist. BackupFailed."));
        // A value without a text of its own gets the common message.
        QCOMPARE(restore.getErrorMessage(CRestoreBackup::ErrorCode(13)), QStringLiteral("UnknownError.RestoreFailed."));
        QCOMPARE(restore.getErrorMessage(CRestoreBackup::NoError), QStringLiteral("Restore is done successfully."));
    }

    // Last: the display tool's variants stay installed for the rest of the process.
    void displayToolQuestion()
    {
        Dorvin::installSharedClassVariants();
        // Set again after the variants are installed, so that the test's own type name is the one
        // in force.
        CRestoreBackup::setInstalledMachineTypeName([] { return kInstalledType; });
        panelHome();
        const QString file = backupOfOtherType();
        CRestoreBackup restore;
        QSignalSpy completed(&restore, &CRestoreBackup::restoreCompleted);
        QCOMPARE(restore.restoreBackup(file), CRestoreBackup::RestoreInProgress);
        const QQmlPropertyMap *map = HMI::CMessageBoxDialog::controlPropertyData();
        // The button texts are keys such as "cmdYes" and not the translated words.
        QCOMPARE(map->value("cmd1.Text").toString(), QStringLiteral("cmdYes"));
        QCOMPARE(map->value("cmd2.Text").toString(), QStringLiteral("cmdNo"));
        // Answers with the value that the first button itself carries, which shows that the
        // restore takes this value as a "Yes".
        box->closeRequested(map->value("cmd1.DialogResult").toInt());
        QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 200);
        QCOMPARE(completed.at(0).at(0).value<CRestoreBackup::ErrorCode>(), CRestoreBackup::NoError);
    }
};

// The moc output included below covers BusyRecorder as well as the test class, since both are
// defined in this source file.
PANEL_GUI_TEST_MAIN(TestRestoreBackup)
#include "tst_restorebackup.moc"
