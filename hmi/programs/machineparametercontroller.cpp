#include "hmi/programs/machineparametercontroller.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/machineparameters.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

#include <QDebug>
#include <QMetaObject>

namespace HMI_Controls {

namespace {

using V = HMI::VWVariables;

// The request codes of byControlVisu.
constexpr uchar kRead = 1;
constexpr uchar kWriteFirst = 2;
constexpr uchar kWriteLast = 3;

bool isRequestCode(uchar code)
{
    return code >= kRead && code <= kWriteLast;
}

} // namespace

CMachineParameterController::ExecutionRecord CMachineParameterController::m_paramCurrentExec;

CMachineParameterController::CMachineParameterController(HMI::IMainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    m_timerExecution.setSingleShot(true);
    m_timerExecution.setInterval(Config::Constants::Timeout_ParameterExecution_Failed);
    connect(&m_timerExecution, &QTimer::timeout, this, &CMachineParameterController::m_timerExecution_Timeout);
}

CMachineParameterController::~CMachineParameterController()
{
    m_timerExecution.stop();
    clearExecutionList();
}

void CMachineParameterController::setExecutionTimeout(int ms)
{
    m_timerExecution.setInterval(ms);
}

void CMachineParameterController::clearExecutionList()
{
    qDeleteAll(m_executionList);
    m_executionList.clear();
}

// ---- the execution list -------------------------------------------------------------

void CMachineParameterController::addParameterToExecutionList(Parameters::MachineParam *param)
{
    if (!param)
        return;
    // A line of the file that could not be read holds no parameter: it would reach
    // the PLC as id 0.
    if (param->isMalformed()) {
        qCWarning(lcPrograms).noquote()
            << QStringLiteral("MachineParameterController: unreadable parameter line of module %1 not sent")
                   .arg(param->getModul());
        return;
    }
    // A copy: the caller's record may be gone before its entry runs.
    m_executionList.append(
        new Parameters::MachineParam(param->getId(), param->getValue(), param->getState(), param->getModul()));
}

void CMachineParameterController::addParameterToExecutionList(uchar byModul, uchar id, int value, uchar state)
{
    m_executionList.append(new Parameters::MachineParam(id, value, state, byModul));
}

void CMachineParameterController::executeParameter()
{
    if (!m_executionList.isEmpty())
        executeParameterOfExecutionList();
}

void CMachineParameterController::executeParameter(Parameters::MachineParam *param)
{
    addParameterToExecutionList(param);
    executeParameter();
}

void CMachineParameterController::executeParameter(uchar byModul, uchar id, int value, uchar state)
{
    addParameterToExecutionList(byModul, id, value, state);
    executeParameter();
}

void CMachineParameterController::executeParameterList(QList<Parameters::MachineParam *> params)
{
    for (Parameters::MachineParam *param : qAsConst(params))
        addParameterToExecutionList(param);
    executeParameter();
}

void CMachineParameterController::executeParameterOfExecutionList()
{
    if (m_executionList.isEmpty())
        return;
    emit execution_startetd();
    // The signal's receivers may have changed the list.
    if (m_executionList.isEmpty())
        return;

    const Parameters::MachineParam *head = m_executionList.first();
    m_paramCurrentExec.valid = true;
    m_paramCurrentExec.modul = head->getModul();
    m_paramCurrentExec.id = head->getId();
    m_paramCurrentExec.value = head->getValue();
    m_paramCurrentExec.state = head->getState();
    const ExecutionRecord record = m_paramCurrentExec;

    // Every write drains the reports of the link: until the request code is out,
    // a reported status is the answer to no request of this entry.
    m_bPreparingRequest = true;
    if (isRequestCode(record.state)) {
        // A status left from the request before would hide an equal answer.
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byStatusPLC(0);
    }
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byModul(record.modul);
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byParameterNr(record.id);

    if (record.state == 0) {
        m_bPreparingRequest = false;
        OnExecutionFinished(ExecutionOk);
        return;
    }
    if (!isRequestCode(record.state)) {
        // No request exists for this state: the entry ends here and the list with it.
        m_bPreparingRequest = false;
        OnExecutionFinished(ExecutionUndefinedStatus);
        return;
    }
    if (record.state != kRead)
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_diDataWrite(record.value);
    // The answer may arrive inside the write of the request code: the timer runs
    // and the record is in place before it.
    m_bPreparingRequest = false;
    m_timerExecution.start();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byControlVisu(record.state);
}

void CMachineParameterController::OnExecutionFinished(uchar code)
{
    m_timerExecution.stop();

    if (code == ExecutionOk) {
        if (m_paramCurrentExec.valid && m_paramCurrentExec.state == kRead) {
            V::setParameter_Value(V::getCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_diDataRead());
            V::setParameter_State(V::getCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byStatusPLC());
        }
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byStatusPLC(0);
    }

    const QString result = resultText(code);
    if (code != 0 && code != ExecutionOk) {
        QString message = result;
        if (m_paramCurrentExec.valid) {
            message = tr("Executing parameter failed!")
                + QStringLiteral("\n Par:%1 ID:%2 \n %3")
                      .arg(m_paramCurrentExec.modul)
                      .arg(m_paramCurrentExec.id)
                      .arg(result);
        }
        clearExecutionList();
        m_window.showErrorMessage(message);
        return;
    }

    if (m_executionList.isEmpty()) {
        emit execution_finished();
        return;
    }
    delete m_executionList.takeFirst();
    if (m_executionList.isEmpty()) {
        emit execution_finished();
        return;
    }
    // The next head starts from the event loop, so that entries never nest inside
    // the writes of the one before.
    QMetaObject::invokeMethod(this, &CMachineParameterController::executeParameterOfExecutionList,
                              Qt::QueuedConnection);
}

QString CMachineParameterController::resultText(uchar code)
{
    switch (code) {
    case 0:
    case ExecutionOk:
        return QStringLiteral("Execution_OK");
    case ExecutionTimeout:
        return QStringLiteral("Execution Timeout");
    case ExecutionReadError:
        return QStringLiteral("Execution PLC DataReadError");
    case ExecutionWriteError:
        return QStringLiteral("Execution PLC DataWriteError");
    default:
        return QStringLiteral("Execution undefined PLC Status");
    }
}

// ---- reports of the home page -------------------------------------------------------

void CMachineParameterController::m_itemserverControlByVisu_Change()
{
    // The PLC keeps the last request code: reported at a start or again while
    // nothing is requested, it must not start a time-out of nothing.
    if (m_executionList.isEmpty())
        return;
    if (isRequestCode(V::getCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byControlVisu()))
        m_timerExecution.start();
}

void CMachineParameterController::m_itemserverStatusPLC_Change()
{
    if (m_bPreparingRequest)
        return;
    const uchar status = V::getCh1_ELxx_PLC_Application_GV_VISU_V_ModulParameterRW_byStatusPLC();
    switch (status) {
    case 0:
        return;
    case 1:
    case 2:
        OnExecutionFinished(ExecutionOk);
        return;
    case ExecutionReadError:
        OnExecutionFinished(ExecutionReadError);
        return;
    case ExecutionWriteError:
        OnExecutionFinished(ExecutionWriteError);
        return;
    default:
        OnExecutionFinished(ExecutionUndefinedStatus);
        return;
    }
}

void CMachineParameterController::m_varinControl_ChangedByEditing(uchar byModul, uchar id, int iValue, uchar state)
{
    QString line = QStringLiteral("Intern Execute: Modul= %1 , ID= %2, Value_Write= %3, Control= %4 ")
                       .arg(byModul)
                       .arg(id)
                       .arg(iValue)
                       .arg(state);
    HMI::CLogMessage::LogEichung(line);
}

void CMachineParameterController::m_timerExecution_Timeout()
{
    OnExecutionFinished(ExecutionTimeout);
}

// ---- the execution timer -----------------------------------------------------------

bool CMachineParameterController::getExecutionTimerState()
{
    return m_timerExecution.isActive();
}

int CMachineParameterController::getExecutionTimerRemainginTime()
{
    return m_timerExecution.isActive() ? m_timerExecution.remainingTime() : -1;
}

void CMachineParameterController::startExecutionTimer()
{
    m_timerExecution.start();
}

void CMachineParameterController::stopExecutionTimer()
{
    m_timerExecution.stop();
}

} // namespace HMI_Controls
