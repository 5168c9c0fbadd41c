/*
 * Stores a channel's settings exactly as passed, without checks; the chart model passes a null
 * parent because its shared pointers own the records.
 */
#include "hmi/diagnosis/chartdata.h"

namespace Diagnosis {

ChartData::ChartData(QObject *parent, const QString &name, const QString &plcVariableName, int mask, double multiplier,
                     double offset, bool plot, const QString &date)
    : QObject(parent)
    , m_name(name)
    , m_plcVariableName(plcVariableName)
    , m_mask(mask)
    , m_multiplier(multiplier)
    , m_offset(offset)
    , m_plot(plot)
    , m_date(date)
{ }

} // namespace Diagnosis
