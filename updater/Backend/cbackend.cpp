/*
 * Starts the updater's user interface: it hands its home screen factory and type registration to
 * the base class, publishes the backends to QML and loads the main page. The constructor fixes the
 * order, with context properties set before the page that binds to them is loaded. The destructor
 * reverses it by deleting the engine while the published backends still exist.
 */
#include "updater/Backend/cbackend.h"

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/decoritem.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/translationobject.h"
#include "hmi_commonsource/Backend/restorebackup.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "updater/Backend/MachineType/machinetypes.h"
#include "updater/Backend/chomescreen.h"

#include <QFileSystemModel>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QtQml>

// The base receives programParts() before this object is built, which is why that function and
// registerPelmarTypes are static.
CBackend::CBackend(QString applicationName, QObject *parent)
    : CBackendBase(nullptr, programParts(), parent)
{
    Q_UNUSED(applicationName)
    // The restore names the installed machine type from this program's table.
    CRestoreBackup::setInstalledMachineTypeName([] {
        return MachineType::MachineTypes::findNameForType(MachineType::MachineTypes::getInstalledMachineType());
    });
    // Objects and data maps must both be in the root context before loadMainQml, because bindings
    // look these names up while the page is being created.
    initApplicationEngineBackendObjects();
    initApplicationEngineBackendData();
    loadMainQml();
    Parameters::ParameterAccess::initialize();
}

CBackend::~CBackend()
{
    // The pages go before the backends they are bound to, among them the file
    // browser held here.
    delete m_Engine;
    // Both pointers belong to the base class, whose destructor runs after this one, so they are
    // not left pointing at deleted objects.
    m_Engine = nullptr;
    m_rootObject = nullptr;
}

CBackendBase::ProgramParts CBackend::programParts()
{
    ProgramParts parts;
    // The home screen made here is a CHomeScreen, and the static casts in the two init methods
    // rely on that. Another class here would make them undefined behaviour.
    parts.createHomeScreen = [](CBackendBase *backend) -> IHomeScreen * { return new CHomeScreen(backend); };
    parts.registerTypes = &CBackend::registerPelmarTypes;
    return parts;
}

void CBackend::registerPelmarTypes()
{
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/javascript/JsUtil.qml")), "JsUtil", 1, 0, "JsUtil");
    FrontendControls::DecorSpecification::registerTypes();
    MachineType::MachineTypes::registerTypes();
    TranslationObject::registerMetaType();
}

void CBackend::initApplicationEngineBackendObjects()
{
    QQmlContext *context = m_Engine->rootContext();
    auto *home = static_cast<CHomeScreen *>(getHomeScreenObject());
    context->setContextProperty(QStringLiteral("backend"), this);
    // QML may name the type and use its enums, but instances come from C++ only.
    qmlRegisterUncreatableType<QFileSystemModel>("fileBrowserControl", 1, 0, "FileSystemModel",
                                                 QStringLiteral("Cannot create a FileSystemModel instance"));
    context->setContextProperty(QStringLiteral("messageBoxDialogBackend"), home->getMessageBoxDialogBackend());
    context->setContextProperty(QStringLiteral("usbManagementBackend"), home->getUsbManagementBackend());
    // The browser is a member, not a heap object, so the engine gets a plain address that stays
    // valid until the destructor body has finished.
    context->setContextProperty(QStringLiteral("fileBrowserScreenBackend"), &m_fileBrowserScreen);
    context->setContextProperty(QStringLiteral("memoryUsageBackend"), home->getMemoryUsageBackend());
    context->setContextProperty(QStringLiteral("parConverterBackend"), home->getParConverter());
}

void CBackend::initApplicationEngineBackendData()
{
    QQmlContext *context = m_Engine->rootContext();
    auto *home = static_cast<CHomeScreen *>(getHomeScreenObject());
    context->setContextProperty(QStringLiteral("backendControlData"), controlPropertyData());
    // The same map is published under two names, this one and the one that follows.
    context->setContextProperty(QStringLiteral("messageBoxDialogControlData"),
                                HMI::CMessageBoxDialog::controlPropertyData());
    context->setContextProperty(QStringLiteral("messageBoxDialogBackendControlData"),
                                HMI::CMessageBoxDialog::controlPropertyData());
    // Unlike the static message box map, this one is asked of the live backend, so the home screen
    // must exist by now.
    context->setContextProperty(QStringLiteral("usbManagementControlData"),
                                home->getUsbManagementBackend()->controlPropertyData());
}

bool CBackend::populateConfiguration()
{
    // The updater reads no configuration here and always answers false.
    return false;
}
