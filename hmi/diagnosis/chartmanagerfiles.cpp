// The measurement-file side of the chart manager: the scratch recording file, its
// header and rows, saving it as a measurement file and loading one back.
#include "chartmanager.h"

#include <QDateTime>
#include <QDebug>
#include <QPointF>

#include <cmath>

QT_CHARTS_USE_NAMESPACE

namespace Diagnosis {

namespace {
const QString kTmpName = QStringLiteral("chartMeasureTmp");
const QString kLogSuffix = QStringLiteral("_LOG");
const int kFlushThreshold = 10000;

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

FileManager::ErrorCode ChartManager::createHeader(const QList<QSharedPointer<ChartData>> &channels)
{
    QString header = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('\n');
    header += QStringLiteral("Name;Multiplier;Offset;Mask[HEX];plcName\n");
    for (const QSharedPointer<ChartData> &c : channels) {
        header += c->getName() + QLatin1Char(';') + QString::number(c->getMultiplier(), 'g', 6) + QLatin1Char(';') +
                  QString::number(c->getOffset(), 'g', 6) + QLatin1Char(';') + writeChartMask(c->getMask()) +
                  QLatin1Char(';') + c->getplcVariableName() + QLatin1Char('\n');
    }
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
    header.chop(1);
    header += QLatin1Char('\n');
    return FileManager::saveFile(MyDirectories::GetTmpDirectory(), kTmpName, header, FileManager::CreateOrTruncate,
                                 FileManager::CHART_TMP_FILE_EXTENSTION, nullptr, false);
}

void ChartManager::logData(const QVector<double> &sets)
{
    if (sets.isEmpty())
        return;
    const int n = m_seriesList.size();
    m_logBuffer += numberText(sets.first()) + QLatin1Char(';');
    int j = 1;
    for (int i = 1; i < sets.size(); ++i) {
        if (j == n) {
            m_logBuffer += numberText(sets.at(i)) + QLatin1Char('\n');
            j = 0;
        } else {
            m_logBuffer += numberText(sets.at(i)) + QLatin1Char(';');
            ++j;
        }
    }
    if (m_logBuffer.length() > kFlushThreshold) {
        const FileManager::ErrorCode result = flushData2Tmp();
        if (result == FileManager::NotEnoughSpace)
            emit notEnoughSpace();
        else if (result != FileManager::NoError)
            qDebug().noquote() << QStringLiteral("void ChartManager::logData(const QVector<double>& sets) says: ") +
                                      QStringLiteral("Can't flush new Data to tmp file");
    }
}

FileManager::ErrorCode ChartManager::flushData2Tmp()
{
    const FileManager::ErrorCode result = FileManager::appendToFile(
        MyDirectories::GetTmpDirectory(), kTmpName + FileManager::CHART_TMP_FILE_EXTENSTION, m_logBuffer);
    m_logBuffer.clear();
    return result;
}

FileManager::ErrorCode ChartManager::saveChartAsCSV(const QString &name, const QString &dir, bool overwrite,
                                                    FileManager::ErrorCode *detail)
{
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

void ChartManager::clearPreviousMeasurementsFromTmp()
{
    FileManager::emptyFile(MyDirectories::GetTmpDirectory(), kTmpName, FileManager::CHART_TMP_FILE_EXTENSTION);
    syncTmp();
}

bool ChartManager::loadCSV(const QString &content)
{
    QStringList lines = content.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    lines.removeLast();
    const int emptyLine = lines.indexOf(QString());
    if (emptyLine < 0)
        return false;
    QList<QSharedPointer<ChartData>> channels;
    if (!readHeader(lines, emptyLine, channels))
        return false;
    return readContent(lines, emptyLine + 1, channels);
}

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
        channels.append(QSharedPointer<ChartData>::create(nullptr, fields.at(0), fields.at(4), mask, multiplier,
                                                          offset, false, date));
    }
    return true;
}

bool ChartManager::readContent(const QStringList &lines, int columnLineIndex, QList<QSharedPointer<ChartData>> &channels)
{
    if (columnLineIndex >= lines.size())
        return false;
    QStringList columns = lines.at(columnLineIndex).split(QLatin1Char(';'));
    columns.removeFirst();
    // Every column needs its channel line.
    if (columns.size() > channels.size())
        return false;

    QVector<QPointer<QXYSeries>> series;
    QVector<QVector<QPointF>> points(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        QString name = columns.at(i) + kLogSuffix;
        const int count = getSeriesCount();
        for (int index = 0; index < count; ++index) {
            const QXYSeries *existing = getSeries(index);
            if (existing && existing->name() == name)
                name = generateNewName(name);
        }
        QXYSeries *added = addSeries(name);
        if (!added)
            return false;
        series.append(added);
        const QSharedPointer<ChartData> &channel = channels.at(i);
        channel->setname(name);
        m_legendModel->addCharData(name, channel->getplcVariableName(), channel->getMask(), channel->getMultiplier(),
                                   channel->getOffset(), false, channel->getDate());
    }

    bool haveRange = false;
    double maximum = 0;
    double minimum = 0;
    double lastTime = 0;
    bool haveRow = false;
    for (int line = columnLineIndex + 1; line < lines.size(); ++line) {
        const QStringList fields = lines.at(line).split(QLatin1Char(';'));
        if (fields.size() < columns.size() + 1)
            return false;
        bool ok = false;
        const double t = fields.at(0).toDouble(&ok);
        if (!ok)
            return false;
        for (int k = 0; k < columns.size(); ++k) {
            const double v = fields.at(k + 1).toDouble(&ok);
            if (!ok)
                return false;
            points[k].append(QPointF(t, v));
            if (!haveRange) {
                maximum = minimum = v;
                haveRange = true;
            }
            maximum = qMax(maximum, v);
            minimum = qMin(minimum, v);
        }
        lastTime = t;
        haveRow = true;
    }

    // A file saved before any row was drawn loads as empty series; the axes stay.
    if (haveRow) {
        setXMax(lastTime, true);
        if (haveRange) {
            setYMax(std::trunc(maximum * 1.2), true);
            setYMin(std::trunc(minimum * 0.8), true);
        }
    }
    for (int k = 0; k < series.size(); ++k)
        if (series.at(k))
            series.at(k)->replace(points.at(k));
    return true;
}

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
