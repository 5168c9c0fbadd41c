#include "testing/support/quickitems.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/chomescreen.h"

#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// The log-in of the start page typed on the screen keyboard, key by key through the
// window as a finger does, in the updater's main window with its real backend.
class TestPelmarTouch : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;

    QQuickWindow *window() const { return backend->quickWindow(); }
    QQuickItem *item(const QString &name) const { return TestSupport::findItem(window()->contentItem(), name); }
    QQuickItem *keyboard() const { return item(QStringLiteral("virtualKeyboard")); }
    QQuickItem *keyboardLine() const { return TestSupport::findItem(keyboard(), QStringLiteral("VarInNewValueText")); }
    bool keyboardShown() const { return keyboard() && keyboard()->isVisible(); }

    // Types the text key by key on the keyboard; it stays open between the keys.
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

    // Touches every editable field the window shows; the fields that opened neither
    // the keyboard nor the number pad, and those touched.
    void pressEveryField(const QString &page, QStringList &failures, QStringList &pressed)
    {
        const QList<QQuickItem *> inputs = TestSupport::editableTextInputs(
            window()->contentItem(), {QStringLiteral("virtualKeyboard"), QStringLiteral("numberPad")});
        for (QQuickItem *input : inputs) {
            hideInputs();
            if (!input->isVisible() || !TestSupport::reachableAtCentre(input))
                continue;
            TestSupport::clickCentre(input);
            TestSupport::settle(50);
            pressed << page + QLatin1Char(' ') + TestSupport::itemPath(input);
            QQuickItem *pad = item(QStringLiteral("numberPad"));
            if (!keyboardShown() && !(pad && pad->isVisible()))
                failures << page + QLatin1Char(' ') + TestSupport::itemPath(input);
        }
        hideInputs();
    }
    void hideInputs()
    {
        QObject *home = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QMetaObject::invokeMethod(home, "hideVirtualKeyboard");
        QMetaObject::invokeMethod(home, "hideNumericKeyPad");
        TestSupport::settle(30);
    }
    // Shows the name dialog of the file browser that holds the input.
    void showDialogOf(const QString &inputName)
    {
        QQuickItem *up = item(inputName);
        QVERIFY2(up, qPrintable(inputName));
        while (up->parentItem() && up->parentItem()->objectName() != QLatin1String("fileBrowser"))
            up = up->parentItem();
        up->setVisible(true);
        TestSupport::settle(100);
    }

private slots:
    void initTestCase()
    {
        TestSupport::StubTool::install("blkid");
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/home/quelto")));
        backend.reset(new CBackend("Update_Vorla"));
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QObject *page = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "showStartScreen");
        TestSupport::settle(200);
    }
    void cleanupTestCase() { backend.reset(); }

    // Once loaded, the window's busy indicator is stopped: it turns only while a
    // machine class is being initialised.
    void busyIndicatorStoppedAfterLoad()
    {
        QQuickItem *indicator = item(QStringLiteral("indicator"));
        QVERIFY(indicator);
        QVERIFY(!indicator->property("running").toBool());
    }

    // Name, account and password typed on the keyboard; the password shows as dots
    // in the keyboard's own line too; Enter logs on. A touch on an empty part of the
    // page closes the keyboard, and the next touch on the same field opens it again.
    void logInOnTheKeyboard()
    {
        QVERIFY(!keyboardShown());
        touchField(QStringLiteral("technicianField"));
        type(QStringLiteral("tom"));
        QCOMPARE(item(QStringLiteral("technicianField"))->property("text").toString(), QStringLiteral("tom"));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, window()->height() - 5));
        QTRY_VERIFY(!keyboardShown());
        touchField(QStringLiteral("technicianField"));
        QCOMPARE(keyboardLine()->property("text").toString(), QStringLiteral("tom"));

        touchField(QStringLiteral("userGroupField"));
        QCOMPARE(keyboardLine()->property("echoMode").toInt(), int(0));
        type(QStringLiteral("kl"));
        QCOMPARE(item(QStringLiteral("userGroupField"))->property("text").toString(), QStringLiteral("kl"));

        touchField(QStringLiteral("passwordField"));
        // TextInput.Password
        QCOMPARE(keyboardLine()->property("echoMode").toInt(), 2);
        type(QStringLiteral("6172"));
        QCOMPARE(item(QStringLiteral("passwordField"))->property("text").toString(), QStringLiteral("6172"));
        QVERIFY(item(QStringLiteral("userLogin"))->property("loggedIn").toBool() == false);
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_enter"))));
        QTRY_VERIFY(item(QStringLiteral("userLogin"))->property("loggedIn").toBool());
        QTRY_VERIFY(!keyboardShown());
        QCOMPARE(item(QStringLiteral("loginMessage"))->property("text").toString(), QString());
    }

    // The keyboard takes every touch inside its frame: one in the gap between two rows
    // of keys, over a machine-class key of the start page, and one on its border
    // press nothing beneath and leave it open with the field's text; the number pad
    // likewise on its border. A touch outside still closes the keyboard.
    void keyboardAndPadTakeTouchesInTheirFrame()
    {
        QObject *home = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QMetaObject::invokeMethod(home, "showStartScreen");
        TestSupport::settle(100);
        QQuickItem *milling = item(QStringLiteral("millingButton"));
        QVERIFY(milling);
        // The class keys answer touches (logged on by the first case).
        QVERIFY(milling->isEnabled());
        QList<QSignalSpy *> spies;
        for (const char *name : {"vorlaButton", "millingButton", "sawButton", "xjpButton"})
            spies << new QSignalSpy(item(QLatin1String(name)), SIGNAL(clicked()));
        const auto noClassKeyPressed = [&spies] {
            for (QSignalSpy *spy : spies)
                if (!spy->isEmpty())
                    return false;
            return true;
        };

        touchField(QStringLiteral("technicianField"));
        const QString typed = item(QStringLiteral("technicianField"))->property("text").toString();
        QQuickItem *a = TestSupport::findItem(keyboard(), QStringLiteral("key_a"));
        QQuickItem *y = TestSupport::findItem(keyboard(), QStringLiteral("key_y"));
        QVERIFY(a && y);
        const QPointF aBottom = a->mapToScene(QPointF(a->width() / 2, a->height()));
        const QPointF yTop = y->mapToScene(QPointF(y->width() / 2, 0));
        QVERIFY(yTop.y() > aBottom.y());
        const QPoint gap((aBottom.x() + yTop.x()) / 2, (aBottom.y() + yTop.y()) / 2);
        // Beneath the gap lies the Milling key.
        QVERIFY(milling->contains(milling->mapFromScene(gap)));
        const QPointF rightEdge = keyboard()->mapToScene(QPointF(keyboard()->width() - 1, keyboard()->height() / 2));
        const QPointF topLeft = keyboard()->mapToScene(QPointF(1, 1));
        for (const QPoint point : {gap, rightEdge.toPoint(), topLeft.toPoint()}) {
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, point);
            TestSupport::settle(60);
            QVERIFY2(keyboardShown(),
                     qPrintable(QStringLiteral("closed by a touch at %1,%2").arg(point.x()).arg(point.y())));
            QVERIFY(noClassKeyPressed());
            QVERIFY(item(QStringLiteral("startUpScreen"))->isVisible());
            QCOMPARE(item(QStringLiteral("technicianField"))->property("text").toString(), typed);
        }
        // The keys still type after those touches.
        type(QStringLiteral("x"));
        QCOMPARE(item(QStringLiteral("technicianField"))->property("text").toString(), typed + QStringLiteral("x"));
        item(QStringLiteral("technicianField"))->setProperty("text", typed);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(window()->width() - 5, window()->height() / 2));
        QTRY_VERIFY(!keyboardShown());

        // The number pad over the class keys: its border and the space between its keys.
        QMetaObject::invokeMethod(home, "showNumericKeyPad");
        QQuickItem *pad = item(QStringLiteral("numberPad"));
        QTRY_VERIFY(pad->isVisible());
        TestSupport::settle(60);
        const QPointF padEdge = pad->mapToScene(QPointF(1, pad->height() - 2));
        const QPointF padCorner = pad->mapToScene(QPointF(pad->width() - 2, 2));
        for (const QPointF point : {padEdge, padCorner}) {
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
            TestSupport::settle(60);
            QVERIFY2(pad->isVisible(),
                     qPrintable(QStringLiteral("closed by a touch at %1,%2").arg(point.x()).arg(point.y())));
        }
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(window()->width() - 5, window()->height() / 2));
        QTRY_VERIFY(!pad->isVisible());
        QVERIFY(noClassKeyPressed());
        qDeleteAll(spies);
    }

    // The symbols layer types the characters of paths and passwords, shift capitals;
    // the password field and the keyboard's own line show dots.
    void keyboardTypesSymbols()
    {
        QObject *home = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QMetaObject::invokeMethod(home, "showStartScreen");
        TestSupport::settle(100);
        QQuickItem *password = item(QStringLiteral("passwordField"));
        password->setProperty("text", QString());
        touchField(QStringLiteral("passwordField"));
        for (const char *key : {"key_shift", "key_a", "key_shift", "key_b", "key_symbols", "key_/", "key_1",
                                "key_:", "key_@", "key_symbols"}) {
            QQuickItem *k = TestSupport::findItem(keyboard(), QLatin1String(key));
            QVERIFY2(k, key);
            QVERIFY(TestSupport::clickCentre(k));
            QVERIFY2(keyboardShown(), key);
        }
        QCOMPARE(password->property("text").toString(), QStringLiteral("Ab/1:@"));
        QCOMPARE(keyboardLine()->property("echoMode").toInt(), 2);
        QCOMPARE(password->property("echoMode").toInt(), 2);
        // Every symbol of the layer types itself.
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_symbols"))));
        QString all;
        for (const char *c = "/@:.-_!?#$%&*+=()"; *c; ++c) {
            QQuickItem *k = TestSupport::findItem(keyboard(), QStringLiteral("key_") + QLatin1Char(*c));
            QVERIFY2(k, c);
            QVERIFY(TestSupport::clickCentre(k));
            all += QLatin1Char(*c);
        }
        QCOMPARE(password->property("text").toString(), QStringLiteral("Ab/1:@") + all);
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(keyboard(), QStringLiteral("key_symbols"))));
        password->setProperty("text", QString());
        hideInputs();
    }

    // Every page and dialog: each editable field a touch reaches opens the keyboard
    // or the number pad.
    void everyFieldOpensKeyboardOrPad()
    {
        QObject *home = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        auto *screen = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
        QStringList failures;
        QStringList pressed;
        QMetaObject::invokeMethod(home, "showStartScreen");
        TestSupport::settle(100);
        pressEveryField(QStringLiteral("start"), failures, pressed);

        QVERIFY(screen->requestLogin("kl", "6172"));
        QMetaObject::invokeMethod(home, "showUpdateScreen", Q_ARG(QVariant, false));
        screen->controlPropertyData()->insert("functionTab.Visible", true);
        for (int tab = 0; tab < 3; ++tab) {
            screen->controlPropertyData()->insert("m_tab_IO.SelectedIndex", tab);
            screen->m_tab_SelectedIndexChanged();
            TestSupport::settle(150);
            pressEveryField(QStringLiteral("update tab %1").arg(tab + 1), failures, pressed);
        }

        QMetaObject::invokeMethod(home, "hideAllScreens");
        QMetaObject::invokeMethod(home, "showFileBrowserScreen");
        TestSupport::settle(150);
        // The browser's message (no stick) is not what this case touches.
        if (QQuickItem *message = item(QStringLiteral("plainMessageBox")))
            message->setVisible(false);
        for (const char *input : {"newNameInput", "newSubDirectoryInput"}) {
            showDialogOf(QLatin1String(input));
            pressEveryField(QLatin1String(input), failures, pressed);
            item(QLatin1String(input))->parentItem()->setVisible(false);
        }
        QMetaObject::invokeMethod(home, "hideAllScreens");
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        const QString all = pressed.join('\n');
        for (const char *name : {"technicianField", "userGroupField", "passwordField", "machineNumberField",
                                 "functionField", "codeField", "newNameInput", "newSubDirectoryInput"})
            QVERIFY2(all.contains(QLatin1String(name)),
                     qPrintable(QLatin1String(name) + QStringLiteral(" not touched:\n") + all));
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestPelmarTouch)
#include "tst_pelmartouch.moc"
