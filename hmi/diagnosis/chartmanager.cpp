/*
 * Draws a recording live in a Qt Quick chart and keeps the view fast over long spans. start()
 * makes one trace per channel, then a timer drains the sample queue into the traces, moves the x
 * axis, logs the rows and redraws; stop() drains what is left. The operator's zoom and drag take
 * the view away from the recording until resumeXMode() hands it back. Changes of the x span lead
 * to updateSeries(), which gives a series just the points in view, taken from reduced points in
 * memory, summary levels or rows read back from file. Recording needs a chart accepted by
 * connectToCpp() first.
 */
#include "hmi/diagnosis/chartmanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <limits>

QT_CHARTS_USE_NAMESPACE

namespace Diagnosis {

namespace {

// Qt Charts has no public C++ header for this type, so the chart is recognised by its
// meta-object's class name and driven through invokeMethod.
const char kChartClass[] = "QtCharts::DeclarativeChart";
const QString kLiveDate = QStringLiteral("live");

// Rounds to two decimals for the text sent with propertySetRequest, so 7.5 goes out as 7.50; the
// axis itself keeps the full value.
QString boundText(double value)
{
    return QString::number(value, 'f', 2);
}

// Series are drawn with OpenGL on the panel. A desk or test without a GL scene
// graph (the software Qt Quick backend) draws nothing of such series, so inside a
// sandbox the switch PANEL_CHART_NO_OPENGL leaves it off.
bool useOpenGL()
{
    // An unset or non-numeric variable reads as 0 and leaves OpenGL on. Outside a sandbox its
    // value makes no difference.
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
    // A chart that connectToCpp() refuses does not make construction fail: the manager then has no
    // chart, and start() returns 1 until a later connectToCpp() succeeds.
    clearPreviousMeasurementsFromTmp();
    connectToCpp(chart, xAxis, yAxis);
}

ChartManager::~ChartManager()
{
    cancelLoad();
    // Still possible here, because the children, the legend model among them, are deleted by the
    // QObject destructor, which runs after this body.
    removeAllSeries();
    // The legend model and the refresh timer are children: QObject deletes them.
}

// The class name must match exactly, so an object with a meta-object of its own is refused even if
// it derives from the chart type. An axis that is not a QValueAxis becomes null; its bounds then
// read as 0 and its setters return false. Calling this again replaces the timer, which ends any
// ticking of the old one.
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
    // Set unchecked, since a check compares with the other bound's old value: for a target of 0 to
    // 10 on an axis showing 20 to 30, a checked maximum of 10 would be refused against the minimum
    // of 20.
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
    // The lookup goes by method name and argument type names, so series and axes are passed as the
    // abstract base pointers that the method declares. A failed call leaves series null.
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

// The chart has two methods called series; the type given in Q_ARG, int or QString, picks the one
// by index or the one by name. Both getters return null for an unknown series and for one that is
// not an XY series.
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

// A name the chart does not know changes nothing, neither traces nor legend. The legend is walked
// from its end, so that removing a row does not shift the rows still to be checked.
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
    // The pointers are cleared before the chart destroys its series, so that no trace is left with
    // a dangling one. The live traces themselves stay in the list, because drainRows() takes the
    // width of a queued row from their number.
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
    // No view update is scheduled for a y bound, because shownPoints() selects points by the x
    // span alone.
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

bool ChartManager::setXRange(double minValue, double maxValue, bool minFirst)
{
    beginViewChange();
    const bool changed = applyXRange(minValue, maxValue, minFirst);
    endViewChange();
    return changed;
}

bool ChartManager::setYRange(double minValue, double maxValue)
{
    beginViewChange();
    const bool changed = applyYRange(minValue, maxValue);
    endViewChange();
    return changed;
}

// The order decides what is accepted, since the second bound is checked against the result of the
// first. Moving an axis from 0..10 to 20..30 with the maximum first gives 20..30; with the minimum
// first, 20 is refused against the old maximum of 10 and the axis ends at 0..30. Returns true if
// at least one bound was taken.
bool ChartManager::applyXRange(double minValue, double maxValue, bool minFirst)
{
    // As the two checked setters one after the other would, but the axis takes both
    // bounds at once: the chart lays its series out again once, not twice.
    if (!m_xAxis)
        return false;
    double min = xMin();
    double max = xMax();
    bool minSet = false;
    bool maxSet = false;
    const auto takeMin = [&] {
        minSet = std::isfinite(minValue) && minValue + 0.02 < max;
        if (minSet)
            min = minValue;
    };
    const auto takeMax = [&] {
        maxSet = std::isfinite(maxValue) && maxValue > min + 0.2;
        if (maxSet)
            max = maxValue;
    };
    if (minFirst) {
        takeMin();
        takeMax();
    } else {
        takeMax();
        takeMin();
    }
    if (!minSet && !maxSet)
        return false;
    // Done only once a bound is known to change, so that a refused range leaves the drawn points
    // in place.
    emptySeriesForBatch();
    m_xAxis->setRange(min, max);
    scheduleViewUpdate();
    const auto report = [&](bool isMin) {
        if (isMin && minSet)
            emit propertySetRequest(1, boundText(min));
        if (!isMin && maxSet)
            emit propertySetRequest(0, boundText(max));
    };
    // The requests go out in the order in which the bounds were taken, as two separate setters
    // would send them.
    report(minFirst);
    report(!minFirst);
    return true;
}

bool ChartManager::applyYRange(double minValue, double maxValue)
{
    if (!m_yAxis)
        return false;
    double min = yMin();
    double max = yMax();
    // The minimum goes first here, checked against the old maximum; the new maximum is then
    // checked against whichever minimum came out of that.
    const bool minSet = std::isfinite(minValue) && minValue + 0.02 < max;
    if (minSet)
        min = minValue;
    const bool maxSet = std::isfinite(maxValue) && maxValue > min + 0.02;
    if (maxSet)
        max = maxValue;
    if (!minSet && !maxSet)
        return false;
    emptySeriesForBatch();
    m_yAxis->setRange(min, max);
    if (minSet)
        emit propertySetRequest(3, boundText(min));
    if (maxSet)
        emit propertySetRequest(2, boundText(max));
    return true;
}

// Calls may nest, and each needs its endViewChange(): while the depth stays above zero, series
// emptied for the batch are not refilled by it.
void ChartManager::beginViewChange()
{
    ++m_viewChangeDepth;
}

void ChartManager::endViewChange()
{
    // Only the outermost call refills, and only if a range change emptied the series. The update
    // that scheduleViewUpdate() has queued then finds the span already shown and skips the traces
    // without new samples.
    if (--m_viewChangeDepth > 0 || !m_viewChangeEmptied)
        return;
    m_viewChangeEmptied = false;
    updateSeries(true);
}

void ChartManager::emptySeriesForBatch()
{
    // The chart lays every series out again at each axis change; emptied first, the
    // series are laid out once, for the gesture's final range, by endViewChange.
    if (m_viewChangeDepth == 0 || m_viewChangeEmptied || !m_chart)
        return;
    m_viewChangeEmptied = true;
    const auto empty = [](const QSharedPointer<Trace> &trace) {
        if (!trace->series)
            return;
        trace->series->clear();
        // NaN compares unequal to everything, so updateSeries(true) refills the trace even if the
        // gesture ends on the span it started from.
        trace->shownFrom = std::numeric_limits<double>::quiet_NaN();
    };
    for (const QSharedPointer<Trace> &trace : qAsConst(m_seriesList))
        empty(trace);
    for (const QSharedPointer<Trace> &trace : qAsConst(m_loaded))
        empty(trace);
}

// ---- settings -------------------------------------------------------------

void ChartManager::setmode(const QString &mode)
{
    // An unknown text leaves the mode as it is.
    if (mode == QLatin1String("AutoScroll"))
        m_xAxisMode = AutoScroll;
    else if (mode == QLatin1String("AutoScale"))
        m_xAxisMode = AutoScale;
    else if (mode == QLatin1String("ClearAndDisplay"))
        m_xAxisMode = ClearAndDisplay;
}

void ChartManager::setRefreshtime_ms(int ms)
{
    // A timer already running keeps its interval; start() passes the new one on.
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

// Keeps the y bounds for resumeXMode(). The x targets need no saving, as adjustXAxis() goes on
// moving them while the operator's view is in force.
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
    beginViewChange();
    // The range changes by half of f: 0.85 times the old one when the scale grows, about 1.21
    // times otherwise, an unchanged scale included. The value under the pointer stays put: on
    // 0..100 with the pointer a quarter across, zooming in gives 3.75..88.75, where a quarter
    // across is still 25. With a plot size of zero the bounds are not finite and are refused.
    const double f = previousScale < scale ? 0.7 - 1.0 : 1.4285714285714286 - 1.0;
    const double cy = (yMax() - yMin()) * f * 0.5;
    const double cx = (xMax() - xMin()) * f * 0.5;
    const double W = m_plotAreaWidth;
    const double H = m_plotAreaHeight;
    applyYRange(yMin() - cy + cy * y / H, yMax() + cy * y / H);
    applyXRange(xMin() - cx * x / W, xMax() + cx - cx * x / W, true);
    // Moves the view right to start at zero with its width kept, so -5..95 becomes 0..100. The
    // maximum goes first because a view wholly below zero, such as -30..-10, would otherwise
    // refuse a minimum of 0.
    if (xMin() < 0)
        applyXRange(0, xMax() - xMin(), false);
    endViewChange();
}

void ChartManager::initializeDrag(double const &x, double const &y)
{
    // Must come before the first drag(), which measures from the position stored here and does not
    // itself switch off the following of the recording.
    m_xModeActive = false;
    m_lastMouseX = x;
    m_lastMouseY = y;
}

void ChartManager::drag(double const &x, double const &y)
{
    beginViewChange();
    const double dx = m_lastMouseX - x;
    // The step depends on the span, not on the distance dragged: 2 percent of it, or 30 percent
    // when the pointer moved more than 50 pixels since the last call. On a span of 10 that is 0.2
    // or 3. Moves of up to 2 pixels do not shift the view.
    double sx = 0.02 * (xMax() - xMin());
    if (dx > 50 || dx < -50)
        sx *= 15;
    if (dx > 2)
        applyXRange(xMin() + sx, xMax() + sx, false);
    else if (dx < -2)
        applyXRange(xMin() - sx, xMax() - sx, false);

    const double dy = m_lastMouseY - y;
    double sy = 0.02 * (yMax() - yMin());
    // Pixels count downwards, so a positive dy is a move up; lowering both bounds then makes the
    // curves rise with the pointer.
    if (dy > 2) {
        if (dy > 50)
            sy *= 15;
        applyYRange(yMin() - sy, yMax() - sy);
    } else if (dy < -2) {
        if (dy < -30)
            sy *= 15;
        applyYRange(yMin() + sy, yMax() + sy);
    }

    if (xMin() < 0)
        applyXRange(0, xMax() - xMin(), false);
    m_lastMouseX = x;
    m_lastMouseY = y;
    endViewChange();
}

double ChartManager::getAxisValueFromCursor(double const &ypos) const
{
    const double H = m_plotAreaHeight;
    if (H == 0)
        return 0;
    // Pixel 0 is the top edge and stands for the maximum: with a height of 400 and an axis of
    // 0..10, pixel 100 gives 7.5.
    return yMax() - ypos / H * (yMax() - yMin());
}

double ChartManager::getCursorValueFromAxis(double const &value) const
{
    const double H = m_plotAreaHeight;
    const double range = yMax() - yMin();
    if (H == 0 || range == 0)
        return 0;
    // The inverse of getAxisValueFromCursor(): 7.5 on 0..10 with a height of 400 gives pixel 100.
    // A value outside the view is held at the nearer edge, so 12 gives 0 and not -80.
    return qBound(0.0, H - (value - yMin()) * H / range, H);
}

// ---- recording ------------------------------------------------------------

int ChartManager::start(QQueue<double> *queue, QList<QSharedPointer<ChartData>> &channels)
{
    // Result codes: 0 started, 1 no chart, 2 no space for the header, 3 no channels, 4 a channel
    // name already on the chart, 5 another header failure, 6 no timer or already recording, 7 a
    // series could not be made or read.
    if (!m_chart)
        return 1;
    if (!m_refreshTimer || m_refreshTimer->isActive())
        return 6;
    if (channels.isEmpty())
        return 3;

    // The recording starts at time zero with the width now in view: 100..160 becomes 0..60. The
    // maximum is set unchecked, since 60 would fail against the old minimum of 100. The targets
    // are read back from the axis, so they hold what it really took.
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
        // Counted afresh for each channel, so the series just added are compared too and two
        // channels of the same name also give 4.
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
        // Column 0 of a row is the time, so the first channel gets column 1.
        trace->column = m_seriesList.size() + 1;
        trace->points.setMaxColumns(maxColumns());
        m_seriesList.append(trace);
    }

    FileManager::deleteFile(tmpFilePath());

    // A timeout needs the event loop, so the first one comes after start() has returned and finds
    // the state below already reset.
    m_refreshTimer->start(m_refreshtime_ms);
    m_logBuffer.clear();
    m_scratchIndex.clear();
    m_scratchCache = ReadCache();
    m_lastRowTime = -std::numeric_limits<double>::infinity();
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
        // Counts the header as well, because fillReadCache() compares this size with offsets into
        // the file.
        m_scratchBytes = QFileInfo(tmpFilePath()).size();
        return 0;
    }
    // Without its header the recording cannot go on: back to idle, so that the
    // operator can start again.
    m_refreshTimer->stop();
    return header == FileManager::NotEnoughSpace ? 2 : 5;
}

// The queue holds rows of one time in milliseconds followed by one value per trace in list order.
// Draining stops at minValues or fewer, which must be at least the number of traces so that a row
// is never cut. With two traces and a limit of 3, seven queued values give two rows and leave one
// value. If no row is complete enough, t is left untouched.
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
            trace->append(t, v);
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
    // Moved before the redraw, so that updateSeries() already picks the points for the new span.
    adjustXAxis(t);
    int spacing = 0;
    bool haveSpacing = false;
    if (!m_seriesList.isEmpty()) {
        // The spacing of the two newest rows as they were sampled.
        const ChartPoints &first = m_seriesList.first()->points;
        const int n = first.latestCount();
        haveSpacing = n >= 2;
        // In milliseconds: newest times of 1.5 and 2.0 seconds give 500. With fewer than two
        // latest points nothing is emitted.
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
    // A width of 1000 gives 2000 columns, 100 gives 256 and 5000 gives 8192. start() reads this
    // once per trace, so a later resize does not change a running recording.
    return qBound(256, 2 * width, 8192);
}

// Traces of the recording win over loaded ones of the same name; the result is null if neither
// list has it.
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

double ChartManager::plotWidth() const
{
    // The fallback keeps the result above zero, since wantsDetail() divides by it.
    return m_plotAreaWidth > 0 ? m_plotAreaWidth : 1024;
}

bool ChartManager::wantsDetail(const Trace &trace, double a, double b, double &to) const
{
    const ChartPoints &p = trace.points;
    to = qMin(b, p.latestBegin());
    // Detail pays once a reduced column is wider than two pixels. With 100 seconds over 1000
    // pixels, a pixel is 0.1 seconds: columns of 0.5 seconds call for detail, columns of 0.1 do
    // not. The caller gets an end capped at the start of the latest points, which are added from
    // memory instead.
    return m_xAxis && p.hasReduced() && to > a && b > a && p.columnWidth() > 2 * (b - a) / plotWidth();
}

int ChartManager::detailSource(const Trace &trace, double from, double to) const
{
    // Tells where detail comes from: -1 for rows read back, 0 or more for a summary level, -2 for
    // nothing better than the reduced points. A trace with neither a source nor a place in the
    // live list goes straight to the summaries.
    const bool live = !trace.source
        && std::any_of(m_seriesList.begin(), m_seriesList.end(),
                       [&](const QSharedPointer<Trace> &t) { return t.data() == &trace; });
    if (live || trace.source) {
        // The rows in the span, by the offset index's entries in it.
        const QVector<RowIndexEntry> &index = live ? m_scratchIndex : trace.source->index;
        const auto before = [](double value, const RowIndexEntry &e) { return value < e.t; };
        const auto lo = std::upper_bound(index.begin(), index.end(), from, before);
        const auto hi = std::upper_bound(index.begin(), index.end(), to, before);
        // An upper estimate of the rows: three index entries within the span count as four
        // stretches, as the span may begin partway through one.
        if (!index.isEmpty() && (qint64(hi - lo) + 1) * kIndexEvery <= kViewBudget)
            return -1;
    }
    // A summary level only where it is finer than the reduced points.
    for (int level = 0; level < ChartSummary::kLevels; ++level) {
        // Giving up at the first level that is too wide relies on the levels running from fine to
        // coarse.
        if (ChartSummary::width(level) >= trace.points.columnWidth())
            return -2;
        if (trace.summary.bucketCount(level, from, to) <= kViewBudget)
            return level;
    }
    return -2;
}

void ChartManager::fillReadCache(const Trace &trace, double from, double to)
{
    ReadCache &cache = trace.source ? trace.source->cache : m_scratchCache;
    // Half the span more on each side; a live recording's cache ends at its newest
    // row, since later rows are still to come.
    const double margin = 0.5 * (to - from);
    // The margin lets small pans be served from memory: a request for 10..20 reads 5..25.
    double readFrom = from - margin;
    double readTo = to + margin;
    // The end lies just past the newest row, so that an exclusive end still includes it. A later
    // request reaching further then misses the cache and reads again.
    if (!trace.source)
        readTo = qMin(readTo, std::nextafter(m_lastRowTime, std::numeric_limits<double>::infinity()));
    readTo = qMax(readTo, to);
    QList<int> columns;
    // The cache belongs to the file, not to one trace, so a single pass fetches the columns of all
    // traces that share it.
    for (const QSharedPointer<Trace> &t : trace.source ? m_loaded : m_seriesList)
        if (t->source == trace.source && !columns.contains(t->column))
            columns.append(t->column);
    cache.columns.clear();
    // Marked valid before reading: if the file does not open, the cache stays empty for this span,
    // detailPoints() finds nothing and the reduced points are shown.
    cache.valid = true;
    cache.from = readFrom;
    cache.to = readTo;
    ++m_fileReads;
    const QVector<RowIndexEntry> &index = trace.source ? trace.source->index : m_scratchIndex;
    const auto before = [](double value, const RowIndexEntry &e) { return value < e.t; };
    auto at = std::upper_bound(index.begin(), index.end(), readFrom, before);
    // One entry back, because the wanted rows may start between two entries: with entries at 0, 10
    // and 20 and a start of 12, reading begins at the entry for 10.
    if (at != index.begin())
        --at;
    if (trace.source) {
        QFile file(trace.source->path);
        if (at != index.end() && file.open(QIODevice::ReadOnly))
            readRows(file, at->offset, columns, readFrom, readTo, cache.columns);
        return;
    }
    // An entry at or beyond the size of the scratch file refers to rows that are still in the log
    // buffer.
    if (at != index.end() && at->offset < m_scratchBytes) {
        QFile file(tmpFilePath());
        if (file.open(QIODevice::ReadOnly))
            readRows(file, at->offset, columns, readFrom, readTo, cache.columns);
    }
    // Rows not yet in the scratch file are in the log buffer.
    QBuffer buffer;
    buffer.setData(m_logBuffer.toUtf8());
    if (buffer.open(QIODevice::ReadOnly))
        readRows(buffer, 0, columns, readFrom, readTo, cache.columns);
}

// Returns the points with from <= x < to. For rows, end equals to; a summary may set it further
// on, when its last bucket reaches past the span.
QVector<QPointF> ChartManager::detailPoints(Trace &trace, double from, double to, int source, double &end)
{
    QVector<QPointF> out;
    end = to;
    if (source >= 0) {
        trace.summary.appendRange(source, out, from, to, end);
        return out;
    }
    const ReadCache &cache = trace.source ? trace.source->cache : m_scratchCache;
    // A cache holding 5..25 serves 12..22 as it is, while 18..28 causes a new read.
    if (!cache.valid || from < cache.from || to > cache.to)
        fillReadCache(trace, from, to);
    const auto it = cache.columns.constFind(trace.column);
    if (it == cache.columns.constEnd())
        return out;
    for (const QPointF &p : it.value())
        if (p.x() >= from && p.x() < to)
            out.append(p);
    return out;
}

namespace {

// The points with a <= x <= b and the one before and after them, reduced to at
// most two a column of the plot.
QVector<QPointF> clipToView(const QVector<QPointF> &points, double a, double b, int columns)
{
    int first = -1;
    int last = -1;
    // A full scan rather than a binary search, since the times need not be in order.
    for (int i = 0; i < points.size(); ++i) {
        const double x = points.at(i).x();
        if (x >= a && x <= b) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        // Nothing in view: the two points the line crosses it between, if any.
        QVector<QPointF> out;
        for (int i = 1; i < points.size(); ++i)
            if (points.at(i - 1).x() < a && points.at(i).x() > b)
                return {points.at(i - 1), points.at(i)};
        return out;
    }
    // The neighbours outside the view are kept so that the line runs on to both edges of the plot.
    first = qMax(0, first - 1);
    last = qMin(int(points.size()) - 1, last + 1);
    QVector<QPointF> shown = points.mid(first, last - first + 1);
    // Rows whose times go back and forth (a file need not be ordered) are drawn in
    // time order, so that the columns stay bounded.
    const auto byTime = [](const QPointF &l, const QPointF &r) { return l.x() < r.x(); };
    if (!std::is_sorted(shown.begin(), shown.end(), byTime))
        std::stable_sort(shown.begin(), shown.end(), byTime);
    if (shown.size() <= 2 * columns)
        return shown;
    // At most a minimum and a maximum a column. Within a column the one nearer the
    // previous column's last point comes first, so that the line between two
    // columns stays short and only the column's own stroke spans its band: a dense
    // band costs one long stroke a column to draw instead of two.
    const double width = (b - a) / columns;
    QVector<QPointF> out;
    out.reserve(2 * columns + 4);
    // Rounds down, not towards zero: with a at 100 and a width of 0.5, a point at 99.9 falls into
    // column -1 and does not mix with column 0.
    const auto key = [&](double x) { return qint64(std::floor((x - a) / width)); };
    const auto emitColumn = [&](const QPointF &min, const QPointF &max) {
        if (min == max) {
            out.append(min);
            return;
        }
        // If the last point drawn is at 9 and the column spans 2 to 8, the maximum comes first, as
        // 8 is nearer to 9.
        const bool maxFirst = !out.isEmpty() && qAbs(out.last().y() - max.y()) < qAbs(out.last().y() - min.y());
        out.append(maxFirst ? max : min);
        out.append(maxFirst ? min : max);
    };
    qint64 current = key(shown.first().x());
    QPointF min = shown.first();
    QPointF max = shown.first();
    for (int i = 1; i < shown.size(); ++i) {
        const QPointF &p = shown.at(i);
        const qint64 k = key(p.x());
        if (k == current) {
            if (p.y() < min.y())
                min = p;
            if (p.y() > max.y())
                max = p;
            continue;
        }
        emitColumn(min, max);
        current = k;
        min = max = p;
    }
    // The loop emits a column when the next one begins, so the last one is still pending here.
    emitColumn(min, max);
    return out;
}

} // namespace

QVector<QPointF> ChartManager::shownPoints(Trace &trace)
{
    const ChartPoints &p = trace.points;
    const double inf = std::numeric_limits<double>::infinity();
    const double a = xMin();
    const double b = xMax();
    // Recorded even when the span is empty, as updateSeries() compares these with the axis to see
    // whether the trace is up to date.
    trace.shownFrom = a;
    trace.shownTo = b;
    // A column of two pixels: the series' pen is two pixels wide, so a band of
    // columns that narrow is drawn solid, as one of single pixels would be.
    const int columns = qMax(1, int(plotWidth() / 2) + 1);
    // An empty span, such as 0..0 without an x axis, has no column width to divide by, so the
    // points are returned unclipped.
    if (!(b > a))
        return p.points();
    double to = 0;
    QVector<QPointF> detail;
    double end = 0;
    if (wantsDetail(trace, a, b, to)) {
        const int source = detailSource(trace, a, to);
        if (source != -2)
            detail = detailPoints(trace, a, to, source, end);
    }
    if (detail.isEmpty())
        return clipToView(p.points(), a, b, columns); // nothing finer: the reduced form stays
    // Joined in time order without overlap: reduced points, detail, reduced points after it,
    // latest points. For a view of 100..200 with the latest points starting at 180, detail covers
    // 100..180; if a summary bucket ends at 184, the latest points are taken from 184 on.
    QVector<QPointF> out;
    out.reserve(detail.size() + 2 * 8192 + p.latestCount());
    p.appendReduced(out, -inf, qMin(a, detail.first().x()));
    out += detail;
    // What follows starts where the detail ends: a summary bucket may reach into
    // the latest points, whose extremes it holds.
    p.appendReduced(out, end, inf);
    if (end > p.latestBegin())
        p.appendLatestFrom(out, end);
    else
        p.appendLatest(out);
    return clipToView(out, a, b, columns);
}

// Without all, only traces with new samples are redrawn; with it, also those whose shown span
// differs from the axis.
void ChartManager::updateSeries(bool all)
{
    if (!m_chart)
        return;
    const double a = xMin();
    const double b = xMax();
    const auto update = [&](const QSharedPointer<Trace> &trace) {
        if (!trace->series)
            return;
        // A view change matters to every series: each holds only what is in view.
        if (!trace->dirty && (!all || (trace->shownFrom == a && trace->shownTo == b)))
            return;
        trace->dirty = false;
        // Exchanges all points in one call, so the chart is notified once rather than for each
        // point.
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
    // Several bound changes in a row, such as setXMax() followed by setXMin(), end in one update
    // after control returns to the event loop. The flag is cleared before that update, so that a
    // change made during it can schedule another.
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
    // With a window of 60 showing 0..60: ClearAndDisplay turns to 60..120 once t passes 60;
    // AutoScroll at t = 50, past the mark of 48, moves to 2..62; AutoScale at the same t extends
    // the maximum to 120 and leaves the minimum target alone.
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
        // The maximum goes first: on a turn from 0..60 to 60..120, a minimum of 60 would be
        // refused against the old maximum of 60. While the operator's view is in force only the
        // targets move, ready for resumeXMode().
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
    // Comes after the final refresh(), so that the last rows are already logged.
    syncTmp();
}

} // namespace Diagnosis
