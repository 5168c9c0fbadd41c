// A recording fed from the PLC simulator drawn with OpenGL series on a virtual X
// server: the sampler and the chart manager on a shown ChartView for about two
// seconds.
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/plcvariablesampler.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/configuration.h"
#include "tools/plcsim/simulator.h"

#include "testing/support/testsupport.h"
#include "testing/support/virtualdisplay.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>

using namespace Diagnosis;
QT_CHARTS_USE_NAMESPACE

namespace {

bool g_openGl = true; // whether the scene graph and the series use OpenGL

const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");
const QString kSym = QStringLiteral("Application.GV_Visu.");

const char kChartQml[] = "import QtQuick 2.0\n"
                         "import QtCharts 2.2\n"
                         "Item {\n"
                         "    width: 640; height: 400\n"
                         "    property ValueAxis axisX: ValueAxis { min: 0; max: 10 }\n"
                         "    property ValueAxis axisY: ValueAxis { min: 0; max: 10 }\n"
                         "    ChartView { objectName: \"chart\"; anchors.fill: parent }\n"
                         "}\n";

} // namespace

class TestChartManagerXvfb : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlcSim::Simulator> m_sim;
    QByteArray m_address;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(Config::Configuration::m_strPROJECT_DIR + "/Log"));
        QFile config(Config::Configuration::m_strDISK_APL + "/plcapi.ini");
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("WriteThroughReadCache=0\n");
        config.close();
        QFile machine(PANEL_SOURCE_DIR "/tools/plcsim/fixtures/machine.sym");
        QVERIFY(machine.open(QIODevice::ReadOnly));
        m_sim.reset(new PlcSim::Simulator);
        QCOMPARE(m_sim->loadFixtureText(QString::fromUtf8(machine.readAll())
                                        + "\nApplication.GV_Visu.ChartTest.diA;DINT;2\n"
                                          "Application.GV_Visu.ChartTest.diB;DINT;8\n"),
                 QString());
        QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
        m_address = m_sim->address().toLatin1();
        QCOMPARE(AppService::initialize(m_address.constData(), ""), QString("RESULT_OK"));
        QTRY_VERIFY(AppService::getPlcData()->contains(kTag + "ChartTest.diB"));
        QVERIFY(AppService::setCycleTime(100));
    }
    void cleanupTestCase()
    {
        AppService::finalize();
        m_sim.reset();
    }

    void drawsARecordingFromTheSimulator()
    {
        const QString qml = TestSupport::sandboxPath("/home/quelto/Chart.qml");
        QFile file(qml);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kChartQml);
        file.close();

        QQuickView view;
        view.setSource(QUrl::fromLocalFile(qml));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.rendererInterface()->graphicsApi(),
                 g_openGl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
        QObject *root = view.rootObject();
        QObject *chart = root->findChild<QObject *>("chart");
        auto *xAxis = qobject_cast<QAbstractAxis *>(root->property("axisX").value<QObject *>());
        auto *yAxis = qobject_cast<QAbstractAxis *>(root->property("axisY").value<QObject *>());
        QVERIFY(chart && xAxis && yAxis);

        ChartManager manager(nullptr, ChartManager::AutoScroll, 200, true, 600, 350, chart, xAxis, yAxis);
        PLCVariableSampler sampler(nullptr, 100);
        QVERIFY(sampler.addChannel("A", 1, 0, 0, kTag + "ChartTest.diA"));
        QVERIFY(sampler.addChannel("B", 0.5, 1, 0, kSym + "ChartTest.diB"));
        QList<QSharedPointer<ChartData>> channels;
        QQueue<double> *queue = nullptr;
        QVERIFY(sampler.start(channels, queue));
        QCOMPARE(manager.start(queue, channels), 0);
        QXYSeries *a = manager.getSeries("A");
        QXYSeries *b = manager.getSeries("B");
        QVERIFY(a && b);
        QCOMPARE(a->useOpenGL(), g_openGl);
        QCOMPARE(b->useOpenGL(), g_openGl);

        QTest::qWait(1000);
        QVERIFY(m_sim->setValue(kSym + "ChartTest.diA", 30));
        QTest::qWait(1000);
        sampler.stop();
        manager.stop();
        QVERIFY(queue->isEmpty());

        // About twenty rows; a busy machine delays ticks but loses none of them.
        QVERIFY2(a->count() >= 8, qPrintable(QString::number(a->count())));
        QCOMPARE(b->count(), a->count());
        for (int i = 0; i < a->count(); ++i) {
            const QPointF pa = a->at(i);
            QCOMPARE(b->at(i).x(), pa.x());
            QVERIFY(pa.y() == 2 || pa.y() == 30);
            QCOMPARE(b->at(i).y(), 5.0);
            if (i > 0) // a late tick carries its real time; two may share a millisecond
                QVERIFY(pa.x() >= a->at(i - 1).x());
        }
        QCOMPARE(a->at(0).y(), 2.0);
        QCOMPARE(a->at(a->count() - 1).y(), 30.0);
        QVERIFY(a->at(a->count() - 1).x() > 1.5);
        // The Y axis grew to the new value.
        QCOMPARE(qobject_cast<QValueAxis *>(yAxis)->max(), 36.0);

        // The drawn chart reaches the screen.
        const QImage shot = view.grabWindow();
        QVERIFY(!shot.isNull());
        QCOMPARE(shot.size(), view.size() * view.devicePixelRatio());
        int aPixels = 0;
        int bPixels = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y) & 0xffffff;
                aPixels += p == (a->color().rgb() & 0xffffff);
                bPixels += p == (b->color().rgb() & 0xffffff);
            }
        }
        QVERIFY(aPixels > 20);
        QVERIFY(bPixels > 20);
    }
};

// The Qt Quick scene graph runs on OpenGL (Mesa) for this test.
int main(int argc, char *argv[])
{
    return TestSupport::execUnderVirtualDisplay<QApplication, TestChartManagerXvfb>(argc, argv, QSize(1024, 768), [] {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa misbehaves under AddressSanitizer: llvmpipe's shader compiler registers its
        // frames under the unwinder's lock, which the sanitizer's slow unwinding of each
        // allocation takes too (the render thread locks itself up), and the unloaded
        // driver leaves leaks without a module name. There the chart is drawn by the
        // software scene graph, with the sandbox's switch that leaves OpenGL off.
        g_openGl = false;
        qputenv("PANEL_CHART_NO_OPENGL", "1");
#else
        qunsetenv("QT_QUICK_BACKEND");
#endif
    });
}

#include "tst_chartmanager_xvfb.moc"
