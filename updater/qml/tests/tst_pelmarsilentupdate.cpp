/*
 * Drives a whole silent update inside the test process and checks the files it leaves behind. The
 * set-up writes an installed machine, a stick and stubbed system tools into the sandbox, and then
 * builds the backend on top of them. The test clicks the machine button in the real window, waits
 * for the new program file and counts the restart requests. A message handler gathers QML warnings
 * from before the backend is built, and the test ends by requiring that there were none.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "testing/support/reviewshot.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/rawstick/rawstickbuilder.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/chomescreen.h"
#ifdef PELMAR_ZIPPED_STICK
#    include "testing/packagebuilder/packagebuilder.h"
#    include "updater/Backend/Misc/tests/componentfixture.h"
#    include "updater/ZipLib/tests/ziptestutil.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

using TestPeers::RawStickBuilder;

namespace {

void putFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a poll that hits a missing file simply
// tries again.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString home()
{
    return TestSupport::sandboxPath(QStringLiteral("/home/quelto"));
}

#ifdef PELMAR_ZIPPED_STICK
// The machine type must agree between the installed Par00.par and the stick; here it is also the
// name of the second package component and the key in software_dependencies.csv.
const int kType = 12;
#else
const int kType = 600611;
#endif

// The trailing slash matters: the archive name is appended directly to this path.
QString stickRoot()
{
    return TestSupport::sandboxPath(QStringLiteral("/stick/sda1/"));
}

// Searches the visual tree, where the delegates of a repeater live.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Goes depth first and returns the first match, so with repeated object names the earliest
    // branch in child order wins.
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

// The silent update from the start page to the restart request, with the real
// backend and the updater's pages: an installed edge bander, the update request in
// the home folder's configuration and a raw-folder stick (built with
// PELMAR_ZIPPED_STICK: a zipped enciphered package).
class TestPelmarSilentUpdate : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;
    // QML warnings gathered by collect() over the whole run; the test requires the list to be
    // empty at its end.
    QStringList warnings;

    // Qt takes a plain function as message handler, so the handler reaches the test object and its
    // predecessor through statics.
    static QtMessageHandler previousHandler;
    static TestPelmarSilentUpdate *self;

    // Keeps warnings that name a .qml file or start with a qrc: address, and passes each message
    // on to the earlier handler so that normal test output is not lost.
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && self && (message.contains(".qml") || message.startsWith("qrc:")))
            self->warnings << message;
        if (previousHandler)
            previousHandler(type, context, message);
    }

private slots:
    void initTestCase()
    {
        // Set before the handler is installed, which in turn comes before the backend is built, so
        // that warnings from loading the pages are caught too.
        self = this;
        previousHandler = qInstallMessageHandler(collect);

        // The installed edge bander, 29/99 = 1 (converted).
        putFile(home() + "/Vorla/Vorla", "program old\n");
        // The type goes into the second field, giving "0;600611;0" for the raw stick and "0;12;0"
        // for the zipped one.
        putFile(home() + "/P_Vorla_17/PLC/Config/Par00.par", "0;" + QByteArray::number(kType) + ";0\n");
        putFile(home() + "/P_Vorla_17/PLC/Config/Par29.par", "99;1;0\n");
        putFile(home() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=4711\nRUN_UPDATE_SCRIPT=1\n");
        QVERIFY(QDir().mkpath(home() + "/P_Vorla_17/Log"));
        // Both configurations start with marker 1 but end differently: the one in P_Vorla_17 with
        // 2, this one with 3.
        putFile(home() + "/Configuration.ini", "MaschinenNr=4711\nRUN_UPDATE_SCRIPT=1\n");

        // The generated stick.
#ifdef PELMAR_ZIPPED_STICK
        ZipTest::setTestKeys();
        const QString trees = TestSupport::sandboxPath(QStringLiteral("/trees"));
        putFile(trees + "/base/Vorla/Vorla", "program V4.6.1\n");
        // The row pairs type 12 with 4.6.1, the version the package specification below carries as
        // V4.6.1.
        putFile(trees + "/base/Update/software_dependencies.csv", "MachineType;Version\n12;4.6.1\n");
        QVERIFY(QDir().mkpath(trees + "/base/Vorla/libs"));
        QVERIFY(QFile::copy(QStringLiteral(MTYPE_TEST_LIBS "/libVorla_Base_test.so"),
                            trees + "/base/Vorla/libs/libVorla_Base_test.so"));
        putFile(trees + "/t12/P_Vorla_17/PLC/Config/ossirak_12/Par03.par", "0;10;0\n");
        putFile(trees + "/t12/ParameterUpdate/ParxxIDxx.par", "3;0;99;1\n");
        putFile(trees + "/t12/FactoryData/P_Vorla_17/Data/factory.csv", "factory");
        QVERIFY(QDir().mkpath(trees + "/t12/Vorla/libs"));
        QVERIFY(QFile::copy(QStringLiteral(MTYPE_TEST_LIBS "/libOssirak_12_test.so"),
                            trees + "/t12/Vorla/libs/libOssirak_12_test.so"));
        TestSupport::PackageSpec spec;
        spec.machineClass = "Vorla";
        spec.version = "V4.6.1";
        // The components are built as loose files, because orderedZip() packs them afterwards in
        // an order chosen here.
        spec.zipped = false;
        spec.components << TestSupport::PackageComponent {"Base", trees + "/base",
                                                          "# copy once\n12;/P_Vorla_17/Data/once.csv\n"}
                        << TestSupport::PackageComponent {"12", trees + "/t12", {}};
        QVERIFY(QDir().mkpath(stickRoot()));
        QString error;
        const QString loose = TestSupport::sandboxPath(QStringLiteral("/package"));
        // An empty result means the build failed; error then supplies the text for the report.
        QVERIFY2(!TestSupport::PackageBuilder::build(spec, loose, &error).isEmpty(), qPrintable(error));
        // The credentials lead the archive, as in the packages the makers ship.
        QVERIFY(ComponentFixture::orderedZip({loose + "/Credentials.cred", loose + "/Base.bin", loose + "/12.bin"},
                                             stickRoot() + "Vorla_V4.6.1.zip"));
#else
        RawStickBuilder stick(stickRoot(), 1, QStringLiteral("V4.6.1"));
        stick.build({kType}, {});
        // The type is written out here, so it has to change together with kType of this branch.
        RawStickBuilder::writeFile(stick.configFolder(kType) + "/Par00.par", "0;600611;0\n");
#endif

        // Tools and the PLC: the init script ends at once, no PLC process runs.
        for (const char *tool : {"blkid", "mount", "umount", "sudo", "sync", "kv-vncserver"})
            TestSupport::StubTool::install(tool);
        // The stub answers with no output and 1, the status pidof gives when no process matches.
        TestSupport::StubTool::install("pidof", {QByteArray(), QByteArray(), 1});
        putFile(TestSupport::sandboxPath("/etc/init.d/S90codesys"), "#!/bin/sh\nexit 0\n");
        // putFile() creates the script without the execute permission, which it needs to be run as
        // a program.
        QFile::setPermissions(TestSupport::sandboxPath("/etc/init.d/S90codesys"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A regular file of 64 bytes takes the place of the device; the test permits this through
        // m_bRetainMayBeRegularFile.
        putFile(TestSupport::sandboxPath("/dev/kv-fram0"), QByteArray(64, 'x'));

        CBackendBase::setImageVersionForTest(QStringLiteral("1.4"));
        // Installed before the backend is constructed, so that the fake with its one stick is in
        // place from the start. The fake is handed its parent, which deletes it in the usual Qt
        // way.
        CHomeScreen::setUsbManagementFactory([](QObject *parent) -> ExternalStorage::IUsbManagement * {
            auto *usb = new FakeUsbManagement(parent);
            usb->addStick("STICK", "/dev/sda1", stickRoot());
            return usb;
        });
        backend.reset(new CBackend("Update_Vorla"));
        QVERIFY(backend->quickWindow());
#ifdef PELMAR_ZIPPED_STICK
        // The program sets its own keys at start; the test package has the test keys.
        ZipTest::setTestKeys();
#endif
    }

    void cleanupTestCase()
    {
        // The backend goes first, while the handler is still installed; self is cleared only after
        // the handler has been taken out, so collect() is not left without its object in between.
        backend.reset();
        qInstallMessageHandler(previousHandler);
        self = nullptr;
    }

    void silentUpdateFromStartPage()
    {
        auto *homeScreen = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
        QVERIFY(homeScreen);
        QVERIFY(homeScreen->silentMode());
        // These settings have to be made before the click that leads to the update: they allow the
        // regular file as retain memory and cut the waits to 10 or 20 ms.
        homeScreen->m_bRetainMayBeRegularFile = true;
        homeScreen->m_iPlcWaitMs = 20;
        homeScreen->m_iPlcKillWaitMs = 20;
        homeScreen->m_iAfterEraseWaitMs = 10;
        // Counts the recorded system actions that begin with "reboot"; the zero checked next makes
        // the later count of 1 belong to this update.
        const auto reboots = [] { return TestSupport::systemActions().filter(QRegularExpression("^reboot")).size(); };
        QCOMPARE(reboots(), 0);

        QQuickWindow *window = backend->quickWindow();
        QObject *page = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "showStartScreen");
        // The machine buttons open for a logged-in operator.
        QObject *buttons = CBackendBase::m_rootObject->findChild<QObject *>("machineButtons");
        QVERIFY(buttons);
        // Sets the page's property directly, so no log-in takes place in this test.
        QQmlProperty::write(buttons, "loggedIn", true);
        QQuickItem *vorla = findItem(window->contentItem(), "vorlaButton");
        QVERIFY(vorla);
        QTRY_VERIFY(vorla->isVisible() && vorla->isEnabled());
        QTest::qWait(100);
        // The click needs window coordinates, so the button's own centre is mapped to the scene:
        // for a button of 200 by 80 that is the point (100, 40) plus its position in the window.
        // The wait before lets the layout come to rest first.
        const QPointF centre = vorla->mapToScene(QPointF(vorla->width() / 2, vorla->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());

        // The update page opens and shows the silent update before it starts.
        auto *updatePage = CBackendBase::m_rootObject->findChild<QQuickItem *>("updatePage");
        QVERIFY(updatePage);
        QTRY_VERIFY_WITH_TIMEOUT(updatePage->isVisible(), 10000);
        QTRY_COMPARE(homeScreen->controlPropertyData()->value("strStatustext.Text").toString(),
                     QString("Update process currently active. Please wait!"));
        PANEL_REVIEW_SCREENSHOT(window->contentItem(), "silent-update");

        // The set-up wrote "program old" to this file, so the new text shows that the program was
        // really replaced from the stick.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(home() + "/Vorla/Vorla") == "program V4.6.1\n", 20000);
        QTRY_VERIFY_WITH_TIMEOUT(reboots() == 1, 10000);
        // Read only after the restart request, when both markers must have left their starting
        // value 1.
        QVERIFY(readFile(home() + "/P_Vorla_17/Configuration.ini").contains("RUN_UPDATE_SCRIPT=2\n"));
        QVERIFY(readFile(home() + "/Configuration.ini").contains("RUN_UPDATE_SCRIPT=3\n"));
        // A second restart request would come late, so the count is taken again after a further
        // 300 ms.
        QTest::qWait(300);
        QCOMPARE(reboots(), 1);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

QtMessageHandler TestPelmarSilentUpdate::previousHandler = nullptr;
TestPelmarSilentUpdate *TestPelmarSilentUpdate::self = nullptr;

PANEL_TEST_MAIN_IMPL(QApplication, TestPelmarSilentUpdate)
#include "tst_pelmarsilentupdate.moc"
