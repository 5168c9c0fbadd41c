/*
 * Tests the start page in two set-ups. Most tests load the QML page alone, with two Recorder
 * objects and a property map in place of the backends, and check layout, captions, the slot or
 * signal behind each button and the bindings to the map. Two later tests start the real CBackend
 * over a sandboxed home folder and inspect its main window, once normally and once after a failed
 * restore. The last test searches source files, resources and the built program for a password.
 * The page and the map are shared by the tests of the first kind, so those that change the map set
 * it back before they end.
 */
#include "display/Backend/cbackend.h"
#include "display/Backend/chomescreen.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>

// Stands in for the home screen and the touch backend: records the slots reached.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // Names in the order of the calls. The test class holds two recorders, one per context
    // property, so a call that lands on the other object shows up in the other list.
    QStringList calls;

    // Q_INVOKABLE makes the methods callable from QML, which finds them by name at run time. A
    // renamed method would still compile here, but the page's call would fail and nothing would be
    // recorded.
    Q_INVOKABLE void startPelmar() { calls << "startPelmar"; }
    Q_INVOKABLE void m_ibBackupOld_Click() { calls << "m_ibBackupOld_Click"; }
    Q_INVOKABLE void m_ibUpdateImage_Click() { calls << "m_ibUpdateImage_Click"; }
    Q_INVOKABLE void showCurrentIPAddress() { calls << "showCurrentIPAddress"; }
    Q_INVOKABLE void rebootApplication() { calls << "rebootApplication"; }
    Q_INVOKABLE void showImageVersionText() { calls << "showImageVersionText"; }
    Q_INVOKABLE void restoreBackup_click() { calls << "restoreBackup_click"; }
    Q_INVOKABLE void removeNetworkconfiguration_click() { calls << "removeNetworkconfiguration_click"; }
    Q_INVOKABLE void prepareForOtherSDCard_click() { calls << "prepareForOtherSDCard_click"; }
    Q_INVOKABLE void calibrateDisplay() { calls << "calibrateDisplay"; }
    Q_INVOKABLE void closeApplikation() { calls << "closeApplikation"; }
    Q_INVOKABLE void updateTouchSensorFirmware_click() { calls << "updateTouchSensorFirmware_click"; }
};

namespace {

// The expected order of the buttons in the grid; buttonsInOrder compares the whole list, so a new,
// moved or dropped button needs a change here too.
const QStringList kButtonKeys = {"StartUpdate",
                                 "CreateBackup",
                                 "UpdateImage",
                                 "Recovery",
                                 "IpAddress",
                                 "RebootApp",
                                 "CheckImageVersion",
                                 "RecoverBackup",
                                 "RemoveNetworksettings",
                                 "UpdateTouchSensorFirmware",
                                 "PrepareNewSdCard",
                                 "Languages",
                                 "CalibrateDisplay %1"};

// Returns the text of the first direct child that has a "text" property, even if that text is
// empty. A child without the property yields an invalid QVariant and is passed over; deeper levels
// are not searched.
QString itemText(QQuickItem *item)
{
    for (QQuickItem *child : item->childItems()) {
        const QVariant text = child->property("text");
        if (text.isValid())
            return text.toString();
    }
    return {};
}

// Searches the visual tree: the buttons of a repeater are not QObject children of
// the page.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    // The root itself counts as a match, and the search goes depth first, so the first of several
    // equal names wins. Hidden items are found as well, which the checks for invisible screens
    // rely on. The result is null if no item has the name.
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Compares every fourth pixel in both directions with the top left one and stops at the first
// difference. For a 1366 x 768 image that is at most 342 x 192 = 65664 samples. The null check has
// to come first, as a null image has no pixel to read.
bool isBlank(const QImage &image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

class TestDorvinPages : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    Recorder home;
    Recorder touch;
    // Starts empty. The page writes to it, as pressedButtonShowsWork checks, and the tests insert
    // values that the page's bindings follow.
    QQmlPropertyMap data;
    QQuickWindow window;
    QQuickItem *page = nullptr;

    // Gives null for an unknown key, so callers that are not sure of the key must check before
    // use.
    QQuickItem *button(const QString &key) { return findItem(page, "button_" + key); }

    void click(QQuickItem *item)
    {
        // Maps the centre through the item's own position and transforms into scene coordinates,
        // which are the coordinates the window's mouse events use.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        // The three names are set before the page is created, because its bindings look them up
        // while it is being built.
        engine.rootContext()->setContextProperty("homeScreenBackend", &home);
        engine.rootContext()->setContextProperty("UpdateTouchSensorBackend", &touch);
        engine.rootContext()->setContextProperty("homeScreenControlData", &data);

        TestSupport::QmlLoadOptions options;
        const QStringList problems =
            TestSupport::qmlLoadProblems(QUrl("qrc:/Forms/Pages/StartUpScreen.qml"), options, &engine);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        QQmlComponent component(&engine, QUrl("qrc:/Forms/Pages/StartUpScreen.qml"));
        // The cast gives null both when creation fails and when the root object is not a visual
        // item. The page has no QObject parent and gets just a visual one below, hence the delete
        // in cleanupTestCase.
        page = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        window.resize(1366, 768);
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(1366, 768));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void cleanupTestCase() { delete page; }

    void buttonsInOrder()
    {
        QQuickItem *grid = findItem(page, "buttonGrid");
        QVERIFY(grid);
        QStringList keys;
        QStringList texts;
        for (QQuickItem *child : grid->childItems()) {
            // The prefix leaves out other children of the grid, such as a Repeater, which is an
            // item itself.
            if (child->objectName().startsWith("button_")) {
                keys << child->property("key").toString();
                texts << itemText(child);
            }
        }
        QCOMPARE(keys, kButtonKeys);
        QStringList expected = kButtonKeys;
        // Captions equal the keys except for the last one, where the key's "%1" appears as 10".
        expected.last() = "CalibrateDisplay 10\"";
        QCOMPARE(texts, expected);
        QCOMPARE(button("StartUpdate")->width(), 250.0);
        QCOMPARE(button("StartUpdate")->height(), 50.0);
        // The fifth button sits one row below the first: 50 for the button's height plus 15 of
        // space gives 65.
        QCOMPARE(button("IpAddress")->y(), button("StartUpdate")->y() + 65);
    }

    // Each row names the button's key, the calls expected on each recorder and the signal expected
    // from the page. An empty signal means none is watched, and an empty key stands for the exit
    // button, which is looked up under its own name. RecoverBackup is the one row that expects
    // both a call and a signal.
    void eachButtonReachesItsSlot_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("homeCalls");
        QTest::addColumn<QStringList>("touchCalls");
        QTest::addColumn<QString>("signal");
        QTest::newRow("StartUpdate") << "StartUpdate" << QStringList {"startPelmar"} << QStringList() << "";
        QTest::newRow("CreateBackup") << "CreateBackup" << QStringList {"m_ibBackupOld_Click"} << QStringList() << "";
        QTest::newRow("UpdateImage") << "UpdateImage" << QStringList {"m_ibUpdateImage_Click"} << QStringList() << "";
        QTest::newRow("Recovery") << "Recovery" << QStringList() << QStringList() << "recoveryRequested";
        QTest::newRow("IpAddress") << "IpAddress" << QStringList {"showCurrentIPAddress"} << QStringList() << "";
        QTest::newRow("RebootApp") << "RebootApp" << QStringList {"rebootApplication"} << QStringList() << "";
        QTest::newRow("CheckImageVersion")
            << "CheckImageVersion" << QStringList {"showImageVersionText"} << QStringList() << "";
        QTest::newRow("RecoverBackup") << "RecoverBackup" << QStringList {"restoreBackup_click"} << QStringList()
                                       << "recoverBackupRequested";
        QTest::newRow("RemoveNetworksettings")
            << "RemoveNetworksettings" << QStringList {"removeNetworkconfiguration_click"} << QStringList() << "";
        QTest::newRow("UpdateTouchSensorFirmware")
            << "UpdateTouchSensorFirmware" << QStringList() << QStringList {"updateTouchSensorFirmware_click"} << "";
        QTest::newRow("PrepareNewSdCard")
            << "PrepareNewSdCard" << QStringList {"prepareForOtherSDCard_click"} << QStringList() << "";
        QTest::newRow("Languages") << "Languages" << QStringList() << QStringList() << "languagesRequested";
        QTest::newRow("CalibrateDisplay")
            << "CalibrateDisplay %1" << QStringList {"calibrateDisplay"} << QStringList() << "";
        QTest::newRow("exit") << "" << QStringList {"closeApplikation"} << QStringList() << "";
    }
    void eachButtonReachesItsSlot()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, homeCalls);
        QFETCH(QStringList, touchCalls);
        QFETCH(QString, signal);
        // The recorders live as long as the test object, so calls from earlier rows have to be
        // cleared.
        home.calls.clear();
        touch.calls.clear();
        QScopedPointer<QSignalSpy> spy;
        if (!signal.isEmpty()) {
            // The signals are declared in QML and have no C++ member pointer, so the spy is built
            // from the meta object. "recoveryRequested", for example, is looked up as
            // "recoveryRequested()"; an index of -1 means that the page has no such signal.
            const int index =
                page->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(qPrintable(signal + "()")));
            QVERIFY(index >= 0);
            spy.reset(new QSignalSpy(page, page->metaObject()->method(index)));
        }
        QQuickItem *target = key.isEmpty() ? findItem(page, "exitButton") : button(key);
        QVERIFY(target);
        click(target);
        // Both lists are compared in full for every row, so an extra call, or one on the wrong
        // recorder, fails as surely as a missing one.
        QCOMPARE(home.calls, homeCalls);
        QCOMPARE(touch.calls, touchCalls);
        if (spy)
            QCOMPARE(spy->count(), 1);
    }

    // Long-running buttons show their work while pressed and clear it on release.
    void pressedButtonShowsWork()
    {
        QQuickItem *backup = button("CreateBackup");
        // (125, 25) is the centre of a 250 x 50 button. Press and release are sent separately,
        // because the state to check exists just between them.
        const QPoint centre = backup->mapToScene(QPointF(125, 25)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(data.value("indicator.running"), QVariant(true));
        QCOMPARE(data.value("strStatustext.Text").toString(),
                 QStringLiteral("Backup process currently active. Please wait!"));
        QCOMPARE(data.value("strStatustext.Color").toString(), QStringLiteral("orange"));
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(data.value("indicator.running"), QVariant(false));
        // The recorder's slot writes no status of its own, so the empty text seen after the
        // release comes from the page.
        QCOMPARE(data.value("strStatustext.Text").toString(), QString());
    }

    void updateImagePulse()
    {
        QQuickItem *image = button("UpdateImage");
        // The pulse is fetched with findChild because findItem walks visual items and would miss
        // an object that is not one.
        QObject *pulse = image->findChild<QObject *>("pulse");
        QVERIFY(pulse);
        QCOMPARE(pulse->property("running").toBool(), false);
        data.insert("buttonUpdateImage_Animation.running", true);
        // Bindings and animations advance with the event loop, so these checks poll instead of
        // comparing once. The scale passes 1.0 some time after the animation has started.
        QTRY_COMPARE(pulse->property("running").toBool(), true);
        QTRY_VERIFY(image->scale() > 1.0);
        // "border" is a grouped property, read as an object first and then by its own "width".
        QCOMPARE(image->property("border").value<QObject *>()->property("width").toInt(), 2);
        data.insert("buttonUpdateImage_Animation.running", false);
        QTRY_COMPARE(pulse->property("running").toBool(), false);
    }

    void statusLineHidesWhenEmpty()
    {
        QQuickItem *line = page->findChild<QQuickItem *>("statusLine");
        QVERIFY(line);
        data.insert("strStatustext.Text", "Remove Networksettings successful!");
        data.insert("strStatustext.Color", "green");
        // Visibility follows the text: it is shown while the text is set and hidden again once the
        // text is empty. The colour arrives as a name and is compared as a QColor.
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->property("color").value<QColor>(), QColor("green"));
        QCOMPARE(line->height(), 20.0);
        data.insert("strStatustext.Text", "");
        QTRY_VERIFY(!line->isVisible());
    }

    void machineNumberWhileUndefined()
    {
        QQuickItem *label = page->findChild<QQuickItem *>("machineNumberLabel");
        // No test puts a machine number into the map, so the label shows its fallback.
        QCOMPARE(label->property("text").toString(), QStringLiteral("Machine Number: UnknownMachineNumber"));
    }

    // The real start page in the tool's main window, with the review screenshot.
    void startPageOfTheTool()
    {
        // The stubs, the configuration file and the application version are all set before
        // CBackend is built, since the checks below expect the finished window to show the number
        // 12.34 and the version already.
        TestSupport::StubTool::install("blkid");
        TestSupport::StubTool::install("mount");
        TestSupport::StubTool::install("umount");
        const QString homeDir = TestSupport::sandboxPath("/home/quelto");
        TestFiles::putFile(homeDir + "/P_Vorla_17/Configuration.ini", "MaschinenNr=12.34\n");
        QCoreApplication::setApplicationVersion(DORVIN_VERSION);
        Config::Configuration::setStartValues();
        CBackend backend(QString(), nullptr);
        QQuickWindow *main = backend.quickWindow();
        QVERIFY(main);
        // The window title has a version of its own, apart from the tool version 4.1.6 on the
        // start page.
        QCOMPARE(main->title(), QStringLiteral("Update version 1.0.1"));
        QCOMPARE(main->size(), QSize(1366, 768));
        QVERIFY(QTest::qWaitForWindowExposed(main));

        auto *control = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject())->controlPropertyData();
        QCOMPARE(control->value("dorvin_version.Text").toString(), QStringLiteral("Version : 4.1.6 Build: 90"));
        QCOMPARE(control->value("indicator.running"), QVariant(false));
        QQuickItem *root = main->contentItem();
        auto *start = findItem(root, "startUpScreen");
        QVERIFY(start && start->isVisible());
        QCOMPARE(findItem(root, "versionLabel")->property("text").toString(),
                 QStringLiteral("Version : 4.1.6 Build: 90"));
        QCOMPARE(findItem(root, "machineNumberLabel")->property("text").toString(),
                 QStringLiteral("Machine Number: 12.34"));
        // The line is visible at the start because its text is "Status" and not empty, although
        // its colour is transparent.
        QQuickItem *line = findItem(root, "statusLine");
        QVERIFY(line->isVisible());
        QCOMPARE(findItem(root, "statusText")->property("text").toString(), QStringLiteral("Status"));
        QCOMPARE(line->property("color").value<QColor>(), QColor(Qt::transparent));
        QVERIFY(!findItem(root, "recoveryScreen")->isVisible());
        QVERIFY(!findItem(root, "recoverBackupScreen")->isVisible());

        QTest::qWait(100);
        // The grab is asynchronous: the image can be read once ready has been emitted, and the
        // shared pointer keeps the result alive until then. The spy is attached before the event
        // loop runs again, so it cannot miss the signal.
        const QSharedPointer<QQuickItemGrabResult> grab = main->contentItem()->grabToImage();
        QVERIFY(grab);
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        QVERIFY(ready.wait(5000));
        const QImage shot = grab->image();
        QVERIFY2(!isBlank(shot), "the start page grabbed blank");
        // Without the environment variable no file is written, and the test ends with the blank
        // check.
        const QString folder = qEnvironmentVariable("PANEL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(shot.save(folder + "/dorvin_startpage.png"));
        }
    }

    // Over a home folder left half restored the tool starts with its recover-backup page
    // open and the failed restore named on the start page, and stores nothing (its
    // language choice included) in the restored configuration.
    void halfRestoredHomeOffersRecoverBackup()
    {
        TestSupport::StubTool::install("blkid");
        TestSupport::StubTool::install("mount");
        TestSupport::StubTool::install("umount");
        const QString configuration = TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Configuration.ini");
        TestFiles::putFile(configuration, "MaschinenNr=12.34\n");
        Config::Configuration::setStartValues();
        const QString message = QStringLiteral("The last restore of a backup did not complete (test).");
        // The flag is static and outlives the backend, so it is set before the start and taken
        // back after the block.
        CBackendBase::setHomeHalfRestored(true);
        {
            // The inner block destroys the backend before the file is compared, so anything stored
            // during shutdown would be noticed too.
            CBackend backend(message, nullptr);
            QQuickWindow *main = backend.quickWindow();
            QVERIFY(main);
            QVERIFY(QTest::qWaitForWindowExposed(main));
            QQuickItem *root = main->contentItem();
            QVERIFY(findItem(root, "recoverBackupScreen")->isVisible());
            QCOMPARE(findItem(root, "statusText")->property("text").toString(), message);
            QCOMPARE(findItem(root, "statusLine")->property("color").value<QColor>(), QColor(Qt::red));
        }
        CBackendBase::setHomeHalfRestored(false);
        QCOMPARE(TestFiles::fileBytes(configuration), QByteArray("MaschinenNr=12.34\n"));
    }

    // The technician's password lives only as a digest in the settings: neither the
    // sources of the programs, nor the tool's resources, nor the built tool hold it.
    void noTechnicianPasswordInTheTool()
    {
        // Joined from two pieces at run time, so the whole text does not stand in this source
        // line.
        const QByteArray secret = QByteArray("morvan") + QByteArray("7315");
        QStringList holders;
        const QString source = QStringLiteral(PANEL_SOURCE_DIR);
        // QDir::Hidden brings in dot files and also the .git folder, which is why that folder is
        // skipped by name below.
        QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(source).relativeFilePath(path);
            const QStringList parts = relative.split('/');
            // "tests", ".git" and "node_modules" are skipped at any depth, but a name starting
            // with "build" just at the top level. For example, "build-x/a.cpp" is skipped while
            // "display/build/a.cpp" is read. Files above 4 MiB (4194304 bytes) are left out as
            // well.
            if (parts.contains("tests") || parts.contains(".git") || parts.contains("node_modules")
                || parts.first().startsWith("build") || it.fileInfo().size() > 4 * 1024 * 1024)
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
                holders << relative;
        }
        // ":/" is the root of the resources compiled into the running test program.
        QDirIterator resources(":/", QDir::Files, QDirIterator::Subdirectories);
        while (resources.hasNext()) {
            QFile file(resources.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
                holders << file.fileName();
        }
        QFile program(QStringLiteral(PANEL_BINARY_DIR "/display/Dorvin"));
        // Source files that cannot be opened are passed over, but the built program must open, so
        // it has to be built before this test runs.
        QVERIFY(program.open(QIODevice::ReadOnly));
        if (program.readAll().contains(secret))
            holders << program.fileName();
        // Hits are collected and not reported one at a time, so a single failure lists every
        // holder found.
        QVERIFY2(holders.isEmpty(), qPrintable(holders.join('\n')));
    }
};

// QApplication: the program links Qt Widgets, and Qt Test's mouse helpers then take the
// application for a QApplication.
PANEL_TEST_MAIN_IMPL(QApplication, TestDorvinPages)
#include "tst_dorvinpages.moc"
