// The test-run page in the running main window against the PLC simulator, with a
// symbol list that puts the step word before the diagnosis array: a step and its
// values that arrive in one report give a row with that step's values.

#include "hmi/home/homescreen.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/testrunbehaviour.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

using Step = PlcSim::TestrunBehaviour::Step;
using TestSupport::findItem;

const char *const kStepSymbol = "Application.GV_Visu.V_Maschine.Testlauf.wSchritt";

// Pads or cuts the list to ten values, missing ones becoming 0. Value 0 is not compared in this
// test, values 1 to 7 are expected in colA to colG, and the last two are a pair such as 1 and 3.
Step step(int number, QVector<qint32> values)
{
    values.resize(10);
    Step s;
    s.number = quint16(number);
    s.values = values;
    return s;
}

} // namespace

class TestTestlaufCycle : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Borrowed: the simulator owns the behaviour after the move in initTestCase.
    PlcSim::TestrunBehaviour *m_plc = nullptr;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_page = nullptr;

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare(QString(), {QLatin1String(kStepSymbol)});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Guards the premise of the test: with the step word behind the array, the run below would
        // no longer cover the order it is meant for.
        QVERIFY(m_fixture.simulator().symbolIndex(kStepSymbol)
                < m_fixture.simulator().symbolIndex("Application.GV_Visu.arDiagnoseData[0]"));
        // Starts with an empty script, as the test function sets the steps later. The raw pointer
        // has to be taken before the move empties the unique_ptr.
        auto testrun = std::make_unique<PlcSim::TestrunBehaviour>(QVector<Step>());
        testrun->setPostTogether(true);
        m_plc = testrun.get();
        m_fixture.simulator().addBehaviour(std::move(testrun));
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        VorlaFixture::BackendFixture::evaluate("homeScreen.showServiceMaintainenceScreen()");
        auto *home =
            qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
        QQuickItem *loader = findItem(home, "serviceMaintainenceLoader");
        QVERIFY(loader);
        m_page = qvariant_cast<QQuickItem *>(loader->property("item"));
        QVERIFY(m_page && m_page->isVisible());
        // Lifts the page above siblings with a lower z, so that the click on the start key lands
        // on it.
        m_page->setZ(50);
        TestSupport::settle(150);
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void stepAndValuesInOneReport()
    {
        const QVector<Step> steps = {step(600, {0, 11, 12, 13, 14, 15, 16, 17, 1, 3}),
                                     step(3000, {0, 21, 22, 23, 24, 25, 26, 27, 2, 3}),
                                     step(6000, {0, 31, 32, 33, 34, 35, 36, 37, 3, 3})};
        // The three steps share no value in colA to colG, so a row filled from the wrong step
        // shows at once: values left over from step 600 would read 11|12|... in the second row.
        m_plc->setSteps(steps);
        QQuickItem *start = findItem(findItem(m_page, "central"), "softKey3");
        QVERIFY(start);
        QVERIFY(TestSupport::clickCentre(start));
        // Compares the whole list, so a step acknowledged twice, left out or out of order fails
        // too. The rows are read only after this wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_plc->acknowledgements(), (QVector<quint16> {600, 3000, 6000}), 20000);
        CServiceMaintainenceScreen *screen = CBackend::getHomeScreenObject()->getServiceMaintainenceBackend();
        const QList<QObject *> rows = screen->getServiceMaintainenceListViewData();
        QStringList actual;
        for (QObject *row : rows) {
            QStringList cells;
            for (const char *column : {"colA", "colB", "colC", "colD", "colE", "colF", "colG"})
                cells << row->property(column).toString();
            actual << cells.join('|');
        }
        QCOMPARE(actual, (QStringList {"11|12|13|14|15|16|17", "21|22|23|24|25|26|27", "31|32|33|34|35|36|37"}));
        // Matches the last two values of the third step, 3 and 3; the first step carries 1 and 3.
        QCOMPARE(screen->controlPropertyData()->value("m_lblLogInfo.Text").toString(), QString("3 / 3"));
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestTestlaufCycle)
#include "tst_testlaufcycle.moc"
