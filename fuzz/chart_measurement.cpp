// The signal chart's measurement files (".chartMeasureSet"), loaded into a real
// QML ChartView: header lines, masks, the column line and the data rows.
#include "chartmanager.h"
#include "fuzzsupport.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

const char kChartQml[] = "import QtQuick 2.0\n"
                         "import QtCharts 2.2\n"
                         "Item {\n"
                         "    property ValueAxis axisX: ValueAxis { min: 0; max: 10 }\n"
                         "    property ValueAxis axisY: ValueAxis { min: 0; max: 10 }\n"
                         "    ChartView { objectName: \"chart\"; width: 400; height: 300 }\n"
                         "}\n";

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
    new QApplication(*argc, *argv);
    auto *engine = new QQmlEngine;
    QQmlComponent component(engine);
    component.setData(kChartQml, QUrl(QStringLiteral("file:///fuzz/Chart.qml")));
    QObject *root = component.create();
    if (!root)
        Fuzz::fail("no chart");
    QObject *chart = root->findChild<QObject *>(QStringLiteral("chart"));
    auto *x = qobject_cast<QtCharts::QAbstractAxis *>(root->property("axisX").value<QObject *>());
    auto *y = qobject_cast<QtCharts::QAbstractAxis *>(root->property("axisY").value<QObject *>());
    if (!chart || !x || !y)
        Fuzz::fail("no chart or axes");
    g_manager = new Diagnosis::ChartManager(nullptr, Diagnosis::ChartManager::AutoScale, 500, false, 400, 300, chart,
                                            x, y);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    g_manager->loadCSV(text);
    if (g_manager->getSeriesCount() > 64)
        g_manager->removeAllSeries();
    return 0;
}
