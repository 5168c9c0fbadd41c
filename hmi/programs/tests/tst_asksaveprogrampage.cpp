#include "testing/support/testsupport.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtQuickTest>

// The maps the page reads, as the backend publishes them; the backend itself is a
// QML fake in the test file. reset() empties them between the test functions.
class SavePageMaps : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void reset()
    {
        for (QQmlPropertyMap *map : {&control, &backendData})
            for (const QString &key : map->keys())
                map->clear(key);
    }
    // Writes a key as the C++ backend does (no valueChanged of the map).
    Q_INVOKABLE void setControl(const QString &key, const QVariant &value) { control.insert(key, value); }

    QQmlPropertyMap control;
    QQmlPropertyMap backendData;
};

class AskSaveProgramPageSetup : public QObject
{
    Q_OBJECT
public:
    AskSaveProgramPageSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("pageMaps"), &m_maps);
        context->setContextProperty(QStringLiteral("saveScreenBackendControlData"), &m_maps.control);
        context->setContextProperty(QStringLiteral("backendData"), &m_maps.backendData);
    }

private:
    SavePageMaps m_maps;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_asksaveprogrampage, AskSaveProgramPageSetup)
#include "tst_asksaveprogrampage.moc"
