/*
 * Keeps a chart series as minimum and maximum points per time bucket at three widths, and hands
 * them back for a time range. Each appended point goes into every level, under a key derived from
 * its time. Queries turn the range ends into keys the same way and find the buckets by binary
 * search, which relies on the keys of a level strictly increasing.
 */
#include "hmi/diagnosis/chartsummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Diagnosis {

namespace {

constexpr std::array<double, ChartSummary::kLevels> kWidths {10.0, 100.0, 1000.0};

qint64 bucketKey(double t, double width)
{
    // Floor, not truncation, keeps buckets equally wide below zero: at width 10, t = 25 gives key
    // 2 and t = -5 gives key -1. The negated test also catches NaN, so the cast below stays in
    // range.
    const double k = std::floor(t / width);
    if (!(k > -9e18 && k < 9e18))
        return k > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return static_cast<qint64>(k);
}

} // namespace

void ChartSummary::clear()
{
    for (QVector<Bucket> &level : m_levels)
        level.clear();
}

double ChartSummary::width(int level)
{
    return kWidths.at(size_t(qBound(0, level, kLevels - 1)));
}

void ChartSummary::append(double t, double v)
{
    const QPointF p(t, v);
    // A point at t = 125 gets the keys 12, 1 and 0 on the three levels. Spans without points get
    // no bucket, so keys may have gaps.
    for (int l = 0; l < kLevels; ++l) {
        QVector<Bucket> &buckets = m_levels[size_t(l)];
        const qint64 key = bucketKey(t, kWidths[size_t(l)]);
        // A point that goes back in time (a file's rows need not be ordered) joins
        // the last bucket, so that the keys stay increasing.
        if (!buckets.isEmpty() && key <= buckets.last().key) {
            Bucket &b = buckets.last();
            if (v < b.min.y())
                b.min = p;
            if (v > b.max.y())
                b.max = p;
            continue;
        }
        buckets.append(Bucket {key, p, p});
    }
}

int ChartSummary::lowerBound(const QVector<Bucket> &buckets, qint64 key)
{
    const auto it =
        std::lower_bound(buckets.begin(), buckets.end(), key, [](const Bucket &b, qint64 k) { return b.key < k; });
    return int(it - buckets.begin());
}

int ChartSummary::bucketCount(int level, double from, double to) const
{
    if (!(to > from))
        return 0;
    const QVector<Bucket> &buckets = m_levels[size_t(qBound(0, level, kLevels - 1))];
    const double w = width(level);
    return lowerBound(buckets, bucketKey(to, w) + 1) - lowerBound(buckets, bucketKey(from, w));
}

void ChartSummary::appendRange(int level, QVector<QPointF> &out, double from, double to, double &end) const
{
    end = from;
    if (!(to > from))
        return;
    const QVector<Bucket> &buckets = m_levels[size_t(qBound(0, level, kLevels - 1))];
    const double w = width(level);
    const qint64 last = bucketKey(to, w);
    for (int i = lowerBound(buckets, bucketKey(from, w)); i < buckets.size(); ++i) {
        const Bucket &b = buckets.at(i);
        // The bucket that begins at to holds no point of the range.
        if (b.key > last || (b.key == last && double(b.key) * w >= to))
            break;
        // A bucket with a single point gives it once; otherwise the two extremes go out in order
        // of time.
        if (b.min == b.max) {
            out.append(b.min);
        } else if (b.min.x() <= b.max.x()) {
            out.append(b.min);
            out.append(b.max);
        } else {
            out.append(b.max);
            out.append(b.min);
        }
        // Key 3 at width 10 moves end to 40.
        end = qMax(end, double(b.key + 1) * w);
        end = qMax(end, qMax(b.min.x(), b.max.x()));
    }
}

qint64 ChartSummary::bytes() const
{
    // Counts reserved capacity, not only the buckets in use.
    qint64 n = 0;
    for (const QVector<Bucket> &level : m_levels)
        n += qint64(level.capacity()) * qint64(sizeof(Bucket));
    return n;
}

} // namespace Diagnosis
