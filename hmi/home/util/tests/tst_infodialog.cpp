/*
 * Builds a Qt Quick Test program that runs the QML tests against a live backend connected to a
 * simulated PLC. Once the QML engine exists, the setup object prepares and starts the fixture,
 * then publishes the home screen, its control data and a write counter as context properties. The
 * tests reach the C++ side through these names.
 */
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Counts the version requests the PLC simulator receives (writes of the command
// word dwVorwahlVonVisu).
class VersionRequestProbe : public QObject
{
    Q_OBJECT
public:
    explicit VersionRequestProbe(PlcSim::Simulator *simulator)
        : m_simulator(simulator)
    { }

    Q_INVOKABLE int writes() const
    {
        // Only the exact variable name is compared, not the written value: two writes of this word
        // among five records give 2.
        int count = 0;
        for (const PlcSim::WriteRecord &write : m_simulator->writes())
            count +=
                write.name == QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu") ? 1 : 0;
        return count;
    }
    Q_INVOKABLE void clear() { m_simulator->clear(); }

private:
    PlcSim::Simulator *m_simulator;
};

// The info dialog against the running backend and the PLC simulator.
class InfoDialogSetup : public QObject
{
    Q_OBJECT

public:
    InfoDialogSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The shared controls' module (qml.qrc).
        engine->addImportPath(QStringLiteral(":/import"));
        const QString error = m_fixture.prepare();
        // Aborting here stops the tests from running against a backend that is only half set up.
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        if (!m_fixture.start() || !CBackend::getHomeScreenObject())
            qFatal("the backend did not start");
        m_probe.reset(new VersionRequestProbe(&m_fixture.simulator()));
        CHomeScreen *home = CBackend::getHomeScreenObject();
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("homeScreenBackend"), home);
        context->setContextProperty(QStringLiteral("homeScreenControlData"), home->controlPropertyData());
        context->setContextProperty(QStringLiteral("versionRequests"), m_probe.data());
    }

    void cleanupTestCase()
    {
        // The probe holds a plain pointer into the fixture's simulator, so it goes before the
        // fixture stops.
        m_probe.reset();
        m_fixture.stop();
    }

private:
    VorlaFixture::BackendFixture m_fixture;
    QScopedPointer<VersionRequestProbe> m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_infodialog, InfoDialogSetup)
#include "tst_infodialog.moc"
