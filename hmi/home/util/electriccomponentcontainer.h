#pragma once

#include "hmi/home/util/electriccomponentbase.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace Hardware {

// The one model of the machine's 24 electronic components, reached through Get().
// The container is every component's parent and their only owner; it lives until the
// end of the program (a post-routine of the application deletes it).
class ElectronicComponentContainer : public QObject
{
    Q_OBJECT
public:
    // The container, created on the first call; with true every component decides
    // again its names, designator and built-in state before it is returned.
    static ElectronicComponentContainer *Get(bool reinitialize);

    // The component of that id; null for an id the container does not hold.
    ElectronicComponent *getComponent(const ElectronicComponent::AvialableComponents &id);
    // Hands the version to the component of that id; nothing for an unknown id.
    void setVersionInfo(const ElectronicComponent::AvialableComponents &id, const QString &text,
                        ElectronicComponent::VersionType type);
    int count() const { return m_components.size(); }
    bool hasAnyAxisInstalled() const;
    int axisCount() const;
    // The six axis controllers, built in or not, in ascending id.
    QList<ElectronicComponent *> getAllAxis();

    // Deletes the container and forgets it (program end; tests start afresh with it).
    static void destroy();

private:
    ElectronicComponentContainer();

    QHash<int, ElectronicComponent *> m_components;
    static ElectronicComponentContainer *s_instance;
};

} // namespace Hardware
