#include "testing/support/testsupport.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtQuickTest>

// The control data the page reads, as the backend publishes it; the backend itself
// is a QML fake in the test file. reset() empties the map between test functions.
class PageMaps : public QObject
{
    Q_OBJECT
    // A picture on disk for the picture's source.
    Q_PROPERTY(QString picture READ picture CONSTANT)
public:
    QString picture() const { return QStringLiteral(PANEL_SOURCE_DIR "/hmi/qml/icons/vespron_Logo.png"); }
    Q_INVOKABLE void reset()
    {
        for (const QString &key : control.keys())
            control.clear(key);
    }

    QQmlPropertyMap control;
};

class MaintenancePageSetup : public QObject
{
    Q_OBJECT
public:
    MaintenancePageSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("pageMaps"), &m_maps);
        engine->rootContext()->setContextProperty(QStringLiteral("maintainenceScreenControlData"), &m_maps.control);
    }

private:
    PageMaps m_maps;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_maintenancepage, MaintenancePageSetup)
#include "tst_maintenancepage.moc"
