#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include "hmi/MData/voltcurrmdatareader.h"

#include <functional>

namespace Program {
class ER2M_Diagnose;
}

namespace MData {

// The PLC's multi-data telegram: status and diagnosis texts, currents, voltages,
// software and hardware versions. The home page calls m_sisMultiData_Change when the
// PLC announces a telegram; the evaluator reads the array, evaluates it by its kind
// (element 0) and emits EventNewData(true). Every result is class data, so that the
// setup popup, the servo page and the options page read it without a reference.
class MultiData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(MultiData)
public:
    explicit MultiData(QObject *parent = nullptr);
    ~MultiData() override;

    // The new value of the status byte: a non-zero value reads and evaluates the
    // telegram, 0 (or a value that is no number) does nothing.
    Q_INVOKABLE void m_sisMultiData_Change(QVariant value);

    // Evaluates the last telegram read from the PLC.
    void MultiDataAuswerten();
    // Nothing to prepare; kept for the screens that call it when they are built.
    static void InitMultiData();
    // The number of elements of a telegram.
    static int getCiLaengeMultiData();
    // Deletes the kept diagnosis records.
    static void ClearMultiData();

    // Corner-rounding diagnosis: compares the telegram positions first to last with
    // the records offset + first to offset + last of the diagnosis list.
    static void m_ER2M_Berechnung(int first, int last, int offset, QVector<int> telegram);
    // Replaces the diagnosis list by the records of "Help_ER2M_DG.txt".
    static void ReadER2MHelp();
    // Appends the record to the diagnosis list, which owns it from then on.
    static void AddER2MItem(Program::ER2M_Diagnose *item);

    // For tests only: the class data back to its start values (the diagnosis
    // records deleted), and a hook run at the start of every dispatch by kind.
    static void resetClassDataForTest();
    static void setDispatchHookForTest(std::function<void(int kind)> hook);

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

    // Currents and voltages arrive in tenths of their unit.
    static const double axisControllerCurrentPercisionMultiplier;
    static const double axisControllerVoltagePercisionMulitplier;

    // Current (128), voltage (256), hardware (0x4000) and software (0x8000) version
    // telegrams; each result replaces the previous one whole.
    static void interpretAxisControllerCurrents(const QVector<int> &telegram);
    static void interpretAxisControllerVoltages(const QVector<int> &telegram);
    // The texts in order into strReglerR1Spannung to strReglerR6Spannung; a member
    // without a text in the list becomes empty.
    static void assignAxisControllerVoltageStringToMembers(const QStringList &texts);
    static void interpretHardwareVersion(const QVector<int> &telegram);
    static void interpretSoftwareVersion(const QVector<int> &telegram);

signals:
    void EventNewData(bool newData);

private:
    static void evaluatePreMelter();
    static void evaluateEdgeFeed();
    static void evaluateTrimmingDiagnosis();
    static void evaluateCornerRoundingDiagnosis();
    static void evaluateERSetup();
    static void evaluateProcessing();
    static void evaluateGlue();
    static void evaluateSnapshot();
    static void evaluateAdjustingMotorError();
};

} // namespace MData
