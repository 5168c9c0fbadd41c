/*
 * Builds and owns the backend of the home screen: its sub-screens, the USB and version data, the
 * image names and the control-data map. The constructor sets up what needs no further start-up,
 * initialize() then starts parameter access and the sub-screens, and finalize() closes the shared
 * libraries. Sub-screens reach each other through the service getters, which are meant for use
 * once construction has ended. A change of the PLC status word enters through
 * statusVonPLC_Change(), which turns its bits into control data, PLC writes or queued messages,
 * shows the messages one after the other and clears the served bits later. The values used last
 * are kept in short lists, newest first, and written to one CSV file per list.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/homecontrolkeys.h"
#include "hmi/plcdata/plctags.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/alarms/alarms.h"
#include "hmi/home/selectedprogramindices.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi/shell/base/versioninfo.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTimer>

#include <cmath>

// Static, so the flag belongs to the class and not to one object. finalize() leaves it set.
bool CHomeScreen::m_homeScreenInitialized = false;
// Holds the text of the status message shown last. showNextStatusMessage() sets it, and closing
// the box does not empty it.
QString CHomeScreen::strMessage;

// C++ builds the members in the order in which the class declares them, whatever the order written
// here. An initialiser that uses another member, or a sub-screen that gets at one through *this,
// may rely only on members declared before it.
CHomeScreen::CHomeScreen(HMI::IMainWindow &window, HMI::ISession &session, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_session(session)
    , m_programInfo(this)
    , m_saveScreen(window, *this, session)
    , m_bluetoothOptions(window, *this)
    , m_machineConfig(window, *this, session)
    , m_maintainence(window, *this, session)
    , m_usbTelegramMonitoring(window, *this)
    , m_openDirectory(window, this)
    , m_options(window, *this, session)
    , m_protocol(window, *this, session)
    , m_saveTestlauf(window)
    , m_serviceMaintainence(window, *this)
    , m_serviceNetworkOptions(window, session)
    , m_serviceParameter(window, *this, session)
    , m_servoMotors(*this)
    , m_setup(window, *this, session)
    , m_userManagement(window, *this)
    // A member with the home screen as its parent as well, so that its first scan
    // runs while the home screen is built; the member's end takes it off the children.
    , m_usbManagement(this)
    , m_machineParameterController(window)
    , m_plcVariableEditor(session)
    , m_signalChart(window, *this, this)
    , m_inputOutputReader(session, this, &CL_Home::Util::onlyER_044_Option)
    , m_setupChainFeeder(this)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of home screen constructor"));
    // Axis rows of the I/O lists ask the component model, at each row, which axis
    // controllers are fitted (in the model's order).
    m_inputOutputReader.setAxisSource([]() {
        // The list is built anew at each call. Controllers that are not fitted stay in it with a
        // false flag, so positions in the list match those of the component model.
        InputOutputReader::AxisList axes;
        for (Hardware::ElectronicComponent *axis : Hardware::ElectronicComponentContainer::Get(false)->getAllAxis())
            axes.append(qMakePair(axis->getName(), axis->isBuiltInMachine()));
        return axes;
    });
    // QML reaches the version table through getVersionInfoModel().
    qRegisterMetaType<VersionInfoModel *>("VersionInfoModel*");

    // One dialog serves both the maintenance screen and the setup popup. Both receive each answer,
    // whichever of them opened it.
    connect(&m_saveTestlauf, &CSaveTestlaufScreen::accepted, &m_serviceMaintainence,
            &CServiceMaintainenceScreen::onSaveLaufAccepted);
    connect(&m_saveTestlauf, &CSaveTestlaufScreen::rejected, &m_serviceMaintainence,
            &CServiceMaintainenceScreen::onSaveLaufRejected);
    connect(&m_saveTestlauf, &CSaveTestlaufScreen::accepted, &m_setup, &HMI::CSetupPopupScreen::onSaveLaufAccepted);
    connect(&m_saveTestlauf, &CSaveTestlaufScreen::rejected, &m_setup, &HMI::CSetupPopupScreen::onSaveLaufRejected);

    // The memory page reaches the stick inserted last through the USB manager.
    HMI::CMemoryUsage::UsbStickAccess stickAccess;
    // The index is looked up when the function is called, not when it is set up here, so the
    // memory page gets the stick that was inserted last at that moment.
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

    HMI::CExceptionLog::writeMemory(QStringLiteral("Loading Images home screen"));
    LoadImages();

    m_controlPropertyMap.declare(Home::controlDataKeys());
    initHomeControlData();

    // The customer option word, which the password requirements page edits.
    HMI::VWVariables::setUser_OptionIntern(
        Parameters::ParameterAccess::Get(Config::Constants::Par01, Config::Constants::byPLC1_001_MA_System));
    m_multiUserPermissions.setUserManagement(&m_userManagement);
    // The users page names the account to remove here.
    m_controlPropertyMap.insert(QStringLiteral("strUserData"), QString());

    // An updateControls signal sent earlier in this constructor reaches no slot here, because the
    // connection does not exist until this line.
    connect(&m_homeUtil, &CL_Home::Util::updateControls, this, &CHomeScreen::Visu_UpdateControls);

    // The program list of the type used last.
    const quint8 type = quint8(GetLastUsedProgType());
    LoadProgramList(Program::ProgrammTyp(type));
    // The PLC data item gets the same number that chose the program list above, so the displayed
    // type and the loaded list agree.
    AppService::setValue(QStringLiteral("Programm.Aggregate.015_Programm"), int(type));

    CHomeScreen::ViewStandOdVS_Becken();

    m_bSaveDialogFromList = false;

    // UniqueConnection keeps one answer of the dialog from running the slot twice, should the same
    // connection be made a second time.
    connect(&m_saveScreen, &CAskSaveProgramScreen::dialogAccepted, this, &CHomeScreen::onSaveScreenDialogResultOk,
            Qt::UniqueConnection);
    connect(&m_saveScreen, &CAskSaveProgramScreen::dialogRejected, this, &CHomeScreen::onSaveScreenDialogResultCancel,
            Qt::UniqueConnection);

    m_controlPropertyMap.insert(QStringLiteral("myVarIn045_NU_NutenHorizSoll.showNumPad"), false);
    m_controlPropertyMap.insert(QStringLiteral("m_saveIcon_Aktive"), false);

    m_sisEingabeSperren_Change(false);
    readAllLastLists();

    m_controlPropertyMap.insert(QStringLiteral("lastVisibleScreen"), QStringLiteral("Home"));
    setHomeScreenFrontendEnableStates();

    // These are starting values. makeInfoScreenData() reads all three versions again during
    // initialize(), and each setter deletes the object it replaces.
    setHMIVersion();
    setPLCVersion();
    setImageVersion();

    initSimulationKeys();

    HMI::CExceptionLog::writeMemory(QStringLiteral("End of home screen constructor"));

    // Set before the glue strip call below, so that a service asked for from there counts as asked
    // of a finished home screen.
    m_built = true;
    // The glue box of the station setup popup shows its last glue strip length from
    // the start: the home screen loads it into the PLC once it is complete.
    if (m_setup.getSetupGlueBoxScreenObject())
        myVarIn021_GlueBox_GlueStrip_Length_onVisibleChanged(true);
}

// ---- HMI::IHomeServices --------------------------------------------------------------
// The screens are built inside the home screen and handed it, but ask it nothing
// before its construction has returned: the objects the getters name are then there
// for as long as the home screen exists.

void CHomeScreen::expectBuilt(const char *service)
{
    // Where assertions are compiled out, an early call is just counted and the getter goes on to
    // return its member. That member may not be constructed yet if the class declares it after the
    // caller.
    if (m_built)
        return;
    ++m_servicesAskedWhileBuilding;
    Q_UNUSED(service) // named by the assertion only, which release builds leave out
    Q_ASSERT_X(false, service, "a screen asked the home screen's services while it was being built");
}

ExternalStorage::usbManagement &CHomeScreen::usbManagement()
{
    expectBuilt("usbManagement");
    return m_usbManagement;
}

HMI::CMessageBoxDialog &CHomeScreen::messageBoxBackend()
{
    expectBuilt("messageBoxBackend");
    return m_messageBox;
}

CAskAllDialog &CHomeScreen::askAllDialog()
{
    expectBuilt("askAllDialog");
    return m_askAllDialog;
}

MData::MultiData &CHomeScreen::multiDataBackend()
{
    expectBuilt("multiDataBackend");
    return m_multiData;
}

VersionInfoModel *CHomeScreen::versionInfoModel(bool refresh)
{
    expectBuilt("versionInfoModel");
    return getVersionInfoModel(refresh);
}

BetriebhUtil::BetriebsstundenLine &CHomeScreen::operatingHoursReader()
{
    expectBuilt("operatingHoursReader");
    return m_betriebsstundenLine;
}

// The context object limits the life of the connection: Qt drops it when the context is destroyed.
// With a null context nothing is connected, the handler never runs and the returned connection
// tests as false.
QMetaObject::Connection CHomeScreen::connectOperatingHoursNewData(QObject *context, std::function<void(bool)> handler)
{
    expectBuilt("connectOperatingHoursNewData");
    if (!context)
        return QMetaObject::Connection();
    return connect(&m_betriebsstundenLine, &BetriebhUtil::BetriebsstundenLine::EventNewData, context,
                   std::move(handler));
}

BetriebhUtil::BetriebsstundenFile *CHomeScreen::totalOperatingHoursProtocol()
{
    expectBuilt("totalOperatingHoursProtocol");
    return m_protocol.getProtokoll_Gesamt();
}

CServoMotorsScreen &CHomeScreen::servoMotorsBackend()
{
    expectBuilt("servoMotorsBackend");
    return m_servoMotors;
}

CSaveTestlaufScreen &CHomeScreen::saveTestlaufScreen()
{
    expectBuilt("saveTestlaufScreen");
    return m_saveTestlauf;
}

HMI_Controls::CMachineParameterController &CHomeScreen::machineParameterController()
{
    expectBuilt("machineParameterController");
    return m_machineParameterController;
}

CL_Home::Util &CHomeScreen::homeUtilObject()
{
    expectBuilt("homeUtilObject");
    return m_homeUtil;
}

CAskSaveProgramScreen &CHomeScreen::saveScreenBackend()
{
    expectBuilt("saveScreenBackend");
    return m_saveScreen;
}

void CHomeScreen::setSetupSaveFlag(bool value)
{
    expectBuilt("setSetupSaveFlag");
    m_bSetupSaveFlag = value;
}

int CHomeScreen::activeGlueAggregat()
{
    expectBuilt("activeGlueAggregat");
    return int(m_setup.getActiveGlueAggregat());
}

// Answers with m_built itself, so with assertions compiled out a caller that asks during
// construction gets false.
bool CHomeScreen::hasHomeScreen()
{
    expectBuilt("hasHomeScreen");
    return m_built;
}

HMI::CSetupPopupScreen &CHomeScreen::setupPopup()
{
    expectBuilt("setupPopup");
    return m_setup;
}

// Marks a later stage than hasHomeScreen(): that one is true once the constructor is nearly done,
// this one after initialize() has started the sub-screens.
bool CHomeScreen::homeScreenInitialized()
{
    expectBuilt("homeScreenInitialized");
    return m_homeScreenInitialized;
}

QVariant CHomeScreen::homeScreenControlValue(const QString &key)
{
    expectBuilt("homeScreenControlValue");
    return m_controlPropertyMap.value(key);
}

void CHomeScreen::setHomeScreenControlData(const QString &key, const QVariant &value)
{
    expectBuilt("setHomeScreenControlData");
    m_controlPropertyMap.insert(key, value);
}

void CHomeScreen::compareParameterFiles()
{
    expectBuilt("compareParameterFiles");
    m_serviceParameter.createCompareParameterFile_Click();
}

// An index outside the saved list gives an empty string, so a caller has to test the result before
// using it as an address.
QString CHomeScreen::bluetoothDeviceAddress(int index)
{
    expectBuilt("bluetoothDeviceAddress");
    return getBluetoothDeviceAddress(index);
}

CHomeScreen::~CHomeScreen()
{
    // The sub-screens are destroyed after this body has run and still hold a reference to the home
    // screen, so the pointers are set to null rather than left dangling.
    delete m_hmiVersion;
    m_hmiVersion = nullptr;
    delete m_imageVersion;
    m_imageVersion = nullptr;
    delete m_selectedProgramIndices;
    m_selectedProgramIndices = nullptr;
}

// Must run once per object, after construction. The connections made here are plain ones, so a
// second call would double them and each signal would run its slot twice.
void CHomeScreen::initialize()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of home screen initialize"));
    Parameters::ParameterAccess::initialize();
    // Connected after parameter access has started, so a signal about unsaved changes that is
    // raised during that start does not reach the slot.
    connect(&m_homeUtil, &CL_Home::Util::progHasUnsavedChanges, this, &CHomeScreen::onprogHasUnsavedChanges);

    m_machineConfig.initialize();
    m_userManagement.initialize();
    m_protocol.initialize();
    m_servoMotors.initialize();
    m_setup.initialize();
    m_maintainence.initialize();
    MData::WartungUtil::initialize();

    // Still false while the calls above run: a sub-screen that asks homeScreenInitialized() from
    // its own initialize() gets false.
    m_homeScreenInitialized = true;

    // The file and the password both depend on the level of the current user, and the file on the
    // language too. onCurrentUserGroupChanged() repeats these two calls after each change of
    // level.
    m_helpViewer.setDefaultFile(getAlarmsHelpFilePath(true));
    m_helpViewer.setPdfFilePassword(getPdfFilePassword());

    // The lock is a bit in the parameter word that setTastensperre() saves, so a lock set in an
    // earlier run shows again at start. One read feeds both entries, which keeps them equal.
    const bool locked = getTastensperreStatus();
    m_controlPropertyMap.insert(QStringLiteral("lockScreen.visible"), locked);
    m_controlPropertyMap.insert(QStringLiteral("disableDisplay.visible"), locked);

    m_plcVariableEditor.setProjectDirPath(Config::Configuration::m_strPROJECT_DIR);
    // A change of level during m_userManagement.initialize() comes too early for this slot. The
    // two help viewer calls above already use the level reached by then.
    connect(&m_userManagement, &CUserManagement::currentUserGroupLevelChanged, this,
            &CHomeScreen::onCurrentUserGroupChanged);
    makeInfoScreenData();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of home screen initialize"));
}

void CHomeScreen::finalize()
{
    // Closes state that is shared beyond this object, while the home screen and its members still
    // exist; they end later, in the destructor. The configuration is closed last, after the
    // programs have been deleted.
    Parameters::ParameterAccess::finalize();
    CL_Home::Util::finalize();
    MData::MultiData::ClearMultiData();
    HMI::CMessageBoxDialog::terminate();
    deleteAllPrograms();
    Config::Configuration::finalize();
}

void CHomeScreen::setHMIVersion()
{
    // Each call replaces the object, so a pointer to the earlier one is invalid afterwards. Code
    // that needs the version should read the member anew.
    delete m_hmiVersion;
    m_hmiVersion = new Version::VersionInfo(QCoreApplication::applicationVersion(), this, true);
}

void CHomeScreen::setPLCVersion()
{
    // The member stays null until the new object is filled in completely, so code that runs in
    // between sees no version rather than a half-filled one.
    delete m_plcVersion;
    m_plcVersion = nullptr;
    m_plcVersionArray = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Version_diNr();
    // Created even when the PLC delivers an empty array. The version then keeps its default parts,
    // and m_plcVersion is not null after this method.
    auto *version = new Version::VersionInfo(this);
    if (!m_plcVersionArray.isEmpty()) {
        // Element 0: major, minor, third part and special version, one signed byte
        // each from bit 31 down; element 8, when present, the build number.
        // The parts are signed as the PLC packs them (the signed-char conversions below
        // are the format, not a slip).
        const quint32 packed = quint32(m_plcVersionArray.at(0));
        // The conversion to qint8 keeps the lowest byte of the shifted word, so no mask is needed.
        // The word 0x02050A01 gives major 2, minor 5, third part 10 and special version 1; a byte
        // of 0xFF gives -1.
        version->m_major = qint8(packed >> 24); // NOLINT(bugprone-signed-char-misuse)
        version->m_minor = qint8(packed >> 16); // NOLINT(bugprone-signed-char-misuse)
        version->m_patch = qint8(packed >> 8); // NOLINT(bugprone-signed-char-misuse)
        version->m_sv = qint8(packed); // NOLINT(bugprone-signed-char-misuse)
        // Index 8 needs at least nine elements. A shorter array leaves the build number at its
        // default.
        if (m_plcVersionArray.size() > 8)
            version->m_build = m_plcVersionArray.at(8);
    }
    m_plcVersion = version;
}

void CHomeScreen::setImageVersion()
{
    delete m_imageVersion;
    const QString text = m_session.readImageVersion();
    m_imageVersion = new Version::VersionInfo(text, this, true);
}

void CHomeScreen::makeInfoScreenData()
{
    // The table is built once. Later calls return here, so the machine type and the serial number
    // stay as they were first read; getVersionInfoModel(true) is the way to ask for fresh PLC
    // data.
    if (m_versionInfoModel)
        return;
    HMI::CExceptionLog::writeMemory(QStringLiteral("makeInfoScreenData home screen"));
    m_plcVersionArray = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Version_diNr();
    setHMIVersion();
    setPLCVersion();
    setImageVersion();

    // One special version number above zero is enough: HMI 0 and PLC 1 give true. A negative PLC
    // part does not count, and the image version plays no role.
    const bool special = (m_hmiVersion && m_hmiVersion->m_sv > 0) || (m_plcVersion && m_plcVersion->m_sv > 0);
    m_controlPropertyMap.insert(QStringLiteral("m_bSpecialVersion"), special);

    // The PLC version is handed over as text, so a later setPLCVersion() does not change what the
    // model received here.
    m_versionInfoModel = new VersionInfoModel(CL_Home::Util::GetInstalledMachineTypBez(), programRow(),
                                              HMI::VWVariables::getMaschine_SerienNr(),
                                              m_plcVersion ? m_plcVersion->toString() : QString(), this, true);
}

// The first half is fixed text, the second half goes through tr(). Order number 4711 gives
// "Sonderauftrag 4711" as the first half and the translated word with the same number as the
// second; order number 0 stands for the standard program.
QPair<QString, QString> CHomeScreen::programRow()
{
    QPair<QString, QString> program;
    const qint32 order =
        Parameters::ParameterAccess::Get(Config::Constants::Par01, Config::Constants::byPLC1_001_MA_Sonderauftrag);
    if (order != 0) {
        program.first = QStringLiteral("Sonderauftrag ") + QString::number(order);
        program.second = tr("Sonderauftrag") + QLatin1Char(' ') + QString::number(order);
    } else {
        program.first = QStringLiteral("Standard");
        program.second = tr("tpgStandard");
    }
    return program;
}

VersionInfoModel *CHomeScreen::getVersionInfoModel(bool refresh)
{
    // Does not build the table. Before makeInfoScreenData() has run, a refresh has no effect and
    // the result is null, so callers have to test it.
    if (m_versionInfoModel && refresh)
        m_versionInfoModel->requestVersionInfoFromPLC();
    return m_versionInfoModel;
}

// Fills one ordered list of image names per control, chosen by the machine type and its options.
// getImageList() hands a list out whole, with nothing but the position to tell entries apart, so
// order and length matter. Repeated names are part of this: Image_ERG_SA_Solo_0 stands at
// positions 3 and 13 of the side view, and Image_ERG_WS_FA_Solo_0 at 1 and 11 of the top view.
void CHomeScreen::LoadImages()
{
    using Util = CL_Home::Util;
    // Emptied first, so that a further call leaves no list from earlier options behind.
    m_imageLists.clear();

    // 1. The program types: roll 1 mm, roll 3 mm, strip 1 mm, strip of the largest
    // thickness the edge feed takes.
    QString roll1 = QStringLiteral("Image_015_KZ_Rolle1mm_0");
    QString strip1 = QStringLiteral("Image_015_KZ_Staebe1mm_0");
    QString stripMax = QStringLiteral("Image_015_KZ_Staebe10mm_0");
    // Tested from the largest thickness down, and the first match wins. A machine that matches no
    // test keeps the 10 mm names set above. The 6 mm branch also takes the 6006x of 2017 when it
    // has the strip magazine option.
    if (Util::getMA_TYP_Kantenstaerke_12mm()) {
        roll1 = QStringLiteral("Image_015_KZ_Rolle1mm_812_0");
        strip1 = QStringLiteral("Image_015_KZ_Staebe1mm_812_0");
        stripMax = QStringLiteral("Image_015_KZ_Staebe12mm_0");
    } else if (Util::getMA_TYP_Kantenstaerke_8mm()) {
        roll1 = QStringLiteral("Image_015_KZ_Rolle1mm_608_0");
        strip1 = QStringLiteral("Image_015_KZ_Staebe1mm_608_0");
        stripMax = QStringLiteral("Image_015_KZ_Staebe8mm_608_0");
    } else if (Util::getMA_TYP_Kantenstaerke_6mm()
               || (Util::getMA_TYP_ossirak6006x_2017()
                   && Util::CheckAggregatOption98(Config::Constants::uiMask015_KZ_Streifenmagazin_Option))) {
        roll1 = QStringLiteral("Image_015_KZ_Rolle1mm_606_0");
        strip1 = QStringLiteral("Image_015_KZ_Staebe1mm_606_0");
        stripMax = QStringLiteral("Image_015_KZ_Staebe6mm_606_0");
    } else if (Util::getMA_TYP_Kantenstaerke_3mm()) {
        roll1 = QStringLiteral("Image_015_KZ_Rolle1mm_603_0");
        strip1 = QStringLiteral("Image_015_KZ_Staebe1mm_603_0");
        stripMax = QStringLiteral("Image_015_KZ_Staebe3mm_603_0");
    }
    // The 3 mm roll image is the same for each machine; the other three names come from the choice
    // above.
    m_imageLists.insert(QStringLiteral("m_pb_Programme"),
                        {roll1, QStringLiteral("Image_015_KZ_Rolle3mm_0"), strip1, stripMax});

    // 2. The glue pot fill level of the 2016 machines comes from bit 2 of I_dwEAM88.
    if (Util::getMA_TYP_ossirak60xx_2016()) {
        m_controlPropertyMap.insert(QStringLiteral("shLeimbeckenFuellstand.VWItem.BitNumber"), 2);
        m_controlPropertyMap.insert(QStringLiteral("shLeimbeckenFuellstand.VWItem.Name"),
                                    QString::fromLatin1(HMI::PlcTag::V_Maschine_IO_I_dwEAM88));
    }

    // 3. The jointing unit.
    QStringList jointing {QStringLiteral("Image_040_FA_Fuegen_0"), QStringLiteral("Image_040_FA_Fuegen_1")};
    // The two plain images at positions 0 and 1 are common to all machines. With neither option
    // two standard images follow. With either option the HWV2 images follow: just the first of
    // them on the 4503x and 6006x of 2017, so that list has three entries instead of four.
    if (!Util::CheckAggregatOption98(Config::Constants::uiMask040_FA_HWV2_Option)
        && !Util::CheckAggregatOption98(Config::Constants::uiMask040_FA_HWV3_Option)) {
        jointing << QStringLiteral("Image_040_FA_FuegenGegenlauf_0")
                 << QStringLiteral("Image_040_FA_FuegenGleichlauf_0");
    } else if (Util::getMA_TYP_ossirak4503x_2017() || Util::getMA_TYP_ossirak6006x_2017()) {
        jointing << QStringLiteral("Image_040_FA_FuegenGegenlauf_HWV2_0");
    } else {
        jointing << QStringLiteral("Image_040_FA_FuegenGegenlauf_HWV2_0")
                 << QStringLiteral("Image_040_FA_FuegenGleichlauf_HWV2_0");
    }
    m_imageLists.insert(QStringLiteral("m_pb040_FA"), jointing);

    // 4. Height, edge thickness and fence.
    m_imageLists.insert(
        QStringLiteral("m_pb012_DB_Hohe"),
        {QStringLiteral("Image_015_KZ_Plattenstaerke_0"), QStringLiteral("Image_015_KZ_Plattenstaerke_1")});
    m_imageLists.insert(QStringLiteral("m_pb040_FA_Kantenstaerke"), {QStringLiteral("Image_015_KZ_Kantenstaerke_0")});
    m_imageLists.insert(QStringLiteral("m_pb040_FA_Lineal"),
                        {QStringLiteral("Image_040_FA_Lineal_0"), QStringLiteral("Image_040_FA_Lineal_1")});

    // 5. and 6. The trimmers.
    if (Util::CheckAggregatOption(Config::Constants::uiMask053_PO_AS_Option)) {
        // With the option the list has four entries: radius and flush without the unit, then the
        // same pair with it. Adding 2 to a position therefore switches the unit on in the picture:
        // 1 is flush without it, 3 is flush with it.
        m_imageLists.insert(
            QString::fromUtf8("m_pb043_KF_KombiFräs_Oben"),
            {QStringLiteral("Image_043_KF_RadiusObenOhneAS_0"), QStringLiteral("Image_043_KF_BuendigObenOhneAS_0"),
             QStringLiteral("Image_043_KF_RadiusObenMitAS_0"), QStringLiteral("Image_043_KF_BuendigObenMitAS_0")});
    } else {
        // Without the option just the first pair exists, so positions 2 and 3 must not be used.
        // The key contains an umlaut and is read as UTF-8, so this source file has to stay in that
        // encoding for a lookup to match.
        m_imageLists.insert(
            QString::fromUtf8("m_pb043_KF_KombiFräs_Oben"),
            {QStringLiteral("Image_043_KF_RadiusOben_0"), QStringLiteral("Image_043_KF_BuendigOben_0")});
    }
    // The lower trimmer follows the same scheme of pairs, but its own option decides,
    // independently of the upper one. One list can therefore have four entries while the other has
    // two.
    if (Util::CheckAggregatOption98(Config::Constants::uiMask053_PO_GLEIT_Option)) {
        m_imageLists.insert(QString::fromUtf8("m_pb043_KF_KombiFräs_Unten"),
                            {QStringLiteral("Image_043_KF_RadiusUntenOhneGleit_0"),
                             QStringLiteral("Image_043_KF_BuendigUntenOhneGleit_0"),
                             QStringLiteral("Image_043_KF_RadiusUntenMitGleit_0"),
                             QStringLiteral("Image_043_KF_BuendigUntenMitGleit_0")});
    } else {
        m_imageLists.insert(
            QString::fromUtf8("m_pb043_KF_KombiFräs_Unten"),
            {QStringLiteral("Image_043_KF_RadiusUnten_0"), QStringLiteral("Image_043_KF_BuendigUnten_0")});
    }

    // 7. The side view of the result.
    m_imageLists.insert(
        QStringLiteral("m_pb_ERG_SA"),
        {QStringLiteral("Image_ERG_SA_RF_UntenObenOhneKante_0"),
         QStringLiteral("Image_ERG_SA_RF_Oben_BF_UntenOhneKante_0"),
         QStringLiteral("Image_ERG_SA_RF_Unten_BF_ObenOhneKante_0"), QStringLiteral("Image_ERG_SA_Solo_0"),
         QStringLiteral("Image_ERG_SA_RF_UntenOben_0"), QStringLiteral("Image_ERG_SA_BF_UntenOben_0"),
         QStringLiteral("Image_ERG_SA_RF_Oben_BF_Unten_0"), QStringLiteral("Image_ERG_SA_RF_Unten_BF_Oben_0"),
         QStringLiteral("Image_ERG_SA_RF_Oben_0"), QStringLiteral("Image_ERG_SA_RF_Unten_0"),
         QStringLiteral("Image_ERG_SA_BF_Oben_0"), QStringLiteral("Image_ERG_SA_BF_Unten_0"),
         QStringLiteral("Image_ERG_SA_Nicht_0"), QStringLiteral("Image_ERG_SA_Solo_0")});

    // 8. The top view of the result.
    m_imageLists.insert(QStringLiteral("m_pb_ERG_WS"),
                        {QStringLiteral("Image_ERG_WS_Solo_0"), QStringLiteral("Image_ERG_WS_FA_Solo_0"),
                         QStringLiteral("Image_ERG_WS_KAhivo_ERhivo_0"), QStringLiteral("Image_ERG_WS_KAhivo_ERvo_0"),
                         QStringLiteral("Image_ERG_WS_KAhivo_ERhi_0"), QStringLiteral("Image_ERG_WS_KAvo_ERvo_0"),
                         QStringLiteral("Image_ERG_WS_KAhi_ERhi_0"), QStringLiteral("Image_ERG_WS_KAhivo_0"),
                         QStringLiteral("Image_ERG_WS_KAvo_0"), QStringLiteral("Image_ERG_WS_KAhi_0"),
                         QStringLiteral("Image_ERG_WS_KA_Nicht_0"), QStringLiteral("Image_ERG_WS_FA_Solo_0")});
}

QStringList CHomeScreen::getImageList(QString control)
{
    // A control without a list gets an empty one, not an error.
    return m_imageLists.value(control);
}

void CHomeScreen::changeDisplaySize(unsigned int size)
{
    const unsigned int current = m_controlPropertyMap.value(QStringLiteral("byPLC1_Displaysize")).toUInt();
    // Sizes other than 10, 15 and 21 are ignored, and so is the current size. The second test also
    // ends a loop: if a slot or the machine configuration calls back with the size just set,
    // nothing more happens.
    if (size == current || (size != 10 && size != 15 && size != 21))
        return;
    // Stored before the signal goes out, so a slot that reads the map already finds the new size.
    m_controlPropertyMap.insert(QStringLiteral("byPLC1_Displaysize"), size);
    emit displaySizeChanged(size);
    // The test at the top lets three sizes through, so the default branch stands for 21. A further
    // size would need its own case here as well as a place in that test.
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

void CHomeScreen::retranslateTexts()
{
    m_options.retranslate();
    m_serviceNetworkOptions.retranslate();
    m_multiUserPermissions.retranslate();
    // The model does not exist before initialize(). programRow() is evaluated anew so that tr()
    // uses the language now active; just the translated half is passed on, because the fixed half
    // does not depend on the language.
    if (m_versionInfoModel)
        m_versionInfoModel->retranslate(programRow().second);
    HMI::CMessageBoxDialog::retranslate();
}

void CHomeScreen::onMMInchUnitChanged()
{
    m_protocol.AddBetriebsStundenLog(true);
}

void CHomeScreen::onTemperatureUnitChanged()
{
    m_setup.reloadLimitsOfEnergyControlTable();
}

// The stored date is compared as the next due day, whatever its name says. With 12 May stored, a
// call on 11 May returns at once and a call on 12 May shows the prompt.
void CHomeScreen::showDailyMaintainence()
{
    // Once a day: the due day moves to tomorrow. When the mark cannot be written the
    // day stays due, so the prompt comes again rather than never.
    if (Platform::currentLocalDateTime().date() < MData::WartungUtil::dateLastWartungDay)
        return;
    // The mark is moved before the box is shown, so a further call while the box is open finds the
    // day done and does not open a second prompt.
    MData::WartungUtil::WriteLastWartungDay();
    HMI::CMessageBoxDialog::Show(tr("Taegliche Wartung durchfuehren"), false);
}

void CHomeScreen::setHomeScreenFrontendEnableStates()
{
    ++m_frontendEnableStatesCount;
    // Enabled first and then restricted, so a call made after a user of a higher level has logged
    // in releases the key again. With the customer option set, level 199 leaves it disabled and
    // level 200 enabled; without the option the level does not matter.
    m_controlPropertyMap.insert(QStringLiteral("SoftKey2.Enabled"), true);
    if (CL_Home::Util::CheckAggregatOptionKunde(Config::Constants::uiMask000_BV_PROG_GESP_Option)
        && int(HMI::VWVariables::__getCURRENT_USER_LEVEL()) <= 199)
        m_controlPropertyMap.insert(QStringLiteral("SoftKey2.Enabled"), false);
}

void CHomeScreen::setAlarmHeaderVisible(bool visible)
{
    m_controlPropertyMap.insert(QStringLiteral("alarme.Visible"), visible);
}

void CHomeScreen::onCurrentUserGroupChanged()
{
    QString path = Config::Constants::strHELP_MANUAL_DIR;
    // Users below Technician are held to the "user/" folder of the manuals; from Technician upward
    // the whole manual directory is open.
    if (int(m_userManagement.currentUserGroupLevel()) < int(CUserGroupLevel::Technician))
        path += QStringLiteral("user/");
    // The path has to be set before the refresh, otherwise the list would be read with the folder
    // of the previous user.
    m_fileOpen.setAllowedTopLevelPath(path);
    m_fileOpen.refreshFileList();
    m_helpViewer.setDefaultFile(getAlarmsHelpFilePath(true));
    m_helpViewer.setPdfFilePassword(getPdfFilePassword());
}

QString CHomeScreen::getAlarmsHelpFilePath(bool content)
{
    // The parameter picks the kind of document: true gives the operating instructions, false the
    // troubleshooting file. Level and language are read at each call, so the result holds just
    // until one of them changes.
    const QString language = m_session.currentLanguageCode();
    return CAlarmFileSelector::Get()->getFilename(m_userManagement.currentUserGroupLevel(), language,
                                                  content ? CAlarmFileSelector::FileContent::OperatingInstructions
                                                          : CAlarmFileSelector::FileContent::Troubleshooting);
}

// Below Technician the result is an empty string. When the level drops,
// onCurrentUserGroupChanged() calls this again and so replaces the password held by the help
// viewer.
QString CHomeScreen::getPdfFilePassword()
{
    // Read from the installation's settings at each call; never written, logged or
    // put into a control-data map.
    if (int(m_userManagement.currentUserGroupLevel()) >= int(CUserGroupLevel::Technician))
        return Config::VorlaSettings::helpViewerPdfPassword();
    return QString();
}

void CHomeScreen::showoptionenProgram()
{
    // While the setup window is open the call does not toggle: it hides the program options in any
    // case and leaves the three record keys as they are.
    if (m_setupWindowOpen) {
        setOptionenProgrammVisible();
        return;
    }
    // Read before it is inverted; an entry without a value counts as hidden, so the first call
    // shows the options.
    const bool visible = m_controlPropertyMap.value(QStringLiteral("optionenProgramm.Visible")).toBool();
    m_controlPropertyMap.insert(QStringLiteral("optionenProgramm.Visible"), !visible);
    const QStringList keys {QStringLiteral("deleterec.Enabled"), QStringLiteral("rowuprec.Enabled"),
                            QStringLiteral("rowdownrec.Enabled")};
    for (const QString &key : keys)
        m_controlPropertyMap.insert(key, true);
    // The level is read at each toggle, so a login between two calls takes effect at the next one.
    // Level 199 disables the three record keys, level 200 leaves them enabled.
    if (int(HMI::VWVariables::__getCURRENT_USER_LEVEL()) < 200) {
        for (const QString &key : keys)
            m_controlPropertyMap.insert(key, false);
    }
}

void CHomeScreen::setOptionenProgrammVisible()
{
    m_controlPropertyMap.insert(QStringLiteral("optionenProgramm.Visible"), false);
}

void CHomeScreen::setSetupWindowOpen(bool open)
{
    if (m_setupWindowOpen != open)
        m_setupWindowOpen = open;
}

void CHomeScreen::setTastensperre()
{
    using Config::Constants;
    // Read, change one bit, write back: the other bits of the word belong to other settings and
    // must survive. The casts switch between the signed parameter and the unsigned bit functions
    // without changing a bit.
    const qint32 word = Parameters::ParameterAccess::Get(Constants::Par01, Constants::byPLC00_000_MA_System3);
    Parameters::ParameterAccess::Set(
        Constants::Par01, Constants::byPLC00_000_MA_System3,
        qint32(CL_Home::Util::SetBit(quint32(word), Constants::uiMask000_TAST_SPERR_VORWAHL)));
    Parameters::ParameterAccess::Save(Constants::Par01);
}

// The counterpart of setTastensperre(), with the same care for the other bits. It changes just the
// parameter; the control data entries for the lock screen are not touched here.
void CHomeScreen::resetTastensperre()
{
    using Config::Constants;
    const qint32 word = Parameters::ParameterAccess::Get(Constants::Par01, Constants::byPLC00_000_MA_System3);
    Parameters::ParameterAccess::Set(
        Constants::Par01, Constants::byPLC00_000_MA_System3,
        qint32(CL_Home::Util::ClearBit(quint32(word), Constants::uiMask000_TAST_SPERR_VORWAHL)));
    Parameters::ParameterAccess::Save(Constants::Par01);
}

bool CHomeScreen::getTastensperreStatus()
{
    using Config::Constants;
    return CL_Home::Util::CheckIfBitIsSet(
        quint32(Parameters::ParameterAccess::Get(Constants::Par01, Constants::byPLC00_000_MA_System3)),
        Constants::uiMask000_TAST_SPERR_VORWAHL);
}

// ---- PLC status word -------------------------------------------------------------------

void CHomeScreen::statusVonPLC_Change(const unsigned int &status)
{
    using C = Config::Constants;
    using Util = CL_Home::Util;
    using V = HMI::VWVariables;
    // The data service may enter here again from within one of the writes below, so
    // everything of this pass lives in locals and in the message queue.
    unsigned int served = 0;
    // The lambda captures the word by value although the parameter is a reference. If a nested
    // call changes the referenced word, the tests of this pass still see the bits it started with.
    auto isSet = [status](unsigned int mask) { return Util::CheckIfBitIsSet(status, mask); };
    auto cartridgeResultShown = [this]() {
        // A result replaces the box of the running cartridge test.
        disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this,
                   &CHomeScreen::onCancelClicked_tavrin_CartridgeDiagnostic);
    };

    // Tested before the start button bit further down, so when both bits are set in one pass the
    // header ends up hidden.
    if (isSet(C::uiMaskSummenstoerung_Status))
        setAlarmHeaderVisible(true);

    if (isSet(C::uiMaskInitCAN_OK_Status)) {
        // When the current glue program does not suit the glue pot, the five bits that mark a glue
        // unit as active are cleared in the preselection word and its other bits stay. A suitable
        // program leaves the word alone.
        if (!Util::CheckKleberprogKompMitBecken(Util::m_iKleberlisteIndexAktuell)) {
            const unsigned int glueBits = C::byMask020_LW_Aktiv | C::byMask020_LW_BA_Aktiv | C::byMask020_LW_H_AIR_Aktiv
                | C::byMask020_LW_Tavrin_Aktiv | C::byMask021_LW_GlueBox_Aktiv;
            const unsigned int word =
                V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp();
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp(
                Util::ClearBit(word, glueBits));
        }
        // Runs in both cases, so the pot display is brought up to date whether or not the
        // preselection was changed.
        ViewStandOdVS_Becken();
    }

    if (isSet(C::uiMask_1_FreigabeHoehe_Status)) {
        // The release mirrors the status bit at each pass. When the bit is missing, the
        // constraints of the units are checked as well, because the height is no longer released.
        V::setFreigabeHoehe(true);
    } else {
        V::setFreigabeHoehe(false);
        Util::CheckAggregatConstraints();
    }

    if (isSet(C::uiMask_1_FreigabeKantenstaerke_Status)) {
        // Same rule as for the height. With both release bits missing, the constraints are checked
        // twice in one pass.
        V::setFreigabeKantenstaerke(true);
    } else {
        V::setFreigabeKantenstaerke(false);
        Util::CheckAggregatConstraints();
    }

    if (isSet(C::uiMask_1_GlueBox_Leimstreifenlaenge_Status)) {
        m_controlPropertyMap.insert(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Text.Color"),
                                    QStringLiteral("red"));
        // This bit is not added to the served ones, so the pass leaves it set in the status word
        // while the question is open. The queue drops the repeats this causes.
        queueStatusMessage({tr("Achtung") + QStringLiteral("!\n") + tr("CheckLengthOfGluStrip"), HMI::OK,
                            &CHomeScreen::onAccepted_Leimstreifenlaenge});
    }

    if (isSet(C::uiPopUp_Diagnose_TR_Positiv_StatusBitNumber)) {
        cartridgeResultShown();
        // A result is a one-time notice without a handler, so its bit is marked for clearing at
        // once. If it stayed set, a later change of the word would bring the message up again
        // after it had been closed.
        served |= C::uiPopUp_Diagnose_TR_Positiv_StatusBitNumber;
        queueStatusMessage({tr("Tavrin") + QStringLiteral(": ") + tr("CartridgeTest_PositiveResult")});
    }

    if (isSet(C::uiPopUp_Diagnose_TR_ST_Negativ_StatusBitNumber)) {
        cartridgeResultShown();
        served |= C::uiPopUp_Diagnose_TR_ST_Negativ_StatusBitNumber;
        queueStatusMessage({tr("Tavrin") + QStringLiteral(": ") + tr("CartridgeRapidTest_NegativeResult")
                            + QStringLiteral(". ") + tr("FurtherInformationSeeInstructionManuel")});
    }

    if (isSet(C::uiPopUp_Diagnose_TR_AT_Negativ_StatusBitNumber)) {
        cartridgeResultShown();
        served |= C::uiPopUp_Diagnose_TR_AT_Negativ_StatusBitNumber;
        queueStatusMessage({tr("Tavrin") + QStringLiteral(": ") + tr("CartridgeExtensiveTest_NegativeResult")
                            + QStringLiteral(". ") + tr("FurtherInformationSeeInstructionManuel")});
    }

    if (isSet(C::uiMaskPopUp_Diagnose_TR_Canceled_Status)) {
        // Done before the message is queued: closing the new box must not be taken for the user
        // cancelling a test that has already ended.
        cartridgeResultShown();
        // As with the glue strip question, the bit stays out of the served ones and the answer
        // goes to a handler.
        queueStatusMessage({tr("Tavrin") + QStringLiteral(": ") + tr("CartridgeTest_Canceled"), HMI::OK,
                            &CHomeScreen::onAccepted_tavrin_CartridgeDiagnostic});
    }

    if (isSet(C::uiMaskPT100Umschaltung_Status)) {
        served |= C::uiMaskPT100Umschaltung_Status;
        queueStatusMessage({tr("PremelterUsableWhenTavrinCooled")});
    }

    if (isSet(C::uiMaskStartBlauerTaster_Status)) {
        // The alarms backend may be missing. The header is hidden in either case.
        if (CAlarms *alarms = m_window.alarmsBackend())
            alarms->acknowledgeCurrentAlarms();
        setAlarmHeaderVisible(false);
    }

    if (isSet(C::uiMaskMaschineRestart_Status)) {
        m_serviceMaintainence.setLabelStringAndBackgroundColor(tr("Restart Machine"), QColor(QStringLiteral("red")));
        // The restart notice is a label on the maintenance screen and not a message box, so it
        // neither waits in the queue nor needs an answer.
        served |= C::uiMaskMaschineRestart_Status;
    }

    if (isSet(C::uiMaskPopUp_Aufwaermzyklen_Starten_Status)) {
        // Cleared without waiting for the answer: from here on the queued message carries the
        // request, and its handler gets the button that was pressed.
        served |= C::uiMaskPopUp_Aufwaermzyklen_Starten_Status;
        queueStatusMessage({tr("startAggregatWarmUpProcess") + QStringLiteral("?"), HMI::OKCancel,
                            &CHomeScreen::onAccepted_aggregatWarmUpProcess});
    }

    // The served bits are cleared once this handler and the page's change handler
    // have returned.
    QTimer::singleShot(0, Qt::PreciseTimer, this, [this, served]() { resetStatusVonPLC(served); });
}

// Gets the bits collected by one pass of statusVonPLC_Change(). With a mask of 0 the word is
// written back with the bits it was read with.
void CHomeScreen::resetStatusVonPLC(const unsigned int &mask)
{
    // The whole word is written back from the HMI's copy of the last update cycle. A
    // request bit that the PLC raises between that cycle and this write is lost;
    // closing that window would need an acknowledgement word of the PLC program.
    changeStatusVonPLC(0, mask);
}

void CHomeScreen::m_sisPLC_Status_DeleteTavrinMeldung()
{
    // statusVonPLC_Change() does not test this bit, so it is not among the served ones and has to
    // be cleared by this call.
    changeStatusVonPLC(0, Config::Constants::uiMaskTavrinWarnungPneumatik_EIN_Status);
}

void CHomeScreen::changeStatusVonPLC(unsigned int set, unsigned int clear)
{
    using V = HMI::VWVariables;
    unsigned int word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Status_dwStatusVonPLC();
    // Clearing comes first, so a bit named in both masks ends up set. With the word 13, clear 5
    // and set 2, the steps give 8 and then 10.
    word = CL_Home::Util::SetBit(CL_Home::Util::ClearBit(word, clear), set);
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Status_dwStatusVonPLC(word);
}

void CHomeScreen::queueStatusMessage(const StatusMessage &message)
{
    // A message that waits or shows already is not queued again: a request bit that
    // stays set until its answer comes with every change of the word.
    if (m_statusMessages.contains(message))
        return;
    m_statusMessages.append(message);
    // While a message is showing, the new one just waits in the queue; onStatusMessageClosed()
    // brings it up when its turn comes.
    if (!m_statusMessageShown)
        showNextStatusMessage();
}

void CHomeScreen::showNextStatusMessage()
{
    // With nothing left to show, the slot is taken off the shared message box, so that closing a
    // box opened by another screen no longer runs it.
    if (m_statusMessages.isEmpty()) {
        m_statusMessageShown = false;
        disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this, &CHomeScreen::onStatusMessageClosed);
        return;
    }
    // Set before the box opens: a message queued while Show() runs must wait instead of opening
    // over this one.
    m_statusMessageShown = true;
    // The message stays at the head of the queue while it shows. queueStatusMessage() can then
    // recognise a repeat, and onStatusMessageClosed() can compare its text with that of the box.
    const StatusMessage &message = m_statusMessages.first();
    strMessage = message.text;
    // The connection stays in place from one message to the next. Without UniqueConnection each
    // further message would add another, and one click would be handled several times.
    connect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this, &CHomeScreen::onStatusMessageClosed,
            Qt::UniqueConnection);
    HMI::CMessageBoxDialog::Show(message.text, tr("AboutDlgHeader"), message.buttons, false);
}

void CHomeScreen::onStatusMessageClosed(int result)
{
    // Ignores a close that arrives when no status message is up.
    if (!m_statusMessageShown || m_statusMessages.isEmpty())
        return;
    if (HMI::CMessageBoxDialog::getText() != m_statusMessages.first().text) {
        // Another screen's box had replaced the message; this answer was for that box.
        showNextStatusMessage();
        return;
    }
    // Taken out as a copy, because the handler may add to the queue and a reference into it could
    // then become invalid.
    const StatusMessage message = m_statusMessages.takeFirst();
    // Cleared before the handler runs, so a message that the handler causes is shown at once
    // instead of waiting for a box that is already closed.
    m_statusMessageShown = false;
    // The handler is optional: plain notices have none, and closing them just moves the queue on.
    // A handler receives the result of the box and has to tell OK from Cancel itself.
    if (message.handler)
        (this->*message.handler)(result);
    // The handler's PLC write may have brought a new message up already.
    if (!m_statusMessageShown)
        showNextStatusMessage();
}

// ---- hooks ---------------------------------------------------------------------------

QString CHomeScreen::getdate()
{
    // Asking for the date also drives the daily maintenance prompt, so a caller must expect that a
    // message box may come up.
    showDailyMaintainence();
    return Platform::currentLocalDateTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// Returns just the time, in 24-hour form such as 07:05, although the name mentions the date.
QString CHomeScreen::getdateTime()
{
    return Platform::currentLocalDateTime().toString(QStringLiteral("hh:mm"));
}

void CHomeScreen::onHomeLoaded()
{
    AppService::setValue(QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_bVisuReady), 1);
}

double CHomeScreen::convertCToF(double value)
{
    // Evaluated from left to right in floating point, so 9 / 5 is never computed as a whole
    // number. 100 gives 900, then 180, then 212.
    return value * 9 / 5 + 32;
}

double CHomeScreen::convertFToC(double value)
{
    // The offset has to go before the scaling: 212 gives 180, then 900, then 100.
    return (value - 32) * 5 / 9;
}

void CHomeScreen::setServiceDiagnoseInfo(const QString &text)
{
    m_controlPropertyMap.insert(QStringLiteral("AlarmServcieDiagnose.Text"), text);
}

bool CHomeScreen::get_uiMask_Update_Vermessung_Material()
{
    return true;
}

bool CHomeScreen::MountUSB()
{
    const int index = m_usbManagement.getIndexOfLastInsertUSB();
    // A negative index means that there is no stick. The test comes first, because the index is
    // used for a list lookup below.
    if (index < 0)
        return false;
    return m_usbManagement.mount(m_usbManagement.getUsbStorageDeviceFromList(index));
}

bool CHomeScreen::UnmountUSB()
{
    // Looked up again rather than remembered from MountUSB(), so the call acts on the stick that
    // counts as inserted last now.
    const int index = m_usbManagement.getIndexOfLastInsertUSB();
    if (index < 0)
        return false;
    return m_usbManagement.unmountUSB(m_usbManagement.getUsbStorageDeviceFromList(index));
}

// ---- last-value lists ---------------------------------------------------------------

namespace {

// The value times the factor, rounded to a whole number with halves upward.
QString scaled(double value, double factor)
{
    // Adding 0.5 before floor() sends halves upward for negative values too: 0.25 with factor 10
    // gives 2.5 and so 3, while -0.25 gives -2.
    return QString::number(qint64(std::floor(value * factor + 0.5)));
}

QString listPath(const QString &name)
{
    // The name is appended directly, so the data directory constant has to end with a separator.
    return Config::Constants::strDATA_DIR + name + QStringLiteral(".csv");
}

} // namespace

// Lines are added to what the lists already hold, so this is meant to run once, from the
// constructor; a second call would double the entries.
void CHomeScreen::readAllLastLists()
{
    const struct
    {
        // The name makes the file path and is also the key in m_unreadLists. It has to equal the
        // name that writeList() gets for the same list, or the protection of an unreadable file
        // would not apply.
        const char *name;
        QStringList *list;
    } files[] = {{"Thickness", &m_thicknessList},
                 {"Height", &m_heightList},
                 {"MeassuredValues", &m_measuredValuesList},
                 {"SavedBluetoothDevices", &m_savedBluetoothDevicesList},
                 {"GlueBoxGlueStripLengths", &m_glueStripLengthList}};
    for (const auto &file : files) {
        const QString name = QLatin1String(file.name);
        const QString path = listPath(name);
        Common::LineFile::ReadOptions options;
        options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
        Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
        const QStringList lines = Common::LineFile::readRecordLines(path, &status, options);
        // A missing file is normal, as on a first start. The list stays empty and is not marked as
        // unread, so the next write creates the file.
        if (status == Common::LineFile::ReadStatus::Missing)
            continue;
        if (status != Common::LineFile::ReadStatus::Read) {
            // A file that cannot be read loses only its own list, and is not rewritten.
            m_unreadLists.insert(name);
            qCWarning(lcHome).noquote() << "List could not be read:" << path << "-"
                                        << Common::LineFile::statusText(status);
            HMI::showFileError(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path) + QStringLiteral(". ")
                               + Common::LineFile::statusText(status));
            continue;
        }
        *file.list += lines;
    }
    initGlueBoxGlueStripLengthList();
}

// Rewrites the whole file with one entry per line. An entry must not contain a line break, because
// it would come back as two entries at the next start.
void CHomeScreen::writeList(const QStringList *list, const QString &name)
{
    QString text;
    for (const QString &entry : *list)
        text += entry + QLatin1Char('\n');
    const QString path = listPath(name);
    // The list in memory goes on working, but changes made to it are lost at the end of the run;
    // in return the content on disk is kept.
    if (m_unreadLists.contains(name)) {
        qCWarning(lcHome).noquote() << "Write_error: " + path << "- not rewritten, it could not be read";
        return;
    }
    // The atomic write leaves either the old file or the complete new one. A failure is just
    // logged, and the list in memory keeps the new entry.
    if (!Platform::writeTextFileAtomic(path, text))
        qCDebug(lcHome).noquote() << "Write_error: " + path;
}

void CHomeScreen::updateList(QStringList *list, const QString &value, const QString &name, int limit)
{
    // Moves a known value to the front or adds a new one there. From 190, 180, 160, the value 160
    // gives 160, 190, 180. A new value on a full list pushes out the last entry, while a known one
    // pushes out nothing, as the length stays the same.
    const int at = list->indexOf(value);
    // The value is at the front already, so the file is not written and no signal is sent.
    if (at == 0)
        return;
    if (at > 0)
        list->removeAt(at);
    else if (list->size() >= limit)
        list->removeLast();
    list->prepend(value);
    writeList(list, name);
    emit updateUndoList();
}

void CHomeScreen::updateThicknessList(double value)
{
    // Kept in hundredths: 1.3 is stored as 130. Values are compared after rounding, so 1.301
    // counts as the same entry.
    updateList(&m_thicknessList, scaled(value, 100), QStringLiteral("Thickness"), 5);
}

void CHomeScreen::updateHeightList(double value)
{
    // Kept in tenths, so 18.6 is stored as 186. A reader of the list has to divide by 10 here and
    // by 100 for the thickness.
    updateList(&m_heightList, scaled(value, 10), QStringLiteral("Height"), 5);
}

void CHomeScreen::updateMeassuredValuesList(double value)
{
    // Hundredths as for the thickness, but with room for eleven values instead of five.
    updateList(&m_measuredValuesList, scaled(value, 100), QStringLiteral("MeassuredValues"), 11);
}

QStringList CHomeScreen::getBluetoothAddressList() const
{
    QStringList addresses;
    for (const QString &entry : m_savedBluetoothDevicesList) {
        if (!entry.isEmpty())
            addresses << entry.trimmed().section(QLatin1Char(';'), 0, 0);
    }
    return addresses;
}

QString CHomeScreen::getBluetoothDeviceAddress(int index) const
{
    if (index < 0 || index >= m_savedBluetoothDevicesList.size())
        return QString();
    // An entry has the form address;name, and section 0 is the part before the first separator. An
    // entry without a separator is returned whole.
    return m_savedBluetoothDevicesList.at(index).section(QLatin1Char(';'), 0, 0);
}

void CHomeScreen::updateBluetoothList(QString address, QString name, bool updateOrder)
{
    // Without an address an entry could not be found again, so nothing is stored.
    if (address.trimmed().isEmpty())
        return;
    // The name a device announces ends at its first control character or ";": a line
    // break or a separator in it would make bogus entries of the list's file.
    for (int i = 0; i < name.size(); ++i) {
        if (name.at(i).category() == QChar::Other_Control || name.at(i) == QLatin1Char(';')) {
            // A device that announces itself as "Box;2" is saved as "Box". If the first character
            // is already one of these, the name becomes empty and the entry is still saved.
            name.truncate(i);
            break;
        }
    }
    const QString entry = address + QLatin1Char(';') + name;
    const int at = getBluetoothAddressList().indexOf(address);
    if (at < 0) {
        // With five entries present the last one makes room, so the list does not grow beyond
        // five.
        if (m_savedBluetoothDevicesList.size() > 4)
            m_savedBluetoothDevicesList.removeLast();
        m_savedBluetoothDevicesList.prepend(entry);
    } else {
        // The same address and name already lead the list, so there is nothing to change and no
        // write is needed.
        if (m_savedBluetoothDevicesList.first() == entry)
            return;
        m_savedBluetoothDevicesList.removeAt(at);
        // With updateOrder the device moves to the front; without it the entry goes back to its
        // old place and just the name is renewed.
        m_savedBluetoothDevicesList.insert(updateOrder ? 0 : at, entry);
    }
    writeList(&m_savedBluetoothDevicesList, QStringLiteral("SavedBluetoothDevices"));
}

void CHomeScreen::updateSavedBluetoothDevicesList(const QString &address)
{
    // The address stands in as the name until a saved, non-empty name is found, so an unknown
    // device is still listed with something to show.
    QString name = address;
    const int at = getBluetoothAddressList().indexOf(address);
    if (at >= 0) {
        const QString saved = m_savedBluetoothDevicesList.at(at).section(QLatin1Char(';'), 1, 1);
        if (!saved.isEmpty())
            name = saved;
    }
    // Passes true for the order: the device moves to the front and becomes the one used last.
    updateBluetoothList(address, name, true);
}

void CHomeScreen::clearSavedBluetoothDevicesList()
{
    m_savedBluetoothDevicesList.clear();
    // Writes the empty list, so the file stays in place without entries and the devices do not
    // come back at the next start.
    writeList(&m_savedBluetoothDevicesList, QStringLiteral("SavedBluetoothDevices"));
}
