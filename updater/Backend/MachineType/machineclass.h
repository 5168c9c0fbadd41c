#pragma once

#include <QObject>

// The machine classes the updater installs. Each class has its folder below the
// home folder (see Config::Configuration::initializeMachinePaths).
namespace MachineType {
Q_NAMESPACE

enum MachineClass : int {
    Undefined = 0,
    Vorla = 1,
    Saw = 2,
    Milling = 3,
    XJP = 4,
};
Q_ENUM_NS(MachineClass)

} // namespace MachineType

