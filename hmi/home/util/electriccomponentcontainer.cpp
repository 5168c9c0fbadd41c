/*
 * Builds the machine's components once and hands out pointers to them by id. The first Get()
 * creates the container under a mutex; its constructor makes an object of the fitting subclass for
 * each id and then initializes them all. Later calls return the same object, after a fresh
 * initialize() of the components when asked. The axis queries filter the shared hash by class, and
 * a Get() after destroy() starts a new container.
 */
#include "hmi/home/util/electriccomponentcontainer.h"

#include "hmi/shell/base/cexceptionlog.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace Hardware {

namespace {

const QString kConstructor = QStringLiteral("Hardware::ElectronicComponentContainer::ElectronicComponentContainer()");

QMutex &creationLock()
{
    static QMutex lock;
    return lock;
}

// The ids form ascending ranges, so the first upper bound that holds decides: id 8 fails
// AchsRegler_6 (5) and passes AnalogModule (10), which gives an IOModule. The tests must stay in
// this order.
ElectronicComponent *makeComponent(ElectronicComponent::AvialableComponents id, QObject *parent)
{
    using E = ElectronicComponent;
    if (id <= E::AchsRegler_6)
        return new AxisControler(id, parent);
    if (id <= E::AnalogModule)
        return new IOModule(id, parent);
    if (id <= E::SMCC_Stepp_GB)
        return new StepperMotorControlerCAN(id, parent);
    if (id <= E::FU_Sammel)
        return new InverterComponent(id, parent);
    return new GenerelComponent(id, parent);
}

} // namespace

ElectronicComponentContainer *ElectronicComponentContainer::s_instance = nullptr;

ElectronicComponentContainer::ElectronicComponentContainer()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of ") + kConstructor);
    for (int id = ElectronicComponent::AchsRegler_1; id <= ElectronicComponent::Servo_EckenrundenUnten; ++id)
        m_components.insert(id, makeComponent(ElectronicComponent::AvialableComponents(id), this));
    // A second pass, so that every component is in the hash before the first initialize() runs.
    for (ElectronicComponent *component : qAsConst(m_components))
        component->initialize();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of ") + kConstructor);
}

ElectronicComponentContainer *ElectronicComponentContainer::Get(bool reinitialize)
{
    {
        QMutexLocker locker(&creationLock());
        if (!s_instance) {
            // The constructor, including each component's initialize(), runs while this
            // non-recursive lock is held; calling Get() from there would deadlock.
            s_instance = new ElectronicComponentContainer();
            // Without an application object no post-routine is registered, and destroy() has to be
            // called explicitly.
            if (QCoreApplication::instance())
                qAddPostRoutine(&ElectronicComponentContainer::destroy);
        }
    }
    if (reinitialize) {
        for (int id = 0; id < s_instance->count(); ++id)
            if (ElectronicComponent *component = s_instance->m_components.value(id))
                component->initialize();
    }
    return s_instance;
}

void ElectronicComponentContainer::destroy()
{
    QMutexLocker locker(&creationLock());
    // The components go with it as its QObject children, so pointers handed out earlier dangle.
    delete s_instance;
    s_instance = nullptr;
}

ElectronicComponent *ElectronicComponentContainer::getComponent(const ElectronicComponent::AvialableComponents &id)
{
    return m_components.value(int(id), nullptr);
}

void ElectronicComponentContainer::setVersionInfo(const ElectronicComponent::AvialableComponents &id,
                                                  const QString &text, ElectronicComponent::VersionType type)
{
    if (ElectronicComponent *component = getComponent(id))
        component->setVersionInfo(text, type);
}

bool ElectronicComponentContainer::hasAnyAxisInstalled() const
{
    for (ElectronicComponent *component : m_components)
        if (qobject_cast<AxisControler *>(component) && component->isBuiltInMachine())
            return true;
    return false;
}

int ElectronicComponentContainer::axisCount() const
{
    int built = 0;
    for (ElectronicComponent *component : m_components)
        if (qobject_cast<AxisControler *>(component) && component->isBuiltInMachine())
            ++built;
    return built;
}

QList<ElectronicComponent *> ElectronicComponentContainer::getAllAxis()
{
    QList<ElectronicComponent *> axes;
    // Walks the ids and not the hash, whose order is unspecified, to keep the result ascending.
    for (int id = ElectronicComponent::AchsRegler_1; id <= ElectronicComponent::AchsRegler_6; ++id)
        if (qobject_cast<AxisControler *>(m_components.value(id)))
            axes << m_components.value(id);
    return axes;
}

} // namespace Hardware
