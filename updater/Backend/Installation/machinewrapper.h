#pragma once

#include "updater/Backend/MachineType/machineclass.h"

#include <QString>

namespace Installation {

// The package of one machine class found on a stick: its class, the software
// version as the installer read it, and the package file or folder on the stick.
class MachineWrapper
{
public:
    MachineWrapper() = default;
    MachineWrapper(MachineType::MachineClass machineClass, const QString &version, const QString &correspondingFile)
        : m_machineClass(machineClass)
        , m_version(version)
        , m_correspondingFile(correspondingFile)
    { }

    MachineType::MachineClass machineClass() const { return m_machineClass; }
    QString version() const { return m_version; }
    void setVersion(const QString &version) { m_version = version; }
    QString correspondingFile() const { return m_correspondingFile; }

    // A record compares with a machine class by its class alone.
    bool operator==(MachineType::MachineClass machineClass) const { return m_machineClass == machineClass; }
    bool operator!=(MachineType::MachineClass machineClass) const { return m_machineClass != machineClass; }

private:
    MachineType::MachineClass m_machineClass = MachineType::Undefined;
    QString m_version;
    QString m_correspondingFile;
};

} // namespace Installation
