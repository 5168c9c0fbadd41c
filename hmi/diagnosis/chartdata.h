#pragma once

#include <QObject>
#include <QString>

namespace Diagnosis {

// One channel of the signal chart: the PLC variable it samples and how.
// Records are held by shared pointer only and have no QObject parent.
class ChartData : public QObject
{
    Q_OBJECT
public:
    ChartData(QObject *parent, const QString &name, const QString &plcVariableName, int mask, double multiplier,
              double offset, bool plot, const QString &date);

    QString getName() const { return m_name; }
    void setname(const QString &name) { m_name = name; }
    QString getplcVariableName() const { return m_plcVariableName; }
    void setPlcVariableName(const QString &name) { m_plcVariableName = name; }
    int getMask() const { return m_mask; }
    void setMask(int mask) { m_mask = mask; }
    double getMultiplier() const { return m_multiplier; }
    void setMultiplier(double multiplier) { m_multiplier = multiplier; }
    double getOffset() const { return m_offset; }
    void setOffset(double offset) { m_offset = offset; }
    bool getPlot() const { return m_plot; }
    void setPlot(bool plot) { m_plot = plot; }
    QString getDate() const { return m_date; }
    void setDate(const QString &date) { m_date = date; }

private:
    QString m_name;
    QString m_plcVariableName;
    int m_mask = 0;
    double m_multiplier = 1.0;
    double m_offset = 0.0;
    bool m_plot = false;
    QString m_date;
};

} // namespace Diagnosis
