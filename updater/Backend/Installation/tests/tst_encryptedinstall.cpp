/*
 * Runs whole installs, updates and factory restorations against a sandbox home folder and a fake
 * stick, then compares files, status lines, counters and result codes. The usual path is that
 * trees are written below the work folder, putPackage() builds and zips them onto the stick,
 * initialised() reads the package, and the operation under test brings it into the home. init()
 * empties stick and home before each test function and data row. Trees and expected numbers belong
 * together: a file added to a tree changes the counts in install() and update().
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Installation/installusbencrypted.h"
#include "updater/Backend/Installation/tests/testinstaller.h"
#include "updater/Backend/Misc/compontentmanagerbase.h"
#include "updater/Backend/Misc/tests/componentfixture.h"

#include <QDirIterator>
#include <QSignalSpy>

#include <functional>
#include <memory>

using Installation::ICompontentManager;
using Installation::IInstallUSB;
using Installation::InstallUSBEncrypted;
using ZipTest::fileBytes;
using ZipTest::putFile;

namespace {

// Has to agree with the text "12" given to typeTree(), from which the component, the ossirak
// folder and the file contents take their names.
const auto kType12 = MachineType::MachineTypeNumber(12);

// Ends in a slash because callers append file names directly; the fake stick gets the same path in
// initTestCase().
QString stickRoot()
{
    return Config::ConfigurationBase::m_strDISK_USB + "/sda1/";
}

// Callers append paths that begin with a slash, and status lines are compared with the result as
// plain text, so a slash at the end here would break those comparisons.
QString home()
{
    return Config::ConfigurationBase::homeFolder();
}

// The folder comes from the build as a string literal. "Ossirak_12_test" gives
// "<folder>/libOssirak_12_test.so".
QString builtLib(const QString &name)
{
    return QStringLiteral(MTYPE_TEST_LIBS) + "/lib" + name + ".so";
}

// The middle column differs in the three files (10, 50, 70 and up), so a mixed-up target shows in
// the comparison.
const QByteArray kPackagePar03 = "0;10;0\n1;11;0\n2;12;0\n";
const QByteArray kPackagePar05 = "0;50;0\n1;51;0\n";
const QByteArray kPackagePar07 = "0;70;0\n1;71;0\n";
// One comment line and two protected targets of type 12. update() keeps the first with content of
// its own and deletes the second, which covers both a present and a missing target.
const QByteArray kMapping = "# copy once\n12;/P_Vorla_17/Data/once.csv\n12;/P_Vorla_17/Data/missingonce.csv\n";

// Every file below a folder with its bytes (links as their targets' names).
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // A map compares names and contents together and is sorted by name, so the order in which the
    // folder is read has no influence on a comparison.
    QMap<QString, QByteArray> files;
    // Hidden brings in dot files and System brings in broken links, so leftovers of a copy show up
    // in a comparison as well. Links to folders are listed but not entered, as the iterator is not
    // told to follow them.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The key keeps its leading slash: folder "/h" and path "/h/a.csv" give "/a.csv". The
        // folder therefore has to be passed without a slash at its end.
        const QString name = path.mid(folder.size());
        // Links are tested first because isDir() looks at a link's target and would record a link
        // to a folder as a folder. Folders get a slash at the end and no bytes, so an empty folder
        // that appears or goes is a difference too.
        if (info.isSymLink())
            files.insert(name, "-> " + info.symLinkTarget().toUtf8());
        else if (info.isDir())
            files.insert(name + "/", QByteArray());
        else
            files.insert(name, fileBytes(path));
    }
    return files;
}

// The installer with a fault hook on its copies and its records open to the test.
class OpenInstaller : public InstallUSBEncrypted
{
    Q_OBJECT

public:
    using InstallUSBEncrypted::InstallUSBEncrypted;
    using InstallUSBEncrypted::m_copiedFileCount;
    using InstallUSBEncrypted::m_failedFileCount;

    // Fills the target from the source in place of the plain copy; returning false makes that copy
    // fail. Left empty, copies run as in the real installer.
    std::function<bool(const QString &source, QFile &in, QFile &out)> fault;

protected:
    // Hands the hook to the installer's copy and adds the source path, by which the hook can pick
    // the file that is to fail.
    HMI::CHelper::CopyStep copyStep(const QString &source) const override
    {
        if (!fault)
            return {};
        // The step captures a copy of the hook rather than this object, so it stays valid when
        // fault is assigned anew.
        auto step = fault;
        return [step, source](QFile &in, QFile &out) { return step(source, in, out); };
    }
};

} // namespace

// Installation, update and factory restoration from an enciphered package made by
// the test package builder: what lands in the sandbox home, what is left out, the
// library clean-up with the test libraries, the status lines and result codes.
class TestEncryptedInstall : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;
    QString work;
    // Numbers the folders of the loose package files (package1, package2 and so on), so a second
    // package built in one test does not mix with the first.
    int packages = 0;

    QString trees() const { return work + "/trees"; }

    // The base component tree.
    QString baseTree(const QString &name)
    {
        // Rebuilt from nothing at each call, so changes made to the tree by an earlier test are
        // gone. It holds four files, the program, main.qml, the dependency file and the base
        // library, and install() counts on that number.
        const QString tree = trees() + "/" + name;
        QDir(tree).removeRecursively();
        putFile(tree + "/Vorla/Vorla", "#!/bin/sh\necho program v2\n");
        putFile(tree + "/Vorla/qml/main.qml", "qml version 2");
        putFile(tree + "/Update/software_dependencies.csv", "deps\n");
        QDir().mkpath(tree + "/Vorla/libs");
        // QFile::copy() neither creates folders nor replaces a file, hence the mkpath() before it
        // and the removal of the old tree above.
        QFile::copy(builtLib("Vorla_Base_test"), tree + "/Vorla/libs/libVorla_Base_test.so");
        return tree;
    }
    // The tree of machine type 12 (or another number, with content of its own).
    QString typeTree(const QString &name, const QString &type, bool withUpdate = true)
    {
        // Of this tree an install copies seven files: a.csv, once.csv, missingonce.csv, three
        // parameter files and the library. The others exist to be left out or to be taken by a
        // later step.
        const QString tree = trees() + "/" + name;
        QDir(tree).removeRecursively();
        // Written into the contents so that a test can tell which type a file came from: "a of
        // type 12" against "a of type 120".
        const QByteArray mark = type.toUtf8();
        putFile(tree + "/P_Vorla_17/Data/a.csv", "a of type " + mark);
        putFile(tree + "/P_Vorla_17/Data/once.csv", "once of type " + mark);
        putFile(tree + "/P_Vorla_17/Data/missingonce.csv", "missing once of type " + mark);
        // Its name merely contains "FactoryData" and lies outside that folder; install() expects
        // it to be left out all the same.
        putFile(tree + "/P_Vorla_17/Data/FactoryDataList.csv", "list");
        putFile(tree + "/P_Vorla_17/PLC/Config/ossirak_" + type + "/Par03.par", kPackagePar03);
        putFile(tree + "/P_Vorla_17/PLC/Config/ossirak_" + type + "/Par05.par", kPackagePar05);
        putFile(tree + "/P_Vorla_17/PLC/Config/ossirak_" + type + "/Par07.par", kPackagePar07);
        // Without this file an update gets as far as the parameter merge and fails there, which
        // updateRefused() needs.
        if (withUpdate)
            putFile(tree + "/ParameterUpdate/ParxxIDxx.par", "7;1;99;1\n");
        // Below FactoryData the path is laid out as in the home, so this file ends as
        // P_Vorla_17/Data/factory.csv there.
        putFile(tree + "/FactoryData/P_Vorla_17/Data/factory.csv", "factory " + mark);
        // Restoration R1 has these two files. There is deliberately no Fraesertyp_R3 folder, so
        // that factorySettings() can see a restoration fail.
        putFile(tree + "/Fraesertyp_R1/P_Vorla_17/Data/once.csv", "once of R1");
        putFile(tree + "/Fraesertyp_R1/P_Vorla_17/Data/r1.csv", "r1");
        QDir().mkpath(tree + "/Vorla/libs");
        // Only type 12 needs a library that can be loaded; that of another type is expected to
        // stay out of the home, so plain text does for it.
        if (type == "12")
            QFile::copy(builtLib("Ossirak_12_test"), tree + "/Vorla/libs/libOssirak_12_test.so");
        else
            putFile(tree + "/Vorla/libs/libOssirak_" + mark + ".so", "other type");
        return tree;
    }

    // A zipped package on the stick.
    void putPackage(const QString &base, const QByteArray &mapping, const QList<QPair<QString, QString>> &types,
                    bool damageType12 = false)
    {
        TestSupport::PackageSpec spec;
        spec.machineClass = "Vorla";
        spec.version = "V4.6.1";
        // The builder leaves the parts loose, because the test may still damage one of them and
        // zips them itself in a fixed order.
        spec.zipped = false;
        // The copy-once mapping travels with the base component; the type components get an empty
        // one.
        spec.components << TestSupport::PackageComponent {"Base", base, mapping};
        for (const auto &type : types)
            spec.components << TestSupport::PackageComponent {type.first, type.second, {}};
        QString error;
        const QString loose = work + "/package" + QString::number(++packages);
        // A failed check in this helper leaves the helper only. The test is marked as failed but
        // runs on with whatever is on the stick.
        QVERIFY2(!TestSupport::PackageBuilder::build(spec, loose, &error).isEmpty(), qPrintable(error));
        // The byte is flipped after the package was built and before it is zipped, so the zip
        // itself is intact and only the component inside it is bad.
        if (damageType12)
            ComponentFixture::flipByte(loose + "/12.bin", 100);
        // Credentials come first, then the base, then the types in the order of the list.
        // tokenMatch() uses this to put type 120 ahead of type 12.
        QStringList files {loose + "/Credentials.cred", loose + "/Base.bin"};
        for (const auto &type : types)
            files << loose + "/" + type.first + ".bin";
        // Takes away the package of an earlier call, so the stick holds one zip and the installer
        // has no choice to make.
        for (const QString &name : QDir(stickRoot()).entryList({"*.zip"}, QDir::Files))
            QFile::remove(stickRoot() + name);
        QVERIFY(ComponentFixture::orderedZip(files, stickRoot() + "Vorla_V4.6.1.zip"));
    }
    void putStandardPackage() { putPackage(baseTree("base"), kMapping, {{"12", typeTree("t12", "12")}}); }

    // Returns an installer that has already read the package on the stick, so the package has to
    // be put there first.
    std::unique_ptr<OpenInstaller> initialised()
    {
        auto installer = std::make_unique<OpenInstaller>(usb, true, nullptr);
        // QCOMPARE leaves its function with a plain return, which does not compile in a function
        // that returns a value; the lambda takes that return. After a failure the installer is
        // still handed out.
        [&] { QCOMPARE(installer->initalize(MachineType::Vorla), IInstallUSB::Successful); }();
        // Forgets what the initialisation did with the stick, so a test can compare the calls of
        // its own operation exactly.
        usb->calls.clear();
        return installer;
    }

    // The home before the first installation: the machine-class folder, an old libs
    // folder and the folders that the test libraries now provide.
    void prepareHome()
    {
        QVERIFY(QDir().mkpath(home() + "/P_Vorla_17"));
        const QString libs = home() + "/Vorla/libs/";
        QDir().mkpath(libs);
        // Two libraries of other types and two old base libraries, all copies of one file, since
        // only the names and the ages matter here. 120 is among them because it begins with 12.
        for (const char *name : {"libOssirak_13.so", "libOssirak_120.so", "libVorla_Base_a.so", "libVorla_Base_z.so"})
            QVERIFY(QFile::copy(builtLib("Vorla_Base_test"), libs + name));
        // Two old base libraries of different age.
        QFile a(libs + "libVorla_Base_a.so");
        QVERIFY(a.open(QIODevice::ReadWrite));
        // Twenty days here and ten below make both older than the library that the install brings,
        // which is the one expected to remain. setFileTime() works on an open file only, hence the
        // open() before it.
        QVERIFY(a.setFileTime(QDateTime::currentDateTime().addDays(-20), QFileDevice::FileModificationTime));
        QFile z(libs + "libVorla_Base_z.so");
        QVERIFY(z.open(QIODevice::ReadWrite));
        QVERIFY(z.setFileTime(QDateTime::currentDateTime().addDays(-10), QFileDevice::FileModificationTime));

        const QString data = home() + "/P_Vorla_17/Data/";
        // The folders cover the cases of the clean-up: Pictures and Sounds vanish as a whole, Keep
        // stays for its Configuration.ini, and Nested loses its own file but keeps the sub-folder.
        putFile(data + "Pictures/p1.png", "p1");
        putFile(data + "Pictures/p2.png", "p2");
        putFile(data + "Keep/Configuration.ini", "keep=1");
        putFile(data + "Keep/k.txt", "k");
        putFile(data + "Sounds/s.wav", "s");
        putFile(data + "Nested/n.txt", "n");
        putFile(data + "Nested/sub/inner.txt", "inner");
    }

    // The configuration folder is a static value shared by the whole program, so it is set before
    // initialize(). update() calls this again after it has changed the parameter files on disk.
    void pointParametersAtHome()
    {
        Config::ConfigurationBase::strPARAM_CONFIG_DIR = home() + "/P_Vorla_17/PLC/Config/";
        Parameters::ParameterAccess::initialize();
    }

    // Installs the standard package onto a prepared home.
    void installStandard()
    {
        // The starting point for tests that need a machine already installed. The installer used
        // here ends with the function, so the test's next one begins with fresh counters and
        // without a mapping.
        putStandardPackage();
        prepareHome();
        auto installer = initialised();
        QCOMPARE(installer->install(kType12), IInstallUSB::Successful);
    }

private slots:
    void initTestCase()
    {
        // A signal spy can record only argument types known to Qt's meta-type system, so this
        // comes before the first spy.
        TranslationObject::registerMetaType();
        ZipTest::setTestKeys();
        usb = new FakeUsbManagement(this);
        usb->addStick("STICK", "/dev/sda1", stickRoot());
        work = QDir::tempPath() + "/encryptedinstall";
        // Stops the whole run at once when the test libraries were not built; otherwise the
        // clean-up tests would fail later with less telling messages.
        QVERIFY(QFileInfo::exists(builtLib("Ossirak_12_test")));
    }
    void init()
    {
        usb->calls.clear();
        // resultCodes() switches mounting off, and the fake stick is shared by all tests.
        usb->mountResult = true;
        QDir(stickRoot()).removeRecursively();
        QVERIFY(QDir().mkpath(stickRoot()));
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
        // Done after the home was emptied, so that parameter access starts from the empty folder
        // and not from the files of the test before.
        pointParametersAtHome();
    }

    void install()
    {
        putStandardPackage();
        prepareHome();
        auto installer = initialised();
        // Created after the initialisation, so the first recorded line is the first one of the
        // install; the comparison of the opening four lines relies on this.
        QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
        QCOMPARE(installer->install(kType12), IInstallUSB::Successful);
        // Exactly one mount and one unmount, in this order: the stick is given back once the work
        // is done.
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        const QStringList texts = statusTexts(status);

        // Base component, without the mapping file.
        QCOMPARE(fileBytes(home() + "/Vorla/qml/main.qml"), QByteArray("qml version 2"));
        QCOMPARE(fileBytes(home() + "/Update/software_dependencies.csv"), QByteArray("deps\n"));
        QVERIFY(!QFileInfo::exists(home() + "/copyOnceMapping.map"));
        // Machine-type component without the update and restoration folders, nor
        // what merely contains "FactoryData"; then the standard factory data.
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/a.csv"), QByteArray("a of type 12"));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/once.csv"), QByteArray("once of type 12"));
        for (const char *left : {"/P_Vorla_17/Data/FactoryDataList.csv", "/ParameterUpdate", "/FactoryData",
                                 "/Fraesertyp_R1", "/P_Vorla_17/Data/r1.csv"})
            QVERIFY2(!QFileInfo::exists(home() + left), left);
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/factory.csv"), QByteArray("factory 12"));
        // The type's parameter files in the PLC configuration.
        const QString config = home() + "/P_Vorla_17/PLC/Config/";
        QCOMPARE(fileBytes(config + "Par03.par"), kPackagePar03);
        QCOMPARE(fileBytes(config + "Par05.par"), kPackagePar05);
        QCOMPARE(fileBytes(config + "Par07.par"), kPackagePar07);

        // Libraries: other types removed, the newest base library kept.
        QCOMPARE(ZipTest::allEntries(home() + "/Vorla/libs"),
                 (QStringList {"libOssirak_12_test.so", "libVorla_Base_test.so"}));
        // With both numbers gone, 120 was not taken for 12 although it begins with the same
        // digits.
        QVERIFY(texts.contains("Removing library: libOssirak_120.so"));
        QVERIFY(texts.contains("Removing library: libOssirak_13.so"));
        // Two lines for four removed libraries: the old base libraries go as well, but without a
        // line of this kind.
        QCOMPARE(texts.filter("Removing library").size(), 2);
        // The folders the libraries provide.
        const QString data = home() + "/P_Vorla_17/Data/";
        QVERIFY(!QFileInfo::exists(data + "Pictures"));
        QVERIFY(!QFileInfo::exists(data + "Sounds"));
        QCOMPARE(ZipTest::allEntries(data + "Keep"), QStringList {"Configuration.ini"});
        QCOMPARE(ZipTest::allEntries(data + "Nested"), QStringList {"sub"});
        QVERIFY(texts.contains("Removing file: " + data + "Pictures/p1.png"));
        QVERIFY(texts.contains("Removing empty directory: " + data + "Pictures"));
        QVERIFY(texts.contains("Removing file / directories that are now included in library"));

        // Neither the package nor prepareHome() contains a Log folder, so the install has to
        // create it.
        QVERIFY(QFileInfo(home() + "/P_Vorla_17/Log").isDir());
        QVERIFY(QFileInfo(home() + "/Vorla/Vorla").permissions() & QFileDevice::ExeOwner);
        QVERIFY(QFileInfo(home() + "/Vorla/libs/libOssirak_12_test.so").permissions() & QFileDevice::ExeOwner);
        // Every file counts: 4 of the base, 7 of the type, 3 parameter files, 1 of
        // the factory data.
        QCOMPARE(installer->m_copiedFileCount, 15);
        // The filter respects case, so the footer lines with their small "copied" are not counted.
        QCOMPARE(texts.filter("Copied ").size(), 15);
        QVERIFY(texts.contains("Successfully copied file count: 15"));
        QVERIFY(texts.contains("Unsuccessfully copied file count: 0"));
        // The source named in the line is the unpacked copy below the temporary folder, not the
        // package on the stick.
        QVERIFY(texts.contains("Copied " + installer->temporaryFolder() + "/intermediate/P_Vorla_17/Data/a.csv to "
                               + home() + "/P_Vorla_17/Data/a.csv"));
        QCOMPARE(texts.mid(0, 4),
                 (QStringList {"Transfering base machine package to temp folder...",
                               "Transfering machine type package to temporary storage...", "Install base content",
                               "Extracting content from package"}));
        // The unpacked content is removed at the end of the operation, while the installer still
        // exists.
        QVERIFY(!QFileInfo::exists(installer->temporaryFolder() + "/intermediate"));
        // Lines of this installer are translated in its own context.
        for (const StatusLine &line : statusLines(status))
            QVERIFY2(line.logToFile && line.showInList && !line.showInAlarmLine, qPrintable(line.source));
    }

    void update()
    {
        installStandard();
        const QString data = home() + "/P_Vorla_17/Data/";
        const QString config = home() + "/P_Vorla_17/PLC/Config/";
        // From here the installed machine is changed so that each rule of an update has a file to
        // show it: protected and present, protected and missing, changed at equal size, own
        // parameters, empty parameters and missing parameters.
        putFile(data + "once.csv", "the machine's own");
        QFile::remove(data + "missingonce.csv");
        putFile(home() + "/Vorla/qml/main.qml", "qml version 1"); // same size, other content
        const QByteArray ownPar03 = "0;77;0\n1;78;0\n";
        putFile(config + "Par03.par", ownPar03);
        putFile(config + "Par05.par", QByteArray());
        QFile::remove(config + "Par07.par");
        // The files were changed behind the back of the parameter access, which is therefore
        // initialised again before the update.
        pointParametersAtHome();

        putStandardPackage();
        auto installer = initialised();
        QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
        QCOMPARE(installer->update(kType12), IInstallUSB::Successful);
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        const QStringList texts = statusTexts(status);

        // Copy-once targets: neither copied nor reported, also when missing.
        QCOMPARE(fileBytes(data + "once.csv"), QByteArray("the machine's own"));
        QVERIFY(!QFileInfo::exists(data + "missingonce.csv"));
        // "once.csv" is also the end of "missingonce.csv", so this one filter covers both
        // protected files.
        QVERIFY(texts.filter("once.csv").isEmpty());
        // Equal content counts as copied; other content of equal size is replaced
        // in the first pass and left by the second.
        QVERIFY(texts.contains("Existing file is the same as new file: a.csv"));
        QCOMPARE(fileBytes(home() + "/Vorla/qml/main.qml"), QByteArray("qml version 2"));
        // One removal and one copy show that the file was replaced once; a second pass that copied
        // it again would double both lines.
        QCOMPARE(texts.filter("Removed " + home() + "/Vorla/qml/main.qml").size(), 1);
        QCOMPARE(texts.filter(QRegularExpression("^Copied .* to " + home() + "/Vorla/qml/main.qml$")).size(), 1);
        // Parameter files: the non-empty one untouched, the empty and the missing
        // one from the type's folder, then the merge.
        QCOMPARE(fileBytes(config + "Par03.par"), ownPar03);
        QCOMPARE(fileBytes(config + "Par05.par"), kPackagePar05);
        // Takes the second row of the file. value() gives an empty text instead of stopping the
        // test when the row is missing.
        QCOMPARE(QString::fromUtf8(fileBytes(config + "Par07.par")).split('\n').value(1), QString("1;99;1"));
        QVERIFY(texts.contains("Extract new parameters"));
        QVERIFY(texts.contains("Updating parameters"));
        QVERIFY(texts.contains("Update Parameter Start"));
        QVERIFY(texts.contains("Update Parameter completed"));
        QVERIFY(texts.contains("Reading mapping file"));
        // Every file but the two copy-once ones: 4 + 5 + 2 + 1.
        QCOMPARE(installer->m_copiedFileCount, 12);
        QCOMPARE(installer->m_failedFileCount, 0);
        QVERIFY(texts.contains("Successfully copied file count: 12"));
        QVERIFY(!QFileInfo::exists(installer->temporaryFolder() + "/intermediate"));
    }

    // The result codes are passed as int, so the table needs no meta type for the enumeration.
    void updateRefused_data()
    {
        QTest::addColumn<QByteArray>("mapping");
        QTest::addColumn<bool>("withParameterUpdate");
        QTest::addColumn<int>("expected");
        QTest::newRow("no mapping file") << QByteArray() << true << int(IInstallUSB::InvalidMachineFiles);
        // Comment lines give no entry, so such a mapping is refused just like a missing one.
        QTest::newRow("comments only") << QByteArray("# one\n# two\n") << true << int(IInstallUSB::InvalidMachineFiles);
        QTest::newRow("no ParameterUpdate") << kMapping << false << int(IInstallUSB::UpdateFailed);
    }
    // Tells the two points at which an update stops: before anything is copied, when the mapping
    // cannot be used, or at the merge, when the files are already in place.
    void updateRefused()
    {
        QFETCH(QByteArray, mapping);
        QFETCH(bool, withParameterUpdate);
        QFETCH(int, expected);
        installStandard();
        // A changed file shows whether the copying ran: it keeps this text when the update stops
        // early and gets the package's text otherwise. It has to be written before the snapshot is
        // taken.
        putFile(home() + "/P_Vorla_17/Data/a.csv", "changed by the machine");
        putPackage(baseTree("base"), mapping, {{"12", typeTree("t12", "12", withParameterUpdate)}});
        const QMap<QString, QByteArray> before = snapshot(home());
        auto installer = initialised();
        LogCapture log;
        QCOMPARE(int(installer->update(kType12)), expected);
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        if (expected == IInstallUSB::InvalidMachineFiles) {
            QVERIFY(log.texts(QtCriticalMsg).contains("Failed to read mapping file"));
            // The mapping is read ahead of all copying, so a refused update leaves the home
            // exactly as it was.
            QCOMPARE(snapshot(home()), before);
        } else {
            // The copy steps ran before the merge failed.
            QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/a.csv"), QByteArray("a of type 12"));
            QVERIFY(log.texts(QtCriticalMsg).contains("Update process failed"));
        }
    }

    // Covers a restoration that finds its folder in the package (R1) and one that does not (R3).
    void factorySettings()
    {
        installStandard();
        const QString data = home() + "/P_Vorla_17/Data/";
        putStandardPackage();
        {
            // An update first, so that the installer holds the copy-once mapping;
            // a restoration overwrites the protected file all the same.
            auto installer = initialised();
            QCOMPARE(installer->update(kType12), IInstallUSB::Successful);
            // Makes sure the mapping is really loaded; without it the overwritten once.csv below
            // would prove nothing.
            QVERIFY(installer->copyOnceMappingReader());
            usb->calls.clear();
            putFile(data + "factory.csv", "changed");
            // Taken after the update, to show that a restoration leaves the machine's parameters
            // alone.
            const QMap<QString, QByteArray> plc = snapshot(home() + "/P_Vorla_17/PLC");
            QCOMPARE(installer->restoreToFactorySetting(kType12, IInstallUSB::FraesertypR1), IInstallUSB::Successful);
            QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
            QCOMPARE(fileBytes(data + "once.csv"), QByteArray("once of R1"));
            QCOMPARE(fileBytes(data + "r1.csv"), QByteArray("r1"));
            // Restoration R1 takes only the files of its own folder, so the standard factory file
            // keeps the change.
            QCOMPARE(fileBytes(data + "factory.csv"), QByteArray("changed"));
            // once.csv and r1.csv. The 12 files of the update before are not included, so the
            // counters start anew with each operation.
            QCOMPARE(installer->m_copiedFileCount, 2);
            QCOMPARE(snapshot(home() + "/P_Vorla_17/PLC"), plc);
        }
        auto installer = initialised();
        QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
        LogCapture log;
        QCOMPARE(installer->restoreToFactorySetting(kType12, IInstallUSB::FraesertypR3),
                 IInstallUSB::FactoryRestoreFailed);
        const QList<StatusLine> lines = statusLines(status);
        const QString archive = installer->componentManager()->getComponentPath(ICompontentManager::Machine);
        QVERIFY(!archive.isEmpty());
        // The last two lines are the footer with its two counts, so the third from the end is the
        // one that tells the failure.
        QCOMPARE(lines.at(lines.size() - 3).source, "Extracting files from " + archive + " failed");
        QVERIFY(lines.at(lines.size() - 3).showInAlarmLine);
        // A missing folder fails the restoration without counting as a failed file.
        QCOMPARE(lines.last().source, QString("Unsuccessfully copied file count: 0"));
        QVERIFY(log.texts(QtCriticalMsg).contains("Copying facotry settings failed"));
        QVERIFY(!QFileInfo::exists(installer->temporaryFolder() + "/intermediate"));
    }

    // Every combination of a condition and an operation that has to be refused. The column
    // critical holds a part of the expected critical log text; empty means that the log is not
    // checked.
    void resultCodes_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("critical");
        const QStringList ops {"install", "update", "restore"};
        QTest::newRow("target missing, install")
            << "target"
            << "install" << int(IInstallUSB::TargetDirNotFound) << "Target directory";
        QTest::newRow("target missing, update")
            << "target"
            << "update" << int(IInstallUSB::TargetDirNotFound) << "Target directory";
        for (const QString &op : ops)
            QTest::addRow("no stick, %s", qPrintable(op))
                << "stick" << op << int(IInstallUSB::UsbNotFound) << (op == "update" ? "USB not found" : "");
        // The words are searched for in the log as they stand, so their spelling here has to
        // follow the installer's texts letter by letter.
        QTest::newRow("no loader, install")
            << "loader"
            << "install" << int(IInstallUSB::NotInitialized) << "Instance not intialized";
        QTest::newRow("no loader, update") << "loader"
                                           << "update" << int(IInstallUSB::NotInitialized) << "Instance not initialzed";
        // The same cause gives another code here: a restoration answers InvalidMachineFiles where
        // install and update answer NotInitialized.
        QTest::newRow("no loader, restore")
            << "loader"
            << "restore" << int(IInstallUSB::InvalidMachineFiles) << "Instance not initialzed";
        for (const QString &op : ops)
            QTest::addRow("type not in the package, %s", qPrintable(op))
                << "type" << op << int(IInstallUSB::MachineTypeNotFound) << "Failed to change to machine type 13";
        QTest::newRow("type component damaged, install") << "damaged"
                                                         << "install" << int(IInstallUSB::MachineTypeNotFound) << "";
        // Here the update is the odd one out, with InvalidMachineFiles against MachineTypeNotFound
        // for the other two.
        QTest::newRow("type component damaged, update") << "damaged"
                                                        << "update" << int(IInstallUSB::InvalidMachineFiles) << "";
        QTest::newRow("type component damaged, restore") << "damaged"
                                                         << "restore" << int(IInstallUSB::MachineTypeNotFound) << "";
    }
    void resultCodes()
    {
        QFETCH(QString, condition);
        QFETCH(QString, operation);
        QFETCH(int, expected);
        QFETCH(QString, critical);
        putPackage(baseTree("base"), kMapping, {{"12", typeTree("t12", "12")}}, condition == "damaged");
        prepareHome();
        std::unique_ptr<OpenInstaller> installer;
        // An installer that skipped initalize() stands for the missing loader.
        if (condition == "loader")
            installer = std::make_unique<OpenInstaller>(usb, true, nullptr);
        else
            installer = initialised();
        // The folder exists while it is set and is removed afterwards, so it is the operation
        // itself that meets the missing target.
        if (condition == "target") {
            QVERIFY(QDir().mkpath(work + "/gone"));
            QVERIFY(installer->setTargetDir(work + "/gone"));
            QVERIFY(QDir().rmdir(work + "/gone"));
        }
        // Switched off only now, because initialised() above has to succeed with a working stick.
        if (condition == "stick")
            usb->mountResult = false;
        const auto type = MachineType::MachineTypeNumber(condition == "type" ? 13 : 12);
        // Taken right before the operation: whatever the reason for the refusal, the home must not
        // change.
        const QMap<QString, QByteArray> before = snapshot(home());
        QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
        // The signal has more than one form, so the one with text, flag and text has to be picked
        // by its argument types.
        QSignalSpy updateLog(
            installer.get(),
            QOverload<const QString &, bool, const QString &>::of(&IInstallUSB::requestlogUpdateProcess));
        LogCapture log;
        IInstallUSB::ErrorCode result;
        if (operation == "install")
            result = installer->install(type);
        else if (operation == "update")
            result = installer->update(type);
        else
            result = installer->restoreToFactorySetting(type, IInstallUSB::Standard);
        QCOMPARE(int(result), expected);
        QCOMPARE(snapshot(home()), before);

        // After a successful mount the stick is given back.
        const int mounts = usb->calls.filter("mount /dev/sda1").size() - usb->calls.filter("unmount").size();
        // No unmount is expected when the mount failed or the target was missing. Otherwise there
        // must be as many unmounts as mounts, which also holds when the operation stops before
        // mounting.
        QCOMPARE(usb->calls.filter("unmount").size(), condition == "stick" || condition == "target" ? 0 : mounts);
        if (!critical.isEmpty())
            QVERIFY2(!log.texts(QtCriticalMsg).filter(critical).isEmpty(), qPrintable(log.texts().join('|')));
        if (condition == "target") {
            QCOMPARE(statusLines(status).first().source, "Target directory " + work + "/gone not found");
            QVERIFY(statusLines(status).first().showInAlarmLine);
        }
        if (condition == "damaged") {
            // The update log and the critical log name the type number, the status line does not,
            // so the two texts are compared separately.
            const QString request = "Transfering machine type package 12 to temporary storage failed";
            QVERIFY(statusTexts(status).contains("Transfering machine type package to temporary storage failed"));
            QCOMPARE(updateLog.count(), 1);
            QCOMPARE(updateLog.first().at(0).toString(), request);
            QCOMPARE(updateLog.first().at(1).toBool(), false);
            QVERIFY(log.texts(QtCriticalMsg).contains(request));
        } else {
            // The other refusals send nothing to the update log.
            QCOMPARE(updateLog.count(), 0);
        }
    }

    // A source of size 0 stops the component; copies that fail keep the old target.
    void copyFailures()
    {
        {
            const QString tree = typeTree("t12empty", "12");
            putFile(tree + "/P_Vorla_17/Data/b_empty.csv", QByteArray());
            putPackage(baseTree("base"), kMapping, {{"12", tree}});
            prepareHome();
            auto installer = initialised();
            QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
            QCOMPARE(installer->install(kType12), IInstallUSB::InstallationFailed);
            // The empty file is unpacked like the others and noticed when it is about to be
            // copied, so the message names its place in the temporary folder.
            const QString empty = installer->temporaryFolder() + "/intermediate/P_Vorla_17/Data/b_empty.csv";
            QVERIFY(statusTexts(status).contains("File is empty " + empty));
            QVERIFY(!QFileInfo::exists(home() + "/P_Vorla_17/Data/b_empty.csv"));
            QVERIFY(!QFileInfo::exists(installer->temporaryFolder() + "/intermediate"));
            QVERIFY(statusTexts(status).contains("Unsuccessfully copied file count: 1"));
        }

        // The copy passes directly, with the fault hook.
        const QString source = work + "/passes/source";
        const QString target = work + "/passes/target";
        QDir(work + "/passes").removeRecursively();
        putFile(source + "/x.txt", "new content");
        putFile(source + "/y.txt", "y");
        // Five bytes against eleven in the source: the second pass goes by size, so the difference
        // makes it try the copy.
        putFile(target + "/x.txt", "old!!");
        const QStringList files {source + "/x.txt", source + "/y.txt"};
        // The two passes work on plain folders, so this installer needs neither a package nor
        // initalize().
        OpenInstaller installer(usb, true, nullptr);
        // Fails for x.txt only and copies everything else, so a missing y.txt later means that the
        // pass stopped and not that its copy failed.
        installer.fault = [](const QString &from, QFile &in, QFile &out) {
            if (from.endsWith("x.txt"))
                return false;
            return out.write(in.readAll()) >= 0;
        };
        QSignalSpy status(&installer, &IInstallUSB::instalUSBStatusChanged);
        QSignalSpy updateLog(
            &installer, QOverload<const QString &, bool, const QString &>::of(&IInstallUSB::requestlogUpdateProcess));

        // Second pass: the old target stays, the failure is counted and logged, the
        // list ends there.
        QVERIFY(!installer.verfiyCopy(QDir(source), files, QDir(target), true));
        QCOMPARE(fileBytes(target + "/x.txt"), QByteArray("old!!"));
        // x.txt comes first in the list, and its failure ends the pass before y.txt is reached.
        QVERIFY(!QFileInfo::exists(target + "/y.txt"));
        QCOMPARE(installer.m_failedFileCount, 1);
        QCOMPARE(updateLog.count(), 1);
        QCOMPARE(updateLog.first(), (QList<QVariant> {target + "/x.txt", false, "failed to copy"}));
        const QList<StatusLine> lines = statusLines(status);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).source, "Removed " + target + "/x.txt");
        QCOMPARE(lines.at(1).source, "Failed to copied " + source + "/x.txt to " + target + "/x.txt");
        QVERIFY(!lines.at(1).showInList && lines.at(1).showInAlarmLine);
        QCOMPARE(ZipTest::allEntries(target), QStringList {"x.txt"}); // no temporary file left

        // First pass: counted and logged as well (the install ends there), the old
        // target stays.
        status.clear();
        updateLog.clear();
        // The passes add to the counters without resetting them, so the 1 from the call before has
        // to be cleared by hand.
        installer.m_failedFileCount = 0;
        QVERIFY(!installer.copyAndNotify(QDir(source), files, QDir(target), true));
        QCOMPARE(fileBytes(target + "/x.txt"), QByteArray("old!!"));
        QCOMPARE(installer.m_failedFileCount, 1);
        QCOMPARE(installer.m_copiedFileCount, 0);
        QCOMPARE(updateLog.count(), 1);
        QCOMPARE(statusTexts(status),
                 (QStringList {"Removed " + target + "/x.txt",
                               "Failed to copied " + source + "/x.txt to " + target + "/x.txt"}));

        // A target of another size left by a first pass is copied again by the
        // second; one of the same size is left alone.
        installer.fault = {};
        // As long as the source's "y" but with other content, which shows that the second pass
        // compares sizes and not bytes.
        putFile(target + "/y.txt", "z");
        status.clear();
        QVERIFY(installer.verfiyCopy(QDir(source), files, QDir(target), true));
        QCOMPARE(fileBytes(target + "/x.txt"), QByteArray("new content"));
        QCOMPARE(fileBytes(target + "/y.txt"), QByteArray("z"));
        QCOMPARE(statusTexts(status).size(), 2);
        // An empty list counts as success, so a component without files does not fail this step.
        QVERIFY(installer.verfiyCopy(QDir(source), {}, QDir(target), true));
    }

    // An entry of the package refused by its name fails the install and is counted
    // in the footer.
    void refusedEntryCounted()
    {
        // The backslash is an ordinary character in a Linux file name, so the file can be made on
        // disk; the refusal comes only when the package is unpacked.
        const QString tree = typeTree("t12refused", "12");
        putFile(tree + "/P_Vorla_17/Data/a\\b.csv", "a name the zip library refuses");
        putPackage(baseTree("base"), kMapping, {{"12", tree}});
        prepareHome();
        auto installer = initialised();
        QSignalSpy status(installer.get(), &IInstallUSB::instalUSBStatusChanged);
        QCOMPARE(installer->install(kType12), IInstallUSB::InstallationFailed);
        QVERIFY(statusTexts(status).contains("Extracting mType content from package failed"));
        QVERIFY(statusTexts(status).contains("Unsuccessfully copied file count: 1"));
        QVERIFY(!QFileInfo::exists(home() + "/P_Vorla_17/Data/a\\b.csv"));
    }

    // A copy-once line without a path protects nothing: the other files of the type
    // are updated, the named one stays the machine's own.
    void copyOnceLineWithoutPath()
    {
        installStandard();
        const QString data = home() + "/P_Vorla_17/Data/";
        putFile(data + "a.csv", "changed on the machine");
        putFile(data + "once.csv", "the machine's own");
        // An empty path is contained in any path, so a search for it would match every file of the
        // type. The valid second line shows that the rest of the mapping is still read after the
        // ignored one.
        putPackage(baseTree("base"), "12;\n12;/P_Vorla_17/Data/once.csv\n", {{"12", typeTree("t12", "12")}});
        auto installer = initialised();
        LogCapture log;
        QCOMPARE(installer->update(kType12), IInstallUSB::Successful);
        QCOMPARE(fileBytes(data + "a.csv"), QByteArray("a of type 12"));
        QCOMPARE(fileBytes(data + "once.csv"), QByteArray("the machine's own"));
        // Exactly one warning, for the first line; the valid one gives none.
        QCOMPARE(log.texts(QtWarningMsg).filter("Copy-once line without a path ignored").size(), 1);
    }

    // Folders named by a library that lead out of the home folder are skipped.
    void hostileLibrary()
    {
        const QString root = work + "/hostile";
        QDir(root).removeRecursively();
        // The target lies several levels below the root, so the files placed above it are still
        // inside the test's own folder and appear in its snapshots.
        const QString target = root + "/t1/t2/t3/home";
        putFile(root + "/t1/etc/passwd", "root");
        putFile(root + "/t1/t2/x/file", "x");
        putFile(root + "/outside/o.txt", "o");
        putFile(target + "/P_Vorla_17/Data/Sounds/s.wav", "s");
        // A folder name that looks harmless below Data but leads out of the target through a link.
        QVERIFY(QFile::link(root + "/outside", target + "/P_Vorla_17/Data/Link"));
        QDir().mkpath(target + "/Vorla/libs");
        QVERIFY(QFile::copy(builtLib("Vorla_Base_test"), target + "/Vorla/libs/libVorla_Base_test.so"));
        QVERIFY(QFile::copy(builtLib("Ossirak_12_hostile"), target + "/Vorla/libs/libOssirak_12_hostile.so"));
        // Covers the whole root and not just the target, so a deletion outside would be seen.
        const QMap<QString, QByteArray> before = snapshot(root);

        putStandardPackage();
        auto installer = initialised();
        // Set by hand because removeLibFiles() is called directly here, without an install that
        // would choose the type first.
        QVERIFY(installer->componentManager()->changeMachineType(kType12));
        QVERIFY(installer->setTargetDir(target));
        LogCapture log;
        QVERIFY(installer->removeLibFiles());
        QCOMPARE(log.texts(QtWarningMsg).filter("lies outside the target folder").size(), 3);

        QMap<QString, QByteArray> expected = before;
        // Sounds is an ordinary folder below Data and is still removed, so the refused names do
        // not stop the clean-up. The key with the slash at its end is the folder itself, as
        // snapshot() writes it.
        expected.remove("/t1/t2/t3/home/P_Vorla_17/Data/Sounds/");
        expected.remove("/t1/t2/t3/home/P_Vorla_17/Data/Sounds/s.wav");
        QCOMPARE(snapshot(root), expected);
    }

    // The type number is a whole number: type 12 neither keeps the library of 120
    // nor takes parameter files from a folder of 120, and a package with both
    // types installs only the files of 12.
    void tokenMatch()
    {
        // Type 120 is put first, so a search that stops at the first name beginning with 12 would
        // pick the wrong component.
        putPackage(baseTree("base"), kMapping, {{"120", typeTree("t120", "120")}, {"12", typeTree("t12", "12")}});
        prepareHome();
        auto installer = initialised();
        QCOMPARE(installer->install(kType12), IInstallUSB::Successful);
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/a.csv"), QByteArray("a of type 12"));
        // prepareHome() had put a library of this name there, and the package carries another one
        // for type 120; neither may remain.
        QVERIFY(!QFileInfo::exists(home() + "/Vorla/libs/libOssirak_120.so"));
        QVERIFY(!QFileInfo::exists(home() + "/P_Vorla_17/PLC/Config/ossirak_120"));

        // Parameter folders of other numbers around the type's own.
        const QString config = home() + "/P_Vorla_17/PLC/Config/";
        QDir(config).removeRecursively();
        // Both names contain "ossirak_12", one with more before and after it and one with two more
        // digits, so a plain text search would accept either.
        putFile(config + "a_ossirak_120/Par03.par", "0;120;0\n");
        putFile(config + "ossirak_1200/Par05.par", "0;1200;0\n");
        // Relies on the type chosen by the install above. Without a folder for exactly 12 the call
        // reports failure, and the listing below shows that it copied nothing.
        QVERIFY(!installer->extractCopiedParameterFiles(false));
        QCOMPARE(ZipTest::allEntries(config), (QStringList {"a_ossirak_120", "ossirak_1200"}));
        // Now the right folder stands beside the two others; Par03 must come from it, and Par05,
        // which only the folder of 1200 has, must not appear.
        putFile(config + "ossirak_12/Par03.par", "0;12;0\n");
        QVERIFY(installer->extractCopiedParameterFiles(false));
        QCOMPARE(fileBytes(config + "Par03.par"), QByteArray("0;12;0\n"));
        QVERIFY(!QFileInfo::exists(config + "Par05.par"));
    }
};

// The classes with Q_OBJECT are declared in this source file and not in a header, so the generated
// moc file has to be included at its end.
PANEL_TEST_MAIN(TestEncryptedInstall)
#include "tst_encryptedinstall.moc"
