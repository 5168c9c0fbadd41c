#include "display/Backend/cbackend.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// The shown entry of an open list (a combo box's popup) that reads text.
QQuickItem *entryReading(QQuickItem *root, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->property("text").toString() == text && root->property("highlighted").isValid())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = entryReading(child, text))
            return found;
    }
    return nullptr;
}

} // namespace

// The display tool on the desk panel that "./panel.sh run dorvin" makes, by the same
// set-up script and environment: its start page comes up, and the backup on the desk
// stick (made by the updater's own backup code) restores the home folder, by presses
// through the window.
class TestDorvinDeskRun : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;
    QString root;
    QString backupName;

    QQuickWindow *window() const { return backend->quickWindow(); }
    QQuickItem *item(const QString &name) const { return TestSupport::findItem(window()->contentItem(), name); }
    // An item of the recover-backup page (the recovery page has items of the same names).
    QQuickItem *onPage(const QString &name) const { return TestSupport::findItem(item("recoverBackupScreen"), name); }
    QQuickItem *keyboard() const { return item(QStringLiteral("virtualKeyboard")); }
    QString home() const { return root + QStringLiteral("/home/quelto"); }

    void press(const QString &name, bool onRecoverBackupPage = false)
    {
        QQuickItem *i = onRecoverBackupPage ? onPage(name) : item(name);
        QVERIFY2(i && i->isVisible() && i->isEnabled(), qPrintable(name));
        QVERIFY(TestSupport::clickCentre(i));
        TestSupport::settle(50);
    }
    void typeInto(const QString &field, const QString &text)
    {
        press(field, true);
        QTRY_VERIFY(keyboard()->isVisible());
        for (const QChar c : text) {
            QQuickItem *key = TestSupport::findItem(keyboard(), QStringLiteral("key_") + c);
            QVERIFY2(key, qPrintable(QString(c)));
            QVERIFY(TestSupport::clickCentre(key));
        }
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_enter"))));
        QTRY_VERIFY(!keyboard()->isVisible());
    }

private slots:
    void initTestCase()
    {
        root = TestSupport::sandboxRoot();
        QProcess setUp;
        setUp.setProcessChannelMode(QProcess::MergedChannels);
        setUp.start(QStringLiteral(DESK_SETUP_SCRIPT), {root, QStringLiteral(DESK_TOOLS_DIR)});
        QVERIFY(setUp.waitForFinished(120000));
        QVERIFY2(setUp.exitStatus() == QProcess::NormalExit && setUp.exitCode() == 0, setUp.readAll().constData());
        qputenv("PANEL_DESK_IMAGE_VERSION", "1.4");
        qputenv("PATH", QFile::encodeName(root + QStringLiteral("/bin")) + ':' + qgetenv("PATH"));
        const QStringList backups = QDir(root + QStringLiteral("/tmp/quelto/USB/sda1"))
                                        .entryList({QStringLiteral("MachineBackup_*")}, QDir::Files);
        QCOMPARE(backups.size(), 1);
        backupName = backups.first();

        Config::Configuration::setStartValues();
        backend.reset(new CBackend(QString(), nullptr));
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        TestSupport::settle(200);
    }
    void cleanupTestCase() { backend.reset(); }

    void startPageShown()
    {
        QQuickItem *start = item(QStringLiteral("startUpScreen"));
        QVERIFY(start && start->isVisible());
        for (const char *key : {"button_RecoverBackup", "button_UpdateImage", "button_IpAddress"}) {
            QQuickItem *k = item(QLatin1String(key));
            QVERIFY2(k && k->isVisible() && TestSupport::reachableAtCentre(k), key);
        }
    }

    // The desk home holds no machine; the stick's backup, chosen and confirmed on the
    // recover-backup page, puts the desk machine's files into it.
    void deskBackupRestores()
    {
        QVERIFY(!QFileInfo::exists(home() + QStringLiteral("/start-app.sh")));
        press(QStringLiteral("button_RecoverBackup"));
        QTRY_VERIFY(item(QStringLiteral("recoverBackupScreen"))->isVisible());
        typeInto(QStringLiteral("userInput"), QStringLiteral("tom"));
        typeInto(QStringLiteral("passwordInput"), QStringLiteral("morvan") + QStringLiteral("7315"));
        // The keyboard's enter on the password logs on.
        QTRY_VERIFY(onPage(QStringLiteral("currentUserLabel"))->property("text").toString().endsWith("tom"));
        press(QStringLiteral("usbRadio"), true);
        press(QStringLiteral("fileCombo"), true);
        QQuickItem *entry = nullptr;
        QTRY_VERIFY2((entry = entryReading(window()->contentItem(), backupName)), qPrintable(backupName));
        TestSupport::settle(300);
        entry = entryReading(window()->contentItem(), backupName);
        QVERIFY(entry);
        QVERIFY(TestSupport::clickCentre(entry));
        TestSupport::settle(300);
        QTRY_VERIFY(onPage(QStringLiteral("okButton"))->isEnabled());
        press(QStringLiteral("okButton"), true);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home() + QStringLiteral("/start-app.sh")), 30000);
        QFile plc(home() + QStringLiteral("/codesys/data/PlcLogic/Application/Application.app"));
        QVERIFY(plc.open(QIODevice::ReadOnly));
        QCOMPARE(plc.readAll(), QByteArray("desk PLC application\n"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home() + QStringLiteral("/Vorla/Vorla")), 10000);
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestDorvinDeskRun)
#include "tst_dorvindeskrun.moc"
