/*
 * Builds and tears down what the updater programs share around one QML engine, and forwards calls
 * from the pages to common helpers. The constructor works in order of need: control data and log
 * handler, hooks, configuration, language, fonts and types, home screen, context properties, and
 * then the event filter on the application. loadMainQml has to run afterwards, because the page
 * methods reach the window through the static root object it fills in. Language code, home screen,
 * root object and display size are static, so static methods and callbacks can use them without a
 * backend pointer.
 */
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/applicationframe.h"

#include "hmi_commonsource/Backend/Misc/cexceptionlog.h"
#include "hmi_commonsource/Backend/Misc/cmemoryusage.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/cmessagehandler.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/errorbox.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/Backend/Misc/updatersettings.h"
#include "hmi_commonsource/Backend/ihomescreen.h"
#include "hmi_commonsource/Backend/languagemanager.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

QString CBackendBase::m_LanguageCode;
IHomeScreen *CBackendBase::m_homeScreen = nullptr;
QObject *CBackendBase::m_rootObject = nullptr;
unsigned short CBackendBase::m_hardwareDisplaySize = 0;

namespace {

// The flag lives in a function so that it exists on first use, even before a backend is made, and
// it outlives each backend.
bool &halfRestored()
{
    static bool flag = false;
    return flag;
}

// An empty text means that no test has set a version, and ReadImageVersion goes on to its next
// source.
QString &imageVersionForTest()
{
    static QString version;
    return version;
}

void writeMemory(const char *step)
{
    HMI::CExceptionLog::writeMemory(QString::fromLatin1(step));
}

} // namespace

// The order counts. m_controlData must exist before changeLanguage passes it on, and the
// configuration must be read before LastLanguageCode is looked up. A null plcAddress becomes an
// empty string and is then not logged.
CBackendBase::CBackendBase(const char *plcAddress, ProgramParts parts, QObject *parent)
    : QObject(parent)
    , m_plcAddress(plcAddress ? QString::fromLocal8Bit(plcAddress) : QString())
    , m_parts(std::move(parts))
{
    // The engine has the application as parent and is still deleted first by the
    // destructor: the pages go before the backends they are bound to.
    m_Engine = new QQmlApplicationEngine(QCoreApplication::instance());
    m_controlData = std::make_unique<QQmlPropertyMap>();

    m_messageHandler = std::make_unique<Logging::CMessageHandler>(QString());
    loadCipherKeys();

    // Services of the shared library that reach the program's screens.
    HMI::FrontendHooks::setRefreshRam([] {
        // The home screen is looked up on each call and not captured, because this hook is
        // installed before the home screen is created. Until then the call does nothing.
        if (IHomeScreen *home = getHomeScreenObject()) {
            if (HMI::CMemoryUsage *memory = home->getMemoryUsageBackend())
                memory->checkRAM();
        }
    });
    // This hook, the page hook and the failure sink capture this, so the destructor has to replace
    // them with empty ones. The log-folder hook captures nothing and may stay installed.
    HMI::FrontendHooks::setShowMessage([this](const QString &text) { ShowMessageBoxScreen(text); });
    HMI::ErrorBox::setHandler([](const QString &text) { HMI::CMessageBoxDialog::showErrorMessage(text); });
    HMI::CMessageBoxDialog::setShowPage([this] { ShowMessageBoxDialogScreen(); });
    HMI::CLogMessage::setLogFolder([] { return Config::ConfigurationBase::strTESTLAUF_DIR; });
    HMI::CLogMessage::setFailureSink([this](const QString &text) { ShowMessageBoxScreen(text); });

    // A restore cut off by a power cut was finished before (each program's main).
    Config::Configuration::Read();

    const QMap<QString, QString> values = Config::Configuration::getValues();
    const auto stored = values.constFind(QStringLiteral("LastLanguageCode"));
    // Without a stored code the program starts in en_GB.
    changeLanguage(stored != values.constEnd() ? stored.value() : QStringLiteral("en_GB"));

    if (!m_plcAddress.isEmpty())
        qCInfo(lcUpdater) << "PLC address:" << m_plcAddress;

    initApplicationFont();
    registerTypes();

    HMI::CExceptionLog::initialize();
    writeMemory("Beginning of Backend base constructor");

    auto *util = new HMI::HmiUtil();
    util->setCursorOutsideScreen();

    // Over a half-restored home folder nothing is removed.
    if (!homeHalfRestored())
        deleteKvUpdate();

    writeMemory("Initialize the XpdfItem");
    loadLibraries();

    // A home screen already in the static pointer is kept and no second one is made. Without a
    // createHomeScreen part the pointer stays null, which the steps below check for.
    if (!m_homeScreen && m_parts.createHomeScreen)
        m_homeScreen = m_parts.createHomeScreen(this);

    m_controlData->insert(QStringLiteral("languageCode"), m_LanguageCode);
    m_controlData->insert(QStringLiteral("hardwareDisplaySize"), getHardwareDisplaySize());
    setLastVisibleScreen(QStringLiteral("CHomeScreen"));

    writeMemory("Add context property to the qml application engine");
    QQmlContext *context = m_Engine->rootContext();
    context->setContextProperty(QStringLiteral("homeScreenBackend"), m_homeScreen);
    context->setContextProperty(QStringLiteral("backendControlData"), m_controlData.get());
    context->setContextProperty(QStringLiteral("homeScreenControlData"),
                                m_homeScreen ? m_homeScreen->controlPropertyData() : nullptr);
    // The labels are a copy taken at this moment. QML does not see later changes of the stick list
    // through usbListViewModel unless the property is set again.
    QStringList labels;
    if (m_homeScreen && m_homeScreen->getUsbManagementBackend())
        labels = m_homeScreen->getUsbManagementBackend()->getUsbLabelList();
    context->setContextProperty(QStringLiteral("usbListViewModel"), labels);

    writeMemory("Install event filter.");
    // From here on eventFilter sees the events of every object in the main thread, so what it uses
    // has to exist by now.
    QCoreApplication::instance()->installEventFilter(this);

    if (m_homeScreen)
        connect(this, &CBackendBase::languageChangeTriggerChanged, m_homeScreen, &IHomeScreen::onLanguageChanged);
    // Whatever changeLanguage announced earlier came before the home screen was connected. The
    // signal is sent again so that the home screen learns of the starting language.
    emit languageChangeTriggerChanged();

    writeMemory("End of backend base constructor");
    delete util;
}

// Both texts are handed over as UTF-8 bytes, so their length counts in bytes and not in
// characters.
void CBackendBase::loadCipherKeys()
{
    // A missing or malformed key leaves the cipher refusing every call; the keys
    // themselves are never logged.
    Encryption::setKeyMaterial(Config::UpdaterSettings::cipherAesKey().toUtf8(),
                               Config::UpdaterSettings::cipherInitVector().toUtf8());
}

// Takes things down so that no callback reaches a freed object: event filter and hooks first, then
// the engine with its pages, then the home screen, then what the home screen uses. The application
// object may already be gone, hence the check.
CBackendBase::~CBackendBase()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    HMI::FrontendHooks::setRefreshRam({});
    HMI::FrontendHooks::setShowMessage({});
    HMI::ErrorBox::setHandler({});
    HMI::CMessageBoxDialog::setShowPage({});
    HMI::CLogMessage::setFailureSink({});

    // The engine destroys the root object it loaded, so m_rootObject is cleared as well. Otherwise
    // the static page calls would use a dangling pointer.
    delete m_Engine;
    m_Engine = nullptr;
    m_rootObject = nullptr;
    // The home screen is a child of the backend and still deleted here, before the
    // log handler and the control data it uses go.
    delete m_homeScreen;
    // With the static pointer cleared, a later backend creates its own home screen; the
    // constructor would keep a stale one.
    m_homeScreen = nullptr;
    m_messageHandler.reset();
    m_controlData.reset();
    for (QTranslator *translator : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
}

IHomeScreen *CBackendBase::getHomeScreenObject()
{
    return m_homeScreen;
}

QQmlPropertyMap *CBackendBase::controlPropertyData()
{
    // The map stays owned by the backend, so callers must not delete it or keep the pointer beyond
    // the backend's life.
    return m_controlData.get();
}

void CBackendBase::setQuickWindow(QQuickWindow *window)
{
    // Kept in a QPointer, which turns null by itself when the window is destroyed.
    m_quickWindow = window;
}

Language::LanguageManager *CBackendBase::getLanguageObject()
{
    return m_languageObject;
}

QString CBackendBase::getCurrentLCID()
{
    return m_LanguageCode;
}

QString CBackendBase::getcurrentLanguageCode() const
{
    return m_LanguageCode;
}

// In a sandbox the test text wins, then the trimmed environment variable, then the operating
// system's version. A variable holding only spaces counts as unset. Outside a sandbox only the
// operating system is asked.
QString CBackendBase::ReadImageVersion()
{
    if (Platform::isSandboxed()) {
        if (!imageVersionForTest().isEmpty())
            return imageVersionForTest();
        // A desk panel root names the panel image it plays; a panel never reads this.
        QString desk = qEnvironmentVariable("PANEL_DESK_IMAGE_VERSION").trimmed();
        if (!desk.isEmpty())
            return desk;
    }
    return QSysInfo::productVersion();
}

// Construction reads the flag twice: in changeLanguage, which then gets no store step, and before
// deleteKvUpdate. Setting it later affects only later language changes.
void CBackendBase::setHomeHalfRestored(bool value)
{
    halfRestored() = value;
}

bool CBackendBase::homeHalfRestored()
{
    return halfRestored();
}

void CBackendBase::setImageVersionForTest(const QString &version)
{
    imageVersionForTest() = version;
}

// Takes the first root object as the target of the page calls. If loading fails, the list of root
// objects is empty and m_rootObject stays as it was, so a first failed load leaves the page calls
// without effect.
void CBackendBase::loadMainQml()
{
    if (!m_Engine) {
        qCWarning(lcUpdater) << "m_Engine is nullptr";
        return;
    }
    writeMemory("About to load the main qml file");
    m_Engine->load(QUrl(QStringLiteral("qrc:/main.qml")));
    writeMemory("main qml file is loaded");
    if (m_Engine->rootObjects().isEmpty())
        return;
    m_rootObject = m_Engine->rootObjects().first();
    writeMemory("Assign the quick window.");
    // The cast gives null when the root object is not a QQuickWindow. Page calls still work
    // through m_rootObject then, but simulateKeyEvents has no window to send keys to.
    setQuickWindow(qobject_cast<QQuickWindow *>(m_rootObject));
}

void CBackendBase::registerTypes()
{
    // The part is optional, and calling an empty std::function would throw.
    if (m_parts.registerTypes)
        m_parts.registerTypes();
}

void CBackendBase::initApplicationFont()
{
    Frame::initApplicationFont();
}

// Removes the folder with all its contents and does not look at the half-restored flag itself. A
// caller has to check homeHalfRestored first, as the constructor does.
void CBackendBase::deleteKvUpdate()
{
    QDir folder(Config::Configuration::m_strDISK_APL + QStringLiteral("/kv-update"));
    if (folder.exists())
        folder.removeRecursively();
}

void CBackendBase::loadLibraries()
{ }

unsigned short CBackendBase::displaySizeForWidth(int width)
{
    return Frame::displaySizeForWidth(width);
}

unsigned short CBackendBase::getHardwareDisplaySize()
{
    // Zero means not measured yet; the result is then kept for the whole run. Without a GUI
    // application or a primary screen the width stays 0 and displaySizeForWidth decides what that
    // gives. Setting the size to 0 makes the next call measure again.
    if (m_hardwareDisplaySize == 0) {
        int width = 0;
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::primaryScreen())
            width = QGuiApplication::primaryScreen()->geometry().width();
        m_hardwareDisplaySize = displaySizeForWidth(width);
    }
    return m_hardwareDisplaySize;
}

void CBackendBase::setHardwareDisplaySize(unsigned short size)
{
    m_hardwareDisplaySize = size;
}

bool CBackendBase::isDisplaySizeValid(unsigned short size)
{
    // A size has to be a known panel size and no larger than the hardware: on a panel of 15, the
    // size 21 is refused.
    return Frame::isPanelSize(size) && size <= getHardwareDisplaySize();
}

// The base version refuses every size; a program that can switch sizes overrides it.
bool CBackendBase::changeDisplaySize(unsigned int size)
{
    Q_UNUSED(size)
    return false;
}

// The first line that names the setting and is not commented out decides, and later ones are not
// read. A missing file, one that cannot be opened and one without the setting all give true.
bool CBackendBase::isAnonymousOPCUAConnection() const
{
    const QString path = Platform::panelPath(QStringLiteral("/home/quelto/codesys/CODESYSControl.cfg"));
    if (!QFileInfo::exists(path)) {
        qCWarning(lcUpdater) << "CODESYSControl.cfg not found.";
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcUpdater) << "Couldn't open CODESYSControl.cfg.";
        return true;
    }
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        // A setting commented out with a leading semicolon must not decide the result.
        if (line.startsWith(QLatin1Char(';')))
            continue;
        if (!line.contains(QLatin1String("UserMgmtAllowAnonymous")))
            continue;
        if (line.contains(QLatin1String("YES")))
            return true;
        // The comparison is case-sensitive: "UserMgmtAllowAnonymous=NO" gives false, while a line
        // with neither word gives true.
        return !line.contains(QLatin1String("NO"));
    }
    qCWarning(lcUpdater) << "According line in CODESYSControl.cfg not found.";
    return true;
}

void CBackendBase::simulateKeyEvents(int keyCode, QString displayText)
{
    // The window is null until loadMainQml or setQuickWindow has provided one.
    m_input.injectKey(m_quickWindow, keyCode, displayText);
}

QString CBackendBase::nativeLanguageName(const QString &languageCode)
{
    return Frame::nativeLanguageName(languageCode);
}

void CBackendBase::changeLanguage(const QString &languageCode)
{
    Language::Switching::Steps steps;
    steps.refused = [](const QString &code) { qCWarning(lcUpdater) << "Language code refused:" << code; };
    // Over a half-restored home folder the configuration is not written: the language
    // holds for this run only.
    if (!homeHalfRestored())
        steps.store = &Language::Switching::storeLanguage;
    steps.appName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    steps.controlData = m_controlData.get();
    // This is the notify signal of languageChangeTrigger. QML bindings that read that property are
    // evaluated again and so fetch their texts in the new language; the value of the property does
    // not matter.
    steps.announce = [this] { emit languageChangeTriggerChanged(); };
    Language::Switching::switchLanguage(m_LanguageCode, m_translators, this, languageCode, steps);
}

void CBackendBase::setUnit(bool inchMode)
{
    Q_UNUSED(inchMode)
}

QStringList CBackendBase::getFilesInFolder(QString folderPath)
{
    // The filter also lets folders, hidden entries and system entries through, so the result can
    // hold more than regular files.
    return Frame::getFilesInFolder(folderPath, {QDir::AllEntries | QDir::Hidden | QDir::System, true});
}

void CBackendBase::setLastVisibleScreen(QString strlastVisibleScreen)
{
    // Adds the key or overwrites it, and QML bindings on it update. The constructor starts it with
    // CHomeScreen.
    m_controlData->insert(QStringLiteral("lastVisibleScreen"), strlastVisibleScreen);
}

QString CBackendBase::convertToNumericKeypadFormat(QString string)
{
    return Frame::convertToNumericKeypadFormat(string, m_LanguageCode);
}

// This setter and the five for keyboard and number pad that follow only record a flag in the state
// of m_input; none of them calls a page itself.
void CBackendBase::setKeyboardVisibleState(bool visible)
{
    m_input.state().keyboardVisible = visible;
}

void CBackendBase::setRequestToShowKeyboard(bool requestVisible)
{
    m_input.state().requestToShowKeyboard = requestVisible;
}

void CBackendBase::setKeyBoardActive(bool active)
{
    m_input.state().keyboardActive = active;
}

void CBackendBase::setNumberPadVisibleState(bool visible)
{
    m_input.state().numberPadVisible = visible;
}

void CBackendBase::setRequestToShowNumberPad(bool requestVisible)
{
    m_input.state().requestToShowNumberPad = requestVisible;
}

void CBackendBase::setNumberPadActive(bool active)
{
    m_input.state().numberPadActive = active;
}

bool CBackendBase::fileExists(QString filePath, QString fileExtension)
{
    return Frame::fileExists(filePath, fileExtension);
}

QString CBackendBase::getFileName(QString filePath)
{
    return Frame::getFileName(filePath);
}

QString CBackendBase::convertDecToHex(QString strInt)
{
    // Negative numbers are requested as 64-bit two's complement, in which -1 is sixteen F digits.
    return Frame::convertDecToHex(strInt, Frame::NegativeHex::TwosComplement64);
}

double CBackendBase::convertHexToDec(QString hexValue)
{
    return Frame::convertHexToDec(hexValue);
}

void CBackendBase::showErrorMessageDialog(QString errorDescription)
{
    HMI::CMessageBoxDialog::showErrorMessage(errorDescription);
}

void CBackendBase::homeScreenRequested()
{ }

// The QML function is named by text, so the compiler does not notice when it is renamed in
// main.qml; the names in the methods below have to be changed along with it.
void CBackendBase::callRootFunction(const char *function, const QVariantList &arguments)
{
    Frame::callRootFunction(m_rootObject, function, arguments);
}

void CBackendBase::ShowHomescreen()
{
    callRootFunction("showHomeScreen");
}

void CBackendBase::ShowMessageBoxScreen(QString message)
{
    callRootFunction("showMessageBoxScreen", {message});
}

void CBackendBase::ShowMessageBoxDialogScreen()
{
    // Without a window the dialog must not be marked visible, since nothing could show or close
    // it.
    if (!m_rootObject)
        return;
    callRootFunction("showMessageBoxDialogScreen");
    HMI::CMessageBoxDialog::setVisible(true);
}

void CBackendBase::showOpenDirectoryDialog()
{
    callRootFunction("showOpenDirectoryScreen");
}

void CBackendBase::showSaveTestLaufScreen()
{
    callRootFunction("showSaveTestLaufScreen");
}

void CBackendBase::showAlarmScreen()
{
    callRootFunction("showAlarmScreen");
}

void CBackendBase::showLogOnScreen()
{
    callRootFunction("showLogOnScreen");
}

void CBackendBase::showTaskStatusScreen(QString message, bool showProgressBar)
{
    callRootFunction("showTaskStatusScreen", {message, showProgressBar});
}

void CBackendBase::hideTaskStatusScreen()
{
    callRootFunction("hideTaskStatusScreen");
}

// Static and without arguments, so that it fits the plain function pointers that
// CrashHandler::promptMessage takes.
void CBackendBase::startBusyIndicator()
{
    callRootFunction("startBusyIndicator");
}

void CBackendBase::stopBusyIndicator()
{
    callRootFunction("stopBusyIndicator");
}

void CBackendBase::showLastScreen()
{
    callRootFunction("showLastScreen");
}

bool CBackendBase::eventFilter(QObject *watched, QEvent *event)
{
    // m_input only looks at the event. The base class returns false, so the event still reaches
    // its receiver and nothing is swallowed here.
    m_input.examine(watched, event);
    return QObject::eventFilter(watched, event);
}

void CBackendBase::checkKeyBoardVisibleState()
{
    // Root functions that m_input calls go through the callback given to it in the header, so they
    // have no effect before loadMainQml.
    m_input.checkKeyboard();
}

void CBackendBase::checkNumberPadVisibleState()
{
    m_input.checkNumberPad();
}

void CBackendBase::onReInitPLCFinished(bool result)
{
    Q_UNUSED(result)
}
