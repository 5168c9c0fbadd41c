#include "cbackend.h"
#include "quickitems.h"
#include "stubtool.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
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
        QVERIFY2(keyboardShown(), qPrintable(name + QStringLiteral(": the keyboard closed at the touch that opened it")));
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
        backend->stopBusyIndicator();
        QObject *page = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "showStartScreen");
        TestSupport::settle(200);
    }
    void cleanupTestCase() { backend.reset(); }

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
};

PANEL_TEST_MAIN_IMPL(QApplication, TestPelmarTouch)
#include "tst_pelmartouch.moc"
