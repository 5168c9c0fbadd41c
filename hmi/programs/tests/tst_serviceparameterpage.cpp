/*
 * Runs the QML test cases of the service parameter page against plain property maps in place of
 * live backend data. Qt Quick Test hands the engine to the setup object, which publishes its maps
 * as root context properties. The page and the test functions then work on the same values, which
 * the functions can empty through pageMaps.
 */
#include "testing/support/testsupport.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtQuickTest>

// The maps the page reads, as the backend publishes them; the backend itself is a
// QML fake in the test file. reset() empties them between the test functions.
class PageMaps : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void reset()
    {
        // clear() drops a key's value but keeps the key, so it still appears in keys() afterwards.
        for (QQmlPropertyMap *map : {&control, &backendData, &plcData, &machineConfig})
            for (const QString &key : map->keys())
                map->clear(key);
    }

    QQmlPropertyMap control;
    QQmlPropertyMap backendData;
    QQmlPropertyMap plcData;
    QQmlPropertyMap machineConfig;
};

class ServiceParameterPageSetup : public QObject
{
    Q_OBJECT
public:
    ServiceParameterPageSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("pageMaps"), &m_maps);
        // Both control names lead to one map, so a value written under either is read under both.
        context->setContextProperty(QStringLiteral("serviceParameterScreenBackendControlData"), &m_maps.control);
        context->setContextProperty(QStringLiteral("serviceParameterScreenControlData"), &m_maps.control);
        context->setContextProperty(QStringLiteral("backendData"), &m_maps.backendData);
        context->setContextProperty(QStringLiteral("plcData"), &m_maps.plcData);
        context->setContextProperty(QStringLiteral("machineConfigScreenBackendControlData"), &m_maps.machineConfig);
    }

private:
    PageMaps m_maps;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_serviceparameterpage, ServiceParameterPageSetup)
#include "tst_serviceparameterpage.moc"
