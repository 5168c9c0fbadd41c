#pragma once

#include "hmi/diagnosis/chartdata.h"
#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/chartpoints.h"
#include "hmi/diagnosis/filemanager.h"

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
// refresh. A view zoomed into an old span reads that span's rows back: from the
// log buffer, from the scratch file (an offset index every 1000 rows) or, for a
// loaded series, from its measurement file.
//
// The chart is the page's QML ChartView, reached through meta-calls; it and its
// axes may go away before the manager (the page is unloaded in background mode, or
// the QML engine goes first at shutdown), so they are held as guarded pointers and
// nothing touches the series of a chart that is gone.
class ChartManager : public QObject
{
    Q_OBJECT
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
    struct SourceFile
    {
        QString path;
        QVector<RowIndexEntry> index;
    };
    struct Trace
    {
        QString name;
        QPointer<QtCharts::QXYSeries> series;
        ChartPoints points;
        int column = 1; // field of its value in a row
        QSharedPointer<SourceFile> source; // loaded series only
        bool dirty = false;
        bool detailValid = false;
        double detailFrom = 0;
        double detailTo = 0;
        QVector<QPointF> detail;
    };
    // The values of one field with from <= t < to, read from the rows of a
    // measurement text starting at offset.
    static QVector<QPointF> readRows(QIODevice &device, qint64 offset, int column, double from, double to);
    // A series' rows with from <= t < to, read back from where they are kept: the
    // scratch file and the log buffer, or the series' measurement file.
    QVector<QPointF> readBack(const Trace &trace, double from, double to) const;
    // The points a series is to show for the current view.
    QVector<QPointF> shownPoints(Trace &trace);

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
    bool m_viewUpdatePending = false;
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
