/*
 * Tests the backend of the data recovery screen, which copies chosen items such as alarms, PLC
 * data or the configuration from a saved folder into the machine's project folder. Three kinds of
 * source are covered: snapshots in the project's Recovery folder, TAR backups on a stick that are
 * unpacked into the home's temp folder, and log exports that are read from the stick itself. A
 * typical test picks the source, lists and chooses a folder, ticks items, logs in and calls
 * recoverData(). It then compares the status line, the item states, the copied files and the
 * Eichung log.
 */
#include "display/Backend/recoveryscreen.h"
#include "display/tests/homefixture.h"
#include "hmi_commonsource/Backend/Misc/servicecredentials.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/CommonCore/Common/tests/craftedtar.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <sys/time.h>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
QString project()
{
    return home() + "/P_Vorla_17/";
}
QString temp()
{
    return home() + "/temp/";
}
QString stick()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
}
// Work area beside the panel home. Trees to be packed are laid out below it as home/quelto/..., so
// that tar -C stores them under the relative paths of a real home; it also holds the "outside"
// folder that links point to.
QString fixtureRoot()
{
    return TestSupport::sandboxPath("/tmp/fixture");
}

// Sets the modification time of a file or folder, seconds before now.
void age(const QString &path, int secondsAgo)
{
    // Access and modification time are set alike, in whole seconds. The tests keep the ages 100
    // seconds apart, so the order never depends on how fast the files were written.
    const qint64 when = QDateTime::currentSecsSinceEpoch() - secondsAgo;
    struct timeval times[2] = {{time_t(when), 0}, {time_t(when), 0}};
    QVERIFY(::utimes(QFile::encodeName(path).constData(), times) == 0);
}

int run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that does not start, runs longer than 60 seconds or crashes gives -1, so comparing
    // the result with 0 covers these cases too.
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString eichung()
{
    // The folder comes from the shared configuration at the time of the call and not from
    // project(), and the file is read anew, so a text kept from before a step can be compared with
    // one read after it.
    return QString::fromUtf8(
        fileBytes(Config::ConfigurationBase::strTESTLAUF_DIR
                  + HMI::CLogMessage::fileName(HMI::CLogMessage::LogFile::Eichung, QDate::currentDate())));
}

} // namespace

class TestDorvinRecovery : public QObject
{
    Q_OBJECT

    QScopedPointer<HomeFixture> fixture;
    // Belongs to the current fixture: set by build(), nulled by cleanup().
    CRecoveryScreen *screen = nullptr;

    // The tool's home screen on the given class folders; the first one gets the
    // configuration that the home screen reads.
    void build(const QStringList &classFolders = {"P_Vorla_17"})
    {
        // The class folders are made first so that they exist when the screen looks for its
        // project folder. Exactly one of them gives a project; two or none leave it undetermined,
        // as projectFolderUndetermined() shows.
        for (const QString &folder : classFolders)
            QVERIFY(QDir().mkpath(home() + "/" + folder + "/Log"));
        fixture.reset(new HomeFixture);
        fixture->build("MaschinenNr=12.34\n", classFolders.contains("P_Vorla_17"));
        fixture->usb->addStick("STICK", "/dev/sda1", stick());
        screen = fixture->screen->getRecoveryScreenBackend();
    }

    QString status() const { return screen->controlPropertyData()->value("m_lbStatus.Text").toString(); }
    QString colour() const { return screen->controlPropertyData()->value("m_lbStatus.Color").toString(); }
    bool okEnabled() const { return screen->controlPropertyData()->value("m_ibOk.Enabled").toBool(); }

    CRecoveryDataObject *item(const QString &id) const
    {
        // Looks the item up in the screen's current list. An unknown id gives null, so the tests
        // pass ids that startState() lists.
        for (QObject *object : screen->getFilterData()) {
            auto *data = qobject_cast<CRecoveryDataObject *>(object);
            if (data && data->id() == id)
                return data;
        }
        return nullptr;
    }

    // The items as "id:enabled checked name" with e/- and c/-.
    QStringList items() const
    {
        // For example "Data:ec Tools" is the item Data, enabled and checked, shown as "Tools",
        // while "Log:-- Log" is neither enabled nor checked. One string per item lets a test
        // compare the whole list, order included.
        QStringList states;
        for (QObject *object : screen->getFilterData()) {
            auto *data = qobject_cast<CRecoveryDataObject *>(object);
            states << QStringLiteral("%1:%2%3 %4")
                          .arg(data->id(), data->enabled() ? "e" : "-", data->checked() ? "c" : "-", data->name());
        }
        return states;
    }

    // A snapshot below the project's Recovery folder with the given entries.
    QString snapshot(const QString &name, const QStringList &entries)
    {
        const QString folder = project() + "Recovery/" + name + "/";
        // An entry ending in .ini becomes a file, any other a folder with one file.txt. Its text
        // names entry and snapshot, such as "Alarms from snap", so a test can tell where a copied
        // file came from.
        for (const QString &entry : entries) {
            if (entry.endsWith(".ini"))
                putFile(folder + entry, "MaschinenNr=snapshot\n");
            else
                putFile(folder + entry + "/file.txt", entry.toUtf8() + " from " + name.toUtf8());
        }
        return folder;
    }

    void chooseLocal(const QString &folder)
    {
        // initRecovery() selects the local snapshots as the source, and the list is read before a
        // folder is chosen from it; login() keeps the same order for its second snapshot.
        screen->initRecovery();
        QVERIFY(screen->getDirectoryList().contains(folder));
        screen->onRecoveryDirectoryChanged(folder);
    }

private slots:
    void initTestCase()
    {
        TestSupport::StubTool::install("mount");
        TestSupport::StubTool::install("umount");
    }

    void init()
    {
        // Runs before each data row as well, so no row sees the project folders, archives or links
        // of the one before.
        QDir(home()).removeRecursively();
        QDir(stick()).removeRecursively();
        QDir(fixtureRoot()).removeRecursively();
        QVERIFY(QDir().mkpath(stick()));
    }

    void cleanup()
    {
        fixture.reset();
        screen = nullptr;
    }

    void startState()
    {
        build();
        // With no folder chosen, all six items are off and carry their general names. Names such
        // as "Tools" for Data appear once a snapshot of a known machine class is chosen, see
        // itemRefresh().
        QCOMPARE(items(),
                 (QStringList {"Alarms:-- Alarm", "PLC:-- Parameter", "Configuration:-- Configuration", "Data:-- Data",
                               "Prog:-- Programs", "Log:-- Log"}));
        QCOMPARE(colour(), QStringLiteral("grey"));
        QVERIFY(!okEnabled());
        screen->initRecovery();
        // The name in the status and the project path both follow from the single class folder
        // P_Vorla_17 that build() made.
        QCOMPARE(status(), QStringLiteral("Data Recovery: Vorla"));
        QCOMPARE(colour(), QStringLiteral("green"));
        QCOMPARE(Config::Configuration::m_strPROJECT_DIR, project());
    }

    void localSnapshotsNewestFirst()
    {
        build();
        snapshot("older", {"Alarms"});
        snapshot("newest", {"Alarms"});
        snapshot("oldest", {"Alarms"});
        // Set after the files are written, because creating an entry in a folder renews the
        // folder's own time. Ages of 100, 200 and 300 seconds then give newest, older, oldest,
        // whereas the folders were created in another order.
        age(project() + "Recovery/oldest", 300);
        age(project() + "Recovery/older", 200);
        age(project() + "Recovery/newest", 100);
        screen->initRecovery();
        QCOMPARE(screen->getDirectoryList(), (QStringList {"newest", "older", "oldest"}));
    }

    void projectFolderUndetermined_data()
    {
        QTest::addColumn<QStringList>("classFolders");
        // Two class folders are ambiguous and an empty home has nothing to find; both must end in
        // the same error instead of a guess.
        QTest::newRow("edge bander and saw") << QStringList {"P_Vorla_17", "P_lintuxxx_17"};
        QTest::newRow("none") << QStringList();
    }
    void projectFolderUndetermined()
    {
        QFETCH(QStringList, classFolders);
        build(classFolders);
        screen->initRecovery();
        QCOMPARE(status(), QStringLiteral("CantDetermineTargetProjectFolder"));
        QCOMPARE(colour(), QStringLiteral("red"));
        QCOMPARE(Config::Configuration::m_strPROJECT_DIR, QString());
        QCOMPARE(screen->getDirectoryList(), QStringList());

        // A log export still names a source, but nothing is recovered from it.
        putFile(stick() + "Vorla/Velmora/LogExport/4711/2024_03_07_1425/Alarms/a.txt", "exported");
        screen->onLoginChanged("Tom", "6172");
        QVERIFY(screen->checkUSB());
        // Without a class folder even the export on the stick is not offered, so this row ends
        // here. The row with two folders goes on.
        if (classFolders.isEmpty()) {
            QCOMPARE(screen->getBackupSourceList(), QStringList());
            return;
        }
        QCOMPARE(screen->getBackupSourceList(), QStringList {"4711"});
        // Walks the full path with valid rights and a ticked item, so that the undetermined target
        // is the one thing left to stop the copy.
        screen->onBackupSourceChanged("4711");
        screen->getDirectoryList();
        screen->onRecoveryDirectoryChanged("2024_03_07_1425");
        screen->onCheckedStateChanged("Alarms", true);
        screen->recoverData();
        QCOMPARE(status(), QStringLiteral("CantDetermineTargetProjectFolder"));
        QCOMPARE(colour(), QStringLiteral("red"));
        QVERIFY(!QFileInfo::exists(project() + "Alarms/a.txt"));
    }

    // The item refresh over the three machine classes.
    void itemRefresh_data()
    {
        QTest::addColumn<QString>("classFolder");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        const QStringList all {"Alarms", "PLC", "Configuration.ini", "Data", "Prog", "Log"};
        // Configuration and Data come up already ticked, Alarms and PLC have to be ticked by hand.
        // For this class Prog has an empty name and stays off although the snapshot holds it. Log
        // stays off because nobody is logged in with the full rights.
        QTest::newRow("edge bander, all")
            << "P_Vorla_17" << all
            << QStringList {"Alarms:e- Alarm",        "PLC:e- Parameter", "Configuration:ec Configuration",
                            "Data:ec Programs +Glue", "Prog:-- ",         "Log:-- Log"};
        // Items missing from the snapshot are off. Here Prog has a name and is ticked from the
        // start, unlike on the edge bander.
        QTest::newRow("saw, configuration data prog")
            << "P_lintuxxx_17" << QStringList {"Configuration.ini", "Data", "Prog"}
            << QStringList {"Alarms:-- Alarm",           "PLC:-- Parameter", "Configuration:ec Configuration",
                            "Data:ec Functions + Tools", "Prog:ec Programs", "Log:-- Log"};
        QTest::newRow("milling, all") << "Z_Oreveredu_18" << all
                                      << QStringList {
                                             "Alarms:e- Alarm", "PLC:e- Parameter", "Configuration:ec Configuration",
                                             "Data:ec Tools",   "Prog:ec Programs", "Log:-- Log"};
        // The names follow the machine class and not the content: Data is called "Tools" even
        // though this snapshot has no Data folder.
        QTest::newRow("milling, alarms only")
            << "Z_Oreveredu_18" << QStringList {"Alarms"}
            << QStringList {"Alarms:e- Alarm", "PLC:-- Parameter", "Configuration:-- Configuration",
                            "Data:-- Tools",   "Prog:-- Programs", "Log:-- Log"};
    }
    void itemRefresh()
    {
        QFETCH(QString, classFolder);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        build({classFolder});
        for (const QString &entry : entries) {
            const QString path = home() + "/" + classFolder + "/Recovery/snap/" + entry;
            // Entries other than the .ini file are created as folders with one file in them.
            putFile(entry.endsWith(".ini") ? path : path + "/file.txt", "x");
        }
        chooseLocal("snap");
        QCOMPARE(items(), expected);
        // Stays off in all rows, even where Configuration is already ticked, because no one has
        // logged in.
        QVERIFY(!okEnabled());
    }

    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("logEnabled");
        // The two passwords give two levels: the data password enables OK but not Log, the full
        // one enables both. A user name of blanks counts as missing, and a password with one digit
        // too many or in the wrong case gives no rights.
        QTest::newRow("data password") << "Tom"
                                       << "6172" << true << false;
        QTest::newRow("full password") << "Tom"
                                       << "morvan7315" << true << true;
        QTest::newRow("blank user") << "  "
                                    << "morvan7315" << false << false;
        QTest::newRow("wrong password") << "Tom"
                                        << "61720" << false << false;
        QTest::newRow("case of the password") << "Tom"
                                              << "MORVAN7315" << false << false;
    }
    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        QFETCH(bool, logEnabled);
        build();
        snapshot("snap", {"Alarms", "Log"});
        chooseLocal("snap");
        // With an item ticked in advance, OK depends on the log-in alone in the checks below.
        screen->onCheckedStateChanged("Alarms", true);
        QVERIFY(!okEnabled());
        screen->onLoginChanged(user, password);
        QCOMPARE(okEnabled(), ok);
        QCOMPARE(item("Log")->enabled(), logEnabled);
        // Gaining the right to Log enables the item but does not tick it.
        QVERIFY(!item("Log")->checked());

        // A new folder does not log out.
        snapshot("second", {"Alarms", "Log"});
        screen->getDirectoryList();
        screen->onRecoveryDirectoryChanged("second");
        QCOMPARE(item("Log")->enabled(), logEnabled);
    }

    // Typing as a finger does, every keystroke of either field: each distinct
    // password text is derived once, not again for keystrokes in the user name.
    void loginDerivesOncePerText()
    {
        build();
        snapshot("snap", {"Alarms", "Log"});
        chooseLocal("snap");
        // The counter is static and goes on over the whole run, so the test measures the
        // difference from here.
        const int start = Config::ServiceCredentials::derivationCount();
        const auto derivations = [start] { return Config::ServiceCredentials::derivationCount() - start; };
        screen->onLoginChanged("", "");
        screen->onLoginChanged("T", "");
        QCOMPARE(derivations(), 2); // the empty text: neither secret
        screen->onLoginChanged("To", "");
        screen->onLoginChanged("Tom", "");
        QCOMPARE(derivations(), 2);
        screen->onLoginChanged("Tom", "6");
        QCOMPARE(derivations(), 4);
        // A text that is not the technician's password costs two derivations, one for each secret.
        // The count was 4, and three new texts take it over 6 and 8 to 10.
        screen->onLoginChanged("Tom", "61");
        screen->onLoginChanged("Tom", "617");
        screen->onLoginChanged("Tom", "6172"); // the data password: both checked
        QCOMPARE(derivations(), 10);
        QVERIFY(!item("Log")->enabled());
        // Only the user name changes, so the count has to stay at 10 while the known result for
        // the password is used again.
        screen->onLoginChanged("Tom ", "6172");
        screen->onLoginChanged("Tom T", "6172");
        QCOMPARE(derivations(), 10);
        screen->onLoginChanged("Tom T", "morvan7315"); // the technician's: one check
        QCOMPARE(derivations(), 11);
        QVERIFY(item("Log")->enabled());
    }

    void refusedWithoutRights()
    {
        build();
        snapshot("snap", {"Alarms", "Log"});
        putFile(project() + "Alarms/file.txt", "current");
        chooseLocal("snap");
        screen->onCheckedStateChanged("Alarms", true);
        // The whole log text is kept, so that an entry of any kind would show up as a difference.
        const QString before = eichung();

        LogCapture log;
        // Ticking worked without a log-in, but copying must not: the backend refuses even when the
        // call bypasses the disabled OK button.
        screen->recoverData();
        QCOMPARE(fileBytes(project() + "Alarms/file.txt"), QByteArray("current"));
        QCOMPARE(status(), QStringLiteral("Error: AccessDenied"));
        QCOMPARE(colour(), QStringLiteral("red"));
        QCOMPARE(log.texts(QtWarningMsg).filter("recoverData refused").size(), 1);
        QCOMPARE(eichung(), before);

        // "Log" needs the full rights; the data password is not enough.
        screen->onLoginChanged("Tom", "6172");
        log.clear();
        // The refusal comes at the tick already, with one warning, so the item can't be carried
        // into a later recoverData().
        screen->onCheckedStateChanged("Log", true);
        QVERIFY(!item("Log")->checked());
        QCOMPARE(log.texts(QtWarningMsg).filter("onCheckedStateChanged").size(), 1);
        QVERIFY(!log.contains("6172"));
    }

    void copy()
    {
        build();
        // Three entries, three cases: Alarms is ticked by the test, Configuration by the screen
        // when the folder is chosen, and PLC not at all. The first two must therefore arrive in
        // the project and the third must not.
        snapshot("snap", {"Alarms", "Configuration.ini", "PLC"});
        putFile(project() + "Alarms/file.txt", "current");
        // Not part of the snapshot. It has to survive, because an item is merged into the existing
        // folder and does not replace it.
        putFile(project() + "Alarms/other.txt", "kept");
        chooseLocal("snap");
        screen->onLoginChanged("Tom Tech", "6172");
        screen->onCheckedStateChanged("Alarms", true);
        QVERIFY(okEnabled());
        screen->recoverData();

        QCOMPARE(fileBytes(project() + "Alarms/file.txt"), QByteArray("Alarms from snap"));
        QCOMPARE(fileBytes(project() + "Alarms/other.txt"), QByteArray("kept"));
        QCOMPARE(fileBytes(project() + "Configuration.ini"), QByteArray("MaschinenNr=snapshot\n"));
        QVERIFY(!QFileInfo::exists(project() + "PLC/file.txt"));
        QCOMPARE(status(), QStringLiteral("RecoverBackupSuccess"));
        QCOMPARE(colour(), QStringLiteral("green"));
        const QStringList lines = eichung().split('\n').filter("RECOVERY");
        // One line covers the whole run and names the items in list order, each followed by a
        // comma, before the user.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith("RECOVERY: Wiederherstellen von: Alarms, Configuration, durch User : Tom Tech"),
                 qPrintable(lines.first()));
    }

    void copyFailureReported()
    {
        build();
        snapshot("snap", {"Alarms", "PLC"});
        // A plain file in the place of the target folder makes copying PLC fail while Alarms can
        // still succeed.
        putFile(project() + "PLC", "a file where the folder goes");
        chooseLocal("snap");
        screen->onLoginChanged("Tom", "6172");
        screen->onCheckedStateChanged("Alarms", true);
        screen->onCheckedStateChanged("PLC", true);
        screen->recoverData();

        // The failure does not undo Alarms, which was copied. The log therefore gets two lines,
        // one with the recovered items and the user and one with the failed item, while the status
        // names just the failure.
        QCOMPARE(fileBytes(project() + "Alarms/file.txt"), QByteArray("Alarms from snap"));
        QCOMPARE(fileBytes(project() + "PLC"), QByteArray("a file where the folder goes"));
        QCOMPARE(status(), QStringLiteral("Error: PLC"));
        QCOMPARE(colour(), QStringLiteral("red"));
        const QStringList lines = eichung().split('\n').filter("RECOVERY");
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).endsWith("RECOVERY: Wiederherstellen von: Alarms, durch User : Tom"));
        QVERIFY(lines.at(1).endsWith("RECOVERY: failed: PLC"));
    }

    // TAR backups on the stick: the project folder as saved and its snapshots.
    void tarSource()
    {
        build();
        // The tree repeats the path of the panel home. The file under "other" lies beside the
        // project folder and shows below that only the project's part is unpacked.
        const QString saved = fixtureRoot() + "/home/quelto/P_Vorla_17/";
        putFile(saved + "Alarms/file.txt", "Alarms as saved");
        putFile(saved + "Configuration.ini", "MaschinenNr=saved\n");
        putFile(saved + "Recovery/snap1/Alarms/file.txt", "Alarms of snap1");
        putFile(saved + "Recovery/snap1/Alarms/deeper/inner.txt", "inner");
        putFile(saved + "Recovery/snap2/PLC/file.txt", "PLC of snap2");
        putFile(fixtureRoot() + "/home/quelto/other/file.txt", "not of the project");
        QCOMPARE(run("tar", {"-C", fixtureRoot(), "-cf", stick() + "b.tar", "home/quelto"}), 0);
        const QString vorlaBackup = "202.01.001.15_2024_03_07_1425_Vorla.tar";
        QVERIFY(QFile::copy(stick() + "b.tar", stick() + vorlaBackup));
        putFile(stick() + "notes.txt", "no backup");
        // b.tar is made the younger of the two, yet it is expected second in the source list.
        // notes.txt is not offered at all.
        age(stick() + "b.tar", 100);
        age(stick() + vorlaBackup, 200);

        screen->initRecovery();
        screen->onLoginChanged("Tom", "6172");
        QVERIFY(screen->checkUSB());
        QVERIFY(TestSupport::systemActions().join('\n').contains("mount -o remount,rw /"));
        QCOMPARE(fixture->usb->calls, QStringList {"mount /dev/sda1"});
        QCOMPARE(screen->getBackupSourceList(), (QStringList {vorlaBackup, "b.tar"}));

        QSignalSpy changed(screen, &CRecoveryScreen::backupSourceChanged);
        screen->onBackupSourceChanged("b.tar");
        QCOMPARE(changed.count(), 1);
        // The project folder's content lands directly in temp, without the leading
        // home/quelto/P_Vorla_17 of the archive.
        QCOMPARE(fileBytes(temp() + "Alarms/file.txt"), QByteArray("Alarms as saved"));
        QVERIFY(!QFileInfo::exists(temp() + "other"));
        const QStringList folders = screen->getDirectoryList();
        // The first entry stands for the project folder as it was saved, the others for the
        // snapshots inside it. The order of the snapshots is not part of the check, hence the set.
        QCOMPARE(folders.first(), QStringLiteral("From selected backup file"));
        QCOMPARE(QSet<QString>(folders.begin() + 1, folders.end()), (QSet<QString> {"snap1", "snap2"}));

        // Choosing a name moves the source path: a snapshot leads to temp/Recovery/snap1, the
        // first entry back to temp itself.
        screen->onRecoveryDirectoryChanged("snap1");
        QCOMPARE(screen->sourcePath(), temp() + "Recovery/snap1");
        QVERIFY(item("Alarms")->enabled());
        screen->onRecoveryDirectoryChanged("From selected backup file");
        QCOMPARE(screen->sourcePath(), temp());
        QVERIFY(item("Configuration")->checked());

        // The same source again is not unpacked again.
        putFile(temp() + "marker", "left alone");
        screen->onBackupSourceChanged("b.tar");
        QCOMPARE(changed.count(), 1);
        QVERIFY(QFileInfo::exists(temp() + "marker"));

        // Configuration is already ticked from choosing the folder, so this one tick leads to two
        // copied items.
        screen->onCheckedStateChanged("Alarms", true);
        screen->recoverData();
        QCOMPARE(fileBytes(project() + "Alarms/file.txt"), QByteArray("Alarms as saved"));
        QCOMPARE(fileBytes(project() + "Configuration.ini"), QByteArray("MaschinenNr=saved\n"));

        QVERIFY(screen->unmountUSB());
        QCOMPARE(fixture->usb->calls.last(), QStringLiteral("unmount /dev/sda1"));
        // Closing the page removes the unpacked files. The recovery has to be finished by then,
        // since its source path lies inside temp.
        screen->onCloseRecoveryScreen();
        QVERIFY(!QFileInfo::exists(temp()));
    }

    // Links in a stick's backup or export: nothing outside is read, the live files
    // stay, and the page names the refused links.
    void linksRefused_data()
    {
        QTest::addColumn<bool>("tarSource");
        QTest::newRow("TAR backup") << true;
        QTest::newRow("log export") << false;
    }

    void linksRefused()
    {
        QFETCH(bool, tarSource);
        build();
        // Both link targets hold readable data, so a link that was followed would show up as
        // changed content in the project.
        const QString outsideFolder = fixtureRoot() + "/outside";
        putFile(outsideFolder + "/file.txt", "outside alarms");
        putFile(outsideFolder + "/Configuration.ini", "MaschinenNr=outside\n");
        putFile(project() + "Alarms/file.txt", "current");
        // Kept from the file as it is before the recovery, to compare with after it.
        const QByteArray liveConfiguration = fileBytes(project() + "Configuration.ini");
        QString folder = fixtureRoot() + "/home/quelto/P_Vorla_17/";
        if (!tarSource)
            folder = stick() + "Vorla/Velmora/LogExport/4711/snap/";
        // An ordinary entry beside the two links: it must still be recovered, which shows that a
        // refused link does not stop the remaining items.
        putFile(folder + "PLC/file.txt", "PLC as saved");
        // The archive needs a snapshot to be offered as a source, as in refusedTarBackups(); an
        // export is offered without one.
        if (tarSource)
            putFile(folder + "Recovery/snap1/PLC/file.txt", "PLC of snap1");
        QVERIFY(QFile::link(outsideFolder, folder + "Alarms"));
        QVERIFY(QFile::link(outsideFolder + "/Configuration.ini", folder + "Configuration.ini"));
        if (tarSource)
            QCOMPARE(run("tar", {"-C", fixtureRoot(), "-cf", stick() + "b.tar", "home/quelto"}), 0);

        screen->initRecovery();
        screen->onLoginChanged("Tom", "6172");
        QVERIFY(screen->checkUSB());
        QCOMPARE(screen->getBackupSourceList(), QStringList {tarSource ? "b.tar" : "4711"});
        LogCapture log;
        screen->onBackupSourceChanged(tarSource ? "b.tar" : "4711");
        screen->getDirectoryList();
        // A TAR backup is unpacked when it is chosen, so its links are refused and named at this
        // point. An export is not unpacked, and its links are met later, on the way to the copy.
        if (tarSource) {
            QCOMPARE(status(), QStringLiteral("Error: Alarms, Configuration.ini"));
            QCOMPARE(log.texts().filter("Link in the backup refused").size(), 2);
            // The System filter makes the iterator return broken links too, which it would
            // otherwise pass over; Hidden does the same for dot files.
            QDirIterator it(temp(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                QVERIFY2(!it.next().isEmpty() && !it.fileInfo().isSymLink(), qPrintable(it.filePath()));
        }
        screen->onRecoveryDirectoryChanged(tarSource ? "From selected backup file" : "snap");
        screen->onCheckedStateChanged("Alarms", true);
        screen->onCheckedStateChanged("PLC", true);
        screen->onCheckedStateChanged("Configuration", true);
        screen->recoverData();

        // The mixed result: both live files are unchanged and PLC is copied, but the run still
        // counts as failed, with a red status and a single failure line in the log.
        QCOMPARE(fileBytes(project() + "Alarms/file.txt"), QByteArray("current"));
        QCOMPARE(fileBytes(project() + "Configuration.ini"), liveConfiguration);
        QCOMPARE(fileBytes(project() + "PLC/file.txt"), QByteArray("PLC as saved"));
        QCOMPARE(colour(), QStringLiteral("red"));
        QVERIFY2(status().startsWith("Error: ") && status().contains("Alarms"), qPrintable(status()));
        QVERIFY(eichung().split('\n').filter("RECOVERY: failed: ").size() == 1);
    }

    // TAR backups that tar would extract into something else than their listing, or
    // whose project folder holds a device or FIFO: a failed extraction, nothing
    // offered and nothing copied, and the status names the member.
    void refusedTarBackups_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("named");
        // The tag picks a crafted archive from the shared table, and the second column is the
        // member that the status must name: "disk" gives "Error: BackupExtractionFailed: disk".
        QTest::newRow("device with data hiding a link") << "character device with data hiding a link"
                                                        << "console";
        QTest::newRow("link with data hiding a member") << "symbolic link with data hiding a member"
                                                        << "Data";
        QTest::newRow("FIFO") << "FIFO"
                              << "Configuration.ini";
        QTest::newRow("block device") << "block device"
                                      << "disk";
    }

    void refusedTarBackups()
    {
        QFETCH(QString, tag);
        QFETCH(QString, named);
        build();
        const QString outsideFolder = fixtureRoot() + "/outside";
        putFile(outsideFolder + "/file.txt", "outside alarms");
        const QByteArray liveConfiguration = fileBytes(project() + "Configuration.ini");
        QByteArray bytes;
        for (const CraftedTar::Case &crafted : CraftedTar::table(outsideFolder.toUtf8())) {
            if (QLatin1String(crafted.tag) == tag)
                bytes = crafted.bytes;
        }
        // Catches a tag that no longer matches an entry in the table; without it the test would go
        // on with an archive that lacks the crafted member.
        QVERIFY(!bytes.isEmpty());
        // A snapshot behind the crafted members, so that the stick offers the file.
        bytes.chop(1024);
        // A tar archive ends with two zero blocks of 512 bytes, and a reader stops there. The 1024
        // bytes are therefore cut off first, the snapshot's folder ('5' marks a directory) and
        // file take their place, and a new end is added.
        bytes += CraftedTar::header("home/quelto/P_Vorla_17/Recovery/snap/", '5', 0)
            + CraftedTar::file("home/quelto/P_Vorla_17/Recovery/snap/Configuration.ini", "MaschinenNr=snap\n")
            + CraftedTar::end();
        putFile(stick() + "c.tar", bytes);

        screen->initRecovery();
        // Logged in with the full rights, so that a disabled item can't be put down to a missing
        // permission.
        screen->onLoginChanged("Tom", "morvan7315");
        QVERIFY(screen->checkUSB());
        QCOMPARE(screen->getBackupSourceList(), QStringList {"c.tar"});
        screen->onBackupSourceChanged("c.tar");
        const QStringList folders = screen->getDirectoryList();
        // Both names are listed although temp ends up empty, so they can't have been read from
        // unpacked files.
        QCOMPARE(folders, (QStringList {"From selected backup file", "snap"}));
        for (const QString &folder : folders) {
            screen->onRecoveryDirectoryChanged(folder);
            for (QObject *object : screen->getFilterData()) {
                auto *entry = qobject_cast<CRecoveryDataObject *>(object);
                QVERIFY2(!entry->enabled() && !entry->checked(), qPrintable(folder + " " + entry->id()));
            }
            // Tick and recovery are called directly for both folders, past the disabled items.
            // Neither may change the project or replace the extraction error in the status.
            screen->onCheckedStateChanged("Configuration", true);
            screen->recoverData();
        }

        QCOMPARE(status(), "Error: BackupExtractionFailed: " + named);
        QCOMPARE(colour(), QStringLiteral("red"));
        QCOMPARE(fileBytes(project() + "Configuration.ini"), liveConfiguration);
        QVERIFY(!QFileInfo(project() + "Alarms").isSymLink());
        // Checked with hidden and system entries included: a refused archive leaves nothing behind
        // in temp, not even the members ahead of the refused one.
        QVERIFY(
            QDir(temp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    }

    // Log exports: sources of an export folder each, snapshots last inserted first.
    void logExportSource()
    {
        build();
        // The folder below LogExport is the source, here 4711, and the folders inside it are its
        // snapshots.
        const QString exports = stick() + "Vorla/Velmora/LogExport/";
        putFile(exports + "4711/2024_03_07_1425/Alarms/file.txt", "exported older");
        putFile(exports + "4711/2024_03_08_0900/Alarms/file.txt", "exported newer");
        age(exports + "4711/2024_03_07_1425", 200);
        age(exports + "4711/2024_03_08_0900", 100);
        screen->initRecovery();
        screen->onLoginChanged("Tom", "6172");
        QVERIFY(screen->checkUSB());
        QCOMPARE(screen->getBackupSourceList(), QStringList {"4711"});
        screen->onBackupSourceChanged("4711");
        QVERIFY(!QFileInfo::exists(temp()));
        // Scanned newest first, so the oldest was inserted last and comes first.
        QCOMPARE(screen->getDirectoryList(), (QStringList {"2024_03_07_1425", "2024_03_08_0900"}));
        // The source path points into the stick itself, so the stick has to stay mounted until
        // recoverData() is done.
        screen->onRecoveryDirectoryChanged("2024_03_08_0900");
        QCOMPARE(screen->sourcePath(), exports + "4711/2024_03_08_0900");
        screen->onCheckedStateChanged("Alarms", true);
        screen->recoverData();
        QCOMPARE(fileBytes(project() + "Alarms/file.txt"), QByteArray("exported newer"));
        QCOMPARE(status(), QStringLiteral("RecoverBackupSuccess"));
    }

    void refusedNames()
    {
        build();
        snapshot("snap", {"Alarms"});
        putFile(stick() + "Vorla/Velmora/LogExport/4711/2024/Alarms/a.txt", "x");
        chooseLocal("snap");
        const QString chosen = screen->sourcePath();

        LogCapture log;
        screen->onRecoveryDirectoryChanged("../../etc");
        // A refused name leaves the earlier choice in force and does not clear it.
        QCOMPARE(screen->sourcePath(), chosen);
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);

        QVERIFY(screen->checkUSB());
        screen->getBackupSourceList();
        QSignalSpy changed(screen, &CRecoveryScreen::backupSourceChanged);
        log.clear();
        // One name that is not on the stick and one that leads out of the list: each gives one
        // warning, and neither emits the signal or selects a source.
        screen->onBackupSourceChanged("other.tar");
        screen->onBackupSourceChanged("../4711");
        QCOMPARE(changed.count(), 0);
        QCOMPARE(screen->getDirectoryList(), QStringList());
        QCOMPARE(log.texts(QtWarningMsg).size(), 2);

        // Blank only clears the choice.
        screen->onBackupSourceChanged("4711");
        QCOMPARE(screen->getDirectoryList(), QStringList {"2024"});
        screen->onBackupSourceChanged("");
        // One signal for choosing 4711 and one for clearing it; the two refused names added none.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(screen->getDirectoryList(), QStringList());
    }

    void directoryPath()
    {
        build();
        putFile(home() + "/search/a/b/target/file.txt", "x");
        putFile(home() + "/search/c/file.txt", "x");
        // The result is the folder that contains the match, not the match itself, and has no
        // trailing slash. The search goes down several levels and respects case: "Target" finds
        // nothing and gives an empty text.
        QCOMPARE(screen->getDirectoryPath(home() + "/search", "target"), home() + "/search/a/b");
        QCOMPARE(screen->getDirectoryPath(home() + "/search", "a"), home() + "/search");
        QCOMPARE(screen->getDirectoryPath(home() + "/search", "Target"), QString());
    }
};

PANEL_GUI_TEST_MAIN(TestDorvinRecovery)
#include "tst_dorvinrecovery.moc"
