#pragma once

#include <QObject>
#include <QString>

namespace Version {
class VersionInfo;
}

class ElectronicComponentTestAccess;

namespace Hardware {

// One electronic component of the machine: its names, its designator in the wiring
// plan, whether it is built in, its CAN status bit and the versions the PLC reported.
// The subclasses decide names, designator and built-in state in initialize() from the
// machine type and the option words.
class ElectronicComponent : public QObject
{
    Q_OBJECT
    // Tests set the built-in flag and designation directly.
    friend class ::ElectronicComponentTestAccess;

public:
    // The component ids; the PLC's version telegrams and other pages use the numbers.
    enum AvialableComponents : int {
        AchsRegler_1 = 0,
        AchsRegler_2 = 1,
        AchsRegler_3 = 2,
        AchsRegler_4 = 3,
        AchsRegler_5 = 4,
        AchsRegler_6 = 5,
        IOModul_1 = 6,
        IOModul_2 = 7,
        Analog_Ausgang1 = 8,
        Analog_Ausgang2 = 9,
        AnalogModule = 10,
        SMCC_Stepp_LW = 11,
        SMCC_Stepp_GB = 12,
        FU_Fuegen = 13,
        FU_KettenFoerderer = 14,
        FU_Anpress = 15,
        FU_EckenRunden = 16,
        FU_Nutfraesen = 17,
        FU_Sammel = 18,
        VentilInsel_1 = 19,
        IO_PWM_Zusatzmodul = 20,
        IO_ThermoElement_Modul_1 = 21,
        Servo_EckenrundenOben = 22,
        Servo_EckenrundenUnten = 23
    };
    enum VersionType : int { HardwareVersion = 0, SoftwareVersion = 1 };

    ElectronicComponent(const AvialableComponents &id, QObject *parent);

    // Applies the built-in rule, the designator rule and the names of the component.
    virtual void initialize() = 0;

    QString getElectricalDesignation() const { return m_electricalDesignation; }
    bool isBuiltInMachine() const { return m_isBuiltInMachine; }
    int getBCANStatusBit() const { return m_bCANStatusBit; }
    // Replaces the version of that type by one parsed from the text (a fourth
    // number is a further part, not a build number); another type changes nothing.
    void setVersionInfo(const QString &text, VersionType type);
    // The software version for SoftwareVersion, the hardware version for any other
    // value; null when none was reported. The component keeps ownership.
    Version::VersionInfo *getVersionInfo(VersionType type) const;
    QString getName() const { return m_name; }
    QString getNotTranslatedName() const { return m_notTranslatedName; }
    AvialableComponents getId() const { return m_id; }

protected:
    // Sets the built-in flag when the catalogue's rule for the id holds; a flag once
    // set stays set.
    void applyBuiltInRule(AvialableComponents id);
    // Sets the designation of the first catalogue row of the id that holds; when
    // none holds the designation keeps its value.
    void applyDesignatorRule(AvialableComponents id);

    QString m_electricalDesignation;
    bool m_isBuiltInMachine = false;
    Version::VersionInfo *m_softwareVersion = nullptr;
    Version::VersionInfo *m_hardwareVersion = nullptr;
    const AvialableComponents m_id;
    QString m_name;
    QString m_notTranslatedName;
    qint32 m_bCANStatusBit = -1;
};

// Axis controllers 1 to 6 (ids 0 to 5).
class AxisControler : public ElectronicComponent
{
    Q_OBJECT
public:
    using ElectronicComponent::ElectronicComponent;
    void initialize() override;

    void set_IsBuiltInMachine_AchsRegler_1();
    void set_IsBuiltInMachine_AchsRegler_2();
    void set_IsBuiltInMachine_AchsRegler_3();
    void set_IsBuiltInMachine_AchsRegler_4();
    void set_IsBuiltInMachine_AchsRegler_5();
    void set_IsBuiltInMachine_AchsRegler_6();
    void set_ElectricalDesignator_AchsRegler_1();
    void set_ElectricalDesignator_AchsRegler_2();
    void set_ElectricalDesignator_AchsRegler_3();
    void set_ElectricalDesignator_AchsRegler_4();
    void set_ElectricalDesignator_AchsRegler_5();
    void set_ElectricalDesignator_AchsRegler_6();
};

// I/O modules 1 and 2, analog outputs 1 and 2 and the analog module (ids 6 to 10).
class IOModule : public ElectronicComponent
{
    Q_OBJECT
public:
    using ElectronicComponent::ElectronicComponent;
    void initialize() override;

    void set_IsBuiltInMachine_IOModul_1();
    void set_IsBuiltInMachine_IOModul_2();
    void set_IsBuiltInMachine_Analog_Ausgang1();
    void set_IsBuiltInMachine_Analog_Ausgang2();
    void set_IsBuiltInMachine_AnalogModule();
    void set_ElectricalDesignator_IOModul_1();
    void set_ElectricalDesignator_IOModul_2();
    void set_ElectricalDesignator_Analog_Ausgang1();
    void set_ElectricalDesignator_Analog_Ausgang2();
    void set_ElectricalDesignator_AnalogModule();
};

// The two CAN stepper-motor controllers (ids 11 and 12).
class StepperMotorControlerCAN : public ElectronicComponent
{
    Q_OBJECT
public:
    using ElectronicComponent::ElectronicComponent;
    void initialize() override;

    void set_IsBuiltInMachine_SMCC__Steppp_LW();
    void set_IsBuiltInMachine_SMCC_Stepp_GB();
    void set_ElectricalDesignator_SMCC_Stepp_LW();
    void set_ElectricalDesignator_SMCC_Stepp_GB();
};

// The frequency inverters (ids 13 to 18).
class InverterComponent : public ElectronicComponent
{
    Q_OBJECT
public:
    using ElectronicComponent::ElectronicComponent;
    void initialize() override;

    void set_IsBuiltInMachine_FU_Fuegen();
    void set_IsBuiltInMachine_FU_FU_KettenFoerderer();
    void set_IsBuiltInMachine_FU_Anpress();
    void set_IsBuiltInMachine_FU_EckenRunden();
    void set_IsBuiltInMachine_FU_Nutfraesen();
    void set_IsBuiltInMachine_FU_Sammel();
    void set_ElectricalDesignator_FU_Fuegen();
    void set_ElectricalDesignator_FU_FU_KettenFoerderer();
    void set_ElectricalDesignator_FU_Anpress();
    void set_ElectricalDesignator_FU_EckenRunden();
    void set_ElectricalDesignator_FU_Nutfraesen();
    void set_ElectricalDesignator_FU_Sammel();
};

// Valve terminal, PWM module, thermocouple module and the corner-rounding servo
// motors (ids 19 to 23).
class GenerelComponent : public ElectronicComponent
{
    Q_OBJECT
public:
    using ElectronicComponent::ElectronicComponent;
    void initialize() override;

    void set_IsBuiltInMachine_VentilInsel_1();
    void set_IsBuiltInMachine_IO_PWM_Zusatzmodul();
    void set_IsBuiltInMachine_IO_ThermoElement_Modul_1();
    void set_IsBuiltInMachine_Servo_EckenrundenOben();
    void set_IsBuiltInMachine_Servo_EckenrundenUnten();
    void set_ElectricalDesignator_VentilInsel_1();
    void set_ElectricalDesignator_IO_PWM_Zusatzmodul();
    void set_ElectricalDesignator_IO_ThermoElement_Modul_1();
    void set_ElectricalDesignator_Servo_EckenrundenOben();
    void set_ElectricalDesignator_Servo_EckenrundenUnten();
};

} // namespace Hardware
