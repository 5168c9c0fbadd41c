/*
 * Keeps the points of one series in bounded memory: the latest ones unchanged in a ring, older
 * ones as the minimum and maximum of time columns. A new point goes into the ring and, once that
 * is full, pushes the oldest one into the columns, whose width doubles whenever there are too
 * many. Reading goes the other way round, the columns first and then the ring from its oldest
 * point. A separate static reduction thins a list of points for a view in the same way, without
 * touching the stored ones.
 */
#include "hmi/diagnosis/chartpoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Diagnosis {

namespace {

// Halves a column key rounding down: -3 gives -2 and -1 stays -1. Plain division rounds towards
// zero and would put -1 into column 0, across the time origin.
qint64 floorDiv2(qint64 k)
{
    return k >= 0 ? k / 2 : -((-k + 1) / 2);
}

qint64 columnKey(double t, double width)
{
    const double k = std::floor(t / width);
    // Casting a double outside the range of qint64 is undefined, so such keys are pinned to the
    // ends. Written with a negation so that NaN is caught too; it gets the lowest key.
    if (!(k > -9e18 && k < 9e18))
        return k > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return static_cast<qint64>(k);
}

// A column's two points in time order; one when they are the same point.
void appendColumn(QVector<QPointF> &out, const QPointF &min, const QPointF &max)
{
    if (min == max) {
        out.append(min);
    } else if (min.x() <= max.x()) {
        out.append(min);
        out.append(max);
    } else {
        out.append(max);
        out.append(min);
    }
}

} // namespace

ChartPoints::ChartPoints(int latestPoints)
    : m_capacity(qMax(2, latestPoints))
{ }

void ChartPoints::clear()
{
    m_ring.clear();
    m_head = 0;
    m_count = 0;
    m_columns.clear();
    // Back to the finest width, since fold only ever widens it. The ring's capacity and the column
    // limit stay as set.
    m_width = 0.001;
    m_total = 0;
}

void ChartPoints::setMaxColumns(int columns)
{
    // At least 2, because keys -1 and 0 stay apart however often they are halved; with a limit of
    // 1 the loop in fold would not end for them. A lower limit takes effect when fold next adds a
    // column.
    m_maxColumns = qMax(2, columns);
}

void ChartPoints::append(double t, double v)
{
    ++m_total;
    const QPointF p(t, v);
    if (m_ring.size() < m_capacity) {
        m_ring.append(p);
        ++m_count;
        return;
    }
    // The oldest latest point moves into the reduced part; the new one takes its place.
    fold(m_ring.at(m_head));
    m_ring[m_head] = p;
    // Now points at the oldest point again. With room for three, a, b, c and then d give d, b, c
    // with the head at b.
    m_head = (m_head + 1) % m_capacity;
}

void ChartPoints::fold(const QPointF &p)
{
    const qint64 key = columnKey(p.x(), m_width);
    // A point that goes back in time (a file's rows need not be ordered) joins the
    // last column: the keys stay increasing, so that doubling the width always merges.
    if (!m_columns.isEmpty() && key <= m_columns.last().key) {
        Column &c = m_columns.last();
        if (p.y() < c.min.y())
            c.min = p;
        if (p.y() > c.max.y())
            c.max = p;
        return;
    }
    m_columns.append(Column {key, p, p});
    while (m_columns.size() > m_maxColumns) {
        // Twice the width: neighbouring columns merge.
        m_width *= 2;
        int out = 0;
        for (int i = 0; i < m_columns.size(); ++i) {
            Column c = m_columns.at(i);
            // Halving the key matches doubling the width: 0.0045 is in column 4 at width 0.001 and
            // in column 2 at 0.002. The list is compacted in place, as out never passes i.
            c.key = floorDiv2(c.key);
            if (out > 0 && m_columns.at(out - 1).key == c.key) {
                Column &into = m_columns[out - 1];
                if (c.min.y() < into.min.y())
                    into.min = c.min;
                if (c.max.y() > into.max.y())
                    into.max = c.max;
            } else {
                m_columns[out++] = c;
            }
        }
        m_columns.resize(out);
    }
}

// Index 0 is the oldest point in the ring, which must not be empty.
QPointF ChartPoints::latest(int i) const
{
    return m_ring.at((m_head + i) % m_ring.size());
}

double ChartPoints::latestBegin() const
{
    return m_count > 0 ? latest(0).x() : std::numeric_limits<double>::infinity();
}

void ChartPoints::appendReduced(QVector<QPointF> &out, double from, double to) const
{
    for (const Column &c : m_columns) {
        // The earlier of its two points decides for the whole column. For a span from 10 to 20,
        // points at 19 and 21 are both taken, points at 9 and 11 neither.
        const double x = qMin(c.min.x(), c.max.x());
        if (x < from)
            continue;
        if (x >= to)
            break;
        appendColumn(out, c.min, c.max);
    }
}

void ChartPoints::appendLatest(QVector<QPointF> &out) const
{
    if (m_ring.isEmpty())
        return;
    const int at = out.size();
    out.resize(at + m_ring.size());
    QPointF *to = out.data() + at;
    // The part from the head on is older and goes first, then the wrapped part. Until the ring is
    // full the head is 0 and the second copy is empty.
    to = std::copy(m_ring.constBegin() + m_head, m_ring.constEnd(), to);
    std::copy(m_ring.constBegin(), m_ring.constBegin() + m_head, to);
}

void ChartPoints::appendLatestFrom(QVector<QPointF> &out, double from) const
{
    for (int i = 0; i < m_count; ++i) {
        const QPointF &p = m_ring.at((m_head + i) % m_ring.size());
        if (p.x() >= from)
            out.append(p);
    }
}

QVector<QPointF> ChartPoints::points() const
{
    QVector<QPointF> out;
    out.reserve(2 * m_columns.size() + m_ring.size());
    const double inf = std::numeric_limits<double>::infinity();
    appendReduced(out, -inf, inf);
    appendLatest(out);
    return out;
}

// Returns the points unchanged when they are few enough or the span is empty. Columns are counted
// from the start of the span; points beyond its edges fall into columns of their own and so are
// kept apart from those inside.
QVector<QPointF> ChartPoints::reduce(const QVector<QPointF> &points, double from, double to, int columns)
{
    if (columns < 1 || points.size() <= 2 * columns || !(to > from))
        return points;
    const double width = (to - from) / columns;
    QVector<QPointF> out;
    out.reserve(2 * columns + 2);
    qint64 key = 0;
    QPointF min;
    QPointF max;
    bool open = false;
    for (const QPointF &p : points) {
        // With a span of 0 to 10 and 5 columns the width is 2, so 2.5 and 3.9 share column 1.
        const qint64 k = columnKey(p.x() - from, width);
        if (open && k == key) {
            if (p.y() < min.y())
                min = p;
            if (p.y() > max.y())
                max = p;
            continue;
        }
        if (open)
            appendColumn(out, min, max);
        key = k;
        min = max = p;
        open = true;
    }
    // The loop writes a column when the next one starts, so the last is still to be written.
    if (open)
        appendColumn(out, min, max);
    return out;
}

} // namespace Diagnosis
