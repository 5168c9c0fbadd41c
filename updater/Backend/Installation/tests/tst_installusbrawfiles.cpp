/*
 * Runs install, update and factory restore of the raw-folder installer against a generated stick
 * and a throwaway home folder, then compares the files that arrived, the reports, the counters and
 * the mounts. prepare() empties both folders and sets the configuration, RawStickBuilder fills the
 * stick, an installer is initialised, and Spies attached after that record what the operation
 * emits. A subclass makes chosen copies fail, links and vanishing folders disturb the tree copy,
 * and one test starts itself again as a child process to make folder listings fail. The fake stick
 * is shared by the tests, so its call list and mount result are reset before each of them.
 */
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/testsupport.h"
#include "tools/rawstick/rawstickbuilder.h"
#include "updater/Backend/Installation/installusbrawfiles.h"
#include "updater/Backend/Installation/tests/testinstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <memory>

#include <dlfcn.h>

using Installation::IInstallUSB;
using Installation::InstallUSBRawFiles;
using MachineType::MachineTypeNumber;
using TestFiles::fileBytes;
using TestFiles::putFile;
using TestPeers::RawStickBuilder;

namespace {

const auto kType = MachineTypeNumber::Ossirak_6006_T23_Kurz_2017; // 600611
// Also names the version folder on the stick, so the paths written out with V4.6.1 in the tests
// have to change together with it.
const QString kVersion = QStringLiteral("V4.6.1");

QString stickRoot()
{
    return Config::ConfigurationBase::m_strDISK_USB + "/sda1/";
}

// prepare() deletes this folder recursively; the tests may run only where the configuration points
// to a sandbox.
QString home()
{
    return Config::ConfigurationBase::homeFolder();
}

// An installer whose copies fail for one chosen source file, after writing part of
// the temporary file.
class FailingInstaller : public InstallUSBRawFiles
{
    Q_OBJECT

public:
    using InstallUSBRawFiles::InstallUSBRawFiles;
    // Must be a cleaned path, because copyStep() cleans the source before comparing; with a
    // doubled slash in here it would not match and the copy would succeed.
    QString failingSource;
    // How many copies of that source fail; below 0 every one.
    mutable int failures = -1;

protected:
    // An empty step leaves the file to the normal copy. The returned one writes a few bytes to the
    // temporary file and reports failure, so tests can check that neither the target nor a
    // leftover shows them.
    HMI::CHelper::CopyStep copyStep(const QString &source) const override
    {
        if (QDir::cleanPath(source) != failingSource || failures == 0)
            return {};
        // With failures at 1 the first attempt fails and brings it to 0, and the second attempt
        // gets the empty step and copies. The default of -1 is not counted down, so both attempts
        // fail.
        if (failures > 0)
            --failures;
        return [](QFile &, QFile &temporary) {
            temporary.write("partial");
            return false;
        };
    }
};

// The signals of one installer.
struct Spies
{
    // Attach it after initalize so that the lists hold just the operation under test. The second
    // signal is overloaded, and QOverload picks the form with file, success flag and reason.
    explicit Spies(IInstallUSB *installer)
        : status(installer, &IInstallUSB::instalUSBStatusChanged)
        , updateLog(installer,
                    QOverload<const QString &, bool, const QString &>::of(&IInstallUSB::requestlogUpdateProcess))
    { }
    QStringList texts() const { return statusTexts(status); }
    // The translated form travels inside the recorded signal, so it can be read after the
    // translator has been removed.
    QStringList translated() const
    {
        QStringList all;
        for (const StatusLine &line : statusLines(status))
            all << line.translated;
        return all;
    }
    const StatusLine line(const QString &text) const
    {
        for (const StatusLine &line : statusLines(status))
            if (line.source == text)
                return line;
        return {"<none>", "", false, false, false};
    }
    QStringList loggedFiles() const
    {
        QStringList files;
        for (const QList<QVariant> &args : updateLog)
            files << args.at(0).toString();
        return files;
    }
    QSignalSpy status;
    QSignalSpy updateLog;
};

// True when the texts appear in this order (others may come between them).
bool inOrder(const QStringList &texts, const QStringList &expected)
{
    // Start of the next search. indexOf() compares whole strings, so an expected text must match a
    // report completely and not just a part of it.
    int from = 0;
    for (const QString &text : expected) {
        from = texts.indexOf(text, from);
        if (from < 0) {
            qWarning() << "Not found in order:" << text;
            return false;
        }
        // Moves past the hit, so a text that is expected twice must also occur twice, as "New
        // software copied to display" does in install().
        ++from;
    }
    return true;
}

// Every file below a folder whose bytes are these.
QStringList filesHolding(const QString &folder, const QByteArray &bytes)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (fileBytes(path) == bytes)
            found << path;
    }
    return found;
}

// The temporary files of the copy start with a dot, so the listing needs QDir::Hidden to see them.
QStringList temporaryLeftovers(const QString &folder)
{
    QStringList left;
    QDirIterator it(folder, {".copy-*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    return left;
}

// Marks every translation with its context.
class ContextTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Both values go into one arg() call. A %1 inside the source text is then left for the
        // caller to fill in; with two chained calls the second would put its value there.
        return QStringLiteral("[%1] %2").arg(QString::fromUtf8(context), QString::fromUtf8(sourceText));
    }
    // QTranslator counts as empty as long as no file is loaded, and installTranslator() then
    // returns false and sends no language change.
    bool isEmpty() const override { return false; }
};

} // namespace

// The raw-folder installer on generated sticks in the sandbox: what lands below the
// home folder, its reports, counters and results, and the stick's mounts.
class TestInstallUsbRawFiles : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;

    // A fresh stick and a home folder holding only the class folder; the
    // configuration paths set for the class as the home screen does.
    void prepare(int machineClass)
    {
        // Stick and home are both emptied, so a row sees neither files nor links of the one
        // before. The home folder gets back its class folder and nothing else.
        QDir(stickRoot()).removeRecursively();
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(stickRoot()));
        QVERIFY(QDir().mkpath(home() + "/" + RawStickBuilder::classFolder(machineClass)));
        Config::Configuration::initializeMachinePaths(MachineType::MachineClass(machineClass));
        Parameters::ParameterAccess::initialize();
        Parameters::ParameterAccess::ReloadAll();
    }

    // Returns an installer that has detected the requested class and version, with the recorded
    // mounts of the detection removed.
    std::unique_ptr<InstallUSBRawFiles> initialised(int machineClass)
    {
        auto installer = std::make_unique<InstallUSBRawFiles>(usb, nullptr);
        // The lambda is there for QCOMPARE, which returns without a value and so cannot stand
        // directly in a function with a result.
        [&] { QCOMPARE(installer->initalize(MachineType::MachineClass(machineClass)), IInstallUSB::Successful); }();
        usb->calls.clear();
        return installer;
    }

    void verifyMountsBalanced()
    {
        // The caret matters: "unmount /dev/sda1" also contains "mount ", and without the anchor
        // the first count would include both kinds.
        QCOMPARE(usb->calls.filter(QRegularExpression("^mount ")).size(),
                 usb->calls.filter(QRegularExpression("^unmount ")).size());
        // Zero mounts and zero unmounts would also be equal, so an operation that did not touch
        // the stick has to be caught here.
        QVERIFY(!usb->calls.isEmpty());
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first signal spy, which can store arguments of registered types
        // only.
        TranslationObject::registerMetaType();
        usb = new FakeUsbManagement(this);
        usb->addStick("STICK", "/dev/sda1", stickRoot());
    }
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }
    void init()
    {
        usb->calls.clear();
        // initialiseWithoutStick() turns mounting off on the shared fake; this turns it on again
        // for the next test.
        usb->mountResult = true;
    }

    void install()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        // The empty braces are a Parts value with its defaults, which gives a complete stick for
        // type 600611.
        stick.build({600611}, {});
        auto installer = initialised(1);
        Spies spies(installer.get());

        QCOMPARE(installer->install(kType), IInstallUSB::Successful);

        // Application and machine-type trees below home; the program is executable.
        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program V4.6.1\n"));
        QVERIFY(QFileInfo(home() + "/Vorla/Vorla").permissions() & QFileDevice::ExeOther);
        QCOMPARE(fileBytes(home() + "/Vorla/qml/Main.qml"),
                 fileBytes(stick.applicationFolder() + "/Vorla/qml/Main.qml"));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/MType.txt"), QByteArray("type 600611\n"));
        QCOMPARE(fileBytes(home() + "/Vorla/libs/libOssirak_600611.so"), QByteArray("lib\n"));
        // Configuration into the class's PLC folder, factory data below home.
        const QString config = home() + "/P_Vorla_17/PLC/Config/";
        // The exact list shows that the configuration step adds no other visible files to the PLC
        // folder.
        QCOMPARE(QDir(config).entryList(QDir::Files, QDir::Name),
                 (QStringList {"Axis.cfg", "ConfigPLC.cfg", "Par03.par", "Par05.par"}));
        QCOMPARE(fileBytes(config + "Par03.par"), RawStickBuilder::parameterFile(3));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/Factory.dat"), QByteArray("factory standard\n"));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Prog/Sample.prg"), QByteArray("program sample\n"));

        // Reports name cleaned paths, while the builder's may contain extra separators, so these
        // are cleaned before the comparison.
        const QString appSource = QDir::cleanPath(stick.applicationFolder());
        const QString typeSource = QDir::cleanPath(stick.machineTypeFolder(600611));
        const QStringList texts = spies.texts();
        // The order shows the steps: application tree, machine-type tree, configuration, factory
        // data, footer. ConfigPLC.cfg is reported as the same because the configuration copy has
        // already brought it.
        QVERIFY(
            inOrder(texts,
                    {"Copy Files From: " + appSource, "Copying from USB: InstallNeu/Vorla/KV/V4.6.1/Vorla/Vorla... OK",
                     "New software copied to display (" + home() + ")", "Copy Files From: " + typeSource,
                     "New software copied to display (" + home() + ")", "Install Config",
                     QString("Copying from USB: UpdateMTyp/Vorla/KV/V4.6.1/ossirak_600611/P_Vorla_17/PLC/Config/")
                         + "ossirak_600611/Par03.par... OK",
                     "Existing file is the same as new file: ConfigPLC.cfg",
                     "Install Factory Data:", "InstallFactoryData() " + stick.factoryDataFolder(600611),
                     "Successfully copied file count: 20", "Unsuccessfully copied file count: 0"}));
        QCOMPARE(texts.last(), QString("Unsuccessfully copied file count: 0"));
        QVERIFY(texts.filter("Error").isEmpty());
        const StatusLine progress = spies.line("Install Config");
        QVERIFY(progress.logToFile && progress.showInList && !progress.showInAlarmLine);
        // Every copied file asks for its log line (and the two footer lines); the
        // two PLC files, identical after the configuration copy, do not.
        QCOMPARE(spies.updateLog.count(), 18 + 2);
        // The four steps share one mount; the stick is not released between them.
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));

        // A second install on the same installer: everything is the same already,
        // and the footer counts this operation alone.
        spies.status.clear();
        spies.updateLog.clear();
        // Identical files count as copied, so the footer says 20 again and not 0 or 40, while the
        // update log gets just the 2 footer lines.
        QCOMPARE(installer->install(kType), IInstallUSB::Successful);
        QVERIFY(spies.texts().contains("Existing file is the same as new file: " + home() + "/Vorla/Vorla"));
        QVERIFY(spies.texts().filter("Copying from USB").isEmpty());
        QVERIFY(inOrder(spies.texts(), {"Successfully copied file count: 20", "Unsuccessfully copied file count: 0"}));
        QCOMPARE(spies.updateLog.count(), 2);
    }

    // The report texts are translated in the installer's own context; paths and
    // numbers are filled in after the translation.
    void translationContext()
    {
        prepare(1);
        RawStickBuilder(stickRoot(), 1, kVersion).build({600611}, {});
        auto installer = initialised(1);
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        Spies spies(installer.get());
        // The result is kept and compared after the translator is removed, since a failing
        // QCOMPARE would leave the test before that.
        const IInstallUSB::ErrorCode result = installer->install(kType);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(result, IInstallUSB::Successful);
        const QStringList translated = spies.translated();
        QVERIFY(translated.contains("[Installation::InstallUSBRawFiles] Install Config"));
        QVERIFY(
            translated.contains("[Installation::InstallUSBRawFiles] New software copied to display (" + home() + ")"));
        // Either report will do; what matters is that the file name follows the translated text in
        // the installer's context.
        QVERIFY(translated.contains("[Installation::InstallUSBRawFiles] Removing file: ConfigPLC.cfg")
                || translated.contains("[Installation::InstallUSBRawFiles] Existing file is the same as new file: "
                                       "ConfigPLC.cfg"));
    }

    void treeCopy_data()
    {
        QTest::addColumn<QStringList>("sourceFiles"); // "path=contents"
        QTest::addColumn<QStringList>("targetFiles");
        QTest::addColumn<QStringList>("expectedFiles"); // "path=contents", contents "<missing>" for none
        QTest::addColumn<QStringList>("reports"); // <T> stands for the target folder
        QTest::addColumn<QStringList>("absentReports");
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("logLines");

        // A file that is already the same counts as copied, but it is neither removed nor logged:
        // 1 copied, 0 log lines.
        QTest::newRow("identical file") << QStringList {"a.txt=same"} << QStringList {"a.txt=same"}
                                        << QStringList {"a.txt=same"}
                                        << QStringList {"Existing file is the same as new file: <T>/a.txt"}
                                        << QStringList {"Removing file: <T>/a.txt"} << 1 << 0;
        // The removal is reported before the copy, and the order of this column is checked as
        // well.
        QTest::newRow("changed top-level file")
            << QStringList {"a.txt=new"} << QStringList {"a.txt=old"} << QStringList {"a.txt=new"}
            << QStringList {"Removing file: <T>/a.txt", "Copying from USB: <S>/a.txt... OK"} << QStringList {} << 1
            << 1;
        QTest::newRow("new top-level file")
            << QStringList {"a.txt=new"} << QStringList {} << QStringList {"a.txt=new"}
            << QStringList {"Copying from USB: <S>/a.txt... OK"} << QStringList {"Removing file: <T>/a.txt"} << 1 << 1;
        // Below the top level the removal line is expected although the target had no such file;
        // directly in the copied folder, as in the row above, it is not.
        QTest::newRow("new file one folder down")
            << QStringList {"sub/b.txt=new"} << QStringList {} << QStringList {"sub/b.txt=new"}
            << QStringList {"Removing file: <T>/sub/b.txt", "Copying from USB: <S>/sub/b.txt... OK"} << QStringList {}
            << 1 << 1;
        // A hidden file is left out directly in a copied folder, not inside its
        // sub-folders; a folder below those is copied as a folder of its own.
        QTest::newRow("hidden files") << QStringList {".top=x", "sub/.inner=y", "sub/deep/.deeper=z", "sub/deep/d=w"}
                                      << QStringList {}
                                      << QStringList {".top=<missing>", "sub/.inner=y", "sub/deep/.deeper=<missing>",
                                                      "sub/deep/d=w"}
                                      << QStringList {} << QStringList {} << 2 << 2;
        // The copy adds and replaces but does not clear the target: files without a counterpart on
        // the stick stay.
        QTest::newRow("target without counterpart")
            << QStringList {"a.txt=new"} << QStringList {"own.txt=mine", "sub/own.txt=mine"}
            << QStringList {"a.txt=new", "own.txt=mine", "sub/own.txt=mine"} << QStringList {} << QStringList {} << 1
            << 1;
    }
    // Builds source and target from the "path=contents" entries, copies once and compares files,
    // reports and counters. CopyDirectoriesAndFiles() is called directly, without initalize, so no
    // class or version is involved.
    void treeCopy()
    {
        QFETCH(QStringList, sourceFiles);
        QFETCH(QStringList, targetFiles);
        QFETCH(QStringList, expectedFiles);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, absentReports);
        QFETCH(int, copied);
        QFETCH(int, logLines);

        prepare(1);
        const QString source = stickRoot() + "tree";
        const QString target = TestSupport::sandboxPath("/tmp/treetarget");
        QDir(target).removeRecursively();
        // section() with one index takes the rest of the string, so contents may themselves hold
        // an equals sign; "sub/b.txt=new" gives the path sub/b.txt and the bytes "new".
        for (const QString &entry : sourceFiles)
            putFile(source + "/" + entry.section('=', 0, 0), entry.section('=', 1).toUtf8());
        // Creates the target even for rows without target files, so each row starts with an
        // existing, empty folder.
        QVERIFY(QDir().mkpath(target));
        for (const QString &entry : targetFiles)
            putFile(target + "/" + entry.section('=', 0, 0), entry.section('=', 1).toUtf8());

        InstallUSBRawFiles installer(usb, nullptr);
        QVERIFY(installer.mountUSB()); // the stick-relative paths
        Spies spies(&installer);
        QVERIFY(installer.CopyDirectoriesAndFiles(source, target));
        // The totals are reported only by this call; without it the counters checked below would
        // not appear among the texts.
        installer.logFooter();

        // fileBytes() gives "<missing>" for a file that does not exist, so rows can expect absence
        // in the same way as contents.
        for (const QString &entry : expectedFiles)
            QCOMPARE(fileBytes(target + "/" + entry.section('=', 0, 0)), entry.section('=', 1).toUtf8());
        const QStringList texts = spies.texts();
        // Taken by value because replace() changes the string. <S> becomes just "tree": the
        // reports name source files relative to the stick.
        for (QString report : reports) {
            report.replace("<T>", target).replace("<S>", "tree");
            QVERIFY2(texts.contains(report), qPrintable(report));
        }
        // The first loop names the report that is missing; this one checks their order too. The
        // list is copied because replaceInStrings() works in place.
        QVERIFY(inOrder(texts, QStringList(reports).replaceInStrings("<T>", target).replaceInStrings("<S>", "tree")));
        for (QString report : absentReports)
            QVERIFY(!texts.contains(report.replace("<T>", target)));
        QVERIFY(texts.contains(QString("Successfully copied file count: %1").arg(copied)));
        // The 2 added are the footer lines, which ask for a log line as well.
        QCOMPARE(spies.updateLog.count(), logLines + 2);
        installer.unmountUSB();
    }

    // An empty path on either side is an error, but a source folder that does not exist is a
    // success without effect: no target folder, no report.
    void treeCopyWithoutPaths()
    {
        prepare(1);
        const QString source = stickRoot() + "tree";
        putFile(source + "/a.txt", "x");
        const QString target = TestSupport::sandboxPath("/tmp/emptycase");
        QDir(target).removeRecursively();
        InstallUSBRawFiles installer(usb, nullptr);
        Spies spies(&installer);
        QVERIFY(!installer.CopyDirectoriesAndFiles(source, QString()));
        QVERIFY(!installer.CopyDirectoriesAndFiles(QString(), target));
        QVERIFY(installer.CopyDirectoriesAndFiles(stickRoot() + "missing", target));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(spies.status.count(), 0);
    }

    // Each row gives the folders on the stick, the class asked for, and what has to be found. The
    // class numbers are 1 Vorla, 2 Saw, 3 Milling and 4 XJP, with 0 for none.
    void classDetection_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("critical");

        // With several class folders on the stick one wins: Milling before Vorla, and in the next
        // row Vorla before Saw.
        QTest::newRow("Milling before Vorla") << QStringList {"InstallNeu/Milling/KV/V1", "InstallNeu/Vorla/KV/V2"} << 3
                                              << int(IInstallUSB::Successful) << 3 << "V1"
                                              << "";
        QTest::newRow("Vorla before Saw") << QStringList {"InstallNeu/Saw/KV/V3", "InstallNeu/Vorla/KV/V2"} << 1
                                          << int(IInstallUSB::Successful) << 1 << "V2"
                                          << "";
        // Asking for another class fails, but the installer still remembers what it found: class 1
        // with version V2.
        QTest::newRow("other class requested")
            << QStringList {"InstallNeu/Vorla/KV/V2"} << 2 << int(IInstallUSB::MachineNotFound) << 1 << "V2"
            << "";
        // Only the first entry by name is looked at. "Readme" sorts before "V2" and is no version,
        // so nothing is found although a version folder is there.
        QTest::newRow("Readme first by name") << QStringList {"InstallNeu/Vorla/KV/V2", "InstallNeu/Vorla/KV/Readme"}
                                              << 1 << int(IInstallUSB::MachineNotFound) << 0 << ""
                                              << "";
        // The version folder has to begin with a capital V.
        QTest::newRow("lower-case v") << QStringList {"InstallNeu/Vorla/KV/v2"} << 1
                                      << int(IInstallUSB::MachineNotFound) << 0 << ""
                                      << "";
        QTest::newRow("empty KV folder") << QStringList {"InstallNeu/Vorla/KV"} << 1
                                         << int(IInstallUSB::MachineNotFound) << 0 << ""
                                         << "Machine folder on USB is empty.";
        QTest::newRow("no class folder") << QStringList {"InstallNeu/Other/KV/V1"} << 1
                                         << int(IInstallUSB::MachineNotFound) << 0 << ""
                                         << "";
    }
    void classDetection()
    {
        QFETCH(QStringList, folders);
        QFETCH(int, requested);
        QFETCH(int, result);
        QFETCH(int, found);
        QFETCH(QString, version);
        QFETCH(QString, critical);

        prepare(1);
        for (const QString &folder : folders)
            QVERIFY(QDir().mkpath(stickRoot() + folder));
        InstallUSBRawFiles installer(usb, nullptr);
        LogCapture log;
        QCOMPARE(int(installer.initalize(MachineType::MachineClass(requested))), result);
        QCOMPARE(int(installer.activeMachine()), found);
        QCOMPARE(installer.getVersion(), version);
        // hasMachineClass() has to agree with the result of initalize, so callers can ask it
        // afterwards instead of keeping the code.
        QCOMPARE(installer.hasMachineClass(MachineType::MachineClass(requested)), result == IInstallUSB::Successful);

        // Indexed by the class number, so the order must follow the enum; a new class needs its
        // name added at the end.
        static const char *const names[] = {"Undefined", "Vorla", "Saw", "Milling", "XJP"};
        const QStringList debug = log.texts(QtDebugMsg);
        QVERIFY(debug.contains(QString("INIT MACHINE: MachineType::%1").arg(names[requested])));
        QVERIFY(debug.contains(QString("FOUND MACHINE: MachineType::%1").arg(names[found])));
        QCOMPARE(log.texts(QtCriticalMsg).contains(critical), !critical.isEmpty());
        // Unmounted on success only.
        QStringList calls {"mount /dev/sda1"};
        if (result == IInstallUSB::Successful)
            calls << "unmount /dev/sda1";
        QCOMPARE(usb->calls, calls);
    }

    // Each operation mounts for itself and reports a missing stick on its own, even when initalize
    // has already failed.
    void initialiseWithoutStick()
    {
        usb->mountResult = false;
        InstallUSBRawFiles installer(usb, nullptr);
        QCOMPARE(installer.initalize(MachineType::Vorla), IInstallUSB::UsbNotFound);
        bool ok = true;
        QCOMPARE(installer.copyDependencyFileToTmp(ok), QString());
        QVERIFY(!ok);
        QCOMPARE(installer.install(kType), IInstallUSB::UsbNotFound);
        QCOMPARE(installer.update(kType), IInstallUSB::UsbNotFound);
        QCOMPARE(installer.restoreToFactorySetting(kType, IInstallUSB::Standard), IInstallUSB::UsbNotFound);
    }

    void resolvers()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        RawStickBuilder::Parts parts;
        // Configuration and parameter list are left out here and created below one by one, which
        // shows the order in which places are tried.
        parts.config = false;
        parts.parameterUpdate = false;
        stick.build({600611}, parts);
        auto installer = initialised(1);
        const QString root = stickRoot();

        // The path is made of class, version and type: Vorla, V4.6.1 and ossirak_600611. For a
        // type that is not on the stick the resolvers give an empty string.
        QCOMPARE(installer->getdirUpdateMTypSource(root, kType), root + "UpdateMTyp/Vorla/KV/V4.6.1/ossirak_600611");
        QCOMPARE(installer->getdirFactoryDataSource(root, kType), stick.factoryDataFolder(600611));
        QCOMPARE(installer->getdirFactoryDataSource_Fraesertyp_R1(root, kType), QString());
        QCOMPARE(installer->getdirUpdateMTypSource(root, MachineTypeNumber::Ossirak_6006_T23_Lang_2017), QString());
        QVERIFY(installer->machineTypeExists(root, kType));
        QVERIFY(!installer->machineTypeExists(root, MachineTypeNumber::Ossirak_6006_T23_Lang_2017));

        // Configuration: neither place, then the second place, then the first.
        QCOMPARE(installer->getdirConfigSource(root, kType), QString());
        // The doubled slash belongs to the expected text: the resolver returns its path uncleaned
        // and the comparison is by characters.
        const QString second = root + "InstallNeu//Vorla/KV/V4.6.1/600611/P_Vorla_17/PLC/Config/ossirak_600611";
        QVERIFY(QDir().mkpath(second));
        QCOMPARE(installer->getdirConfigSource(root, kType), second);
        QVERIFY(QDir().mkpath(stick.configFolder(600611)));
        const QString first = root + "UpdateMTyp/Vorla/KV/V4.6.1/ossirak_600611/P_Vorla_17/PLC/Config/ossirak_600611";
        // The second place still exists at this point, so the result shows that the first one
        // takes precedence.
        QCOMPARE(installer->getdirConfigSource(root, kType), first);
        QCOMPARE(installer->getdirUpdateMTypConfigSource(root, kType), first);

        // The parameter update list: a folder without the file gives nothing.
        const QString list = stick.parameterUpdateFile(600611);
        QVERIFY(QDir().mkpath(QFileInfo(list).path()));
        // The folder is there but holds a file with another name; the list is found by its exact
        // name and not as whatever file lies there.
        putFile(QFileInfo(list).path() + "/Other.par", "1;1;1\n");
        QCOMPARE(installer->getUpdateParameterSource(root, kType), QString());
        putFile(list, "1;1;1\n");
        QCOMPARE(installer->getUpdateParameterSource(root, kType), list);
    }

    void dependencyFile()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        auto installer = initialised(1);
        const QString folder = installer->temporaryFolder();
        QVERIFY(!folder.isEmpty());
        const QFileDevice::Permissions modes = QFileInfo(folder).permissions();
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // permissions() also reports what the current user may do, in separate bits. The mask
        // drops those and leaves the nine mode bits, of which just the owner's three may be set.
        QCOMPARE(modes & (owner | others), owner);

        bool ok = false;
        const QString copy = installer->copyDependencyFileToTmp(ok);
        QVERIFY(ok);
        QCOMPARE(copy, folder + "/software_dependencies.csv");
        QCOMPARE(fileBytes(copy), RawStickBuilder::dependencyLines(600611));
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));

        // Without the Update folder: nothing, ok false whatever the caller passed,
        // the stick stays mounted.
        QVERIFY(QDir(stick.applicationFolder() + "/Update").removeRecursively());
        usb->calls.clear();
        // Set to true on purpose, because the call has to clear it itself when it fails.
        ok = true;
        LogCapture log;
        QCOMPARE(installer->copyDependencyFileToTmp(ok), QString());
        QVERIFY(!ok);
        QCOMPARE(usb->calls, QStringList {"mount /dev/sda1"});
        QVERIFY(!log.texts(QtCriticalMsg).filter("File path not found:").isEmpty());
        // The failed call above left the stick mounted, so the test releases it.
        installer->unmountUSB();

        // Destroys the installer, which takes its private folder and the dependency file with it.
        installer.reset();
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Both rows leave something out that the installer checks for after copying; no copy fails in
    // either of them.
    void failedInstallation_data()
    {
        QTest::addColumn<bool>("markers");
        QTest::addColumn<bool>("programFile");
        QTest::newRow("class 1 without marker files") << false << true;
        QTest::newRow("no class program file") << true << false;
    }
    void failedInstallation()
    {
        QFETCH(bool, markers);
        QFETCH(bool, programFile);
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        RawStickBuilder::Parts parts;
        parts.markers = markers;
        parts.programFile = programFile;
        stick.build({600611}, parts);
        auto installer = initialised(1);
        Spies spies(installer.get());

        // The error comes although the footer counts 0 failed copies, so a caller cannot judge an
        // installation by the counters alone.
        QCOMPARE(installer->install(kType), IInstallUSB::GeneralError);
        // Both steps copied their files; nothing after them ran.
        QCOMPARE(fileBytes(home() + "/Vorla/qml/Main.qml"),
                 fileBytes(stick.applicationFolder() + "/Vorla/qml/Main.qml"));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/MType.txt"), QByteArray("type 600611\n"));
        QCOMPARE(QFileInfo::exists(home() + "/Vorla/Vorla"), programFile);
        const QStringList texts = spies.texts();
        QVERIFY(inOrder(texts, {"Error: Installation failed!", "Unsuccessfully copied file count: 0"}));
        // The configuration step announces itself with this text; its absence shows that the
        // installation stopped before it.
        QVERIFY(!texts.contains("Install Config"));
        const StatusLine error = spies.line("Error: Installation failed!");
        QVERIFY(error.logToFile && !error.showInList && error.showInAlarmLine);
        verifyMountsBalanced();
    }

    // A copy that fails twice in the tree copy of an installation.
    void copyFailsTwice()
    {
        const QString relativeSource = "InstallNeu/Vorla/KV/V4.6.1/Vorla/qml/Main.qml";
        const QString target = "/Vorla/qml/Main.qml";
        const QString failureText = "Failed to copy file from USB: " + relativeSource;
        prepare(1);
        RawStickBuilder(stickRoot(), 1, kVersion).build({600611}, {});
        // Different contents are needed: an identical file would be skipped and the failing copy
        // step would not be reached.
        putFile(home() + target, "old contents");
        FailingInstaller installer(usb, nullptr);
        installer.failingSource = QDir::cleanPath(stickRoot() + relativeSource);
        // failures stays at its default of -1, so the first attempt and the repeat both fail.
        QCOMPARE(installer.initalize(MachineType::Vorla), IInstallUSB::Successful);
        usb->calls.clear();
        Spies spies(&installer);

        QCOMPARE(installer.install(kType), IInstallUSB::GeneralError);

        // The copy is written to a temporary file first, so the old file survives a failure and
        // the "partial" bytes are gone with the temporary file.
        QCOMPARE(fileBytes(home() + target), QByteArray("old contents"));
        QCOMPARE(temporaryLeftovers(home()), QStringList {});
        const QStringList texts = spies.texts();
        QVERIFY(texts.filter("Copying after second attempt").isEmpty());
        const StatusLine failure = spies.line(failureText);
        QCOMPARE(failure.source, failureText);
        QVERIFY(!failure.logToFile && !failure.showInList && failure.showInAlarmLine);
        QVERIFY(texts.contains("Unsuccessfully copied file count: 1"));
        // The removal is announced before the copy, as for every changed file.
        QVERIFY(inOrder(texts, {"Removing file: " + home() + target, failureText}));
        // The log line carries the failure and its reason.
        bool logged = false;
        for (const QList<QVariant> &args : spies.updateLog)
            if (QDir::cleanPath(args.at(0).toString()) == installer.failingSource) {
                QVERIFY(!args.at(1).toBool());
                QVERIFY(!args.at(2).toString().isEmpty());
                logged = true;
            }
        QVERIFY(logged);
        // Everything else was installed.
        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program V4.6.1\n"));
        // Factory data is the last step; its file shows that one failed copy does not stop the
        // installation but only changes its result.
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/Factory.dat"), QByteArray("factory standard\n"));
        verifyMountsBalanced();
    }

    // The same in the PLC-configuration step: the step goes on and succeeds, the
    // failure is counted.
    void plcCopyFailsTwice()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        const QString target = TestSupport::sandboxPath("/tmp/plcconfig");
        QDir(target).removeRecursively();
        // Old contents make the file count as changed, so the copy is attempted and the survival
        // of the old file can be seen.
        putFile(target + "/ConfigPLC.cfg", "old contents");
        FailingInstaller installer(usb, nullptr);
        const QString source = stick.configFolder(600611);
        installer.failingSource = QDir::cleanPath(source + "/ConfigPLC.cfg");
        Spies spies(&installer);

        // Called directly, without initalize or a mount. With false as first argument an existing
        // ConfigPLC.cfg is to be replaced, which is what fails here.
        QVERIFY(installer.InstallConfigPLCFiles(false, source, target));
        installer.logFooter();

        QCOMPARE(fileBytes(target + "/ConfigPLC.cfg"), QByteArray("old contents"));
        QCOMPARE(fileBytes(target + "/Axis.cfg"), QByteArray("axis\n"));
        QCOMPARE(temporaryLeftovers(target), QStringList {});
        const QString failureText = "Failed to copy file from: " + source + "/ConfigPLC.cfg";
        // The whole list is compared, so this step must not touch the parameter files beside the
        // two PLC files. The failed file ends as 1 copied and 1 failed while the step itself
        // returns true.
        QCOMPARE(spies.texts(),
                 (QStringList {"Removing file: Axis.cfg", "Copying: " + source + "/Axis.cfg -> " + target + "/Axis.cfg",
                               "Copying: Axis.cfg... OK", "Removing file: ConfigPLC.cfg",
                               "Copying: " + source + "/ConfigPLC.cfg -> " + target + "/ConfigPLC.cfg", failureText,
                               "Successfully copied file count: 1", "Unsuccessfully copied file count: 1"}));
        const StatusLine failure = spies.line(failureText);
        QVERIFY(!failure.logToFile && !failure.showInList && failure.showInAlarmLine);
    }

    // A copy that fails once and succeeds after the sync.
    void copySucceedsAtSecondAttempt()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        putFile(home() + "/Vorla/Vorla", "old program");
        FailingInstaller installer(usb, nullptr);
        installer.failingSource = QDir::cleanPath(stick.applicationFolder() + "/Vorla/Vorla");
        // One failure is used up by the first attempt; the second copies normally.
        installer.failures = 1;
        QCOMPARE(installer.initalize(MachineType::Vorla), IInstallUSB::Successful);
        Spies spies(&installer);

        QCOMPARE(installer.install(kType), IInstallUSB::Successful);
        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program V4.6.1\n"));
        // Shows that the first attempt really failed; a value of 1 would mean that the chosen
        // source was not met.
        QCOMPARE(installer.failures, 0);
        const QStringList texts = spies.texts();
        QVERIFY(inOrder(texts,
                        {"Removing file: " + home() + "/Vorla/Vorla",
                         "Copying after second attempt: InstallNeu/Vorla/KV/V4.6.1/Vorla/Vorla... OK",
                         "Unsuccessfully copied file count: 0"}));
        // A file saved by the second attempt is reported with its own text and not with the usual
        // one as well; it counts as copied.
        QVERIFY(!texts.contains("Copying from USB: InstallNeu/Vorla/KV/V4.6.1/Vorla/Vorla... OK"));
        QVERIFY(spies.loggedFiles().contains(installer.failingSource));
        QCOMPARE(temporaryLeftovers(home()), QStringList {});
    }

    void update()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        {
            auto installer = initialised(1);
            QCOMPARE(installer->install(kType), IInstallUSB::Successful);
        }
        // The panel's own state after some use; the stick gets newer software.
        const QString config = home() + "/P_Vorla_17/PLC/Config/";
        // Four entries that show the merge: 0 and 2 have panel values, 1 is named in the update
        // list, and 3 holds "n", the undefined value.
        putFile(config + "Par03.par", "0;99;0\n1;98;0\n2;97;0\n3;n;0\n");
        // Files that are deleted here must come back from the stick, while those that are merely
        // changed must keep the panel's contents.
        QVERIFY(QFile::remove(config + "Par05.par"));
        putFile(config + "Axis.cfg", "panel axis\n");
        QVERIFY(QFile::remove(config + "ConfigPLC.cfg"));
        putFile(home() + "/P_Vorla_17/Data/Factory.dat", "panel factory\n");
        QVERIFY(QDir(home() + "/P_Vorla_17/Prog").removeRecursively());
        putFile(stick.applicationFolder() + "/Vorla/Vorla", "program new\n");
        putFile(stick.machineTypeFolder(600611) + "/P_Vorla_17/Data/MType.txt", "type new\n");
        // The stick gets other values for each entry, so a plain copy over the panel's file would
        // show in the result.
        putFile(stick.configFolder(600611) + "/Par03.par", "0;30;0\n1;31;0\n2;32;1\n3;33;0\n");

        auto installer = initialised(1);
        Spies spies(installer.get());
        LogCapture log;
        QCOMPARE(installer->update(kType), IInstallUSB::Successful);

        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program new\n"));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/MType.txt"), QByteArray("type new\n"));
        // Par03 only through the merge: the update list, then the undefined value.
        QCOMPARE(TestSupport::readLines(config + "Par03.par"), (QStringList {"0;99;0", "1;77;2", "2;97;0", "3;33;0"}));
        QCOMPARE(fileBytes(config + "Par05.par"), RawStickBuilder::parameterFile(5));
        QCOMPARE(fileBytes(config + "Axis.cfg"), QByteArray("panel axis\n"));
        QCOMPARE(fileBytes(config + "ConfigPLC.cfg"), QByteArray("plc 600611\n"));
        // Existing factory data belongs to the panel and stays; the deleted Prog folder in the
        // next check is created again with its file.
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/Factory.dat"), QByteArray("panel factory\n"));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Prog/Sample.prg"), QByteArray("program sample\n"));

        const QString configSource = stick.configFolder(600611);
        const QString fdSource = stick.factoryDataFolder(600611);
        const QStringList texts = spies.texts();
        // Missing parameter files and factory data come first and the merge follows, with a line
        // that shows the old and new value of the changed entry.
        QVERIFY(inOrder(
            texts,
            {"Update Parameters Ossirak 600611", "Copying: " + configSource + "/Par05.par -> " + config + "Par05.par",
             "Copying: Par05.par... OK", "Update Factory Data", "InstallFactoryData() " + fdSource,
             "Create path: " + home() + "/P_Vorla_17/Prog",
             "Copying: " + fdSource + "/P_Vorla_17/Prog/Sample.prg... OK", "Update FactoryData successfully completed",
             "Update Parameter Start", "Par3 ID1 | 98 | 0 || -> 77 | 2 ", "Update Parameter successfully completed",
             "Unsuccessfully copied file count: 0"}));
        // The machine-type tree brings the type's own copy of the configuration;
        // the panel's configuration folder gets only what it lacks.
        QVERIFY(texts.filter(config + "Par03.par").isEmpty());
        QVERIFY(!texts.contains("Copying: Par03.par... OK"));
        QVERIFY(texts.filter(config + "Axis.cfg").isEmpty());
        QVERIFY(!texts.contains("Copying: Axis.cfg... OK"));
        // Files that are kept are not reported at all, so neither a skip nor a copy of Factory.dat
        // may appear.
        QVERIFY(texts.filter("Factory.dat").isEmpty());
        QVERIFY(log.texts(QtDebugMsg).contains("CHomeScreen::Update(int iMaschinenTypNr) := 600611"));
        verifyMountsBalanced();
    }

    void failedOrPartialUpdate_data()
    {
        QTest::addColumn<int>("machineClass");
        QTest::addColumn<bool>("parameterUpdate");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("reports");
        // Without the update list the kept parameter files are still handled, then the merge fails
        // and takes the whole update with it.
        QTest::newRow("no ParxxIDxx.par")
            << 1 << false << int(IInstallUSB::GeneralError)
            << QStringList {"Update Parameters Ossirak 600611", "Update Parameter failed", "Error: Update failed!"};
        QTest::newRow("class 4") << 4 << true << int(IInstallUSB::Successful)
                                 << QStringList {"Update Factory Data", "Update Parameter successfully completed"};
    }
    // One update per row, with a type that fits the class: 600611 for class 1 and 700012 for class
    // 4.
    void failedOrPartialUpdate()
    {
        QFETCH(int, machineClass);
        QFETCH(bool, parameterUpdate);
        QFETCH(int, result);
        QFETCH(QStringList, reports);
        prepare(machineClass);
        const int type = machineClass == 1 ? 600611 : 700012;
        RawStickBuilder stick(stickRoot(), machineClass, kVersion);
        RawStickBuilder::Parts parts;
        parts.parameterUpdate = parameterUpdate;
        stick.build({type}, parts);
        auto installer = initialised(machineClass);
        Spies spies(installer.get());

        QCOMPARE(int(installer->update(MachineTypeNumber(type))), result);
        QVERIFY(inOrder(spies.texts(), reports));
        // The plural matters: "Update Parameters" opens the step for the parameter files, which
        // class 4 does not have, while "Update Parameter ..." belongs to the merge and does not
        // match this filter.
        QCOMPARE(spies.texts().filter("Update Parameters").isEmpty(), machineClass == 4);
        verifyMountsBalanced();
    }

    // Each row restores one kind of factory data over panel files with known contents. Cutter.dat
    // tells which source was used, or that none was.
    void factoryData_data()
    {
        QTest::addColumn<int>("restoration");
        QTest::addColumn<bool>("typeOnStick");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("cutter"); // expected Cutter.dat below home
        QTest::addColumn<QString>("lastReport");
        QTest::newRow("R1") << int(IInstallUSB::FraesertypR1) << true << int(IInstallUSB::Successful) << "cutter R1\n"
                            << "Replace FactoryData successfully completed";
        QTest::newRow("R3") << int(IInstallUSB::FraesertypR3) << true << int(IInstallUSB::Successful) << "cutter R3\n"
                            << "Replace FactoryData successfully completed";
        // Standard data has no Cutter.dat, so the panel's stays although the restore succeeds;
        // what is replaced is Factory.dat.
        QTest::newRow("standard") << int(IInstallUSB::Standard) << true << int(IInstallUSB::Successful)
                                  << "panel cutter\n"
                                  << "Replace FactoryData successfully completed";
        QTest::newRow("R3 missing on the stick")
            << int(IInstallUSB::FraesertypR3) << true << int(IInstallUSB::GeneralError) << "panel cutter\n"
            << "Replace FactoryData unsuccessful";
        // 7 stands for no restoration type; it has to end as an error without changing a file.
        QTest::newRow("unknown restoration") << 7 << true << int(IInstallUSB::GeneralError) << "panel cutter\n"
                                             << "Replace FactoryData unsuccessful";
        // The type is looked up in UpdateMTyp before anything is copied, so the restore ends with
        // a code of its own and no report.
        QTest::newRow("type missing from UpdateMTyp")
            << int(IInstallUSB::FraesertypR1) << false << int(IInstallUSB::MachineTypeNotFound) << "panel cutter\n"
            << "";
    }
    void factoryData()
    {
        QFETCH(int, restoration);
        QFETCH(bool, typeOnStick);
        QFETCH(int, result);
        QFETCH(QString, cutter);
        QFETCH(QString, lastReport);
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        RawStickBuilder::Parts parts;
        parts.machineType = typeOnStick;
        parts.factoryR1 = true;
        // Depends on the text of the row's name; if the row is renamed, this has to follow or the
        // R3 folder will be on the stick after all.
        parts.factoryR3 = QString(QTest::currentDataTag()) != "R3 missing on the stick";
        stick.build({600611}, parts);
        putFile(home() + "/P_Vorla_17/Data/Factory.dat", "panel factory\n");
        putFile(home() + "/P_Vorla_17/Data/Cutter.dat", "panel cutter\n");
        auto installer = initialised(1);
        Spies spies(installer.get());

        QCOMPARE(int(installer->restoreToFactorySetting(kType, IInstallUSB::RestorationType(restoration))), result);
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/Cutter.dat"), cutter.toUtf8());
        // R1 and R3 bring just their cutter data, so Factory.dat keeps the panel's contents there.
        if (restoration == IInstallUSB::Standard)
            QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/Factory.dat"), QByteArray("factory standard\n"));
        else
            QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/Factory.dat"), QByteArray("panel factory\n"));
        if (lastReport.isEmpty())
            QCOMPARE(spies.status.count(), 0);
        else
            QCOMPARE(spies.texts().last(), lastReport);
        verifyMountsBalanced();
    }

    // A folder link on the stick that leads back to its own parent is not entered.
    void linkCycle()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        const QString link = stick.applicationFolder() + "/Vorla/back";
        // The link is relative to its own folder Vorla, so ".." is the application folder.
        // Followed, it would lead through Vorla to the link again without end.
        QVERIFY(QFile::link("..", link));
        auto installer = initialised(1);
        Spies spies(installer.get());
        LogCapture log;

        QCOMPARE(installer->install(kType), IInstallUSB::GeneralError);

        QVERIFY(!log.texts(QtWarningMsg).filter("Vorla/back").isEmpty());
        // The link is reported like a file that failed and counts as one, however much lies behind
        // it.
        QVERIFY(spies.texts().contains("Failed to copy file from USB: InstallNeu/Vorla/KV/V4.6.1/Vorla/back"));
        QVERIFY(spies.texts().contains("Unsuccessfully copied file count: 1"));
        QVERIFY(!QFileInfo::exists(home() + "/Vorla/back"));
        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program V4.6.1\n"));
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/Data/Factory.dat"), QByteArray("factory standard\n"));
        verifyMountsBalanced();
    }

    // A folder of the stick that vanishes after its parent was listed is a failed
    // copy, counted in the footer; the install is not reported as a success.
    void folderVanishesDuringCopy()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        const QString vanishing = stick.applicationFolder() + "/Vorla";
        auto installer = initialised(1);
        Spies spies(installer.get());
        // Emitter and receiver live in one thread, so the slot runs inside the emit, in the middle
        // of the copy. That makes the moment of removal the same in each run.
        connect(installer.get(),
                QOverload<const QString &, bool, const QString &>::of(&IInstallUSB::requestlogUpdateProcess), this,
                [vanishing](const QString &file, bool, const QString &) {
                    // Manual.txt lies in P_Vorla_17, which is copied before Vorla. At this point
                    // Vorla is already in the parent's listing but has not been entered.
                    if (file.endsWith("P_Vorla_17/Help/Manual.txt"))
                        QDir(vanishing).removeRecursively();
                });
        LogCapture log;

        QCOMPARE(installer->install(kType), IInstallUSB::GeneralError);

        // The folder counts once and not per file, since the names of its files are no longer
        // known.
        QVERIFY(spies.texts().contains("Unsuccessfully copied file count: 1"));
        QVERIFY(spies.texts().contains("Failed to copy file from USB: InstallNeu/Vorla/KV/V4.6.1/Vorla"));
        QVERIFY(!log.texts(QtWarningMsg).filter("Folder vanished during the copy").isEmpty());
        QVERIFY(spies.texts().filter("Process completed successfully").isEmpty());
        verifyMountsBalanced();
    }

    // Links on the stick are never followed: a folder link to the panel's home does
    // not copy home into itself; a file link is not read. Each is one failed file.
    void stickLinksRefused()
    {
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        putFile(TestSupport::sandboxPath("/tmp/outside.txt"), "outside");
        // Followed, this would copy the home folder into Vorla/home below itself, and the copy
        // would keep finding its own results.
        QVERIFY(QFile::link(home(), stick.applicationFolder() + "/Vorla/home"));
        QVERIFY(QFile::link(TestSupport::sandboxPath("/tmp/outside.txt"), stick.applicationFolder() + "/notes.txt"));
        auto installer = initialised(1);
        Spies spies(installer.get());
        LogCapture log;

        QCOMPARE(installer->install(kType), IInstallUSB::GeneralError);

        QVERIFY(!QFileInfo::exists(home() + "/Vorla/home"));
        QVERIFY(!QFileInfo::exists(home() + "/notes.txt"));
        QVERIFY(spies.texts().contains("Unsuccessfully copied file count: 2"));
        // One warning for the folder link and one for the file link, the same number as in the
        // footer.
        QCOMPARE(log.texts(QtWarningMsg).filter("Link on the stick not followed").size(), 2);
        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program V4.6.1\n"));
        verifyMountsBalanced();
    }

    // Links to a file outside the stick, where the PLC files, the parameter files and
    // the factory data are taken, in both modes: none is read, each is refused and
    // counted wherever a listing meets it, and the operation fails.
    void fileLinksRefused_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<int>("refusals");
        // The configuration folder lies inside the machine-type tree: its two links
        // are met by that tree copy too. Install: the tree copy (2), the configuration
        // copy (2), the PLC files (1), the factory data (1). Update: the tree copy
        // (2), the kept parameter files (1), the kept PLC files (1), the kept factory
        // data (1).
        QTest::newRow("install, replace mode") << false << 6;
        QTest::newRow("update, keep mode") << true << 5;
    }
    void fileLinksRefused()
    {
        QFETCH(bool, update);
        QFETCH(int, refusals);
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        // These bytes occur in no file of the stick or the panel, so a single hit below home
        // proves that a link was read.
        const QByteArray secret("outside the stick\n");
        const QString outsideFile = TestSupport::sandboxPath("/tmp/outside.txt");
        putFile(outsideFile, secret);
        // One link each among the PLC files, the parameter files and the factory data, so the
        // three kinds of listing all meet one.
        const QStringList links {stick.configFolder(600611) + "/Link.cfg", stick.configFolder(600611) + "/Par09.par",
                                 stick.factoryDataFolder(600611) + "/P_Vorla_17/Data/Linked.dat"};
        for (const QString &link : links)
            QVERIFY(QFile::link(outsideFile, link));
        auto installer = initialised(1);
        Spies spies(installer.get());
        LogCapture log;

        const IInstallUSB::ErrorCode result = update ? installer->update(kType) : installer->install(kType);

        QCOMPARE(result, IInstallUSB::GeneralError);
        // Looks through the whole home folder, hidden files included, so data stored under another
        // name or left in a temporary file would be found too.
        QCOMPARE(filesHolding(home(), secret), QStringList());
        const QStringList refused = log.texts(QtWarningMsg).filter("Link on the stick not followed");
        QCOMPARE(refused.size(), refusals);
        // The total alone could come from one link refused several times; this makes sure that
        // each of the three was met.
        for (const QString &link : links)
            QVERIFY2(!refused.filter(QDir::cleanPath(link)).isEmpty(), qPrintable(link));
        // The footer has to agree with the warnings: each refusal is one failed file, even when
        // the same link is met again by a later step.
        QVERIFY(spies.texts().contains(QStringLiteral("Unsuccessfully copied file count: %1").arg(refusals)));
        // The files beside the links arrive.
        QCOMPARE(fileBytes(home() + "/P_Vorla_17/PLC/Config/ConfigPLC.cfg"), QByteArray("plc 600611\n"));
        QCOMPARE(fileBytes(home() + "/Vorla/Vorla"), QByteArray("program V4.6.1\n"));
        verifyMountsBalanced();
    }

    // A stick folder that cannot be listed (opendir or readdir fails with EIO while
    // access() calls it readable) is a failed folder, counted; nothing of it arrives
    // and the operation fails. The folder's listing is made to fail by a library
    // preloaded into a run of this test of its own.
    void listingFails_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("update");
        // "app:" stands for the application folder and "config:" for the type's configuration
        // folder; what follows is the path below it, which may be empty.
        QTest::addColumn<QString>("folder"); // below the class's version folders
        QTest::addColumn<int>("failures");
        QTest::newRow("opendir, application tree") << "opendir" << false << "app:/Vorla/qml" << 1;
        QTest::newRow("readdir, application tree") << "readdir" << false << "app:/Vorla/qml" << 1;
        // Met by the machine-type tree copy, the kept parameter files and the kept
        // PLC files.
        QTest::newRow("readdir, configuration kept") << "readdir" << true << "config:" << 3;
    }
    // Runs twice per row. The outer run only starts this program again with the library preloaded
    // and checks how it ends; the inner run, which finds the library in its process, does the
    // actual test.
    void listingFails()
    {
        QFETCH(QString, call);
        QFETCH(bool, update);
        QFETCH(QString, folder);
        QFETCH(int, failures);
        // Searches the whole process for a symbol of the preloaded library. A hit means that this
        // is the child, so it does not start another one.
        if (!dlsym(RTLD_DEFAULT, "panel_listing_fault_loaded")) {
            // This run: start one with the library preloaded for this row alone.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The loader reads this when a program starts, so setting it in the running process
            // would have no effect.
            env.insert("LD_PRELOAD", LISTING_FAULT_LIBRARY);
            // A sanitizer runtime would refuse a library loaded before it.
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
            QProcess child;
            child.setProcessEnvironment(env);
            // The child's messages go to this run's output, so a failure there can be read with
            // its own texts.
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            // Function name and row name restrict the child to this one row.
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("listingFails:") + QTest::currentDataTag()});
            // One minute, stretched for slow builds. A child that hangs fails the test here
            // instead of blocking it.
            QVERIFY(child.waitForFinished(60000 * TestSupport::slowBuildScale()));
            // A crash is told apart from failed checks; a Qt test program returns 0 only when no
            // test function has failed.
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            return;
        }
        prepare(1);
        RawStickBuilder stick(stickRoot(), 1, kVersion);
        stick.build({600611}, {});
        // The prefixes have 4 and 7 characters, so "app:/Vorla/qml" gives "/Vorla/qml" and
        // "config:" gives an empty rest, the configuration folder itself.
        const QString failing = folder.startsWith("app:") ? stick.applicationFolder() + folder.mid(4)
                                                          : stick.configFolder(600611) + folder.mid(7);
        QVERIFY(QFileInfo(failing).isDir() && QFileInfo(failing).isReadable());
        // Listed before the fault is switched on, since afterwards the folder appears empty. An
        // empty list would make the checks at the end pass without testing anything.
        const QStringList inside = QDir(failing).entryList(QDir::Files);
        QVERIFY(!inside.isEmpty());
        // An update keeps files the panel already has, so they are removed after a normal install;
        // otherwise their presence at the end would say nothing about the failed listing.
        if (update) {
            auto first = initialised(1);
            QCOMPARE(first->install(kType), IInstallUSB::Successful);
            const QString config = home() + "/P_Vorla_17/PLC/Config/";
            for (const QString &name : inside)
                QVERIFY(QFile::remove(config + name));
        }
        auto installer = initialised(1);
        Spies spies(installer.get());
        LogCapture log;
        // Switched on after initalize, so the detection of class and version still sees a complete
        // stick.
        qputenv("PANEL_FAILING_LISTING_CALL", call.toUtf8());
        qputenv("PANEL_FAILING_LISTING", QFile::encodeName(failing));
        // The preloaded library is in place and sees the folder.
        QVERIFY(QDir(failing).entryList(QDir::Files).isEmpty());

        const IInstallUSB::ErrorCode result = update ? installer->update(kType) : installer->install(kType);
        // Switched off before the checks, so the test's own file access works on a normal folder
        // again.
        qunsetenv("PANEL_FAILING_LISTING");

        QCOMPARE(result, IInstallUSB::GeneralError);
        // The message for the returned code must not be the one for success, because that text is
        // what a user would see.
        QVERIFY(installer->getErrorMessage(result) != QStringLiteral("Process completed successfully"));
        QVERIFY(spies.texts().contains(QStringLiteral("Unsuccessfully copied file count: %1").arg(failures)));
        QVERIFY(spies.texts().contains("Failed to copy file from USB: " + QDir(stickRoot()).relativeFilePath(failing)));
        // The warning appears once for each time the folder is met: 1 for the application tree and
        // 3 for the configuration in update mode.
        QCOMPARE(log.texts(QtWarningMsg).filter("Folder cannot be listed").size(), failures);
        // Where the files of the failing folder would have arrived, which differs between the two
        // kinds of row.
        const QString target = update ? home() + "/P_Vorla_17/PLC/Config/" : home() + "/Vorla/qml/";
        for (const QString &name : inside)
            QVERIFY2(!QFileInfo::exists(target + name), qPrintable(name));
        verifyMountsBalanced();
    }

    // An update removes the maintenance-state file when its path is set.
    void maintenanceFile()
    {
        prepare(1);
        RawStickBuilder(stickRoot(), 1, kVersion).build({600611}, {});
        const QString file = home() + "/P_Vorla_17/Help/Wartung_Ist.txt";
        putFile(file, "state\n");
        auto installer = initialised(1);
        Spies spies(installer.get());
        QCOMPARE(installer->update(kType), IInstallUSB::Successful);
        QVERIFY(QFileInfo::exists(file)); // no path set: nothing removed
        Config::Configuration::strWartungIstFile = file;
        QCOMPARE(installer->update(kType), IInstallUSB::Successful);
        // The path is a static shared by the tests and is cleared before the next check can leave
        // the function, so a failure here does not affect later updates.
        Config::Configuration::strWartungIstFile.clear();
        QVERIFY(!QFileInfo::exists(file));
        // Two updates ran, and the one without a path must not report a removal, so exactly one
        // line is expected.
        QCOMPARE(spies.texts().filter("Removing file: " + file).size(), 1);
    }
};

PANEL_TEST_MAIN(TestInstallUsbRawFiles)
#include "tst_installusbrawfiles.moc"
