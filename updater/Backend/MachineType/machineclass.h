#pragma once

#include <QObject>

// The machine classes, model groups and type numbers the updater installs. Each
// class has its folder below the home folder (see
// Config::Configuration::initializeMachinePaths).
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

// Model line and size tier.
enum class MachineGroup : int {
    Undefined = 0,
    Lintu450 = 1,
    Lintu550 = 2,
    Lintu590 = 3,
    Bremsa45 = 4,
    Bremsa92 = 5,
    T21 = 6,
    T23 = 7,
    T25 = 8,
    T25_2016 = 9,
    T27 = 10,
    XJP_Lintu = 11,
};
Q_ENUM_NS(MachineGroup)

// Identifiers stored as machine parameter 0/0 and in the dependency file.
enum class MachineTypeNumber : int {
    Unknown_Type = 0,
    Galvory_608_qDrivePlus = 608,
    Galvory_610 = 610,
    Galvory_710_qDrivePlus = 708,
    Galvory_710_kDrive = 710,
    Galvory_812_qDrivePlus = 808,
    Galvory_812_kDrive = 812,
    Ossirak_6008_T25_qDrivePlus_2016 = 60081,
    Ossirak_6012_qDrivePlus_2016 = 60121,
    Ossirak_6012_kDrive_2016 = 60122,
    Ossirak_6012_qDrivePlusComplete_2016 = 60123,
    Ossirak_6012_kDriveComplete_2016 = 60124,
    Ossirak_4503_T21_Kurz_2017 = 450311,
    Ossirak_4503_T21_Lang_2017 = 450312,
    Ossirak_6006_T23_Kurz_2017 = 600611,
    Ossirak_6006_T23_Lang_2017 = 600612,
    Ossirak_6006_T23_GlueBox_2017 = 600622,
    Ossirak_6008_T25_qDrivePlus_2017 = 600811,
    Ossirak_6012_T25_qDrivePlus_2017 = 601211,
    Ossirak_6012_T25_kDrive_2017 = 601212,
    Ossirak_6012_T25_qDrivePlusComplete_2017 = 601213,
    Ossirak_6012_T25_kDriveComplete_2017 = 601214,
    Ossirak_6012_T25_qDrivePlusTavrin_2017 = 601231,
    Ossirak_6012_T25_kDriveTavrin_2017 = 601232,
    Ossirak_6012_T25_qDrivePlusCompleteTR_2017 = 601233,
    Ossirak_6012_T25_kDriveCompleteTR_2017 = 601234,
    Ossirak_6012_T27_2020 = 601242,
    Saw_450_12 = 45012,
    Saw_450_22 = 45022,
    Saw_550_12 = 55012,
    Saw_550_22 = 55022,
    Saw_590_12 = 59012,
    Milling_45_12 = 4512,
    Milling_92_12 = 9212,
    XJP_Lintu_Automatic = 700012,
};
Q_ENUM_NS(MachineTypeNumber)

} // namespace MachineType
