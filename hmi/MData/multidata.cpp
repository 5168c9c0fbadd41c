#include "multidata.h"

namespace MData {

QVector<qint32> MultiData::ariMultiData(31, 0);
QString MultiData::strBezPowerR1A1 = QStringLiteral("DB");
QString MultiData::strStatus_VS_Info;
QString MultiData::strStatus_Leim_DG;
QString MultiData::strStatus_VS_DG;
QString MultiData::strStatus_DG_Kappen;
QString MultiData::strStatus_DG_ER;
QString MultiData::strStatus_Bearbeitung_KA;
QString MultiData::strStatus_Bearbeitung_ER;
QString MultiData::strStatus_DG_Kantenzufuhr;
QString MultiData::m_strLogMessage;
QString MultiData::strVerstellmotoren_IstPos;
QString MultiData::strVerstellmotoren_Imax;
QString MultiData::strReglerR1Spannung;
QString MultiData::strReglerR2Spannung;
QString MultiData::strReglerR3Spannung;
QString MultiData::strReglerR4Spannung;
QString MultiData::strReglerR5Spannung;
QString MultiData::strReglerR6Spannung;
QString MultiData::strMessage;
QList<Program::ER2M_Diagnose *> MultiData::m_listER2M_Log;
QHash<VoltCurrMDataReader::ControllerVoltages, double> MultiData::axisControllerVoltages;
QHash<VoltCurrMDataReader::ControllerCurrents, double> MultiData::axisControllerCurrents;

MultiData::MultiData(QObject *parent)
    : QObject(parent)
{
}

MultiData::~MultiData() = default;

void MultiData::MultiDataAuswerten()
{
}

void MultiData::ClearMultiData()
{
}

} // namespace MData
