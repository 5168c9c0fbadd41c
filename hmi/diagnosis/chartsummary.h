#pragma once

#include <QPointF>
#include <QVector>

#include <array>

namespace Diagnosis {

// The minimum and maximum of one series per bucket of fixed time width, at a few
// widths (10 s, 100 s, 1000 s), updated as the points arrive. A view over a wide old
// span takes its points from here instead of reading the span back from the file:
// each bucket keeps the point with the smallest and the one with the largest value,
// so every extreme of the series stays exact at every width.
//
// Memory: 32 bytes a bucket, about 1.1 % of a raw point's count at 10 Hz; 24 hours of
// one series take about 0.3 MB (8 series: 2.5 MB).
class ChartSummary
{
public:
    static constexpr int kLevels = 3;

    void clear();
    void append(double t, double v);

    // The bucket width of a level, in seconds; level 0 is the finest.
    static double width(int level);
    // How many buckets of the level hold points of [from, to).
    int bucketCount(int level, double from, double to) const;
    // The points of the buckets that meet [from, to), in time order, whole (a
    // bucket's points may lie before from or after to); end becomes the end of the
    // last such bucket (from when there is none).
    void appendRange(int level, QVector<QPointF> &out, double from, double to, double &end) const;
    bool isEmpty() const { return m_levels[0].isEmpty(); }
    qint64 bytes() const;

private:
    struct Bucket
    {
        qint64 key = 0;
        QPointF min;
        QPointF max;
    };
    // The buckets of a level in key order: the first one at or after key.
    static int lowerBound(const QVector<Bucket> &buckets, qint64 key);
    std::array<QVector<Bucket>, kLevels> m_levels;
};

} // namespace Diagnosis
