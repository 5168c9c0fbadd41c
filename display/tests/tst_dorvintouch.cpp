#include "display/Backend/cbackend.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "testing/support/quickitems.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// The recovery page's log-in typed on the screen keyboard, key by key through the
// window as a finger does, in the tool's main window with its real backend.
class TestDorvinTouch : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;
    const QString project = TestSupport::sandboxPath("/home/quelto/P_Vorla_17/");

    QQuickWindow *window() const { return backend->quickWindow(); }
    QQuickItem *item(const QString &name) const { return TestSupport::findItem(window()->contentItem(), name); }
    QQuickItem *keyboard() const { return item(QStringLiteral("virtualKeyboard")); }
    QQuickItem *keyboardLine() const { return TestSupport::findItem(keyboard(), QStringLiteral("VarInNewValueText")); }
    bool keyboardShown() const { return keyboard() && keyboard()->isVisible(); }

    void type(const QString &text)
    {
        for (const QChar c : text) {
            QQuickItem *key = TestSupport::findItem(keyboard(), QStringLiteral("key_") + c);
            QVERIFY2(key, qPrintable(QString(c)));
            QVERIFY(TestSupport::clickCentre(key));
            QVERIFY2(keyboardShown(), qPrintable(QStringLiteral("the keyboard closed after ") + c));
        }
    }
    void touchField(const QString &name)
    {
        QQuickItem *field = item(name);
        QVERIFY2(field && field->isVisible(), qPrintable(name));
        QVERIFY(TestSupport::clickCentre(field));
        QTRY_VERIFY(keyboardShown());
        TestSupport::settle(50);
        QVERIFY2(keyboardShown(),
                 qPrintable(name + QStringLiteral(": the keyboard closed at the touch that opened it")));
    }

    void hideInputs()
    {
        QObject *home = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QMetaObject::invokeMethod(home, "hideVirtualKeyboard");
        QMetaObject::invokeMethod(home, "hideNumericKeyPad");
        TestSupport::settle(30);
    }

private slots:
    void initTestCase()
    {
        TestSupport::StubTool::install("blkid");
        TestSupport::StubTool::install("mount");
        TestSupport::StubTool::install("umount");
        TestFiles::putFile(project + "Configuration.ini", "MaschinenNr=12.34\n");
        // A snapshot on the panel with a log folder, which only the full rights recover.
        TestFiles::putFile(project + "Recovery/snap/Log/a.log", "log of snap");
        QVERIFY(QDir().mkpath(project + "Log"));
        Config::Configuration::setStartValues();
        backend.reset(new CBackend(QString(), nullptr));
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        TestSupport::settle(200);
    }
    void cleanupTestCase() { backend.reset(); }

    // The start page's key opens the recovery page; user and password typed on the
    // keyboard log on with the full rights (the log folder becomes selectable). The
    // password shows as dots in the keyboard's own line too.
    void recoveryLogInOnTheKeyboard()
    {
        QVERIFY(TestSupport::clickCentre(item(QStringLiteral("button_Recovery"))));
        QTRY_VERIFY(item(QStringLiteral("recoveryScreen"))->isVisible());
        QQuickItem *log = item(QStringLiteral("item_Log"));
        QVERIFY(log);
        QVERIFY(!log->isEnabled());
        QVERIFY(!keyboardShown());

        touchField(QStringLiteral("userInput"));
        type(QStringLiteral("tom"));
        QCOMPARE(item(QStringLiteral("userInput"))->property("text").toString(), QStringLiteral("tom"));

        touchField(QStringLiteral("passwordInput"));
        QCOMPARE(keyboardLine()->property("echoMode").toInt(), 2); // TextInput.Password
        type(QStringLiteral("morvan") + QStringLiteral("7315"));
        QTRY_VERIFY(log->isEnabled());
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_enter"))));
        QTRY_VERIFY(!keyboardShown());
        QVERIFY(log->isEnabled());
        QCOMPARE(item(QStringLiteral("userInput"))->property("text").toString(), QStringLiteral("tom"));

        // Touched again, the password field opens the keyboard again with its dots.
        touchField(QStringLiteral("passwordInput"));
        QCOMPARE(keyboardLine()->property("echoMode").toInt(), 2);
    }

    // The keyboard over the recovery page takes every touch inside its frame: its
    // right border, over the page's "Home" key, and the gaps between its rows leave
    // the page and the keyboard open; a touch outside closes the keyboard.
    void keyboardTakesTouchesInItsFrame()
    {
        QQuickItem *page = item(QStringLiteral("recoveryScreen"));
        if (!page->isVisible()) {
            QVERIFY(TestSupport::clickCentre(item(QStringLiteral("button_Recovery"))));
            QTRY_VERIFY(page->isVisible());
        }
        hideInputs();
        touchField(QStringLiteral("userInput"));
        const QString typed = item(QStringLiteral("userInput"))->property("text").toString();
        QQuickItem *homeKey = item(QStringLiteral("homeButton"));
        QVERIFY(homeKey && homeKey->isVisible());
        QQuickItem *kb = keyboard();
        // Each point inside the keyboard's frame with the page's Home key beneath it,
        // and the gaps below each row of keys.
        QList<QPoint> points;
        for (int y = 1; y < kb->height(); y += 3) {
            const QPointF scene = kb->mapToScene(QPointF(kb->width() - 1, y));
            if (homeKey->contains(homeKey->mapFromScene(scene)))
                points << scene.toPoint();
        }
        QVERIFY2(!points.isEmpty(), "the keyboard's right border does not cover the Home key");
        points = {points.first(), points.last()};
        for (const char *key : {"key_1", "key_q", "key_a"}) {
            QQuickItem *k = TestSupport::findItem(kb, QLatin1String(key));
            QVERIFY(k);
            points << k->mapToScene(QPointF(k->width() / 2, k->height() + 3)).toPoint();
        }
        for (const QPoint point : points) {
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, point);
            TestSupport::settle(60);
            const QString at = QStringLiteral(" after a touch at %1,%2").arg(point.x()).arg(point.y());
            QVERIFY2(page->isVisible(), qPrintable(QStringLiteral("the page closed") + at));
            QVERIFY2(keyboardShown(), qPrintable(QStringLiteral("the keyboard closed") + at));
            QCOMPARE(item(QStringLiteral("userInput"))->property("text").toString(), typed);
        }
        const QPointF above = kb->mapToScene(QPointF(kb->width() / 2, -20));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, above.toPoint());
        QTRY_VERIFY(!keyboardShown());
    }

    // Both recovery pages: each editable field a touch reaches opens the keyboard or
    // the number pad.
    void everyFieldOpensKeyboardOrPad()
    {
        QObject *home = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QStringList failures;
        QStringList pressed;
        for (const char *page : {"recoveryScreen", "recoverBackupScreen"}) {
            for (const char *other : {"recoveryScreen", "recoverBackupScreen"})
                item(QLatin1String(other))->setVisible(false);
            hideInputs();
            item(QLatin1String(page))->setVisible(true);
            TestSupport::settle(150);
            const QList<QQuickItem *> inputs = TestSupport::editableTextInputs(
                window()->contentItem(), {QStringLiteral("virtualKeyboard"), QStringLiteral("numberPad")});
            for (QQuickItem *input : inputs) {
                hideInputs();
                if (!input->isVisible() || !TestSupport::reachableAtCentre(input))
                    continue;
                TestSupport::clickCentre(input);
                TestSupport::settle(50);
                pressed << QLatin1String(page) + QLatin1Char(' ') + TestSupport::itemPath(input);
                QQuickItem *pad = item(QStringLiteral("numberPad"));
                if (!keyboardShown() && !(pad && pad->isVisible()))
                    failures << QLatin1String(page) + QLatin1Char(' ') + TestSupport::itemPath(input);
            }
            item(QLatin1String(page))->setVisible(false);
        }
        hideInputs();
        Q_UNUSED(home)
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        const QString all = pressed.join('\n');
        for (const char *name : {"recoveryScreen/recoveryFrame/userInput", "recoveryScreen/recoveryFrame/passwordInput",
                                 "recoverBackupScreen", "passwordInput"})
            QVERIFY2(all.contains(QLatin1String(name)),
                     qPrintable(QLatin1String(name) + QStringLiteral(" not touched:\n") + all));
    }

    // A refused log-on on the recover-backup page: the box names what was refused in
    // its caption, and its OK closes it; the next plain notice has no caption of that.
    void refusedLogOnBoxHasItsCaption()
    {
        hideInputs();
        QVERIFY(TestSupport::clickCentre(item(QStringLiteral("button_RecoverBackup"))));
        QQuickItem *page = item(QStringLiteral("recoverBackupScreen"));
        QTRY_VERIFY(page->isVisible());
        QVERIFY(!item(QStringLiteral("plainMessageBox"))->isVisible());
        for (const auto &[field, text] : {std::pair {"userInput", "nobody"}, std::pair {"passwordInput", "wrong1"}}) {
            QQuickItem *input = TestSupport::findItem(page, QLatin1String(field));
            QVERIFY2(input && input->isVisible(), field);
            QVERIFY(TestSupport::clickCentre(input));
            QTRY_VERIFY(keyboardShown());
            type(QLatin1String(text));
            QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_enter"))));
            QTRY_VERIFY(!keyboardShown());
        }
        // The keyboard's enter on the password logs on, as the Login key does.
        QQuickItem *box = item(QStringLiteral("plainMessageBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(TestSupport::findItem(box, QStringLiteral("messageDescription"))->property("text").toString(),
                 QStringLiteral("Invalid username or password"));
        QQuickItem *caption = TestSupport::findItem(box, QStringLiteral("messageCaption"));
        QVERIFY(caption && caption->isVisible());
        QCOMPARE(caption->property("text").toString(), QStringLiteral("Login"));
        TestSupport::settle(350);
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(box, QStringLiteral("plainMessageOk"))));
        QTRY_VERIFY(!box->isVisible());

        HMI::FrontendHooks::showMessage(QStringLiteral("notice"));
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(caption->property("text").toString(), QString());
        TestSupport::settle(350);
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(box, QStringLiteral("plainMessageOk"))));
        QTRY_VERIFY(!box->isVisible());
        page->setVisible(false);
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestDorvinTouch)
#include "tst_dorvintouch.moc"
