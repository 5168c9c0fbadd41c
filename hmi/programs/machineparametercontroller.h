#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace HMI {
class IMainWindow;
}

namespace Parameters {
class MachineParam;
}

namespace HMI_Controls {

// Executes single machine parameters on the PLC, one after the other, through the
// PLC's block V_ModulParameterRW: module, number and (for a write) the value first,
// the request code in byControlVisu last; the PLC answers in byStatusPLC. The home
// page reports every change of byControlVisu and byStatusPLC to the two item
// slots. An entry ends with its answer or when the execution timer runs out.
//
// The execution list holds copies that the controller owns, so a caller may drop
// its record at once.
class CMachineParameterController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMachineParameterController)
public:
    // Result codes of an entry's end.
    enum ExecutionResult : uchar {
        ExecutionOk = 1,
        ExecutionTimeout = 10,
        ExecutionReadError = 11,
        ExecutionWriteError = 12,
        ExecutionUndefinedStatus = 14,
    };

    CMachineParameterController(HMI::IMainWindow &window, QObject *parent = nullptr);
    ~CMachineParameterController() override;

    // Append a copy of the record (its numbers as they are, module included), or a
    // record made of the values.
    void addParameterToExecutionList(Parameters::MachineParam *param);
    void addParameterToExecutionList(uchar byModul, uchar id, int value, uchar state);
    // Starts the head of the list, when there is one.
    void executeParameter();
    void executeParameter(Parameters::MachineParam *param);
    void executeParameter(uchar byModul, uchar id, int value, uchar state);
    void executeParameterList(QList<Parameters::MachineParam *> params);

    // Starts the head of the list.
    void executeParameterOfExecutionList();
    // Ends the entry under execution with the result code.
    void OnExecutionFinished(uchar code);

    Q_INVOKABLE bool getExecutionTimerState();
    // The milliseconds left, -1 while the timer does not run.
    Q_INVOKABLE int getExecutionTimerRemainginTime();
    Q_INVOKABLE void startExecutionTimer();
    Q_INVOKABLE void stopExecutionTimer();

    // The number of entries waiting or under execution.
    int executionListCount() const { return m_executionList.size(); }
    // The time-out of one entry in ms (Config::Constants::Timeout_ParameterExecution_Failed).
    void setExecutionTimeout(int ms);
    int executionTimeout() const { return m_timerExecution.interval(); }

    // The record whose execution started last; valid is false before the first start.
    struct ExecutionRecord
    {
        bool valid = false;
        uchar modul = 0;
        uchar id = 0;
        int value = 0;
        uchar state = 0;
    };
    static ExecutionRecord parameterUnderExecution() { return m_paramCurrentExec; }
    // Forgets the record under execution (tests start each case without one).
    static void clearParameterUnderExecution() { m_paramCurrentExec = ExecutionRecord(); }

    // The text of a result code.
    static QString resultText(uchar code);

public slots:
    // The home page: byControlVisu changed.
    void m_itemserverControlByVisu_Change();
    // The home page: byStatusPLC changed.
    void m_itemserverStatusPLC_Change();
    // The internal service page: the block's control field was edited by hand.
    void m_varinControl_ChangedByEditing(uchar byModul, uchar id, int iValue, uchar state);
    void m_timerExecution_Timeout();

signals:
    void execution_startetd();
    void execution_finished();

private:
    void clearExecutionList();

    HMI::IMainWindow &m_window;
    QList<Parameters::MachineParam *> m_executionList;
    QTimer m_timerExecution;
    // True while a request is being prepared, before its request code is written:
    // a status reported then is an old one and belongs to no request.
    bool m_bPreparingRequest = false;

    static ExecutionRecord m_paramCurrentExec;
};

} // namespace HMI_Controls
