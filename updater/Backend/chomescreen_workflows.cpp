/*
 * Runs the home screen's long workflows: new installation, update by button or silently, and the
 * restoring of factory data. Installation and update follow one path: check access and machine
 * type, connect the installer's signals, test the package against its dependency file, stop the
 * PLC, then let the installer work. Signals are disconnected and the log path cleared on each way
 * out after the connect. Operator questions split a workflow in two: the click handler asks, and a
 * handler taking the answer checks again before it acts. The installer may be destroyed meanwhile,
 * so it is held in a QPointer and tested anew after longer steps.
 */
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"
#include "updater/Backend/chomescreen.h"

#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "hmi_commonsource/CommonCore/Common/inputdrop.h"
#include "updater/Backend/Misc/dependencyfilereader.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>

#include <unistd.h>

namespace {

// Configuration entry in which startUpdateSilently leaves its result for later reading: 2 for
// success, 3 for failure.
const QString kSilentUpdateKey = QStringLiteral("RUN_UPDATE_SCRIPT");

// The program file of an installed machine class below the home folder.
QString programPathOfClass(MachineType::MachineClass machineClass)
{
    switch (machineClass) {
    case MachineType::Vorla:
    case MachineType::Saw:
    case MachineType::Milling:
        return QLatin1Char('/') + MachineClassPaths::programPath(machineClass);
    default:
        // All other classes end up here. If no file exists at this path below the home folder, the
        // installation click goes ahead without asking its overwrite question.
        return QStringLiteral("/XX/XX");
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Installer signals

void CHomeScreen::connectToSignalsOfInstallUSB()
{
    // Dropping old connections first makes repeated calls harmless: with two live connections each
    // installer signal would be logged twice.
    disconnectFromSignalsOfInstallUSB();
    if (!m_pInstallUSB)
        return;
    // Direct connections run the slots inside the emit, in the emitting thread. Status and log
    // lines are thus handled before the installer takes its next step, without waiting for the
    // event loop.
    m_installerStatusConnection = connect(m_pInstallUSB, &Installation::IInstallUSB::instalUSBStatusChanged, this,
                                          &CHomeScreen::onLoggingRequested, Qt::DirectConnection);
    m_installerLogConnection = connect(m_pInstallUSB, &Installation::IInstallUSB::requestlogUpdateProcess, this,
                                       &CHomeScreen::onlogUpdateProcessRequested, Qt::DirectConnection);
}

void CHomeScreen::disconnectFromSignalsOfInstallUSB()
{
    if (m_installerStatusConnection)
        disconnect(m_installerStatusConnection);
    if (m_installerLogConnection)
        disconnect(m_installerLogConnection);
    // The handles are emptied so that a second call finds nothing to disconnect. The workflows
    // rely on this, since connecting also calls this function.
    m_installerStatusConnection = {};
    m_installerLogConnection = {};
}

// ---------------------------------------------------------------------------
// Shared steps

bool CHomeScreen::readDependencyFile(Version::DependencyFileReader &reader)
{
    bool copied = false;
    // Without an installer nothing sets copied, so it stays false and the operator gets the same
    // message as for a missing file. The returned path is used only when copied is true.
    const QString path = m_pInstallUSB ? m_pInstallUSB->copyDependencyFileToTmp(copied) : QString();
    if (!copied) {
        report(QStringLiteral("Error") + Language::colonSpace + QStringLiteral("DependencyFileNotFound"),
               tr("Error") + Language::colonSpace + tr("DependencyFileNotFound"), true, false, true);
        return false;
    }
    // Both failures are reported here, so callers only have to clean up and leave.
    if (!reader.read(path, true)) {
        report(QStringLiteral("Error: CouldNotReadDependencyFile"),
               tr("Error") + Language::colonSpace + tr("CouldNotReadDependencyFile"), true, false, true);
        return false;
    }
    return true;
}

void CHomeScreen::reportIncompatibleMachineType(const QString &lastValidVersion)
{
    const QString software = m_controlPropertyData.value(QStringLiteral("softwaretextVersion.text")).toString();
    report(QStringLiteral("InstallationNotPossible. ")
               + QStringLiteral("Version%1IncompatibleWithMachineType").arg(software)
               + QStringLiteral(". LastValidVersion ") + lastValidVersion,
           tr("InstallationNotPossible") + QStringLiteral(". ")
               + tr("Version%1IncompatibleWithMachineType").arg(software) + QStringLiteral(". ")
               + tr("LastValidVersion") + QStringLiteral(" ") + lastValidVersion,
           true, false, true);
}

void CHomeScreen::writeChosenDisplaySize()
{
    // Zero means that no display size was chosen; the installed parameter files then stay
    // untouched.
    if (m_iDisplaySize == 0)
        return;
    // The installed files are new: the cache must not write old values over them.
    Parameters::ParameterAccess::ReloadAll();
    // Set must come after the reload, which would otherwise replace the new value, and before
    // Save, which writes it out.
    Parameters::ParameterAccess::Set(1, 72, int(m_iDisplaySize));
    Parameters::ParameterAccess::Save(1);
    qCDebug(lcUpdater) << "set new display size as " << m_iDisplaySize;
}

bool CHomeScreen::updateAccessGranted()
{
    // Both flags are needed to pass without the button's access check. startUpdateSilently raises
    // the running flag just around its performUpdate call, so a press on the button at other times
    // goes through the normal check even in silent mode.
    if (m_bSilentUpdateRunning && m_bSilentMode)
        return true;
    return accessGranted("m_ibUpdate.enabled");
}

// ---------------------------------------------------------------------------
// New installation

bool CHomeScreen::installChoiceValid()
{
    // The selected type must be known, be in the current list and be installable. The click
    // handler and the answer handler both call this, because the selection can change while the
    // question is open.
    const MachineType::MachineTypeNumber selected = m_machineTypes.getCurrentType();
    if (selected != MachineType::MachineTypeNumber::Unknown_Type && m_machineTypes.contains(selected)
        && MachineType::MachineTypes::isInstallable(selected))
        return true;
    qCWarning(lcUpdater) << "Installation refused for machine type" << static_cast<int>(selected);
    report(QStringLiteral("Error:UnknownMachineNumber"), tr("Error") + QStringLiteral(":") + tr("UnknownMachineNumber"),
           true, false, true);
    return false;
}

void CHomeScreen::m_ibInstallationNeu_Click()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    if (!accessGranted("installation.enabled"))
        return;
    if (!installChoiceValid())
        return;
    // Both the version read from the stick and the installer are needed; without either the click
    // ends with a red status text and no question is asked.
    if (!m_pHMIVersion || !m_pInstallUSB) {
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"),
                                     tr("Error") + Language::colonSpace + tr("NoValidVersionOnUsb"));
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
        return;
    }

    // The path is built from the type installed now, not from the selected one: the question is
    // about data already on the machine.
    const QString program = Config::Configuration::m_strDISK_APL
        + programPathOfClass(MachineType::MachineTypes::getMachineClassForType(m_iInstalledMachineType));
    if (QFileInfo::exists(program)) {
        // From here the work continues in onInstallationNeu_accepted once the operator answers;
        // this handler is then finished.
        askQuestion(tr("Achtung! Maschinendaten werden überschrieben!"), m_installationQuestion,
                    &CHomeScreen::onInstallationNeu_accepted);
        return;
    }
    // No question: the answer is OK at once.
    m_installationQuestion = ++m_questionSerial;
    m_answeringQuestion = m_installationQuestion;
    onInstallationNeu_accepted(HMI::AnswerOK);
    m_answeringQuestion = 0;
}

void CHomeScreen::onInstallationNeu_accepted(int e)
{
    // Takes the answer for this one question and names the access key again, since access may have
    // changed between click and answer.
    if (!takeAnswer(m_installationQuestion, e, "installation.enabled"))
        return;
    // The QPointer turns null when the installer object is destroyed. That can happen during the
    // calls below, which is why it is tested again before each later use.
    const QPointer<Installation::IInstallUSB> installer(m_pInstallUSB);
    if (!installer)
        return;
    // Nothing is stopped, erased or removed for a type that cannot be installed.
    if (!installChoiceValid())
        return;

    // Cuts the link to the log of an earlier run, so that nothing of this run is appended to it.
    m_strUpdateLogFile.clear();
    report(QStringLiteral("Username: ") + m_strUser, tr("Username") + Language::colonSpace + m_strUser, true, true,
           false);

    const MachineType::MachineTypeNumber selected = m_machineTypes.getCurrentType();
    const QString type = QString::number(static_cast<int>(selected));
    const QString name = m_machineTypes.getCurrentName();
    report(QStringLiteral("ExecuteSoftwareInstall: MachineType: %1 Name: %2").arg(type, name),
           tr("ExecuteSoftwareInstall") + Language::colonSpace + tr("MachineType") + Language::colonSpace + type
               + QStringLiteral(" ") + tr("Name") + Language::colonSpace + name,
           true, true, false);

    // Shared ending for each exit after the connect. Leaving without it would keep the installer's
    // signals connected and the log path set for the next workflow.
    const auto end = [this] {
        disconnectFromSignalsOfInstallUSB();
        m_strUpdateLogFile.clear();
    };

    // The package is checked while the PLC still runs: a refused package leaves the
    // machine as it was.
    connectToSignalsOfInstallUSB();
    Version::DependencyFileReader reader;
    if (!readDependencyFile(reader)) {
        end();
        return;
    }
    QString lastValidVersion;
    // The installer is tested first because its version is an argument of the check. If it has
    // gone, the run ends without the incompatibility message, as no last valid version is known
    // then.
    if (!installer || !reader.hasVaildMachineType(selected, installer->getVersion(), &lastValidVersion)) {
        if (installer)
            reportIncompatibleMachineType(lastValidVersion);
        end();
        return;
    }

    // This is the point of no return: the package has passed its checks and the PLC is stopped.
    // The installer is tested once more, as it may have vanished while the PLC was stopping.
    if (!StopPLCProcess() || !installer) {
        end();
        return;
    }

    const Installation::IInstallUSB::ErrorCode result = installer->install(selected);
    const bool success = result == Installation::IInstallUSB::Successful;
    if (!success) {
        report(QStringLiteral("Error: InstallationFailed"),
               tr("Error") + Language::colonSpace + tr("InstallationFailed"), true, false, true);
    } else {
        // The size is written after the installer has finished, since the new files would replace
        // a value set earlier. A failed installation leaves the parameters alone.
        writeChosenDisplaySize();
        // Belongs to a new installation only; performUpdate has no such call.
        BetriebsstundenLoeschen();
        report(QStringLiteral("InstallationSuccessfullyCompleted"), tr("InstallationSuccessfullyCompleted"), true, true,
               false);
    }

    end();
    // Read back from the machine after a failure too, so that the member follows what is really
    // installed and not what was selected.
    m_iInstalledMachineType = MachineType::MachineTypes::getInstalledMachineType();
    if (success)
        rebootMachineSequence();
}

// ---------------------------------------------------------------------------
// Update

void CHomeScreen::updateClicked()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    if (!updateAccessGranted())
        return;
    // Only folder value 1 takes part in the conversion steps below; for other values the click is
    // a plain update.
    if (m_iInstalledMachineFolder != 1) {
        performUpdate();
        return;
    }

    // Radius programs of mixed cutter types on a machine not yet converted: the
    // operator chooses the radius first (the converter asks for it).
    const bool holdBack = toolConverterFlagIsNotSet() && m_pHMIVersion
        && m_pHMIVersion->targetVersionIs_4_6_X_orHigher() && !m_parConverter.hasSameRadius();
    // Three outcomes follow. When held back, no update runs and copyPar is called at once. After a
    // successful update copyPar runs if the converter flag is still not set, which is why the flag
    // is read again. After a failed update nothing more happens.
    bool updated = false;
    if (!holdBack)
        updated = performUpdate();

    // A failed update converts nothing.
    if ((holdBack || updated) && toolConverterFlagIsNotSet())
        m_parConverter.copyPar();
}

bool CHomeScreen::performUpdate()
{
    // Checked here as well because startUpdateSilently comes in directly, without passing through
    // updateClicked.
    if (!updateAccessGranted())
        return false;
    if (m_iInstalledMachineType == MachineType::MachineTypeNumber::Unknown_Type) {
        report(QStringLiteral("Error:UnknownMachineNumber"),
               tr("Error") + QStringLiteral(":") + tr("UnknownMachineNumber"), false, false, true);
        return false;
    }
    const QPointer<Installation::IInstallUSB> installer(m_pInstallUSB);
    if (!installer || !m_pHMIVersion) {
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"),
                                     tr("Error") + Language::colonSpace + tr("NoValidVersionOnUsb"));
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
        return false;
    }

    m_strUpdateLogFile.clear();
    report(QStringLiteral("Username:") + m_strUser, tr("Username") + Language::colonSpace + m_strUser, true, true,
           false);

    // A local copy keeps the compatibility check and the installer call on the same type, even if
    // the member changes during the run.
    const MachineType::MachineTypeNumber installed = m_iInstalledMachineType;
    const QString type = QString::number(static_cast<int>(installed));
    const QString name = m_machineTypes.getCurrentName();
    report(QStringLiteral("ExecuteSoftwareUpdate") + Language::colonSpace + QStringLiteral("MachineType")
               + Language::colonSpace + type + QStringLiteral("Name") + Language::colonSpace + name,
           tr("ExecuteSoftwareUpdate") + Language::colonSpace + tr("MachineType") + Language::colonSpace + type
               + tr("Name") + Language::colonSpace + name,
           true, true, false);

    // Gives false as well as cleaning up, so that each refusal can be written as a single return.
    const auto end = [this] {
        disconnectFromSignalsOfInstallUSB();
        m_strUpdateLogFile.clear();
        return false;
    };

    connectToSignalsOfInstallUSB();
    Version::DependencyFileReader reader;
    if (!readDependencyFile(reader) || !installer)
        return end();

    QString requiredImage;
    const QString imageVersion = m_pImageVersion ? m_pImageVersion->toString() : QString();
    // Image and machine type are both checked before the PLC is stopped, so a refused package does
    // not interrupt the machine. If image 3.2 is needed, the fixed text ends with
    // RequiredVersion3.2OrHigher.
    if (!reader.hasVaildImage(imageVersion, installer->getVersion(), &requiredImage)) {
        report(QStringLiteral("NoValidImageAvailable. RequiredVersion%1OrHigher").arg(requiredImage),
               tr("NoValidImageAvailable") + QStringLiteral(". ") + tr("RequiredVersion%1OrHigher").arg(requiredImage),
               true, false, true);
        return end();
    }
    QString lastValidVersion;
    if (!reader.hasVaildMachineType(installed, installer->getVersion(), &lastValidVersion)) {
        reportIncompatibleMachineType(lastValidVersion);
        return end();
    }

    report(QStringLiteral("Username: ") + m_strUser, tr("Username") + Language::colonSpace + m_strUser, true, true,
           false);
    // If the PLC does not stop, or the installer has gone by then, the update is given up before
    // any call to update.
    if (!StopPLCProcess() || !installer)
        return end();

    const bool success = installer->update(installed) == Installation::IInstallUSB::Successful;
    if (!success) {
        report(QStringLiteral("Error: UpdateFailed"), tr("Error") + Language::colonSpace + tr("UpdateFailed"), false,
               false, true);
    } else {
        writeChosenDisplaySize();
        report(QStringLiteral("UpdateSuccessfullyCompleted"), tr("UpdateSuccessfullyCompleted"), true, true, false);
    }

    // The cleanup is written out here because the end helper would return false, and this path has
    // to hand back the real result.
    disconnectFromSignalsOfInstallUSB();
    m_strUpdateLogFile.clear();
    // In silent mode the restart is left to startUpdateSilently, which must first store the
    // result. Otherwise the reboot sequence starts here, whatever the installer returned.
    if (!m_bSilentMode)
        rebootMachineSequence();
    return success;
}

void CHomeScreen::startUpdateSilently()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    // A silent run still needs a logged-in user; silent mode replaces just the access check of the
    // button.
    if (!m_bSilentMode || !isLoggedIn()) {
        reportAccessDenied();
        return;
    }
    // Raised for exactly the length of performUpdate, as updateAccessGranted lets the run through
    // on the strength of it.
    m_bSilentUpdateRunning = true;
    const bool success = performUpdate();
    m_bSilentUpdateRunning = false;
    // If silent mode was switched off during the run, no result is stored and no restart is set up
    // here.
    if (!m_bSilentMode)
        return;

    // The configuration is the machine-class folder's since the initialisation.
    QMap<QString, QString> values = Config::Configuration::getValues();
    // One entry is changed in a copy of all values and the whole map is set again, so the other
    // entries are kept.
    values.insert(kSilentUpdateKey, success ? QStringLiteral("2") : QStringLiteral("3"));
    Config::Configuration::setValues(values);
    // A failed write is only logged and the restart still follows. The sync call after it asks the
    // system to write out its buffers, so that the result is not lost in the reboot.
    if (!Config::Configuration::Write())
        qCWarning(lcUpdater) << "Could not write the silent update result to"
                             << Config::ConfigurationBase::m_strCONFIG_PATH;
    ::sync();
    HMI::CMessageBoxDialog::ShowMessageBox(QStringLiteral("Update completed. System will reboot in a short while."),
                                           tr("Info"), HMI::NoButtons, true);
    // The message box has no buttons to wait for; 2000 ms, that is 2 seconds, leave the text on
    // show before the restart.
    startRestartTimer(2000);
}

// ---------------------------------------------------------------------------
// Factory data

void CHomeScreen::m_ibProgFactory_Click()
{
    if (!accessGranted("m_ibProgFactory.enabled"))
        return;
    // The displayed machine type picks the warning. For a type without its own text the handler
    // returns without a question, and so nothing is restored.
    const QString machine = m_controlPropertyData.value(QStringLiteral("Maschinentyp")).toString();
    QString text;
    if (machine == QLatin1String("Vorla"))
        text = tr("ProgramFactoryWarningVorla");
    else if (machine == QLatin1String("Lintu"))
        text = tr("ProgramFactoryWarningLintu");
    else if (machine == QLatin1String("Milling"))
        text = tr("ProgramFactoryWarningMilling");
    else
        return;
    // The question's number goes into m_progFactoryQuestion, which onProgFactory_ResultOK uses to
    // take the matching answer. The R1 and R3 questions each have a number of their own, so their
    // answers cannot be mixed up.
    askQuestion(text, m_progFactoryQuestion, &CHomeScreen::onProgFactory_ResultOK);
}

void CHomeScreen::m_ibFactoryR1_Click()
{
    if (!accessGranted("m_ibFactoryR1.enabled"))
        return;
    askQuestion(tr("RestoreFactorySettingsFor") + Language::colonSpace + tr("Fräsertyp2"), m_factoryR1Question,
                &CHomeScreen::onProgFactory_R1_ResultOK);
}

void CHomeScreen::m_ibFactoryR3_Click()
{
    if (!accessGranted("m_ibFactoryR3.enabled"))
        return;
    askQuestion(tr("RestoreFactorySettingsFor") + Language::colonSpace + tr("Fräsertyp1"), m_factoryR3Question,
                &CHomeScreen::onProgFactory_R3_ResultOK);
}

void CHomeScreen::onProgFactory_ResultOK(int e)
{
    if (!takeAnswer(m_progFactoryQuestion, e, "m_ibProgFactory.enabled"))
        return;
    // The standard restore works on the installed type, while the R1 and R3 handlers pass the type
    // currently selected.
    restoreFactoryData(m_iInstalledMachineType, Installation::IInstallUSB::Standard);
}

void CHomeScreen::onProgFactory_R1_ResultOK(int e)
{
    if (!takeAnswer(m_factoryR1Question, e, "m_ibFactoryR1.enabled"))
        return;
    restoreFactoryData(m_machineTypes.getCurrentType(), Installation::IInstallUSB::FraesertypR1);
}

void CHomeScreen::onProgFactory_R3_ResultOK(int e)
{
    if (!takeAnswer(m_factoryR3Question, e, "m_ibFactoryR3.enabled"))
        return;
    restoreFactoryData(m_machineTypes.getCurrentType(), Installation::IInstallUSB::FraesertypR3);
}

void CHomeScreen::restoreFactoryData(MachineType::MachineTypeNumber machineType,
                                     Installation::IInstallUSB::RestorationType restorationType)
{
    const QPointer<Installation::IInstallUSB> installer(m_pInstallUSB);
    // The starting value covers a missing installer: the call is skipped and the operator sees the
    // text for NotInitialized.
    Installation::IInstallUSB::ErrorCode result = Installation::IInstallUSB::NotInitialized;
    if (installer) {
        connectToSignalsOfInstallUSB();
        result = installer->restoreToFactorySetting(machineType, restorationType);
    }
    // Only a successful restore leads to the reboot; any other result is shown in a message box
    // and the machine keeps running.
    if (result != Installation::IInstallUSB::Successful)
        HMI::CMessageBoxDialog::ShowMessageBox(Installation::IInstallUSB::getErrorMessage(result), tr("Information"),
                                               HMI::OK, false);
    else
        rebootMachineSequence();
    disconnectFromSignalsOfInstallUSB();
}
