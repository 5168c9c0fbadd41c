#include "betriebsstundenline.h"

namespace BetriebhUtil {

BetriebsstundenLine::BetriebsstundenLine(QObject *parent)
    : QObject(parent)
{
}

BetriebsstundenLine::~BetriebsstundenLine() = default;

QString BetriebsstundenLine::ToString()
{
    return QString();
}

} // namespace BetriebhUtil
