/*
 * Loads qrc:/main.qml into a QML engine and inspects the resulting window: load warnings, size and
 * title, start images and busy indicator. The window sees the C++ side through four context
 * properties, backed by maps and a message box that outlast the single tests. Each call of load()
 * makes a fresh engine, so values put into the maps beforehand are what that window starts with.
 * The QML types must be registered in initTestCase before the first load.
 */
#include "hmi/iomonitor/inputoutputreader.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/testsupport.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>

// The main window on its own, over the stub home page and test maps.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QQmlPropertyMap m_backendData;
    QQmlPropertyMap m_homeData;
    HMI::CMessageBoxDialog m_messageBox;

    // The variants hold plain pointers, so the objects behind them must outlive each engine.
    // load() and the warning check both use this map and thus offer the same names to the window.
    QVariantMap contextProperties()
    {
        return {{"backendControlData", QVariant::fromValue<QObject *>(&m_backendData)},
                {"homeScreenControlData", QVariant::fromValue<QObject *>(&m_homeData)},
                {"messageBoxDialogControlData",
                 QVariant::fromValue<QObject *>(HMI::CMessageBoxDialog::controlPropertyData())},
                {"messageBoxDialogBackend", QVariant::fromValue<QObject *>(&m_messageBox)}};
    }

    std::unique_ptr<QQmlApplicationEngine> load()
    {
        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral(":/import"));
        // Set before load(), because bindings in main.qml are evaluated while the window is
        // created and would not find the names otherwise.
        const QVariantMap properties = contextProperties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            engine->rootContext()->setContextProperty(it.key(), it.value());
        engine->load(QUrl("qrc:/main.qml"));
        return engine;
    }

    // Runs in the context that created the root object, where ids of main.qml such as startImage
    // can be resolved. A failing expression gives an invalid variant, which reads as 0 or false.
    static QVariant evaluate(QObject *root, const QString &expression)
    {
        QQmlExpression e(qmlContext(root), root, expression);
        return e.evaluate();
    }

private slots:
    void initTestCase()
    {
        m_backendData.insert("appVersion", "4.5.9  Build: 1");
        // The QML types the running backend registers before it loads the window.
        CUserGroupLevel::declareQML();
        InputOutputReader::declareQML();
        CServiceMaintainenceScreen::declareQML();
        HMI::PlcTag::registerQmlSingleton();
        HMI::PlcPath::registerQmlSingleton();
    }
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }

    void loadsWithoutWarnings()
    {
        TestSupport::QmlLoadOptions options;
        options.contextProperties = contextProperties();
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl("qrc:/main.qml"), options);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void screenSizeFromHomeData_data()
    {
        QTest::addColumn<QVariant>("displaySize");
        QTest::addColumn<int>("screenSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("absent") << QVariant() << 10 << 1280 << 800;
        QTest::newRow("15") << QVariant(15) << 15 << 1366 << 768;
        QTest::newRow("21") << QVariant(21) << 21 << 1920 << 1080;
    }
    void screenSizeFromHomeData()
    {
        QFETCH(QVariant, displaySize);
        QFETCH(int, screenSize);
        QFETCH(int, width);
        QFETCH(int, height);
        // Cleared here as well as at the end, because a failed check leaves the function early.
        // The "absent" row then loads with no value and expects size 10 at 1280 by 800.
        m_homeData.clear("byPLC1_Displaysize");
        if (displaySize.isValid())
            m_homeData.insert("byPLC1_Displaysize", displaySize);
        auto engine = load();
        // An engine whose load failed has no root objects, so this check must come before first().
        QCOMPARE(engine->rootObjects().size(), 1);
        QObject *root = engine->rootObjects().first();
        QCOMPARE(evaluate(root, "Style.screenSize").toInt(), screenSize);
        auto *window = qobject_cast<QQuickWindow *>(root);
        QVERIFY(window);
        QCOMPARE(window->width(), width);
        QCOMPARE(window->height(), height);
        QCOMPARE(window->title(), QString("Vorla version 4.5.9  Build: 1"));
        m_homeData.clear("byPLC1_Displaysize");
    }

    void splashGoneAfterLoading()
    {
        auto engine = load();
        QObject *root = engine->rootObjects().first();
        QCOMPARE(evaluate(root, "startImage.visible").toBool(), false);
        QCOMPARE(evaluate(root, "startImage2.visible").toBool(), false);
        QCOMPARE(evaluate(root, "indicator.running").toBool(), false);

        // The call runs directly in this thread, so the indicator's new state can be read on the
        // next line without waiting.
        QMetaObject::invokeMethod(root, "startBusyIndicator");
        QCOMPARE(evaluate(root, "indicator.running").toBool(), true);
        QCOMPARE(evaluate(root, "indicator.z").toInt(), 1);
        QMetaObject::invokeMethod(root, "stopBusyIndicator");
        QCOMPARE(evaluate(root, "indicator.running").toBool(), false);
        QCOMPARE(evaluate(root, "indicator.z").toInt(), 1);
    }
};

PANEL_GUI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
