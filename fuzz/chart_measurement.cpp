// The signal chart's measurement files (".chartMeasureSet"), loaded into a real
// QML ChartView: header lines, masks, the column line and the data rows.
#include "fuzz/fuzzsupport.h"
#include "hmi/diagnosis/chartmanager.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <sanitizer/lsan_interface.h>

namespace {

const char kChartQml[] = "import QtQuick 2.0\n"
                         "import QtCharts 2.2\n"
                         "Item {\n"
                         "    property ValueAxis axisX: ValueAxis { min: 0; max: 10 }\n"
                         "    property ValueAxis axisY: ValueAxis { min: 0; max: 10 }\n"
                         "    ChartView { objectName: \"chart\"; width: 400; height: 300 }\n"
                         "}\n";

// Kept for the whole run (reachable, so the leak check does not count them).
QApplication *g_application = nullptr;
QQmlEngine *g_engine = nullptr;
QObject *g_root = nullptr;
Diagnosis::ChartManager *g_manager = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // The scratch recording file lies below the panel root.
    if (qEnvironmentVariableIsEmpty("PANEL_ROOT"))
        Fuzz::fail("PANEL_ROOT must name a scratch folder (fuzz/run sets it)");
    QDir().mkpath(QString::fromLocal8Bit(qgetenv("PANEL_ROOT")) + QStringLiteral("/tmp"));
    Fuzz::quietStart();
    // Qt Charts' QML types need the widgets module.
    // The QML engine keeps its JavaScript heap in memory of its own, which the leak
    // check cannot follow: what the engine allocates is not counted as leaked.
    __lsan_disable();
    g_application = new QApplication(*argc, *argv);
    g_engine = new QQmlEngine;
    QQmlComponent component(g_engine);
    component.setData(kChartQml, QUrl(QStringLiteral("file:///fuzz/Chart.qml")));
    g_root = component.create();
    QObject *root = g_root;
    if (!root)
        Fuzz::fail("no chart");
    QObject *chart = root->findChild<QObject *>(QStringLiteral("chart"));
    auto *x = qobject_cast<QtCharts::QAbstractAxis *>(root->property("axisX").value<QObject *>());
    auto *y = qobject_cast<QtCharts::QAbstractAxis *>(root->property("axisY").value<QObject *>());
    if (!chart || !x || !y)
        Fuzz::fail("no chart or axes");
    __lsan_enable();
    g_manager =
        new Diagnosis::ChartManager(nullptr, Diagnosis::ChartManager::AutoScale, 500, false, 400, 300, chart, x, y);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // The series are QML objects made by the chart's JavaScript: see above.
    __lsan_disable();
    g_manager->loadCSV(text);
    if (g_manager->getSeriesCount() > 64)
        g_manager->removeAllSeries();
    // The JavaScript heap's unreachable values go now, within this input.
    g_engine->collectGarbage();
    __lsan_enable();
    return 0;
}
