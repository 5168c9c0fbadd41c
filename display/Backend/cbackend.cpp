/*
 * Connects the display tool's home screen with its QML pages. The constructor hands the tool's
 * parts to the base class, publishes the backends and their property maps as context properties
 * and then loads the main page. Once the pages are built, onLoaded() lets the crash handler put
 * its question to the operator. The start message travels through a static member, because
 * CHomeScreen reads it while the base class is still being constructed.
 */
#include "display/Backend/cbackend.h"

#include "display/Backend/MachineType/machinetypes.h"
#include "display/Backend/chomescreen.h"
#include "display/Backend/variants.h"
#include "hmi_commonsource/Backend/Misc/cmemoryusage.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/crashhandler.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlPropertyMap>

HMI::CMemoryUsage *CBackend::m_memoryUsage = nullptr;
QString CBackend::m_startMessage;

namespace {

// The cast needs no type check because programParts() makes the base build a CHomeScreen. A null
// pointer stays null, so callers can test the result.
CHomeScreen *toolHomeScreen()
{
    return static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
}

// This and busyIndicatorOff() are plain functions so that onLoaded() can pass their addresses to
// the crash handler. They look up the home screen at each call and do nothing without one.
void busyIndicatorOn()
{
    if (CHomeScreen *home = toolHomeScreen())
        home->controlPropertyData()->insert(QStringLiteral("indicator.running"), true);
}

void busyIndicatorOff()
{
    if (CHomeScreen *home = toolHomeScreen())
        home->controlPropertyData()->insert(QStringLiteral("indicator.running"), false);
}

QVariant mapValue(QQmlPropertyMap *map)
{
    return QVariant::fromValue(map);
}

} // namespace

CBackend::CBackend(QString startMessage, HMI::CrashHandler *crashHandler, QObject *parent)
    : CBackendBase(nullptr, programPartsWithStartMessage(startMessage), parent)
    , m_crashHandler(crashHandler)
{
    // The first backend creates the object and becomes its parent; a further backend finds the
    // pointer set and shares the object.
    if (!m_memoryUsage)
        m_memoryUsage = new HMI::CMemoryUsage(this);
    m_startMessage = startMessage;
    // The context properties have to exist before loadMainQml(), or the bindings of the pages
    // would be evaluated against unknown names.
    initApplicationEngineBackendObjects();
    initApplicationEngineBackendData();
    loadMainQml();
    // A home folder left half restored: the page that restores a backup again is
    // offered at once (the start page names the failed restore).
    if (homeHalfRestored()) {
        // Calling a function of the root object needs the loaded page, so this check comes after
        // loadMainQml().
        qCWarning(lcDisplay) << "The home folder is half restored: the recover-backup page is offered";
        callRootFunction("showRecoverBackupScreen");
    }
}

CBackend::~CBackend()
{
    // The pages go before the backends they are bound to.
    delete m_Engine;
    // The root object goes with its engine. Clearing both pointers keeps the base class from
    // meeting deleted objects in its own destructor.
    m_Engine = nullptr;
    m_rootObject = nullptr;
    // The object itself is deleted as a child of this backend; only the static pointer has to be
    // cleared, and only by the backend that owns it.
    if (m_memoryUsage && m_memoryUsage->parent() == this)
        m_memoryUsage = nullptr;
}

// Evaluated as an argument of the base constructor, when no member of this object exists yet;
// hence it is static and writes a static member.
CBackendBase::ProgramParts CBackend::programPartsWithStartMessage(const QString &startMessage)
{
    m_startMessage = startMessage;
    return programParts();
}

CBackendBase::ProgramParts CBackend::programParts()
{
    // During construction this runs before the base constructor starts, so the variants are in
    // place when the home screen is built.
    Dorvin::installSharedClassVariants();
    ProgramParts parts;
    parts.createHomeScreen = [](CBackendBase *backend) -> IHomeScreen * { return new CHomeScreen(backend); };
    parts.registerTypes = [] { MachineType::MachineTypes::registerTypes(); };
    return parts;
}

QString CBackend::getStartMessage()
{
    return m_startMessage;
}

HMI::CMemoryUsage *CBackend::getMemoryUsageBackend()
{
    return m_memoryUsage;
}

void CBackend::onLoaded()
{
    if (!m_crashHandler)
        return;
    CHomeScreen *home = toolHomeScreen();
    if (!home)
        return;
    m_crashHandler->promptMessage(home->getMessageBoxDialogBackend(), home->getUsbManagementBackend(), &busyIndicatorOn,
                                  &busyIndicatorOff);
}

// Relies on the engine and the home screen built by the base constructor; neither pointer is
// tested here. The names are the contract with the QML pages, where a mismatch shows up only at
// run time.
void CBackend::initApplicationEngineBackendObjects()
{
    QQmlContext *context = m_Engine->rootContext();
    CHomeScreen *home = toolHomeScreen();
    context->setContextProperty(QStringLiteral("backend"), this);
    context->setContextProperty(QStringLiteral("homeScreenBackend"), home);
    context->setContextProperty(QStringLiteral("recoveryScreenBackend"), home->getRecoveryScreenBackend());
    context->setContextProperty(QStringLiteral("recoverBackupScreenBackend"), home->getRecoveryBackupScreenBackend());
    context->setContextProperty(QStringLiteral("usbManagementBackend"), home->getUsbManagementBackend());
    context->setContextProperty(QStringLiteral("UpdateTouchSensorBackend"), home->getUpdateTouchSensorBackend());
    context->setContextProperty(QStringLiteral("CalibrateDisplayBackend"), home->getCalibrateDisplayBackend());
    context->setContextProperty(QStringLiteral("messageBoxDialogBackend"), home->getMessageBoxDialogBackend());
    context->setContextProperty(QStringLiteral("memoryUsageBackend"), home->getMemoryUsageBackend());
}

void CBackend::initApplicationEngineBackendData()
{
    qRegisterMetaType<QQmlPropertyMap *>("QQmlPropertyMap*");
    QQmlContext *context = m_Engine->rootContext();
    CHomeScreen *home = toolHomeScreen();
    context->setContextProperty(QStringLiteral("backendControlData"), mapValue(controlPropertyData()));
    context->setContextProperty(QStringLiteral("homeScreenControlData"), mapValue(home->controlPropertyData()));
    context->setContextProperty(QStringLiteral("recoveryScreenControlData"),
                                mapValue(home->getRecoveryScreenBackend()->controlPropertyData()));
    context->setContextProperty(QStringLiteral("recoverBackupScreenControlData"),
                                mapValue(home->getRecoveryBackupScreenBackend()->controlPropertyData()));
    context->setContextProperty(QStringLiteral("usbManagementControlData"),
                                mapValue(home->getUsbManagementBackend()->controlPropertyData()));
    context->setContextProperty(QStringLiteral("UpdateTouchSensorControlData"),
                                static_cast<QObject *>(home->getUpdateTouchSensorBackend()->getControlPropertyData()));
    // This name and the next lead to the same static map of the message box, so a page may use
    // either.
    context->setContextProperty(QStringLiteral("messageBoxDialogBackendControlData"),
                                mapValue(HMI::CMessageBoxDialog::controlPropertyData()));
    context->setContextProperty(QStringLiteral("messageBoxDialogControlData"),
                                mapValue(HMI::CMessageBoxDialog::controlPropertyData()));
}

bool CBackend::populateConfiguration()
{
    return false;
}
