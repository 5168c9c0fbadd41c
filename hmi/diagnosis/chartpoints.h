#pragma once

#include <QPointF>
#include <QVector>

namespace Diagnosis {

// The points of one chart series in bounded memory: the latest points as they are,
// every older point folded into columns of equal time width that keep the point
// with the smallest and the one with the largest value, so that peaks stay
// visible. When there are more columns than allowed, the width doubles and
// neighbouring columns merge; memory stays bounded however long the recording.
class ChartPoints
{
public:
    static constexpr int kLatestPoints = 4000;

    explicit ChartPoints(int latestPoints = kLatestPoints);

    void clear();
    // The most columns the older points may take (at least 2).
    void setMaxColumns(int columns);
    void append(double t, double v);

    // Points appended since the last clear.
    qint64 total() const { return m_total; }
    int latestCount() const { return m_count; }
    // The i-th latest point, 0 the oldest of them.
    QPointF latest(int i) const;
    bool hasReduced() const { return !m_columns.isEmpty(); }
    // Time of the oldest latest point (the end of the reduced part).
    double latestBegin() const;
    // Time width of one reduced column.
    double columnWidth() const { return m_width; }

    // The reduced points in time order with from <= t < to, then (when latest) the
    // latest points; appended to out.
    void appendReduced(QVector<QPointF> &out, double from, double to) const;
    void appendLatest(QVector<QPointF> &out) const;
    // The latest points with t >= from.
    void appendLatestFrom(QVector<QPointF> &out, double from) const;
    // Everything: reduced, then latest.
    QVector<QPointF> points() const;

    // Reduces points in time order to at most `columns` min/max columns over
    // [from, to); returns them unchanged when they fit.
    static QVector<QPointF> reduce(const QVector<QPointF> &points, double from, double to, int columns);

private:
    struct Column
    {
        qint64 key = 0;
        QPointF min;
        QPointF max;
    };
    void fold(const QPointF &p);

    int m_capacity;
    QVector<QPointF> m_ring;
    int m_head = 0; // position of the oldest latest point
    int m_count = 0;
    QVector<Column> m_columns;
    double m_width = 0.001;
    int m_maxColumns = 2048;
    qint64 m_total = 0;
};

} // namespace Diagnosis
