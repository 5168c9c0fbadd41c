// The test run on the PLC with its per-step handshake, and the automatic diagnosis
// that runs a diagnosis program unattended and ends with a backup onto a stick.

#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/plctags.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/testlauf.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QDebug>

#include <exception>
#include <memory>

namespace {

const QString kStepTag = QString::fromLatin1(HMI::PlcTag::V_Maschine_Testlauf_wSchritt);
const QString kAcknowledgeTag = QString::fromLatin1(HMI::PlcTag::V_Maschine_Testlauf_wSchritt_Rx);
const QString kSelectedIndex = QStringLiteral("m_listTestlauf.SelectedIndex");
const QString kEnableButtons = QStringLiteral("enableButtons");
const QString kAutoDiagnose = QStringLiteral("autoDiagnose");
const QString kLogInfo = QStringLiteral("m_lblLogInfo.Text");

// The number of diagnosis values every step carries (entries 0 to 9).
constexpr int kDiagnosisValues = 10;
// The last selected row index at which a step is acknowledged within the program;
// from the next one on the run is saved and a new program begun first.
constexpr int kListLimit = 9999;

using V = HMI::VWVariables;

// A value divided by the divisor in fixed-point notation, right-aligned in 8
// characters, "." as decimal point whatever the locale.
QString scaled(qint32 value, double divisor, int decimals)
{
    return decimals == 3 ? QString::asprintf("%8.3f", value / divisor) : QString::asprintf("%8.2f", value / divisor);
}

QString hex(qint32 value)
{
    return QString::number(quint32(value), 16);
}

QString text(const char *key)
{
    return CServiceMaintainenceScreen::tr(key);
}

} // namespace

// ---- the run -------------------------------------------------------------------

void CServiceMaintainenceScreen::setDiagnosisTimeout(int milliseconds)
{
    m_diagnosisTimer.setInterval(milliseconds);
}

void CServiceMaintainenceScreen::TestlaufWeiter()
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bTestlaufWeiter(true);
}

void CServiceMaintainenceScreen::StartTestlauf()
{
    if (m_diagnosisState == DiagnosisState::RUNNING)
        return;
    m_controlPropertyData.insert(kEnableButtons, false);
    ReadDefSchrittTexte();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlTestlauf(true);
    setDiagnosisState(DiagnosisState::RUNNING);
}

void CServiceMaintainenceScreen::StopTestlauf()
{
    m_controlPropertyData.insert(kEnableButtons, true);
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlTestlauf(false);
    switch (m_diagnosisState) {
    case DiagnosisState::RUNNING:
        setDiagnosisState(DiagnosisState::FINISHED);
        break;
    case DiagnosisState::NOTHINGTODO:
    case DiagnosisState::FAILED:
        break;
    case DiagnosisState::IDLE:
        setDiagnosisState(DiagnosisState::CANCELED);
        break;
    case DiagnosisState::FINISHED:
    case DiagnosisState::SAVING:
    case DiagnosisState::SAVED:
    case DiagnosisState::CANCELED:
        setDiagnosisState(DiagnosisState::FAILED);
        break;
    }
    // A diagnosis that ended otherwise than at its last step must not turn the next
    // manual run into an automatic one.
    m_controlPropertyData.insert(kAutoDiagnose, false);
}

quint16 CServiceMaintainenceScreen::plcStepNumber()
{
    return quint16(AppService::getValue(kStepTag).toLongLong() & 0xFFFF);
}

namespace {

// The acknowledgement as "plcData" holds it: the PLC's value, since a lost write is
// put back and every symbol is in the cyclic list.
bool acknowledgementArrived(quint16 step)
{
    const QVariant value = AppService::getValue(kAcknowledgeTag);
    return !value.isValid() || quint16(value.toLongLong() & 0xFFFF) == step;
}

int cyclePeriod()
{
    PlcClient *client = AppService::getPlcClient();
    void *list = AppService::getCycList();
    return client && list ? int(qBound<unsigned long>(20, client->CycGetUpdateRate(list), 10000)) : 300;
}

} // namespace

bool CServiceMaintainenceScreen::acknowledgementDelivered() const
{
    // The PLC's answer to our own write; for a new step number also a wSchritt_Rx
    // that holds it. A repeated step finds wSchritt_Rx holding it from the step
    // before, so there only the answer counts.
    return m_acknowledgementAnswered || (!m_acknowledgementRepeated && acknowledgementArrived(m_acknowledgedStep));
}

void CServiceMaintainenceScreen::acknowledgeStep(quint16 step)
{
    m_acknowledgedStep = step;
    m_acknowledgementRepeated = acknowledgementArrived(step);
    m_acknowledgementAnswered = AppService::setValue(kAcknowledgeTag, QVariant(int(step)));
    // The PLC waits for the acknowledgement and never repeats its step.
    if (acknowledgementDelivered())
        m_acknowledgeTimer.stop();
    else if (!m_acknowledgeTimer.isActive())
        m_acknowledgeTimer.start(cyclePeriod());
}

void CServiceMaintainenceScreen::repeatAcknowledgement()
{
    const bool runEnded = m_diagnosisState != DiagnosisState::RUNNING
        || !V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlTestlauf();
    if (runEnded || plcStepNumber() != m_acknowledgedStep || acknowledgementDelivered()) {
        m_acknowledgeTimer.stop();
        return;
    }
    qCDebug(lcMachineConfig).noquote()
        << QStringLiteral("Test run: step %1 acknowledged again").arg(m_acknowledgedStep);
    m_acknowledgementAnswered = AppService::setValue(kAcknowledgeTag, QVariant(int(m_acknowledgedStep)));
    if (acknowledgementDelivered())
        m_acknowledgeTimer.stop();
}

bool CServiceMaintainenceScreen::saveRunWithoutDialog()
{
    softKey0OnClick();
    return saveRequestedRun();
}

void CServiceMaintainenceScreen::m_stateitemserverAddLine_Change(QVariant value)
{
    // Every notification restarts the time-out, also one without a step.
    m_diagnosisTimer.start();

    qint64 averageStepMs = 0;
    if (m_stepElapsedTimer.isValid()) {
        const qint64 elapsed = m_stepElapsedTimer.elapsed();
        m_totalStepSeconds += double(elapsed) / 1000.0;
        m_stepDurations.append(quint64(elapsed));
        while (m_stepDurations.size() > 10)
            m_stepDurations.removeFirst();
        quint64 sum = 0;
        for (quint64 duration : m_stepDurations)
            sum += duration;
        averageStepMs = qint64(sum / quint64(m_stepDurations.size()));
        m_stepElapsedTimer.restart();
    }

    if (value.toUInt() == 0)
        return;

    try {
        if (!V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlTestlauf()) {
            StopTestlauf();
        } else {
            // Held here until the list takes it, so that an exception on the way
            // leaves nothing behind.
            auto record = std::make_unique<Program::Testlauf>();
            const quint16 step = plcStepNumber();
            ReadSchrittTexte(QString::number(step));

            auto readFailed = [this](const QString &reason) {
                setDiagnosisState(DiagnosisState::FAILED);
                QString first = QStringLiteral("FServiceWartung: m_stateitemserverAddLine_Change! ") + reason;
                HMI::CLogMessage::LogEichung(first);
                QString second = Platform::currentLocalDateTime().toString(QStringLiteral("hh:mm:ss"));
                HMI::CLogMessage::LogEichung(second);
            };
            try {
                const QVector<int> values = V::getCh1_ELxx_PLC_Application_GV_VISU_arDiagnoseData();
                if (values.size() < kDiagnosisValues)
                    readFailed(QStringLiteral("arDiagnoseData holds fewer than 10 entries"));
                else
                    ariDiagnoseData = values;
            } catch (const std::exception &e) {
                readFailed(QString::fromLocal8Bit(e.what()));
            }
            const QVector<qint32> &d = ariDiagnoseData;

            record->setTimeLog(Platform::currentLocalDateTime().toString(QStringLiteral("hh:mm:ss")));
            record->setBezeichnung(m_KeyText);
            record->setA(QString::number(d.at(1)));
            record->setB(QString::number(d.at(2)));
            record->setC(QString::number(d.at(3)));
            record->setD(QString::number(d.at(4)));
            record->setE(QString::number(d.at(5)));
            record->setF(QString::number(d.at(6)));
            record->setG(QString::number(d.at(7)));

            const QString progress = QStringLiteral("%1 / %2").arg(d.at(8)).arg(d.at(9));
            m_controlPropertyData.insert(kLogInfo, progress);

            if (step >= 601 && step <= 999) {
                for (auto set : {&Program::Testlauf::setA, &Program::Testlauf::setB, &Program::Testlauf::setC,
                                 &Program::Testlauf::setD, &Program::Testlauf::setE, &Program::Testlauf::setF,
                                 &Program::Testlauf::setG})
                    (record.get()->*set)(QString());
            } else if (step >= 3001 && step <= 4999) {
                record->setA(scaled(d.at(1), 100, 2));
                record->setB(scaled(d.at(2), 100, 2));
                for (auto set : {&Program::Testlauf::setC, &Program::Testlauf::setD, &Program::Testlauf::setE,
                                 &Program::Testlauf::setF, &Program::Testlauf::setG})
                    (record.get()->*set)(QString());
            } else if (step >= 5000 && step <= 5299) {
                record->setA(scaled(d.at(1), 100, 2));
                record->setB(scaled(d.at(2), 100, 2));
                record->setC(scaled(d.at(3), 100, 2));
                record->setD(scaled(d.at(4), 100, 2));
                record->setE(step >= 5120 && step <= 5200 ? scaled(d.at(5), 100, 2)
                                                          : QString::asprintf("%g", double(d.at(5))));
                record->setF(scaled(d.at(6), 100, 2));
                record->setG(QString());
            } else if (step >= 6001 && step <= 6499) {
                record->setBezeichnung(m_KeyText + progress);
                if (d.at(1) >= 8001 && d.at(1) <= 8999) {
                    record->setB(hex(d.at(2)));
                    record->setC(hex(d.at(3)));
                } else if (d.at(1) >= 10001 && d.at(1) <= 10999) {
                    record->setB(hex(d.at(2)));
                }
                record->setG(scaled(d.at(7), 1000000, 3).replace(QLatin1Char('.'), QLatin1Char(',')));
            }

            if (step != 1) {
                AddTestlaufItem(record.release());
                setSelection(m_listViewData.size() - 1);
            }

            // The mode as it was at this step: a stop below switches it off.
            const bool autoDiagnose = m_controlPropertyData.value(kAutoDiagnose).toBool();
            const qint32 counter = d.at(8);
            const qint32 total = d.at(9);
            if (total == 0 && autoDiagnose) {
                setDiagnosisState(DiagnosisState::NOTHINGTODO);
                StopTestlauf();
                return;
            }
            qCDebug(lcMachineConfig) << "Diagnosis:" << counter << "/" << total;
            const qint64 remaining = (qint64(total) - qint64(counter)) * averageStepMs / 1000;
            showDiagnosisText(QStringLiteral("%1. %2. %3: %4 s. %5: %6 s.")
                                  .arg(text("DiagRunning"), text("DontUseMachine"), text("RemainingTime"))
                                  .arg(remaining)
                                  .arg(text("ElapsedTime"))
                                  .arg(QString::number(m_totalStepSeconds, 'f', 1)));
            if (autoDiagnose && counter == total) {
                StopTestlauf();
                saveRunWithoutDialog();
                m_controlPropertyData.insert(kAutoDiagnose, false);
            }
        }

        // Beyond the list limit the run so far is kept in its file and a new program
        // takes the next rows. A run that cannot be saved (a manual run has no name)
        // keeps its rows and ends as failed after its one message, as a time-out does,
        // instead of growing without end. The step is acknowledged either way, since
        // the PLC waits for it.
        if (selection() > kListLimit
            && V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlTestlauf()) {
            if (saveRunWithoutDialog()) {
                NewProgram();
            } else {
                setDiagnosisState(DiagnosisState::FAILED);
                StopTestlauf();
            }
        }
        acknowledgeStep(plcStepNumber());
    } catch (const std::exception &e) {
        setDiagnosisState(DiagnosisState::FAILED);
        QString message = QStringLiteral("ex.Message: ") + QString::fromLocal8Bit(e.what());
        HMI::CLogMessage::LogCode(message);
    }
}

// ---- the diagnosis state machine ---------------------------------------------

void CServiceMaintainenceScreen::toggleDiagnosisTimers(bool on)
{
    if (on) {
        m_stepElapsedTimer.start();
        m_diagnosisTimer.start();
    } else {
        m_stepElapsedTimer.invalidate();
        m_diagnosisTimer.stop();
    }
}

void CServiceMaintainenceScreen::showDiagnosisText(const QString &message)
{
    m_home.setServiceDiagnoseInfo(message);
}

QString CServiceMaintainenceScreen::lastInsertedStickLabel() const
{
    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    return usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB()).getLabel();
}

void CServiceMaintainenceScreen::disconnectStickWait()
{
    disconnect(&m_home.usbManagement(), &ExternalStorage::usbManagement::usbLabelListChanged, this,
               &CServiceMaintainenceScreen::handleDiagnosisBackupUSB);
}

void CServiceMaintainenceScreen::handleDiagnosisState()
{
    // Only a finished run waits for a stick; a later run must not be backed up
    // when one arrives.
    if (m_diagnosisState != DiagnosisState::FINISHED)
        disconnectStickWait();

    switch (m_diagnosisState) {
    case DiagnosisState::IDLE:
        toggleDiagnosisTimers(false);
        break;
    case DiagnosisState::RUNNING:
        m_totalStepSeconds = 0;
        m_stepDurations.clear();
        showDiagnosisText(
            QStringLiteral("%1. %2. %3.").arg(text("DiagRunning"), text("DontUseMachine"), text("WaitingForPLC")));
        toggleDiagnosisTimers(true);
        break;
    case DiagnosisState::FINISHED: {
        toggleDiagnosisTimers(false);
        ExternalStorage::usbManagement &usb = m_home.usbManagement();
        if (usb.getUsbLabelList().isEmpty()) {
            connect(&usb, &ExternalStorage::usbManagement::usbLabelListChanged, this,
                    &CServiceMaintainenceScreen::handleDiagnosisBackupUSB, Qt::UniqueConnection);
            showDiagnosisText(QStringLiteral("%1. %2.").arg(text("DiagFinished"), text("BackupMediaRequest")));
        } else {
            setDiagnosisState(DiagnosisState::SAVING);
        }
        break;
    }
    case DiagnosisState::SAVING:
        showDiagnosisText(
            QStringLiteral("%1 (%2: %3) ...").arg(text("DiagSaving"), text("Geraet"), lastInsertedStickLabel()));
        // The text shows before the archive keeps the event loop busy.
        QTimer::singleShot(m_diagnosisBackupDelayMs, this, &CServiceMaintainenceScreen::handleSaveUsbAfterDiagnosis);
        break;
    case DiagnosisState::SAVED:
        showDiagnosisText(QStringLiteral("%1 (%2)").arg(text("DiagSaved"), lastInsertedStickLabel()));
        break;
    case DiagnosisState::CANCELED:
        toggleDiagnosisTimers(false);
        showDiagnosisText(QStringLiteral("%1.").arg(text("DiagCanceled")));
        break;
    case DiagnosisState::FAILED:
        toggleDiagnosisTimers(false);
        showDiagnosisText(text("DiagError"));
        break;
    case DiagnosisState::NOTHINGTODO:
        toggleDiagnosisTimers(false);
        showDiagnosisText(text("DiagNothingToDo"));
        break;
    }
}

void CServiceMaintainenceScreen::handleDiagnosisBackupUSB()
{
    if (m_diagnosisState != DiagnosisState::FINISHED) {
        disconnectStickWait();
        return;
    }
    if (m_home.usbManagement().getUsbLabelList().isEmpty())
        return;
    disconnectStickWait();
    setDiagnosisState(DiagnosisState::SAVING);
}

void CServiceMaintainenceScreen::handleSaveUsbAfterDiagnosis()
{
    // A cancel or a new run within the wait ends the diagnosis without a backup.
    if (m_diagnosisState != DiagnosisState::SAVING)
        return;
    setDiagnosisState(HMI::CHelper::BackupData() ? DiagnosisState::SAVED : DiagnosisState::FAILED);
}

void CServiceMaintainenceScreen::handleDiagnosisTimeout()
{
    qCDebug(lcMachineConfig).noquote() << "Diagnosis timeout.";
    if (m_diagnosisState != DiagnosisState::RUNNING)
        return;
    setDiagnosisState(DiagnosisState::FAILED);
    StopTestlauf();
}

// ---- start of the automatic diagnosis -------------------------------------------

void CServiceMaintainenceScreen::startServiceDiagnoseNeu()
{
    m_controlPropertyData.insert(kAutoDiagnose, true);
    softKey2OnClick();
}

void CServiceMaintainenceScreen::startServiceDiagnoseReadLog()
{
    m_ibReadLogClick();
}

void CServiceMaintainenceScreen::m_ibReadLogClick()
{
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(
        word | Config::Constants::uiMaskDiagnose_ReadLog_Vorwahl);
}

void CServiceMaintainenceScreen::startServiceDiagnoseStart()
{
    softKey3OnClick();
}
