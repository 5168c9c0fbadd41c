/*
 * Stops the PLC and clears its retain memory, asks the operator OK/Cancel questions, and restarts
 * or ends the program. Stopping goes from the init script through a wait to a forced kill, and the
 * process list, not the result of either command, decides whether it worked. Questions are
 * asynchronous: askQuestion() hands over the box and returns, and the slot that later gets the
 * answer has to pass it through takeAnswer() before acting. The restart runs through such a
 * question, then a notice, then a timer.
 */
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/CommonCore/Common/inputdrop.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"
#include "updater/Backend/chomescreen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace {

// Serves both the process lookup and killall, so the two look for the same name.
const QString kPlcProcess = QStringLiteral("codesyscontrol");
const QString kRetainDevice = QStringLiteral("/dev/kv-fram0");

} // namespace

// Blocks the caller for about ms milliseconds while timers and repaints still run. Slots can
// therefore run in the middle of a caller such as StopPLCProcess().
void CHomeScreen::waitProcessingEvents(int ms)
{
    // The busy indicator keeps turning; the operator cannot start anything meanwhile.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        // The sleep is cut to the time left: with ms = 2000 and 1996 elapsed it is 4 ms. At 2003
        // elapsed the difference is -3, and the lower bound makes it 0 before the cast to
        // unsigned, which would otherwise give an enormous sleep.
        QThread::msleep(quint64(qBound<qint64>(0, ms - timer.elapsed(), 10)));
    }
}

// Returns true once the process is gone, whatever became of the retain memory; the result of the
// erase is only logged.
bool CHomeScreen::StopPLCProcess()
{
    report(QStringLiteral("UpdatingCodesys"), tr("UpdatingCodesys"), true, true, false);
    report(QStringLiteral("StoppingThePlc..."), tr("StoppingThePlc") + Language::dotDotDot, true, true, false);

    const Platform::ProcessResult script = Platform::System::runTool(
        Platform::panelPath(QStringLiteral("/etc/init.d/S90codesys")), {QStringLiteral("stop")},
        Platform::ProcessOptions::withTimeout(m_iStopScriptTimeoutMs));
    // A script that fails to start or hangs is reported but does not end the stop, because the
    // kill below may still succeed.
    if (!script.started || script.timedOut)
        report(QStringLiteral("CouldNotStopPlc"), tr("CouldNotStopPlc"), true, true, false);

    report(QStringLiteral("WaitingForPLC..."), tr("WaitingForPLC") + Language::dotDotDot, true, true, false);
    waitProcessingEvents(m_iPlcWaitMs);

    if (HMI::CHelper::checkIfProcessIsRunning_ByName(kPlcProcess)) {
        report(QStringLiteral("TerminatingPlcClient"), tr("TerminatingPlcClient"), true, true, false);
        const Platform::ProcessResult kill = Platform::System::runTool(
            QStringLiteral("sudo"), {QStringLiteral("killall"), QStringLiteral("-9"), kPlcProcess},
            Platform::ProcessOptions::withTimeout(m_iStopScriptTimeoutMs));
        // The outcome of killall is not needed, since the process list is read again after the
        // wait.
        Q_UNUSED(kill)
        report(QStringLiteral("WaitingForPLC..."), tr("WaitingForPLC") + Language::dotDotDot, true, true, false);
        waitProcessingEvents(m_iPlcKillWaitMs);
    }

    if (HMI::CHelper::checkIfProcessIsRunning_ByName(kPlcProcess)) {
        report(QStringLiteral("CouldNotStopPlc"), tr("CouldNotStopPlc"), true, true, false);
        return false;
    }

    report(QStringLiteral("PlcStopped"), tr("PlcStopped"), true, true, false);

    // Reached only when the process is no longer found; a PLC that survives the kill leaves the
    // retain memory untouched.
    switch (Platform::System::eraseDevice(kRetainDevice, m_bRetainMayBeRegularFile)) {
    case Platform::System::EraseResult::Erased:
        break;
    case Platform::System::EraseResult::Missing:
        qCWarning(lcUpdater) << "PLC retain memory not found, nothing erased:" << Platform::panelPath(kRetainDevice);
        break;
    case Platform::System::EraseResult::NotADevice:
        qCWarning(lcUpdater) << "PLC retain memory is no device, nothing erased:" << Platform::panelPath(kRetainDevice);
        break;
    case Platform::System::EraseResult::Failed:
        qCWarning(lcUpdater) << "PLC retain memory could not be erased:" << Platform::panelPath(kRetainDevice);
        break;
    }

    waitProcessingEvents(m_iAfterEraseWaitMs);
    return true;
}

void CHomeScreen::m_ibPLCStop_Click()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    if (!accessGranted())
        return;
    const bool stopped = StopPLCProcess();
    // The stop button disappears after a success and stays for another try after a failure.
    m_controlPropertyData.insert(QStringLiteral("m_ibPLCStop.visible"), !stopped);
}

void CHomeScreen::askQuestion(const QString &text, quint64 &pending, void (CHomeScreen::*slot)(int))
{
    strMessage = text;
    const quint64 id = ++m_questionSerial;
    const QPointer<CHomeScreen> self(this);
    // Points into this object, so the lambda tests self before it reads through the pointer.
    quint64 *const question = &pending;
    // The box answers a question still pending (this one's predecessor too) with -1
    // before it shows this one.
    HMI::CMessageBoxDialog::ask(text, tr("AboutDlgHeader"), HMI::OKCancel, [self, question, id, slot](int answer) {
        if (!self || *question != id)
            return;
        // Marks the question being answered for the length of the slot call only, which is how
        // takeAnswer() tells an answer from a direct call of the public slot.
        self->m_answeringQuestion = id;
        (self.data()->*slot)(answer);
        if (self)
            self->m_answeringQuestion = 0;
    });
    // Set after ask() because a predecessor using the same variable is answered during that call
    // and must still find its own id there.
    pending = id;
}

bool CHomeScreen::takeAnswer(quint64 &pending, int answer, const char *enabledKey)
{
    // Only the answer given to the pending question counts, and only once.
    if (!pending || pending != m_answeringQuestion)
        return false;
    // Cleared before the answer is looked at, so Cancel and -1 use up the question as well. The
    // access check follows because the log-in may have changed while the box was open.
    pending = 0;
    return answer == HMI::AnswerOK && accessGranted(enabledKey);
}

void CHomeScreen::rebootMachineSequence()
{
    if (!accessGranted())
        return;
    askQuestion(tr("ProcessCompletedRestartNow"), m_rebootQuestion, &CHomeScreen::onAccepted_RebootMachine);
}

void CHomeScreen::onAccepted_RebootMachine(int answer)
{
    if (!takeAnswer(m_rebootQuestion, answer))
        return;

    // Whichever way this notice is closed, the panel restarts.
    strMessage = tr("UnplugUsb");
    const QPointer<CHomeScreen> self(this);
    HMI::CMessageBoxDialog::ask(strMessage, tr("AboutDlgHeader"), HMI::OK, [self](int) {
        if (self)
            self->startRestartTimer(1000);
    });
}

void CHomeScreen::restartTheMachineWithTimer(int timeDelayIn_ms)
{
    if (!accessGranted())
        return;
    startRestartTimer(timeDelayIn_ms);
}

// Has no guard of its own; its callers check access first.
void CHomeScreen::startRestartTimer(int timeDelayIn_ms)
{
    deleteInstaller();
    ::sync();
    // With this as context object, the restart is dropped if the screen is destroyed during the
    // delay.
    QTimer::singleShot(timeDelayIn_ms, this, &CHomeScreen::restartTheMachine);
}

void CHomeScreen::restartTheMachine()
{
    if (!Platform::System::reboot())
        qCCritical(lcUpdater) << "Restart of the panel refused or failed";
}

void CHomeScreen::closeApplikation()
{
    ::sync();
    report(QStringLiteral("Close Application"), tr("Close Application"), true, true, false);
    // Only asks the event loop to end, so control returns to the caller first.
    QCoreApplication::exit(0);
}
