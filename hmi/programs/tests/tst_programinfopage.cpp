/*
 * Runs the QML tests of the program information page against a real backend. Qt Quick Test hands
 * its engine to the setup object, which writes the parameter files, starts the backend, selects a
 * program and only then publishes both as context properties. The QML side changes the program
 * through CurrentProgram and reads the result from the page's tables.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/app/cbackend.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The current program of the test, which the page's tables show.
class CurrentProgram : public QObject
{
    Q_OBJECT
public:
    CurrentProgram()
    {
        m_program.setNummer(12);
        m_program.setBezeichnung1(QStringLiteral("Kante"));
        m_program.setKantenTyp(2);
    }
    Q_INVOKABLE void setName(const QString &name) { m_program.setBezeichnung1(name); }
    // Passing false leaves the backend without a current program. The global keeps a plain
    // pointer, so it has to be cleared before this object is destroyed.
    Q_INVOKABLE void select(bool current) { CL_Home::Util::m_progCurrent = current ? &m_program : nullptr; }

private:
    Program::Programm_kDrive m_program;
};

// The program information page against the running backend's HMI::ProgramInfo.
class ProgramInfoPageSetup : public QObject
{
    Q_OBJECT
public:
    ProgramInfoPageSetup() { TestSupport::initTestProcess(); }

public slots:
    // Called before the test's QML is loaded, so the context properties exist when the page binds
    // to them. A failure ends the process, because no test function is running yet that could
    // report it.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The shared controls' module (qml.qrc).
        engine->addImportPath(QStringLiteral(":/import"));
        const QString error = m_fixture.prepare();
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        // No options: 4, 9 and 9 rows.
        if (!VorlaFixture::writeParameterModule(0, {{0, 0}}) || !VorlaFixture::writeParameterModule(1, {{0, 0}}))
            qFatal("the parameter files were not written");
        if (!m_fixture.start() || !CBackend::getHomeScreenObject())
            qFatal("the backend did not start");
        m_program.select(true);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("programInfoBackend"),
                                    CBackend::getHomeScreenObject()->getProgramInfo());
        context->setContextProperty(QStringLiteral("currentProgram"), &m_program);
    }

    void cleanupTestCase()
    {
        // Deselecting comes first, while the program object and the backend both still exist.
        m_program.select(false);
        m_fixture.stop();
    }

private:
    VorlaFixture::BackendFixture m_fixture;
    CurrentProgram m_program;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_programinfopage, ProgramInfoPageSetup)
#include "tst_programinfopage.moc"
