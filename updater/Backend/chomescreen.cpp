/*
 * Runs the updater's home screen: it logs users in, opens buttons and tabs for them, compares
 * versions and prepares an installation from the USB stick. What the page shows is kept in
 * m_controlPropertyData. The constructor fills its defaults and picks up a silent update request;
 * requestLogin() then sets the user name that the access checks read. initMachine() needs such a
 * user, creates the installer, checks the versions, loads the machine's parameters and reports the
 * outcome with machineInitialize. Status messages pass through showStatusError() to the log, the
 * information list or the alarm line.
 */
#include "updater/Backend/chomescreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/servicecredentials.h"
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"
#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/inputdrop.h"
#include "updater/Backend/Installation/installusbencrypted.h"
#include "updater/Backend/Installation/installusbrawfiles.h"
#include "updater/Backend/Misc/clhomeutil.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

// Holds the factory in a function-local static, so it is built on first use and the setter below
// can replace it through the returned reference.
CHomeScreen::UsbManagementFactory &usbManagementFactory()
{
    static CHomeScreen::UsbManagementFactory factory = [](QObject *parent) -> ExternalStorage::IUsbManagement * {
        return new ExternalStorage::UsbManagement(parent);
    };
    return factory;
}

CHomeScreen::InstallerFactory &installerFactory()
{
    // The form found on the stick picks the installer class. Both encrypted forms share one class
    // and differ only in the flag that says whether the files are still zipped. Any other form
    // creates no installer, which initMachine() reports as missing software.
    static CHomeScreen::InstallerFactory factory = [](ExternalStorage::IUsbManagement *usbManagement, QObject *parent) {
        CHomeScreen::InstallerChoice choice;
        choice.form = Installation::IInstallUSB::findImplementationOnUSB(usbManagement);
        if (choice.form == Installation::IInstallUSB::RawFiles)
            choice.installer = new Installation::InstallUSBRawFiles(usbManagement, parent);
        else if (choice.form == Installation::IInstallUSB::EncryptedZipped
                 || choice.form == Installation::IInstallUSB::EncryptedExtracted)
            choice.installer = new Installation::InstallUSBEncrypted(
                usbManagement, choice.form == Installation::IInstallUSB::EncryptedZipped, parent);
        return choice;
    };
    return factory;
}

// The keys of the buttons that the log-in opens, in the order they are closed.
const char *const kLoginButtonKeys[] = {
    "m_ibUpdate.enabled",       "m_ibProgFactory.enabled", "m_ibDeleteAlarm.enabled", "m_ibDeleteOldAppl.enabled",
    "m_ibDeleteConfig.enabled", "m_ibFactoryR1.enabled",   "m_ibFactoryR3.enabled",
};

const QString kSilentUpdateKey = QStringLiteral("RUN_UPDATE_SCRIPT");
const QString kSilentUser = QStringLiteral("xx");

} // namespace

QString CHomeScreen::m_strPelmar_Version;
QString CHomeScreen::strMessage;

// Reaches only screens constructed afterwards, because the constructor calls this factory once.
void CHomeScreen::setUsbManagementFactory(UsbManagementFactory factory)
{
    usbManagementFactory() = std::move(factory);
}

// initMachine() asks for the factory on each run, so a replacement also takes effect for a screen
// that already exists.
void CHomeScreen::setInstallerFactory(InstallerFactory factory)
{
    installerFactory() = std::move(factory);
}

CHomeScreen::CHomeScreen(QObject *parent)
    : IHomeScreen(parent)
    , m_parConverter(nullptr)
{
    m_usbManagement = usbManagementFactory()(this);
    m_memoryUsage.setUsbManagement(m_usbManagement);

    // Must be set before updateControlText() below, which puts it into the version text.
    m_strPelmar_Version = QCoreApplication::applicationVersion();
    CL_Home::Util::m_bBackupOK = false;

    m_displaySizeList = QStringList {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("21")};

    // The first class in table order whose folder exists under the application disk wins; without
    // a match m_iInstalledMachineFolder is left as it was.
    for (const MachineClassPaths::ClassPaths &row : MachineClassPaths::classes()) {
        if (QFileInfo(Config::Configuration::m_strDISK_APL + MachineClassPaths::folderPath(row.classNumber)).isDir()) {
            m_iInstalledMachineFolder = row.classNumber;
            break;
        }
    }

    // Each entry starts closed or empty: no button is enabled, one tab is counted, and the size
    // index -1 means that no size is chosen, which keeps installation disabled.
    m_controlPropertyData.insert(QStringLiteral("Maschinentyp"), QString());
    for (const char *key : kLoginButtonKeys)
        m_controlPropertyData.insert(QLatin1String(key), false);
    m_controlPropertyData.insert(QStringLiteral("getIP.enabled"), false);
    m_controlPropertyData.insert(QStringLiteral("m_tab_IO.SelectedIndex"), 0);
    m_controlPropertyData.insert(QStringLiteral("tabCount"), 1);
    m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), QString());
    m_controlPropertyData.insert(QStringLiteral("installation.enabled"), false);
    m_controlPropertyData.insert(QStringLiteral("displaySizeCurrentIndex"), -1);

    updateControlText();
    setImageVersion();
    readSilentUpdateRequest();
}

CHomeScreen::~CHomeScreen()
{
    // The installer was handed m_usbManagement, so it is deleted here, before the QObject base
    // class destroys the children of this screen.
    deleteInstaller();
}

// Consumes a request left in the configuration file. Without the file or the key nothing changes
// and the user name stays untouched.
void CHomeScreen::readSilentUpdateRequest()
{
    if (!QFileInfo::exists(Config::ConfigurationBase::m_strCONFIG_PATH))
        return;
    QMap<QString, QString> values = Config::Configuration::getValues();
    if (!values.contains(kSilentUpdateKey))
        return;
    // Only the value 1 asks for a silent update. It is replaced at once, so a request is served a
    // single time: "1" turns silent mode on and leaves "3", and a later start that still finds "3"
    // runs normally and writes "0".
    m_bSilentMode = values.value(kSilentUpdateKey).toInt() == 1;
    // 3 marks a silent update as started: an interrupted run reads as failed.
    values.insert(kSilentUpdateKey, m_bSilentMode ? QStringLiteral("3") : QStringLiteral("0"));
    Config::Configuration::setValues(values);
    if (!Config::Configuration::Write())
        qCWarning(lcUpdater) << "Could not write the silent update marker to"
                             << Config::ConfigurationBase::m_strCONFIG_PATH;
    // The name is set even when the value was not 1; isLoggedIn() accepts it only together with
    // m_bSilentMode.
    m_strUser = kSilentUser;
}

// ---------------------------------------------------------------------------
// Access

bool CHomeScreen::isLoggedIn() const
{
    if (m_strUser.isEmpty())
        return false;
    // The name preset by a silent update request is no log-in of its own.
    if (m_strUser == kSilentUser)
        return m_bSilentMode;
    return true;
}

// Checks the log-in and, when a key is given, the button state stored under it. A null key asks
// for the log-in alone, and a key missing from the map reads as false and so refuses. A refusal is
// reported here, so callers need only stop.
bool CHomeScreen::accessGranted(const char *enabledKey)
{
    const bool granted =
        isLoggedIn() && (!enabledKey || m_controlPropertyData.value(QLatin1String(enabledKey)).toBool());
    if (!granted)
        reportAccessDenied();
    return granted;
}

bool CHomeScreen::isAssemblyUser() const
{
    // Exact names: "SERVICE" logs in, yet does not open the assembly tab.
    return m_strUser == QLatin1String("service") || m_strUser == QLatin1String("m") || m_strUser == QLatin1String("kl");
}

// Same contract as accessGranted(), but it looks at the user name only: being logged in as "tamp7"
// is not enough.
bool CHomeScreen::assemblyAccessGranted()
{
    if (isAssemblyUser())
        return true;
    reportAccessDenied();
    return false;
}

void CHomeScreen::reportAccessDenied()
{
    // The untranslated text goes to the log and the translated one to the alarm line; the
    // information list is left out.
    report(QStringLiteral("Error: AccessDenied"), tr("Error") + Language::colonSpace + tr("AccessDenied"), true, false,
           true);
}

// ---------------------------------------------------------------------------
// Log-in and tabs

bool CHomeScreen::requestLogin(QString user, QString pass)
{
    // The former user is logged out before the new name is checked, so a failed attempt leaves
    // nobody logged in and the buttons closed.
    m_strUser.clear();
    for (const char *key : kLoginButtonKeys)
        m_controlPropertyData.insert(QLatin1String(key), false);
    m_controlPropertyData.insert(QStringLiteral("getIP.enabled"), false);
    m_controlPropertyData.insert(QStringLiteral("tabCount"), 1);

    using Config::ServiceCredentials;
    // Pairs a log-in name with the secret its password is matched against. The password itself
    // does not appear in this table.
    struct Account
    {
        const char *name;
        ServiceCredentials::Secret secret;
    };
    static const Account accounts[] = {
        {"service", ServiceCredentials::Secret::ServicePassword},
        {"m", ServiceCredentials::Secret::AssemblyPassword},
        {"kl", ServiceCredentials::Secret::KlPassword},
        {"tamp7", ServiceCredentials::Secret::Tamp7Password},
    };
    bool accepted = false;
    // Names match regardless of case, and the password is compared only for the matching name.
    for (const Account &account : accounts) {
        if (user.compare(QLatin1String(account.name), Qt::CaseInsensitive) == 0
            && ServiceCredentials::matches(account.secret, pass)) {
            accepted = true;
            break;
        }
    }
    pass.fill(QLatin1Char(' '));
    if (!accepted)
        return false;

    // The name is stored as typed, so later exact comparisons see its case.
    m_strUser = user;
    const auto is = [&user](const char *name) { return user.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // The tab count follows the account: 3 for "kl", 2 for "service" and "m", and the 1 set above
    // for "tamp7".
    if (is("kl"))
        m_controlPropertyData.insert(QStringLiteral("tabCount"), 3);
    else if (is("service") || is("m"))
        m_controlPropertyData.insert(QStringLiteral("tabCount"), 2);

    // The service buttons need a finished backup, except for "kl". For example, "service" without
    // a backup gets two tabs and getIP below, while m_ibUpdate.enabled stays false.
    if (CL_Home::Util::m_bBackupOK || is("kl")) {
        for (const char *key :
             {"m_ibUpdate.enabled", "m_ibProgFactory.enabled", "m_ibDeleteAlarm.enabled", "m_ibDeleteOldAppl.enabled",
              "m_ibDeleteConfig.enabled", "getIP.enabled", "m_ibFactoryR1.enabled", "m_ibFactoryR3.enabled"})
            m_controlPropertyData.insert(QLatin1String(key), true);
    }
    // Opens getIP without a backup for the other accounts; "tamp7" gets it only through the backup
    // branch above.
    if (!is("tamp7"))
        m_controlPropertyData.insert(QStringLiteral("getIP.enabled"), true);

    m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("white"));
    m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), QString());
    return true;
}

bool CHomeScreen::checkFunctionCode(QString function, QString code)
{
    // Only the exact name "service" can pass; for another function the code is not compared at
    // all.
    const bool accepted = function == QLatin1String("service")
        && Config::ServiceCredentials::matches(Config::ServiceCredentials::Secret::FunctionCode, code);
    code.fill(QLatin1Char(' '));
    return accepted;
}

void CHomeScreen::m_tab_SelectedIndexChanged()
{
    // All three pages are hidden first, so at most one is visible afterwards. A selected index
    // outside 0 to 2, or a user without the right to the page, leaves them all hidden.
    m_controlPropertyData.insert(QStringLiteral("serviceTab.Visible"), false);
    m_controlPropertyData.insert(QStringLiteral("montageTab.Visible"), false);
    m_controlPropertyData.insert(QStringLiteral("functionTab.Visible"), false);
    switch (m_controlPropertyData.value(QStringLiteral("m_tab_IO.SelectedIndex")).toInt()) {
    case 0:
        if (!m_strUser.isEmpty())
            m_controlPropertyData.insert(QStringLiteral("serviceTab.Visible"), true);
        break;
    case 1:
        if (isAssemblyUser())
            m_controlPropertyData.insert(QStringLiteral("montageTab.Visible"), true);
        break;
    case 2:
        if (m_strUser == QLatin1String("kl"))
            m_controlPropertyData.insert(QStringLiteral("functionTab.Visible"), true);
        break;
    default:
        break;
    }
}

void CHomeScreen::onLoginUserChanged()
{
    // Derives the tabs from the user name alone, without looking at the selected tab, so several
    // pages can be marked visible at once. With an empty name the count is 1 and no page is
    // visible.
    const QString user = m_strUser;
    int tabs = 1;
    bool service = !user.isEmpty();
    bool assembly = false;
    bool functions = false;
    if (user == QLatin1String("kl")) {
        tabs = 3;
        assembly = functions = true;
    } else if (user == QLatin1String("service") || user == QLatin1String("m")) {
        tabs = 2;
        assembly = true;
    }
    m_controlPropertyData.insert(QStringLiteral("tabCount"), tabs);
    m_controlPropertyData.insert(QStringLiteral("serviceTab.Visible"), service);
    m_controlPropertyData.insert(QStringLiteral("montageTab.Visible"), assembly);
    m_controlPropertyData.insert(QStringLiteral("functionTab.Visible"), functions);
}

// ---------------------------------------------------------------------------
// Machine type and display size

void CHomeScreen::recomputeInstallationEnabled()
{
    // Installation needs both a chosen machine type and a display size. The size is judged by
    // displaySizeCurrentIndex in the map, not by m_iDisplaySize, so that entry must be current
    // before this runs.
    const bool selected = !m_machineTypes.getCurrentName().isEmpty();
    const bool sized = m_controlPropertyData.value(QStringLiteral("displaySizeCurrentIndex")).toInt() != -1;
    m_controlPropertyData.insert(QStringLiteral("installation.enabled"), selected && sized);
}

void CHomeScreen::setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber machineType)
{
    // A type that belongs to no machine class is not stored; it resets the choice to Unknown_Type
    // instead.
    if (MachineType::MachineTypes::getMachineClassForType(machineType) == MachineType::Undefined) {
        qCDebug(lcUpdater) << "Invalidated machine type";
        m_machineTypes.setCurrentMachine(MachineType::MachineTypeNumber::Unknown_Type);
        return;
    }
    qCDebug(lcUpdater) << "Selected machine type is:" << static_cast<int>(machineType);
    m_machineTypes.setCurrentMachine(machineType);
    recomputeInstallationEnabled();
}

void CHomeScreen::setDisplaySize(int index)
{
    // Index 1 gives 15, for example. An index outside the list, such as -1 for no selection, keeps
    // the previous m_iDisplaySize.
    if (index >= 0 && index < m_displaySizeList.size())
        m_iDisplaySize = m_displaySizeList.at(index).toUInt();
    recomputeInstallationEnabled();
}

void CHomeScreen::updateCurrentDisplaySize()
{
    // Turns the stored size into a list position: 15 becomes index 1, while 0 or a size not in the
    // list, such as 12, becomes -1. installation.enabled is not touched, so the caller has to
    // recompute it.
    const int installed = Parameters::ParameterAccess::Get(1, 72);
    int index = -1;
    if (installed >= 1) {
        index = m_displaySizeList.indexOf(QString::number(installed));
        qCDebug(lcUpdater) << "Current display size is " << installed << index;
    }
    m_controlPropertyData.insert(QStringLiteral("displaySizeCurrentIndex"), index);
}

void CHomeScreen::resetInformationListView()
{
    // Only the information list is emptied; the errors in m_fehlerList and the status text remain.
    m_infoList.clear();
    emit listViewDataChanged();
}

void CHomeScreen::shownumpadCalculation()
{
    // A missing entry reads as false, so the first call shows the column.
    const bool visible = m_controlPropertyData.value(QStringLiteral("numpadcolumn1.Visible")).toBool();
    m_controlPropertyData.insert(QStringLiteral("numpadcolumn1.Visible"), !visible);
}

void CHomeScreen::bsetLockControls(bool)
{ }

MachineType::MachineTypeNumber CHomeScreen::GetInstalledMachineTyp()
{
    // The PLC's Config folder serves as the sign of an installed machine. Without it the parameter
    // is not read and the type is unknown.
    const QString configFolder =
        Config::Configuration::m_strDISK_APL + Config::Configuration::m_strDIR_PLC + QStringLiteral("/Config/");
    if (!QFileInfo(configFolder).isDir())
        return MachineType::MachineTypeNumber::Unknown_Type;
    return static_cast<MachineType::MachineTypeNumber>(Parameters::ParameterAccess::Get(0, 0));
}

bool CHomeScreen::toolConverterFlagIsNotSet()
{
    return Parameters::ParameterAccess::Get(29, 99) == 0;
}

// ---------------------------------------------------------------------------
// Texts and versions

void CHomeScreen::updateControlText()
{
    // tr() yields the text of the language active at the time of the call, so these entries go
    // stale on a language change and onLanguageChanged() has to fill them again.
    m_controlPropertyData.insert(QStringLiteral("tabPage1.Tab.Text"), tr("Service"));
    m_controlPropertyData.insert(QStringLiteral("tabPage2.Tab.Text"), tr("Assembly"));
    m_controlPropertyData.insert(QStringLiteral("tabPage3.Tab.Text"), tr("Functions"));
    m_controlPropertyData.insert(QStringLiteral("m_grbService_text.text"),
                                 tr("Buttons are enabled after a backup has been created"));
    m_controlPropertyData.insert(QStringLiteral("dorvin_version.Text"),
                                 tr("Version") + Language::colonSpace + m_strPelmar_Version);
}

void CHomeScreen::onLanguageChanged()
{
    updateControlText();
}

void CHomeScreen::setImageVersion()
{
    // Replaces the former object; a pointer to it kept elsewhere would dangle after this call.
    delete m_pImageVersion;
    m_pImageVersion = new Version::VersionInfo(CBackendBase::ReadImageVersion(), this, true);
}

void CHomeScreen::setHMIVersion(QString version)
{
    // The new object belongs to this screen. Until the first call getRequiredImageVersion() has
    // nothing to compare with and returns an empty string.
    delete m_pHMIVersion;
    m_pHMIVersion = new Version::VersionInfo(version, this);
    qCDebug(lcUpdater) << "HMIVersion: " << version;
}

bool CHomeScreen::checkOldImageVersionStartup()
{
    qCDebug(lcUpdater) << "m_ImageVersion" << m_pImageVersion->toString();
    // 1.3.7 itself passes, while 1.3.6 shows the message box and returns false, on which
    // initMachine() gives up its installer. The image version read by the constructor must be
    // present.
    const Version::VersionInfo lowest(QStringLiteral("1.3.7"), nullptr);
    if (*m_pImageVersion < lowest) {
        qCDebug(lcUpdater) << "Imageversion < 1.3.7 => Update Imageversion first  current Version :"
                           << m_pImageVersion->toString();
        HMI::CMessageBoxDialog::ShowMessageBox(tr("UpdateImageBeforeToAvoidProblems"), tr("AboutDlgHeader"), HMI::OK,
                                               false);
        return false;
    }
    qCDebug(lcUpdater) << "Pelmar started from Old Script Start_Pelmar.sh";
    return true;
}

QString CHomeScreen::getRequiredImageVersion()
{
    if (!m_pHMIVersion)
        return {};
    // Looks for the highest listed software version that does not exceed the HMI version and
    // returns its image. With entries 1.0, 2.0 and 3.0 and an HMI version of 2.5, the image listed
    // for 2.0 is returned. If all entries are higher the result is empty, and of two equal entries
    // the first one stays.
    const Version::VersionInfo *best = nullptr;
    QString image;
    QList<Version::VersionInfo *> owned;
    for (const auto &entry : qAsConst(m_requiredImageVersions)) {
        auto *software = new Version::VersionInfo(entry.first, nullptr);
        owned.append(software);
        if (*software <= *m_pHMIVersion && (!best || *software > *best)) {
            best = software;
            image = entry.second;
        }
    }
    // best points to one of these objects, so they can go only after the loop; image holds its own
    // string.
    qDeleteAll(owned);
    return image;
}

// ---------------------------------------------------------------------------
// Status report

void CHomeScreen::showStatusError(TranslationObject message, bool bLogToFile, bool bShowInList, bool bShowInAlarmLine)
{
    // The three flags are independent. The log gets the source text, which does not depend on the
    // language, while the page gets the translated one.
    if (bLogToFile) {
        QString text = message.sourceText();
        HMI::CLogMessage::LogEichung(text);
    }
    if (bShowInList) {
        m_infoList.append(message.translatedText());
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), message.translatedText());
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("green"));
        emit listViewDataChanged();
        // Lets the page redraw while a long operation keeps the event loop busy; user input is
        // held back so that no press starts something in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Comes after the list branch, so a message meant for both ends up red in the status line.
    if (bShowInAlarmLine) {
        m_fehlerList.append(message.translatedText());
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), message.translatedText());
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
        emit listViewDataChanged();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    qCDebug(lcUpdater).noquote() << message.sourceText();
}

void CHomeScreen::report(const QString &source, const QString &translated, bool log, bool info, bool error)
{
    showStatusError(TranslationObject(source, translated), log, info, error);
}

void CHomeScreen::onLoggingRequested(TranslationObject message, bool bLogToFile, bool bShowInList,
                                     bool bShowInAlarmLine)
{
    showStatusError(message, bLogToFile, bShowInList, bShowInAlarmLine);
}

// ---------------------------------------------------------------------------
// Machine initialisation

void CHomeScreen::deleteInstaller()
{
    // Resetting the pointer makes repeated calls harmless, as when initMachine() drops the
    // installer and the destructor runs later.
    delete m_pInstallUSB;
    m_pInstallUSB = nullptr;
}

void CHomeScreen::initMachine(int machineClass)
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    // Each way out of this method emits machineInitialize once, so the page gets an answer on
    // failure as well. The null key asks for a log-in only, which a silent update request also
    // satisfies.
    if (!accessGranted()) {
        emit machineInitialize(false, false);
        return;
    }
    // A backup counts only for the machine prepared in this run, so the flag is cleared before
    // anything else; a later log-in other than "kl" finds the service buttons closed until it is
    // set again.
    CL_Home::Util::m_bBackupOK = false;
    deleteInstaller();

    const InstallerChoice choice = installerFactory()(m_usbManagement, this);
    m_pInstallUSB = choice.installer;
    switch (choice.form) {
    case Installation::IInstallUSB::RawFiles:
        qCDebug(lcUpdater) << "Raw files version of installUSB class used";
        break;
    case Installation::IInstallUSB::EncryptedZipped:
        qCDebug(lcUpdater) << "Encrypted files version of installUSB class used (zipped)";
        break;
    case Installation::IInstallUSB::EncryptedExtracted:
        qCDebug(lcUpdater) << "Encrypted files version of installUSB class used (extracted)";
        break;
    default:
        break;
    }
    // Decided by the pointer and not by the form, so a factory that returns no installer ends here
    // whatever form it names.
    if (!m_pInstallUSB) {
        const QString text = tr("No Software or invalid version on USB");
        qCDebug(lcUpdater).noquote() << text;
        HMI::CMessageBoxDialog::ShowMessageBox(text, tr("Information"), HMI::OK, false);
        emit machineInitialize(false, false);
        return;
    }

    const auto machine = static_cast<MachineType::MachineClass>(machineClass);
    const Installation::IInstallUSB::ErrorCode result = m_pInstallUSB->initalize(machine);
    if (result != Installation::IInstallUSB::Successful) {
        // The text is fetched from the error code before the installer is deleted.
        HMI::CMessageBoxDialog::ShowMessageBox(Installation::IInstallUSB::getErrorMessage(result), tr("Information"),
                                               HMI::OK, false);
        deleteInstaller();
        emit machineInitialize(false, false);
        return;
    }

    // The version can be asked for only after the installer has been initialized. It stays
    // recorded when the image check below fails, so getRequiredImageVersion() can still name the
    // image needed.
    setHMIVersion(m_pInstallUSB->getVersion());
    if (!checkOldImageVersionStartup()) {
        deleteInstaller();
        emit machineInitialize(false, false);
        return;
    }

    m_machineTypes.swapMachineTypes(machine, true);
    Config::Configuration::initializeMachinePaths(machine);

    struct ClassData
    {
        const char *name;
        const char *image;
    };
    static const ClassData classes[] = {
        {"Vorla", "qrc:/icons/ossirak.png"},
        {"Lintu", "qrc:/icons/lintu_550.png"},
        {"Milling", "qrc:/icons/bremsa.png"},
        {"XJP", "qrc:/icons/Image_Lintu_Automatic.png"},
    };
    // Keeps the index into the four-entry table in range: class 1 reads entry 0, "Vorla", and
    // class 4 reads entry 3, "XJP".
    if (machineClass < 1 || machineClass > 4) {
        deleteInstaller();
        emit machineInitialize(false, false);
        return;
    }
    const ClassData &data = classes[machineClass - 1];
    m_controlPropertyData.insert(QStringLiteral("Maschinentyp"), QLatin1String(data.name));
    m_controlPropertyData.insert(QStringLiteral("usermachine.Image"), QLatin1String(data.image));
    if (machine == MachineType::Vorla) {
        m_controlPropertyData.insert(QStringLiteral("m_ibFactoryR1.visible"), true);
        m_controlPropertyData.insert(QStringLiteral("m_ibFactoryR3.visible"), true);
    }

    m_controlPropertyData.insert(QStringLiteral("softwaretextVersion.text"), m_pInstallUSB->getVersion());
    emit machineTypesChanged();

    // Without the configuration file or the key, a translated placeholder is shown in place of the
    // machine number.
    const QMap<QString, QString> values = Config::Configuration::getValues();
    if (QFileInfo::exists(Config::ConfigurationBase::m_strCONFIG_PATH)
        && values.contains(QStringLiteral("MaschinenNr")))
        m_controlPropertyData.insert(QStringLiteral("machinetextNr.text"), values.value(QStringLiteral("MaschinenNr")));
    else
        m_controlPropertyData.insert(QStringLiteral("machinetextNr.text"), tr("UnknownMachineNumber"));

    // Must come before the next two calls, which both read their values through ParameterAccess.
    Parameters::ParameterAccess::initialize();
    updateCurrentDisplaySize();
    m_iInstalledMachineType = GetInstalledMachineTyp();

    // Nobody is there to choose in silent mode, so the installed type is taken as the choice.
    // Otherwise the type stays open until the user picks one.
    if (m_bSilentMode)
        setiMaschinentypNrVorwahl(m_iInstalledMachineType);
    // The type list was filled again and the choice cleared: Install follows.
    recomputeInstallationEnabled();

    // The second argument tells the receiver whether this run belongs to a silent update.
    emit machineInitialize(true, m_bSilentMode);
}
