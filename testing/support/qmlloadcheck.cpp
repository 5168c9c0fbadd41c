/*
 * Creates a QML component, lets its events run, destroys it and returns the problems that came up
 * meanwhile. They reach one list by three routes: the component's own errors, the engine's
 * warnings signal, and a process-wide message handler that is swapped in for the duration. Both
 * entry points install that handler before they prepare the engine, so messages from the setup
 * count too. The handler's state is global, so two checks must not nest or overlap.
 */
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopedPointer>

#include <memory>

namespace TestSupport {

namespace {

// Guards g_collected, because messages can be logged from several threads.
QMutex g_mutex;
QStringList *g_collected = nullptr;
QtMessageHandler g_previous = nullptr;

void collectingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        // The inner block releases the lock before the earlier handler is called, so that handler
        // does not run under g_mutex.
        QMutexLocker lock(&g_mutex);
        if (g_collected && type != QtDebugMsg && type != QtInfoMsg)
            g_collected->append(text);
    }
    if (g_previous)
        g_previous(type, context, text);
}

struct CollectScope
{
    explicit CollectScope(QStringList *list)
    {
        QMutexLocker lock(&g_mutex);
        g_collected = list;
        g_previous = qInstallMessageHandler(collectingHandler);
    }
    ~CollectScope()
    {
        // The earlier handler goes back first; clearing the pointer under the lock then keeps a
        // late call on another thread away from the caller's list.
        qInstallMessageHandler(g_previous);
        QMutexLocker lock(&g_mutex);
        g_collected = nullptr;
    }
};

// Results go into problems by reference, which is what both callers use; they ignore the returned
// copy.
QStringList load(QQmlComponent &component, QQmlEngine &engine, const QmlLoadOptions &options, QStringList &problems)
{
    // The engine may be shared and outlive this call: the connection must not.
    struct ScopedConnection
    {
        QMetaObject::Connection connection;
        ~ScopedConnection() { QObject::disconnect(connection); }
    } warnings {QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&problems](const QList<QQmlError> &w) {
        for (const QQmlError &e : w)
            problems.append(e.toString());
    })};
    if (component.isLoading()) {
        QElapsedTimer timer;
        timer.start();
        // After 5000 ms a component that is still loading falls through to create(), which returns
        // null when it is not ready, so a timeout is reported as a failed creation.
        while (component.isLoading() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (component.isError()) {
        for (const QQmlError &e : component.errors())
            problems.append(e.toString());
        return problems;
    }
    std::unique_ptr<QObject> object(component.create(engine.rootContext()));
    if (!object) {
        for (const QQmlError &e : component.errors())
            problems.append(e.toString());
        // A failed creation must not yield an empty list, since that would read as a pass.
        if (problems.isEmpty())
            problems.append(QStringLiteral("component could not be created"));
        return problems;
    }
    settle(options.settleMs);
    if (options.shown) {
        if (auto *item = qobject_cast<QQuickItem *>(object.get())) {
            item->setVisible(true);
            settle(options.settleMs);
        } else {
            problems.append(QStringLiteral("the root object is no item that could be shown"));
        }
    }
    // Destroyed while the connection and the handler are still active, so that warnings from the
    // teardown are collected too.
    object.reset();
    settle(10);
    return problems;
}

// Must run before the component is created, because imports and root context names are resolved
// from here. On a shared engine these settings remain after the call.
void prepare(QQmlEngine &engine, const QmlLoadOptions &options)
{
    // The resource import path of the programs' own QML modules ("Units", "VorlaControls").
    engine.addImportPath(QStringLiteral(":/import"));
    for (const QString &path : options.importPaths)
        engine.addImportPath(path);
    for (auto it = options.contextProperties.cbegin(); it != options.contextProperties.cend(); ++it)
        engine.rootContext()->setContextProperty(it.key(), it.value());
}

} // namespace

QStringList qmlLoadProblems(const QUrl &url, const QmlLoadOptions &options, QQmlEngine *engine)
{
    // Declared before the scope, so the list outlives the collecting that writes to it.
    QStringList problems;
    CollectScope scope(&problems);
    QScopedPointer<QQmlEngine> own;
    if (!engine) {
        own.reset(new QQmlEngine);
        engine = own.data();
    }
    prepare(*engine, options);
    QQmlComponent component(engine, url);
    load(component, *engine, options, problems);
    return problems;
}

QStringList qmlLoadProblemsFromText(const QByteArray &qml, const QUrl &baseUrl, const QmlLoadOptions &options)
{
    QStringList problems;
    CollectScope scope(&problems);
    QQmlEngine engine;
    prepare(engine, options);
    QQmlComponent component(&engine);
    // Relative URLs and imports in the text are resolved against baseUrl.
    component.setData(qml, baseUrl);
    load(component, engine, options, problems);
    return problems;
}

} // namespace TestSupport
