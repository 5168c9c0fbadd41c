#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "testing/support/quickitems.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "tools/rawstick/rawstickbuilder.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/chomescreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

using TestPeers::RawStickBuilder;

namespace {

void putFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString home()
{
    return TestSupport::sandboxPath(QStringLiteral("/home/quelto"));
}

QString stickRoot()
{
    return TestSupport::sandboxPath(QStringLiteral("/stick/sda1/"));
}

// What the PLC's init script was asked to do, one call a line.
QStringList plcScriptCalls()
{
    return TestSupport::readLines(TestSupport::sandboxPath(QStringLiteral("/s90codesys.log")));
}

int reboots()
{
    return TestSupport::systemActions().filter(QRegularExpression(QStringLiteral("^reboot"))).size();
}

int erases()
{
    return TestSupport::systemActions().filter(QRegularExpression(QStringLiteral("^erase"))).size();
}

const int kType = 600611;
const char *const kTypeName = "Ossirak 60.06 short";

} // namespace

// The install of an edge bander from a raw-folder stick, by presses through the
// updater's window with its real backend: the PLC's init script is a stub that
// records its calls, the system seam records the restart and the retain erase.
class TestPelmarInstallTouch : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;
    CHomeScreen *screen = nullptr;

    QQuickWindow *window() const { return backend->quickWindow(); }
    QQuickItem *item(const QString &name) const { return TestSupport::findItem(window()->contentItem(), name); }
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    QQuickItem *keyboard() const { return item(QStringLiteral("virtualKeyboard")); }
    QString boxText() const { return item(QStringLiteral("lblMessage"))->property("text").toString(); }

    // A press and release at the item's centre; the next touch comes after the
    // backend's check of this one.
    void press(const QString &name)
    {
        QQuickItem *i = item(name);
        QVERIFY2(i && i->isVisible() && i->isEnabled(), qPrintable(name));
        QVERIFY(TestSupport::clickCentre(i));
        TestSupport::settle(50);
    }
    void typeInto(const QString &field, const QString &text)
    {
        press(field);
        QTRY_VERIFY(keyboard()->isVisible());
        for (const QChar c : text) {
            QQuickItem *key = TestSupport::findItem(keyboard(), QStringLiteral("key_") + c);
            QVERIFY2(key, qPrintable(QString(c)));
            QVERIFY(TestSupport::clickCentre(key));
        }
    }
    // The shown entry of an open list (a combo box's popup) that reads `text`.
    static QQuickItem *entryReading(QQuickItem *root, const QString &text)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->property("text").toString() == text && root->property("highlighted").isValid())
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = entryReading(child, text))
                return found;
        return nullptr;
    }
    // Opens the combo box and touches its entry that reads `text`.
    void choose(const QString &box, const QString &text)
    {
        press(box);
        QQuickItem *entry = nullptr;
        QTRY_VERIFY2((entry = entryReading(window()->contentItem(), text)), qPrintable(text));
        TestSupport::settle(300);
        entry = entryReading(window()->contentItem(), text);
        QVERIFY(entry);
        QVERIFY(TestSupport::clickCentre(entry));
        TestSupport::settle(300);
    }
    // From the start page: the class key, then the assembly tab.
    void openAssemblyTab()
    {
        press(QStringLiteral("vorlaButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("updatePage"), 10000);
        TestSupport::settle(100);
        press(QStringLiteral("tabButton1"));
        QTRY_VERIFY(shown("montageTab"));
    }

private slots:
    void initTestCase()
    {
        // An edge bander is installed: Install asks before it overwrites it.
        putFile(home() + "/Vorla/Vorla", "program old\n");
        putFile(home() + "/P_Vorla_17/PLC/Config/Par00.par", "0;" + QByteArray::number(kType) + ";0\n");
        putFile(home() + "/P_Vorla_17/PLC/Config/Par29.par", "99;1;0\n");
        putFile(home() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=4711\n");
        QVERIFY(QDir().mkpath(home() + "/P_Vorla_17/Log"));
        putFile(home() + "/Configuration.ini", "MaschinenNr=4711\n");

        RawStickBuilder stick(stickRoot(), 1, QStringLiteral("V4.6.1"));
        stick.build({kType}, {});
        RawStickBuilder::writeFile(stick.configFolder(kType) + "/Par00.par", "0;600611;0\n");

        for (const char *tool : {"blkid", "mount", "umount", "sudo", "sync", "kv-vncserver"})
            TestSupport::StubTool::install(tool);
        // No PLC process runs.
        TestSupport::StubTool::install("pidof", {QByteArray(), QByteArray(), 1});
        const QString script = TestSupport::sandboxPath("/etc/init.d/S90codesys");
        putFile(script, "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/../../s90codesys.log\"\nexit 0\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        putFile(TestSupport::sandboxPath("/dev/kv-fram0"), QByteArray(64, 'x'));

        CBackendBase::setImageVersionForTest(QStringLiteral("1.4"));
        CHomeScreen::setUsbManagementFactory([](QObject *parent) -> ExternalStorage::IUsbManagement * {
            auto *usb = new FakeUsbManagement(parent);
            usb->addStick("STICK", "/dev/sda1", stickRoot());
            return usb;
        });
        backend.reset(new CBackend("Update_Vorla"));
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        screen = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
        QVERIFY(screen);
        QVERIFY(!screen->silentMode());
        screen->m_bRetainMayBeRegularFile = true;
        screen->m_iPlcWaitMs = 20;
        screen->m_iPlcKillWaitMs = 20;
        screen->m_iAfterEraseWaitMs = 10;
        TestSupport::settle(200);

        // Logged on through the keyboard.
        typeInto(QStringLiteral("technicianField"), QStringLiteral("tom"));
        typeInto(QStringLiteral("userGroupField"), QStringLiteral("kl"));
        typeInto(QStringLiteral("passwordField"), QStringLiteral("6172"));
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_enter"))));
        QTRY_VERIFY(item(QStringLiteral("userLogin"))->property("loggedIn").toBool());
        TestSupport::settle(100);
    }
    void cleanupTestCase() { backend.reset(); }

    // Chosen again, the class leaves no type chosen: Install is disabled, and a press
    // on it stops no PLC and erases nothing.
    void installDisabledAfterTheClassIsChosenAgain()
    {
        openAssemblyTab();
        choose(QStringLiteral("machineTypeBox"), QLatin1String(kTypeName));
        choose(QStringLiteral("displaySizeBox"), screen->getDisplaySizeList().value(0));
        QTRY_VERIFY(item(QStringLiteral("installButton"))->isEnabled());

        press(QStringLiteral("backButton"));
        QTRY_VERIFY(shown("startUpScreen"));
        openAssemblyTab();
        QCOMPARE(screen->machineTypes()->getCurrentType(), MachineType::MachineTypeNumber::Unknown_Type);
        QQuickItem *install = item(QStringLiteral("installButton"));
        QVERIFY(!install->isEnabled());
        QVERIFY(TestSupport::clickCentre(install));
        TestSupport::settle(300);
        QVERIFY(!shown("messageBoxDialog"));
        QCOMPARE(plcScriptCalls(), QStringList());
        QCOMPARE(erases(), 0);
    }

    // A double tap on the OK of Install's question: the install runs once, and the
    // restart question it puts up stays shown, unanswered, until its own OK is pressed;
    // then the panel restarts once.
    void doubleTapOnInstallLeavesTheRestartQuestion()
    {
        if (!shown("montageTab"))
            openAssemblyTab();
        choose(QStringLiteral("machineTypeBox"), QLatin1String(kTypeName));
        choose(QStringLiteral("displaySizeBox"), screen->getDisplaySizeList().value(0));
        QTRY_VERIFY(item(QStringLiteral("installButton"))->isEnabled());
        press(QStringLiteral("installButton"));
        QTRY_VERIFY(shown("messageBoxDialog"));
        QCOMPARE(boxText(), CHomeScreen::tr("Achtung! Maschinendaten werden überschrieben!"));
        // The operator reads the question, then taps OK twice.
        TestSupport::settle(TestSupport::kAnswerDelayMs + 100);
        QQuickItem *ok = item(QStringLiteral("cmd1"));
        const QPoint okCentre = ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint();
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, okCentre);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, okCentre);
        QTRY_COMPARE(boxText(), CHomeScreen::tr("ProcessCompletedRestartNow"));
        TestSupport::settle(1500);
        QVERIFY(shown("messageBoxDialog"));
        QCOMPARE(boxText(), CHomeScreen::tr("ProcessCompletedRestartNow"));
        QCOMPARE(reboots(), 0);
        QCOMPARE(plcScriptCalls(), QStringList {QStringLiteral("stop")});
        QCOMPARE(erases(), 1);
        QVERIFY(TestSupport::readLines(home() + "/Vorla/Vorla").value(0) != QLatin1String("program old"));

        // Its own OK, then the notice to unplug the stick: one restart.
        press(QStringLiteral("cmd1"));
        QTRY_COMPARE(boxText(), CHomeScreen::tr("UnplugUsb"));
        TestSupport::settle(350);
        press(QStringLiteral("cmd1"));
        QTRY_VERIFY_WITH_TIMEOUT(reboots() == 1, 5000);
        TestSupport::settle(1500);
        QCOMPARE(reboots(), 1);
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestPelmarInstallTouch)
#include "tst_pelmarinstalltouch.moc"
