/*
 * Turns live PLC values into rows of doubles for a chart. Channels are registered by unique name,
 * start hands out one chart record per channel together with a pointer to the member queue, and
 * each timer tick then reads, masks and scales the value of every channel into that queue.
 * Records, channels and row values share one order, so a consumer finds the value of record i at
 * place i + 1 of a row, after the time. The queue lives as long as the sampler does.
 */
#include "hmi/diagnosis/plcvariablesampler.h"

#include "hmi/plcdata/appservice.h"

#include <cmath>
#include <limits>

namespace Diagnosis {

namespace {
const QString kSymbolPrefix = QStringLiteral("Application.GV_Visu");
const QString kLiveDate = QStringLiteral("live");
} // namespace

PLCVariableSampler::PLCVariableSampler(QObject *parent, int sampletime_ms)
    : QObject(parent)
    , m_sampletime_ms(sampletime_ms)
{ }

bool PLCVariableSampler::addChannel(const QString &name, double multiplier, double offset, int mask,
                                    const QString &plcVariableName)
{
    // The setters and removeChannel find a channel by name, so a second one of the same name could
    // not be reached.
    if (find(name))
        return false;
    m_channels.append(QSharedPointer<Channel>::create(name, multiplier, offset, mask, plcVariableName));
    return true;
}

void PLCVariableSampler::clear()
{
    if (m_channels.isEmpty())
        return;
    m_channels.clear();
    m_queue.clear();
}

bool PLCVariableSampler::start(QList<QSharedPointer<ChartData>> &channelsOut, QQueue<double> *&queueOut)
{
    if (m_channels.isEmpty())
        return false;
    m_queue.clear();
    queueOut = &m_queue;

    channelsOut.clear();
    for (const QSharedPointer<Channel> &c : qAsConst(m_channels))
        channelsOut.append(QSharedPointer<ChartData>::create(nullptr, c->name, c->plcVariableName, c->mask,
                                                             c->multiplier, c->offset, false, kLiveDate));

    // Deleting the old timer first keeps a restart from leaving two timers that both fill the
    // queue.
    delete m_timer;
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &PLCVariableSampler::ontimeout);

    // The clock restarts before the first row, so that row carries a time near 0 and the next
    // follows one interval later.
    m_elapsed.restart();
    ontimeout();
    m_timer->start(static_cast<int>(m_sampletime_ms));
    return true;
}

void PLCVariableSampler::stop()
{
    if (m_timer)
        m_timer->stop();
}

bool PLCVariableSampler::setSampeltime_ms(int ms)
{
    if (isRunning())
        return false;
    m_sampletime_ms = ms;
    return true;
}

int PLCVariableSampler::getSampeltime_ms() const
{
    return static_cast<int>(m_sampletime_ms);
}

QSharedPointer<Channel> PLCVariableSampler::find(const QString &name) const
{
    for (const QSharedPointer<Channel> &c : m_channels)
        if (c->name == name)
            return c;
    return {};
}

void PLCVariableSampler::removeChannel(const QString &name)
{
    for (int i = 0; i < m_channels.size(); ++i) {
        if (m_channels.at(i)->name == name) {
            m_channels.removeAt(i);
            return;
        }
    }
}

void PLCVariableSampler::setMultiplier(const QString &name, double multiplier)
{
    if (const QSharedPointer<Channel> c = find(name))
        c->multiplier = multiplier;
}

void PLCVariableSampler::setOffset(const QString &name, double offset)
{
    if (const QSharedPointer<Channel> c = find(name))
        c->offset = offset;
}

qint32 PLCVariableSampler::rawValue(const QVariant &value)
{
    if (!value.isValid())
        return 0;
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Float:
    case QMetaType::Double: {
        // Rounding comes before the limits: 2.5 gives 3 and -2.5 gives -3, while 1e12 ends at
        // 2147483647. NaN passes no comparison and has to be caught first, since casting it to an
        // integer is undefined.
        const double d = std::round(value.toDouble());
        if (std::isnan(d))
            return 0;
        if (d >= static_cast<double>(std::numeric_limits<qint32>::max()))
            return std::numeric_limits<qint32>::max();
        if (d <= static_cast<double>(std::numeric_limits<qint32>::min()))
            return std::numeric_limits<qint32>::min();
        return static_cast<qint32>(d);
    }
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // The low 32 bits, so that a mask sees the bits of a DWORD.
        return static_cast<qint32>(static_cast<quint32>(value.toULongLong() & 0xffffffffULL));
    case QMetaType::QString: {
        bool ok = false;
        const int n = value.toString().toInt(&ok, 10);
        return ok ? n : 0;
    }
    default:
        return 0;
    }
}

double PLCVariableSampler::channelValue(const Channel &channel, qint32 raw)
{
    double x = raw;
    // A mask reduces the value to a flag before scaling: raw 6 with mask 4 gives 1, raw 3 with
    // mask 4 gives 0.
    if (channel.mask != 0)
        x = (raw & channel.mask) != 0 ? 1 : 0;
    return channel.apply(x);
}

void PLCVariableSampler::ontimeout()
{
    m_queue.enqueue(static_cast<double>(m_elapsed.elapsed()));
    for (const QSharedPointer<Channel> &c : qAsConst(m_channels)) {
        // The tag is a copy, so the conversion for the lookup leaves the channel's own variable
        // name unchanged.
        QString tag = c->plcVariableName;
        if (tag.startsWith(kSymbolPrefix))
            tag = AppService::convertToOldTag(tag);
        m_queue.enqueue(channelValue(*c, rawValue(AppService::getValue(tag))));
    }
}

} // namespace Diagnosis
