#include "wartungutil.h"

namespace MData {

QString WartungUtil::iLastLCID = QStringLiteral("en_GB");
QString WartungUtil::strMessage;
// One counter per operating-hours value of the PLC.
QVector<quint64> WartungUtil::ardwData_Wartung(27, 0);
QList<Program::WartungSoll *> WartungUtil::m_listWartungSoll;
QList<Program::WartungIst *> WartungUtil::m_listWartungIst;
QList<Program::WartungBez *> WartungUtil::m_listWartungBez;
QList<Program::WartungHelp *> WartungUtil::m_listWartungHelp;
QDateTime WartungUtil::dateLastWartungWeek;

WartungUtil::WartungUtil(QObject *parent)
    : QObject(parent)
{
}

void WartungUtil::initialize()
{
}

void WartungUtil::WriteLastWartungDay()
{
}

} // namespace MData
