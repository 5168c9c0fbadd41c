// The chart manager with a real QML ChartView: recording, drawing, axes, gestures,
// the scratch recording file, saving and loading measurements.
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/filemanager.h"

#include "testing/support/testsupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Diagnosis;
// In Qt 5, QXYSeries and QValueAxis live in the QtCharts namespace; this macro makes the
// unqualified names below resolve.
QT_CHARTS_USE_NAMESPACE

namespace {

// The axes are properties of the root item rather than children of the ChartView, so init() reads
// them by property and the chart by its objectName. The range 0 to 10 is the starting point many
// checks rely on, and 400 x 300 matches the plot size handed to each manager.
const char kChartQml[] = "import QtQuick 2.0\n"
                         "import QtCharts 2.2\n"
                         "Item {\n"
                         "    width: 400; height: 300\n"
                         "    property ValueAxis axisX: ValueAxis { min: 0; max: 10 }\n"
                         "    property ValueAxis axisY: ValueAxis { min: 0; max: 10 }\n"
                         "    ChartView { objectName: \"chart\"; anchors.fill: parent }\n"
                         "}\n";

const QString kTagA = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.A");
const QString kTagB = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.B");

// Gives a marker text when the file can't be opened, so a comparison with an empty QByteArray
// passes only for a file that exists and is empty.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QSharedPointer<ChartData> channel(const QString &name, const QString &tag, int mask, double multiplier, double offset)
{
    return QSharedPointer<ChartData>::create(nullptr, name, tag, mask, multiplier, offset, false, "live");
}

// Builds a one-channel measurement text: date line, column titles, channel line, empty line, axis
// line, then the rows. loading_data() breaks it with replace(), so a fragment such as ";1;0;0;"
// must keep occurring only where the channel line has it.
QString speedFile(const QString &rows)
{
    return "2026-01-02T03:04:05\nName;Multiplier;Offset;Mask[HEX];plcName\nSpeed;1;0;0;" + kTagA
        + "\n\nx Axis[ms];Speed\n" + rows;
}

QStringList seriesNames(ChartManager &m)
{
    QStringList names;
    for (int i = 0; i < m.getSeriesCount(); ++i)
        names << m.getSeries(i)->name();
    return names;
}

// Read separately from the series names because the two lists can differ: a series made by
// addSeries() alone has no legend entry, as loadedNamesAndRanges() shows.
QStringList legendNames(ChartManager &m)
{
    QStringList names;
    for (int i = 0; i < m.getLegendModel()->rowCount(); ++i)
        names << m.getLegendModel()->at(i)->getName();
    return names;
}

// The value of row i of the generated recordings: a saw tooth with one high and one
// low peak.
double sawValue(int i)
{
    if (i == 5000)
        return 888;
    if (i == 7000)
        return -777;
    // Ordinary rows stay within 0 to 99, so 888 and -777 can only come from rows 5000 and 7000,
    // that is from 500 s and 700 s.
    return i % 100;
}

// The series' points with from <= x < to.
QVector<QPointF> pointsIn(QXYSeries *series, double from, double to)
{
    QVector<QPointF> in;
    for (const QPointF &p : series->pointsVector())
        if (p.x() >= from && p.x() < to)
            in << p;
    return in;
}

// Expected points for rows first up to but not including last. Rows are 0.1 s apart, so
// sawRows(5000, 5300) runs from 500.0 to 529.9 s and matches pointsIn(series, 500, 530).
QVector<QPointF> sawRows(int first, int last)
{
    QVector<QPointF> rows;
    for (int i = first; i < last; ++i)
        rows << QPointF(i / 10.0, sawValue(i));
    return rows;
}

double peak(QXYSeries *series, bool high)
{
    // The search starts at 0, so a series lying wholly on one side of zero would give 0 for the
    // other side's peak. The recordings here reach both sides wherever both peaks are asked for.
    double value = 0;
    for (const QPointF &p : series->pointsVector())
        value = high ? qMax(value, p.y()) : qMin(value, p.y());
    return value;
}

} // namespace

// Drives a ChartManager against a chart built anew from QML for each test function. Most tests
// push rows of numbers into a queue, call onTimeout() by hand in place of the refresh timer, and
// then compare series points, axis ranges and the scratch file. That file has one fixed path
// shared by the managers, so two recording managers at once would disturb each other.
class TestChartManager : public QObject
{
    Q_OBJECT

private:
    // Declared before m_root so that it is also destroyed after it: QML objects must not outlive
    // their engine.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    // A guarded pointer, because chartItemGone() deletes the chart while the root item and the
    // manager live on; it then turns null by itself.
    QPointer<QObject> m_chart;
    QPointer<QValueAxis> m_x;
    QPointer<QValueAxis> m_y;
    QString m_folder;

    // The 400 x 300 plot size is the base of the pixel and column figures below: 400 pixels give
    // 200 columns of two pixels. The manager is a local of each test, so it is gone before
    // cleanup() destroys the chart it points to.
    std::unique_ptr<ChartManager> manager(ChartManager::XAxisMode mode = ChartManager::AutoScale)
    {
        return std::make_unique<ChartManager>(nullptr, mode, 500, false, 400, 300, m_chart.data(), m_x.data(),
                                              m_y.data());
    }
    // Sets both axes whatever their present range. The setters refuse a minimum too close to the
    // maximum, so the maximum is first moved far out. Going from 0..10 straight to a minimum of
    // 1960 would otherwise meet the old maximum of 10. The results are not checked here.
    void setRange(ChartManager &m, double xMin, double xMax, double yMin, double yMax)
    {
        m.setXMax(1e9, false);
        m.setXMin(xMin, false);
        m.setXMax(xMax, false);
        m.setYMax(1e9, false);
        m.setYMin(yMin, false);
        m.setYMax(yMax, false);
    }
    static QString scratch() { return TestSupport::sandboxRoot() + "/tmp/chartMeasureTmp.chartTMP"; }

private slots:
    // Qt Test runs this before each test function and before each data row, so axis ranges and
    // saved files never carry over from one to the next.
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(m_engine.get());
        component.setData(kChartQml, QUrl::fromLocalFile(QString(PANEL_TEST_SOURCE_DIR) + "/Chart.qml"));
        // Nothing waits for the component, so it must be ready as soon as its data is set; a QML
        // error or a missing QtCharts module shows up here with its text.
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        m_root.reset(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_chart = m_root->findChild<QObject *>("chart");
        QVERIFY(m_chart);
        // Pins the C++ class behind the QML ChartView. Declaring a property of its own on the
        // ChartView in the QML text would make the engine generate a derived class name and fail
        // this check.
        QCOMPARE(m_chart->metaObject()->className(), "QtCharts::DeclarativeChart");
        m_x = qobject_cast<QValueAxis *>(m_root->property("axisX").value<QObject *>());
        m_y = qobject_cast<QValueAxis *>(m_root->property("axisY").value<QObject *>());
        QVERIFY(m_x && m_y);
        m_folder = TestSupport::sandboxPath("/home/quelto/measure");
        // Leftover files would change results: the first save of "rec" expects no such file, and
        // saveWithoutRows() checks that a refused save leaves none behind.
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }
    void cleanup()
    {
        // The probe is static and a failing check returns from the test at once, so it is taken
        // out here; otherwise one failed test would leave the next ones short of space.
        FileManager::setSpaceProbeForTest({});
        // Root item first, then the engine it was created by.
        m_root.reset();
        m_engine.reset();
    }

    void scratchFileAndConnection()
    {
        // With the old file removed, the empty file found below can only come from the
        // constructor.
        QFile::remove(scratch());
        // A plain QObject stands in for the chart: the manager can still be constructed, but
        // connecting fails and start() gives 1 without adding a series.
        QObject plain;
        ChartManager none(nullptr, ChartManager::AutoScale, 500, false, 400, 300, &plain, m_x, m_y);
        QCOMPARE(ChartManager::tmpFilePath(), scratch());
        QCOMPARE(readBytes(scratch()), QByteArray()); // made empty at construction
        QVERIFY(!none.connectToCpp(&plain, m_x, m_y));
        QVERIFY(!none.connectToCpp(nullptr, m_x, m_y));
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0)};
        QCOMPARE(none.start(&queue, channels), 1);
        QCOMPARE(none.getSeriesCount(), 0);

        auto m = manager();
        QCOMPARE(m_x->max(), 10.0);
        QVERIFY(m->connectToCpp(m_chart, m_x, m_y));
        // The constructor has already connected the chart, so the call above is a second
        // connection; it must not leave a second refresh timer behind.
        QCOMPARE(m->findChildren<QTimer *>().size(), 1);
    }

    // Series use OpenGL; inside a sandbox a switch leaves it off for the software
    // scene graph.
    void openGlSwitch()
    {
        auto m = manager();
        QVERIFY(m->addSeries("gl")->useOpenGL());
        // The variable is looked at when a series is added, not at construction: the same manager
        // gives one series with OpenGL and the next without.
        qputenv("PANEL_CHART_NO_OPENGL", "1");
        QXYSeries *plain = m->addSeries("plain");
        // Unset before the checks, since a failing check returns early and would leave the
        // variable set for the tests that follow.
        qunsetenv("PANEL_CHART_NO_OPENGL");
        QVERIFY(plain);
        QVERIFY(!plain->useOpenGL());
    }

    // Walks through the results of start(): 3 for no channels, 4 for a name used twice, 6 while
    // already recording, 2 for too little space, 5 for no scratch folder and 0 for success. After
    // each failed start the manager must be idle and able to start again; result 1, no chart, is
    // checked in other tests.
    void startResults()
    {
        auto m = manager();
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> empty;
        QCOMPARE(m->start(&queue, empty), 3);
        QVERIFY(!m->isRecording());

        // The tags differ and only the names collide, so the name is what has to be unique. The
        // first twin's series is already in the chart when the second one fails.
        QList<QSharedPointer<ChartData>> twins {channel("A", kTagA, 0, 1, 0), channel("A", kTagB, 0, 1, 0)};
        QCOMPARE(m->start(&queue, twins), 4);
        QCOMPARE(seriesNames(*m), QStringList({"A"}));
        QCOMPARE(m->getSeries(0)->property("useOpenGL").toBool(), true);
        QVERIFY(!m->isRecording());

        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0), channel("B", kTagB, 0, 1, 0)};
        // The "A" left by the failed start is replaced, not kept: the chart ends with A and B, not
        // with a second A.
        QCOMPARE(m->start(&queue, channels), 0);
        QCOMPARE(seriesNames(*m), QStringList({"A", "B"}));
        QCOMPARE(legendNames(*m), QStringList({"A", "B"}));
        QVERIFY(m->isRecording());
        QCOMPARE(m->start(&queue, channels), 6);
        m->stop();

        // Not enough free space for the header: 2, and idle again.
        FileManager::setSpaceProbeForTest([](const QString &) { return qint64(20); });
        QCOMPARE(m->start(&queue, channels), 2);
        QVERIFY(!m->isRecording());
        FileManager::setSpaceProbeForTest({});
        QCOMPARE(m->start(&queue, channels), 0);
        m->stop();

        // No scratch folder: 5, and idle again.
        const QString tmp = TestSupport::sandboxRoot() + "/tmp";
        // The folder is renamed rather than deleted so it can come back with its contents. Both
        // results are stored and the folder restored before they are compared, because a failing
        // comparison returns at once and would leave later tests without the folder.
        QVERIFY(QDir().rename(tmp, tmp + ".away"));
        const int missing = m->start(&queue, channels);
        const bool recording = m->isRecording();
        QVERIFY(QDir().rename(tmp + ".away", tmp));
        QCOMPARE(missing, 5);
        QVERIFY(!recording);
        QCOMPARE(m->start(&queue, channels), 0);
        QCOMPARE(seriesNames(*m), QStringList({"A", "B"}));
        m->stop();
    }

    // Rows are drawn one tick late; stop draws and logs the rest, and the saved
    // measurement holds the header and every row.
    void recordingAndMeasurementFile()
    {
        auto m = manager();
        QVERIFY(m->loadCSV("2026-01-02T03:04:05\nName;Multiplier;Offset;Mask[HEX];plcName\nA;1;0;0;" + kTagA
                           + "\n\nx Axis[ms];A\n0.5;1\n"));
        // A loaded channel gets the suffix "_LOG", which keeps it apart from a live channel of the
        // same name; the start below leaves the loaded series in place.
        QCOMPARE(seriesNames(*m), QStringList({"A_LOG"}));

        QQueue<double> queue;
        // The masks cover both ends of the hexadecimal form: 255 is saved as "ff" and -1, with all
        // 32 bits set, as "ffffffff".
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 255, 0.5, 0), channel("B", kTagB, -1, 2, -1.5)};
        QCOMPARE(m->start(&queue, channels), 0);
        QCOMPARE(seriesNames(*m), QStringList({"A_LOG", "A", "B"}));
        QXYSeries *a = m->getSeries("A");
        QXYSeries *b = m->getSeries("B");
        QVERIFY(a && b);

        // A row in the queue is the time in milliseconds followed by one value per channel in
        // channel order, here three numbers.
        queue << 100 << 1 << 2;
        m->onTimeout();
        // The only row present is held back, so nothing is drawn and its three numbers stay
        // queued.
        QCOMPARE(a->count(), 0);
        QCOMPARE(queue.size(), 3);
        queue << 200 << -1.5 << 4;
        m->onTimeout();
        QCOMPARE(a->count(), 1);
        // 100 ms becomes 0.1 s on the X axis, and the value 1 is drawn as queued: the channel's
        // multiplier of 0.5 is not applied to it.
        QCOMPARE(a->at(0), QPointF(0.1, 1));
        QCOMPARE(b->at(0), QPointF(0.1, 2));
        QCOMPARE(queue.size(), 3);
        queue << 300 << 5 << 6;
        // Two rows are waiting now, the one held back at 200 ms and this one. stop() must take
        // both, which brings A from one point to three.
        m->stop();
        QVERIFY(!m->isRecording());
        QCOMPARE(queue.size(), 0);
        QCOMPARE(a->count(), 3);
        QCOMPARE(b->at(2), QPointF(0.3, 6));

        FileManager::ErrorCode detail = FileManager::NoError;
        QCOMPARE(m->saveChartAsCSV("rec", m_folder, false, &detail), FileManager::NoError);
        const QString text = QString::fromUtf8(readBytes(m_folder + "/rec.chartMeasureSet"));
        QVERIFY(text.endsWith("\n"));
        QStringList lines = text.split('\n');
        // The text ends with a line end, so split() leaves an empty last part, dropped here. The
        // date line is taken off next because it changes from run to run and can only be checked
        // for its format.
        lines.removeLast();
        QVERIFY2(QDateTime::fromString(lines.takeFirst(), Qt::ISODate).isValid(), qPrintable(text));
        // The channel lines carry the multiplier and offset, while the values below them are the
        // queued ones. Times are in seconds and, like the values, have three decimals: 100 ms
        // gives "0.100".
        QCOMPARE(lines,
                 QStringList({"Name;Multiplier;Offset;Mask[HEX];plcName", "A;0.5;0;ff;" + kTagA,
                              "B;2;-1.5;ffffffff;" + kTagB, "", "x Axis[ms];A;B", "0.100;1.000;2.000",
                              "0.200;-1.500;4.000", "0.300;5.000;6.000"}));

        // A second save of the name fails unless it may overwrite.
        QCOMPARE(m->saveChartAsCSV("rec", m_folder, false, &detail), FileManager::FileAlreadyExists);
        QCOMPARE(detail, FileManager::FileAlreadyExists);
        QCOMPARE(m->saveChartAsCSV("rec", m_folder, true, &detail), FileManager::NoError);
        QCOMPARE(QString::fromUtf8(readBytes(m_folder + "/rec.chartMeasureSet")), text);
        // A name that leads out of the folder is refused even with overwriting allowed. The return
        // value is the same as for an existing file, so only the detail argument tells the cases
        // apart.
        QCOMPARE(m->saveChartAsCSV("../rec", m_folder, true, &detail), FileManager::FileAlreadyExists);
        QCOMPARE(detail, FileManager::InvalidFileName);

        // The saved file loads back with the bit-31 mask.
        QVERIFY(m->loadCSV(text));
        // "A" would load as "A_LOG", which the first load already took, so it becomes "A_LOG_0";
        // "B_LOG" was still free.
        QCOMPARE(seriesNames(*m), QStringList({"A_LOG", "A", "B", "A_LOG_0", "B_LOG"}));
        // Entry 4 of the legend is B_LOG. Its "ffffffff" has to come back as -1, which a
        // conversion limited to the positive range of int would reject.
        QCOMPARE(m->getLegendModel()->at(4)->getMask(), -1);
        QCOMPARE(m->getSeries("B_LOG")->at(1), QPointF(0.2, 4));
    }

    // The header is in the scratch file as soon as start() returns, so a save during a recording
    // with no rows gives a valid file. Once the scratch file has been cleared there is nothing to
    // save, and no target file may appear.
    void saveWithoutRows()
    {
        auto m = manager();
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0)};
        QCOMPARE(m->start(&queue, channels), 0);
        FileManager::ErrorCode detail = FileManager::NoError;
        QCOMPARE(m->saveChartAsCSV("head", m_folder, false, &detail), FileManager::NoError);
        const QByteArray saved = readBytes(m_folder + "/head.chartMeasureSet");
        QCOMPARE(saved, readBytes(scratch()));
        // Five line ends for one channel: date, titles, channel, empty line and axis line.
        QCOMPARE(saved.count('\n'), 5);
        QVERIFY(saved.endsWith("\n\nx Axis[ms];A\n"));
        m->stop();
        m->clearPreviousMeasurementsFromTmp();
        QCOMPARE(m->saveChartAsCSV("none", m_folder, false, &detail), FileManager::FileAlreadyExists);
        QCOMPARE(detail, FileManager::NoData);
        QVERIFY(!QFileInfo::exists(m_folder + "/none.chartMeasureSet"));
    }

    // Rows reach the scratch file once the text passes 10000 characters.
    void bufferedRows()
    {
        auto m = manager();
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0), channel("B", kTagB, 0, 1, 0)};
        QCOMPARE(m->start(&queue, channels), 0);
        const qint64 header = QFileInfo(scratch()).size();
        QVector<double> rows;
        for (int i = 0; i < 555; ++i) // 555 rows of 18 characters: 9990
            rows << 0.1 << 1 << 2;
        m->logData(rows);
        QCOMPARE(QFileInfo(scratch()).size(), header);
        // Row 556 takes the text from 9990 to 10008 characters, past the limit, and the whole
        // buffer goes out, not just the part above it. logData() is called directly here, with
        // times already in seconds.
        m->logData({0.2, 1, 2});
        QCOMPARE(QFileInfo(scratch()).size(), header + 556 * 18);
        QVERIFY(readBytes(scratch()).endsWith("\n0.200;1.000;2.000\n"));

        QSignalSpy noSpace(m.get(), &ChartManager::notEnoughSpace);
        FileManager::setSpaceProbeForTest([](const QString &) { return qint64(100); });
        // The first call only fills the buffer with 9990 characters. The second one passes the
        // limit, finds 100 bytes free, reports it once and writes nothing.
        m->logData(rows);
        m->logData(rows);
        QCOMPARE(noSpace.count(), 1);
        QCOMPARE(QFileInfo(scratch()).size(), header + 556 * 18); // the rows are dropped
        m->stop();
    }

    // A long recording: the series hold the latest 4000 points as they are and the
    // older ones reduced, peaks kept; a view zoomed into an old span reads its rows
    // back from the scratch file; the file keeps every row.
    void longRecording()
    {
        auto m = manager();
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0), channel("B", kTagB, 0, 1, 0)};
        QCOMPARE(m->start(&queue, channels), 0);
        QSignalSpy spacing(m.get(), &ChartManager::lastestSampleTime);
        const int rows = 20000;
        // Twenty ticks of 1000 rows at 100 ms spacing, 2000 s in all. Each tick holds back its
        // newest row, so the last row of the recording is drawn only by stop().
        for (int batch = 0; batch < rows; batch += 1000) {
            for (int i = batch; i < batch + 1000; ++i)
                queue << i * 100.0 << sawValue(i) << -sawValue(i);
            m->onTimeout();
        }
        m->stop();
        QXYSeries *a = m->getSeries("A");
        QXYSeries *b = m->getSeries("B");
        // The whole recording in view: at most two points a column of two pixels (the
        // plot is 400 wide), the peaks kept.
        setRange(*m, 0, 2100, -1000, 1000);
        QCoreApplication::processEvents(); // the view's update
        // 200 columns of two pixels can touch 201 column spans, each with a minimum and a maximum,
        // plus one point beyond each edge: 404 at most. The lower limit catches a series thinned
        // out too far or left empty.
        QVERIFY2(a->count() > 150 && a->count() <= 2 * 201 + 2, qPrintable(QString::number(a->count())));
        const QVector<QPointF> whole = a->pointsVector();
        QCOMPARE(peak(a, true), 888.0);
        QCOMPARE(peak(a, false), -777.0);
        // B holds A's values negated, so A's high peak of 888 is B's low peak.
        QCOMPARE(peak(b, false), -888.0);
        QCOMPARE(spacing.last().at(0).toInt(), 100);
        // The latest rows in a view of no more rows than it has columns: as they are.
        setRange(*m, 1960, 2000, -1000, 1000);
        // 40 s at ten rows a second are the last 400 rows, one for each pixel of the plot width.
        QTRY_COMPARE(pointsIn(a, 1960, 2000), sawRows(rows - 400, rows));

        // Zoomed into the old span of rows 5000 to 5300: every row of it, read back.
        setRange(*m, 496, 534, -1000, 1000);
        // The view reaches 4 s beyond the compared span on both sides, which keeps the edge points
        // out of the comparison.
        QTRY_COMPARE(pointsIn(a, 500, 530), sawRows(5000, 5300));
        QCOMPARE(pointsIn(b, 500, 501).first(), QPointF(500, -888));
        // More rows than the plot has columns of two pixels: read back and reduced to
        // min and max per column (1 s here, finer than the reduced form's 2 s columns,
        // which could give 200 points at most), the peak kept.
        setRange(*m, 400, 600, -1000, 1000);
        // 200 s over 200 columns put ten rows into each 1 s column, up to 400 points. More than
        // 300 of them can only come from rows read back, since the reduced form could supply 200
        // at most.
        QTRY_VERIFY(pointsIn(a, 400, 600).size() > 300);
        QVERIFY(pointsIn(a, 400, 600).size() <= 2 * 201);
        QVERIFY(pointsIn(a, 400, 600).contains(QPointF(500, 888)));
        // Beyond the view only the point each edge's line runs to.
        QVERIFY(pointsIn(a, -1e9, 400).size() <= 1 && pointsIn(a, 600.0001, 1e9).size() <= 1);
        // Back to the whole recording: the same points as before.
        setRange(*m, 0, 2100, -1000, 1000);
        QTRY_COMPARE(a->pointsVector(), whole);

        FileManager::ErrorCode detail = FileManager::NoError;
        QCOMPARE(m->saveChartAsCSV("long", m_folder, false, &detail), FileManager::NoError);
        const QList<QByteArray> saved = readBytes(m_folder + "/long.chartMeasureSet").split('\n');
        // Six header lines for two channels, the rows, and the empty part split() leaves after the
        // last line end. Row i is therefore at index 6 + i.
        QCOMPARE(saved.size(), 6 + 1 + rows);
        QCOMPARE(saved.at(6 + 5000), QByteArray("500.000;888.000;-888.000"));
        QCOMPARE(saved.at(6 + rows - 1), QByteArray("1999.900;99.000;-99.000"));
    }

    // Views of a long recording: a view change reads the file at most once (every
    // series of it together), refreshes and drag steps within the span read nothing,
    // and every spike of the span is shown, whether the view's points come from the
    // rows themselves or from the min/max summary.
    void viewsReadOnceAndKeepSpikes()
    {
        auto m = manager();
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0), channel("B", kTagB, 0, 1, 0)};
        QCOMPARE(m->start(&queue, channels), 0);
        // Three hours at 10 Hz: a saw tooth, A with a high spike every 4219 rows and
        // B with a low one every 3001 rows, each spike of its own height.
        const auto valueA = [](qint64 i) { return i % 4219 == 17 ? 500.0 + double(i % 97) : double(i % 100); };
        const auto valueB = [](qint64 i) { return i % 3001 == 5 ? -400.0 - double(i % 89) : -double(i % 100); };
        qint64 fed = 0;
        // Queues the given number of further rows and runs one tick for them. fed counts the rows
        // produced so far and is also the number of the next row, so times go on without a gap
        // across calls.
        const auto feed = [&](qint64 rows) {
            for (qint64 end = fed + rows; fed < end; ++fed)
                queue << fed * 100.0 << valueA(fed) << valueB(fed);
            m->onTimeout();
        };
        while (fed < 3 * 36000)
            feed(2000);
        // These rows push the previously held back row into the chart; of the whole recording only
        // the newest row is still waiting in the queue.
        feed(10);
        QCoreApplication::processEvents();
        QXYSeries *a = m->getSeries("A");
        QXYSeries *b = m->getSeries("B");
        const double end = (fed - 1) / 10.0;

        // The name only appears in failure messages, so the view that failed can be told from the
        // others in the loop.
        struct View
        {
            const char *name;
            double from;
            double to;
        };
        const View views[] = {
            {"the latest 10 s", end - 8, end + 2},
            {"a 1 h window", end - 2880, end + 720},
            {"a 2 h window", end - 5760, end + 1440},
            {"the whole recording", 0, end},
            {"an old hour", 1800, 5400},
            {"old 5 minutes", 3000, 3300},
            {"old 50 s", 3010, 3060},
            {"old 20 minutes", 6000, 7200},
        };
        for (const View &view : views) {
            // File reads are compared as differences because the counter runs on through the whole
            // test.
            const int before = m->fileReads();
            // Without the hold, the ticks from feed() would move the X axis and the view under
            // test would not stay put.
            m->initializeDrag(0, 0); // the operator holds the view
            // This makes six setter calls, yet at most one read is allowed for all of them and for
            // both series, so reading has to wait until the event loop runs.
            setRange(*m, view.from, view.to, -1000, 1000);
            QCoreApplication::processEvents();
            QVERIFY2(m->fileReads() - before <= 1, view.name);
            const int afterChange = m->fileReads();
            for (int k = 0; k < 3; ++k) {
                feed(5);
                QCoreApplication::processEvents();
            }
            QVERIFY2(m->fileReads() == afterChange, view.name);
            // A drag step of 2 %.
            m->initializeDrag(100, 100);
            // Three pixels to the left move the view later by 2 % of its width: the 300 s view
            // from 3000 to 3300 becomes 3006 to 3306.
            m->drag(97, 100);
            QCoreApplication::processEvents();
            QVERIFY2(m->fileReads() - afterChange <= 1, view.name);

            // Taken from the axes after the drag, since the spikes must be looked for in the view
            // now shown and not in the one from the table.
            const double from = m_x->min();
            const double to = m_x->max();
            const QVector<QPointF> shownA = a->pointsVector();
            const QVector<QPointF> shownB = b->pointsVector();
            int spikes = 0;
            // Starts one row early because from * 10 may round either way; the check below skips a
            // row that lies before the view. The loop also reaches the row still held back in the
            // queue, which works because that row is no spike for the numbers fed here.
            for (qint64 i = qMax<qint64>(0, qint64(from * 10) - 1); i < fed && i / 10.0 < to; ++i) {
                if (i / 10.0 < from)
                    continue;
                if (i % 4219 == 17) {
                    ++spikes;
                    // Neighbouring spikes differ in height, and both time and value must match, so
                    // a spike reduced to a wrong position or mixed up with another one is noticed.
                    QVERIFY2(shownA.contains(QPointF(i / 10.0, valueA(i))),
                             qPrintable(QString("%1: spike of A at row %2").arg(view.name).arg(i)));
                }
                if (i % 3001 == 5) {
                    ++spikes;
                    QVERIFY2(shownB.contains(QPointF(i / 10.0, valueB(i))),
                             qPrintable(QString("%1: spike of B at row %2").arg(view.name).arg(i)));
                }
            }
            // What a series shows stays bounded in every view.
            QVERIFY2(a->count() <= 2 * 201 + 2, qPrintable(QString::number(a->count())));
            // A span over 1000 s has more than 10000 rows, and A has a spike every 4219, so at
            // least two fall into it. This keeps the loop above from passing without having
            // checked a spike.
            if (view.to - view.from > 1000)
                QVERIFY2(spikes > 0, view.name);
        }
        // Back to a narrow span read before, then a span beside it: the first read
        // again (its cache was replaced), the second once.
        const int before = m->fileReads();
        setRange(*m, 3000, 3300, -1000, 1000);
        QCoreApplication::processEvents();
        QVERIFY(m->fileReads() - before <= 1);
        m->stop();
    }

    // A measurement file loads in steps: a zero-time timer fires between them, the
    // progress rises, the chart ends with the file's extremes inside the axis, and
    // an old span zoomed into is read back from the file.
    void loadingInSteps()
    {
        // 200000 rows at 0.1 s spacing, long enough that loading them takes several steps.
        const QString path = m_folder + "/gen.chartMeasureSet";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray text = speedFile("").toUtf8();
            for (int i = 0; i < 200000; ++i)
                text += QByteArray::number(i / 10.0, 'f', 3) + ';' + QByteArray::number(sawValue(i), 'f', 3) + '\n';
            QVERIFY(f.write(text) == text.size());
        }
        auto m = manager();
        QSignalSpy progress(m.get(), &ChartManager::loadProgress);
        QSignalSpy finished(m.get(), &ChartManager::loadFinished);
        int ticks = 0;
        QTimer timer;
        // A timer with interval 0 fires whenever the event loop gets a turn, so its ticks count
        // how often loading handed control back.
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        QVERIFY(m->loadMeasurementFile(path));
        // loadMeasurementFile() returning true only means the load has begun; its outcome comes
        // later with loadFinished.
        QVERIFY(m->isLoading());
        QVERIFY(!m->loadMeasurementFile(path)); // one at a time
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        timer.stop();
        QCOMPARE(finished.first().at(0).toBool(), true);
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
        QVERIFY(progress.count() >= 3);
        QCOMPARE(progress.last().at(0).toInt(), 100);
        QXYSeries *s = m->getSeries("Speed_LOG");
        // 5600 points at most for 200000 rows, and still both peaks must be among them.
        QVERIFY(s && s->count() <= 4000 + 2 * 800);
        QCOMPARE(peak(s, true), 888.0);
        QCOMPARE(peak(s, false), -777.0);
        QVERIFY(m_y->max() >= 888 && m_y->min() <= -777);
        // The X axis ends exactly at the last row's time, 199999 / 10 s, with no margin added as
        // there is on Y.
        QCOMPARE(m_x->max(), 19999.9);

        setRange(*m, 496, 534, -1000, 1000);
        QTRY_COMPARE(pointsIn(s, 500, 530), sawRows(5000, 5300));

        // A file that breaks off in a row: its series stay empty.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // The bad row follows 200000 good ones, so the load fails only at its very end. Even so,
        // none of the rows read before it may remain in the series.
        f.write("bad;row\n");
        f.close();
        QVERIFY(m->loadMeasurementFile(path));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
        QCOMPARE(finished.last().at(0).toBool(), false);
        // The new series exists under the next free name, because "Speed_LOG" from the first load
        // is still in the chart.
        QCOMPARE(m->getSeries("Speed_LOG_0")->count(), 0);
        // A file that can't be opened is refused by the return value alone; the finished count at
        // the end of the test stays 2.
        QVERIFY(!m->loadMeasurementFile(m_folder + "/missing.chartMeasureSet"));
        // Reset during a load ends it without a report.
        QVERIFY(m->loadMeasurementFile(path));
        m->removeAllSeries();
        QVERIFY(!m->isLoading());
        // Gives the event loop time to run a step still pending from the ended load, which would
        // then show up as a third report.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 2);
    }

    // Rows whose times go back and forth (a file need not be ordered) still load into
    // bounded points.
    void unorderedTimes()
    {
        QString rows;
        // The times run 1, -2, 3, -4 and so on, so each row jumps to the other side of zero and
        // further out. Reducing points into columns must not rely on rising times, and the view
        // set below spans both sides.
        for (int i = 0; i < 12000; ++i)
            rows += QString("%1;%2\n").arg(i % 2 ? -1.0 - i : 1.0 + i, 0, 'f', 3).arg(i);
        auto m = manager();
        QVERIFY(m->loadCSV(speedFile(rows)));
        QXYSeries *s = m->getSeries("Speed_LOG");
        QVERIFY(s);
        setRange(*m, -13000, 13000, -1000, 1000);
        QCoreApplication::processEvents(); // the view's update
        QVERIFY2(s->count() > 150 && s->count() <= 2 * 201 + 2, qPrintable(QString::number(s->count())));
    }

    void loading_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("loaded");
        // Number of points expected in the series; -1 means no series may have been added at all,
        // as opposed to 0 for one that exists but is empty.
        QTest::addColumn<int>("points");
        const QString rows = "0.000;-10.000\n1.000;40.000\n2.500;12.000\n";
        QTest::newRow("good") << speedFile(rows) << true << 3;
        // The last row counts only once its line end is there, so the unfinished third row is left
        // out and the load still succeeds with two points.
        QTest::newRow("last line without line end") << speedFile(rows.chopped(1)) << true << 2;
        QTest::newRow("no data row") << speedFile("") << true << 0;
        QTest::newRow("mask ffffffff") << speedFile(rows).replace(";1;0;0;", ";1;0;ffffffff;") << true << 3;
        // The sixteen-digit form of -1 is accepted, while the nine-digit value further down
        // doesn't fit into 32 bits and is refused.
        QTest::newRow("old sixteen-digit mask")
            << speedFile(rows).replace(";1;0;0;", ";1;0;ffffffffffffffff;") << true << 3;
        QTest::newRow("no empty line") << speedFile(rows).replace("\n\n", "\n") << false << -1;
        QTest::newRow("four-field channel line") << speedFile(rows).replace(";1;0;0;", ";1;0;") << false << -1;
        QTest::newRow("bad mask") << speedFile(rows).replace(";1;0;0;", ";1;0;zz;") << false << -1;
        QTest::newRow("too wide mask") << speedFile(rows).replace(";1;0;0;", ";1;0;1ffffffff;") << false << -1;
        QTest::newRow("bad multiplier") << speedFile(rows).replace(";1;0;0;", ";x;0;0;") << false << -1;
        // The first row is good and still gives no point: rows are taken over only when the whole
        // text can be read.
        QTest::newRow("non-number field") << speedFile("0.000;1.000\n1.000;abc\n") << false << 0;
        QTest::newRow("non-number time") << speedFile("t;1.000\n") << false << 0;
        QTest::newRow("short row") << speedFile("0.000;1.000\n1.000\n") << false << 0;
        QTest::newRow("more columns than channels")
            << speedFile(rows).replace("x Axis[ms];Speed", "x Axis[ms];Speed;Other") << false << -1;
        QTest::newRow("no column line") << speedFile("").replace("x Axis[ms];Speed\n", "") << false << -1;
        QTest::newRow("empty") << QString() << false << -1;
        QTest::newRow("only a line end") << QString("\n") << false << -1;
    }
    void loading()
    {
        QFETCH(QString, content);
        QFETCH(bool, loaded);
        QFETCH(int, points);
        auto m = manager();
        QCOMPARE(m->loadCSV(content), loaded);
        QXYSeries *series = m->getSeries("Speed_LOG");
        // Series added before a failing row stay; no series when the header fails.
        QCOMPARE(series != nullptr, points >= 0);
        if (series)
            QCOMPARE(series->count(), points);
        // Covers both a failed load and a file without rows: neither may move the axes from their
        // starting range.
        if (points == 0) {
            QCOMPARE(m_x->max(), 10.0);
            QCOMPARE(m_y->max(), 10.0);
            QCOMPARE(m_y->min(), 0.0);
        }
    }

    void loadedNamesAndRanges()
    {
        auto m = manager();
        // Takes the name the load would choose first, which pushes the two loads on to "_0" and
        // "_1".
        QVERIFY(m->addSeries("Speed_LOG"));
        const QString content = speedFile("0.000;-10.000\n1.000;40.000\n2.500;12.000\n");
        QVERIFY(m->loadCSV(content));
        QVERIFY(m->loadCSV(content));
        QCOMPARE(seriesNames(*m), QStringList({"Speed_LOG", "Speed_LOG_0", "Speed_LOG_1"}));
        QCOMPARE(legendNames(*m), QStringList({"Speed_LOG_0", "Speed_LOG_1"}));
        QCOMPARE(m->getLegendModel()->at(0)->getDate(), QString("2026-01-02T03:04:05"));
        QCOMPARE(m->getLegendModel()->at(0)->getplcVariableName(), kTagA);
        // The axis gets a fifth more than the extremes: 40 x 1.2 = 48 at the top and -10 x 1.2 =
        // -12 at the bottom.
        QCOMPARE(m_y->max(), 48.0);
        QCOMPARE(m_y->min(), -12.0); // the minimum -10 inside the axis
        QCOMPARE(m_x->max(), 2.5);
        QCOMPARE(m_x->min(), 0.0);
        QCOMPARE(m->getSeries("Speed_LOG_1")->at(1), QPointF(1, 40));

        m->removeSeries("Speed_LOG_0");
        QCOMPARE(seriesNames(*m), QStringList({"Speed_LOG", "Speed_LOG_1"}));
        QCOMPARE(legendNames(*m), QStringList({"Speed_LOG_1"}));
        // Besides keeping the message out of the log, this makes the test fail if it is not
        // printed. The text, with its line break, has to match exactly.
        QTest::ignoreMessage(QtDebugMsg,
                             "void ChartManager::removeSeries(const QString& name)\n Couldn't find series nope");
        m->removeSeries("nope");
        QCOMPARE(m->getSeriesCount(), 2);
        m->removeAllSeries();
        QCOMPARE(m->getSeriesCount(), 0);
        QCOMPARE(m->getLegendModel()->rowCount(), 0);
    }

    void newNames()
    {
        // A number after "_LOG_" is counted up as a number, so 9 is followed by 10; a name without
        // one gets "_0" appended, even the empty name.
        const QList<QPair<QString, QString>> cases = {
            {"A_LOG", "A_LOG_0"},     {"A_LOG_0", "A_LOG_1"}, {"A", "A_0"}, {"A_LOG_9", "A_LOG_10"},
            {"a_b_LOG", "a_b_LOG_0"}, {"_LOG", "_LOG_0"},     {"", "_0"},
        };
        for (const auto &c : cases)
            QCOMPARE(ChartManager::generateNewName(c.first), c.second);
    }

    void xModes()
    {
        auto m = manager(ChartManager::AutoScroll);
        QSignalSpy spacing(m.get(), &ChartManager::lastestSampleTime);
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0)};
        QCOMPARE(m->start(&queue, channels), 0);
        // Two rows are queued so that the first is drawn. The axis then keeps its width of 10 and
        // places the newest point at four fifths of it: 8.5 - 8 = 0.5 to 8.5 + 2 = 10.5.
        queue << 8500 << 1 << 8750 << 1;
        m->onTimeout();
        QCOMPARE(m_x->min(), 0.5);
        QCOMPARE(m_x->max(), 10.5);
        QCOMPARE(spacing.count(), 0); // one point only
        // Now the row at 8750 ms is drawn as the second point, which makes a spacing available:
        // 8750 - 8500 = 250 ms.
        queue << 9000 << 1;
        m->onTimeout();
        QCOMPARE(spacing.count(), 1);
        QCOMPARE(spacing.last().at(0).toInt(), 250);
        m->stop();

        m->setmode("ClearAndDisplay");
        QCOMPARE(m->mode(), ChartManager::ClearAndDisplay);
        m->setmode("autoscroll"); // not one of the names
        QCOMPARE(m->mode(), ChartManager::ClearAndDisplay);
        QCOMPARE(m->start(&queue, channels), 0);
        QCOMPARE(m_x->min(), 0.0);
        QCOMPARE(m_x->max(), 10.0);
        // Here the axis moves by whole widths: the point at 10.1 s lies past 10, so the view jumps
        // to 10..20 instead of following the point.
        queue << 10100 << 1 << 10200 << 1;
        m->onTimeout();
        QCOMPARE(m_x->min(), 10.0);
        QCOMPARE(m_x->max(), 20.0);
        m->stop();

        m->setmode("AutoScale");
        setRange(*m, 0, 10, 0, 10);
        QCOMPARE(m->start(&queue, channels), 0);
        // The minimum stays at 0 and the maximum grows, to 20 already for a point at 8.5 s, before
        // the old end at 10 is reached.
        queue << 8500 << 1 << 8600 << 1;
        m->onTimeout();
        QCOMPARE(m_x->min(), 0.0);
        QCOMPARE(m_x->max(), 20.0);

        // While the operator holds the view, ticks leave the X axis alone.
        m->initializeDrag(0, 0);
        queue << 19000 << 1 << 19100 << 1;
        m->onTimeout();
        QCOMPARE(m_x->max(), 20.0);
        // Resuming applies at once what the ticks worked out during the hold; no further tick is
        // needed.
        m->resumeXMode();
        QCOMPARE(m_x->max(), 30.0); // the target moved on meanwhile
        m->stop();
    }

    void autoAdjustY()
    {
        auto m = manager();
        m->setAutoAdjustY(true);
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0)};
        QCOMPARE(m->start(&queue, channels), 0);
        // The third row is there only so that the second, with -5, is drawn. The axis gets the
        // same fifth of margin as after loading: 24 and -6.
        queue << 100 << 20 << 200 << -5 << 300 << 0;
        m->onTimeout();
        QCOMPARE(m_y->max(), 24.0);
        QCOMPARE(m_y->min(), -6.0);
        m->stop();
    }

    void axisSetters()
    {
        auto m = manager();
        QSignalSpy sent(m.get(), &ChartManager::propertySetRequest);
        // The narrowest X range lies just above 0.2: this is refused, while 0.21 is accepted
        // further down. Y may be narrower, with 0.02 refused and 0.03 accepted. A refused value
        // changes nothing and sends no signal.
        QVERIFY(!m->setXMax(m_x->min() + 0.2, true));
        QVERIFY(!m->setXMin(m_x->max() - 0.02, true));
        QVERIFY(!m->setYMin(m_y->max() - 0.02, true));
        QCOMPARE(sent.count(), 0);
        QCOMPARE(m_x->max(), 10.0);
        QVERIFY(m->setYMax(m_y->min() + 0.03, true));
        QCOMPARE(m_y->max(), 0.03);
        QCOMPARE(sent.count(), 1);
        // The first signal argument tells which limit changed, 2 for the Y maximum and 0 for the X
        // maximum; the second carries the value as text.
        QCOMPARE(sent.last().at(0).toInt(), 2);
        QCOMPARE(sent.last().at(1).value<QVariant>().toString(), QString("0.03"));
        QVERIFY(m->setXMax(m_x->min() + 0.21, true));
        QCOMPARE(sent.last().at(0).toInt(), 0);
        QCOMPARE(sent.last().at(1).value<QVariant>().toString(), QString("0.21"));
        QVERIFY(m->setXMin(-3.456, false));
        // The text is rounded to two decimals, and the signal is sent with a second argument of
        // false as well as true.
        QCOMPARE(sent.last().at(1).value<QVariant>().toString(), QString("-3.46"));
        QVERIFY(!m->setYMin(qQNaN(), false));

        // The operator's Y range is kept for the resume.
        setRange(*m, 0, 10, 0, 10);
        // Keeps the Y range of this moment, 0..10. What is set afterwards, 5..6, is dropped by
        // resumeXMode().
        m->onXModeDisabled();
        setRange(*m, 0, 10, 5, 6);
        m->resumeXMode();
        QCOMPARE(m_y->min(), 0.0);
        QCOMPARE(m_y->max(), 10.0);
    }

    void zoomAndDrag()
    {
        auto m = manager();
        setRange(*m, 10, 20, 0, 10);
        m->zoom(1.2, 1.0, 200, 150);
        // One zoom step in takes 15 % off the width, 10 to 8.5, on both axes alike.
        QVERIFY(qAbs(m_x->max() - m_x->min() - 8.5) < 1e-9);
        QVERIFY(qAbs(m_y->max() - m_y->min() - 8.5) < 1e-9);
        // With the first two arguments swapped round in size the view widens again, but not back
        // to where it was: 8.5 x 1.2143 is about 10.32.
        m->zoom(1.0, 1.2, 200, 150);
        const double factor = 0.85 * (1 + 0.4285714285714286 / 2); // 0.85 x 1.2143
        QVERIFY(qAbs(m_x->max() - m_x->min() - 10 * factor) < 1e-9);
        QVERIFY(qAbs(m_y->max() - m_y->min() - 10 * factor) < 1e-9);
        QVERIFY(qAbs(m_x->min() + m_x->max() - 30) < 1e-9); // about the pinch centre

        // A zoom out that would start below 0 is shifted to 0, keeping its width.
        setRange(*m, 0, 10, 0, 10);
        // Widening 0..10 about its centre gives about -1.07..11.07; the X axis must not start
        // below 0, so the whole range is shifted to 0..12.14.
        m->zoom(1.0, 1.2, 200, 150);
        QCOMPARE(m_x->min(), 0.0);
        QVERIFY(qAbs(m_x->max() - 10 * (1 + 0.4285714285714286 / 2)) < 1e-9);

        setRange(*m, 10, 20, 0, 10);
        m->initializeDrag(100, 100);
        // Each drag() is measured from the last position that had an effect. 30 % of the width of
        // 10 moves the view from 10..20 to 13..23.
        m->drag(49, 100); // 51 pixels to the left: 30 %
        QVERIFY(qAbs(m_x->min() - 13) < 1e-9 && qAbs(m_x->max() - 23) < 1e-9);
        m->drag(46, 100); // 3 pixels: 2 %
        QVERIFY(qAbs(m_x->min() - 13.2) < 1e-9 && qAbs(m_x->max() - 23.2) < 1e-9);
        m->drag(44, 100); // 2 pixels: nothing
        QVERIFY(qAbs(m_x->min() - 13.2) < 1e-9 && qAbs(m_x->max() - 23.2) < 1e-9);
        QCOMPARE(m_y->min(), 0.0);
        m->drag(44, 131); // 31 pixels down: 30 % of Y
        QVERIFY(qAbs(m_y->min() - 3) < 1e-9 && qAbs(m_y->max() - 13) < 1e-9);
        m->drag(44, 84); // 47 pixels up: 2 % of Y
        QVERIFY(qAbs(m_y->min() - 2.8) < 1e-9 && qAbs(m_y->max() - 12.8) < 1e-9);

        setRange(*m, 0.1, 10.1, 0, 10);
        m->initializeDrag(0, 0);
        m->drag(51, 0); // 51 pixels to the right: 30 % earlier, below 0
        // 30 % of 10 would lead to -2.9..7.1. The range is shifted to start at 0 and keeps its
        // width, so the maximum ends at 10 and not at 7.1.
        QCOMPARE(m_x->min(), 0.0);
        QVERIFY(qAbs(m_x->max() - 10) < 1e-9);
    }

    void cursor()
    {
        auto m = manager();
        // A plot of height 0, as before the first layout, has no scale to convert with; both
        // conversions then give 0 instead of dividing by it.
        m->setPlotArea(400, 0);
        QCOMPARE(m->getAxisValueFromCursor(10), 0.0);
        QCOMPARE(m->getCursorValueFromAxis(5), 0.0);
        m->setPlotArea(400, 300);
        setRange(*m, 0, 10, 0, 10);
        // Pixels count from the top, so 0 is the axis maximum and 150 of 300 the middle.
        // Converting back limits the result to the plot: 20 lies above the axis and gives 0, -5
        // lies below it and gives 300.
        QCOMPARE(m->getAxisValueFromCursor(150), 5.0);
        QCOMPARE(m->getAxisValueFromCursor(0), 10.0);
        QCOMPARE(m->getCursorValueFromAxis(5), 150.0);
        QCOMPARE(m->getCursorValueFromAxis(20), 0.0);
        QCOMPARE(m->getCursorValueFromAxis(-5), 300.0);
    }

    // The page's chart goes away while the manager lives on.
    void chartItemGone()
    {
        auto m = manager();
        // A short refresh time, since this is the test that waits for the real timer instead of
        // calling onTimeout().
        m->setRefreshtime_ms(50);
        QQueue<double> queue;
        QList<QSharedPointer<ChartData>> channels {channel("A", kTagA, 0, 1, 0)};
        QCOMPARE(m->start(&queue, channels), 0);
        queue << 100 << 1 << 200 << 2;
        // Deleting a child takes it out of its parent, so destroying the root item in cleanup()
        // does not delete the chart a second time.
        delete m_chart.data();
        QVERIFY(!m_chart);
        QTRY_COMPARE(queue.size(), 2); // a tick of the running timer drained one row
        queue << 300 << 3;
        QCOMPARE(m->getSeriesCount(), 0);
        QVERIFY(!m->setXMax(50, false));
        QVERIFY(!m->setYMin(-50, false));
        // No result to check; these calls only have to come through without touching the deleted
        // chart.
        m->zoom(1.2, 1.0, 10, 10);
        m->drag(100, 100);
        // The rows still waiting go to the scratch file although nothing can be drawn, so the
        // recording is complete and can be saved below.
        m->stop();
        QCOMPARE(queue.size(), 0);
        QList<QSharedPointer<ChartData>> again {channel("A", kTagA, 0, 1, 0)};
        QCOMPARE(m->start(&queue, again), 1);
        FileManager::ErrorCode detail = FileManager::NoError;
        // Saving works from the scratch file and needs no chart, whereas loading needs series to
        // fill and is refused.
        QCOMPARE(m->saveChartAsCSV("gone", m_folder, false, &detail), FileManager::NoError);
        QVERIFY(readBytes(m_folder + "/gone.chartMeasureSet").endsWith("\n0.100;1.000\n0.200;2.000\n0.300;3.000\n"));
        QVERIFY(!m->loadCSV(speedFile("0.000;1.000\n")));
        // Destroying the manager empties the scratch file but leaves it in place, so a recording
        // not saved by then is gone.
        m.reset();
        QCOMPARE(readBytes(scratch()), QByteArray());
    }
};

// A QApplication is needed rather than a QGuiApplication because Qt Charts draws through the
// Graphics View classes, which belong to the widgets module.
PANEL_TEST_MAIN_IMPL(QApplication, TestChartManager)
#include "tst_chartmanager.moc"
