/*
 * Gives page tests a real, shown window in which one QML page runs against supplied context
 * properties. The constructor sets the properties, then load() must succeed before find(), click()
 * or call() are used, since they work on the loaded page. An empty string from load() means
 * success; otherwise it holds the problem text.
 */
#pragma once

#include "testing/support/qmlloadcheck.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QtTest>

#include <memory>

// One page of the machine HMI in a shown window of the panel's size, over the given
// context properties.
struct PageWindow
{
    // Members are destroyed in reverse order, so the page goes first and the engine it depends on
    // goes last.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;

    explicit PageWindow(const QVariantMap &contextProperties)
    {
        for (auto it = contextProperties.cbegin(); it != contextProperties.cend(); ++it)
            engine.rootContext()->setContextProperty(it.key(), it.value());
    }

    // Checks that the page loads without QML warnings, then creates it in the window.
    QString load(const QUrl &url)
    {
        const QStringList problems = TestSupport::qmlLoadProblems(url, {}, &engine);
        if (!problems.isEmpty())
            return problems.join(QLatin1Char('\n'));
        QQmlComponent component(&engine, url);
        page.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!page)
            return component.errorString();
        window.resize(1280, 800);
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(1280, 800));
        window.show();
        // Clicks are sent through the window, so loading counts as done only when it is really on
        // screen.
        if (!QTest::qWaitForWindowExposed(&window))
            return QStringLiteral("the window was not exposed");
        return QString();
    }

    template<typename T = QQuickItem> T *find(const QString &name) { return page->findChild<T *>(name); }

    void click(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // An invalid argument, the default, selects the call without parameters.
    QVariant call(const char *function, const QVariant &argument = QVariant())
    {
        QVariant result;
        if (argument.isValid())
            QMetaObject::invokeMethod(page.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(page.get(), function, Q_RETURN_ARG(QVariant, result));
        return result;
    }
};
