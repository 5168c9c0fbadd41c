/*
 * Stores the upper limit of the nozzle temperature field as the smaller of the caller's maximum
 * and a machine parameter.
 */
#include "hmi/home/homescreen.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/constants.h"

namespace {

// Module 1: the highest target temperature of the hot-air nozzle.
constexpr quint8 byPLC1_020_LW_ZLSOMAX = 75;

} // namespace

void CHomeScreen::setTavrinDueseMaxTemp(unsigned short max)
{
    const qint32 limit = Parameters::ParameterAccess::Get(Config::Constants::Par01, byPLC1_020_LW_ZLSOMAX);
    // With max 500 and a parameter of 450, 450 is stored.
    m_controlPropertyMap.insert(QStringLiteral("myVarIn020_LW_ZL_TempD.LimitMax"),
                                int(qint32(max) < limit ? qint32(max) : limit));
}
