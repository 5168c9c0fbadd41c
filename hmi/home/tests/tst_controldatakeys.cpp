#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/controldatamap.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtTest>

#include <functional>
#include <memory>

// The control-data maps that build their meta-object once hold every key their pages
// use: each page that names a map is loaded again against a plain property map with
// the same values, which makes every key a page reads, and each of those keys must
// be known to the map without building it again.
class TestControlDataKeys : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    using Getter = std::function<ControlDataMap *()>;
    struct Map
    {
        const char *name; // the context property the pages read
        Getter map;
    };
    static QVector<Map> maps()
    {
        auto *backend = CBackend::getHomeScreenObject();
        return {
            {"homeScreenControlData", [backend] { return backend->controlPropertyData(); }},
            {"servoMotorsScreenControlData",
             [backend] { return backend->getServoMotorsBackend()->controlPropertyData(); }},
            {"machineConfigScreenBackendControlData",
             [backend] { return backend->getMachineConfigBackend()->controlPropertyData(); }},
            {"calibrationControlData",
             [] {
                 QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
                 return qobject_cast<ControlDataMap *>(engine->rootContext()
                                                           ->contextProperty(QStringLiteral("calibrationControlData"))
                                                           .value<QObject *>());
             }},
        };
    }
    // The page files of the program that name `property`, the main window's aside.
    static QStringList pagesNaming(const QString &property)
    {
        QStringList pages;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path == QLatin1String(":/main.qml"))
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(property.toUtf8()))
                pages << path;
        }
        pages.sort();
        return pages;
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        QVERIFY(CBackend::getHomeScreenObject());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void theMapsAreBuiltOnceAtStartUp()
    {
        // Start-up built the screens, filled their maps and loaded the main window.
        for (const Map &m : maps()) {
            ControlDataMap *map = m.map();
            QVERIFY2(map, m.name);
            QVERIFY2(map->count() > 0, m.name);
            QCOMPARE(map->builds(), 1);
        }
        const QStringList late = VorlaFixture::BackendFixture::traceTexts().filter(QStringLiteral("was not declared"));
        QVERIFY2(late.isEmpty(), qPrintable(late.join('\n')));
    }

    void everyKeyThePagesReadIsDeclared()
    {
        QQmlEngine *engine = qmlEngine(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(engine);
        for (const Map &m : maps()) {
            ControlDataMap *map = m.map();
            QVERIFY2(map, m.name);
            const QString name = QString::fromLatin1(m.name);
            QQmlPropertyMap plain;
            for (const QString &key : map->keys())
                plain.insert(key, map->value(key));
            QQmlContext context(engine->rootContext());
            context.setContextProperty(name, &plain);
            const QStringList pages = pagesNaming(name);
            QVERIFY2(!pages.isEmpty(), m.name);
            for (const QString &page : pages) {
                QQmlComponent component(engine, QUrl(QStringLiteral("qrc") + page));
                // A page taken out of its window misses what its parents give it; the
                // keys it reads up to there are what counts here.
                std::unique_ptr<QObject> object(component.create(&context));
                QCoreApplication::processEvents();
            }
            QStringList undeclared;
            for (const QString &key : plain.keys()) {
                if (!map->isDeclared(key))
                    undeclared << key;
            }
            for (const QString &key : qAsConst(undeclared))
                qWarning("%s: the pages read %s, which is not declared", m.name, qPrintable(key));
            QVERIFY2(undeclared.isEmpty(),
                     qPrintable(name + QStringLiteral(": ") + undeclared.join(QStringLiteral(", "))));
            QCOMPARE(map->builds(), 1);
        }
    }
};

QTEST_MAIN(TestControlDataKeys)
#include "tst_controldatakeys.moc"
