#include "hmi/diagnosis/chartmanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaObject>

#include <cmath>
#include <limits>

QT_CHARTS_USE_NAMESPACE

namespace Diagnosis {

namespace {

const char kChartClass[] = "QtCharts::DeclarativeChart";
const QString kLiveDate = QStringLiteral("live");

QString boundText(double value)
{
    return QString::number(value, 'f', 2);
}

// Series are drawn with OpenGL on the panel. A desk or test without a GL scene
// graph (the software Qt Quick backend) draws nothing of such series, so inside a
// sandbox the switch PANEL_CHART_NO_OPENGL leaves it off.
bool useOpenGL()
{
    return !(Platform::isSandboxed() && qEnvironmentVariableIntValue("PANEL_CHART_NO_OPENGL") != 0);
}

} // namespace

ChartManager::ChartManager(QObject *parent, XAxisMode const &mode, int refreshtime_ms, bool autoAdjustY,
                           double const &plotAreaWidth, double const &plotAreaHeight, QObject *chart,
                           QAbstractAxis *xAxis, QAbstractAxis *yAxis)
    : QObject(parent)
    , m_xAxisMode(mode)
    , m_refreshtime_ms(refreshtime_ms)
    , m_legendModel(new ChartDataModel(this))
    , m_plotAreaWidth(plotAreaWidth)
    , m_plotAreaHeight(plotAreaHeight)
    , m_autoAdjustY(autoAdjustY)
    , m_xModeActive(true)
{
    clearPreviousMeasurementsFromTmp();
    connectToCpp(chart, xAxis, yAxis);
}

ChartManager::~ChartManager()
{
    cancelLoad();
    removeAllSeries();
    delete m_legendModel;
    m_legendModel = nullptr;
    delete m_refreshTimer;
    m_refreshTimer = nullptr;
}

bool ChartManager::connectToCpp(QObject *chart, QAbstractAxis *xAxis, QAbstractAxis *yAxis)
{
    if (!chart || qstrcmp(chart->metaObject()->className(), kChartClass) != 0)
        return false;
    m_chart = chart;
    m_xAxis = qobject_cast<QValueAxis *>(xAxis);
    m_yAxis = qobject_cast<QValueAxis *>(yAxis);
    delete m_refreshTimer;
    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &ChartManager::onTimeout);
    setXMax(m_xMaxTarget, false);
    setXMin(m_xMinTarget, false);
    setYMax(m_yMaxResume, false);
    setYMin(m_yMinResume, false);
    return true;
}

// ---- chart access ---------------------------------------------------------

QXYSeries *ChartManager::addSeries(const QString &name)
{
    if (!m_chart)
        return nullptr;
    QAbstractSeries *series = nullptr;
    QAbstractAxis *x = m_xAxis.data();
    QAbstractAxis *y = m_yAxis.data();
    QMetaObject::invokeMethod(m_chart.data(), "createSeries", Qt::DirectConnection,
                              Q_RETURN_ARG(QAbstractSeries *, series), Q_ARG(int, 0), Q_ARG(QString, name),
                              Q_ARG(QAbstractAxis *, x), Q_ARG(QAbstractAxis *, y));
    if (!series)
        return nullptr;
    series->setProperty("useOpenGL", useOpenGL());
    return qobject_cast<QXYSeries *>(series);
}

QXYSeries *ChartManager::getSeries(int index) const
{
    if (!m_chart)
        return nullptr;
    QAbstractSeries *series = nullptr;
    QMetaObject::invokeMethod(m_chart.data(), "series", Qt::DirectConnection, Q_RETURN_ARG(QAbstractSeries *, series),
                              Q_ARG(int, index));
    return qobject_cast<QXYSeries *>(series);
}

QXYSeries *ChartManager::getSeries(const QString &name) const
{
    if (!m_chart)
        return nullptr;
    QAbstractSeries *series = nullptr;
    QMetaObject::invokeMethod(m_chart.data(), "series", Qt::DirectConnection, Q_RETURN_ARG(QAbstractSeries *, series),
                              Q_ARG(QString, name));
    return qobject_cast<QXYSeries *>(series);
}

int ChartManager::getSeriesCount() const
{
    return m_chart ? m_chart->property("count").toInt() : 0;
}

void ChartManager::removeSeries(const QString &name)
{
    QXYSeries *series = getSeries(name);
    if (!series) {
        qCDebug(lcDiagnosis).noquote()
            << QStringLiteral("void ChartManager::removeSeries(const QString& name)\n Couldn't find series ") + name;
        return;
    }
    QAbstractSeries *abstract = series;
    QMetaObject::invokeMethod(m_chart.data(), "removeSeries", Qt::DirectConnection, Q_ARG(QAbstractSeries *, abstract));
    dropTrace(name);
    for (int row = m_legendModel->rowCount() - 1; row >= 0; --row)
        if (m_legendModel->at(row)->getName() == name)
            m_legendModel->remove(row);
}

void ChartManager::removeAllSeries()
{
    cancelLoad();
    m_loaded.clear();
    for (const QSharedPointer<Trace> &t : qAsConst(m_seriesList))
        t->series = nullptr;
    if (getSeriesCount() > 0)
        QMetaObject::invokeMethod(m_chart.data(), "removeAllSeries", Qt::DirectConnection);
    if (m_legendModel)
        m_legendModel->removeAll();
    clearPreviousMeasurementsFromTmp();
}

// ---- axes -----------------------------------------------------------------

double ChartManager::xMax() const
{
    return m_xAxis ? m_xAxis->max() : 0.0;
}

double ChartManager::xMin() const
{
    return m_xAxis ? m_xAxis->min() : 0.0;
}

double ChartManager::yMax() const
{
    return m_yAxis ? m_yAxis->max() : 0.0;
}

double ChartManager::yMin() const
{
    return m_yAxis ? m_yAxis->min() : 0.0;
}

bool ChartManager::setXMax(double const &value, bool check)
{
    if (!m_xAxis || !std::isfinite(value) || (check && !(value > xMin() + 0.2)))
        return false;
    m_xAxis->setMax(value);
    scheduleViewUpdate();
    emit propertySetRequest(0, boundText(value));
    return true;
}

bool ChartManager::setXMin(double const &value, bool check)
{
    if (!m_xAxis || !std::isfinite(value) || (check && !(value + 0.02 < xMax())))
        return false;
    m_xAxis->setMin(value);
    scheduleViewUpdate();
    emit propertySetRequest(1, boundText(value));
    return true;
}

bool ChartManager::setYMax(double const &value, bool check)
{
    if (!m_yAxis || !std::isfinite(value) || (check && !(value > yMin() + 0.02)))
        return false;
    m_yAxis->setMax(value);
    emit propertySetRequest(2, boundText(value));
    return true;
}

bool ChartManager::setYMin(double const &value, bool check)
{
    if (!m_yAxis || !std::isfinite(value) || (check && !(value + 0.02 < yMax())))
        return false;
    m_yAxis->setMin(value);
    emit propertySetRequest(3, boundText(value));
    return true;
}

// ---- settings -------------------------------------------------------------

void ChartManager::setmode(const QString &mode)
{
    if (mode == QLatin1String("AutoScroll"))
        m_xAxisMode = AutoScroll;
    else if (mode == QLatin1String("AutoScale"))
        m_xAxisMode = AutoScale;
    else if (mode == QLatin1String("ClearAndDisplay"))
        m_xAxisMode = ClearAndDisplay;
}

void ChartManager::setRefreshtime_ms(int ms)
{
    m_refreshtime_ms = ms;
}

void ChartManager::setAutoAdjustY(bool const &on)
{
    m_autoAdjustY = on;
}

void ChartManager::setPlotArea(double const &width, double const &height)
{
    m_plotAreaWidth = width;
    m_plotAreaHeight = height;
}

void ChartManager::onXModeDisabled()
{
    m_yMaxResume = yMax();
    m_yMinResume = yMin();
}

void ChartManager::resumeXMode()
{
    setXMax(m_xMaxTarget, false);
    setXMin(m_xMinTarget, false);
    setYMax(m_yMaxResume, false);
    setYMin(m_yMinResume, false);
    m_xModeActive = true;
}

// ---- operator gestures ----------------------------------------------------

void ChartManager::zoom(double const &scale, double const &previousScale, double const &x, double const &y)
{
    m_xModeActive = false;
    const double f = previousScale < scale ? 0.7 - 1.0 : 1.4285714285714286 - 1.0;
    const double cy = (yMax() - yMin()) * f * 0.5;
    const double cx = (xMax() - xMin()) * f * 0.5;
    const double W = m_plotAreaWidth;
    const double H = m_plotAreaHeight;
    setYMin(yMin() - cy + cy * y / H, true);
    setXMin(xMin() - cx * x / W, true);
    setYMax(yMax() + cy * y / H, true);
    setXMax(xMax() + cx - cx * x / W, true);
    if (xMin() < 0) {
        setXMax(xMax() - xMin(), true);
        setXMin(0, true);
    }
}

void ChartManager::initializeDrag(double const &x, double const &y)
{
    m_xModeActive = false;
    m_lastMouseX = x;
    m_lastMouseY = y;
}

void ChartManager::drag(double const &x, double const &y)
{
    const double dx = m_lastMouseX - x;
    double sx = 0.02 * (xMax() - xMin());
    if (dx > 50 || dx < -50)
        sx *= 15;
    if (dx > 2) {
        setXMax(xMax() + sx, true);
        setXMin(xMin() + sx, true);
    } else if (dx < -2) {
        setXMax(xMax() - sx, true);
        setXMin(xMin() - sx, true);
    }

    const double dy = m_lastMouseY - y;
    double sy = 0.02 * (yMax() - yMin());
    if (dy > 2) {
        if (dy > 50)
            sy *= 15;
        setYMin(yMin() - sy, true);
        setYMax(yMax() - sy, true);
    } else if (dy < -2) {
        if (dy < -30)
            sy *= 15;
        setYMin(yMin() + sy, true);
        setYMax(yMax() + sy, true);
    }

    if (xMin() < 0) {
        setXMax(xMax() - xMin(), true);
        setXMin(0, true);
    }
    m_lastMouseX = x;
    m_lastMouseY = y;
}

double ChartManager::getAxisValueFromCursor(double const &ypos) const
{
    const double H = m_plotAreaHeight;
    if (H == 0)
        return 0;
    return yMax() - ypos / H * (yMax() - yMin());
}

double ChartManager::getCursorValueFromAxis(double const &value) const
{
    const double H = m_plotAreaHeight;
    const double range = yMax() - yMin();
    if (H == 0 || range == 0)
        return 0;
    return qBound(0.0, H - (value - yMin()) * H / range, H);
}

// ---- recording ------------------------------------------------------------

int ChartManager::start(QQueue<double> *queue, QList<QSharedPointer<ChartData>> &channels)
{
    if (!m_chart)
        return 1;
    if (!m_refreshTimer || m_refreshTimer->isActive())
        return 6;
    if (channels.isEmpty())
        return 3;

    m_xWindow = xMax() - xMin();
    setXMax(m_xWindow, false);
    setXMin(0, true);
    m_xModeActive = true;
    m_xMaxTarget = xMax();
    m_xMinTarget = xMin();
    m_yMaxResume = yMax();
    m_yMinResume = yMin();

    const QList<QSharedPointer<Trace>> previous = m_seriesList;
    for (const QSharedPointer<Trace> &entry : previous)
        removeSeries(entry->name);
    m_seriesList.clear();

    for (const QSharedPointer<ChartData> &channel : qAsConst(channels)) {
        const int count = getSeriesCount();
        for (int index = 0; index < count; ++index) {
            QXYSeries *existing = getSeries(index);
            if (!existing)
                return 7;
            if (existing->name() == channel->getName())
                return 4;
        }
        QXYSeries *series = addSeries(channel->getName());
        if (!series)
            return 7;
        auto trace = QSharedPointer<Trace>::create();
        trace->name = channel->getName();
        trace->series = series;
        trace->column = m_seriesList.size() + 1;
        trace->points.setMaxColumns(maxColumns());
        m_seriesList.append(trace);
    }

    FileManager::deleteFile(tmpFilePath());

    m_refreshTimer->start(m_refreshtime_ms);
    m_logBuffer.clear();
    m_scratchIndex.clear();
    m_scratchRows = 0;
    m_scratchBytes = 0;
    m_scratchLimitHit = false;
    m_scratchLimit = scratchLimitBytes();
    m_sampleQueue = queue;

    for (const QSharedPointer<ChartData> &channel : qAsConst(channels))
        m_legendModel->addCharData(channel->getName(), channel->getplcVariableName(), channel->getMask(),
                                   channel->getMultiplier(), channel->getOffset(), false, kLiveDate);

    const FileManager::ErrorCode header = createHeader(channels);
    if (header == FileManager::NoError) {
        m_scratchBytes = QFileInfo(tmpFilePath()).size();
        return 0;
    }
    // Without its header the recording cannot go on: back to idle, so that the
    // operator can start again.
    m_refreshTimer->stop();
    return header == FileManager::NotEnoughSpace ? 2 : 5;
}

QVector<double> ChartManager::drainRows(int minValues, double &t)
{
    QVector<double> rows;
    if (!m_sampleQueue)
        return rows;
    const int perRow = m_seriesList.size() + 1;
    rows.reserve(qMax(0, m_sampleQueue->size() - minValues + perRow));
    while (m_sampleQueue->size() > minValues) {
        t = m_sampleQueue->dequeue() / 1000.0;
        rows.append(t);
        for (const QSharedPointer<Trace> &trace : qAsConst(m_seriesList)) {
            const double v = m_sampleQueue->dequeue();
            if (m_autoAdjustY) {
                if (v > yMax())
                    setYMax(v * 1.2, true);
                if (v < yMin())
                    setYMin(v * 1.2, true);
            }
            trace->points.append(t, v);
            trace->dirty = true;
            rows.append(v);
        }
    }
    return rows;
}

void ChartManager::refresh(int minValues)
{
    double t = -1.0;
    const QVector<double> rows = drainRows(minValues, t);
    adjustXAxis(t);
    int spacing = 0;
    bool haveSpacing = false;
    if (!m_seriesList.isEmpty()) {
        // The spacing of the two newest rows as they were sampled.
        const ChartPoints &first = m_seriesList.first()->points;
        const int n = first.latestCount();
        haveSpacing = n >= 2;
        if (haveSpacing)
            spacing = static_cast<int>((first.latest(n - 1).x() - first.latest(n - 2).x()) * 1000);
    }
    // Logged first, so that a view of an old span reads this refresh's rows back too.
    logData(rows);
    updateSeries(false);
    if (haveSpacing)
        emit lastestSampleTime(spacing);
}

void ChartManager::onTimeout()
{
    // A complete row is drawn only when a further value is queued behind it.
    refresh(m_seriesList.size() + 1);
}

// ---- the points shown -----------------------------------------------------

int ChartManager::maxColumns() const
{
    // Two columns of older points per pixel column of the plot area.
    const int width = m_plotAreaWidth > 0 ? int(m_plotAreaWidth) : 1024;
    return qBound(256, 2 * width, 8192);
}

QSharedPointer<ChartManager::Trace> ChartManager::findTrace(const QString &name) const
{
    for (const QSharedPointer<Trace> &t : m_seriesList)
        if (t->name == name)
            return t;
    for (const QSharedPointer<Trace> &t : m_loaded)
        if (t->name == name)
            return t;
    return {};
}

void ChartManager::dropTrace(const QString &name)
{
    for (int i = m_loaded.size() - 1; i >= 0; --i)
        if (m_loaded.at(i)->name == name)
            m_loaded.removeAt(i);
    // A live trace keeps its place (the queue's rows are still drained by it) but
    // loses its series.
    for (const QSharedPointer<Trace> &t : qAsConst(m_seriesList))
        if (t->name == name)
            t->series = nullptr;
}

QVector<QPointF> ChartManager::shownPoints(Trace &trace)
{
    const ChartPoints &p = trace.points;
    const double inf = std::numeric_limits<double>::infinity();
    const double a = xMin();
    const double b = xMax();
    const double rawStart = p.latestBegin();
    const double to = qMin(b, rawStart);
    const double width = m_plotAreaWidth > 0 ? m_plotAreaWidth : 1024;
    // An old span in view whose reduced columns are coarser than two pixels: its
    // rows are read back.
    const bool detail = m_xAxis && p.hasReduced() && to > a && b > a && p.columnWidth() > 2 * (b - a) / width;
    if (!detail) {
        trace.detailValid = false;
        trace.detail.clear();
        return p.points();
    }
    if (!trace.detailValid || trace.detailFrom != a || trace.detailTo != to) {
        const int columns = qMax(1, int(width * (to - a) / (b - a)) + 1);
        trace.detail = ChartPoints::reduce(readBack(trace, a, to), a, to, columns);
        trace.detailValid = true;
        trace.detailFrom = a;
        trace.detailTo = to;
    }
    if (trace.detail.isEmpty())
        return p.points(); // nothing to read back: the reduced form stays
    QVector<QPointF> out;
    out.reserve(trace.detail.size() + 2 * 8192 + p.latestCount());
    p.appendReduced(out, -inf, a);
    out += trace.detail;
    p.appendReduced(out, to, inf);
    p.appendLatest(out);
    return out;
}

void ChartManager::updateSeries(bool all)
{
    if (!m_chart)
        return;
    const double a = xMin();
    const double b = xMax();
    const auto update = [&](const QSharedPointer<Trace> &trace) {
        if (!trace->series)
            return;
        if (!trace->dirty) {
            if (!all)
                return;
            // A view change matters to a series only where its old span is read back.
            const ChartPoints &p = trace->points;
            const double to = qMin(b, p.latestBegin());
            const double width = m_plotAreaWidth > 0 ? m_plotAreaWidth : 1024;
            const bool detail = p.hasReduced() && to > a && b > a && p.columnWidth() > 2 * (b - a) / width;
            if (!detail && !trace->detailValid)
                return;
            if (detail && trace->detailValid && trace->detailFrom == a && trace->detailTo == to)
                return;
        }
        trace->dirty = false;
        trace->series->replace(shownPoints(*trace));
    };
    for (const QSharedPointer<Trace> &trace : qAsConst(m_seriesList))
        update(trace);
    for (const QSharedPointer<Trace> &trace : qAsConst(m_loaded))
        update(trace);
}

void ChartManager::scheduleViewUpdate()
{
    if (m_viewUpdatePending)
        return;
    m_viewUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_viewUpdatePending = false;
        updateSeries(true);
    });
}

void ChartManager::adjustXAxis(double t)
{
    const double Xmax = xMax();
    const double Xmin = xMin();
    const double W = m_xWindow;
    switch (m_xAxisMode) {
    case ClearAndDisplay:
        if (t > Xmax) {
            m_xMinTarget = Xmax;
            m_xMaxTarget = Xmax + W;
        }
        break;
    case AutoScroll:
        if (t > Xmax - 0.2 * W) {
            m_xMaxTarget = t + 0.2 * (Xmax - Xmin);
            m_xMinTarget = m_xMaxTarget - (Xmax - Xmin);
        }
        break;
    case AutoScale:
        if (t > Xmax - 0.2 * W)
            m_xMaxTarget = Xmax + W;
        break;
    }
    if (m_xModeActive) {
        setXMax(m_xMaxTarget, true);
        setXMin(m_xMinTarget, true);
    }
}

void ChartManager::stop()
{
    if (isRecording()) {
        // Every complete row still queued, the newest one included, is drawn and
        // logged, so that the recording ends with the last sampled row.
        refresh(m_seriesList.size());
    }
    if (m_refreshTimer)
        m_refreshTimer->stop();
    syncTmp();
}

} // namespace Diagnosis
