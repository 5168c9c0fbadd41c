// The signal-chart page in the running main window on a virtual X server, with the
// series drawn by OpenGL: a recording of two simulator variables, the page hidden and
// shown again in background mode, and "Save" with both boxes writing the table, the
// measurement and its picture.
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/signalchartscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

using namespace Diagnosis;
using Items = Diagnosis::CSignalChartEnumStates;
using TestSupport::findItem;
using TestSupport::settle;
QT_CHARTS_USE_NAMESPACE

namespace {

// Cleared by main in the AddressSanitizer build. It must have its final value before initTestCase
// compares the graphics API with it.
bool g_openGl = true; // whether the scene graph and the series use OpenGL

const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Diag.");
// Two different constant values, so that the first point of each series shows which variable it
// records.
const QString kExtraSymbols = QStringLiteral("Application.GV_Visu.V_Diag.diChartA;DINT;2\n"
                                             "Application.GV_Visu.V_Diag.diChartB;DINT;8\n");

} // namespace

// The fixture runs the program against the simulator, and the test works on objects borrowed from
// it: window and screen are fetched once in initTestCase, the page by showPage, which must run
// before element or click. The single test is one long session in which each stage builds on the
// one before: the recording made first is the one that is hidden, shown again, stopped and saved.
class TestSignalChartPageXvfb : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_page = nullptr;
    CSignalChartScreen *m_screen = nullptr;

    static QVariant evaluate(const QString &expression) { return VorlaFixture::BackendFixture::evaluate(expression); }
    QVariant item(int i) const { return m_screen->getPorpertyMapItem(i); }
    QQuickItem *element(const char *name) { return findItem(m_page, QLatin1String(name)); }
    // A failed check leaves only this helper, not the test that called it; the name is passed as
    // the message so that the log tells which control it was.
    void click(const char *name)
    {
        QQuickItem *target = element(name);
        QVERIFY2(target && target->isVisible() && target->isEnabled(), name);
        QVERIFY(TestSupport::clickCentre(target));
    }
    void showPage()
    {
        evaluate("homeScreen.showSignalChartScreen()");
        QQuickItem *home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QVERIFY(home);
        // The page is the loader's current item and is looked up again at each showing, so that
        // element searches the page in use.
        m_page = qvariant_cast<QQuickItem *>(findItem(home, "signalChartLoader")->property("item"));
        QVERIFY(m_page && m_page->isVisible());
    }
    // Finds the row by the tag held in the model's first user role, since the position depends on
    // the whole symbol list; -1 if the tag is not listed.
    int variableRow(const QString &tag)
    {
        QAbstractItemModel *list = m_screen->getPLCVariableModel();
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->index(i, 0).data(Qt::UserRole + 1).toString() == tag)
                return i;
        return -1;
    }
    void answerOk()
    {
        // Emits the dialog's closing signal directly instead of clicking its key, so whatever
        // waits for the answer goes on before this returns.
        emit m_fixture.backend()->getHomeScreenObject()->getMessageBoxDialogBackend()->dialogClosed(HMI::AnswerOK);
    }

private slots:
    void initTestCase()
    {
        // The extra symbols must be handed over before the start; an empty text means success.
        const QString error = m_fixture.prepare(kExtraSymbols);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Makes sure the intended renderer is really in use. Had Qt Quick fallen back to software,
        // the test would no longer cover series drawn by OpenGL.
        QCOMPARE(m_window->rendererInterface()->graphicsApi(),
                 g_openGl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
        m_screen = m_fixture.backend()->getHomeScreenObject()->getSignalChartScreenBackend();
        // Both variables must have arrived from the link before they can be added and recorded.
        QTRY_VERIFY(AppService::getPlcData()->contains(kTag + "diChartB"));
    }
    void cleanupTestCase()
    {
        // Background mode is switched off first and the screen terminated while the fixture still
        // runs, because the screen belongs to the fixture's backend.
        m_screen->onBackgroundModeCheckedChanged(false);
        m_screen->terminate();
        m_fixture.stop();
    }

    void recordsHidesAndSaves()
    {
        showPage();
        // Adds the variables straight through the screen, not by clicks on the list. The order
        // matters: the first becomes "CH0" and the second "CH1", which the values 2 and 8 confirm
        // below.
        m_screen->onAddPlcVariableClicked(variableRow(kTag + "diChartA"));
        m_screen->onAddPlcVariableClicked(variableRow(kTag + "diChartB"));
        click("startButton");
        QVERIFY(item(Items::MeasuringState).toBool());
        // Keeps the event loop running so that samples arrive and reach the series.
        QTest::qWait(1200);
        ChartManager *manager = m_screen->findChild<ChartManager *>();
        QVERIFY(manager);
        QCOMPARE(manager->getSeriesCount(), 2);
        QXYSeries *a = manager->getSeries("CH0");
        QXYSeries *b = manager->getSeries("CH1");
        QVERIFY(a && b);
        QCOMPARE(a->useOpenGL(), g_openGl);
        QVERIFY(a->count() > 0 && b->count() > 0);
        QCOMPARE(a->at(0).y(), 2.0);
        QCOMPARE(b->at(0).y(), 8.0);

        // Hidden in background mode: the recording goes on; shown again, the same
        // chart with its points.
        evaluate("homeScreen.showHomeScreen()");
        QVERIFY(!m_page->isVisible());
        // The count at the moment of hiding. A larger one after the wait proves that points were
        // added while the page was away, not just kept.
        const int hidden = a->count();
        QTest::qWait(1000);
        QVERIFY(item(Items::MeasuringState).toBool());
        QVERIFY(a->count() > hidden);
        showPage();
        // Compares addresses: showing the page again must not build a new chart, which would lose
        // the points recorded so far.
        QVERIFY(m_screen->findChild<ChartManager *>() == manager);
        QCOMPARE(manager->getSeries("CH0"), a);
        QVERIFY(a->count() > hidden);
        click("stopButton");
        QVERIFY(!item(Items::MeasuringState).toBool());

        // "Save" with both boxes: the table, the measurement and the picture.
        const QString folder = Config::Configuration::m_strPROJECT_DIR + "plcmonitoring/";
        click("saveButton");
        settle();
        QQuickItem *name = element("saveNameInput");
        QVERIFY(name);
        QVERIFY(name->property("text").toString().startsWith("NEW TABLE_"));
        // A fixed name in place of the proposed one makes the file names and messages below
        // predictable.
        name->setProperty("text", "t");
        // Both boxes are expected to be ticked already; the test does not click them.
        QVERIFY(element("saveTableBox")->property("checked").toBool());
        QVERIFY(element("saveMeasurementBox")->property("checked").toBool());
        click("saveOkButton");
        // The two messages come one after the other: the second is there only once the first has
        // been answered.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("<t.plcVarSet>Saved"));
        answerOk();
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("<t.chartMeasureSet>Saved"));
        answerOk();
        // The picture is written some time after the last answer, so this check waits; the other
        // two files must already be there by then. A missing file has size 0.
        QTRY_VERIFY(QFileInfo(folder + "t.jpg").size() > 0);
        QVERIFY(QFileInfo(folder + "t.plcVarSet").size() > 0);
        QVERIFY(QFileInfo(folder + "t.chartMeasureSet").size() > 0);
        // Decoding the file shows that it holds a real image and not just some bytes.
        QImage picture(folder + "t.jpg");
        QVERIFY(!picture.isNull());
        // Saving with a picture ends by going back to the normal view, which may come after the
        // file is written.
        QTRY_COMPARE(item(Items::ActiveState).toInt(), int(Items::DefaultState));
    }
};

// The Qt Quick scene graph runs on OpenGL (Mesa) for this test.
int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QApplication, TestSignalChartPageXvfb>(
        argc, argv, QSize(1280, 800), [] {
#if defined(__SANITIZE_ADDRESS__)
            // Mesa under AddressSanitizer locks up its render thread (see the chart manager's
            // drawing test): there the software scene graph draws, without OpenGL series.
            g_openGl = false;
            qputenv("PANEL_CHART_NO_OPENGL", "1");
#else
        // A value inherited from the environment, such as "software", would keep the scene graph
        // off OpenGL and fail the check in initTestCase.
        qunsetenv("QT_QUICK_BACKEND");
#endif
            // A fixed 96 dpi keeps font sizes, and with them the layout, independent of the
            // resolution the X server reports.
            QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
        });
}

#include "tst_signalchartpage_xvfb.moc"
