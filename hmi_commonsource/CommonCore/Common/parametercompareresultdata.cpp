/*
 * Hands the parent to QObject, which then deletes the finding with it.
 */
#include "hmi_commonsource/CommonCore/Common/parametercompareresultdata.h"

namespace ParameterUtil {

CParameterCompareResultData::CParameterCompareResultData(QObject *parent)
    : QObject(parent)
{ }

} // namespace ParameterUtil
