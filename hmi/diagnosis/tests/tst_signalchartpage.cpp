// The signal-chart page in the running main window (offscreen, software Qt Quick)
// against the PLC simulator: the load check, the page reached from the home page,
// its controls wired to the screen, leaving, and the review screenshot of a running
// recording.
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/plcvariablesampler.h"
#include "hmi/diagnosis/signalchartscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace Diagnosis;
using Items = Diagnosis::CSignalChartEnumStates;
using TestSupport::findItem;
using TestSupport::settle;
QT_CHARTS_USE_NAMESPACE

namespace {

const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Diag.");
const QString kExtraSymbols = QStringLiteral("Application.GV_Visu.V_Diag.diChartA;DINT;2\n"
                                             "Application.GV_Visu.V_Diag.diChartB;DINT;8\n");

} // namespace

class TestSignalChartPage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_page = nullptr;
    CSignalChartScreen *m_screen = nullptr;

    static QQmlEngine *engine() { return qmlEngine(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &expression) { return VorlaFixture::BackendFixture::evaluate(expression); }
    QVariant item(int i) const { return m_screen->getPorpertyMapItem(i); }
    QQuickItem *element(const char *name) { return findItem(m_page, QLatin1String(name)); }
    void click(const char *name)
    {
        QQuickItem *target = element(name);
        QVERIFY2(target, name);
        QVERIFY2(target->isVisible() && target->isEnabled(), name);
        QVERIFY(TestSupport::clickCentre(target));
    }
    static unsigned long cycle() { return AppService::getPlcClient()->CycGetUpdateRate(AppService::getCycList()); }
    int sampler() const
    {
        const PLCVariableSampler *s = m_screen->findChild<PLCVariableSampler *>();
        return s ? s->getSampeltime_ms() : -1;
    }
    // The sample time the box shows.
    int boxValue()
    {
        QQuickItem *box = element("sampleTimeBox");
        QVariant list = box->property("dataList");
        if (list.userType() == qMetaTypeId<QJSValue>())
            list = list.value<QJSValue>().toVariant();
        return list.toList().value(box->property("currentIndex").toInt()).toInt();
    }
    void setBackgroundMode(bool on)
    {
        if (item(Items::BackgroundMode).toBool() != on)
            click("backgroundModeBox");
        QCOMPARE(item(Items::BackgroundMode).toBool(), on);
    }
    // Home key; a question about unsaved changes is answered with OK.
    void leavePage()
    {
        click("homeButton");
        if (m_page->isVisible()
            && HMI::CMessageBoxDialog::getText().contains(
                QCoreApplication::translate("Diagnosis::CSignalChartScreen", "ÄnderungenVerwerfen")))
            emit m_fixture.backend()->getHomeScreenObject()->getMessageBoxDialogBackend()->dialogClosed(HMI::AnswerOK);
        QVERIFY(!m_page->isVisible());
    }
    void showPage()
    {
        evaluate("homeScreen.showSignalChartScreen()");
        QQuickItem *home = qobject_cast<QQuickItem *>(evaluate("homeScreen").value<QObject *>());
        QVERIFY(home);
        QQuickItem *loader = findItem(home, "signalChartLoader");
        QVERIFY(loader);
        m_page = qvariant_cast<QQuickItem *>(loader->property("item"));
        QVERIFY(m_page);
        QVERIFY(m_page->isVisible());
    }
    // Adds the variable through the page: the add key, the row of the list, its key.
    void addVariable(const QString &tag)
    {
        click("addPlcVariableButton");
        QCOMPARE(item(Items::ActiveState).toInt(), int(Items::AddVariableState));
        QAbstractItemModel *list = m_screen->getPLCVariableModel();
        int row = -1;
        for (int i = 0; i < list->rowCount() && row < 0; ++i)
            if (list->index(i, 0).data(Qt::UserRole + 1).toString() == tag)
                row = i;
        QVERIFY(row >= 0);
        QQuickItem *view = element("allVariablesTable");
        QVERIFY(QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0)));
        settle();
        QQuickItem *content = qvariant_cast<QQuickItem *>(view->property("contentItem"));
        QQuickItem *rowItem = nullptr;
        const auto rows = content->childItems();
        for (QQuickItem *r : rows)
            if (r->property("visible").toBool() && qRound(r->y()) == qRound(row * 30.0))
                rowItem = r;
        QVERIFY(rowItem);
        QVERIFY(TestSupport::clickCentre(rowItem));
        click("cmdAdd");
        QCOMPARE(item(Items::ActiveState).toInt(), int(Items::DefaultState));
    }

private slots:
    void initTestCase()
    {
        qputenv("PANEL_CHART_NO_OPENGL", "1"); // the software scene graph draws no OpenGL series
        const QString error = m_fixture.prepare(kExtraSymbols);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_fixture.start());
        m_window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_screen = m_fixture.backend()->getHomeScreenObject()->getSignalChartScreenBackend();
        QTRY_VERIFY(AppService::getPlcData()->contains(kTag + "diChartB"));
    }
    void cleanupTestCase()
    {
        m_screen->onBackgroundModeCheckedChanged(false);
        m_screen->terminate();
        m_fixture.stop();
    }

    // In a fresh engine and in the program's engine.
    void loadsWithoutWarnings()
    {
        const QUrl url("qrc:/Forms/Pages/Service/SignalChart.qml");
        QStringList problems = TestSupport::qmlLoadProblems(url);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        problems = TestSupport::qmlLoadProblems(url, {}, engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Reached from the home page (as the I/O monitor calls it); set up with its chart,
    // the table built through its keys, a recording started and stopped by the menu.
    void pageDrivesTheScreen()
    {
        showPage();
        QVERIFY(m_screen->getChartDataModel());
        QCOMPARE(item(Items::CursorAxisValue).toString(), QString("10.000"));
        QTRY_VERIFY(item(Items::PlotAreaHeight).toDouble() > 100);
        addVariable(kTag + "diChartA");
        addVariable(kTag + "diChartB");
        QCOMPARE(m_screen->getChartDataModel()->rowCount(), 2);
        QCOMPARE(element("chartDataTable")->property("count").toInt(), 2);

        // A mask typed into the row's field shows in the table as the hexadecimal text
        // it is stored as, bit 31 included.
        QVERIFY(TestSupport::clickCentre(element("nameCell1")));
        QCOMPARE(m_page->property("currentRow").toInt(), 1);
        for (const char *mask : {"ff", "10", "ffffffff", "0"}) {
            QQuickItem *input = element("maskInput");
            QVERIFY(input->setProperty("text", QString(mask)));
            QVERIFY(QMetaObject::invokeMethod(input, "accepted"));
            settle();
            QCOMPARE(element("maskCell1")->property("text").toString(), QString(" ") + mask);
            QCOMPARE(element("maskCell0")->property("text").toString(), QString(" 0"));
        }

        // The grid box reaches the screen.
        click("gridBox");
        QCOMPARE(item(Items::GridOn).toBool(), false);
        click("gridBox");
        QCOMPARE(item(Items::GridOn).toBool(), true);

        // The settings reach the screen.
        QVERIFY(element("sampleTimeBox")->setProperty("currentIndex", 0));
        QCOMPARE(AppService::getPlcClient()->CycGetUpdateRate(AppService::getCycList()), 50ul);
        QVERIFY(element("sampleTimeBox")->setProperty("currentIndex", 1));

        click("startButton");
        QVERIFY(item(Items::MeasuringState).toBool());
        settle();
        for (const char *name : {"startButton", "resetButton", "openButton"})
            QVERIFY2(!element(name)->isEnabled(), name);
        QVERIFY(element("stopButton")->isEnabled());
        QTest::qWait(1200);
        ChartManager *manager = m_screen->findChild<ChartManager *>();
        QVERIFY(manager && manager->getSeriesCount() == 2);
        QVERIFY(manager->getSeries(0)->count() > 0);

        // The picture: "save" answers that its grab has started, and the file follows.
        {
            const QString picture = TestSupport::sandboxPath("/home/quelto/grab.jpg");
            QVariant started;
            QVERIFY(QMetaObject::invokeMethod(element("screenshotShader"), "save", Q_RETURN_ARG(QVariant, started),
                                              Q_ARG(QVariant, picture)));
            QCOMPARE(started, QVariant(true));
            QTRY_VERIFY(QFileInfo(picture).size() > 0);
        }

        // Review screenshot of the running recording.
        m_page->setZ(50);
        settle();
        PANEL_REVIEW_SCREENSHOT(m_page, QStringLiteral("signal_chart"));

        click("stopButton");
        QVERIFY(!item(Items::MeasuringState).toBool());
        settle();
        QVERIFY(element("startButton")->isEnabled());

        // Expanding hides the table; back gives the table again.
        click("expandButton");
        QCOMPARE(item(Items::ActiveState).toInt(), int(Items::ExpandedState));
        settle();
        QVERIFY(!element("chartDataTable")->isVisible());
        click("backButton");
        QCOMPARE(item(Items::ActiveState).toInt(), int(Items::DefaultState));
        QVERIFY(m_page->isVisible());
    }

    // The PLC cycle is the sample time the box shows (one cyclic list serves the
    // whole HMI): at the default and after the page is left and entered again, with
    // background mode off and on; the sampler agrees.
    void cycleFollowsTheBox()
    {
        showPage();
        QCOMPARE(boxValue(), 100);
        QCOMPARE(cycle(), 100ul);
        QCOMPARE(sampler(), 100);
        QVERIFY(element("sampleTimeBox")->setProperty("currentIndex", 2));
        QCOMPARE(boxValue(), 200);
        QCOMPARE(cycle(), 200ul);

        // Background mode off: away gives the cycle back, the page comes back agreeing.
        setBackgroundMode(false);
        leavePage();
        QCOMPARE(cycle(), 300ul);
        showPage();
        QCOMPARE(boxValue(), 200);
        QCOMPARE(cycle(), 200ul);
        QCOMPARE(sampler(), 200);

        // Background mode on with a recording: it goes on at its rate while away.
        setBackgroundMode(true);
        addVariable(kTag + "diChartA");
        click("startButton");
        QVERIFY(item(Items::MeasuringState).toBool());
        leavePage();
        QCOMPARE(cycle(), 200ul);
        showPage();
        QCOMPARE(boxValue(), 200);
        QCOMPARE(cycle(), 200ul);
        QCOMPARE(sampler(), 200);
        click("stopButton");
        QVERIFY(!item(Items::MeasuringState).toBool());

        // Background mode on without a recording: away 300, back the box's time.
        leavePage();
        QCOMPARE(cycle(), 300ul);
        showPage();
        QCOMPARE(cycle(), 200ul);
        QCOMPARE(sampler(), 200);
        QVERIFY(element("sampleTimeBox")->setProperty("currentIndex", 1));
        QCOMPARE(cycle(), 100ul);
    }

    // Large axis bounds typed on the pad (near the largest the pad takes with two
    // decimals): each bound's text stays within its own box
    // beside the other's, whole.
    void largeAxisBoundsStayApart()
    {
        showPage();
        QQuickItem *root = m_window->contentItem();
        const auto typeBound = [&](const char *area, const QString &digits) {
            click(area);
            QTRY_VERIFY(findItem(root, "numberPad") && findItem(root, "numberPad")->isVisible());
            for (const QChar key : digits) {
                QQuickItem *padKey = findItem(root, QStringLiteral("numberPadKey_") + key);
                QVERIFY2(padKey && TestSupport::clickCentre(padKey), qPrintable(QString(key)));
                settle(30);
            }
            QVERIFY(TestSupport::clickCentre(findItem(root, "numberPadOk")));
            QTRY_VERIFY(!findItem(root, "numberPad")->isVisible());
        };
        typeBound("yMaxArea", QStringLiteral("21000000"));
        typeBound("yMinArea", QStringLiteral("12345678"));
        QCOMPARE(item(Items::Y_MaxValue).toString(), QStringLiteral("21000000.00"));
        QCOMPARE(item(Items::Y_MinValue).toString(), QStringLiteral("12345678.00"));
        settle();
        for (const int bound : {int(Items::Y_MaxValue), int(Items::Y_MinValue), int(Items::X_MaxValue)}) {
            QQuickItem *text = findItem(m_page, QStringLiteral("axisBound%1").arg(bound));
            QVERIFY(text);
            const QString what = text->property("text").toString();
            QVERIFY2(text->property("contentWidth").toReal() <= text->width() + 0.5, qPrintable(what));
            QVERIFY2(!text->property("truncated").toBool(), qPrintable(what));
        }
        QVERIFY(findItem(m_page, QStringLiteral("axisBound%1").arg(int(Items::Y_MaxValue)))
                    ->property("text")
                    .toString()
                    .endsWith(QStringLiteral("21000000.00")));
    }
    // Leaving with unsaved changes and background mode off asks; OK closes the page
    // and shows the home page.
    void leaving()
    {
        showPage();
        m_screen->onBackgroundModeCheckedChanged(false);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        click("homeButton");
        QVERIFY(m_page->isVisible());
        const auto shown = [](const char *key) {
            return QCoreApplication::translate("Diagnosis::CSignalChartScreen", key);
        };
        QCOMPARE(HMI::CMessageBoxDialog::getText(),
                 shown("ÄnderungsAbfrageTitel") + QLatin1Char('\n') + shown("ÄnderungenVerwerfen") + QLatin1Char('?'));
        emit m_fixture.backend()->getHomeScreenObject()->getMessageBoxDialogBackend()->dialogClosed(HMI::AnswerOK);
        QVERIFY(!m_page->isVisible());
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showHomeScreen()"));
        // Hidden outside background mode: the screen let go of its objects.
        QVERIFY(!m_screen->getChartDataModel());
        showPage();
        QVERIFY(m_screen->getChartDataModel());
        QCOMPARE(m_screen->getChartDataModel()->rowCount(), 0);
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestSignalChartPage)
#include "tst_signalchartpage.moc"
