#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/chomescreen.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// The updater on the desk panel that "./panel.sh run pelmar" makes: the same set-up
// script fills this test's panel root (stubs, the stick with its installation and
// its backup), the program runs with the same environment, and an operator logs on
// and chooses the machine class by presses through the window.
class TestPelmarDeskRun : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;

    QQuickWindow *window() const { return backend->quickWindow(); }
    QQuickItem *item(const QString &name) const { return TestSupport::findItem(window()->contentItem(), name); }
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    QQuickItem *keyboard() const { return item(QStringLiteral("virtualKeyboard")); }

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

private slots:
    void initTestCase()
    {
        const QString root = TestSupport::sandboxRoot();
        QProcess setUp;
        setUp.setProcessChannelMode(QProcess::MergedChannels);
        setUp.start(QStringLiteral(DESK_SETUP_SCRIPT), {root, QStringLiteral(DESK_TOOLS_DIR)});
        QVERIFY(setUp.waitForFinished(120000));
        QVERIFY2(setUp.exitStatus() == QProcess::NormalExit && setUp.exitCode() == 0, setUp.readAll().constData());
        // What panel.sh exports before it starts the program.
        qputenv("PANEL_DESK_IMAGE_VERSION", "1.4");
        qputenv("PATH", QFile::encodeName(root + QStringLiteral("/bin")) + ':' + qgetenv("PATH"));

        // The stick holds the installation and a backup of the updater's own making.
        const QString stick = root + QStringLiteral("/tmp/quelto/USB/sda1");
        QVERIFY(QFileInfo(stick + QStringLiteral("/InstallNeu")).isDir());
        QCOMPARE(QDir(stick).entryList({QStringLiteral("MachineBackup_*")}, QDir::Files).size(), 1);

        backend.reset(new CBackend(QStringLiteral("Update_Vorla")));
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        TestSupport::settle(200);
    }
    void cleanupTestCase() { backend.reset(); }

    // Log-on on the screen keyboard, then the edge bander's class key: the update page
    // opens with the stick's software version, and no question about the panel image
    // stands in the way.
    void logOnAndChooseTheClass()
    {
        QVERIFY(shown(QStringLiteral("startUpScreen")));
        QVERIFY(!item(QStringLiteral("vorlaButton"))->isEnabled());
        typeInto(QStringLiteral("technicianField"), QStringLiteral("tom"));
        typeInto(QStringLiteral("userGroupField"), QStringLiteral("kl"));
        typeInto(QStringLiteral("passwordField"), QStringLiteral("6172"));
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_enter"))));
        QTRY_VERIFY(item(QStringLiteral("userLogin"))->property("loggedIn").toBool());
        TestSupport::settle(100);

        press(QStringLiteral("vorlaButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("updatePage")), 10000);
        TestSupport::settle(300);
        QVERIFY2(!shown(QStringLiteral("messageBoxDialog")),
                 qPrintable(item(QStringLiteral("lblMessage"))->property("text").toString()));
        QVERIFY(!shown(QStringLiteral("plainMessageBox")));
        QCOMPARE(item(QStringLiteral("softwareVersion"))->property("text").toString(), QStringLiteral("V4.6.1"));
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestPelmarDeskRun)
#include "tst_pelmardeskrun.moc"
