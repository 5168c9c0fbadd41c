#include "betriebsstundenline.h"

#include "constants.h"

namespace BetriebhUtil {

QVector<quint64> BetriebsstundenLine::ardwData_BS(Config::Constants::ciLaengeBS_PLC_Data, 0);
QString BetriebsstundenLine::strMessage;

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
