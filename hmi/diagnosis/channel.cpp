/*
 * Keeps a channel's settings and scales samples linearly: with multiplier 0.5 and offset 10, apply
 * turns 200 into 110, ignoring mask.
 */
#include "hmi/diagnosis/channel.h"

namespace Diagnosis {

Channel::Channel(const QString &name_, double multiplier_, double offset_, int mask_, const QString &plcVariableName_)
    : QObject(nullptr)
    , name(name_)
    , multiplier(multiplier_)
    , offset(offset_)
    , mask(mask_)
    , plcVariableName(plcVariableName_)
{ }

double Channel::apply(double x) const
{
    return offset + x * multiplier;
}

} // namespace Diagnosis
