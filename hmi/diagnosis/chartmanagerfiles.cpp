// The measurement-file side of the chart manager: the scratch recording file, its
// header and rows, saving it as a measurement file and loading one back.
#include "hmi/diagnosis/chartmanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/shell/base/vorlasettings.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointF>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

QT_CHARTS_USE_NAMESPACE

namespace Diagnosis {

namespace {
// Held without its extension: saveFile, copyFile and emptyFile get the extension as an argument of
// its own, while appendToFile gets the two joined.
const QString kTmpName = QStringLiteral("chartMeasureTmp");
// Added to a column's name when a file is loaded; createHeader leaves a series whose name ends
// this way out of the column line.
const QString kLogSuffix = QStringLiteral("_LOG");
// Counted in characters of log text, not in rows.
const int kFlushThreshold = 10000;
const int kDefaultScratchLimitMB = 256;
// The longest a load step keeps the GUI thread before it returns to the event loop.
const int kLoadStepMs = 10;

QString numberText(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace

QString ChartManager::tmpFileName()
{
    return kTmpName;
}

QString ChartManager::tmpFilePath()
{
    QString path = kTmpName + FileManager::CHART_TMP_FILE_EXTENSTION;
    FileManager::prependDirectory(path, MyDirectories::GetTmpDirectory());
    return path;
}

void ChartManager::syncTmp()
{
    syncFile(tmpFilePath());
}

// Replaces the scratch file by a new header: the date, a title line, one line a channel, an empty
// line and the column line. MeasurementReader and readHeader go by this order and by the five
// fields of a channel line, so a change here needs the same change there.
FileManager::ErrorCode ChartManager::createHeader(const QList<QSharedPointer<ChartData>> &channels)
{
    QString header = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('\n');
    header += QStringLiteral("Name;Multiplier;Offset;Mask[HEX];plcName\n");
    for (const QSharedPointer<ChartData> &c : channels) {
        header += c->getName() + QLatin1Char(';') + QString::number(c->getMultiplier(), 'g', 6) + QLatin1Char(';')
            + QString::number(c->getOffset(), 'g', 6) + QLatin1Char(';') + writeChartMask(c->getMask())
            + QLatin1Char(';') + c->getplcVariableName() + QLatin1Char('\n');
    }
    // The leading line end makes the empty line by which MeasurementReader knows that the channel
    // lines are over.
    header += QStringLiteral("\nx Axis[ms];");
    const int count = getSeriesCount();
    for (int index = 0; index < count; ++index) {
        const QXYSeries *series = getSeries(index);
        if (!series)
            continue;
        const QString name = series->property("name").toString();
        if (!name.endsWith(kLogSuffix))
            header += name + QLatin1Char(';');
    }
    // Takes off the last ';'. Left in place, it would give one more, empty column name when the
    // line is split on loading, and a name without a channel line fails the load.
    header.chop(1);
    header += QLatin1Char('\n');
    return FileManager::saveFile(MyDirectories::GetTmpDirectory(), kTmpName, header, FileManager::CreateOrTruncate,
                                 FileManager::CHART_TMP_FILE_EXTENSTION, nullptr, false);
}

// The values are rows laid end to end, each a time followed by one value for each series of
// m_seriesList, so the list must begin with a time. With two series, t, v1, v2, t, v1, v2 becomes
// two lines, the line end following each v2.
void ChartManager::logData(const QVector<double> &sets)
{
    if (sets.isEmpty())
        return;
    const int n = m_seriesList.size();
    // Every 1000th row of the scratch file goes into its offset index; the offset of
    // a row still in the buffer is the file's size plus its place in the buffer.
    const auto rowStarts = [&](int i) {
        // Must run before the row's first text is added, or the offset would point past its start.
        // Rows are plain ASCII, so the characters in the buffer count as bytes of the file.
        if (m_scratchRows % kIndexEvery == 0)
            m_scratchIndex.append(RowIndexEntry {sets.at(i), m_scratchBytes + m_logBuffer.length()});
        ++m_scratchRows;
        m_lastRowTime = qMax(m_lastRowTime, sets.at(i));
    };
    rowStarts(0);
    m_logBuffer += numberText(sets.first()) + QLatin1Char(';');
    // Counts the values already written of the current row, its time included; it starts at 1
    // because the time went in just above. At 0 the next value is a time and starts a new row.
    int j = 1;
    for (int i = 1; i < sets.size(); ++i) {
        if (j == n) {
            m_logBuffer += numberText(sets.at(i)) + QLatin1Char('\n');
            j = 0;
        } else {
            if (j == 0)
                rowStarts(i);
            m_logBuffer += numberText(sets.at(i)) + QLatin1Char(';');
            ++j;
        }
    }
    // Worked out before the flush, which empties the buffer and changes m_scratchBytes. Text still
    // in the buffer counts towards the limit, and a limit of 0 means none.
    const bool atLimit = m_scratchLimit > 0 && m_scratchBytes + m_logBuffer.length() >= m_scratchLimit;
    if (m_logBuffer.length() > kFlushThreshold || atLimit) {
        const FileManager::ErrorCode result = flushData2Tmp();
        if (result == FileManager::NotEnoughSpace)
            emit notEnoughSpace();
        else if (result != FileManager::NoError)
            qCDebug(lcDiagnosis).noquote()
                << QStringLiteral("void ChartManager::logData(const QVector<double>& sets) says: ")
                    + QStringLiteral("Can't flush new Data to tmp file");
    }
    // Comes after the flush, so the buffered rows have been handed to the file before a receiver
    // reacts. The flag stops later rows, which meet the limit again, from repeating the signal.
    if (atLimit && !m_scratchLimitHit) {
        m_scratchLimitHit = true;
        emit scratchLimitReached();
    }
}

// Appends the buffered rows and takes the new size from the disk, since logData builds its offsets
// on it. The buffer is emptied whatever the result, so it cannot keep growing while writes fail;
// the rows of a failed append are not tried again.
FileManager::ErrorCode ChartManager::flushData2Tmp()
{
    const FileManager::ErrorCode result = FileManager::appendToFile(
        MyDirectories::GetTmpDirectory(), kTmpName + FileManager::CHART_TMP_FILE_EXTENSTION, m_logBuffer);
    const qint64 before = m_scratchBytes;
    m_scratchBytes = QFileInfo(tmpFilePath()).size();
    // The size is checked as well as the result: with 5000 bytes before and 10020 characters
    // buffered, the file must now have 15020 bytes.
    if (result != FileManager::NoError || m_scratchBytes != before + m_logBuffer.length()) {
        // The text was not (wholly) appended: index entries past the file are void.
        while (!m_scratchIndex.isEmpty() && m_scratchIndex.last().offset >= before)
            m_scratchIndex.removeLast();
        m_scratchBytes = before;
    }
    m_logBuffer.clear();
    return result;
}

qint64 ChartManager::scratchLimitBytes()
{
    int mb = Config::VorlaSettings::intValue(QStringLiteral("SignalChart/ScratchLimitMB"), kDefaultScratchLimitMB);
    if (mb <= 0)
        mb = kDefaultScratchLimitMB;
    // Widened before the multiplication: the default of 256 gives 268435456, but from 2048 on the
    // product no longer fits an int.
    return qint64(mb) * 1024 * 1024;
}

// Passes on success and lack of space as they are and turns any other result of the copy into one
// code. The copy's own code goes to detail, which may be null and is otherwise left untouched.
FileManager::ErrorCode ChartManager::saveChartAsCSV(const QString &name, const QString &dir, bool overwrite,
                                                    FileManager::ErrorCode *detail)
{
    // The copy takes what is in the scratch file, so rows still in the log buffer have to be
    // written first.
    flushData2Tmp();
    const FileManager::ErrorCode result =
        FileManager::copyFile(MyDirectories::GetTmpDirectory(), kTmpName, FileManager::CHART_TMP_FILE_EXTENSTION, dir,
                              name, FileManager::CHART_MEASURE_SET_FILE_EXTENSTION, overwrite);
    if (result == FileManager::NoError || result == FileManager::NotEnoughSpace)
        return result;
    if (detail)
        *detail = result;
    return FileManager::FileAlreadyExists; // 5: failed, the reason in detail
}

// Empties the scratch file and resets what describes its content. An old index or cache entry
// would otherwise stand for rows that are gone.
void ChartManager::clearPreviousMeasurementsFromTmp()
{
    FileManager::emptyFile(MyDirectories::GetTmpDirectory(), kTmpName, FileManager::CHART_TMP_FILE_EXTENSTION);
    syncTmp();
    m_scratchBytes = QFileInfo(tmpFilePath()).size();
    m_scratchRows = 0;
    m_scratchIndex.clear();
    m_scratchCache = ReadCache();
    // Minus infinity lets the first row logged set the time, whatever its value.
    m_lastRowTime = -std::numeric_limits<double>::infinity();
}

// ---- loading --------------------------------------------------------------

// Reads a measurement text in one pass, line by line, in steps: the header, the
// column line (the series are added then), then the rows into each series' points.
// Only whole lines count: a last line without its line end is left out.
class MeasurementReader
{
public:
    // After Continue the caller has to call step again; the other two end the reading.
    enum Result { Continue, Done, Failed };

    // Takes over the device, which must already be open. The manager has to outlive the reader,
    // and the source may be null, in which case no offset index is built.
    MeasurementReader(ChartManager &manager, std::unique_ptr<QIODevice> device,
                      QSharedPointer<ChartManager::SourceFile> source)
        : m_manager(manager)
        , m_device(std::move(device))
        , m_source(std::move(source))
        , m_size(qMax<qint64>(1, m_device->size()))
    { }

    int percent() const { return int(qBound<qint64>(0, m_device->pos() * 100 / m_size, 100)); }

    // Works until the budget is used up (negative: to the end).
    Result step(int budgetMs)
    {
        QElapsedTimer clock;
        clock.start();
        QByteArray line;
        for (int count = 0;; ++count) {
            // The clock is read once in 16 lines, the first time after 15 of them, so timing costs
            // little and a step gets on even with a tiny budget.
            if (budgetMs >= 0 && (count & 15) == 15 && clock.elapsed() >= budgetMs)
                return Continue;
            // The position before the line is read is where the row starts, which is what the
            // offset index needs.
            const qint64 offset = m_device->pos();
            if (!nextLine(line))
                return atEnd();
            // take() may move the phase on, so the phase this line was read in is kept for the
            // test below.
            const Phase before = m_phase;
            const Result r = take(line, offset);
            if (r != Continue)
                return r;
            // Making the series is a step of its own.
            if (budgetMs >= 0 && before == Columns)
                return Continue;
        }
    }

    // The series made so far lose their points (a file that fails shows nothing).
    void dropPoints()
    {
        for (const QSharedPointer<ChartManager::Trace> &t : qAsConst(m_traces)) {
            t->points.clear();
            t->summary.clear();
        }
    }

private:
    enum Phase { Header, Columns, Rows };

    // readLine keeps the line end, so an empty result means that nothing is left, while an empty
    // line arrives as a lone line end and returns true with an empty text.
    bool nextLine(QByteArray &line)
    {
        line = m_device->readLine();
        if (line.isEmpty() || !line.endsWith('\n'))
            return false;
        line.chop(1);
        return true;
    }

    Result atEnd()
    {
        // The text ended before its column line, so there are no series to show.
        if (m_phase != Rows)
            return Failed;
        // A file saved before any row was drawn loads as empty series; the axes stay.
        if (m_haveRow) {
            m_manager.setXMax(m_lastTime, true);
            if (m_haveRange) {
                // A fifth of room beyond each extreme, away from the data whatever
                // its sign, so that both extremes are inside the axis.
                m_manager.setYMax(std::ceil(m_maximum >= 0 ? m_maximum * 1.2 : m_maximum * 0.8), true);
                m_manager.setYMin(std::floor(m_minimum >= 0 ? m_minimum * 0.8 : m_minimum * 1.2), true);
            }
        }
        // Rows are appended without marking the traces; the updateSeries(false) that follows the
        // reading goes by this mark.
        for (const QSharedPointer<ChartManager::Trace> &t : qAsConst(m_traces))
            t->dirty = true;
        return Done;
    }

    Result take(const QByteArray &line, qint64 offset)
    {
        switch (m_phase) {
        case Header:
            if (line.isEmpty()) {
                // m_header holds the lines before the empty one, so its size is the index of the
                // empty line that readHeader expects.
                if (!m_manager.readHeader(m_header, m_header.size(), m_channels))
                    return Failed;
                m_phase = Columns;
            } else {
                m_header.append(QString::fromUtf8(line));
            }
            return Continue;
        case Columns:
            return columns(QString::fromUtf8(line)) ? (m_phase = Rows, Continue) : Failed;
        case Rows:
            return row(line, offset) ? Continue : Failed;
        }
        return Failed;
    }

    // Makes a series, a trace and a legend entry for each column. Columns and channel lines are
    // matched by position, not by name. If a series cannot be made, the traces made before it are
    // already in m_traces, where dropPoints reaches them.
    bool columns(const QString &line)
    {
        QStringList names = line.split(QLatin1Char(';'));
        names.removeFirst();
        // Every column needs its channel line.
        if (names.size() > m_channels.size())
            return false;
        m_columns = names.size();
        for (int i = 0; i < names.size(); ++i) {
            QString name = names.at(i) + kLogSuffix;
            // A name already taken is changed and then compared with the series that follow. With
            // A_LOG and A_LOG_0 in the chart in this order, a column A ends up as A_LOG_1.
            const int count = m_manager.getSeriesCount();
            for (int index = 0; index < count; ++index) {
                const QXYSeries *existing = m_manager.getSeries(index);
                if (existing && existing->name() == name)
                    name = ChartManager::generateNewName(name);
            }
            QXYSeries *added = m_manager.addSeries(name);
            if (!added)
                return false;
            auto trace = QSharedPointer<ChartManager::Trace>::create();
            trace->name = name;
            trace->series = added;
            // Field 0 of a row is the time, so the first value column is field 1.
            trace->column = i + 1;
            trace->source = m_source;
            trace->points.setMaxColumns(m_manager.maxColumns());
            m_traces.append(trace);
            // The manager and the reader share the trace: rows appended through m_traces reach
            // m_loaded too, and the trace lives on when the reader is gone.
            m_manager.m_loaded.append(trace);
            const QSharedPointer<ChartData> &channel = m_channels.at(i);
            channel->setname(name);
            m_manager.m_legendModel->addCharData(name, channel->getplcVariableName(), channel->getMask(),
                                                 channel->getMultiplier(), channel->getOffset(), false,
                                                 channel->getDate());
        }
        return true;
    }

    // Takes a row whole or not at all: the values are parsed into m_values before one is appended,
    // so the series keep the same number of points. A missing field or one that is no number fails
    // the load; fields beyond the columns are ignored.
    bool row(const QByteArray &line, qint64 offset)
    {
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() < m_columns + 1)
            return false;
        bool ok = false;
        const double t = fields.at(0).toDouble(&ok);
        if (!ok)
            return false;
        m_values.resize(m_columns);
        for (int k = 0; k < m_columns; ++k) {
            const double v = fields.at(k + 1).toDouble(&ok);
            if (!ok)
                return false;
            m_values[k] = v;
            // One range serves all columns, as they share the Y axis. The first value seeds it;
            // starting from 0 would pull 0 into a range of 50 to 60.
            if (!m_haveRange) {
                m_maximum = m_minimum = v;
                m_haveRange = true;
            }
            m_maximum = qMax(m_maximum, v);
            m_minimum = qMin(m_minimum, v);
        }
        for (int k = 0; k < m_columns; ++k)
            m_traces.at(k)->append(t, m_values.at(k));
        if (m_source && m_rows % ChartManager::kIndexEvery == 0)
            m_source->index.append(ChartManager::RowIndexEntry {t, offset});
        ++m_rows;
        m_lastTime = t;
        m_haveRow = true;
        return true;
    }

    ChartManager &m_manager;
    std::unique_ptr<QIODevice> m_device;
    QSharedPointer<ChartManager::SourceFile> m_source;
    // Has to stay declared after m_device: members are initialised in declaration order, and this
    // one asks m_device for its size. It is at least 1, so that percent() can divide by it for an
    // empty file.
    qint64 m_size;
    Phase m_phase = Header;
    QStringList m_header;
    QList<QSharedPointer<ChartData>> m_channels;
    QList<QSharedPointer<ChartManager::Trace>> m_traces;
    QVector<double> m_values;
    int m_columns = 0;
    qint64 m_rows = 0;
    bool m_haveRange = false;
    bool m_haveRow = false;
    double m_maximum = 0;
    double m_minimum = 0;
    double m_lastTime = 0;
};

// Uses a reader of its own and runs it to the end in this call, so m_reader stays null and
// isLoading() false. The null source leaves the traces without a file to read rows back from.
bool ChartManager::loadCSV(const QString &content)
{
    if (m_reader)
        return false;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(content.toUtf8());
    if (!buffer->open(QIODevice::ReadOnly))
        return false;
    MeasurementReader reader(*this, std::move(buffer), {});
    const bool ok = reader.step(-1) == MeasurementReader::Done;
    if (!ok)
        reader.dropPoints();
    updateSeries(false);
    return ok;
}

bool ChartManager::loadMeasurementFile(const QString &path)
{
    if (m_reader)
        return false;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    auto source = QSharedPointer<SourceFile>::create();
    source->path = path;
    m_reader = std::make_shared<MeasurementReader>(*this, std::move(file), source);
    if (!m_loadTimer) {
        m_loadTimer = new QTimer(this);
        // With an interval of 0 the next step runs as soon as the event loop has dealt with what
        // is pending, so the window stays responsive during a load.
        m_loadTimer->setInterval(0);
        connect(m_loadTimer, &QTimer::timeout, this, [this] {
            if (!m_reader)
                return;
            const MeasurementReader::Result r = m_reader->step(kLoadStepMs);
            if (r == MeasurementReader::Continue)
                emit loadProgress(m_reader->percent());
            else
                finishLoad(r == MeasurementReader::Done, true);
        });
    }
    emit loadProgress(0);
    m_loadTimer->start();
    return true;
}

// The order matters: the points are dropped while the reader still holds the traces, and the
// reader is released before loadFinished, so that a receiver may start the next load at once.
void ChartManager::finishLoad(bool ok, bool report)
{
    if (m_loadTimer)
        m_loadTimer->stop();
    if (!ok && m_reader)
        m_reader->dropPoints();
    m_reader.reset();
    updateSeries(false);
    if (!report)
        return;
    if (ok)
        emit loadProgress(100);
    emit loadFinished(ok);
}

void ChartManager::cancelLoad()
{
    if (!m_reader)
        return;
    finishLoad(false, false);
}

namespace {

// A number of a row's field; false when it is none.
bool parseNumber(const char *&at, const char *end, double &value)
{
    // from_chars ignores the locale and needs no terminating zero, so it can work inside the
    // chunk. On failure the position stays where it was.
    const std::from_chars_result r = std::from_chars(at, end, value);
    if (r.ec != std::errc() || r.ptr == at)
        return false;
    at = r.ptr;
    return true;
}

} // namespace

// The offset must be the start of a row, such as an index entry gives. Points are added to out
// without clearing it, and a column without a value in the span gets no entry.
void ChartManager::readRows(QIODevice &device, qint64 offset, const QList<int> &columns, double from, double to,
                            QHash<int, QVector<QPointF>> &out)
{
    if (!device.seek(offset))
        return;
    int last = 0;
    for (int c : columns)
        last = qMax(last, c);
    // Indexed by field number, so slot 0, the time's place, stays unused.
    QVector<double> fields(last + 1);
    QVector<bool> have(last + 1);
    QByteArray chunk;
    QByteArray carry;
    bool done = false;
    while (!done) {
        // Reads up to 262144 bytes and puts them behind the start of a row that the last chunk cut
        // off.
        chunk = carry + device.read(1 << 18);
        carry.clear();
        if (chunk.isEmpty())
            break;
        const char *at = chunk.constData();
        const char *const stop = at + chunk.size();
        while (at < stop) {
            const char *eol = static_cast<const char *>(memchr(at, '\n', size_t(stop - at)));
            if (!eol) {
                // A row without its line end: the rest of it comes with the next
                // chunk, or it is the file's incomplete last line.
                if (device.atEnd())
                    done = true;
                else
                    carry = QByteArray(at, int(stop - at));
                break;
            }
            // One row: t;v1;v2;... Fields that are no number are left out, as a
            // row too short for a column is for that column.
            const char *p = at;
            at = eol + 1;
            double t = 0;
            if (!parseNumber(p, eol, t))
                continue;
            // The first row at or past the end stops the reading, so the cost depends on the span
            // and not on the length of the file.
            if (t >= to) {
                done = true;
                break;
            }
            if (t < from)
                continue;
            int field = 0;
            // Cleared for each row, or a field missing here would take its value from the row
            // before.
            std::fill(have.begin(), have.end(), false);
            // Stops at the highest field asked for. In 2.000;5.100;x;7.300 field 2 is no number:
            // columns 1 and 3 get a point at 2.000, column 2 none.
            while (p < eol && *p == ';' && field < last) {
                ++p;
                ++field;
                double v = 0;
                if (parseNumber(p, eol, v)) {
                    fields[field] = v;
                    have[field] = true;
                }
                while (p < eol && *p != ';')
                    ++p;
            }
            for (int c : columns)
                if (c > 0 && c <= last && have.at(c))
                    out[c].append(QPointF(t, fields.at(c)));
        }
        if (device.atEnd() && carry.isEmpty())
            break;
    }
}

// Reads the channel lines before emptyLineIndex into channels. A line without exactly five fields
// or with a bad number fails, and channels then keeps those read before it. A header without
// channel lines succeeds and adds nothing.
bool ChartManager::readHeader(const QStringList &lines, int emptyLineIndex, QList<QSharedPointer<ChartData>> &channels)
{
    const QString date = emptyLineIndex > 0 ? lines.value(0) : QString();
    for (int i = 2; i < emptyLineIndex && i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(';'));
        if (fields.size() != 5)
            return false;
        bool maskOk = false;
        bool multiplierOk = false;
        bool offsetOk = false;
        const int mask = readChartMask(fields.at(3), &maskOk);
        const double multiplier = fields.at(1).toDouble(&multiplierOk);
        const double offset = fields.at(2).toDouble(&offsetOk);
        if (!maskOk || !multiplierOk || !offsetOk)
            return false;
        channels.append(QSharedPointer<ChartData>::create(nullptr, fields.at(0), fields.at(4), mask, multiplier, offset,
                                                          false, date));
    }
    return true;
}

// Counts up a number after the last underscore or adds _0 where there is none: A_LOG gives
// A_LOG_0, which gives A_LOG_1. The sum is 64 bits wide, so 2147483647 still goes up by one.
QString ChartManager::generateNewName(const QString &name)
{
    QStringList parts = name.split(QLatin1Char('_'));
    const QString last = parts.takeLast();
    QString prefix;
    for (const QString &part : qAsConst(parts))
        prefix += part + QLatin1Char('_');
    bool ok = false;
    const qint64 n = last.toInt(&ok, 10);
    if (ok)
        return prefix + QString::number(n + 1);
    return prefix + last + QStringLiteral("_0");
}

} // namespace Diagnosis
