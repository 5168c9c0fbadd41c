#pragma once

#include "hmi/diagnosis/channel.h"
#include "hmi/diagnosis/chartdata.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QSharedPointer>
#include <QTimer>
#include <QVariant>

namespace Diagnosis {

// Samples the channels of a recording from the HMI's copy of the PLC values at a
// fixed interval. Each tick appends one row to the sample queue: the milliseconds
// since start, then one value per channel. The chart manager drains the queue on
// the same (GUI) thread, so the queue has no lock; keep the sampler on that thread.
class PLCVariableSampler : public QObject
{
    Q_OBJECT
public:
    PLCVariableSampler(QObject *parent, int sampletime_ms);

    // False, and nothing added, when a channel of that name exists.
    bool addChannel(const QString &name, double multiplier, double offset, int mask, const QString &plcVariableName);
    // Removes all channels and empties the queue; does nothing without channels.
    void clear();
    // Fills channelsOut with one record per channel, hands out the queue, takes the
    // first row at once and starts the timer. False without channels.
    bool start(QList<QSharedPointer<ChartData>> &channelsOut, QQueue<double> *&queueOut);
    void stop();
    // False, and no change, while running.
    bool setSampeltime_ms(int ms);
    int getSampeltime_ms() const;

    void removeChannel(const QString &name);
    void setMultiplier(const QString &name, double multiplier);
    void setOffset(const QString &name, double offset);

    bool isRunning() const { return m_timer && m_timer->isActive(); }

    // The raw value of a PLC value as a signed 32-bit integer: bool 0/1, floating
    // point rounded to nearest (limited to the int range), integers by their low 32
    // bits, a whole decimal text its number; anything else 0.
    static qint32 rawValue(const QVariant &value);
    // The recorded value of one channel from a raw value: masked, then scaled.
    static double channelValue(const Channel &channel, qint32 raw);

private slots:
    void ontimeout();

private:
    QSharedPointer<Channel> find(const QString &name) const;

    QTimer *m_timer = nullptr;
    double m_sampletime_ms = 100;
    QElapsedTimer m_elapsed;
    QList<QSharedPointer<Channel>> m_channels;
    QQueue<double> m_queue;
};

} // namespace Diagnosis
