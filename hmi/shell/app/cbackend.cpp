/*
 * Builds and holds together the shell of the panel program: the constructor starts the logs, the
 * file transfer, the PLC data service and the home screen, hands them to the QML engine as named
 * context properties and then loads the main window. Afterwards control runs both ways. C++ code
 * reaches the window through callWindow, which turns an enum value into the name of a QML
 * function. Pages write PLC data through the generic setters, which check the user level and the
 * output bits before AppService gets the value. The home screen, the window's root object, the
 * alarms and the language code are static, so code without a backend pointer can use them; they
 * hold for one backend at a time.
 */
#include "hmi/shell/app/cbackend.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/applicationframe.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"

#include "hmi/alarms/alarms.h"
#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/backenddatamap.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/filetransfermessageconverter.h"
#include "hmi/shell/base/hmiutil.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi/shell/base/versioninfo.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi/users/usermanagement.h"
#include "hmi/users/xpdfitem.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "hmi_commonsource/CommonCore/Units/unitspackage.h"

#include "hmi_commonsource/CommonCore/Common/vorlafolder.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransfercontroller.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/editormanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTranslator>
#include <QUrl>
#include <QtQml/qqml.h>

#include <cstddef>
#include <iterator>

// The file-transfer core. Freeing it deletes the controller, which frees what it
// owns (parsers, editors, job factory and channel), and the message table.
struct CBackend::FileTransferInternal
{
    // Declared because the deleted copy constructor would otherwise suppress the implicit default
    // constructor. Copying is forbidden since two copies would both delete the same controller.
    FileTransferInternal() = default;
    FileTransferInternal(const FileTransferInternal &) = delete;
    FileTransferInternal &operator=(const FileTransferInternal &) = delete;
    // These raw pointers do not own anything here. They stay valid as long as the controller
    // lives, so no other code may delete one of them.
    FileTransfer::SSHFileTransferEditor *machineDataEditor = nullptr;
    FileTransfer::SSHFileTransferEditor *backupEditor = nullptr;
    FileTransfer::SshTransferCommunication *communication = nullptr;
    FileTransfer::JsonJobFileParser *userDataParser = nullptr;
    FileTransfer::JsonJobFileParser *factoryDataParser = nullptr;
    FileTransfer::FileTransferJobFactory *jobFactory = nullptr;
    FileTransfer::FileTransferController *controller = nullptr;
    // Held by value, unlike the rest, so it exists from the first moment and
    // onFileTransferFinished can ask it without a check of its own.
    FileTransferMessageConverter messageConverter;

    ~FileTransferInternal() { delete controller; }
};

CHomeScreen *CBackend::m_homeScreen = nullptr;
// A QPointer, because the alarms are a child of the backend and are deleted with it: the static
// pointer then reads as null and does not dangle.
QPointer<CAlarms> CBackend::m_Alarms;
QString CBackend::m_LanguageCode = QStringLiteral("");
QPointer<QObject> CBackend::m_rootObject;
// 0 means not measured yet; getHardwareDisplaySize fills it at the first call.
quint16 CBackend::m_hardwareDisplaySize = 0;

namespace {

// The service reports its state as text, and only an exact match with this one counts as a start.
// Any other answer makes the constructor restart the PLC and later show the text to the user.
const QString kResultOk = QStringLiteral("RESULT_OK");

// One place for the address, because the background component and the engine's load must name the
// same URL: the load profits from the files read ahead only if both ask for the same ones.
QUrl mainWindowUrl()
{
    return QUrl(QStringLiteral("qrc:/main.qml"));
}

void trace(const QString &text)
{
    HMI::CExceptionLog::writeMemory(text);
}

// Starts the PLC data service; the image version plays no part in the start.
QString startPlcService(const char *address)
{
    // The byte array needs a name of its own: constData points into it, so it has to live until
    // initialize has returned.
    const QByteArray imageVersion = CBackend::ReadImageVersion().toLocal8Bit();
    return AppService::initialize(address, imageVersion.constData());
}

} // namespace

quint16 HMI::displaySizeForScreenWidth(unsigned int width)
{
    return Frame::displaySizeForWidth(width);
}

// The whole start-up runs in here, and its order carries weight. The user management settings come
// before the home screen, the home screen before the context properties that expose its parts, and
// these before the load of the main window, whose bindings look the names up. Messages for the
// user wait until the window is there; before that, problems go to the trace and the log.
CBackend::CBackend(const char *plcAddress, QObject *parent)
    : QObject(parent)
    , m_engine(new QQmlApplicationEngine(QCoreApplication::instance()))
{
    // The application engine installs a file selector, which looks for "+selector"
    // variants of every file and picture it loads. The program's resources hold none
    // (Qt's own controls carry shaders for the OpenGL core profile and Direct3D, which
    // neither the software renderer nor OpenGL ES selects), so the engine takes every
    // URL as it is.
    m_engine->setUrlInterceptor(nullptr);
    // A restore cut off by a power cut was finished before (main): the program starts
    // only over a whole home folder.
    HMI::setCurrent({this, nullptr, this});
    // Files the start-up cannot read are named once the window can show it.
    HMI::setFileErrorsShown(false);
    // Before the first file in them is written: the trace log, the protocols.
    makeDataFolders();
    initApplicationFont();
    HMI::CExceptionLog::initialize();
    HMI::setUpMachineLog();
    // The lambda captures no backend. ShowMessageBoxScreen is a static function that finds the
    // window through the static m_rootObject, so the sink holds no pointer that could outlive this
    // object.
    HMI::CLogMessage::setFailureSink([](const QString &text) { CBackend::ShowMessageBoxScreen(text); });
    trace(QStringLiteral("Beginning of Backend constructor"));

    // This sets the context property of the editor manager and registers its QML types, so it has
    // to run before the main window is loaded.
    initializeNetworkFileSharing();
    Units::registerUnitsPackage(m_engine);
    // The shared controls, the module "VorlaControls" of qml.qrc, lie on the same import path;
    // the pages name PLC variables through the singletons PlcTag and PlcPath.
    m_engine->addImportPath(QStringLiteral(":/import"));
    HMI::PlcTag::registerQmlSingleton();
    HMI::PlcPath::registerQmlSingleton();

    // At most two attempts: if the first does not return RESULT_OK, the PLC runtime is restarted
    // and the service started once more. Whatever the second returns stays in plcResult, and the
    // start-up goes on even without a link.
    QString plcResult = startPlcService(plcAddress);
    if (plcResult != kResultOk) {
        const QString failed = QStringLiteral("Initialize PLC failed, returned: %1. Try to Re-Init").arg(plcResult);
        trace(failed);
        qCDebug(lcShell).noquote() << failed;
        reStartPLC();
        plcResult = startPlcService(plcAddress);
        const QString again = QStringLiteral("Re-Init PLC returned: %1").arg(plcResult);
        trace(again);
        qCDebug(lcShell).noquote() << again;
    } else {
        qCDebug(lcShell).noquote() << "PLC initialize state" << plcResult;
        trace(QStringLiteral("Initialized PLC successfully"));
    }

    trace(QStringLiteral("Initialize the XpdfItem"));
    XpdfItem::init(QStringLiteral(""));

    Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);

    // The user management takes its settings before the home screen creates it.
    CUserManagement::setLegacyAffixes(Config::VorlaSettings::usersLegacyPrefix(),
                                      Config::VorlaSettings::usersLegacySuffix());
    CUserManagement::setPbkdf2Iterations(Config::VorlaSettings::usersPbkdf2Iterations());

    // The home screen loads the glue box's last glue strip length into the PLC as
    // the last step of its own construction (see CHomeScreen::CHomeScreen).
    if (!m_homeScreen) {
        // The home screen gets the backend in three roles, the last as its QObject parent. The
        // static pointer keeps a second home screen from being made while one exists.
        m_homeScreen = new CHomeScreen(*this, *this, this);
        // Borrowed from the home screen. currentUserGroupLevel, and with it the check of the
        // protected bits, depends on this pointer.
        m_userManagement = m_homeScreen->getUserManagement();
        HMI::setCurrentHome(m_homeScreen);
    }

    // Puts the key into the map before changeLanguage hands the same map to the language switch as
    // its control data.
    m_controlPropertyMap.insert(QStringLiteral("languageCode"), m_LanguageCode);

    const QMap<QString, QString> configuration = Config::Configuration::getValues();
    const QString languageKey = QStringLiteral("LastLanguageCode");
    // The key is the one the store step of languageSteps writes, so a language chosen in one run
    // comes back in the next. Without the key, as with a new configuration, the program starts in
    // en_GB.
    if (configuration.contains(languageKey))
        changeLanguage(configuration.value(languageKey));
    else
        changeLanguage(QStringLiteral("en_GB"));

    m_homeScreen->initialize();

    Version::VersionInfo *hmiVersion = m_homeScreen->getHMIVersion();
    // The version object may be missing; the key is set even then, so a page that reads appVersion
    // finds it.
    m_controlPropertyMap.insert(QStringLiteral("appVersion"), hmiVersion ? hmiVersion->toString() : QString());
    m_controlPropertyMap.insert(QStringLiteral("hardwareDisplaySize"), int(getHardwareDisplaySize()));
    setLastVisibleScreen(QStringLiteral("CHomeScreen"));

    publishContextProperties();

    trace(QStringLiteral("About to load the main qml file"));
    // load works synchronously for this local resource: when it returns, the window exists or has
    // failed. The component that read the files ahead has then done its work and is deleted.
    m_engine->load(mainWindowUrl());
    delete m_mainWindowTypes;
    m_mainWindowTypes = nullptr;
    trace(QStringLiteral("main qml file is loaded"));

    // The list is empty if the main QML file could not be loaded. m_rootObject and the quick
    // window then stay unset, and the rest of the start-up still runs.
    if (!m_engine->rootObjects().isEmpty()) {
        m_rootObject = m_engine->rootObjects().first();
        trace(QStringLiteral("Assign the quick window."));
        // The cast gives null if the root object is not a QQuickWindow; calls by function name
        // still work then, as they go through m_rootObject, but injected keys have no target
        // window.
        setQuickWindow(qobject_cast<QQuickWindow *>(m_rootObject.data()));
    }
    HMI::setFileErrorsShown(true);

    // Runs after the load, so that both this message and those of the PLC start have a window to
    // appear in. A failure here does not end the program.
    if (!populateConfiguration())
        HMI::CMessageBoxDialog::Show(QStringLiteral("Populating configuration failed!"), false);

    m_homeScreen->showDailyMaintainence();
    m_homeScreen->reinitEichung();

    // The result of the last start attempt is shown only now, since no window existed when it came
    // in. The protocol list is reloaded only with a working link.
    if (plcResult != kResultOk)
        HMI::CMessageBoxDialog::Show(QStringLiteral("Initialize PLC failed, returned: %1").arg(plcResult), false);
    else
        m_homeScreen->getProtocolBackend()->softKeyReloadOnClick();

    trace(QStringLiteral("Install event filter."));
    // A filter on the application object sees the events of all objects in the main thread. It is
    // installed last, so the events handled during the start-up do not pass through eventFilter;
    // Qt removes it by itself when the backend is destroyed.
    QCoreApplication::instance()->installEventFilter(this);

    HMI::HmiUtil screenUtility;
    screenUtility.setCursorOutsideScreen();

    trace(QStringLiteral("End of backend constructor"));
}

// The project path is joined without a separator and so must end in a slash: "/a/" gives
// "/a/Log/", while "/a" would give "/aLog/". mkpath also creates missing parent folders. A folder
// that cannot be made is only logged, and the start-up continues without it.
void CBackend::makeDataFolders()
{
    // A new panel has neither: the trace log, the protocols and the maintenance
    // amounts are written into them from the start-up on.
    const QStringList folders {Config::Configuration::m_strPROJECT_DIR + QStringLiteral("Log/"),
                               Config::Configuration::m_strPROJECT_DIR + QStringLiteral("Data/"),
                               Config::Constants::strTESTLAUF_DIR, Config::Constants::strDATA_DIR};
    for (const QString &folder : folders) {
        // isDir is false for a plain file of the same name too; mkpath then fails and the warning
        // below names the path.
        if (folder.isEmpty() || QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkpath(folder))
            qCWarning(lcShell).noquote() << QStringLiteral("Cannot create the folder ") + folder;
    }
}

// Called once, after the home screen is initialized and before the main window is loaded. The
// names are the contract with the QML pages, which look them up as text: a renamed entry compiles
// here and fails only when a page uses it. The context does not take ownership of the objects, so
// they must outlive the engine, which the destructor ensures. Getters whose result is used with an
// arrow below must not return null.
void CBackend::publishContextProperties()
{
    trace(QStringLiteral("Add context property to the qml application engine"));
    QQmlContext *context = m_engine->rootContext();
    CHomeScreen *home = m_homeScreen;
    auto object = [context](const char *name, QObject *value) {
        context->setContextProperty(QLatin1String(name), value);
    };
    // Wraps the pointer in a QVariant; as the parameter is a plain QObject pointer, every type
    // goes out as its QObject base, and the pages still see its real properties through the meta
    // object.
    auto variant = [context](const char *name, QObject *value) {
        context->setContextProperty(QLatin1String(name), QVariant::fromValue(value));
    };

    object("backend", this);
    object("homeScreenBackend", home);
    object("backendControlData", &m_controlPropertyMap);
    object("optionsScreenBackend", home->getOptionsBackend());
    object("multiUserPermissionsScreenBackend", home->getMultiUserPermissionsBackend());
    object("setupScreenBackend", home->getSetupBackend());
    object("askAllMessageDialogBackend", home->getAskAllDialog());
    object("protocolScreenBackend", home->getProtocolBackend());
    object("servoMotorsScreenBackEnd", home->getServoMotorsBackend());
    object("serviceMaintainenceScreenBackend", home->getServiceMaintainenceBackend());
    object("maintainenceScreenBackend", home->getMaintainenceBackend());
    object("openTestlaufScreenBackend", home->getServiceMaintainenceBackend()->getOpenTestlaufScreenBackend());
    object("saveTestlaufScreenBackend", home->getSaveTestlaufScreenBackend());
    object("saveScreenBackend", home->getSaveScreenBackend());
    object("machineConfigScreenBackend", home->getMachineConfigBackend());
    object("openDirectoryScreenBackend", home->getOpenDirectoryBackend());
    object("serviceNetworkOptionsBackend", home->getServiceNetworkOptionsBackend());
    object("bluetoothOptionsBackend", home->getBluetoothOptionsBackend());
    object("serviceParameterScreenBackend", home->getServiceParameterBackend());
    object("messageBoxDialogBackend", home->getMessageBoxDialogBackend());
    object("userManagementBackend", home->getUserManagement());
    object("programInfoBackend", home->getProgramInfo());
    object("fileOpenScreenBackend", home->getFileOpenScreenBackend());
    variant("multiDataBackend", home->getMultiDataBackend());
    variant("operatinghoursBackend", home->getBetriebsstundenLineBackend());
    object("programInfoBackend", home->getProgramInfo());
    object("usbManagementBackend", home->getUsbManagementBackend());
    object("memoryUsageBackend", home->getMemoryUsageBackend());
    object("usbTelegramMonitoringBackend", home->getUsbTelegramMonitoringBackend());
    object("internalSimulationDrawerBackend", home->getInternalSimulationDrawerBackend());
    object("machineParameterControllerBackend", home->getMachineParameterController());
    object("helpViewerBackend", home->getHelpViewer());
    object("plcVariableEditorBackend", home->getPlcVariableEditor());
    variant("backendData", AppService::getData());
    variant("plcData", AppService::getPlcData());
    object("inputOutputReader", home->getInputOutputReader());
    object("setupChainFeederScreenBackend", home->getSetupChainFeederScreen());
    // Not every machine setup has to offer this object. If it is null, the name is not defined at
    // all in QML, so a page has to test for it before use; the same goes for its control data
    // further down.
    if (auto *glueBox = home->getSetupBackend()->getSetupGlueBoxScreenObject())
        variant("setupGlueBoxScreenBackend", glueBox);
    variant("homeScreenControlData", home->controlPropertyData());
    variant("messageBoxDialogControlData", HMI::CMessageBoxDialog::controlPropertyData());
    variant("setupScreenControlData", home->getSetupBackend()->controlPropertyData());
    variant("optionsScreenControlData", home->getOptionsBackend()->controlPropertyData());
    variant("multiUserPermissionsScreenControlData", home->getMultiUserPermissionsBackend()->controlPropertyData());
    variant("serviceMaintainenceScreenControlData", home->getServiceMaintainenceBackend()->controlPropertyData());
    variant("protocolScreenControlData", home->getProtocolBackend()->controlPropertyData());
    variant("maintainenceScreenControlData", home->getMaintainenceBackend()->controlPropertyData());
    variant("servoMotorsScreenControlData", home->getServoMotorsBackend()->controlPropertyData());
    variant("openTestlaufScreenControlData",
            home->getServiceMaintainenceBackend()->getOpenTestlaufScreenBackend()->controlPropertyData());
    variant("saveScreenBackendControlData", home->getSaveScreenBackend()->controlPropertyData());
    variant("machineConfigScreenBackendControlData", home->getMachineConfigBackend()->controlPropertyData());
    variant("openDirectoryScreenControlData", home->getOpenDirectoryBackend()->controlPropertyData());
    variant("serviceNetworkOptionsBackendControlData", home->getServiceNetworkOptionsBackend()->controlPropertyData());
    variant("bluetoothOptionsBackendControlData", home->getBluetoothOptionsBackend()->controlPropertyData());
    variant("serviceParameterScreenBackendControlData", home->getServiceParameterBackend()->controlPropertyData());
    variant("messageBoxDialogBackendControlData", HMI::CMessageBoxDialog::controlPropertyData());
    variant("serviceParameterScreenControlData", home->getServiceParameterBackend()->controlPropertyData());
    variant("fileOpenScreenControlData", home->getFileOpenScreenBackend()->controlPropertyData());
    variant("usbManagementControlData", home->getUsbManagementBackend()->controlPropertyData());
    variant("inputOutputReaderData", home->getInputOutputReader()->controlPropertyData());
    object("signalChartBackend", home->getSignalChartScreenBackend());
    variant("signalChartControlData", home->getSignalChartScreenBackend()->controlPropertyData());

    // Types registered by the declareQML calls must be known before a page that imports them is
    // compiled, hence before the component that starts reading the main window.
    Diagnosis::CSignalChartScreen::declareQML();
    home->getSignalChartScreenBackend()->getMessageBoxBackend(home->getMessageBoxDialogBackend());
    home->getSetupBackend()->getMessageBoxBackend(home->getMessageBoxDialogBackend());

    if (auto *glueBox = home->getSetupBackend()->getSetupGlueBoxScreenObject())
        variant("setupGlueBoxScreenControlData", glueBox->controlPropertyData());

    HMI::CSetupPopupScreen::declareQML();
    CUserGroupLevel::declareQML();
    InputOutputReader::declareQML();
    CServiceMaintainenceScreen::declareQML();
    // Every type the pages name is registered now: the engine's loader thread reads
    // and links the main window's files while the calibration and the alarms are
    // built (their trace lines wait for their tools). The load below still happens
    // where it did, synchronously; it finds the files loaded or waits for them.
    m_mainWindowTypes = new QQmlComponent(m_engine, mainWindowUrl(), QQmlComponent::Asynchronous, this);

    // A signal connected straight to a signal: when the input and output list is laid out anew,
    // the bindings that depend on languageChangeTrigger are evaluated again, just as after a
    // language switch.
    connect(home->getInputOutputReader(), &QAbstractItemModel::layoutChanged, this,
            &CBackend::languageChangeTriggerChanged);

    // Built after the reading of the main window has begun, yet published below before the
    // constructor calls load, so the pages find both names when they are created.
    m_calibrationAggregate = new CCalibrationAggregate(this);
    if (!m_Alarms)
        m_Alarms = new CAlarms(*home, this);
    object("alarms", m_Alarms);
    object("calibrationAggregateBackend", m_calibrationAggregate);
    variant("calibrationControlData", m_calibrationAggregate->controlPropertyData());
    context->setContextProperty(QStringLiteral("usbListViewModel"),
                                QVariant::fromValue(home->getUsbManagementBackend()->getUsbLabelList()));
}

// Takes the parts down against the direction of the start-up. Any object added to the context
// properties must still be alive when the engine is deleted in the first step.
CBackend::~CBackend()
{
    // The engine (a child of the application) and the home screen (a child of the
    // backend) are deleted here all the same, the engine first: the pages go before
    // the backends they are bound to, the home screen after its finalize().
    delete m_engine;
    m_engine = nullptr;

    if (m_homeScreen) {
        // finalize runs while the home screen is still whole and the PLC data service still
        // answers. The static pointer is cleared after the deletion, so getHomeScreenObject
        // returns null and a later backend would build a home screen of its own.
        m_homeScreen->finalize();
        delete m_homeScreen;
        m_homeScreen = nullptr;
        HMI::setCurrentHome(nullptr);
    }

    // Comes after the engine and the home screen are gone, because the pages were bound to the
    // data objects of this service.
    AppService::finalize();

    // Freed only now because the editor manager was a context property of the engine, and
    // explicitly here, while the backend that receives the controller's signals is still whole.
    m_fileTransfer.reset();

    // Cleared only if the entry still names this object, so the registration of another backend
    // would survive this destructor.
    if (HMI::current().window == this)
        HMI::setCurrent({});
}

// Null until the constructor has made the home screen and again after the destructor, so callers
// at the edges of the program's life have to check.
CHomeScreen *CBackend::getHomeScreenObject()
{
    return m_homeScreen;
}

CAlarms *CBackend::getAlarmsBackend()
{
    return m_Alarms;
}

// Despite the name this is a text code such as en_GB, the same one that currentLanguageCode and
// getcurrentLanguageCode return, and not a numeric identifier.
QString CBackend::getCurrentLCID()
{
    return m_LanguageCode;
}

// Points at a member of the backend: a caller must not delete it or keep it longer than the
// backend.
QQmlPropertyMap *CBackend::controlPropertyData()
{
    return &m_controlPropertyMap;
}

void CBackend::setQuickWindow(QQuickWindow *window)
{
    m_quickWindow = window;
}

// ---- calls into the main window --------------------------------------------

void CBackend::callQml(const char *function, const QVariantList &arguments)
{
    // The pointer is null before the main window is loaded and again once the engine has deleted
    // it, so callRootFunction gets either a live object or null, never a stale address.
    Frame::callRootFunction(m_rootObject.data(), function, arguments);
}

// Every call of the backend into the main window; callWindow holds its function's name.
enum class CBackend::WindowCall {
    // The values count up from 0 and serve as the index into the rows of callWindow. A new call
    // goes before Count and needs its row at the same position there.
    ShowErrorMessageDialog,
    ShowHomeScreen,
    ShowMessageBoxScreen,
    ShowMessageBoxDialogScreen,
    ShowAskAllDialog,
    ShowUsbTelegramMonitoring,
    ShowAskDeleteProgramScreen,
    ShowSaveProgramScreen,
    ShowOpenDirectoryScreen,
    ShowSaveTestLaufScreen,
    ShowAlarmScreen,
    ShowLogonScreen,
    ShowTaskStatusScreen,
    HideTaskStatusScreen,
    StopBusyIndicator,
    StartBusyIndicator,
    HideVirtualKeyboard,
    HideNumericKeyPad,
    Count, // not a call: the number of calls
};

// Picks the row by the value of the call, without a search: ShowAlarmScreen has the value 10 and
// row 10 holds "showAlarmScreen". Count is one past the last row and must not be passed.
void CBackend::callWindow(WindowCall call, const QVariantList &arguments)
{
    // The main window's function of each call, one row per call in the order of the enum.
    struct Row
    {
        WindowCall call;
        const char *function;
    };
    // constexpr lets the two checks below read the rows at compile time, so a wrong table stops
    // the build and not the running panel.
    static constexpr Row kRows[] = {
        {WindowCall::ShowErrorMessageDialog, "showErrorMessageDialog"},
        {WindowCall::ShowHomeScreen, "showHomeScreen"},
        {WindowCall::ShowMessageBoxScreen, "showMessageBoxScreen"},
        {WindowCall::ShowMessageBoxDialogScreen, "showMessageBoxDialogScreen"},
        {WindowCall::ShowAskAllDialog, "showAskAllDialog"},
        {WindowCall::ShowUsbTelegramMonitoring, "showUsbTelegramMonitoring"},
        {WindowCall::ShowAskDeleteProgramScreen, "showAskDeleteProgramScreen"},
        {WindowCall::ShowSaveProgramScreen, "showSaveProgramScreen"},
        {WindowCall::ShowOpenDirectoryScreen, "showOpenDirectoryScreen"},
        {WindowCall::ShowSaveTestLaufScreen, "showSaveTestLaufScreen"},
        {WindowCall::ShowAlarmScreen, "showAlarmScreen"},
        {WindowCall::ShowLogonScreen, "showLogonScreen"},
        {WindowCall::ShowTaskStatusScreen, "showTaskStatusScreen"},
        {WindowCall::HideTaskStatusScreen, "hideTaskStatusScreen"},
        {WindowCall::StopBusyIndicator, "stopBusyIndicator"},
        {WindowCall::StartBusyIndicator, "startBusyIndicator"},
        {WindowCall::HideVirtualKeyboard, "hideVirtualKeyboard"},
        {WindowCall::HideNumericKeyPad, "hideNumericKeyPad"},
    };
    static_assert(std::size(kRows) == std::size_t(WindowCall::Count), "a row for every call");
    // The count alone would not notice two swapped rows, which would make one call open the
    // other's screen. This loop compares each row's call with its position.
    static_assert(
        [] {
            for (std::size_t i = 0; i < std::size(kRows); ++i)
                if (std::size_t(kRows[i].call) != i)
                    return false;
            return true;
        }(),
        "the rows in the order of the calls");
    callQml(kRows[std::size_t(call)].function, arguments);
}

// From here to hideNumericKeyPad stand the backend's own names for the window calls. The
// HMI::IMainWindow part further down sends many of the same calls under the interface's names, so
// a change to a call's arguments has to be made in both.
void CBackend::ShowErrorMessageDialog(QString text)
{
    callWindow(WindowCall::ShowErrorMessageDialog, {text});
}
void CBackend::ShowHomescreen()
{
    callWindow(WindowCall::ShowHomeScreen);
}
void CBackend::ShowMessageBoxScreen(QString text)
{
    callWindow(WindowCall::ShowMessageBoxScreen, {text});
}
void CBackend::ShowMessageBoxDialogScreen()
{
    callWindow(WindowCall::ShowMessageBoxDialogScreen);
}
// The three texts travel as a list, so their order here is what the window's function gets.
// showAskAllQuestion has to keep the same order.
void CBackend::showAskAllDialog(QString title, QString text, QString message)
{
    callWindow(WindowCall::ShowAskAllDialog, {title, text, message});
}
void CBackend::ShowUsbTelegramMonitoring()
{
    callWindow(WindowCall::ShowUsbTelegramMonitoring);
}
void CBackend::showAskDeleteDialog()
{
    callWindow(WindowCall::ShowAskDeleteProgramScreen);
}
void CBackend::showAskSaveProgram()
{
    callWindow(WindowCall::ShowSaveProgramScreen);
}
void CBackend::showOpenDirectoryDialog()
{
    callWindow(WindowCall::ShowOpenDirectoryScreen);
}
void CBackend::showSaveTestLaufScreen()
{
    callWindow(WindowCall::ShowSaveTestLaufScreen);
}
void CBackend::showAlarmScreen()
{
    callWindow(WindowCall::ShowAlarmScreen);
}
void CBackend::showLogonScreen()
{
    callWindow(WindowCall::ShowLogonScreen);
}
void CBackend::showTaskStatusScreen(QString text)
{
    callWindow(WindowCall::ShowTaskStatusScreen, {text});
}
void CBackend::hideTaskStatusScreen()
{
    callWindow(WindowCall::HideTaskStatusScreen);
}
void CBackend::stopBusyIndicator()
{
    callWindow(WindowCall::StopBusyIndicator);
}
void CBackend::startBusyIndicator()
{
    callWindow(WindowCall::StartBusyIndicator);
}
void CBackend::hideVirtualKeyboard()
{
    callWindow(WindowCall::HideVirtualKeyboard);
}
void CBackend::hideNumericKeyPad()
{
    callWindow(WindowCall::HideNumericKeyPad);
}

// ---- HMI::IMainWindow ------------------------------------------------------------

void CBackend::showErrorMessage(const QString &text)
{
    callWindow(WindowCall::ShowErrorMessageDialog, {text});
}
void CBackend::showMessageBox()
{
    callWindow(WindowCall::ShowMessageBoxDialogScreen);
}
void CBackend::showPlainMessage(const QString &text)
{
    callWindow(WindowCall::ShowMessageBoxScreen, {text});
}
void CBackend::showHomeScreen()
{
    callWindow(WindowCall::ShowHomeScreen);
}
void CBackend::openLogonScreen()
{
    callWindow(WindowCall::ShowLogonScreen);
}
void CBackend::showAlarmPage()
{
    callWindow(WindowCall::ShowAlarmScreen);
}
void CBackend::showAskAllQuestion(const QString &title, const QString &text, const QString &message)
{
    callWindow(WindowCall::ShowAskAllDialog, {title, text, message});
}
void CBackend::showOpenDirectoryChooser()
{
    callWindow(WindowCall::ShowOpenDirectoryScreen);
}
void CBackend::showAskSaveProgramScreen()
{
    callWindow(WindowCall::ShowSaveProgramScreen);
}
void CBackend::showAskDeleteProgramScreen()
{
    callWindow(WindowCall::ShowAskDeleteProgramScreen);
}
void CBackend::openSaveTestlaufDialog()
{
    callWindow(WindowCall::ShowSaveTestLaufScreen);
}
// Differs from ShowUsbTelegramMonitoring only in the case of its first letter; both send the same
// call.
void CBackend::showUsbTelegramMonitoring()
{
    callWindow(WindowCall::ShowUsbTelegramMonitoring);
}
void CBackend::showTaskStatus(const QString &text)
{
    callWindow(WindowCall::ShowTaskStatusScreen, {text});
}
void CBackend::hideTaskStatus()
{
    callWindow(WindowCall::HideTaskStatusScreen);
}
// The interface speaks of showing and hiding where the window has start and stop: this one starts
// the indicator, hideBusyIndicator stops it.
void CBackend::showBusyIndicator()
{
    callWindow(WindowCall::StartBusyIndicator);
}
void CBackend::hideBusyIndicator()
{
    callWindow(WindowCall::StopBusyIndicator);
}
CAlarms *CBackend::alarmsBackend()
{
    return m_Alarms;
}

// ---- HMI::ISession ---------------------------------------------------------------

int CBackend::currentUserGroupLevel()
{
    // Until the home screen has supplied the user management the level reads as 0, and this is
    // what the check of the protected bits compares with a row's level in that time.
    return m_userManagement ? int(m_userManagement->currentUserGroupLevel()) : 0;
}
QString CBackend::currentLanguageCode()
{
    return m_LanguageCode;
}
unsigned int CBackend::hardwareDisplaySize()
{
    return getHardwareDisplaySize();
}
bool CBackend::applyDisplaySize(unsigned int size)
{
    return changeDisplaySize(size);
}
QString CBackend::readImageVersion()
{
    return ReadImageVersion();
}

// ---- services ---------------------------------------------------------------

QString CBackend::ReadImageVersion()
{
    // The version that Qt reports for the operating system; on Linux it comes from the release
    // file of the distribution, not from anything built into the program.
    return QSysInfo::productVersion();
}

quint16 CBackend::getHardwareDisplaySize()
{
    // Measured once and then kept for the whole run. Since 0 stands for not measured, a width that
    // gave the size 0 would be measured again at each call.
    if (m_hardwareDisplaySize != 0)
        return m_hardwareDisplaySize;
    HMI::HmiUtil screen;
    m_hardwareDisplaySize = HMI::displaySizeForScreenWidth(screen.getScreenWidth());
    return m_hardwareDisplaySize;
}

// Two conditions: the size must be one that Frame knows as a panel size, and it must not exceed
// the built-in display. On a panel of size 10, a 15 is refused even if it is a known size, while a
// smaller known size passes.
bool CBackend::isDisplaySizeValid(quint16 size)
{
    return Frame::isPanelSize(size) && size <= getHardwareDisplaySize();
}

bool CBackend::changeDisplaySize(unsigned int size)
{
    // The range is tested before the cast to 16 bits, because the cast drops the upper bits: 65546
    // would turn into 10 and could pass as a valid size.
    if (!m_homeScreen || size > 0xFFFF || !isDisplaySizeValid(quint16(size)))
        return false;
    m_homeScreen->changeDisplaySize(size);
    return true;
}

// Reads the configuration and copies a fixed set of its values into the data service through
// setData, so the write checks apply here as well. Returns false on an exception; rows written
// before it keep their new values.
bool CBackend::populateConfiguration()
{
    trace(QStringLiteral("Populate configuration invoked"));
    try {
        Config::Configuration::Read();
        // Left the name in the data service, right the key in the configuration. They differ only
        // in the first row, where MaschinenNr fills Maschine.SerienNr.
        static const char *const rows[][2] = {
            {"Maschine.SerienNr", "MaschinenNr"},
            {"LastProgramID", "LastProgramID"},
            {"LastKleberlisteID", "LastKleberlisteID"},
            {"Umschaltung_mm_inch", "Umschaltung_mm_inch"},
            {"Umschaltung_Celsius_Fahrenheit", "Umschaltung_Celsius_Fahrenheit"},
            {"BluetoothAddressOfLastConnectedDevices", "BluetoothAddressOfLastConnectedDevices"},
            {"IpAddressToPingTo", "IpAddressToPingTo"},
            {"StaticIPAddressActive", "StaticIPAddressActive"},
            {"StaticIPAddress", "StaticIPAddress"},
            {"SubnetMask", "SubnetMask"},
            {"Gateway", "Gateway"},
            {"NameServer", "NameServer"},
            {"NameServer2", "NameServer2"},
        };
        const QMap<QString, QString> values = Config::Configuration::getValues();
        // Each row is written even when its key is missing from the configuration; the default
        // then replaces whatever the data service held before.
        for (const auto &row : rows)
            setData(QLatin1String(row[0]), values.value(QLatin1String(row[1]), QString("")));

        // The name servers are written out here only for a fixed address.
        if (HMI::VWVariables::getStaticIPAddressActive() && m_homeScreen) {
            m_homeScreen->getServiceNetworkOptionsBackend()->createDnsNameServerFile(
                HMI::VWVariables::getNameServer(), HMI::VWVariables::getNameServer2());
        }
    } catch (std::exception &e) {
        HMI::CExceptionLog::write(e);
        return false;
    } catch (...) {
        // An exception of an unknown type carries no text to log, so only the return value reports
        // it.
        return false;
    }
    trace(QStringLiteral("end of populate configuration"));
    return true;
}

// The data service is shut down before its PLC runtime goes away under it. The process list
// decides the argument: restart if codesyscontrol is running, start if it is not. The caller has
// to start the data service again afterwards, as the constructor does.
void CBackend::reStartPLC()
{
    AppService::finalize();
    const bool running = HMI::CHelper::checkIfProcessIsRunning_ByName(QStringLiteral("codesyscontrol"));
    // The init script runs without a shell; its exit status says nothing useful, the
    // following start of the data service reports the state of the link.
    const Platform::ProcessResult result = Platform::System::runTool(
        QStringLiteral("sudo"),
        {QStringLiteral("/etc/init.d/S90codesys"), running ? QStringLiteral("restart") : QStringLiteral("start")});
    Q_UNUSED(result)
}

// The known hosts file and the two timeouts belong to the channel passed in. The phrases are set
// through a static function and so hold for the whole program, not just for this channel.
void CBackend::applyFileTransferSettings(FileTransfer::SshTransferCommunication &channel)
{
    Encryption::EncryptedPassword::setPhrases(Config::VorlaSettings::fileTransferPasswordPrefix(),
                                              Config::VorlaSettings::fileTransferPasswordSuffix());
    channel.setKnownHostsFile(Config::VorlaSettings::fileTransferKnownHostsFile());
    channel.setConnectTimeoutSeconds(Config::VorlaSettings::fileTransferConnectTimeoutSeconds());
    channel.setStallTimeoutSeconds(Config::VorlaSettings::fileTransferStallTimeoutSeconds());
}

// Builds the parts from the bottom up, as each constructor takes the earlier ones: the channel
// goes into the job factory, and the factory, editors and parsers go into the controller. The
// editors get no parent because the controller takes them over.
void CBackend::initializeNetworkFileSharing()
{
    auto *core = new FileTransferInternal;
    // The password phrases first: the editors hold stored passwords.
    Encryption::EncryptedPassword::setPhrases(Config::VorlaSettings::fileTransferPasswordPrefix(),
                                              Config::VorlaSettings::fileTransferPasswordSuffix());
    core->machineDataEditor = new FileTransfer::SSHFileTransferEditor(nullptr);
    core->backupEditor = new FileTransfer::SSHFileTransferEditor(nullptr);
    core->communication = new FileTransfer::SshTransferCommunication();
    applyFileTransferSettings(*core->communication);
    core->userDataParser = new FileTransfer::JsonJobFileParser(Platform::vorlaFolderPath("/Data/sftp_push_data.json"));
    core->factoryDataParser =
        new FileTransfer::JsonJobFileParser(Platform::vorlaFolderPath("/Data/sftp_push_factorydata.json"));
    core->jobFactory = new FileTransfer::FileTransferJobFactory(core->communication);
    core->controller =
        new FileTransfer::FileTransferController(core->machineDataEditor, core->backupEditor, core->userDataParser,
                                                 core->factoryDataParser, core->jobFactory, nullptr);
    // Ownership passes to the member before the checks below, so their early returns leak nothing.
    m_fileTransfer.reset(core);

    if (!core->controller || !core->machineDataEditor || !core->backupEditor || !core->communication
        || !core->jobFactory) {
        qCCritical(lcShell, "Failed to initialize file transfer.");
        return;
    }
    if (!m_engine)
        return;
    // UniqueConnection keeps a repeated connect from delivering one finished transfer twice. It
    // works only with a member function as the slot, not with a lambda.
    connect(core->controller, &FileTransfer::FileTransferController::fileTransferFinished, this,
            &CBackend::onFileTransferFinished, Qt::UniqueConnection);
    FileTransfer::EditorManager *editorManager = core->controller->getEditorManager();
    if (!editorManager) {
        qCWarning(lcShell, "FileTransfer::EditorManager is nullptr");
        return;
    }
    // Passing this as the context object ends the connection when the backend is destroyed, so the
    // lambda is not called with a dead pointer.
    connect(editorManager, &FileTransfer::EditorManager::saveFailed, this,
            [this](const QString &text) { showErrorMessage(text); });
    if (QQmlContext *context = m_engine->rootContext()) {
        const QString reason = QStringLiteral("Class is only creatable from the backend.");
        context->setContextProperty(QStringLiteral("fileTransferEditorManager"), editorManager);
        // Uncreatable registration lets pages name the type and use its properties and enums,
        // while an attempt to create one in QML fails with the given reason.
        qmlRegisterUncreatableType<FileTransfer::EditorManager>("FileTransferEditors", 4, 6,
                                                                "FileTransferEditorManager", reason);
        qmlRegisterUncreatableType<FileTransfer::IFileTransferEditor>("FileTransferEditors", 4, 6, "FileTransferEditor",
                                                                      reason);
        // Registers the pointer under its name without the namespace too, so that a signal or
        // property spelled that way can be resolved by the meta type system.
        qRegisterMetaType<FileTransfer::IFileTransferEditor *>("IFileTransferEditor*");
    }
}

void CBackend::initApplicationFont()
{
    if (Frame::initApplicationFont())
        qCDebug(lcShell, "application font is set");
}

QString CBackend::fileTransferError() const
{
    return m_fileTransferError;
}

// Emits only on a real change. Two transfers in a row that end with the same message therefore
// notify the pages once, and bindings are not run again for nothing.
void CBackend::setFileTransferError(QString error)
{
    if (error == m_fileTransferError)
        return;
    m_fileTransferError = error;
    emit fileTransferErrorChanged();
}

// The returned text carries no information. A binding that reads this property is evaluated again
// whenever languageChangeTriggerChanged is emitted, and that is how translated texts on the pages
// are fetched anew.
QString CBackend::languageChangeTrigger() const
{
    return QString("");
}

// Turns the code into a message text for the pages to show; each end of a transfer comes through
// here, whatever its code.
void CBackend::onFileTransferFinished(FileTransfer::CommunicationError errorCode)
{
    if (!m_fileTransfer)
        return;
    setFileTransferError(m_fileTransfer->messageConverter.getErrorMessage(errorCode));
}

// The entry for pages that write a whole value. First the name is checked, then, for a number,
// each bit that would change, and only then is the value passed on.
void CBackend::setData(QString property, QVariant value)
{
    if (!genericWriteAllowed("setData", property))
        return;
    // A whole word written from a page must not change a protected bit either.
    bool isNumber = false;
    const quint32 next = value.toUInt(&isNumber);
    if (isNumber) {
        // XOR leaves just the bits that differ: if the word holds 0x20 and 0x28 is written, only
        // 0x08 has changed and is checked. Writing a word back with its protected bits unchanged
        // is thus allowed at any level, unless other changed bits are refused.
        const quint32 current = AppService::getValue(property).toUInt();
        if (!bitsWriteAllowed("setData", property, current ^ next))
            return;
    }
    AppService::setValue(property, value);
}

namespace {

// Bits that a page shows only from a user level on: a write from below that level
// is refused. Later diagnosis boxes add their rows here.
struct ProtectedBit
{
    const char *name;
    // Counted from 0 and at most 31, as bitsWriteAllowed shifts a 32-bit one by it.
    int bit;
    // The lowest level that may write the bit; higher levels pass too.
    int level;
};

// Both rows name the same word, where bits 5 and 3 together make the mask 0x28. A row takes effect
// in all the generic setters at once, as they all come through the two checks below.
const ProtectedBit kProtectedBits[] = {
    // The diagnosis boxes of the end trimming and of the flat scraper.
    {HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu, 5, CUserGroupLevel::Technician},
    {HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu, 3, CUserGroupLevel::Technician},
};

} // namespace

// The first row with this word and bit decides; a bit without a row may be written by anyone. A
// refusal is traced with the level needed and the level logged on, and the caller must then not
// write. The function name serves only that trace line.
bool CBackend::bitWriteAllowed(const char *function, const QString &property, int bitNumber)
{
    for (const ProtectedBit &row : kProtectedBits) {
        if (row.bit != bitNumber || property != QLatin1String(row.name))
            continue;
        const int level = currentUserGroupLevel();
        if (level >= row.level)
            return true;
        HMI::CExceptionLog::writeMemory(
            QStringLiteral("Warning: CBackend::%1 refused: bit %2 of %3 needs the user level %4, logged on: %5")
                .arg(QLatin1String(function))
                .arg(bitNumber)
                .arg(property)
                .arg(row.level)
                .arg(level));
        return false;
    }
    return true;
}

// Takes the bits that would change, not the new word, so untouched bits never cause a refusal. One
// refused bit refuses the whole write; nothing is written in part.
bool CBackend::bitsWriteAllowed(const char *function, const QString &property, quint32 changedBits)
{
    // The outputs of the I/O lists are switched on the I/O page only, with the row's
    // rule and level (InputOutputReader::switchOutput); the other bits of their words
    // pass. This narrows what the generic setters may write, the output box included.
    const quint32 outputs = m_homeScreen ? m_homeScreen->getInputOutputReader()->outputBits(property) : 0u;
    if (changedBits & outputs) {
        HMI::CExceptionLog::writeMemory(
            QStringLiteral("Warning: CBackend::%1 refused: bits 0x%2 of %3 are outputs of the I/O lists, switched on "
                           "the I/O page only")
                .arg(QLatin1String(function))
                .arg(changedBits & outputs, 0, 16)
                .arg(property));
        return false;
    }
    for (const ProtectedBit &row : kProtectedBits) {
        // Only the bit number is tested here, and bitWriteAllowed compares the name: bit 3 of a
        // word without a row passes. With 0x29 changed in the protected word, bits 5 and 3 are
        // asked about and bit 0 is not.
        if ((changedBits & (1u << row.bit)) && !bitWriteAllowed(function, property, row.bit))
            return false;
    }
    return true;
}

// Guards one name by exact comparison. Each generic setter asks this before it reads the current
// value, and a new one has to do the same.
bool CBackend::genericWriteAllowed(const char *function, const QString &property)
{
    // The rights read the level; only the user management sets it.
    if (property != BackendDataMap::userLevelKey())
        return true;
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("Warning: CBackend::%1 refused: %2 is set by the user management only")
            .arg(QLatin1String(function), property));
    return false;
}

void CBackend::setBitData(QString property, int bitNumber, bool value)
{
    if (!genericWriteAllowed("setBitData", property))
        return;
    // Shifting a 32-bit one by a negative number or by 32 and more is undefined, so the mask is
    // made only for 0 to 31.
    if (bitNumber >= 0 && bitNumber <= 31) {
        const quint32 current = AppService::getValue(property).toUInt();
        const quint32 bit = 1u << bitNumber;
        // Passes 0 when the bit already has the wanted value, and otherwise its mask. With 0x0C in
        // the word, setting bit 3 changes nothing, while clearing it gives 0x08.
        if (!bitsWriteAllowed("setBitData", property, (current & bit) == (value ? bit : 0u) ? 0u : bit))
            return;
    }
    // This check does not ask whether the bit changes. Below the level, writing a protected bit is
    // refused even with the value it already has, which setData would let through.
    if (!bitWriteAllowed("setBitData", property, bitNumber))
        return;
    AppService::setValueBit(property, bitNumber, value);
}

// Writes a single bit, the lowest one set in the mask: 0x0C stands for bit 2, and bit 3 stays as
// it is. Apart from finding the bit, it applies the same checks as setBitData.
void CBackend::setBitDataWithMask(QString property, uint mask, bool value)
{
    // A mask of 0 has to leave here, because the search below would find no set bit to stop at and
    // would shift beyond the width of the word.
    if (mask == 0 || !genericWriteAllowed("setBitDataWithMask", property))
        return;
    int bit = 0;
    while (!(mask & (1u << bit)))
        ++bit;
    const quint32 current = AppService::getValue(property).toUInt();
    const quint32 written = 1u << bit;
    if (!bitsWriteAllowed("setBitDataWithMask", property, (current & written) == (value ? written : 0u) ? 0u : written))
        return;
    if (!bitWriteAllowed("setBitDataWithMask", property, bit))
        return;
    AppService::setValueBit(property, bit, value);
}

void CBackend::setBitRangeData(QString property, int bitNumber, int bitRange, int value)
{
    if (!genericWriteAllowed("setBitRangeData", property))
        return;
    const quint32 current = AppService::getValue(property).toUInt();
    // Works out the resulting word without writing it, so the checks see the bits the write is
    // going to change: from 0x13 to 0x1B that is 0x08 alone. The write below has to get the same
    // arguments.
    const quint32 next = AppService::withBitRange(current, bitNumber, bitRange, value);
    if (!bitsWriteAllowed("setBitRangeData", property, current ^ next))
        return;
    AppService::setValueBitRange(property, bitNumber, bitRange, value);
}

namespace {
QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

// Takes effect at once, is saved to the configuration file and is then passed to the home screen
// so that it can follow. The stored text comes from the variable after it was set, so file and
// variable agree.
void CBackend::setUnit(bool inchMode)
{
    HMI::VWVariables::setUmschaltung_mm_inch(inchMode);
    Config::Configuration::setKeyValues(QStringLiteral("Umschaltung_mm_inch"),
                                        boolText(HMI::VWVariables::getUmschaltung_mm_inch()));
    Config::Configuration::Write();
    if (m_homeScreen)
        m_homeScreen->onMMInchUnitChanged();
}

// Sets and saves the same switch as setUnit but does not notify the home screen.
void CBackend::m_cbUnitSwitching_SelectedIndexChanged(bool value)
{
    HMI::VWVariables::setUmschaltung_mm_inch(value);
    Config::Configuration::setKeyValues(QStringLiteral("Umschaltung_mm_inch"), boolText(value));
    Config::Configuration::Write();
}

// The temperature counterpart of setUnit. The key is one of those populateConfiguration reads, so
// the choice is back after the next start.
void CBackend::m_cbUnitSwitchGrad_SelectedIndexChanged(bool value)
{
    HMI::VWVariables::setUmschaltung_Celsius_Fahrenheit(value);
    Config::Configuration::setKeyValues(QStringLiteral("Umschaltung_Celsius_Fahrenheit"), boolText(value));
    Config::Configuration::Write();
    if (m_homeScreen)
        m_homeScreen->onTemperatureUnitChanged();
}

// Inserting into the map also updates the QML bindings that read this key, so no signal of its own
// is needed. The constructor begins with CHomeScreen.
void CBackend::setLastVisibleScreen(QString strlastVisibleScreen)
{
    m_controlPropertyMap.insert(QStringLiteral("lastVisibleScreen"), strlastVisibleScreen);
}

QStringList CBackend::getFilesInFolder(QString folderPath)
{
    return Frame::getFilesInFolder(folderPath, {QDir::AllEntries | QDir::Drives, false});
}

// The home folder of the user the program runs as.
QString CBackend::getMachineDirectoryPath()
{
    return QDir::homePath();
}

bool CBackend::fileExists(QString filePath, QString fileExtension)
{
    return Frame::fileExists(filePath, fileExtension);
}

QString CBackend::getFileName(QString filePath)
{
    return Frame::getFileName(filePath);
}

QString CBackend::convertDecToHex(QString strInt)
{
    return Frame::convertDecToHex(strInt, Frame::NegativeHex::Signed);
}

double CBackend::convertHexToDec(QString hexValue)
{
    return Frame::convertHexToDec(hexValue);
}

QString CBackend::convertToNumericKeypadFormat(QString string)
{
    // The result depends on the current language, so a text formatted before a language switch has
    // to be formatted again after it.
    return Frame::convertToNumericKeypadFormat(string, m_LanguageCode);
}

// Used for the first language at start-up as well as for later switches. The switch itself lies in
// Language::Switching, which is also handed the current code and the installed translators; what
// is special to this program comes in through the steps.
void CBackend::changeLanguage(QString code)
{
    Language::Switching::switchLanguage(m_LanguageCode, m_translators, this, code, languageSteps());
}

Language::Switching::Steps CBackend::languageSteps()
{
    Language::Switching::Steps steps;
    steps.refused = [](const QString &code) { qCWarning(lcShell).noquote() << "Language code refused:" << code; };
    // The parameter names follow the language.
    steps.taken = [](const QString &code) {
        // The path is static and so holds for the whole program: de_DE, for example, gives
        // ParameterNames_de_DE.ini in the project folder.
        Parameters::MachineParamDescription::m_strCONFIG_PATH =
            Config::Configuration::m_strPROJECT_DIR + QStringLiteral("ParameterNames_%1.ini").arg(code);
    };
    steps.store = [](const QString &code) {
        // Changes one key in a copy of all values and sets the whole map back, so the other
        // settings are kept when the file is written.
        QMap<QString, QString> values = Config::Configuration::getValues();
        values.insert(QStringLiteral("LastLanguageCode"), code);
        Config::Configuration::setValues(values);
        Config::Configuration::Write();
    };
    steps.controlData = &m_controlPropertyMap;
    // The protocol page is reloaded in the new language.
    steps.changed = [] {
        // The first switch runs inside the constructor and a later one could come during the
        // shutdown, so the static pointer is tested at the time of the call.
        if (m_homeScreen)
            m_homeScreen->onLanguageChanged();
    };
    steps.announce = [this] { emit languageChangeTriggerChanged(); };
    return steps;
}

QString CBackend::nativeLanguageName(QString code)
{
    return Frame::nativeLanguageName(code);
}

QString CBackend::getcurrentLanguageCode()
{
    return getCurrentLCID();
}

// ---- screen keyboard and number pad -------------------------------------------

void CBackend::setKeyboardVisibleState(bool visible)
{
    // This setter and the five after it only record a state in m_input; none of them shows or
    // hides anything. The recorded state is there for the checks that m_input makes.
    m_input.state().keyboardVisible = visible;
}

void CBackend::setRequestToShowKeyboard(bool requestVisible)
{
    m_input.state().requestToShowKeyboard = requestVisible;
}

void CBackend::setKeyBoardActive(bool active)
{
    m_input.state().keyboardActive = active;
}

void CBackend::setNumberPadVisibleState(bool visible)
{
    m_input.state().numberPadVisible = visible;
}

void CBackend::setRequestToShowNumberPad(bool requestVisible)
{
    m_input.state().requestToShowNumberPad = requestVisible;
}

void CBackend::setNumberPadActive(bool active)
{
    m_input.state().numberPadActive = active;
}

// Sends the key to the window kept by setQuickWindow, so it needs the main window to be loaded.
void CBackend::simulateKeyEvents(int keyCode, QString displayText)
{
    m_input.injectKey(m_quickWindow, keyCode, displayText);
}

// Sees each event before its object does. Returning true swallows the event, so a dropped tap
// reaches neither the page nor the keyboard handling below. The language change is acted on only
// when the application object itself receives it, since Qt passes that event on to windows too and
// the texts would be made several times.
bool CBackend::eventFilter(QObject *watched, QEvent *event)
{
    // The second tap of a double tap that opened or closed a page: never delivered.
    if (m_doubleTap.drops(watched, event))
        return true;
    // A translator installed or removed: the texts the screens made are made again.
    if (event && event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance() && m_homeScreen)
        m_homeScreen->retranslateTexts();
    // The event is only looked at here and is then delivered as usual, whatever examine makes of
    // it.
    m_input.examine(watched, event);
    return QObject::eventFilter(watched, event);
}

void CBackend::checkKeyBoardVisibleState()
{
    m_input.checkKeyboard();
}

void CBackend::checkNumberPadVisibleState()
{
    m_input.checkNumberPad();
}
