/*
 * Drives the installer for encrypted packages against a fake stick, which is a plain folder, and
 * compares result codes, log lines, signals and recorded mount calls. One valid package is built
 * before the first test; the tests then put it, or an altered copy of it, on the emptied stick as
 * zips or as loose files and run initalize before the steps that need a chosen package. The stick
 * and home folders are wiped before each test, while generated packages stay and can be reused.
 * Mount calls collect in one shared list, so it has to be cleared before a step whose calls are to
 * be compared.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Installation/installusbencrypted.h"
#include "updater/Backend/Installation/tests/testinstaller.h"
#include "updater/Backend/Misc/compontentmanagerbase.h"
#include "updater/Backend/Misc/copyoncemappingreader.h"
#include "updater/Backend/Misc/tests/componentfixture.h"

#include <QSignalSpy>

#include <memory>

using namespace ComponentFixture;
using Installation::IInstallUSB;
using Installation::InstallUSBEncrypted;

namespace {

// Has to equal the mount point given to addStick() in initTestCase(). It ends in a slash, so file
// names are appended directly.
QString stickRoot()
{
    return Config::ConfigurationBase::m_strDISK_USB + "/sda1/";
}

// init() deletes this folder with its contents, so the configuration must point to a throwaway
// place while the tests run.
QString home()
{
    return Config::ConfigurationBase::homeFolder();
}

// The installer with its records open to the test.
class OpenInstaller : public InstallUSBEncrypted
{
    Q_OBJECT

public:
    using InstallUSBEncrypted::InstallUSBEncrypted;
    using InstallUSBEncrypted::m_activeMachine;
    using InstallUSBEncrypted::m_machines;
};

} // namespace

// The encrypted-package installer's discovery and set-up on generated sticks: which
// package initalize takes, the dependency file and the copy-once mapping from the
// base component, the folder helpers, and what its private folder holds.
class TestInstallUsbEncrypted : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;
    // Parent of the generated packages. init() does not clear it, so a package built by one row is
    // still there for the next.
    QString work;
    QString loose; // a valid package, files loose

    QString p(const QString &name) const { return work + "/" + name; }

    // A package zip on the stick under the given name.
    void putArchive(const QString &name, const QString &from)
    {
        // The zip takes just these three names, so a package folder with other parts would need a
        // longer list here. A failing QVERIFY leaves this helper alone: the test is marked as
        // failed but its body runs on.
        QVERIFY(orderedZip({from + "/Credentials.cred", from + "/Base.bin", from + "/12.bin"}, stickRoot() + name));
    }
    void putLoose(const QString &from)
    {
        // QFile::copy() refuses to overwrite, so this relies on init() having emptied the stick
        // and on extra files being added afterwards.
        for (const QString &name : QDir(from).entryList(QDir::Files))
            QVERIFY(QFile::copy(from + "/" + name, stickRoot() + name));
    }
    QStringList stickCalls() const { return usb->calls; }

    // Gives an installer that has already chosen the Vorla package, with the call list emptied, so
    // that a test sees just the mounts of the step it runs.
    std::unique_ptr<OpenInstaller> initialised(bool zipped)
    {
        auto installer = std::make_unique<OpenInstaller>(usb, zipped, nullptr);
        // QCOMPARE contains a plain return, which does not compile in a function that returns a
        // value; the lambda gives it a void function to leave. On a failure the installer is still
        // handed back.
        [&] { QCOMPARE(installer->initalize(MachineType::Vorla), IInstallUSB::Successful); }();
        usb->calls.clear();
        return installer;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy keeps signal arguments as QVariant, which needs custom types to be registered
        // before the first spy records one.
        TranslationObject::registerMetaType();
        ZipTest::setTestKeys();
        usb = new FakeUsbManagement(this);
        usb->addStick("STICK", "/dev/sda1", stickRoot());
        work = QDir::tempPath() + "/encrypted";
        // The last argument is the text of the copy-once mapping. Its line
        // "12;/P_Vorla_17/Data/a.csv" comes back in dependencyFile() as key 12 with a list of one
        // path.
        loose = loosePackage(work, p("valid"), {"12"}, true, "12;/P_Vorla_17/Data/a.csv\n");
        QVERIFY(!loose.isEmpty());
    }
    void init()
    {
        usb->calls.clear();
        // noStick() sets this to false on the shared fake; without the reset the tests after it
        // would find no stick.
        usb->mountResult = true;
        QDir(stickRoot()).removeRecursively();
        QVERIFY(QDir().mkpath(stickRoot()));
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
    }

    void initalize_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::addColumn<QStringList>("archives"); // zips of the valid package; "plain:" without marker
        QTest::addColumn<QStringList>("extraFiles");
        QTest::addColumn<int>("machineClass");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("version");
        // Both zips hold the same package, so the expected V4.6.1 shows that the version is read
        // from the contents and not from the "V2" in the file name.
        QTest::newRow("class word chooses") << true << QStringList {"Saw_V1.zip", "Vorla_V2.zip"} << QStringList() << 1
                                            << int(IInstallUSB::Successful) << "Vorla_V2.zip"
                                            << "V4.6.1";
        QTest::newRow("saw too") << true << QStringList {"Saw_V1.zip", "Vorla_V2.zip"} << QStringList() << 2
                                 << int(IInstallUSB::Successful) << "Saw_V1.zip"
                                 << "V4.6.1";
        // The list names B before A, yet A is expected: among packages of one class the name order
        // decides.
        QTest::newRow("first by name") << true << QStringList {"Vorla_B.zip", "Vorla_A.zip"} << QStringList() << 1
                                       << int(IInstallUSB::Successful) << "Vorla_A.zip"
                                       << "V4.6.1";
        // This row and the next two fix how strict the name match is: the class word is
        // case-sensitive, so is the ending, and the word must stand at the start of the name.
        QTest::newRow("class word lower case")
            << true << QStringList {"vorla_V2.zip"} << QStringList() << 1 << int(IInstallUSB::MachineNotFound) << ""
            << "";
        QTest::newRow("ending in capitals")
            << true << QStringList {"Vorla_V2.ZIP"} << QStringList() << 1 << int(IInstallUSB::MachineNotFound) << ""
            << "";
        QTest::newRow("name only contains the word")
            << true << QStringList {"New_Vorla.zip"} << QStringList() << 1 << int(IInstallUSB::MachineNotFound) << ""
            << "";
        // A list that fails validation still gives a record, hence InvalidMachineFiles; the next
        // row has no list at all, gives no record and ends as MachineNotFound.
        QTest::newRow("list without marker") << true << QStringList {"plain:Vorla_V2.zip"} << QStringList() << 1
                                             << int(IInstallUSB::InvalidMachineFiles) << ""
                                             << "";
        QTest::newRow("archive without list") << true << QStringList {"nocred:Vorla_V2.zip"} << QStringList() << 1
                                              << int(IInstallUSB::MachineNotFound) << ""
                                              << "";
        // Without zips the class comes from the name of a text file, here "ossirak" for class 1,
        // and the record points to the stick's root instead of an archive.
        QTest::newRow("extracted") << false << QStringList() << QStringList {"ossirak_600611.txt"} << 1
                                   << int(IInstallUSB::Successful) << ""
                                   << "V4.6.1";
        // Old.cred is a copy of the valid list, so the row fails because there are two lists and
        // not because one of them is bad.
        QTest::newRow("extracted, two lists") << false << QStringList() << QStringList {"ossirak.txt", "Old.cred"} << 1
                                              << int(IInstallUSB::MachineNotFound) << ""
                                              << "";
        // By name bremsa_1.txt would come first, but lintu decides and gives class 2. The next row
        // has the same files, asks for class 3 and finds nothing, so the second class file is not
        // a fallback.
        QTest::newRow("extracted, lintu before bremsa")
            << false << QStringList() << QStringList {"bremsa_1.txt", "lintu_1.txt"} << 2
            << int(IInstallUSB::Successful) << ""
            << "V4.6.1";
        QTest::newRow("extracted, other class asked")
            << false << QStringList() << QStringList {"bremsa_1.txt", "lintu_1.txt"} << 3
            << int(IInstallUSB::MachineNotFound) << ""
            << "";
        QTest::newRow("extracted, no class file")
            << false << QStringList() << QStringList {"readme.txt"} << 1 << int(IInstallUSB::MachineNotFound) << ""
            << "";
    }
    void initalize()
    {
        QFETCH(bool, zipped);
        QFETCH(QStringList, archives);
        QFETCH(QStringList, extraFiles);
        QFETCH(int, machineClass);
        QFETCH(int, expected);
        QFETCH(QString, chosen);
        QFETCH(QString, version);

        const QString plain = p("plain");
        // Built by the first row that gets here and reused by the later ones. It has the binaries
        // of the valid package but a list of its own.
        if (!QFileInfo::exists(plain + "/Credentials.cred")) {
            QDir().mkpath(plain);
            for (const char *name : {"Base.bin", "12.bin"})
                QFile::copy(loose + "/" + QString(name), plain + "/" + QString(name));
            QVERIFY(writeList(plain + "/Credentials.cred", "Base.bin;1,2\nVersion: V1\n"));
        }
        for (const QString &archive : archives) {
            // The prefix is cut off before the zip is named: "plain:" has 6 characters, so
            // "plain:Vorla_V2.zip" becomes "Vorla_V2.zip"; "nocred:" has 7.
            if (archive.startsWith("plain:"))
                putArchive(archive.mid(6), plain);
            else if (archive.startsWith("nocred:"))
                QVERIFY(orderedZip({loose + "/Base.bin"}, stickRoot() + archive.mid(7)));
            else
                putArchive(archive, loose);
        }
        if (!zipped)
            putLoose(loose);
        for (const QString &extra : extraFiles) {
            if (extra.endsWith(".cred"))
                QFile::copy(loose + "/Credentials.cred", stickRoot() + extra);
            else
                ZipTest::putFile(stickRoot() + extra, "x");
        }

        OpenInstaller installer(usb, zipped, nullptr);
        LogCapture log;
        QCOMPARE(int(installer.initalize(MachineType::MachineClass(machineClass))), expected);
        // The stick is released after a failed discovery too, so the same two calls are expected
        // in each row.
        QCOMPARE(stickCalls(), (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        if (expected == IInstallUSB::Successful) {
            QVERIFY(installer.componentManager());
            QCOMPARE(installer.getVersion(), version);
            QCOMPARE(int(installer.activeMachine()), machineClass);
            const QString file = installer.m_activeMachine.correspondingFile();
            QCOMPARE(file, zipped ? QDir(stickRoot()).absoluteFilePath(chosen) : stickRoot());
        } else {
            QVERIFY(!installer.componentManager());
        }
        // value(0) gives an empty string for the rows without archives, where first() would not be
        // allowed. For the plain package one record remains, its version replaced by a fixed text
        // although the list says V1.
        if (archives.value(0).startsWith("plain:")) {
            QVERIFY(log.contains("Credential files are not validated"));
            QCOMPARE(installer.m_machines.size(), 1);
            QCOMPARE(installer.m_machines.first().version(), QString("INVALID CREDENTIALS"));
        }
        // Nothing deciphered stays after the discovery.
        QCOMPARE(ZipTest::allEntries(installer.temporaryFolder()), QStringList());
    }

    // A fake without sticks and a stick that refuses to mount have to look the same to the caller:
    // both give UsbNotFound.
    void noStick()
    {
        FakeUsbManagement empty;
        InstallUSBEncrypted installer(&empty, true, nullptr);
        QCOMPARE(installer.initalize(MachineType::Vorla), IInstallUSB::UsbNotFound);
        usb->mountResult = false;
        InstallUSBEncrypted refused(usb, true, nullptr);
        QCOMPARE(refused.initalize(MachineType::Vorla), IInstallUSB::UsbNotFound);
        // Starts as true, so the check below fails if the call leaves the flag untouched.
        bool ok = true;
        QCOMPARE(refused.copyDependencyFileToTmp(ok), QString());
        QVERIFY(!ok);
    }

    // Every archive gets a record; one refused by its loader is skipped.
    void archivesOnTheStick()
    {
        putArchive("Vorla_V2.zip", loose);
        putArchive("XJP_1.zip", loose);
        putArchive("Other.zip", loose);
        QVERIFY(orderedZip({loose + "/Base.bin"}, stickRoot() + "Saw_nocred.zip"));
        ZipTest::putFile(stickRoot() + "Milling.txt", "x");
        InstallUSBEncrypted installer(usb, true, nullptr);
        LogCapture log;
        // Four zips lie on the stick and two records come back, in name order. Other.zip names no
        // class, Saw_nocred.zip has no list, and Milling.txt is no zip in spite of its class word.
        const QList<Installation::MachineWrapper> found = installer.findAvailableMachinesAsZip(stickRoot());
        QCOMPARE(found.size(), 2);
        QCOMPARE(int(found.at(0).machineClass()), int(MachineType::Vorla));
        QCOMPARE(found.at(0).correspondingFile(), QDir(stickRoot()).absoluteFilePath("Vorla_V2.zip"));
        QCOMPARE(int(found.at(1).machineClass()), int(MachineType::XJP));
        QVERIFY(log.contains("Zip file doesn't contain credentials"));
        // No package has version V9; a search without a hit gives a record of class Undefined,
        // which callers have to test for.
        QCOMPARE(installer.findSelectedMachine(MachineType::Vorla, "V9").machineClass(), MachineType::Undefined);
    }

    void dependencyFile_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::newRow("zipped") << true;
        QTest::newRow("extracted") << false;
    }
    void dependencyFile()
    {
        QFETCH(bool, zipped);
        if (zipped)
            putArchive("Vorla_V4.6.1.zip", loose);
        else {
            putLoose(loose);
            ZipTest::putFile(stickRoot() + "ossirak_12.txt", "x");
        }
        // Declared outside the block because both paths are checked once more after the installer
        // is destroyed.
        QString folder, copy;
        {
            auto installer = initialised(zipped);
            folder = installer->temporaryFolder();
            QVERIFY(folder.startsWith(QDir::tempPath() + "/installusb-"));
            // Masks out the read bits for group and others and expects none of them, since
            // deciphered files pass through this folder.
            QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                     QFileDevice::Permissions());
            QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
            bool ok = false;
            copy = installer->copyDependencyFileToTmp(ok);
            QVERIFY(ok);
            QCOMPARE(copy, folder + "/software_dependencies.csv");
            QCOMPARE(ZipTest::fileBytes(copy), QByteArray("deps\n"));
            // The copy lies directly in the private folder, and no Update subfolder stays behind
            // from the extraction.
            QVERIFY(!QFileInfo::exists(folder + "/Update"));
            QCOMPARE(statusTexts(status),
                     (QStringList {"Transfering base machine package to temporary storage",
                                   "Extracting content from package"}));
            QCOMPARE(stickCalls(), (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));

            // The copy-once mapping of the loaded base component.
            QVERIFY(installer->readMappingFile());
            QVERIFY(installer->copyOnceMappingReader());
            QCOMPARE(installer->copyOnceMappingReader()->mapping().value(12), QStringList {"/P_Vorla_17/Data/a.csv"});
            QVERIFY(!QFileInfo::exists(folder + "/copyOnceMapping.map"));
        }
        // Destroying the installer removes its private folder together with the copy, so a caller
        // must be done with the file by then.
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(folder));
    }

    void dependencyFileFailures()
    {
        // Without initalize.
        {
            InstallUSBEncrypted installer(usb, true, nullptr);
            bool ok = true;
            QCOMPARE(installer.copyDependencyFileToTmp(ok), QString());
            QVERIFY(!ok);
            // Even without a chosen package the stick is mounted once and released again.
            QCOMPARE(stickCalls(), (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
            QVERIFY(!installer.readMappingFile());
        }
        // A base component without the dependency entry and without a mapping.
        const QString bare = loosePackage(work, p("bare"), {"12"}, false);
        putArchive("Vorla_V4.6.1.zip", bare);
        {
            auto installer = initialised(true);
            bool ok = true;
            const QString copy = installer->copyDependencyFileToTmp(ok);
            QVERIFY(!ok);
            // Here the path is returned although the file does not exist, while the changed
            // package further down gives an empty string. Only the flag tells a caller about
            // success.
            QCOMPARE(copy, installer->temporaryFolder() + "/software_dependencies.csv");
            QVERIFY(!QFileInfo::exists(copy));
            QVERIFY(!installer->readMappingFile());
        }
        // A mapping of comments only.
        const QString comments = loosePackage(work, p("comments"), {"12"}, true, "# nothing\n");
        QFile::remove(stickRoot() + "Vorla_V4.6.1.zip");
        putArchive("Vorla_V4.6.1.zip", comments);
        {
            auto installer = initialised(true);
            bool ok = false;
            installer->copyDependencyFileToTmp(ok);
            QVERIFY(ok);
            // A mapping without a single usable line counts as a failure, the same as a missing
            // one.
            QVERIFY(!installer->readMappingFile());
        }
        // A changed base component.
        const QString changed = p("changed");
        QDir().mkpath(changed);
        for (const QString &name : QDir(loose).entryList(QDir::Files))
            QFile::copy(loose + "/" + name, changed + "/" + name);
        // One byte is flipped in a copy of the package, so the valid one stays usable. initalize
        // still succeeds on it below; the damage shows up when the base component is transferred.
        flipByte(changed + "/Base.bin", 100);
        QFile::remove(stickRoot() + "Vorla_V4.6.1.zip");
        putArchive("Vorla_V4.6.1.zip", changed);
        auto installer = initialised(true);
        QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
        QSignalSpy updateLog(
            installer.get(),
            QOverload<const QString &, bool, const QString &>::of(&IInstallUSB::requestlogUpdateProcess));
        bool ok = true;
        QCOMPARE(installer->copyDependencyFileToTmp(ok), QString());
        QVERIFY(!ok);
        const QList<StatusLine> lines = statusLines(status);
        // Two status lines: the transfer is announced, then reported as failed. The failure goes
        // to the log and the alarm line but not to the list.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.last().source, QString("Transfering base machine package to temporary storage failed"));
        QVERIFY(lines.last().logToFile && !lines.last().showInList && lines.last().showInAlarmLine);
        QCOMPARE(updateLog.count(), 1);
        QCOMPARE(updateLog.first().at(1).toBool(), false);
        QCOMPARE(stickCalls(), (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
    }

    // The function gives the first folder below the parent on the way to the given one: for parent
    // /t and /t/a/b that is /t/a. The parent itself and a path that leaves it through ".." give no
    // child.
    void childFolder_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("child");
        QTest::newRow("direct child") << "/Update" << true << "/Update";
        QTest::newRow("grandchild") << "/a/b" << true << "/a";
        QTest::newRow("the parent itself") << "" << false << "";
        QTest::newRow("outside") << "/../elsewhere/x" << false << "";
    }
    void childFolder()
    {
        QFETCH(QString, dir);
        QFETCH(bool, found);
        QFETCH(QString, child);
        const QString t = QDir::tempPath() + "/t";
        // Starts as the opposite of the expected value, so a call that does not set it fails the
        // row.
        bool wasFound = !found;
        const QDir result = InstallUSBEncrypted::getChildDir(QDir(t), QDir(t + dir), wasFound);
        QCOMPARE(wasFound, found);
        if (found)
            QCOMPARE(result.absolutePath(), t + child);
    }

    // Fixes the order of the listing: files of a folder before its subfolders, and names without
    // regard to case, since sub comes before Sub2. Hidden files are left out, and entries already
    // in the list stay in front.
    void directoryContent()
    {
        const QString t = p("content");
        for (const char *name : {"b.txt", "A.txt", "sub/z.txt", "Sub2/y.txt", "sub/deeper/x.txt", ".hidden"})
            ZipTest::putFile(t + "/" + name, "x");
        QStringList files {"kept"};
        InstallUSBEncrypted::getDirectoryContent(t, files);
        QCOMPARE(files,
                 (QStringList {"kept", t + "/A.txt", t + "/b.txt", t + "/sub/z.txt", t + "/sub/deeper/x.txt",
                               t + "/Sub2/y.txt"}));
    }

    // Only the last folder level is created: Log appears once P_Vorla_17 exists, and a second call
    // with Log present succeeds too. A target that does not exist is refused and the former one
    // stays in force.
    void neededFoldersAndTarget()
    {
        putArchive("Vorla_V4.6.1.zip", loose);
        auto installer = initialised(true);
        QCOMPARE(installer->targetDir().absolutePath(), home());
        // The parent must exist.
        QVERIFY(!installer->createNeededFolders());
        QVERIFY(QDir().mkpath(home() + "/P_Vorla_17"));
        QVERIFY(installer->createNeededFolders());
        QVERIFY(QFileInfo(home() + "/P_Vorla_17/Log").isDir());
        QVERIFY(installer->createNeededFolders());

        QVERIFY(!installer->setTargetDir(p("missing")));
        QCOMPARE(installer->targetDir().absolutePath(), home());
        QVERIFY(installer->setTargetDir(work));
        QCOMPARE(installer->targetDir().absolutePath(), work);
    }

    // Spot checks of the tables by class. XJP has no log folder, and its lookup gives an empty
    // string that callers have to expect.
    void staticTables()
    {
        QCOMPARE(InstallUSBEncrypted::m_logSubDirHash.value(MachineType::Saw), QString("P_lintuxxx_17/Log"));
        QCOMPARE(InstallUSBEncrypted::m_logSubDirHash.value(MachineType::XJP), QString());
        QCOMPARE(InstallUSBEncrypted::m_plcConfigSubDirHash.value(MachineType::Milling),
                 QString("Z_Oreveredu_18/PLC/Config"));
        QCOMPARE(InstallUSBEncrypted::m_LibDirectoryHash.value(MachineType::Vorla), QString("Vorla/libs"));
        QCOMPARE(InstallUSBEncrypted::m_restorationFolderHash.value(IInstallUSB::FraesertypR3),
                 QString("Fraesertyp_R3"));
    }
};

// The moc file is included after this because classes with Q_OBJECT are declared in this source
// file and not in a header.
PANEL_TEST_MAIN(TestInstallUsbEncrypted)
#include "tst_installusbencrypted.moc"
