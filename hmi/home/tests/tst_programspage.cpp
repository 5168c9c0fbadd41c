#include "testing/support/testsupport.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtQuickTest>

// The programs panel and the delete dialog in a Qt Quick test, over a control-data
// map of their own and recording backends.
class ProgramsPageSetup : public QObject
{
    Q_OBJECT

public:
    ProgramsPageSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // A map as the home screen's control data: QML bindings follow its keys.
        engine->rootContext()->setContextProperty(QStringLiteral("testControlData"), &m_controlData);
    }

private:
    QQmlPropertyMap m_controlData;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_programspage, ProgramsPageSetup)
#include "tst_programspage.moc"
