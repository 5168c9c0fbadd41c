/*
 * Prepares a Qt Quick test of the I/O page: it writes two list files, starts the backend against
 * the PLC simulator, waits for the first values and then publishes the backend's objects as
 * context properties of the test engine. The QML tests act on the simulator, the user levels and
 * the trace through the probe, which is one of these properties. The order is fixed: lists and
 * symbols come before the start, and the values are in the map before the engine can read it. At
 * the end the probe goes before the fixture it points to.
 */
#include "hmi/home/homescreen.h"
#include "hmi/iomonitor/inputoutputreader.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest>

namespace {

const QString kSym = QStringLiteral("Application.GV_Visu.");

// The I/O words of the list fixtures; dwLocked refuses writes.
const QString kExtraSymbols = QStringLiteral("Application.GV_Visu.V_IO.dwInputs;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwOutputs;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwLocked;DWORD;0;ro\n"
                                             "Application.GV_Visu.V_IO.dwAnalog;DWORD;123\n"
                                             "Application.GV_Visu.V_IO.dwCan;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwCan_OK;DWORD\n"
                                             "Application.GV_Visu.V_IO.dwCan_Error;DWORD\n");

const QByteArray kHeader = "Designator;Description;DefaultColor;ColorOn;Type;PLC-Variable;PLC-Mask[HEX];"
                           "ChangePermission;PrecisionValue;Dependency1;Dependency2;DependencyOperator";

// A variable that starts with "V_" gets the HMI's full prefix, so "V_IO.dwInputs" becomes a key of
// "plcData". Other names, such as "LocalIn", stay as they are and name no PLC value.
QByteArray row(const QByteArray &designator, const QByteArray &type, const QByteArray &variable = "",
               const QByteArray &mask = "", const QByteArray &level = "NotSet", const QByteArray &precision = "0")
{
    const QByteArray name = variable.startsWith("V_") ? "Ch1.ELxx_PLC.Application.GV_VISU." + variable : variable;
    return designator + ";" + designator + " text;white;green;" + type + ";" + name + ";" + mask + ";" + level + ";"
        + precision + ";;;";
}

// Reports failure through the result; the caller ends the process on false, since no test is
// running yet that could fail.
bool writeList(const QString &name, const QByteArray &tab, const QList<QByteArray> &rows)
{
    const QString folder = Config::Configuration::m_strDISK_APL + Config::Configuration::m_strDIR_VISU
        + QStringLiteral("/inputoutputlists/");
    QDir().mkpath(folder);
    QFile file(folder + name);
    QByteArray text = "Tab;" + tab + "\nHeight;44\n" + kHeader + "\n";
    for (const QByteArray &line : rows)
        text += line + "\n";
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

// What the test file asks of the running backend and the simulated PLC.
class IoPageProbe : public QObject
{
    Q_OBJECT
public:
    explicit IoPageProbe(VorlaFixture::BackendFixture *fixture)
        : m_fixture(fixture)
    { }

    // The logged-on level of the user management, which the backend checks.
    Q_INVOKABLE void setLevel(int level)
    {
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
    }
    // The level in "backendData", set the way the user management sets it.
    Q_INVOKABLE void setBackendLevel(int level)
    {
        // Changes only the level in "backendData" and not the one setLevel sets, so a test can let
        // the two differ.
        HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::Level(level));
    }
    // The trace log's texts from the index on.
    Q_INVOKABLE QStringList traceTexts(int from) { return VorlaFixture::BackendFixture::traceTexts().mid(from); }
    // Taken before an action and passed to traceTexts afterwards, it limits the result to the
    // texts added in between.
    Q_INVOKABLE int traceCount() { return VorlaFixture::BackendFixture::traceTexts().size(); }
    // Returns as soon as the simulator has the value. The page sees it only once the link has
    // delivered it, so the QML side has to wait for it.
    Q_INVOKABLE bool simSet(const QString &path, const QVariant &value)
    {
        return m_fixture->simulator().setValue(kSym + path, value);
    }
    Q_INVOKABLE QVariant simValue(const QString &path) { return m_fixture->simulator().value(kSym + path); }
    Q_INVOKABLE void clearWrites() { m_fixture->simulator().clear(); }
    // The values written to one variable since the record was cleared.
    Q_INVOKABLE QVariantList writes(const QString &path)
    {
        QVariantList values;
        for (const PlcSim::WriteRecord &write : m_fixture->simulator().writes())
            if (write.name == kSym + path)
                values << write.value;
        return values;
    }
    // Counts writes to all variables, which also reveals one that went to an unexpected place.
    Q_INVOKABLE int writeCount() { return m_fixture->simulator().writes().size(); }
    Q_INVOKABLE QString reviewShot(QQuickItem *item, const QString &name)
    {
        return TestSupport::grabReviewScreenshot(item, name);
    }

private:
    // Not owned. The fixture has to outlive the probe.
    VorlaFixture::BackendFixture *m_fixture;
};

// The I/O page and the simulation panel in a Qt Quick test: the real reader on a
// list folder of the sandbox, the real backend, the PLC simulator behind "plcData".
class IoPageSetup : public QObject
{
    Q_OBJECT
public:
    // The main macro creates this object before the application object exists, so the process is
    // set up ahead of the engine. The fixture member is already constructed when this body runs.
    IoPageSetup() { TestSupport::initTestProcess(); }

public slots:
    // Qt Quick Test finds this slot by its name and calls it before the test's QML is loaded.
    // Problems end in qFatal because a set-up slot has no test to fail.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The shared controls' module (qml.qrc).
        engine->addImportPath(QStringLiteral(":/import"));
        // The outputs use separate bits of one word, so a write shows which row caused it: O1 has
        // bits 2 and 3 (hex C), O2 bit 4, O3 bit 5 and X1 bit 0. I2 tests the top bit, 31.
        if (!writeList("A.inOutList", "Inputs",
                       {row("H1", "Header"), row("I1", "Digital_In", "V_IO.dwInputs", "4"),
                        row("L1", "Digital_In", "LocalIn", "4"), row("O1", "Digital_Out", "V_IO.dwOutputs", "C"),
                        row("O2", "Digital_Out", "V_IO.dwOutputs", "10", "User"),
                        row("O3", "Digital_Out", "V_IO.dwOutputs", "20", "Technician"),
                        row("P1", "Digital_Out", "V_IO.dwLocked", "1"),
                        row("N1", "Analog_In", "V_IO.dwAnalog", "FFFFFFFF", "NotSet", "1"),
                        row("N2", "Analog_In", "V_IO.dwAnalog", "FFFFFFFF", "Technician", "1"),
                        row("M1", "Analog_Out", "V_IO.dwAnalog", "FFFFFFFF", "NotSet", "1"),
                        row("C1", "CAN", "V_IO.dwCan", "2"), row("H2", "Header"),
                        row("I2", "Digital_In", "V_IO.dwInputs", "80000000")})
            || !writeList("B.inOutList", "Outputs",
                          {row("G1", "Header"), row("X1", "Digital_Out", "V_IO.dwOutputs", "1"), row("G2", "Header"),
                           row("X2", "Digital_In", "V_IO.dwInputs", "1")}))
            qFatal("cannot write the list fixtures");
        const QString error = m_fixture.prepare(kExtraSymbols);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        if (!m_fixture.start() || !CBackend::getHomeScreenObject())
            qFatal("the backend did not start");
        // Every value is in "plcData" before this engine first reads the map: keys
        // added later would not reach a second engine.
        QElapsedTimer waited;
        waited.start();
        // A sample from the I/O words, the simulation and the machine stands for the complete set
        // of values.
        const QStringList keys {QStringLiteral("V_IO.dwInputs"), QStringLiteral("V_IO.dwCan_Error"),
                                QStringLiteral("V_Simulation.dwCMD_VonVisu"),
                                QStringLiteral("V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel")};
        auto allThere = [&keys]() {
            for (const QString &key : keys)
                if (!AppService::getPlcData()->contains(QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.") + key))
                    return false;
            return true;
        };
        // Gives up after ten seconds. qWait runs the event loop, without which no value could
        // arrive.
        while (!allThere() && waited.elapsed() < 10000)
            QTest::qWait(20);
        // The loop also ends on the time limit, so the condition is asked once more.
        if (!allThere())
            qFatal("the PLC values did not arrive");
        m_probe.reset(new IoPageProbe(&m_fixture));
        CHomeScreen *home = CBackend::getHomeScreenObject();
        // The names have to match those used in the QML, and they are set before any of it is
        // loaded.
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("backend"), m_fixture.backend());
        context->setContextProperty(QStringLiteral("plcData"), AppService::getPlcData());
        context->setContextProperty(QStringLiteral("backendData"), AppService::getData());
        context->setContextProperty(QStringLiteral("inputOutputReader"), home->getInputOutputReader());
        context->setContextProperty(QStringLiteral("inputOutputReaderData"),
                                    home->getInputOutputReader()->controlPropertyData());
        context->setContextProperty(QStringLiteral("internalSimulationDrawerBackend"),
                                    home->getInternalSimulationDrawerBackend());
        context->setContextProperty(QStringLiteral("ioProbe"), m_probe.data());
    }

    void cleanupTestCase()
    {
        // The probe holds a pointer to the fixture, so it is removed before the fixture stops.
        m_probe.reset();
        m_fixture.stop();
    }

private:
    VorlaFixture::BackendFixture m_fixture;
    // Declared after the fixture, so it is destroyed first even if cleanupTestCase did not run.
    QScopedPointer<IoPageProbe> m_probe;
};

// The first argument is the name the test reports under; the second is the class whose slots
// prepare the engine.
QUICK_TEST_MAIN_WITH_SETUP(tst_iomonitorpage, IoPageSetup)
#include "tst_iomonitorpage.moc"
