#include "homescreen.h"

#include "cexceptionlog.h"
#include "configuration.h"
#include "parameteraccess.h"
#include "programm_kdrive.h"
#include "selectedprogramindices.h"
#include "versioninfo.h"

#include <QCoreApplication>

bool CHomeScreen::m_homeScreenInitialized = false;
QString CHomeScreen::strMessage;

CHomeScreen::CHomeScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_programInfo(host, this)
    , m_saveScreen(host)
    , m_bluetoothOptions(host)
    , m_machineConfig(host)
    , m_maintainence(host)
    , m_usbTelegramMonitoring(host)
    , m_multiUserPermissions(host)
    , m_openDirectory(host, this)
    , m_options(host)
    , m_protocol(host)
    , m_saveTestlauf(host)
    , m_serviceMaintainence(host)
    , m_serviceNetworkOptions(host)
    , m_serviceParameter(host)
    , m_servoMotors(host)
    , m_setup(host)
    , m_userManagement(host)
    , m_usbManagement(this)
    , m_fileOpen(host)
    , m_internalSimulationDrawer(host)
    , m_machineParameterController(host)
    , m_helpViewer(host)
    , m_plcVariableEditor(host)
    , m_signalChart(host, this)
    , m_inputOutputReader(host, this, &CL_Home::Util::onlyER_044_Option)
    , m_setupChainFeeder(host, this)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of home screen constructor"));

    connect(&m_saveTestlauf, &CSaveTestlaufScreen::accepted, &m_serviceMaintainence,
            &CServiceMaintainenceScreen::onSaveLaufAccepted);
    connect(&m_saveTestlauf, &CSaveTestlaufScreen::rejected, &m_serviceMaintainence,
            &CServiceMaintainenceScreen::onSaveLaufRejected);
    connect(&m_saveTestlauf, &CSaveTestlaufScreen::accepted, &m_setup, &HMI::CSetupPopupScreen::onSaveLaufAccepted);
    connect(&m_saveTestlauf, &CSaveTestlaufScreen::rejected, &m_setup, &HMI::CSetupPopupScreen::onSaveLaufRejected);

    // The memory page reaches the stick inserted last through the USB manager.
    HMI::CMemoryUsage::UsbStickAccess stickAccess;
    stickAccess.lastInserted = [this]() {
        return m_usbManagement.getUsbStorageDeviceFromList(m_usbManagement.getIndexOfLastInsertUSB());
    };
    stickAccess.mount = [this](const ExternalStorage::usbStorageDevice &device) {
        return m_usbManagement.mount(device);
    };
    stickAccess.unmountUSB = [this](const ExternalStorage::usbStorageDevice &device) {
        return m_usbManagement.unmountUSB(device);
    };
    m_memoryUsage.setUsbStickAccess(stickAccess);

    // Missing program lists are created with the programs library's default list.
    Config::Configuration::setProgramListCreator(&Program::Programm_kDrive::writeDefaultProgramList);
    Config::Configuration::initialize();

    m_bSaveDialogFromList = false;

    setHMIVersion();
    setPLCVersion();
    setImageVersion();

    HMI::CExceptionLog::writeMemory(QStringLiteral("End of home screen constructor"));
}

CHomeScreen::~CHomeScreen()
{
    delete m_hmiVersion;
    m_hmiVersion = nullptr;
    delete m_imageVersion;
    m_imageVersion = nullptr;
    delete m_selectedProgramIndices;
    m_selectedProgramIndices = nullptr;
}

void CHomeScreen::initialize()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of home screen initialize"));
    Parameters::ParameterAccess::initialize();
    connect(&m_homeUtil, &CL_Home::Util::progHasUnsavedChanges, this, &CHomeScreen::onprogHasUnsavedChanges);

    m_machineConfig.initialize();
    m_userManagement.initialize();
    m_protocol.initialize();
    m_servoMotors.initialize();
    m_setup.initialize();
    m_maintainence.initialize();
    MData::WartungUtil::initialize();

    m_homeScreenInitialized = true;

    m_plcVariableEditor.setProjectDirPath(Config::Configuration::m_strPROJECT_DIR);
    connect(&m_userManagement, &CUserManagement::currentUserGroupLevelChanged, this,
            &CHomeScreen::onCurrentUserGroupChanged);
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of home screen initialize"));
}

void CHomeScreen::finalize()
{
    Parameters::ParameterAccess::finalize();
    MData::MultiData::ClearMultiData();
    HMI::CMessageBoxDialog::terminate();
    deleteAllPrograms();
    Config::Configuration::finalize();
}

void CHomeScreen::deleteAllPrograms()
{
}

void CHomeScreen::setHMIVersion()
{
    delete m_hmiVersion;
    m_hmiVersion = new Version::VersionInfo(QCoreApplication::applicationVersion(), this, true);
}

void CHomeScreen::setPLCVersion()
{
}

void CHomeScreen::setImageVersion()
{
}

VersionInfoModel *CHomeScreen::getVersionInfoModel(bool refresh)
{
    Q_UNUSED(refresh)
    return m_versionInfoModel;
}

void CHomeScreen::changeDisplaySize(unsigned int size)
{
    const unsigned int current = m_controlPropertyMap.value(QStringLiteral("byPLC1_Displaysize")).toUInt();
    if (size == current || (size != 10 && size != 15 && size != 21))
        return;
    m_controlPropertyMap.insert(QStringLiteral("byPLC1_Displaysize"), size);
    emit displaySizeChanged(size);
    switch (size) {
    case 10:
        m_machineConfig.switch_000_MA_Display_Size_Option1_Click();
        break;
    case 15:
        m_machineConfig.switch_000_MA_Display_Size_Option2_Click();
        break;
    default:
        m_machineConfig.switch_000_MA_Display_Size_Option3_Click();
        break;
    }
}

void CHomeScreen::reinitEichung()
{
    m_controlPropertyMap.insert(QStringLiteral("reinitLanguage"), true);
}

void CHomeScreen::onLanguageChanged()
{
    m_protocol.softKeyReloadOnClick();
}

void CHomeScreen::onMMInchUnitChanged()
{
    m_protocol.AddBetriebsStundenLog(true);
}

void CHomeScreen::onTemperatureUnitChanged()
{
    m_setup.reloadLimitsOfEnergyControlTable();
}

void CHomeScreen::showDailyMaintainence()
{
}

void CHomeScreen::setAlarmHeaderVisible(bool visible)
{
    m_controlPropertyMap.insert(QStringLiteral("alarme.Visible"), visible);
}

void CHomeScreen::onCurrentUserGroupChanged()
{
}

void CHomeScreen::onprogHasUnsavedChanges(bool unsavedChanges)
{
    Q_UNUSED(unsavedChanges)
}
