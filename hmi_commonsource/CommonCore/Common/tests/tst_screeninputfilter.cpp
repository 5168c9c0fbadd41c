#include "hmi_commonsource/CommonCore/Common/screeninputfilter.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// The backend's part: installed as the application's event filter, it hands every
// event to the shared filter.
class FilterHost : public QObject
{
public:
    QStringList calls;
    HMI::ScreenInputFilter filter {[this](const char *function) { calls << QString::fromLatin1(function); }};
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        filter.examine(watched, event);
        return QObject::eventFilter(watched, event);
    }
};

// An item that takes the touch; on release it does what a key of the pad or the
// keyboard does (marks its input active) or what a field does (asks for the input).
class TouchItem : public QQuickItem
{
public:
    std::function<void()> onRelease;
    TouchItem() { setAcceptedMouseButtons(Qt::LeftButton); }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (onRelease)
            onRelease();
    }
};

} // namespace

// The touch handling of the screen keyboard and the number pad, with presses and
// releases delivered through a window as a finger gives them: the window receives
// the release first, then the item under the finger.
class TestScreenInputFilter : public QObject
{
    Q_OBJECT

    FilterHost *m_host = nullptr;
    QQuickWindow *m_window = nullptr;
    TouchItem *m_key = nullptr;
    TouchItem *m_field = nullptr;

    HMI::ScreenKeyboardState &state() { return m_host->filter.state(); }
    void touch(QQuickItem *item)
    {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
    }

private slots:
    void initTestCase()
    {
        m_host = new FilterHost;
        qApp->installEventFilter(m_host);
        m_window = new QQuickWindow;
        m_window->resize(400, 300);
        m_key = new TouchItem;
        m_key->setObjectName("key");
        m_key->setParentItem(m_window->contentItem());
        m_key->setSize(QSizeF(80, 60));
        m_field = new TouchItem;
        m_field->setParentItem(m_window->contentItem());
        m_field->setPosition(QPointF(200, 0));
        m_field->setSize(QSizeF(120, 40));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase()
    {
        qApp->removeEventFilter(m_host);
        delete m_window;
        delete m_host;
    }
    void init()
    {
        state() = HMI::ScreenKeyboardState();
        m_key->onRelease = nullptr;
        m_field->setObjectName("field");
        m_field->onRelease = nullptr;
        m_host->calls.clear();
    }

    // Touches of one kind, each checked after its delivery to the window and the
    // item: a key keeps its input open, the value field keeps the keyboard open, a
    // field that asks for the input in the same touch keeps it, the pad's own input
    // and an empty part of the page close it.
    void touchesThroughTheWindow_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("keyboard key") << true << "key"
                                      << "";
        QTest::newRow("keyboard, value field") << true << "VarInNewValueText"
                                               << "";
        QTest::newRow("keyboard, field asks again") << true << "asking field"
                                                    << "";
        QTest::newRow("keyboard, empty part") << true << "page"
                                              << "hideVirtualKeyboard";
        QTest::newRow("pad key") << false << "key"
                                 << "";
        QTest::newRow("pad, field asks again") << false << "asking field"
                                               << "";
        QTest::newRow("pad, its own input") << false << "numberPadTextInput"
                                            << "hideNumericKeyPad";
        QTest::newRow("pad, empty part") << false << "page"
                                         << "hideNumericKeyPad";
    }
    void touchesThroughTheWindow()
    {
        QFETCH(bool, keyboard);
        QFETCH(QString, target);
        QFETCH(QString, hidden);

        (keyboard ? state().keyboardVisible : state().numberPadVisible) = true;
        m_key->onRelease = [this, keyboard] { (keyboard ? state().keyboardActive : state().numberPadActive) = true; };
        m_field->onRelease = [this, keyboard] {
            (keyboard ? state().requestToShowKeyboard : state().requestToShowNumberPad) = true;
        };
        QQuickItem *item = m_field;
        if (target == "key")
            item = m_key;
        else if (target == "page")
            item = m_window->contentItem();
        else if (target != "asking field") {
            m_field->setObjectName(target);
            m_field->onRelease = nullptr;
        }
        // Three touches in a row: each is checked on its own.
        for (int n = 0; n < 3; ++n) {
            if (target == "page") {
                QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 250));
            } else {
                touch(item);
            }
            QTest::qWait(20);
            QVERIFY(!m_host->filter.keyboardCheckPending() && !m_host->filter.numberPadCheckPending());
            QCOMPARE(m_host->calls, hidden.isEmpty() ? QStringList() : QStringList {hidden});
            // The check leaves the flags clear for the next touch.
            QVERIFY(!state().keyboardActive && !state().requestToShowKeyboard);
            QVERIFY(!state().numberPadActive && !state().requestToShowNumberPad);
            m_host->calls.clear();
        }
    }

    // A later release, delivered before the first one's check ran, gets a check of
    // its own: the key of the first touch does not keep the pad open for the second.
    void laterReleaseHasItsOwnCheck()
    {
        state().numberPadVisible = true;
        QObject window;
        QObject key;
        key.setObjectName("key");
        QMouseEvent first(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), QPointF(11, 11), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        first.setTimestamp(1000);
        QCoreApplication::sendEvent(&window, &first);
        QCoreApplication::sendEvent(&key, &first);
        state().numberPadActive = true;
        QMouseEvent second(QEvent::MouseButtonRelease, QPointF(90, 90), QPointF(90, 90), QPointF(100, 100),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        second.setTimestamp(1200);
        QCoreApplication::sendEvent(&window, &second);
        QTest::qWait(20);
        QCOMPARE(m_host->calls, QStringList {"hideNumericKeyPad"});
    }

    // The touch that opens an input asks for it while the input is not yet shown, so
    // its release checks nothing; its request must not keep the input open at the
    // next touch elsewhere. The same for a touch on the value field that marks the
    // keyboard active without a check of its own.
    void requestCountsForItsTouchOnly_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("number pad") << false;
        QTest::newRow("keyboard") << true;
    }
    void requestCountsForItsTouchOnly()
    {
        QFETCH(bool, keyboard);
        m_field->onRelease = [this, keyboard] {
            if (keyboard) {
                state().keyboardVisible = true;
                state().requestToShowKeyboard = true;
            } else {
                state().numberPadVisible = true;
                state().requestToShowNumberPad = true;
            }
        };
        touch(m_field);
        QTest::qWait(20);
        QVERIFY(m_host->calls.isEmpty());
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 250));
        QTest::qWait(20);
        QCOMPARE(m_host->calls, QStringList {keyboard ? "hideVirtualKeyboard" : "hideNumericKeyPad"});
    }
    void valueFieldCountsForItsTouchOnly()
    {
        state().keyboardVisible = true;
        m_field->setObjectName("VarInNewValueText");
        touch(m_field);
        QTest::qWait(20);
        QVERIFY(m_host->calls.isEmpty());
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 250));
        QTest::qWait(20);
        QCOMPARE(m_host->calls, QStringList {"hideVirtualKeyboard"});
    }

    // Only releases count; with both inputs flagged shown only the keyboard is checked.
    void otherEventsAndBothShown()
    {
        state().keyboardVisible = true;
        state().numberPadVisible = true;
        QObject receiver;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&receiver, &press);
        QVERIFY(!m_host->filter.keyboardCheckPending() && !m_host->filter.numberPadCheckPending());
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&receiver, &release);
        QVERIFY(m_host->filter.keyboardCheckPending());
        QVERIFY(!m_host->filter.numberPadCheckPending());
        QTest::qWait(20);
        QCOMPARE(m_host->calls, QStringList {"hideVirtualKeyboard"});
    }
};

PANEL_GUI_TEST_MAIN(TestScreenInputFilter)
#include "tst_screeninputfilter.moc"
