#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"

#include <QFile>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <exception>

namespace CL_Home {

namespace {

using C = Config::Constants;
using V = HMI::VWVariables;

const QString kLastKleberlisteKey = QStringLiteral("LastKleberlisteID");
const QString kLeimTemp = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp);
const QString kVorwahlVonVisu = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu);

// ---- access to the running program -------------------------------------------------

HMI::IHomeServices *homeServices()
{
    return HMI::current().home;
}

Util *homeUtil()
{
    HMI::IHomeServices *home = homeServices();
    return home ? &home->homeUtilObject() : nullptr;
}

void showError(const QString &text)
{
    if (HMI::IMainWindow *window = HMI::current().window)
        window->showErrorMessage(text);
}

// The image refresh of the home screen's utility object; nothing without one.
void refreshImages()
{
    if (Util *util = homeUtil())
        util->UpdateImages();
}

void logCode(QString text)
{
    HMI::CLogMessage::LogCode(text);
}

// ---- values -----------------------------------------------------------------------

qint32 par(quint8 module, quint8 position)
{
    return Parameters::ParameterAccess::Get(module, position);
}

quint32 leimTemp()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp();
}

void setLeimTemp(quint32 value)
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp(value);
}

quint32 vorwahlVonVisu2()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
}

void setVorwahlVonVisu2(quint32 value)
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(value);
}

qint32 edgeThicknessTarget()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll();
}

void setEdgeThicknessTarget(qint32 value)
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll(value);
}

qint32 heightTarget()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_AxisHoeh_diVisuPositionSoll();
}

qint32 fenceTarget()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_AxisLine_diVisuPositionSoll();
}

void setFenceTarget(qint32 value)
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_AxisLine_diVisuPositionSoll(value);
}

bool setupMode()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup();
}

void setImageIndex(const char *station, int index)
{
    AppService::setValue(QStringLiteral("Programm.Aggregate.") + QLatin1String(station), QVariant(index));
}

qint32 machineType()
{
    return par(C::Par00, C::byPLC0_000_MA_Typ);
}

bool typeIn(std::initializer_list<qint32> types)
{
    const qint32 type = machineType();
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool kt4MaxIs(qint32 value)
{
    return par(C::Par00, C::byPLC0_015_KZ_KT4MAX) == value;
}

// Short forms of the status word operations.
bool s1(quint32 bit)
{
    return Util::GetAggregatStatus(Util::AggregatBit(bit));
}
bool s2(quint32 bit)
{
    return Util::GetAggregat2Status(Util::Aggregat2Bit(bit));
}
void set1(quint32 bit, bool on)
{
    Util::SetAggregatStatus(Util::AggregatBit(bit), on);
}
void set2(quint32 bit, bool on)
{
    Util::SetAggregat2Status(Util::Aggregat2Bit(bit), on);
}
void clr1(quint32 bit)
{
    set1(bit, false);
}
void clr2(quint32 bit)
{
    set2(bit, false);
}
void lock1(quint32 bit)
{
    Util::SetAggregatGesperrt(Util::AggregatBit(bit));
}
void lock2(quint32 bit)
{
    Util::SetAggregat2Gesperrt(Util::Aggregat2Bit(bit));
}
bool locked1(quint32 bit)
{
    return Util::CheckAggregatGesperrt(Util::AggregatBit(bit));
}
bool locked2(quint32 bit)
{
    return Util::CheckAggregat2Gesperrt(Util::Aggregat2Bit(bit));
}
bool opt(quint32 mask)
{
    return Util::CheckAggregatOption(mask);
}
bool opt98(quint32 mask)
{
    return Util::CheckAggregatOption98(mask);
}

// Clears the flags of unsaved changes (false) and tells the home screen, when there
// is one.
void applyUnsavedFlag(bool value)
{
    if (Util *util = homeUtil()) {
        util->setProgHasUnsavedChanges(value);
        return;
    }
    if (!value) {
        Util::m_bProgHasUnsavedAggregatState = false;
        Util::m_bProgHasUnsavedSetupChanges = false;
        Util::m_bProgHasUnsavedPositions = false;
        Util::m_bProgramListHasUnsavedChanges = false;
    }
}

// The grooving axes to their parking depth and grooving off.
void parkGrooving(bool withAxis)
{
    if (withAxis) {
        if (s1(Util::Agg045_NU_Vertikal)) {
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll(
                par(C::Par02, C::byPLC2_045_NU_NV_PARK));
        } else {
            qint32 depth = par(C::Par02, C::byPLC2_045_NU_NH_PARK);
            if (s1(Util::Agg015_KZ_Zufuehrung))
                depth += edgeThicknessTarget();
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll(depth);
        }
    }
    clr1(Util::Agg045_NU_Nuten);
}

// ---- machine types -------------------------------------------------------------------

struct MachineTypeRow
{
    qint32 number;
    const char *automatic;
    const char *manual;
};

const MachineTypeRow kMachineTypes[] = {
    {608, "galvory 608 q-drive Plus", "galvory 608 q-drive Plus manuell => NICHT DEFINIERT"},
    {708, "galvory 710 q-drive Plus", "galvory 710 q-drive Plus manuell => NICHT DEFINIERT"},
    {710, "galvory 710 k-drive", "galvory 710 q-drive"},
    {808, "galvory 812 q-drive Plus", "galvory 812 q-drive Plus manuell => NICHT DEFINIERT"},
    {812, "galvory 812 k-drive", "galvory 812 q-drive  => NICHT DEFINIERT"},
    {60081, "ossirak 60.08 q-drive Plus", "ossirak 60.08 q-drive Plus manuell => NICHT DEFINIERT"},
    {60121, "ossirak 60.12 q-drive Plus", "ossirak 60.12 q-drive Plus  manuell => NICHT DEFINIERT"},
    {60122, "ossirak 60.12 k-drive", "ossirak 60.12 q-drive => NICHT DEFINIERT"},
    {60123, "ossirak 60.12 q-drive Plus complete", "ossirak 60.12 q-drive Plus complete manuell => NICHT DEFINIERT"},
    {60124, "ossirak 60.12 k-drive complete", "ossirak 60.12 q-drive complete => NICHT DEFINIERT"},
    {450311, "ossirak 45.03 kurz", "ossirak 45.03 kurz => NICHT DEFINIERT"},
    {450312, "ossirak 45.03 lang", "ossirak 45.03 lang => NICHT DEFINIERT"},
    {600611, "ossirak 60.06 kurz", "ossirak 60.06 kurz => NICHT DEFINIERT"},
    {600612, "ossirak 60.06 lang", "ossirak 60.06 lang => NICHT DEFINIERT"},
    {600622, "ossirak 60.06 GB", "ossirak 60.06 GB => NICHT DEFINIERT"},
    {600811, "ossirak 60.08 q-drive Plus", "ossirak 60.08 q-drive Plus => NICHT DEFINIERT"},
    {601211, "ossirak 60.12 q-drive Plus", "ossirak 60.12 q-drive Plus => NICHT DEFINIERT"},
    {601212, "ossirak 60.12 k-drive", "ossirak 60.12 k-drive => NICHT DEFINIERT"},
    {601213, "ossirak 60.12 q-drive Plus complete", "ossirak 60.12 q-drive Plus complete => NICHT DEFINIERT"},
    {601214, "ossirak 60.12 k-drive complete", "ossirak 60.12 k-drive complete => NICHT DEFINIERT"},
    {601231, "ossirak 60.12 q-drive Plus TR", "ossirak 60.12 q-drive Plus TR => NICHT DEFINIERT"},
    {601232, "ossirak 60.12 k-drive TR", "ossirak 60.12 k-drive TR => NICHT DEFINIERT"},
    {601233, "ossirak 60.12 q-drive Plus complete TR", "ossirak 60.12 q-drive Plus complete TR => NICHT DEFINIERT"},
    {601234, "ossirak 60.12 k-drive complete TR", "ossirak 60.12 k-drive complete TR => NICHT DEFINIERT"},
    {601242, "ossirak 60.12 T27", "ossirak 60.12 T27  => NICHT DEFINIERT"},
    {601262, "ossirak 60.12 T29 TR", "ossirak 60.12 T29 TR => NICHT DEFINIERT"},
};

// ---- result views -----------------------------------------------------------------------

// The bits the side view of the result looks at.
struct SideViewBits
{
    bool E, To, Tof, Tu, Tuf, A, B, C;
};
struct SideViewRule
{
    bool (*holds)(const SideViewBits &);
    int index;
};
// First matching row wins.
const SideViewRule kSideViewRules[] = {
    {[](const SideViewBits &b) { return !b.E && b.To && b.Tu; }, 0},
    {[](const SideViewBits &b) { return !b.E && b.To; }, 1},
    {[](const SideViewBits &b) { return !b.E && b.Tu; }, 2},
    {[](const SideViewBits &b) { return !b.E; }, 3},
    {[](const SideViewBits &b) { return (b.To && b.Tu) || (b.A && b.B && b.C); }, 4},
    {[](const SideViewBits &b) { return b.Tof && b.Tuf && (!b.A || (!b.B && !b.C)); }, 5},
    {[](const SideViewBits &b) { return (b.To || (b.A && b.B)) && b.Tuf; }, 6},
    {[](const SideViewBits &b) { return (b.Tu || (b.A && b.C)) && b.Tof; }, 7},
    {[](const SideViewBits &b) { return b.To; }, 8},
    {[](const SideViewBits &b) { return b.Tu; }, 9},
    {[](const SideViewBits &b) { return b.Tof; }, 10},
    {[](const SideViewBits &b) { return b.Tuf; }, 11},
    {[](const SideViewBits &) { return true; }, 12},
};

// The bits the top view of the result looks at.
struct TopViewBits
{
    bool E, F, R, Rv, Rh, Kv, Kh, A;
};
struct TopViewRule
{
    bool (*holds)(const TopViewBits &);
    int index;
};
const TopViewRule kTopViewRules[] = {
    {[](const TopViewBits &b) { return !b.F && !b.E; }, 0},
    {[](const TopViewBits &b) { return !b.E; }, 1},
    {[](const TopViewBits &b) { return (b.R && b.Rv && b.Rh) || b.A; }, 2},
    {[](const TopViewBits &b) { return b.R && b.Rv && b.Kh; }, 3},
    {[](const TopViewBits &b) { return b.R && b.Rh && b.Kv; }, 4},
    {[](const TopViewBits &b) { return b.R && b.Rv; }, 5},
    {[](const TopViewBits &b) { return b.R && b.Rh; }, 6},
    {[](const TopViewBits &b) { return b.Kh && b.Kv; }, 7},
    {[](const TopViewBits &b) { return b.Kv; }, 8},
    {[](const TopViewBits &b) { return b.Kh; }, 9},
    {[](const TopViewBits &) { return true; }, 10},
};

// An index of two bits of one unit: 0 when both are equal (both set or both clear),
// 1 only the first, 2 only the second.
int pairIndex(bool first, bool second)
{
    if (first == second)
        return 0;
    return first ? 1 : 2;
}

// The index of a scraper key: 3 when both locked or the option is missing, else
// the pair rule over the top and bottom bits.
int scraperIndex(quint32 top, quint32 bottom, quint32 option)
{
    if ((locked1(top) && locked1(bottom)) || !opt(option))
        return 3;
    return pairIndex(s1(top), s1(bottom));
}

// The two-motor corner rounding unit: base 4 with the middle bit, plus 0 both
// corners, 1 only the front, 2 only the rear, 3 neither.
int twoMotorUnitIndex(quint32 middle, quint32 front, quint32 rear)
{
    if (locked2(Util::Agg2_044_ER2M) || (!opt(C::uiMask044_ER_Option) && !opt98(C::uiMask044_ER_HWV2_Option)))
        return 8;
    const int base = s2(middle) ? 4 : 0;
    const bool f = s2(front);
    const bool r = s2(rear);
    if (f && r)
        return base;
    if (f)
        return base + 1;
    if (r)
        return base + 2;
    return base + 3;
}

QString accessFailed(const QString &path)
{
    return Util::tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path);
}

QString fileMissing(const QString &path)
{
    return Util::tr("Die Datei <%1> ist nicht vorhanden").arg(path);
}

} // namespace

// ---- class-wide state ------------------------------------------------------------------

QString Util::iLastLCID = QStringLiteral("en_GB");
QString Util::strMaschinentypBezInstalliert;
QString Util::strMaschinennummer;
QString Util::strMessage;
QStringList Util::sMsplit;
int Util::iMaschinentypNrInstalliert = 0;
QList<Program::Kleberliste *> Util::m_kleberliste;
QList<Program::KleberlisteDEF *> Util::m_kleberlisteDEF;
QList<Program::KleberlisteBEZ *> Util::m_kleberlisteBEZ;
Program::KleberlisteDEF *Util::proglinedataDEF_SOLLTE = nullptr;
Program::KleberlisteDEF *Util::proglinedataDEF_SOLLTEVS = nullptr;
int Util::m_iKleberlisteIndexAktuell = 0;
bool Util::m_bFlagKleberprogrammNeu = false;
bool Util::m_bKleberlisteHasUnsavedValues = false;
Program::Programm_kDrive *Util::m_progCurrent = nullptr;
bool Util::m_bLB_IstTypVorschmelzer = false;
bool Util::m_bProgHasUnsavedAggregatState = false;
bool Util::m_bProgHasUnsavedSetupChanges = false;
bool Util::m_bProgHasUnsavedPositions = false;
bool Util::m_bProgramListHasUnsavedChanges = false;
quint32 Util::m_wCacheAggrStatus = 0;
quint32 Util::m_wCacheAggrStatus2 = 0;
quint32 Util::m_wApplyAggrStatus = 0;
quint32 Util::m_wApplyAggrStatus2 = 0;
quint32 Util::m_Cmd_dwAggregateGesperrt = 0;
quint32 Util::m_Cmd_dwAggregateGesperrt2 = 0;
quint32 Util::dwDummyVorwahlLeimTemp = 0;
QDateTime Util::datelog180;
QDateTime Util::datelog;
QDateTime Util::strcreationdate;
QDateTime Util::datelogWarnung1;
QDateTime Util::datelogWarnung2;

Util::Util(QObject *parent)
    : QObject(parent)
{ }

Util::~Util() = default;

// ---- machine type and option queries -------------------------------------------------

QString Util::GetInstalledMachineTyp()
{
    iMaschinentypNrInstalliert = machineType();
    const bool automatic = CheckAggregatOption(C::uiMask000_MA_AUTO_Option);
    strMaschinentypBezInstalliert = QStringLiteral("Maschinentyp nicht gefunden");
    for (const MachineTypeRow &row : kMachineTypes) {
        if (row.number == iMaschinentypNrInstalliert) {
            strMaschinentypBezInstalliert = QString::fromUtf8(automatic ? row.automatic : row.manual);
            break;
        }
    }
    return strMaschinentypBezInstalliert;
}

QString Util::GetInstalledMachineTypBez()
{
    return GetInstalledMachineTyp();
}

bool Util::getMA_TYP_ossirak4503x_2017()
{
    return typeIn({450311, 450312});
}

bool Util::getMA_TYP_ossirak6006x_2017()
{
    return typeIn({600611, 600612, 600622});
}

bool Util::getMA_TYP_ossirak60xx_2016()
{
    return typeIn({60081, 60121, 60122, 60123, 60124});
}

bool Util::getMA_TYP_ossirak60xx_2017()
{
    return typeIn({600811, 601211, 601212, 601213, 601214, 601231, 601232, 601233, 601234});
}

bool Util::getMA_TYP_ossirakT27_2017()
{
    return typeIn({601242, 601262});
}

bool Util::getMA_TYP_Kantenstaerke_3mm()
{
    return kt4MaxIs(300);
}

bool Util::getMA_TYP_Kantenstaerke_6mm()
{
    return kt4MaxIs(600);
}

bool Util::getMA_TYP_Kantenstaerke_8mm()
{
    return kt4MaxIs(800);
}

bool Util::getMA_TYP_Kantenstaerke_12mm()
{
    return kt4MaxIs(1200);
}

bool Util::LB_IstTypVorschmelzer()
{
    return m_bLB_IstTypVorschmelzer;
}

void Util::setLB_IstTypVorschmelzer(bool value)
{
    m_bLB_IstTypVorschmelzer = value;
}

bool Util::getI_1_VS_LeimbeckenIstVorschmelzer()
{
    if (!getMA_TYP_ossirak60xx_2017())
        return false;
    return CheckIfBitIsSet(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_IO_I_dwBy4_By7(),
                           C::uiMask_ossirak_I_1_VS_LeimbeckenIstVorschmelzer_);
}

bool Util::getI_1_LB_PT100_SensorError()
{
    const quint32 status = AppService::getValue(QString::fromLatin1(HMI::PlcTag::V_Maschine_IO_I_dwStatus_LB)).toUInt();
    return CheckIfBitIsSet(status, C::uiMask_I_1_LB_PT100_SensorError);
}

bool Util::CheckStatus_PLC(unsigned int mask)
{
    return CheckIfBitIsSet(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Status_dwStatusVonPLC(), mask);
}

Program::Kleberliste *Util::GetAktProglinedata()
{
    if (m_iKleberlisteIndexAktuell < 0 || m_iKleberlisteIndexAktuell >= m_kleberliste.size())
        return nullptr;
    return m_kleberliste.at(m_iKleberlisteIndexAktuell);
}

bool Util::checkGlueBoxHasUnsavedChanges()
{
    if (!m_progCurrent)
        return false;
    return m_progCurrent->getGlueBoxPowerPreHeatingZone()
        != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerPreHeatingZone()
        || m_progCurrent->getGlueBoxPowerFinalHeatingZone()
        != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerFinalHeatingZone();
}

bool Util::checkIfAnySpayUnitIsUsed()
{
    return opt(C::uiMask053_PO_TM_Option) || opt98(C::uiMask053_PO_GLEIT_Option) || opt(C::uiMask053_PO_AS_Option)
        || opt(C::uiMask053_PO_RM_Option) || opt(C::uiMask013_KF_ZS_Option);
}

bool Util::onlyER_044_Option()
{
    if (ER_Typ_2M() || ER_Typ_2M_HWV2() || opt98(C::uiMask044_ECKENRUNDEN_2MOTOR_HWV3Option)
        || opt98(C::uiMask044_ER_HWV2_Option))
        return false;
    return opt(C::uiMask044_ER_Option);
}

bool Util::ToggleManualMode()
{
    const bool manual = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel();
    setLeimTemp(0);
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel(!manual);
    return !manual;
}

bool Util::getProgHasUnsavedChanges()
{
    return m_bProgHasUnsavedAggregatState || m_bProgHasUnsavedSetupChanges || m_bProgHasUnsavedPositions;
}

bool Util::getProgListHasUnsavedChanges()
{
    return m_bProgramListHasUnsavedChanges;
}

void Util::setProgHasUnsavedChanges(bool value)
{
    if (!value) {
        m_bProgHasUnsavedAggregatState = false;
        m_bProgHasUnsavedSetupChanges = false;
        m_bProgHasUnsavedPositions = false;
        m_bProgramListHasUnsavedChanges = false;
    }
    HMI::IHomeServices *home = homeServices();
    if (home && home->homeScreenInitialized())
        emit progHasUnsavedChanges(value);
}

// ---- bits and status words --------------------------------------------------------------

bool Util::CheckIfBitIsSet(unsigned int value, unsigned int mask)
{
    return (mask & ~value) == 0;
}

unsigned int Util::ClearBit(unsigned int value, unsigned int mask)
{
    return value & ~mask;
}

unsigned int Util::SetBit(unsigned int value, unsigned int mask)
{
    return value | mask;
}

void Util::SetAggregatStatus(const AggregatBit &bit, const bool &on)
{
    const quint32 word = V::getProgramm_Aggregate_Status();
    V::setProgramm_Aggregate_Status(on ? SetBit(word, bit) : ClearBit(word, bit));
}

void Util::SetAggregat2Status(const Aggregat2Bit &bit, const bool &on)
{
    const quint32 word = V::getProgramm_Aggregate_Status2();
    V::setProgramm_Aggregate_Status2(on ? SetBit(word, bit) : ClearBit(word, bit));
}

bool Util::GetAggregatStatus(const AggregatBit &bit)
{
    return (V::getProgramm_Aggregate_Status() & quint32(bit)) != 0;
}

bool Util::GetAggregat2Status(const Aggregat2Bit &bit)
{
    return (V::getProgramm_Aggregate_Status2() & quint32(bit)) != 0;
}

void Util::ToggleAggregatStatus(const AggregatBit &bit)
{
    SetAggregatStatus(bit, !GetAggregatStatus(bit));
}

void Util::ToggleAggregat2Status(const Aggregat2Bit &bit)
{
    SetAggregat2Status(bit, !GetAggregat2Status(bit));
}

void Util::SetAggregateOff(int keepTrimmers)
{
    set1(Agg000_MA_Beleuchtung, true);
    for (quint32 bit : {0x400u, 0x4u, 0x8u, 0x40u, 0x20u, 0x10u, 0x80u, 0x100u})
        clr1(bit);
    if (keepTrimmers == 0) {
        for (quint32 bit : {0x800u, 0x1000u, 0x2000u, 0x4000u, 0x40000u, 0x80000u})
            clr1(bit);
    }
    for (quint32 bit : {0x8000u, 0x100000u, 0x200000u, 0x1000000u, 0x400000u, 0x800000u, 0x2000000u})
        clr1(bit);
}

void Util::CacheAggregatStatus()
{
    m_wCacheAggrStatus = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv();
    m_wCacheAggrStatus2 = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv2();

    const auto store = [](const char *suffix, void (*write)()) {
        try {
            write();
        } catch (const std::exception &ex) {
            strMessage = QStringLiteral("HomeUtil::cs. CacheAggregatStatus() Status:%1 Status2:%2")
                             .arg(V::getProgramm_Aggregate_Status())
                             .arg(V::getProgramm_Aggregate_Status2())
                + QLatin1String(suffix);
            logCode(strMessage);
            logCode(QStringLiteral("ex.Message: ") + QString::fromUtf8(ex.what()));
            HMI::CMessageBoxDialog::Show(strMessage + QStringLiteral(" ... ") + QString::fromUtf8(ex.what()), QString(),
                                         HMI::OK, false);
        }
    };
    store(" CacheAgg=>VWSet.Status_1", [] { V::setProgramm_Aggregate_Status(m_wCacheAggrStatus); });
    store(" CacheAgg=>VWSet.Status_2", [] { V::setProgramm_Aggregate_Status2(m_wCacheAggrStatus2); });
}

void Util::ApplyAggregatStatus(bool markProgram)
{
    m_wApplyAggrStatus = V::getProgramm_Aggregate_Status();
    m_wApplyAggrStatus2 = V::getProgramm_Aggregate_Status2();

    const auto send = [](const char *suffix, void (*write)()) {
        try {
            write();
        } catch (const std::exception &ex) {
            strMessage = QStringLiteral("HomeUtil::cs. CacheAggregatStatus() Status:%1 Status2:%2")
                             .arg(m_wApplyAggrStatus)
                             .arg(m_wApplyAggrStatus2)
                + QLatin1String(suffix);
            logCode(strMessage);
            logCode(QStringLiteral("ex.Message: ") + QString::fromUtf8(ex.what()));
        }
    };
    send(" =>VWSetPLC.Status_1",
         [] { V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv(m_wApplyAggrStatus); });
    send(" =>VWSetPLC.Status_2",
         [] { V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv2(m_wApplyAggrStatus2); });

    if (!markProgram)
        return;
    if (m_progCurrent) {
        V::setProgramm_Save_Nr(short(m_progCurrent->getNummer()));
        V::setProgramm_Save_Bezeichung1(m_progCurrent->getBezeichnung1());
        m_bProgHasUnsavedAggregatState =
            m_progCurrent->getStatus() != m_wApplyAggrStatus || m_progCurrent->getStatus2() != m_wApplyAggrStatus2;
    }
    if (m_bProgHasUnsavedAggregatState) {
        if (Util *util = homeUtil())
            util->setProgHasUnsavedChanges(true);
    }
}

void Util::ApplyAggregatStatus()
{
    ApplyAggregatStatus(true);
}

void Util::SetProgListHasUnsavedChanges(bool value)
{
    applyUnsavedFlag(value);
    m_bProgramListHasUnsavedChanges = value;
}

void Util::SetAggregatGesperrt(const AggregatBit &bit)
{
    m_Cmd_dwAggregateGesperrt |= quint32(bit);
}

void Util::SetAggregat2Gesperrt(const Aggregat2Bit &bit)
{
    m_Cmd_dwAggregateGesperrt2 |= quint32(bit);
}

bool Util::CheckAggregatGesperrt(const AggregatBit &bit)
{
    return (m_Cmd_dwAggregateGesperrt & quint32(bit)) != 0;
}

bool Util::CheckAggregat2Gesperrt(const Aggregat2Bit &bit)
{
    return (m_Cmd_dwAggregateGesperrt2 & quint32(bit)) != 0;
}

void Util::SetCmdVorwahlLeimTemp(VorwahlLeimTemp bit, bool on)
{
    AppService::setValueBit(kLeimTemp, int(bit), on);
}

bool Util::GetCmdVorwahlLeimTemp(VorwahlLeimTemp bit)
{
    return AppService::getValueBit(kLeimTemp, int(bit)) != 0;
}

void Util::ToggleCmdVorwahlLeimTemp(VorwahlLeimTemp bit)
{
    SetCmdVorwahlLeimTemp(bit, !GetCmdVorwahlLeimTemp(bit));
}

void Util::SetCmdVorwahlVonVisu(int bit, bool on)
{
    AppService::setValueBit(kVorwahlVonVisu, bit, on);
}

void Util::SetCmdVorwahlVonVisu(CmdVorwahlVisuBit bit, bool on)
{
    SetCmdVorwahlVonVisu(int(bit), on);
}

bool Util::CheckAggregatOption(unsigned int mask)
{
    return CheckIfBitIsSet(quint32(par(C::Par01, C::byPLC1_000_MA_KONF)), mask);
}

bool Util::CheckAggregatOption97(unsigned int mask)
{
    return CheckIfBitIsSet(quint32(par(C::Par01, C::byPLC1_000_MA_KONF97)), mask);
}

bool Util::CheckAggregatOption98(unsigned int mask)
{
    return CheckIfBitIsSet(quint32(par(C::Par01, C::byPLC1_000_MA_KONF98)), mask);
}

bool Util::CheckAggregatOptionKunde(unsigned int mask)
{
    return CheckIfBitIsSet(quint32(par(C::Par01, C::byPLC1_001_MA_System)), mask);
}

bool Util::getAxisNuten_Used()
{
    return opt(C::uiMask045_NUT_Option);
}

bool Util::getAxisER_Used()
{
    return opt(C::uiMask000_MA_AUTO_Option) && opt(C::uiMask044_ER_Option) && opt(C::uiMask044_ER_H_AUTO_Option);
}

bool Util::getAxisRZ_Used()
{
    return opt(C::uiMask000_MA_AUTO_Option) && opt(C::uiMask050_RZ_Option) && !opt(C::uiMask050_RZ_V_MZ_Option);
}

bool Util::ER_Typ_2M()
{
    return opt(C::uiMask044_ER_2M_HWV1_Option);
}

bool Util::ER_Typ_2M_HWV2()
{
    return opt98(C::uiMask044_ER_2M_HWV2_Option);
}

// ---- constraint pass ----------------------------------------------------------------------

void Util::CheckAggregatConstraints()
{
    // 1. Nothing without a current program.
    if (!m_progCurrent)
        return;

    // 2. The targets are read once; a negative thickness goes back as 0.
    m_Cmd_dwAggregateGesperrt = 0;
    qint32 d = edgeThicknessTarget();
    const qint32 h = heightTarget();
    if (d < 0) {
        setEdgeThicknessTarget(0);
        d = 0;
    }

    // 3. Largest edge thickness of the edge type; the edge shear follows the type.
    const qint32 edgeType = m_progCurrent->getKantenTyp();
    int limitPosition = -1;
    switch (edgeType) {
    case C::byMask015_KZ_Typ_Rolle_1:
        limitPosition = C::byPLC0_015_KZ_KT1MAX;
        break;
    case C::byMask015_KZ_Typ_Rolle_3:
        limitPosition = C::byPLC0_015_KZ_KT2MAX;
        break;
    case C::byMask015_KZ_Typ_Stab_1:
        limitPosition = C::byPLC0_015_KZ_KT3MAX;
        break;
    case C::byMask015_KZ_Typ_Stab_10:
        limitPosition = C::byPLC0_015_KZ_KT4MAX;
        break;
    default:
        break;
    }
    if (limitPosition >= 0) {
        const qint32 limit = par(C::Par00, quint8(limitPosition));
        if (d > limit) {
            d = limit;
            setEdgeThicknessTarget(d);
        }
    }
    if (edgeType == C::byMask015_KZ_Typ_Rolle_1) {
        set1(Agg030_SS, s1(Agg015_KZ_Zufuehrung));
    } else if (edgeType == C::byMask015_KZ_Typ_Stab_1 || edgeType == C::byMask015_KZ_Typ_Stab_10) {
        clr1(Agg030_SS);
        lock1(Agg030_SS);
    }

    // 4. Thick edges: no trimmer first states, no scrapers.
    if (d > par(C::Par00, C::byPLC0_015_KZ_KT2MAX)) {
        for (quint32 bit : {0x800u, 0x2000u, 0x40000u, 0x80000u, 0x100000u, 0x200000u})
            clr1(bit);
        lock1(Agg051_FZ_Oben);
        lock1(Agg051_FZ_Unten);
    }

    // 5. Bit 0x1000 of the glue word lifts the V2 height limit.
    const bool b12 = (leimTemp() & 0x1000u) != 0;

    // 6. Feed speed V2.
    if (s2(Agg2_013_KF_V2)) {
        if (leimTemp() & 0x400u) {
            clr2(Agg2_013_KF_V2);
            lock2(Agg2_013_KF_V2);
        }
        if (getMA_TYP_ossirak6006x_2017())
            clr2(Agg2_044_ER2M);
        if ((h > par(C::Par02, C::byPLC2_013_KF_V2_HIGH_MAX) && !b12)
            || d > par(C::Par02, C::byPLC2_013_KF_V2_KANTE_MAX))
            clr2(Agg2_013_KF_V2);
        const bool heightReleased = V::getFreigabeHoehe();
        const bool thicknessReleased = V::getFreigabeKantenstaerke();
        if (opt(C::uiMask000_MA_AUTO_Option)) {
            if (opt(C::uiMask012_DB_V_MZ_Option) && !heightReleased)
                clr2(Agg2_013_KF_V2);
            if (opt(C::uiMask022_AP_V_MZ_Option) && !thicknessReleased)
                clr2(Agg2_013_KF_V2);
        } else if (!heightReleased || !thicknessReleased) {
            clr2(Agg2_013_KF_V2);
        }
    }

    // 7. Hot-air edge unit.
    if (opt98(C::uiMask020_LW_Tavrin_Option)) {
        const bool type6006x = getMA_TYP_ossirak6006x_2017();
        if (b12 && type6006x)
            clr2(Agg2_013_KF_V2);
        if (!type6006x && (leimTemp() & C::byMask020_LW_Tavrin_Aktiv)) {
            const bool v2 = s2(Agg2_013_KF_V2);
            const bool tooHigh =
                v2 ? h > par(C::Par01, C::byPLC0_020_LW_V2_HIGH_MAX) : h > par(C::Par01, C::byPLC0_020_LW_V1_HIGH_MAX);
            if (tooHigh) {
                setLeimTemp(ClearBit(leimTemp(), C::byMask020_LW_Tavrin_Aktiv));
                const QString text = tr("ProcessingTavrinNotPossible") + QStringLiteral(".\n")
                    + (v2 ? tr("ChangeHightOrSpeedOrGlueAggregat") : tr("ChangeHightOrGlueAggregat"));
                HMI::CMessageBoxDialog::Show(text, tr("Tavrin"), HMI::OK, false);
            }
        }
    }

    // 8. Release agent.
    if (!opt(C::uiMask053_PO_TM_Option))
        clr1(Agg053_PO_Trennmittel);

    // 9. Infrared lamp, or the glue box's front edge cover in its place.
    if (!opt(C::uiMask015_KZ_IR_Option)) {
        clr1(Agg015_KZ_InfrarotLampe);
    } else {
        HMI::IHomeServices *home = homeServices();
        const bool glueBox = home && home->activeGlueAggregat() == 1024;
        if (home) {
            home->setHomeScreenControlData(QStringLiteral("m_pb015_InfrarotLampe.Visible"), !glueBox);
            home->setHomeScreenControlData(QStringLiteral("glueBoxFrontEdgeCover.Visible"), glueBox);
        }
        V::setProgramm_Aggregate_015_KZ_Lampe(glueBox ? 1 : 0);
        if (glueBox)
            clr1(Agg015_KZ_InfrarotLampe);
    }

    // 10. to 15. Stations the machine does not have.
    if (!opt(C::uiMask040_FA_Option))
        clr1(Agg040_FA);
    if (!opt(C::uiMask050_RZ_Option)) {
        clr1(Agg050_RZ_Oben);
        clr1(Agg050_RZ_Unten);
    }
    const bool cornerRoundingOff = !opt(C::uiMask044_ER_Option) || (machineType() == 60081 && !V::getFreigabeHoehe())
        || (h > par(C::Par02, C::byPLC2_044_ER_WHMAX) && par(C::Par02, C::byPLC2_044_ER_WHMAX) != 0)
        || (h > par(C::Par02, C::byPLC2_044_ER_WHMAX_V2) && s2(Agg2_013_KF_V2));
    if (cornerRoundingOff) {
        clr1(Agg044_ER);
        clr1(Agg044_ER_Vorne);
        clr1(Agg044_ER_Hinten);
    }
    if (!opt(C::uiMask051_FZ_Option)) {
        clr1(Agg051_FZ_Oben);
        clr1(Agg051_FZ_Unten);
    }
    if (!opt(C::uiMask053_PO_Option))
        clr1(Agg053_PO_Polier);
    if (!opt(C::uiMask053_PO_RM_Option))
        clr1(Agg053_PO_Reinigungsmittel);

    // 16. Feed speed.
    if (s2(Agg2_013_KF_V2)) {
        V::setProgramm_Aggregate_013_KF_SollSpeed(par(C::Par00, C::byPLC0_013_KF_SPEED_V2));
        if (!opt(C::uiMask044_ER_V2_Option))
            clr1(Agg044_ER);
    } else {
        V::setProgramm_Aggregate_013_KF_SollSpeed(par(C::Par00, C::byPLC0_013_KF_SPEED_V1));
    }

    // 17. and 18.
    if (!s1(Agg040_FA))
        clr1(Agg053_PO_Trennmittel);
    if (s1(Agg043_KF_Oben2) || s1(Agg043_KF_Unten2))
        clr2(Agg2_043_KF_Bit5);

    // 19. Corner rounding needs both trimmers in their first state.
    if (!(s1(Agg043_KF_Oben1) && s1(Agg043_KF_Unten1))) {
        clr1(Agg044_ER_Vorne);
        clr1(Agg044_ER_Hinten);
        clr1(Agg044_ER);
        lock1(Agg044_ER_Vorne);
        lock1(Agg044_ER_Hinten);
    }

    // 20. to 23. Scrapers need their trimmer or the two-motor unit's middle bit.
    const bool topKept = s1(Agg043_KF_Oben1) || s1(Agg043_KF_Oben2) || (s2(Agg2_044_ER2M_O_Mitte) && s2(Agg2_044_ER2M));
    const bool bottomKept =
        s1(Agg043_KF_Unten1) || s1(Agg043_KF_Unten2) || (s2(Agg2_044_ER2M_U_Mitte) && s2(Agg2_044_ER2M));
    if (!topKept) {
        clr1(Agg050_RZ_Oben);
        lock1(Agg050_RZ_Oben);
    }
    if (!bottomKept) {
        clr1(Agg050_RZ_Unten);
        lock1(Agg050_RZ_Unten);
    }
    if (!topKept) {
        clr1(Agg051_FZ_Oben);
        lock1(Agg051_FZ_Oben);
    }
    if (!bottomKept) {
        clr1(Agg051_FZ_Unten);
        lock1(Agg051_FZ_Unten);
    }

    // 24. and 25. The trimmers' TB function.
    if (s1(Agg043_TB_Oben)) {
        if (!opt98(C::uiMask050_RZ_TB_Option)) {
            clr1(Agg050_RZ_Oben);
            lock1(Agg050_RZ_Oben);
        }
        if (!opt(C::uiMask051_FZ_TB_Option)) {
            clr1(Agg051_FZ_Oben);
            lock1(Agg051_FZ_Oben);
        }
        clr2(Agg2_044_ER2M_O_Mitte);
    }
    if (s1(Agg043_TB_Unten)) {
        if (!opt98(C::uiMask050_RZ_TB_Option)) {
            clr1(Agg050_RZ_Unten);
            lock1(Agg050_RZ_Unten);
        }
        if (!opt(C::uiMask051_FZ_TB_Option)) {
            clr1(Agg051_FZ_Unten);
            lock1(Agg051_FZ_Unten);
        }
        clr2(Agg2_044_ER2M_U_Mitte);
    }

    // 26. Without a jointing unit the fence stands at 0.
    if (!opt(C::uiMask040_FA_Option) && !opt(C::uiMask040_FA_V_MZ_Option))
        setFenceTarget(0);

    // 27. and 28.
    ApplyAggregatStatus();
    refreshImages();
}

void Util::Change040_FA_Kantenstaerke()
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bProgLoaded(true);
    CheckAggregatConstraints();
}

void Util::cornerRoundingCoverActivation()
{
    if (par(C::Par36, C::byPLC36_021_GB_FontEndCoverage_CornerRounding_Constrain) == 0)
        return;
    if (!s1(Agg044_ER) && !s2(Agg2_044_ER2M)) {
        clr2(Agg2_021_GB_Abdeckung1);
        clr2(Agg2_021_GB_Abdeckung2);
    }
    if (s1(Agg044_ER)) {
        set2(Agg2_021_GB_Abdeckung1, s1(Agg044_ER_Vorne));
        set2(Agg2_021_GB_Abdeckung2, s1(Agg044_ER_Hinten));
    }
    if (s2(Agg2_044_ER2M)) {
        set2(Agg2_021_GB_Abdeckung1, s2(Agg2_044_ER2M_O_Vorne) || s2(Agg2_044_ER2M_U_Vorne));
        set2(Agg2_021_GB_Abdeckung2, s2(Agg2_044_ER2M_O_Hinten) || s2(Agg2_044_ER2M_U_Hinten));
    }
}

void Util::Park_045_NU_Nuten()
{
    parkGrooving(getAxisNuten_Used());
}

void Util::CheckProgHasUnsavedPositions()
{
    if (!m_progCurrent)
        return;
    const Program::Programm_kDrive *p = m_progCurrent;
    m_bProgHasUnsavedPositions = p->getKantenstaerke() != edgeThicknessTarget()
        || (p->getWerkstueckhoehe() != heightTarget() && !opt(C::uiMask012_DB_V_MZ_Option))
        || (p->getLinealVerstellmotor() != fenceTarget() && opt(C::uiMask040_FA_Option)
            && !opt(C::uiMask040_FA_V_MZ_Option))
        || ((p->getNutenHorizontalNuttiefe()
                 != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll()
             || p->getNutenVertikalNuttiefe()
                 != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll())
            && getAxisNuten_Used());
}

bool Util::EckenrundenIsAllowedWithoutKappen()
{
    if (getMA_TYP_ossirak4503x_2017() || ER_Typ_2M() || ER_Typ_2M_HWV2() || !opt(C::uiMask044_ER_Option))
        return true;
    return opt98(C::uiMask044_ER_HWV2_Option);
}

void Util::DeactivateEckenrunden()
{
    clr1(Agg044_ER_Vorne);
    clr1(Agg044_ER_Hinten);
    clr1(Agg044_ER);
    lock1(Agg044_ER_Vorne);
    lock1(Agg044_ER_Hinten);
}

// ---- station key handlers ----------------------------------------------------------------

void Util::Click015_KZ_Kantenzufuehrung()
{
    if (setupMode())
        return;
    const bool on = !s1(Agg015_KZ_Zufuehrung);
    set1(Agg015_KZ_Zufuehrung, on);
    set1(Agg030_SS, on);
    CheckAggregatConstraints();
}

void Util::Click020_LW_Heizung()
{
    if (setupMode())
        return;
    quint32 lt = leimTemp();
    if (Program::Kleberliste *program = GetAktProglinedata()) {
        const quint32 type = program->getTyp();
        bool write = true;
        if (opt(C::uiMask020_LW_H_AIR_Option) && type == 3) {
            lt = SetBit(ClearBit(lt, C::byMask020_LW_Aktiv | C::byMask020_LW_BA_Aktiv), C::byMask020_LW_H_AIR_Aktiv);
        } else if (type != 3 && (lt & C::byMask020_LW_Aktiv)) {
            lt = ClearBit(lt, C::byMask020_LW_Aktiv | C::byMask020_LW_BA_Aktiv | C::byMask020_LW_H_AIR_Aktiv);
        } else if (!(lt & C::byMask020_LW_BA_Aktiv)) {
            lt = SetBit(ClearBit(lt, C::byMask020_LW_Aktiv), C::byMask020_LW_BA_Aktiv);
        } else if (CheckKleberprogKompMitBecken(m_iKleberlisteIndexAktuell)) {
            lt = SetBit(ClearBit(lt, C::byMask020_LW_BA_Aktiv), C::byMask020_LW_Aktiv);
        } else {
            write = false;
        }
        if (write)
            setLeimTemp(lt);
    }
    refreshImages();
}

void Util::Click020_LW_NF_Heizung()
{
    setVorwahlVonVisu2(ClearBit(vorwahlVonVisu2(), C::uiMask020_LW_ZeroLine_Abkuehlen_Vorwahl));
    if (setupMode())
        return;
    const quint32 lt = leimTemp();
    if (opt98(C::uiMask020_LW_Tavrin_Option))
        setLeimTemp(lt ^ C::byMask020_LW_Tavrin_Aktiv);
    else
        setLeimTemp(ClearBit(lt, C::byMask020_LW_Tavrin_Aktiv));
    CheckAggregatConstraints();
}

void Util::Click021_LW_GlueBox_Heizung()
{
    if (setupMode())
        return;
    quint32 lt = leimTemp();
    if (CheckIfBitIsSet(lt, C::byMask021_LW_GlueBox_Aktiv | C::uiMask021_GlueBoxStandbyModeStandBy))
        lt = ClearBit(lt, C::uiMask021_GlueBoxStandbyModeStandBy);
    else
        lt ^= C::byMask021_LW_GlueBox_Aktiv;
    setLeimTemp(lt);
}

void Util::Click022_AP_Anpress()
{
    const bool b12 = (leimTemp() & 0x1000u) != 0;
    if (setupMode() && !b12)
        return;
    if (getMA_TYP_ossirak4503x_2017() || getMA_TYP_ossirak6006x_2017()) {
        ToggleAggregatStatus(Agg022_AP1);
        clr1(Agg022_AP2);
    } else if (b12) {
        const bool b = s1(Agg022_AP2);
        clr1(Agg022_AP1);
        set1(Agg022_AP2, !b);
    } else if (s1(Agg022_AP2)) {
        clr1(Agg022_AP1);
        clr1(Agg022_AP2);
    } else if (s1(Agg022_AP1)) {
        clr1(Agg022_AP1);
        set1(Agg022_AP2, true);
    } else {
        set1(Agg022_AP1, true);
    }
    refreshImages();
}

void Util::Click031_KA_Kappen()
{
    if (setupMode())
        return;
    const bool front = s1(Agg031_KA_Vorne);
    const bool rear = s1(Agg031_KA_Hinten);
    // none -> both -> front -> rear -> none
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (front && rear) {
        clr1(Agg031_KA_Hinten);
    } else if (rear) {
        clr1(Agg031_KA_Hinten);
    } else if (front) {
        clr1(Agg031_KA_Vorne);
        set1(Agg031_KA_Hinten, true);
    } else {
        set1(Agg031_KA_Vorne, true);
        set1(Agg031_KA_Hinten, true);
    }
    // NOLINTEND(bugprone-branch-clone)
    CheckAggregatConstraints();
}

void Util::Click040_FA()
{
    if (setupMode())
        return;
    const bool manualFence = opt(C::uiMask040_FA_V_MZ_Option);
    if (s1(Agg040_FA)) {
        clr1(Agg040_FA);
        clr1(Agg053_PO_Trennmittel);
        if (!manualFence)
            setFenceTarget(0);
    } else {
        set1(Agg040_FA, true);
        // The fence position is the current program's; without one it stays.
        if (!manualFence && m_progCurrent)
            setFenceTarget(m_progCurrent->getLinealVerstellmotor());
    }
    CheckAggregatConstraints();
}

void Util::Clickm_pb10_A040_FA()
{
    const bool x = s2(Agg2_040_FA1);
    const bool y = s2(Agg2_040_FA2);
    if (getMA_TYP_ossirak4503x_2017() || getMA_TYP_ossirak6006x_2017()) {
        if (x) {
            clr2(Agg2_040_FA1);
            clr2(Agg2_040_FA2);
        } else {
            set2(Agg2_040_FA1, true);
        }
    } else if (x) {
        clr2(Agg2_040_FA1);
        set2(Agg2_040_FA2, true);
    } else if (y) {
        clr2(Agg2_040_FA2);
    } else {
        set2(Agg2_040_FA1, true);
    }
    refreshImages();
}

namespace {

// One trimmer key: second state -> off; first -> second; off -> first (or second
// straight away for thick edges).
void trimmerKey(quint32 first, quint32 second, quint32 surfaceScraper, quint32 radiusScraper)
{
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (s1(second)) {
        clr1(first);
        clr1(second);
    } else if (s1(first)) {
        clr1(first);
        set1(second, true);
        set1(surfaceScraper, true);
    } else if (edgeThicknessTarget() > par(C::Par00, C::byPLC0_015_KZ_KT2MAX)) {
        clr1(first);
        set1(second, true);
        set1(surfaceScraper, true);
    } else {
        set1(first, true);
        set1(radiusScraper, true);
        set1(surfaceScraper, true);
    }
    // NOLINTEND(bugprone-branch-clone)
}

void trimmerTbKey(quint32 tb, quint32 first, quint32 second, quint32 surfaceScraper, quint32 radiusScraper)
{
    Util::ToggleAggregatStatus(Util::AggregatBit(tb));
    const bool tbOn = s1(tb);
    if (s1(second) && !tbOn)
        set1(surfaceScraper, true);
    if (s1(first) && !tbOn) {
        set1(radiusScraper, true);
        set1(surfaceScraper, true);
    }
}

// The two-motor corner rounding on or off.
void twoMotorCornerRoundingKey()
{
    if (s2(Util::Agg2_044_ER2M)) {
        clr2(Util::Agg2_044_ER2M);
    } else {
        set2(Util::Agg2_044_ER2M, true);
        if (!opt(C::uiMask044_ER_V2_Option))
            clr2(Util::Agg2_013_KF_V2);
    }
}

} // namespace

void Util::Click043_KF_KombiFraes_Oben()
{
    if (setupMode())
        return;
    trimmerKey(Agg043_KF_Oben1, Agg043_KF_Oben2, Agg051_FZ_Oben, Agg050_RZ_Oben);
    CheckAggregatConstraints();
}

void Util::Click043_KF_KombiFraes_Unten()
{
    if (setupMode())
        return;
    trimmerKey(Agg043_KF_Unten1, Agg043_KF_Unten2, Agg051_FZ_Unten, Agg050_RZ_Unten);
    CheckAggregatConstraints();
}

void Util::Clickm_pb5_A043_TB_O()
{
    trimmerTbKey(Agg043_TB_Oben, Agg043_KF_Oben1, Agg043_KF_Oben2, Agg051_FZ_Oben, Agg050_RZ_Oben);
    CheckAggregatConstraints();
}

void Util::Clickm_pb5_A043_TB_U()
{
    trimmerTbKey(Agg043_TB_Unten, Agg043_KF_Unten1, Agg043_KF_Unten2, Agg051_FZ_Unten, Agg050_RZ_Unten);
    CheckAggregatConstraints();
}

void Util::Click044_ER_Eckenrunden()
{
    if (setupMode())
        return;
    if (ER_Typ_2M() || ER_Typ_2M_HWV2()) {
        twoMotorCornerRoundingKey();
    } else if (s1(Agg044_ER)) {
        clr1(Agg044_ER);
    } else {
        set1(Agg044_ER, true);
        if (!s1(Agg044_ER_Vorne) && !s1(Agg044_ER_Hinten)) {
            set1(Agg044_ER_Vorne, true);
            set1(Agg044_ER_Hinten, true);
        }
        if (!opt(C::uiMask044_ER_V2_Option))
            clr2(Agg2_013_KF_V2);
    }
    cornerRoundingCoverActivation();
    CheckAggregatConstraints();
}

void Util::Click044_ER_Eckenrunden2M()
{
    if (setupMode())
        return;
    twoMotorCornerRoundingKey();
    cornerRoundingCoverActivation();
    CheckAggregatConstraints();
}

void Util::Click045_NU_Nuten()
{
    if (setupMode())
        return;
    if (s1(Agg045_NU_Nuten)) {
        parkGrooving(true);
    } else {
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll(
            V::getProgramm_Edit_Option1());
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll(
            V::getProgramm_Edit_Option3());
        set1(Agg045_NU_Nuten, true);
    }
    CheckAggregatConstraints();
}

void Util::Clickm_pb5_A045_NU_V()
{
    ToggleAggregatStatus(Agg045_NU_Vertikal);
    CheckAggregatConstraints();
}

void Util::Click050_RZ_RadZiehklinge()
{
    if (setupMode())
        return;
    const bool top = s1(Agg050_RZ_Oben);
    const bool bottom = s1(Agg050_RZ_Unten);
    if (top && bottom) {
        clr1(Agg050_RZ_Unten);
        if (opt(C::uiMask050_RZ_MZ_Option))
            clr1(Agg050_RZ_Oben);
    } else if (top) {
        clr1(Agg050_RZ_Oben);
        set1(Agg050_RZ_Unten, true);
    } else if (bottom) {
        clr1(Agg050_RZ_Unten);
    } else {
        set1(Agg050_RZ_Oben, true);
        set1(Agg050_RZ_Unten, true);
    }
    CheckAggregatConstraints();
}

void Util::Click051_FZ_FlZiehklinge()
{
    if (setupMode())
        return;
    const bool top = s1(Agg051_FZ_Oben);
    const bool bottom = s1(Agg051_FZ_Unten);
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (top && bottom) {
        clr1(Agg051_FZ_Unten);
    } else if (top) {
        clr1(Agg051_FZ_Oben);
        set1(Agg051_FZ_Unten, true);
    } else if (bottom) {
        clr1(Agg051_FZ_Unten);
    } else {
        set1(Agg051_FZ_Oben, true);
        set1(Agg051_FZ_Unten, true);
    }
    // NOLINTEND(bugprone-branch-clone)
    CheckAggregatConstraints();
}

void Util::Click053_PO_Polier()
{
    if (setupMode())
        return;
    const bool p = s1(Agg053_PO_Polier);
    const bool c = s1(Agg053_PO_Reinigungsmittel);
    if (par(C::Par01, C::byPLC1_Displaysize) == 21) {
        if (p) {
            clr1(Agg053_PO_Polier);
            clr1(Agg053_PO_Reinigungsmittel);
        } else {
            set1(Agg053_PO_Polier, true);
        }
    } else if (opt(C::uiMask053_PO_RM_Option)) {
        if (p && c) {
            clr1(Agg053_PO_Reinigungsmittel);
        } else if (c) {
            set1(Agg053_PO_Polier, true);
        } else if (p) {
            clr1(Agg053_PO_Polier);
        } else {
            set1(Agg053_PO_Polier, true);
            set1(Agg053_PO_Reinigungsmittel, true);
        }
    } else if (p) {
        clr1(Agg053_PO_Polier);
    } else {
        set1(Agg053_PO_Polier, true);
        clr1(Agg053_PO_Reinigungsmittel);
    }
    refreshImages();
}

void Util::Click053_PO_Reinigungsmittel()
{
    if (setupMode())
        return;
    ToggleAggregatStatus(Agg053_PO_Reinigungsmittel);
    refreshImages();
}

void Util::Click053_PO_Trennmittel()
{
    if (setupMode())
        return;
    ToggleAggregatStatus(Agg053_PO_Trennmittel);
    CheckAggregatConstraints();
    refreshImages();
}

void Util::Click053_PO_Antistatik()
{
    if (setupMode())
        return;
    if (opt(C::uiMask053_PO_AS_Option))
        ToggleAggregatStatus(Agg053_PO_Antistatik);
    CheckAggregatConstraints();
}

void Util::Click053_PO_GleitAntistatik()
{
    if (setupMode())
        return;
    if (opt98(C::uiMask053_PO_GLEIT_Option))
        ToggleAggregat2Status(Agg2_053_PO_Gleit);
    else if (opt(C::uiMask053_PO_AS_Option))
        ToggleAggregatStatus(Agg053_PO_Antistatik);
    CheckAggregatConstraints();
}

void Util::Click055_WS_Retour()
{
    setVorwahlVonVisu2(vorwahlVonVisu2() ^ C::uiMask055_WS_Rueckfoerderer_EIN_Vorwahl);
    refreshImages();
}

void Util::Click_GlueBox_FrontEdgeCover()
{
    if (setupMode())
        return;
    const bool a = s2(Agg2_021_GB_Abdeckung1);
    const bool b = s2(Agg2_021_GB_Abdeckung2);
    // none -> both -> A -> B -> none
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (a && b) {
        clr2(Agg2_021_GB_Abdeckung2);
    } else if (a) {
        clr2(Agg2_021_GB_Abdeckung1);
        set2(Agg2_021_GB_Abdeckung2, true);
    } else if (b) {
        clr2(Agg2_021_GB_Abdeckung2);
    } else {
        set2(Agg2_021_GB_Abdeckung1, true);
        set2(Agg2_021_GB_Abdeckung2, true);
    }
    // NOLINTEND(bugprone-branch-clone)
    refreshImages();
}

void Util::Click_GlueBox_PowerReduction()
{
    ToggleAggregat2Status(Agg2_021_GB_Leistungsreduzierung);
    CheckAggregatConstraints();
}

// ---- glue program lists ---------------------------------------------------------------------

void Util::ReadKleberliste()
{
    const QString path = Config::Constants::strDATA_DIR + QStringLiteral("Kleberliste.csv");
    if (!QFile::exists(path))
        showError(fileMissing(path));
    try {
        qDeleteAll(m_kleberliste);
        m_kleberliste.clear();
        InitTabView_m_kleberliste();
        const QList<Program::Kleberliste *> records = Common::GenericParser<Program::Kleberliste>::Read(path);
        m_kleberliste.append(records);
        std::sort(m_kleberliste.begin(), m_kleberliste.end(),
                  [](const Program::Kleberliste *a, const Program::Kleberliste *b) {
                      return a->getNummer() < b->getNummer();
                  });
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
}

bool Util::SaveKleberliste()
{
    const QString path = Config::Constants::strDATA_DIR + QStringLiteral("Kleberliste.csv");
    try {
        if (Common::GenericParser<Program::Kleberliste>::Write(path, m_kleberliste))
            return true;
        showError(accessFailed(path));
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
    return false;
}

void Util::ReadKleberlisteDEF()
{
    const QString path = Config::Constants::strHELP_DIR + QStringLiteral("KleberlisteDEF.txt");
    if (!QFile::exists(path)) {
        showError(fileMissing(path));
        return;
    }
    try {
        // The borrowed pointers name entries of the old list.
        proglinedataDEF_SOLLTE = nullptr;
        proglinedataDEF_SOLLTEVS = nullptr;
        qDeleteAll(m_kleberlisteDEF);
        m_kleberlisteDEF.clear();
        const QStringList lines = Common::LineFile::readRecordLines(path);
        Program::KleberlisteDEF prototype;
        for (const QString &line : lines)
            m_kleberlisteDEF.append(prototype.Parse(line));
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
}

void Util::SetKleberlisteDEF()
{
    if (m_kleberlisteDEF.size() < 4)
        return;
    proglinedataDEF_SOLLTE = m_kleberlisteDEF.at(2);
    proglinedataDEF_SOLLTEVS = m_kleberlisteDEF.at(3);
}

void Util::ReadKleberlisteBEZ()
{
    HMI::ISession *session = HMI::current().session;
    iLastLCID = session ? session->currentLanguageCode() : QString();
    const QString folder = Config::Constants::strHELP_DIR;
    QString path;
    // The code names the file only when it is a language code.
    if (Language::Switching::isAcceptableCode(iLastLCID))
        path = folder + QStringLiteral("KleberlisteBEZ_") + iLastLCID + QStringLiteral(".txt");
    if (path.isEmpty() || !QFile::exists(path)) {
        path = folder + QStringLiteral("KleberlisteBEZ_1033.txt");
        if (!QFile::exists(path))
            path = folder + QStringLiteral("KleberlisteBEZ_1031.txt");
    }
    try {
        qDeleteAll(m_kleberlisteBEZ);
        m_kleberlisteBEZ.clear();
        Program::KleberlisteBEZ prototype;
        for (const QString &line : Common::LineFile::readRecordLines(path))
            m_kleberlisteBEZ.append(prototype.Parse(line));
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
}

void Util::AddItemKleberliste(Program::Kleberliste *item)
{
    m_kleberliste.append(item);
}

void Util::AddItemKleberlisteDEF(Program::KleberlisteDEF *item)
{
    m_kleberlisteDEF.append(item);
}

void Util::AddItemKleberlisteBEZ(Program::KleberlisteBEZ *item)
{
    m_kleberlisteBEZ.append(item);
}

int Util::GetLastUsedKleberlisteNr()
{
    Config::Configuration::Read();
    bool ok = false;
    int number = Config::Configuration::getValues().value(kLastKleberlisteKey).toInt(&ok);
    if (!ok)
        number = 0;
    const int size = m_kleberliste.size();
    if (number >= 0 && number < size)
        return number;
    // One or two past the last program were once taken as valid; they name no
    // program, so the first one is used without a message.
    if (number == size || number == size + 1)
        return 0;
    showError(QStringLiteral("ungültige Kleberprogramm Nr.: ") + QString::number(number));
    return 0;
}

void Util::SetLastUsedKleberlisteNr(int number)
{
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(kLastKleberlisteKey, QString::number(number));
    Config::Configuration::setValues(values);
    Config::Configuration::Write();
}

bool Util::CheckKleberprogKompMitBecken(int index)
{
    if (index < 0 || index >= m_kleberliste.size() || !m_kleberliste.at(index))
        return false;
    const quint32 type = m_kleberliste.at(index)->getTyp();
    bool result = true;
    const QString notAllowed = tr("BefehlNichtErlaubt");
    if (type == 3 && !getI_1_LB_PT100_SensorError()) {
        showError(notAllowed + QStringLiteral(":\n ") + QStringLiteral("s-drive") + QStringLiteral(" =>\n ")
                  + tr("Leimbecken") + QStringLiteral(" => ") + tr("cmdRemove"));
        result = false;
    }
    if (!opt(C::uiMask020_LW_H_AIR_Option) && type == 3) {
        showError(notAllowed + QStringLiteral(":\n ") + QStringLiteral("s-drive") + QStringLiteral(" =>\n ")
                  + tr("Deactivated"));
        result = false;
    }
    if (getI_1_VS_LeimbeckenIstVorschmelzer() && opt(C::uiMask020_LW_VS_Option)) {
        if (type == 0) {
            showError(notAllowed + QStringLiteral(":\n") + tr("Leimbecken") + QStringLiteral(" = ")
                      + tr("LeimbeckenVorschmelzer") + QStringLiteral(" // \n") + tr("ProgrammName")
                      + QStringLiteral(" = ") + tr("LeimbeckenStandard"));
            return false;
        }
        return result;
    }
    if ((leimTemp() & C::byMask020_LW_VS_Aktiv) && type == 1) {
        showError(notAllowed + QStringLiteral(":\n ") + tr("Leimbecken") + QStringLiteral(" = ")
                  + tr("LeimbeckenStandard") + QStringLiteral("   //\n   ") + tr("ProgrammName") + QStringLiteral(" = ")
                  + tr("LeimbeckenVorschmelzer"));
        return false;
    }
    return result;
}

void Util::InitTabView_m_kleberliste()
{ }

void Util::InitTabView_m_kleberlisteNF()
{ }

void Util::finalize()
{
    proglinedataDEF_SOLLTE = nullptr;
    proglinedataDEF_SOLLTEVS = nullptr;
    qDeleteAll(m_kleberliste);
    m_kleberliste.clear();
    qDeleteAll(m_kleberlisteDEF);
    m_kleberlisteDEF.clear();
    qDeleteAll(m_kleberlisteBEZ);
    m_kleberlisteBEZ.clear();
}

// ---- images ------------------------------------------------------------------------------------

void Util::UpdateImages()
{
    dwDummyVorwahlLeimTemp = leimTemp();

    int lw = 0;
    if (dwDummyVorwahlLeimTemp & C::byMask020_LW_H_AIR_Aktiv)
        lw = 2;
    else if (s2(Agg2_020_LW_Bit6))
        lw = 1;
    else if (opt(C::uiMask020_LW_VS_Option))
        lw = GetCmdVorwahlLeimTemp(VS_Aktiv) ? 3 : 4;
    setImageIndex("020_LW", lw);

    int fa = 1;
    if (s2(Agg2_040_FA1))
        fa = 2;
    else if (s2(Agg2_040_FA2))
        fa = 3;
    else if (opt(C::uiMask040_FA_Option))
        fa = 0;
    setImageIndex("040_FA", fa);

    setImageIndex("022_AP", s1(Agg022_AP2) && getMA_TYP_ossirak60xx_2017() ? 1 : 0);
    setImageIndex("030_SS", locked1(Agg030_SS) ? 1 : 0);

    const bool swivel = s1(Agg031_KA_Schwenk);
    if (swivel)
        setImageIndex("031_KA_Schwenk", getMA_TYP_ossirak6006x_2017() || getMA_TYP_ossirak4503x_2017() ? 1 : 2);
    else
        setImageIndex("031_KA_Schwenk", opt(C::uiMask031_KA_15_MZ_Option) ? 3 : 0);
    setImageIndex("031_KA", (swivel ? 3 : 0) + pairIndex(s1(Agg031_KA_Hinten), s1(Agg031_KA_Vorne)));

    const bool cover1 = s2(Agg2_021_GB_Abdeckung1);
    const bool cover2 = s2(Agg2_021_GB_Abdeckung2);
    setImageIndex("021_GlueBox", cover1 && cover2 ? 0 : cover2 ? 1 : cover1 ? 2 : 3);

    setImageIndex("043_KF_o", s1(Agg043_KF_Oben2) ? 1 : 0);
    setImageIndex("043_KF_u", (s1(Agg043_KF_Unten2) ? 1 : 0) + (s2(Agg2_053_PO_Gleit) ? 2 : 0));
    setImageIndex("050_RZ", scraperIndex(Agg050_RZ_Oben, Agg050_RZ_Unten, C::uiMask050_RZ_Option));

    if (ER_Typ_2M() || ER_Typ_2M_HWV2()) {
        int er = 4;
        if (opt(C::uiMask044_ER_2M_HWV1_Option) || opt98(C::uiMask044_ER_2M_HWV2_Option)) {
            const bool b3 = s2(Agg2_044_ER_Bit3);
            const bool b15 = s2(Agg2_044_ER2M_Bit15);
            er = b3 && b15 ? 0 : b3 ? 2 : b15 ? 1 : 3;
        }
        setImageIndex("044_ER", er);
        setImageIndex("044_ER2M_O",
                      twoMotorUnitIndex(Agg2_044_ER2M_O_Mitte, Agg2_044_ER2M_O_Vorne, Agg2_044_ER2M_O_Hinten));
        setImageIndex("044_ER2M_U",
                      twoMotorUnitIndex(Agg2_044_ER2M_U_Mitte, Agg2_044_ER2M_U_Vorne, Agg2_044_ER2M_U_Hinten));
        setImageIndex("044_ER_O_SOK_V", s2(Agg2_044_ER_Bit3) ? 1 : 0);
        setImageIndex("044_ER_O_SOK_H", s2(Agg2_044_ER2M_Bit15) ? 1 : 0);
    } else {
        setImageIndex("044_ER_Werk", s2(Agg2_044_ER_Bit3) ? 0 : 1);
        int er = 0;
        if ((locked1(Agg044_ER_Vorne) && locked1(Agg044_ER_Hinten))
            || (!opt(C::uiMask044_ER_Option) && !opt98(C::uiMask044_ER_HWV2_Option)))
            er = 3;
        else
            er = pairIndex(s1(Agg044_ER_Hinten), s1(Agg044_ER_Vorne));
        setImageIndex("044_ER", er);
        setImageIndex("044_ER_O_SOK_V", s2(Agg2_044_ER_Bit3) ? 1 : 0);
    }

    setImageIndex("051_FZ", scraperIndex(Agg051_FZ_Oben, Agg051_FZ_Unten, C::uiMask051_FZ_Option));

    int nut = 0;
    if (locked1(Agg045_NU_Nuten) || !getAxisNuten_Used())
        nut = 2;
    else if (s1(Agg045_NU_Vertikal))
        nut = 1;
    setImageIndex("045_NUT", nut);

    if (par(C::Par01, C::byPLC1_Displaysize) == 21) {
        setImageIndex("053_PO", opt(C::uiMask053_PO_Option) ? 0 : 1);
        if (opt(C::uiMask053_PO_RM_Option))
            setImageIndex("053_PO_RM", s1(Agg053_PO_Reinigungsmittel) ? 0 : 1);
    } else if (opt(C::uiMask053_PO_Option)) {
        int po = 2;
        if (opt(C::uiMask053_PO_RM_Option)) {
            const bool cleaning = s1(Agg053_PO_Reinigungsmittel);
            const bool buffing = s1(Agg053_PO_Polier);
            if (cleaning && buffing)
                po = 1;
            else if (cleaning || !buffing)
                po = 0;
        }
        setImageIndex("053_PO", po);
    }

    if (opt(C::uiMask053_PO_TM_Option))
        setImageIndex("053_PO_Trennmittel", s1(Agg053_PO_Trennmittel) ? 0 : 2);
    else
        setImageIndex("053_PO_Trennmittel", 1);

    int as = 1;
    if (opt98(C::uiMask053_PO_GLEIT_Option))
        as = s2(Agg2_053_PO_Gleit) ? 0 : 1;
    else if (opt(C::uiMask053_PO_AS_Option))
        as = s1(Agg053_PO_Antistatik) ? 0 : 1;
    setImageIndex("053_PO_AS", as);
    setImageIndex("053_PO_AntiS", opt(C::uiMask053_PO_AS_Option) && s1(Agg053_PO_Antistatik) ? 0 : 1);
    setImageIndex(
        "055_WS",
        opt98(C::uiMask055_WS_Retour_Option) && (vorwahlVonVisu2() & C::uiMask055_WS_Rueckfoerderer_EIN_Vorwahl) ? 0
                                                                                                                 : 1);

    UpdateImagesERG_SA();
    UpdateImagesERG_WA();
    emit updateControls();
}

void Util::UpdateImagesERG_SA()
{
    const SideViewBits bits {s1(Agg015_KZ_Zufuehrung),  s1(Agg043_KF_Oben1),      s1(Agg043_KF_Oben2),
                             s1(Agg043_KF_Unten1),      s1(Agg043_KF_Unten2),     s2(Agg2_044_ER2M),
                             s2(Agg2_044_ER2M_O_Mitte), s2(Agg2_044_ER2M_U_Mitte)};
    for (const SideViewRule &rule : kSideViewRules) {
        if (rule.holds(bits)) {
            setImageIndex("ERG_SA", rule.index);
            return;
        }
    }
}

void Util::UpdateImagesERG_WA()
{
    const TopViewBits bits {s1(Agg015_KZ_Zufuehrung), s1(Agg040_FA),       s1(Agg044_ER),        s1(Agg044_ER_Vorne),
                            s1(Agg044_ER_Hinten),     s1(Agg031_KA_Vorne), s1(Agg031_KA_Hinten), s2(Agg2_044_ER2M)};
    for (const TopViewRule &rule : kTopViewRules) {
        if (rule.holds(bits)) {
            setImageIndex("ERG_WA", rule.index);
            return;
        }
    }
}

bool Util::CheckMinMax(qint32 value, qint32 min, qint32 max, qint32 defaultValue, qint32 komma, const QString &name)
{
    auto format = [komma](qint32 number) {
        if (komma == 1)
            return QStringLiteral("{%1}").arg(number / 10.0, 8, 'f', 2, QLatin1Char(' '));
        return QString::number(number);
    };
    bool result = true;
    if (value < min) {
        const QString text = name + QStringLiteral(" ") + tr("WzDBAnzeigeLimit") + QStringLiteral(" >") + format(min)
            + QStringLiteral(" (") + tr("tpgStandard") + QStringLiteral(": ") + format(defaultValue)
            + QStringLiteral(")");
        HMI::CMessageBoxDialog::Show(text, tr("Error"), HMI::OK, false);
        result = false;
    }
    if (value > max) {
        const QString text = name + QStringLiteral(" ") + tr("WzDBAnzeigeLimit") + QStringLiteral(" <") + format(max)
            + QStringLiteral(" (") + tr("tpgStandard") + QStringLiteral(": ") + format(defaultValue)
            + QStringLiteral(")");
        HMI::CMessageBoxDialog::Show(text, tr("Error"), HMI::OK, false);
        result = false;
    }
    return result;
}

} // namespace CL_Home
