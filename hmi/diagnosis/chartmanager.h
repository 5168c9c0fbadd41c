#pragma once

#include "hmi/diagnosis/chartdata.h"
#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/chartpoints.h"
#include "hmi/diagnosis/chartsummary.h"
#include "hmi/diagnosis/filemanager.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQueue>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <limits>
#include <memory>

class QIODevice;

namespace Diagnosis {

class MeasurementReader;

// Drives the live signal chart: owns the line series of a recording, drains the
// sampler's queue on a refresh timer, moves the axes by the chosen X mode, applies
// pinch zoom and drag, and writes every drained row into the scratch recording
// file, which a save copies into a measurement file.
//
// What a series shows is bounded: the manager keeps the points of each series
// itself (ChartPoints: the latest points as they are, older ones as minimum and
// maximum per column) and hands a series all its points at once, at most once per
// refresh. A view of an old span finer than that takes its points from where the
// span costs least, within a budget of about 4000 rows or buckets a series:
//  - a narrow span is read back from the file, every column of it in one read,
//    seeking by the offset index (every 1000th row): from the scratch file and the
//    log buffer or, for a loaded series, from its measurement file. The read covers
//    half the span more on each side and is kept, so that drag steps and
//    refreshes within it read nothing;
//  - a wider span comes from the series' min/max summary (ChartSummary, buckets
//    of 10 s, 100 s and 1000 s kept in memory as the points arrive).
// Either way every extreme of the span is shown. A series is handed only the points
// in view, at most two a pixel column, so that what it draws is bounded by the plot's
// width whatever the span.
//
// The chart is the page's QML ChartView, reached through meta-calls; it and its
// axes may go away before the manager (the page is unloaded in background mode, or
// the QML engine goes first at shutdown), so they are held as guarded pointers and
// nothing touches the series of a chart that is gone.
class ChartManager : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ChartManager)
public:
    enum XAxisMode { AutoScale = 0, ClearAndDisplay = 1, AutoScroll = 2 };
    Q_ENUM(XAxisMode)

    ChartManager(QObject *parent, XAxisMode const &mode, int refreshtime_ms, bool autoAdjustY,
                 double const &plotAreaWidth, double const &plotAreaHeight, QObject *chart,
                 QtCharts::QAbstractAxis *xAxis, QtCharts::QAbstractAxis *yAxis);
    ~ChartManager() override;

    bool connectToCpp(QObject *chart, QtCharts::QAbstractAxis *xAxis, QtCharts::QAbstractAxis *yAxis);

    // Chart access.
    QtCharts::QXYSeries *addSeries(const QString &name);
    QtCharts::QXYSeries *getSeries(int index) const;
    QtCharts::QXYSeries *getSeries(const QString &name) const;
    int getSeriesCount() const;
    void removeSeries(const QString &name);
    void removeAllSeries();

    // Axis bounds; refused (false, no change, no signal) when the bounds would come
    // closer than the margin and check is set, or when the axis is gone.
    bool setXMax(double const &value, bool check);
    bool setXMin(double const &value, bool check);
    bool setYMax(double const &value, bool check);
    bool setYMin(double const &value, bool check);

    // Both bounds of an axis at once, each checked as its setter checks it (X: in
    // the order the flag gives); the axis changes once.
    bool setXRange(double minValue, double maxValue, bool minFirst);
    bool setYRange(double minValue, double maxValue);

    void setmode(const QString &mode);
    XAxisMode mode() const { return m_xAxisMode; }
    void setRefreshtime_ms(int ms);
    void setAutoAdjustY(bool const &on);
    void setPlotArea(double const &width, double const &height);
    ChartDataModel *getLegendModel() const { return m_legendModel; }
    void onXModeDisabled();
    void resumeXMode();

    void zoom(double const &scale, double const &previousScale, double const &x, double const &y);
    void initializeDrag(double const &x, double const &y);
    void drag(double const &x, double const &y);
    double getAxisValueFromCursor(double const &ypos) const;
    double getCursorValueFromAxis(double const &value) const;

    // 0 recording, 1 no chart, 2 no space for the header, 3 no channels, 4 a series
    // has a channel's name, 5 header not written, 6 no timer or already recording,
    // 7 the chart gave no series.
    int start(QQueue<double> *queue, QList<QSharedPointer<ChartData>> &channels);
    // Draws and logs the rows still queued, then stops refreshing.
    void stop();
    bool isRecording() const { return m_refreshTimer && m_refreshTimer->isActive(); }

    // The size limit of the scratch file in bytes (read from the settings at start).
    static qint64 scratchLimitBytes();

    // Measurement files.
    FileManager::ErrorCode createHeader(const QList<QSharedPointer<ChartData>> &channels);
    void logData(const QVector<double> &sets);
    FileManager::ErrorCode flushData2Tmp();
    // 0 saved, 2 not enough space, 5 failed with the copy's code in detail.
    FileManager::ErrorCode saveChartAsCSV(const QString &name, const QString &dir, bool overwrite,
                                          FileManager::ErrorCode *detail);
    void clearPreviousMeasurementsFromTmp();
    // Loads a measurement text at once (no read-back source for a zoom).
    bool loadCSV(const QString &content);
    // Loads a measurement file in steps that return to the event loop between them;
    // loadProgress reports the share read, loadFinished the end. False (and no
    // signal) when the file cannot be opened or a load runs.
    bool loadMeasurementFile(const QString &path);
    bool isLoading() const { return m_reader != nullptr; }
    // Ends a running load without loadFinished; its series stay empty.
    void cancelLoad();
    bool readHeader(const QStringList &lines, int emptyLineIndex, QList<QSharedPointer<ChartData>> &channels);
    static QString generateNewName(const QString &name);

    // The scratch recording file.
    static QString tmpFileName();
    static QString tmpFilePath();

public slots:
    void onTimeout();

signals:
    void notEnoughSpace();
    // The scratch file reached its size limit; the recording is to stop.
    void scratchLimitReached();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    void propertySetRequest(int item, QVariant value);
    void lastestSampleTime(int sampletime_ms);

public:
    // One series and its points. Live series read back from the scratch file,
    // loaded ones from their measurement file.
    struct RowIndexEntry
    {
        double t;
        qint64 offset;
    };
    static constexpr int kIndexEvery = 1000;
    // The most rows a view reads back, or summary buckets it takes, for a series.
    static constexpr int kViewBudget = 4000;
    // Rows of one file read back for a view: the points of every column with
    // from <= t < to.
    struct ReadCache
    {
        bool valid = false;
        double from = 0;
        double to = 0;
        QHash<int, QVector<QPointF>> columns;
    };
    struct SourceFile
    {
        QString path;
        QVector<RowIndexEntry> index;
        ReadCache cache;
    };
    struct Trace
    {
        QString name;
        QPointer<QtCharts::QXYSeries> series;
        ChartPoints points;
        ChartSummary summary;
        int column = 1; // field of its value in a row
        QSharedPointer<SourceFile> source; // loaded series only
        bool dirty = false;
        // The view the series was last handed its points for.
        double shownFrom = std::numeric_limits<double>::quiet_NaN();
        double shownTo = std::numeric_limits<double>::quiet_NaN();
        void append(double t, double v)
        {
            points.append(t, v);
            summary.append(t, v);
        }
    };
    // The fields `columns` of the rows with from <= t < to of a measurement text,
    // read from offset on, into out (one list a field).
    static void readRows(QIODevice &device, qint64 offset, const QList<int> &columns, double from, double to,
                         QHash<int, QVector<QPointF>> &out);
    // The points a series is to show for the current view: those in view and one
    // beyond each edge, at most two (the minimum and the maximum) a pixel column.
    QVector<QPointF> shownPoints(Trace &trace);
    // How many times a view has read rows back from a file.
    int fileReads() const { return m_fileReads; }

private:
    friend class MeasurementReader;
    double xMax() const;
    double xMin() const;
    double yMax() const;
    double yMin() const;
    void adjustXAxis(double t);
    // Takes complete rows from the queue while more than minValues values are
    // queued; draws them while the chart exists and returns them for the log. t
    // becomes the time of the last row taken, in seconds.
    QVector<double> drainRows(int minValues, double &t);
    // One refresh: drain, move the X axis, report the spacing, log.
    void refresh(int minValues);
    void syncTmp();
    // Hands the series whose points changed (all after a view change) their points.
    void updateSeries(bool all);
    void scheduleViewUpdate();
    // The axis changes of one gesture between these two: the series take their
    // points once, at the end.
    void beginViewChange();
    void endViewChange();
    void emptySeriesForBatch();
    bool applyXRange(double minValue, double maxValue, bool minFirst);
    bool applyYRange(double minValue, double maxValue);
    double plotWidth() const;
    // Whether the view [a, b) reaches into the trace's reduced points coarser than two
    // pixels; to becomes the end of that old span.
    bool wantsDetail(const Trace &trace, double a, double b, double &to) const;
    // Where the detail of [from, to) comes from: -1 the rows themselves, otherwise
    // the summary level; -2 nothing finer than the reduced points.
    int detailSource(const Trace &trace, double from, double to) const;
    // The trace's points of [from, to) from the source; end becomes the end of the
    // span they cover (a summary bucket may reach past to).
    QVector<QPointF> detailPoints(Trace &trace, double from, double to, int source, double &end);
    // Reads [from, to) with a margin of the file of the trace into its cache.
    void fillReadCache(const Trace &trace, double from, double to);
    int maxColumns() const;
    QSharedPointer<Trace> findTrace(const QString &name) const;
    void dropTrace(const QString &name);
    void finishLoad(bool ok, bool report);

    QPointer<QObject> m_chart;
    XAxisMode m_xAxisMode = AutoScale;
    double m_xWindow = 0;
    QTimer *m_refreshTimer = nullptr;
    int m_refreshtime_ms = 500;
    double m_lastMouseX = 0;
    double m_lastMouseY = 0;
    double m_xMaxTarget = 10.0;
    double m_xMinTarget = 0.0;
    double m_yMaxResume = 10.0;
    double m_yMinResume = 0.0;
    QString m_logBuffer;
    QQueue<double> *m_sampleQueue = nullptr;
    // The series of the current recording, in channel order, and the loaded ones.
    QList<QSharedPointer<Trace>> m_seriesList;
    QList<QSharedPointer<Trace>> m_loaded;
    // The scratch file: its size as written, its row count and its offset index.
    qint64 m_scratchBytes = 0;
    qint64 m_scratchRows = 0;
    qint64 m_scratchLimit = 0;
    bool m_scratchLimitHit = false;
    QVector<RowIndexEntry> m_scratchIndex;
    // The time of the newest row logged: rows of a later time are still to come.
    double m_lastRowTime = -std::numeric_limits<double>::infinity();
    ReadCache m_scratchCache;
    int m_fileReads = 0;
    bool m_viewUpdatePending = false;
    int m_viewChangeDepth = 0;
    bool m_viewChangeEmptied = false;
    // Shared only so that the reader's type stays private to the file side.
    std::shared_ptr<MeasurementReader> m_reader;
    QTimer *m_loadTimer = nullptr;
    ChartDataModel *m_legendModel = nullptr;
    QPointer<QtCharts::QValueAxis> m_xAxis;
    QPointer<QtCharts::QValueAxis> m_yAxis;
    double m_plotAreaWidth = 0;
    double m_plotAreaHeight = 0;
    bool m_autoAdjustY = false;
    bool m_xModeActive = true;
};

} // namespace Diagnosis
