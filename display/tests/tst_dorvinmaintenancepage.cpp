/*
 * Clicks buttons of the QML start page wired to the real home screen backend, and checks what that
 * backend reports and calls. initTestCase prepares the sandbox files, builds the fixture, hands
 * its objects to the QML engine as context properties and creates the one page the tests share. A
 * click travels as a mouse event through the window into the page and on to the backend; results
 * are read from the fixture's status, colour, messages and recorded stick calls. init() empties
 * the messages and stick calls before each test, so exact comparisons see just that test's own.
 */
#include "display/tests/homefixture.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "testing/support/qmlloadcheck.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

using TestFiles::putFile;
using TestSupport::StubTool;

namespace {

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QString stickFolder()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
}

} // namespace

// The start page's maintenance buttons on the tool's real home screen in a sandbox:
// a 10-inch panel with a scripted stick.
class TestDorvinMaintenancePage : public QObject
{
    Q_OBJECT

    HomeFixture f;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *page = nullptr;

    // Clicks by position, as a user would, so the button must lie inside the window. A missing
    // button records a failure and returns from this helper only; the calling test goes on.
    void click(const QString &key)
    {
        QQuickItem *item = findItem(page, "button_" + key);
        QVERIFY2(item, qPrintable(key));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        QByteArray par;
        // Writes 73 lines, from "0;0;0" to "72;0;0", so that parameter 72, set to 10 below, has an
        // entry when the file is reloaded.
        for (int i = 0; i <= 72; ++i)
            par += QByteArray::number(i) + ";0;0\n";
        putFile(f.home + "/P_Vorla_17/PLC/Config/Par01.par", par);
        f.build();
        Parameters::ParameterAccess::ReLoad(1);
        Parameters::ParameterAccess::Set(1, 72, 10);
        putFile(TestSupport::sandboxPath("/sys/class/graphics/fb0/mode"), "U:1280x800p-60\n");
        QDir().mkpath(f.home + "/Vorla");
        f.usb->addStick("STICK", "/dev/sda1", stickFolder());
        f.usb->freeSpaceMB = 64;
        CBackendBase::setImageVersionForTest("01.04.04");

        engine.rootContext()->setContextProperty("homeScreenBackend", f.screen.data());
        engine.rootContext()->setContextProperty("UpdateTouchSensorBackend", f.screen->getUpdateTouchSensorBackend());
        engine.rootContext()->setContextProperty("homeScreenControlData", f.screen->controlPropertyData());
        TestSupport::QmlLoadOptions options;
        const QStringList problems =
            TestSupport::qmlLoadProblems(QUrl("qrc:/Forms/Pages/StartUpScreen.qml"), options, &engine);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QQmlComponent component(&engine, QUrl("qrc:/Forms/Pages/StartUpScreen.qml"));
        // create() leaves ownership with the caller, and setParentItem below sets just the visual
        // parent, so cleanupTestCase has to delete the page.
        page = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        window.resize(1366, 768);
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(1366, 768));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void cleanupTestCase()
    {
        delete page;
        CBackendBase::setImageVersionForTest({});
    }

    void init()
    {
        f.messages.clear();
        f.usb->calls.clear();
    }

    void checkImageVersion()
    {
        click("CheckImageVersion");
        QCOMPARE(f.status(), QStringLiteral("01.04.04"));
        QCOMPARE(f.colour(), QStringLiteral("green"));
    }

    void updateImage()
    {
        // The stub must be in place before the click, because this path calls sudo with "reboot".
        StubTool::install("sudo");
        click("UpdateImage");
        QCOMPARE(f.status(),
                 QStringLiteral("Backup is done successfully. Machine will now restart automatically. The "
                                "USB must remain plugged in during the restart! "));
        QCOMPARE(StubTool::calls("sudo"), (QStringList {"kv-update-enable", "reboot"}));
        // Skips the first four stick calls and demands that exactly one mount and one unmount
        // follow them.
        QCOMPARE(f.usb->calls.mid(4), (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
        StubTool::remove("sudo");
    }

    void startUpdateWithoutUpdaterOnStick()
    {
        QFile::remove(stickFolder() + "Pelmar");
        click("StartUpdate");
        QCOMPARE(f.status(), "Die Datei <" + stickFolder() + "Pelmar> ist nicht vorhanden");
        QCOMPARE(f.colour(), QStringLiteral("red"));
        // The stick is unmounted on the failure path too.
        QCOMPARE(f.usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
    }

    void calibrateDisplay()
    {
        StubTool::install("kv-calibrate", {"", "no touch device", 1});
        // The key keeps its raw "%1", since the object name is built from the key and not from the
        // caption on screen.
        click("CalibrateDisplay %1");
        QCOMPARE(StubTool::calls("kv-calibrate").size(), 1);
        QCOMPARE(f.status(), QStringLiteral("no touch device"));
        QCOMPARE(f.colour(), QStringLiteral("red"));
        StubTool::remove("kv-calibrate");
    }

    void touchFirmwareOnTenInch()
    {
        click("UpdateTouchSensorFirmware");
        // The refusal comes before the stick is touched: the call list stays empty and the busy
        // indicator is off.
        QCOMPARE(f.messages, QStringList {"NoUpdateAvailableFor10\". Display"});
        QCOMPARE(f.usb->calls, QStringList());
        QCOMPARE(f.screen->controlPropertyData()->value("indicator.running"), QVariant(false));
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestDorvinMaintenancePage)
#include "tst_dorvinmaintenancepage.moc"
