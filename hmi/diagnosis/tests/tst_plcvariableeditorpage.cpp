/*
 * Prepares a running backend with a simulated PLC for Qt Quick tests of two service pages. Qt
 * Quick Test calls qmlEngineAvailable() for each engine; the first call starts the backend and
 * writes a set file, and each call publishes the backend objects and the probe as context
 * properties. The QML tests then work the pages and use the probe to see or change what a page
 * cannot reach itself, such as the write log and the logged-on level. The backend and its state
 * therefore carry over from one test file to the next.
 */
#include "hmi/diagnosis/plcvariableeditor.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest>

namespace {

// Put in front by the probe, so QML tests pass short names such as "dwWord1".
const QString kSym = QStringLiteral("Application.GV_Visu.V_Diag.");
const QString kExtraSymbols = QStringLiteral("Application.GV_Visu.V_Diag.dwWord1;DWORD;6\n"
                                             "Application.GV_Visu.V_Diag.dwWord2;DWORD;3\n"
                                             "Application.GV_Visu.V_Diag.dwRo;DWORD;5;ro\n");

} // namespace

// What the test file asks of the simulated PLC.
class EditorPageProbe : public QObject
{
    Q_OBJECT
public:
    // Keeps only a pointer: the fixture must outlive the probe.
    explicit EditorPageProbe(VorlaFixture::BackendFixture *fixture)
        : m_fixture(fixture)
    { }
    Q_INVOKABLE void clearWrites() { m_fixture->simulator().clear(); }
    // The logged-on level, which the page and the editor check.
    Q_INVOKABLE void setLevel(int level)
    {
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
    }
    // Filters the write log by full symbol name and keeps its order; QML receives the list as an
    // array.
    Q_INVOKABLE QVariantList writes(const QString &name)
    {
        QVariantList values;
        for (const PlcSim::WriteRecord &write : m_fixture->simulator().writes())
            if (write.name == kSym + name)
                values << write.value;
        return values;
    }
    // Reads the simulator itself and not the PLC data, so a test sees what really arrived in the
    // PLC.
    Q_INVOKABLE QVariant simValue(const QString &name) { return m_fixture->simulator().value(kSym + name); }
    // How often the system seam was asked for the action (recorded or refused).
    Q_INVOKABLE int systemActionCount(const QString &action)
    {
        return TestSupport::systemActions().filter(action).size();
    }
    Q_INVOKABLE QString reviewShot(QQuickItem *item, const QString &name)
    {
        return TestSupport::grabReviewScreenshot(item, name);
    }

private:
    VorlaFixture::BackendFixture *m_fixture;
};

// The editor page and the USB capture page in Qt Quick tests against the real editor, the running backend
// and the PLC simulator.
class EditorPageSetup : public QObject
{
    Q_OBJECT
public:
    // The macro at the end creates this object before the application object, so the process is
    // set up ahead of both the application and the backend.
    EditorPageSetup() { TestSupport::initTestProcess(); }

public slots:
    // Found by its name through the meta-object, so it must stay a slot with this signature.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The shared controls' module (qml.qrc).
        engine->addImportPath(QStringLiteral(":/import"));
        // Each test file gets an engine of its own; the backend starts once.
        if (!m_probe)
            startBackend();
        // Must come after the start, since the objects published here belong to the running
        // backend. Context properties are set per engine, hence on each call.
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("plcData"), AppService::getPlcData());
        context->setContextProperty(QStringLiteral("backendData"), AppService::getData());
        context->setContextProperty(QStringLiteral("plcVariableEditorBackend"),
                                    CBackend::getHomeScreenObject()->getPlcVariableEditor());
        context->setContextProperty(QStringLiteral("usbTelegramMonitoringBackend"),
                                    CBackend::getHomeScreenObject()->getUsbTelegramMonitoringBackend());
        context->setContextProperty(QStringLiteral("editorProbe"), m_probe.data());
        context->setContextProperty(QStringLiteral("userManagementBackend"),
                                    CBackend::getHomeScreenObject()->getUserManagement());
    }

    void cleanupTestCase()
    {
        // The probe points into the fixture and goes first.
        m_probe.reset();
        m_fixture.stop();
    }

private:
    void startBackend()
    {
        // No test function is running yet that could record a failure, so errors in this function
        // end the process.
        const QString error = m_fixture.prepare(kExtraSymbols);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        if (!m_fixture.start() || !CBackend::getHomeScreenObject())
            qFatal("the backend did not start");
        CPlcVariableEditor *editor = CBackend::getHomeScreenObject()->getPlcVariableEditor();
        // The editor gives the folder, so the file can be written only after the start. Its second
        // row has an empty mask and so offers a row without a state.
        QFile file(editor->getFileDirectory() + QStringLiteral("Set.plcVarSet"));
        if (!file.open(QIODevice::WriteOnly)
            || file.write("Name;Variable;Mask\nWord one;Application.GV_Visu.V_Diag.dwWord1;4\n"
                          "Word two;Application.GV_Visu.V_Diag.dwWord2;\n")
                < 0)
            qFatal("cannot write the set fixture");
        file.close();
        QElapsedTimer waited;
        waited.start();
        // QTest::qWait() keeps events running so that the variables can arrive; the wait ends
        // after ten seconds at the latest.
        while (!AppService::getPlcData()->contains(QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Diag.dwRo"))
               && waited.elapsed() < 10000)
            QTest::qWait(20);
        // The editor writes PLC variables for a Technician.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        // Created last, because an existing probe tells qmlEngineAvailable() that the backend is
        // up.
        m_probe.reset(new EditorPageProbe(&m_fixture));
    }

    // Declared before the probe and so destroyed after it.
    VorlaFixture::BackendFixture m_fixture;
    QScopedPointer<EditorPageProbe> m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_plcvariableeditorpage, EditorPageSetup)
#include "tst_plcvariableeditorpage.moc"
