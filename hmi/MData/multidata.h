#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

namespace Program {
class ER2M_Diagnose;
}

namespace MData {

// Decodes the voltage and current values of the axis controllers.
class VoltCurrMDataReader
{
public:
    enum ControllerVoltages : int {};
    enum ControllerCurrents : int {};
};

// The PLC's multi-data telegram: status and diagnosis texts, currents, voltages,
// software and hardware versions.
class MultiData : public QObject
{
    Q_OBJECT
public:
    explicit MultiData(QObject *parent = nullptr);
    ~MultiData() override;

    // Evaluates the last telegram read from the PLC.
    void MultiDataAuswerten();
    // Deletes the kept diagnosis records.
    static void ClearMultiData();

    static QVector<qint32> ariMultiData;
    static QString strBezPowerR1A1;
    static QString strStatus_VS_Info;
    static QString strStatus_Leim_DG;
    static QString strStatus_VS_DG;
    static QString strStatus_DG_Kappen;
    static QString strStatus_DG_ER;
    static QString strStatus_Bearbeitung_KA;
    static QString strStatus_Bearbeitung_ER;
    static QString strStatus_DG_Kantenzufuhr;
    static QString m_strLogMessage;
    static QString strVerstellmotoren_IstPos;
    static QString strVerstellmotoren_Imax;
    static QString strReglerR1Spannung;
    static QString strReglerR2Spannung;
    static QString strReglerR3Spannung;
    static QString strReglerR4Spannung;
    static QString strReglerR5Spannung;
    static QString strReglerR6Spannung;
    static QString strMessage;
    static QList<Program::ER2M_Diagnose *> m_listER2M_Log;
    static QHash<VoltCurrMDataReader::ControllerVoltages, double> axisControllerVoltages;
    static QHash<VoltCurrMDataReader::ControllerCurrents, double> axisControllerCurrents;
};

} // namespace MData
