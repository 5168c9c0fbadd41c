#include "parametercompareresultdata.h"

namespace ParameterUtil {

CParameterCompareResultData::CParameterCompareResultData(QObject *parent)
    : QObject(parent)
{
}

} // namespace ParameterUtil
