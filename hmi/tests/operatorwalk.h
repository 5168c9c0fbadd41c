#pragma once

#include "testing/support/quickitems.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtTest/QtTest>

#include <functional>

// An operator's hands on the running HMI: presses and releases of the mouse delivered
// through the window at the centre of a key, the screen keyboard, the log-on dialog.
// Nothing here calls a function of a page or sets a property. Each step answers
// whether it worked, with the reason in error().
class OperatorWalk
{
public:
    explicit OperatorWalk(QQuickWindow *window)
        : m_window(window)
    { }

    QString error() const { return m_error; }
    QQuickWindow *window() const { return m_window; }

    // The first item of that name below `from` (the whole window when null), depth
    // first, the visual tree of Repeater delegates and loaded pages included.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const
    {
        return find(from ? from : m_window->contentItem(), name, false);
    }
    // The same among the items that are shown (the item and all its parents visible).
    QQuickItem *shownItem(const QString &name, QQuickItem *from = nullptr) const
    {
        return find(from ? from : m_window->contentItem(), name, true);
    }
    static bool shown(const QQuickItem *item) { return item && item->isVisible() && item->opacity() > 0; }

    // Waits until `ready` holds, processing events; false when ms run out.
    static bool waitFor(const std::function<bool()> &ready, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!ready()) {
            if (timer.elapsed() > ms * TestSupport::slowBuildScale())
                return false;
            QTest::qWait(20);
        }
        return true;
    }
    bool waitShown(const QString &name, QQuickItem *from = nullptr, int ms = 10000)
    {
        if (waitFor([&] { return shownItem(name, from) != nullptr; }, ms))
            return true;
        return fail(QStringLiteral("%1 does not appear").arg(name));
    }

    // A finger on the key: press and release at its centre, mapped into the window.
    bool press(QQuickItem *key, const QString &what)
    {
        if (!shown(key))
            return fail(QStringLiteral("no key %1 to press").arg(what));
        // Positioners place their children on the next polish.
        QTest::qWait(30);
        // A question is read before it is answered.
        TestSupport::waitUntilAnswerable(key);
        const QPoint at = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
        if (!QRect(QPoint(0, 0), m_window->size()).contains(at))
            return fail(QStringLiteral("key %1 lies outside the window at %2,%3").arg(what).arg(at.x()).arg(at.y()));
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(20);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, at);
        // The operator's next touch comes after the backend's check of this one.
        QTest::qWait(120);
        return true;
    }
    bool press(const QString &name, QQuickItem *from = nullptr)
    {
        QQuickItem *key = nullptr;
        waitFor([&] { return (key = shownItem(name, from)) != nullptr; }, 5000);
        return press(key, name);
    }

    // Types on the screen keyboard (lower-case letters, digits).
    bool type(const QString &text)
    {
        if (!waitShown(QStringLiteral("screenKeyboard")))
            return fail(QStringLiteral("the screen keyboard does not open"));
        QQuickItem *keyboard = shownItem(QStringLiteral("screenKeyboard"));
        for (const QChar c : text) {
            if (!press(QStringLiteral("key_") + c, keyboard))
                return false;
        }
        return true;
    }

    // Logs on in the open log-on dialog through the screen keyboard; Enter in the
    // password field confirms.
    bool logOn(const QString &name, const QString &password)
    {
        if (!waitShown(QStringLiteral("logOnDialog")))
            return false;
        QQuickItem *dialog = shownItem(QStringLiteral("logOnDialog"));
        if (!press(QStringLiteral("logOnUserName"), dialog) || !type(name))
            return false;
        if (!press(QStringLiteral("logOnPassword"), dialog) || !type(password))
            return false;
        if (!press(QStringLiteral("key_enter"), shownItem(QStringLiteral("screenKeyboard"))))
            return false;
        if (!waitFor([&] { return !shown(item(QStringLiteral("logOnDialog"))); }))
            return fail(QStringLiteral("the log-on of %1 was refused").arg(name));
        // Away with the keyboard: a touch on the keyboard's close key.
        if (shown(item(QStringLiteral("screenKeyboard"))) && !press(QStringLiteral("key_close")))
            return false;
        return true;
    }

    // Answers the messages a page put up (a missing device, say) with their OK key,
    // as an operator does before going on.
    bool dismissMessages()
    {
        for (const char *box : {"errorMessageBox", "plainMessageScreen"}) {
            QQuickItem *shownBox = shownItem(QLatin1String(box));
            if (shownBox && !press(QStringLiteral("plainMessageOk"), shownBox))
                return false;
        }
        if (shownItem(QStringLiteral("messageBox")) && !press(QStringLiteral("messageBox_cmd1")))
            return false;
        return true;
    }

    // The key of a page's own Central bar that leads home.
    bool pressHomeKey(QQuickItem *page)
    {
        QQuickItem *key = shownItem(QStringLiteral("homeKey"), page);
        return press(key, QStringLiteral("home key of ") + (page ? page->objectName() : QString()));
    }
    bool pressMenuKeyOfHomePage()
    {
        QQuickItem *bar = shownItem(QStringLiteral("homeMenuBar"));
        return press(shownItem(QStringLiteral("menuKey"), bar), QStringLiteral("menu key of the home page"));
    }

    // The window as the screen shows it.
    QImage picture() const { return m_window->grabWindow(); }

    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

private:
    static QQuickItem *find(QQuickItem *from, const QString &name, bool onlyShown)
    {
        if (!from || (onlyShown && !shown(from)))
            return nullptr;
        if (from->objectName() == name)
            return from;
        const auto children = from->childItems();
        for (QQuickItem *child : children)
            if (QQuickItem *found = find(child, name, onlyShown))
                return found;
        return nullptr;
    }

    QQuickWindow *m_window;
    QString m_error;
};
