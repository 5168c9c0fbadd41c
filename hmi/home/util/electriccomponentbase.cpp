/*
 * Works out which electronic components a machine contains, which designation each one carries and
 * what it is called. Two tables indexed by component id hold the rules, as functions that query
 * the machine type and the option words through CL_Home::Util. The constructor fills in
 * placeholders only; initialize() of the subclass then picks the pair of setters for its id, which
 * lead to applyBuiltInRule() and applyDesignatorRule(), and composes the names. Machine type and
 * options must therefore be known before initialize() runs, since later changes do not reach an
 * object by themselves.
 */
#include "hmi/home/util/electriccomponentbase.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/versioninfo.h"

#include <array>
#include <vector>

namespace Hardware {

namespace {

using C = Config::Constants;
using U = CL_Home::Util;
using Rule = bool (*)();

// The machine type groups and the option words of module 1.
bool g2016()
{
    // The type is asked for on each call and not stored, so the tables below hold conditions
    // rather than answers and can be built before any configuration is loaded.
    return U::getMA_TYP_ossirak60xx_2016();
}
bool g6006x()
{
    return U::getMA_TYP_ossirak6006x_2017();
}
bool g4503x()
{
    return U::getMA_TYP_ossirak4503x_2017();
}
bool g2017()
{
    return U::getMA_TYP_ossirak60xx_2017();
}
bool gT27()
{
    return U::getMA_TYP_ossirakT27_2017();
}
// The three helpers w0, w97 and w98 differ in the option word they test. A mask belongs to one
// word, so using it with another helper would test an unrelated bit.
bool w0(quint32 mask)
{
    return U::CheckAggregatOption(mask);
}
bool w97(quint32 mask)
{
    return U::CheckAggregatOption97(mask);
}
bool w98(quint32 mask)
{
    return U::CheckAggregatOption98(mask);
}

// Fills table places that have no condition. A null pointer would not do, because both apply
// functions call the rule without checking it.
bool always()
{
    return true;
}
// In the tables this is always combined with one of the corner-rounding options and is never
// sufficient alone.
bool erHAuto()
{
    return w0(C::uiMask044_ER_H_AUTO_Option);
}
// Shared by the built-in and the designator table, so that both judge the glue box by the same
// bit.
bool glueBox()
{
    return w98(C::uiMask021_GB_Option);
}
// Used for ids 22 and 23 alike, so the two servo motors are present or absent together.
bool servoCornerRounding()
{
    return w97(C::uiMask000_FU_CAN_044_ECKENRUNDEN_SERVOOption);
}

// Built-in rules, by component id.
const std::array<Rule, 24> kBuiltIn = {{
    // 0: axis controller 1
    [] { return !g4503x() || w0(C::uiMask000_MA_AUTO_Option); },
    // 1
    [] {
        // True when the RZ option is set without its V_MZ option. With that, the groups 2017,
        // 6006x and T27 have the component whatever MA_AUTO says.
        const bool rz = w0(C::uiMask050_RZ_Option) && !w0(C::uiMask050_RZ_V_MZ_Option);
        if ((g2017() || g6006x() || gT27()) && rz)
            return true;
        // The 2016 group needs MA_AUTO and one of three reasons: rz, the FA option without its
        // V_MZ option, or ER with erHAuto(). With MA_AUTO and FA set but FA_V_MZ set too, and
        // neither RZ nor ER, the result is false.
        return g2016() && w0(C::uiMask000_MA_AUTO_Option)
            && (rz || (w0(C::uiMask040_FA_Option) && !w0(C::uiMask040_FA_V_MZ_Option))
                || (w0(C::uiMask044_ER_Option) && erHAuto()));
    },
    // 2
    [] {
        // The first machine group that matches decides, even when its answer is false; the groups
        // further down are then not asked.
        if (g2016())
            return w0(C::uiMask045_NUT_Option) || (w0(C::uiMask044_ER_2M_HWV1_Option) && erHAuto())
                || (w98(C::uiMask044_ER_2M_HWV2_Option) && erHAuto()) || (w0(C::uiMask044_ER_Option) && erHAuto());
        // The V_MZ option counts negated here: a 6006x machine has the component unless that bit
        // is set, and with the bit set it still has it through ER and erHAuto().
        if (g6006x())
            return (w0(C::uiMask044_ER_Option) && erHAuto()) || !w0(C::uiMask012_DB_V_MZ_Option);
        // ER counts in the first part only without either two-motor variant. Example: ER,
        // ER_2M_HWV1 and erHAuto() set fails that part, so it takes MA_AUTO and at least one of
        // the three V_MZ options unset to get true. Rule 3 below is true for the same options.
        if (g2017())
            return (w0(C::uiMask044_ER_Option) && !w0(C::uiMask044_ER_2M_HWV1_Option) && erHAuto()
                    && !w98(C::uiMask044_ER_2M_HWV2_Option))
                || (w0(C::uiMask000_MA_AUTO_Option)
                    && (!w0(C::uiMask012_DB_V_MZ_Option) || !w0(C::uiMask022_AP_V_MZ_Option)
                        || !w0(C::uiMask040_FA_V_MZ_Option)));
        // A T27 machine has this component without any option; a machine of none of the groups
        // does not.
        return gT27();
    },
    // 3
    [] {
        // Slot milling or either two-motor variant with erHAuto() suffices in the 2017 group. The
        // T27 group below accepts slot milling alone.
        if (g2017())
            return w0(C::uiMask045_NUT_Option) || (w0(C::uiMask044_ER_2M_HWV1_Option) && erHAuto())
                || (w98(C::uiMask044_ER_2M_HWV2_Option) && erHAuto());
        return gT27() && w0(C::uiMask045_NUT_Option);
    },
    // 4
    [] { return gT27() && w98(C::uiMask043_VORFRAESENOption) && !w98(C::uiMask043_VORFAESEN_MANUELLOption); },
    // 5
    [] { return gT27() && w98(C::uiMask044_ECKENRUNDEN_2MOTOR_HWV3Option); },
    // 6: I/O module 1
    always,
    // 7
    gT27,
    // 8, 9: analog outputs
    glueBox,
    glueBox,
    // 10: analog module
    [] { return w98(C::uiMask000_ExternesAnalogModulDormag_Option); },
    // 11: stepper controller of the glue unit
    always,
    // 12
    [] { return gT27() || ((g6006x() || g2017()) && glueBox()); },
    // 13 to 18: the inverters follow option word 97 alone
    [] { return w97(C::uiMask000_FU_CAN_040_FAOption); },
    [] { return w97(C::uiMask000_FU_CAN_013_KFOption); },
    [] { return w97(C::uiMask000_FU_CAN_022_ANPRESSEINHEITOption); },
    [] { return w97(C::uiMask000_FU_CAN_ECKENRUNDENOption); },
    [] { return w97(C::uiMask000_FU_CAN_045_NUTFRAESENOption); },
    [] { return w97(C::uiMask000_FU_CAN_KAPPEN_KOMBI_ECKENR_VORFRAESOption); },
    // 19: valve terminal
    [] { return g2017() || gT27(); },
    // 20, 21: PWM and thermocouple modules
    [] { return g6006x() && glueBox(); },
    [] { return g6006x() && glueBox(); },
    // 22, 23: corner-rounding servo motors
    servoCornerRounding,
    servoCornerRounding,
}};

// One row of a designator list: the text applies when the condition holds. The condition must not
// be null, and the text points to a string literal, so nothing has to be freed.
struct Designation
{
    Rule when;
    const char *text;
};

// Designator rules, by component id: the first row that holds gives the text.
const std::array<std::vector<Designation>, 24> kDesignations = {{
    {{g2016, "39A1"}, {g6006x, "80A1"}, {g4503x, "80A1"}, {g2017, "52A1"}, {gT27, "71A1"}},
    {{g2016, "40A1"}, {g6006x, "81A1"}, {g2017, "52A2"}, {gT27, "72A1"}},
    {{g2016, "41A1"}, {g6006x, "82A1"}, {g2017, "53A1"}, {gT27, "73A1"}},
    {{g2017, "54A1"}, {gT27, "74A1"}},
    {{gT27, "75A1"}},
    {{gT27, "76A1"}},
    {{g2016, "7A1"}, {g6006x, "21A1"}, {g4503x, "21A1"}, {g2017, "7A1"}, {gT27, "35A1"}},
    {{gT27, "35A2"}},
    {{[] { return g6006x() && glueBox(); }, "87U1"}},
    {{always, "88U3"}},
    {{g6006x, "46A1"}, {g2017, "26A1"}},
    {{g6006x, "57A1"}, {g2017, "32A1"}, {gT27, "170A1"}},
    {{gT27, "182A1"}, {[] { return g6006x() && glueBox(); }, "87A1"}, {[] { return g2017() && glueBox(); }, "145A1"}},
    {{always, "49XS1"}},
    {{always, "190U1"}},
    {{always, "175U1"}},
    {{[] { return g2017() && U::ER_Typ_2M(); }, "79U1"}, {g2017, "44U1"}},
    {{g2017, "105U1"}, {gT27, "220U1"}},
    {{gT27, "195U1"}, {g2017, "37U1"}, {g6006x, "63U1"}},
    {{always, "V100"}},
    {{always, "91U1"}},
    {{always, "91U2"}},
    {{always, "211U1"}},
    {{always, "212U1"}},
}};

} // namespace

// Both names stay "NOT SET" until initialize() runs, and also afterwards if the subclass does not
// handle this id.
ElectronicComponent::ElectronicComponent(const AvialableComponents &id, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_name(QStringLiteral("NOT SET"))
    , m_notTranslatedName(QStringLiteral("NOT SET"))
{ }

// Replaces the stored version of the given type. The old object is deleted, so a pointer fetched
// earlier through getVersionInfo() must not be used after this call.
void ElectronicComponent::setVersionInfo(const QString &text, VersionType type)
{
    // Points at the member to be replaced, so that deleting and creating are written once for both
    // types. An unknown type returns before anything is changed.
    Version::VersionInfo **slot = nullptr;
    if (type == SoftwareVersion)
        slot = &m_softwareVersion;
    else if (type == HardwareVersion)
        slot = &m_hardwareVersion;
    else
        return;
    // Deleting a null pointer does nothing, so a slot that holds null needs no special case.
    delete *slot;
    *slot = new Version::VersionInfo(text, this, false);
}

// Any type other than SoftwareVersion yields the hardware slot. The component keeps control of the
// object, as setVersionInfo() deletes it on replacement; callers must not delete it.
Version::VersionInfo *ElectronicComponent::getVersionInfo(VersionType type) const
{
    return type == SoftwareVersion ? m_softwareVersion : m_hardwareVersion;
}

// Can only switch the flag on. A rule that fails leaves it as it was, so running it again after an
// option was removed does not take the component out.
void ElectronicComponent::applyBuiltInRule(AvialableComponents id)
{
    // The id is the table index, so table order and enum values must agree. The range is tested
    // first, and the short circuit keeps an id outside 0 to 23 from reaching the table.
    if (id >= 0 && id < int(kBuiltIn.size()) && kBuiltIn[size_t(id)]())
        m_isBuiltInMachine = true;
}

// Does not look at the built-in flag, so a component can have a designation without being built
// in: id 13 gets "49XS1" even if its bit in option word 97 is clear.
void ElectronicComponent::applyDesignatorRule(AvialableComponents id)
{
    if (id < 0 || id >= int(kDesignations.size()))
        return;
    // Row order matters where conditions overlap. For id 16 on a 2017 machine with ER_Typ_2M()
    // true, the first row gives "79U1"; with the rows swapped, the plain 2017 row would win and
    // give "44U1".
    for (const Designation &row : kDesignations[size_t(id)]) {
        if (row.when()) {
            // If no row holds, this is never reached and the designation keeps its previous value.
            // That is so for id 11 on a machine that belongs to the 4503x group alone.
            m_electricalDesignation = QString::fromLatin1(row.text);
            return;
        }
    }
}

// ---- axis controllers ---------------------------------------------------------

void AxisControler::initialize()
{
    using Step = void (AxisControler::*)();
    // Both step tables must list the controllers in the order of their ids, since one index picks
    // the entry in each.
    static const Step builtIn[] = {
        &AxisControler::set_IsBuiltInMachine_AchsRegler_1, &AxisControler::set_IsBuiltInMachine_AchsRegler_2,
        &AxisControler::set_IsBuiltInMachine_AchsRegler_3, &AxisControler::set_IsBuiltInMachine_AchsRegler_4,
        &AxisControler::set_IsBuiltInMachine_AchsRegler_5, &AxisControler::set_IsBuiltInMachine_AchsRegler_6};
    static const Step designator[] = {
        &AxisControler::set_ElectricalDesignator_AchsRegler_1, &AxisControler::set_ElectricalDesignator_AchsRegler_2,
        &AxisControler::set_ElectricalDesignator_AchsRegler_3, &AxisControler::set_ElectricalDesignator_AchsRegler_4,
        &AxisControler::set_ElectricalDesignator_AchsRegler_5, &AxisControler::set_ElectricalDesignator_AchsRegler_6};
    // Guards the two array accesses below. An id of another component class leaves the object with
    // its placeholders.
    if (m_id < AchsRegler_1 || m_id > AchsRegler_6)
        return;
    // Relies on the six ids following one another: AchsRegler_3 gives index 2, the third setter of
    // each table and the number "3" in the names.
    const int index = m_id - AchsRegler_1;
    (this->*builtIn[index])();
    (this->*designator[index])();
    const QString number = QString::number(index + 1);
    // Translated at this moment and stored as text, so a later language change shows only after
    // initialize() has run again. The name below stays the same in all languages.
    m_name = tr("AxisController") + QLatin1Char(' ') + number;
    m_notTranslatedName = QStringLiteral("AxisController ") + number;
    // Only the fourth controller gets its status bit here; the others keep the value the member
    // already had.
    if (m_id == AchsRegler_4)
        m_bCANStatusBit = 4;
}

// Passes its fixed id and not m_id. Called on an object with another id, it would apply the rule
// of controller 1 to that object, which is why initialize() selects the setter by m_id.
void AxisControler::set_IsBuiltInMachine_AchsRegler_1()
{
    applyBuiltInRule(AchsRegler_1);
}
void AxisControler::set_IsBuiltInMachine_AchsRegler_2()
{
    applyBuiltInRule(AchsRegler_2);
}
void AxisControler::set_IsBuiltInMachine_AchsRegler_3()
{
    applyBuiltInRule(AchsRegler_3);
}
void AxisControler::set_IsBuiltInMachine_AchsRegler_4()
{
    applyBuiltInRule(AchsRegler_4);
}
void AxisControler::set_IsBuiltInMachine_AchsRegler_5()
{
    applyBuiltInRule(AchsRegler_5);
}
void AxisControler::set_IsBuiltInMachine_AchsRegler_6()
{
    applyBuiltInRule(AchsRegler_6);
}
// Independent of the built-in setter: neither rule reads what the other has written, so their
// order in initialize() has no effect.
void AxisControler::set_ElectricalDesignator_AchsRegler_1()
{
    applyDesignatorRule(AchsRegler_1);
}
void AxisControler::set_ElectricalDesignator_AchsRegler_2()
{
    applyDesignatorRule(AchsRegler_2);
}
void AxisControler::set_ElectricalDesignator_AchsRegler_3()
{
    applyDesignatorRule(AchsRegler_3);
}
void AxisControler::set_ElectricalDesignator_AchsRegler_4()
{
    applyDesignatorRule(AchsRegler_4);
}
void AxisControler::set_ElectricalDesignator_AchsRegler_5()
{
    applyDesignatorRule(AchsRegler_5);
}
void AxisControler::set_ElectricalDesignator_AchsRegler_6()
{
    applyDesignatorRule(AchsRegler_6);
}

// ---- I/O and analog modules ---------------------------------------------------

void IOModule::initialize()
{
    // The two setters of an id and its two names belong together in one case; a new module also
    // needs its entry in both rule tables.
    switch (m_id) {
    case IOModul_1:
        set_IsBuiltInMachine_IOModul_1();
        set_ElectricalDesignator_IOModul_1();
        // Only the middle part is translated. Without a translation tr() returns its source text,
        // so the result is "IOModul1" without a blank, while the untranslated name reads "IOModul
        // 1".
        m_name = QStringLiteral("IO") + tr("Modul") + QStringLiteral("1");
        m_notTranslatedName = QStringLiteral("IOModul 1");
        break;
    case IOModul_2:
        set_IsBuiltInMachine_IOModul_2();
        set_ElectricalDesignator_IOModul_2();
        m_name = QStringLiteral("IO") + tr("Modul") + QStringLiteral("2");
        m_notTranslatedName = QStringLiteral("IOModul 2");
        break;
    // Both analog outputs depend on the glue box option alone, whatever the machine type, so they
    // appear together.
    case Analog_Ausgang1:
        set_IsBuiltInMachine_Analog_Ausgang1();
        set_ElectricalDesignator_Analog_Ausgang1();
        m_name = tr("AnalogOutput") + QStringLiteral("1");
        m_notTranslatedName = QStringLiteral("AnalogOutput 1");
        break;
    case Analog_Ausgang2:
        set_IsBuiltInMachine_Analog_Ausgang2();
        set_ElectricalDesignator_Analog_Ausgang2();
        m_name = tr("AnalogOutput") + QStringLiteral("2");
        m_notTranslatedName = QStringLiteral("AnalogOutput 2");
        break;
    // Built in by its bit in option word 98, while the designation depends on the machine type:
    // "46A1" for 6006x and "26A1" for 2017.
    case AnalogModule:
        set_IsBuiltInMachine_AnalogModule();
        set_ElectricalDesignator_AnalogModule();
        m_name = tr("AnalogModule");
        m_notTranslatedName = QStringLiteral("AnalogModule");
        break;
    // Ids of other component classes end here without an error, so an object created with the
    // wrong class is recognised by its "NOT SET" names.
    default:
        break;
    }
}

void IOModule::set_IsBuiltInMachine_IOModul_1()
{
    applyBuiltInRule(IOModul_1);
}
void IOModule::set_IsBuiltInMachine_IOModul_2()
{
    applyBuiltInRule(IOModul_2);
}
void IOModule::set_IsBuiltInMachine_Analog_Ausgang1()
{
    applyBuiltInRule(Analog_Ausgang1);
}
void IOModule::set_IsBuiltInMachine_Analog_Ausgang2()
{
    applyBuiltInRule(Analog_Ausgang2);
}
void IOModule::set_IsBuiltInMachine_AnalogModule()
{
    applyBuiltInRule(AnalogModule);
}
void IOModule::set_ElectricalDesignator_IOModul_1()
{
    applyDesignatorRule(IOModul_1);
}
void IOModule::set_ElectricalDesignator_IOModul_2()
{
    applyDesignatorRule(IOModul_2);
}
void IOModule::set_ElectricalDesignator_Analog_Ausgang1()
{
    applyDesignatorRule(Analog_Ausgang1);
}
void IOModule::set_ElectricalDesignator_Analog_Ausgang2()
{
    applyDesignatorRule(Analog_Ausgang2);
}
void IOModule::set_ElectricalDesignator_AnalogModule()
{
    applyDesignatorRule(AnalogModule);
}

// ---- CAN stepper-motor controllers --------------------------------------------

void StepperMotorControlerCAN::initialize()
{
    switch (m_id) {
    // This controller is always built in; the machine type only selects its designation.
    case SMCC_Stepp_LW:
        set_IsBuiltInMachine_SMCC__Steppp_LW();
        set_ElectricalDesignator_SMCC_Stepp_LW();
        m_name = tr("StepperController") + QStringLiteral(" 1");
        m_notTranslatedName = QStringLiteral("StepperController 1");
        break;
    // Built in on a T27 machine in any case, on 6006x and 2017 only with the glue box. The
    // designator rows test the same conditions, so this controller has a row exactly when it is
    // built in.
    case SMCC_Stepp_GB:
        set_IsBuiltInMachine_SMCC_Stepp_GB();
        set_ElectricalDesignator_SMCC_Stepp_GB();
        m_name = tr("StepperController") + QStringLiteral(" 2");
        m_notTranslatedName = QStringLiteral("StepperController 2");
        break;
    default:
        break;
    }
}

void StepperMotorControlerCAN::set_IsBuiltInMachine_SMCC__Steppp_LW()
{
    applyBuiltInRule(SMCC_Stepp_LW);
}
void StepperMotorControlerCAN::set_IsBuiltInMachine_SMCC_Stepp_GB()
{
    applyBuiltInRule(SMCC_Stepp_GB);
}
void StepperMotorControlerCAN::set_ElectricalDesignator_SMCC_Stepp_LW()
{
    applyDesignatorRule(SMCC_Stepp_LW);
}
void StepperMotorControlerCAN::set_ElectricalDesignator_SMCC_Stepp_GB()
{
    applyDesignatorRule(SMCC_Stepp_GB);
}

// ---- frequency inverters ------------------------------------------------------

void InverterComponent::initialize()
{
    // Common first part of all inverter names, ending in a blank: the chain feeder becomes
    // "Inverter Chain feeder" when nothing is translated, against the fixed "InverterChainFeeder".
    const QString inverter = tr("Inverter") + QLatin1Char(' ');
    switch (m_id) {
    // Inverters are built in by their bit in option word 97, regardless of machine type; the first
    // three also have a designation that is the same on all machines.
    case FU_Fuegen:
        set_IsBuiltInMachine_FU_Fuegen();
        set_ElectricalDesignator_FU_Fuegen();
        m_name = inverter + tr("Fuegeaggregat");
        m_notTranslatedName = QStringLiteral("InverterFuegeaggregat");
        break;
    case FU_KettenFoerderer:
        set_IsBuiltInMachine_FU_FU_KettenFoerderer();
        set_ElectricalDesignator_FU_FU_KettenFoerderer();
        m_name = inverter + tr("Chain feeder");
        m_notTranslatedName = QStringLiteral("InverterChainFeeder");
        break;
    case FU_Anpress:
        set_IsBuiltInMachine_FU_Anpress();
        set_ElectricalDesignator_FU_Anpress();
        m_name = inverter + tr("Anpresseinheit");
        m_notTranslatedName = QStringLiteral("InverterAnpresseinheit");
        break;
    // The only inverter whose designation depends on more than the machine group: on 2017 machines
    // ER_Typ_2M() separates "79U1" from "44U1".
    case FU_EckenRunden:
        set_IsBuiltInMachine_FU_EckenRunden();
        set_ElectricalDesignator_FU_EckenRunden();
        m_name = inverter + tr("Corner rounding");
        m_notTranslatedName = QStringLiteral("InverterCornerRounding");
        break;
    case FU_Nutfraesen:
        set_IsBuiltInMachine_FU_Nutfraesen();
        set_ElectricalDesignator_FU_Nutfraesen();
        m_name = inverter + tr("Nutfraesen");
        m_notTranslatedName = QStringLiteral("InverterNutfraesen");
        break;
    case FU_Sammel:
        set_IsBuiltInMachine_FU_Sammel();
        set_ElectricalDesignator_FU_Sammel();
        // The text given to tr() is the key of the translation lookup, so its spelling has to be
        // the same as in the translation files.
        m_name = inverter + tr("Mulitfunctionaggregate");
        m_notTranslatedName = QStringLiteral("InverterMulitfunctionaggregate");
        break;
    default:
        break;
    }
}

void InverterComponent::set_IsBuiltInMachine_FU_Fuegen()
{
    applyBuiltInRule(FU_Fuegen);
}
void InverterComponent::set_IsBuiltInMachine_FU_FU_KettenFoerderer()
{
    applyBuiltInRule(FU_KettenFoerderer);
}
void InverterComponent::set_IsBuiltInMachine_FU_Anpress()
{
    applyBuiltInRule(FU_Anpress);
}
void InverterComponent::set_IsBuiltInMachine_FU_EckenRunden()
{
    applyBuiltInRule(FU_EckenRunden);
}
void InverterComponent::set_IsBuiltInMachine_FU_Nutfraesen()
{
    applyBuiltInRule(FU_Nutfraesen);
}
void InverterComponent::set_IsBuiltInMachine_FU_Sammel()
{
    applyBuiltInRule(FU_Sammel);
}
// Applies a row with the condition always, so the text is set at every call, whether or not the
// inverter is built in.
void InverterComponent::set_ElectricalDesignator_FU_Fuegen()
{
    applyDesignatorRule(FU_Fuegen);
}
void InverterComponent::set_ElectricalDesignator_FU_FU_KettenFoerderer()
{
    applyDesignatorRule(FU_KettenFoerderer);
}
void InverterComponent::set_ElectricalDesignator_FU_Anpress()
{
    applyDesignatorRule(FU_Anpress);
}
void InverterComponent::set_ElectricalDesignator_FU_EckenRunden()
{
    applyDesignatorRule(FU_EckenRunden);
}
void InverterComponent::set_ElectricalDesignator_FU_Nutfraesen()
{
    applyDesignatorRule(FU_Nutfraesen);
}
void InverterComponent::set_ElectricalDesignator_FU_Sammel()
{
    applyDesignatorRule(FU_Sammel);
}

// ---- further components -------------------------------------------------------

void GenerelComponent::initialize()
{
    switch (m_id) {
    // Built in on 2017 and T27 machines, but the designation "V100" is set on all of them.
    case VentilInsel_1:
        set_IsBuiltInMachine_VentilInsel_1();
        set_ElectricalDesignator_VentilInsel_1();
        m_name = tr("ValveTerminal") + QStringLiteral(" 1");
        m_notTranslatedName = QStringLiteral("ValveTerminal 1");
        break;
    // Shares its condition with the thermocouple module below: a 6006x machine with the glue box.
    // Both tables of rules keep the two as separate entries, so a change for one does not touch
    // the other.
    case IO_PWM_Zusatzmodul:
        set_IsBuiltInMachine_IO_PWM_Zusatzmodul();
        set_ElectricalDesignator_IO_PWM_Zusatzmodul();
        m_name = QStringLiteral("PWM ") + tr("Modul");
        m_notTranslatedName = QStringLiteral("PWMModul");
        break;
    case IO_ThermoElement_Modul_1:
        set_IsBuiltInMachine_IO_ThermoElement_Modul_1();
        set_ElectricalDesignator_IO_ThermoElement_Modul_1();
        m_name = tr("ThermoElement");
        m_notTranslatedName = QStringLiteral("ThermoElement");
        break;
    case Servo_EckenrundenOben:
        set_IsBuiltInMachine_Servo_EckenrundenOben();
        set_ElectricalDesignator_Servo_EckenrundenOben();
        // Put together from three separately translated parts, which gives "Servo Motors:Corner
        // rounding-Oben" without translations. The word order is therefore the same in every
        // language.
        m_name = tr("Servo Motors") + QLatin1Char(':') + tr("Corner rounding") + QLatin1Char('-') + tr("Oben");
        m_notTranslatedName = QStringLiteral("ServoMotorCornerRoundingOben");
        break;
    case Servo_EckenrundenUnten:
        set_IsBuiltInMachine_Servo_EckenrundenUnten();
        set_ElectricalDesignator_Servo_EckenrundenUnten();
        m_name = tr("Servo Motors") + QLatin1Char(':') + tr("Corner rounding") + QLatin1Char('-') + tr("Unten");
        m_notTranslatedName = QStringLiteral("ServoMotorCornerRoundingUnter");
        break;
    default:
        break;
    }
}

void GenerelComponent::set_IsBuiltInMachine_VentilInsel_1()
{
    applyBuiltInRule(VentilInsel_1);
}
void GenerelComponent::set_IsBuiltInMachine_IO_PWM_Zusatzmodul()
{
    applyBuiltInRule(IO_PWM_Zusatzmodul);
}
void GenerelComponent::set_IsBuiltInMachine_IO_ThermoElement_Modul_1()
{
    applyBuiltInRule(IO_ThermoElement_Modul_1);
}
// Runs the same rule function as the setter of the lower motor, so changing servoCornerRounding()
// affects both.
void GenerelComponent::set_IsBuiltInMachine_Servo_EckenrundenOben()
{
    applyBuiltInRule(Servo_EckenrundenOben);
}
void GenerelComponent::set_IsBuiltInMachine_Servo_EckenrundenUnten()
{
    applyBuiltInRule(Servo_EckenrundenUnten);
}
void GenerelComponent::set_ElectricalDesignator_VentilInsel_1()
{
    applyDesignatorRule(VentilInsel_1);
}
void GenerelComponent::set_ElectricalDesignator_IO_PWM_Zusatzmodul()
{
    applyDesignatorRule(IO_PWM_Zusatzmodul);
}
void GenerelComponent::set_ElectricalDesignator_IO_ThermoElement_Modul_1()
{
    applyDesignatorRule(IO_ThermoElement_Modul_1);
}
// The two servo motors share their built-in rule and are told apart by their designations, "211U1"
// and "212U1", which hold for all machine types.
void GenerelComponent::set_ElectricalDesignator_Servo_EckenrundenOben()
{
    applyDesignatorRule(Servo_EckenrundenOben);
}
void GenerelComponent::set_ElectricalDesignator_Servo_EckenrundenUnten()
{
    applyDesignatorRule(Servo_EckenrundenUnten);
}

} // namespace Hardware
