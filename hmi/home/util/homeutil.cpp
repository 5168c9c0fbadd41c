/*
 * Answers questions about the machine type and its options, and moves the aggregate status words
 * between the PLC and the program variables. CacheAggregatStatus() copies the PLC's command words
 * into the program variables, the set and toggle methods change them there, and
 * ApplyAggregatStatus() sends them back and compares them with the current program to find unsaved
 * changes. The state is class-wide, so it is shared by all users of Util; an instance is needed
 * where the change signal is emitted. Type and option queries read the machine parameters afresh
 * on each call.
 */
#include "hmi/home/util/homeutil_p.h"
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

using namespace detail;

namespace {

void logCode(QString text)
{
    HMI::CLogMessage::LogCode(text);
}

bool typeIn(std::initializer_list<qint32> types)
{
    const qint32 type = machineType();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// An exact comparison, not a limit: the four Kantenstaerke queries pass 300, 600, 800 and 1200, so
// a parameter of 400 makes all of them false.
bool kt4MaxIs(qint32 value)
{
    return par(C::Par00, C::byPLC0_015_KZ_KT4MAX) == value;
}

// Clears the flags of unsaved changes (false) and tells the home screen, when there
// is one.
void applyUnsavedFlag(bool value)
{
    // The instance clears the flags itself and also emits the signal. Without an instance there is
    // nobody to notify, so false clears the static flags directly and true has no effect.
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

// ---- machine types -------------------------------------------------------------------

struct MachineTypeRow
{
    // Compared with machineType(). Of the two texts that follow, the first is taken when the
    // automatic option is set, otherwise the second; both are read as UTF-8.
    qint32 number;
    const char *automatic;
    const char *manual;
};

// The numbers are unique, so the order of the rows does not matter. A number need not match the
// digits in its name: 708 is shown as "galvory 710 q-drive Plus". The manual texts are shown as
// they stand, including any "NICHT DEFINIERT".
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

} // namespace

// ---- class-wide state ------------------------------------------------------------------

QString Util::iLastLCID = QStringLiteral("en_GB");
// Refreshed by each call of GetInstalledMachineTyp(), together with iMaschinentypNrInstalliert;
// both are out of date or empty until then.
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
// Index into m_kleberliste. It may lie outside the list, so read the entry through
// GetAktProglinedata(), which checks the range.
int Util::m_iKleberlisteIndexAktuell = 0;
bool Util::m_bFlagKleberprogrammNeu = false;
bool Util::m_bKleberlisteHasUnsavedValues = false;
// Null while no program is current; the comparisons with the PLC values are then skipped.
Program::Programm_kDrive *Util::m_progCurrent = nullptr;
bool Util::m_bLB_IstTypVorschmelzer = false;
// This flag and the next two together form the answer of getProgHasUnsavedChanges(). The one for
// the program list is reported separately, but is cleared along with them.
bool Util::m_bProgHasUnsavedAggregatState = false;
bool Util::m_bProgHasUnsavedSetupChanges = false;
bool Util::m_bProgHasUnsavedPositions = false;
bool Util::m_bProgramListHasUnsavedChanges = false;
// Last words read from the PLC (cache) and last words sent to it (apply). They are static because
// the write lambdas are passed as plain function pointers and can capture nothing.
quint32 Util::m_wCacheAggrStatus = 0;
quint32 Util::m_wCacheAggrStatus2 = 0;
quint32 Util::m_wApplyAggrStatus = 0;
quint32 Util::m_wApplyAggrStatus2 = 0;
// Lock bits collected by SetAggregatGesperrt() and SetAggregat2Gesperrt(), which only add bits;
// resetClassState() sets both words back to 0.
quint32 Util::m_Cmd_dwAggregateGesperrt = 0;
quint32 Util::m_Cmd_dwAggregateGesperrt2 = 0;
quint32 Util::dwDummyVorwahlLeimTemp = 0;
QDateTime Util::datelog180;
QDateTime Util::datelog;
QDateTime Util::strcreationdate;
QDateTime Util::datelogWarnung1;
QDateTime Util::datelogWarnung2;

// Brings the static fields listed here back to their start values. finalize() comes first, while
// they still hold their old contents. A new static field needs its own line here, or its value
// survives the reset.
void Util::resetClassState()
{
    finalize();
    iLastLCID = QStringLiteral("en_GB");
    strMaschinentypBezInstalliert.clear();
    strMaschinennummer.clear();
    strMessage.clear();
    sMsplit.clear();
    iMaschinentypNrInstalliert = 0;
    m_iKleberlisteIndexAktuell = 0;
    m_bFlagKleberprogrammNeu = false;
    m_bKleberlisteHasUnsavedValues = false;
    m_progCurrent = nullptr;
    m_bLB_IstTypVorschmelzer = false;
    m_bProgHasUnsavedAggregatState = false;
    m_bProgHasUnsavedSetupChanges = false;
    m_bProgHasUnsavedPositions = false;
    m_bProgramListHasUnsavedChanges = false;
    m_wCacheAggrStatus = 0;
    m_wCacheAggrStatus2 = 0;
    m_wApplyAggrStatus = 0;
    m_wApplyAggrStatus2 = 0;
    m_Cmd_dwAggregateGesperrt = 0;
    m_Cmd_dwAggregateGesperrt2 = 0;
    dwDummyVorwahlLeimTemp = 0;
    datelog180 = QDateTime();
    datelog = QDateTime();
    strcreationdate = QDateTime();
    datelogWarnung1 = QDateTime();
    datelogWarnung2 = QDateTime();
}

Util::Util(QObject *parent)
    : QObject(parent)
{ }

Util::~Util() = default;

// ---- machine type and option queries -------------------------------------------------

QString Util::GetInstalledMachineTyp()
{
    iMaschinentypNrInstalliert = machineType();
    const bool automatic = CheckAggregatOption(C::uiMask000_MA_AUTO_Option);
    // Set before the search, so it remains as the answer for a number that is not in the table.
    // Number 710 gives "galvory 710 k-drive" with the automatic option and "galvory 710 q-drive"
    // without it; 711 keeps this text.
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
    // Includes the four TR variants (601231 to 601234). The older five-digit numbers belong to
    // getMA_TYP_ossirak60xx_2016(), so no machine satisfies both queries.
    return typeIn({600811, 601211, 601212, 601213, 601214, 601231, 601232, 601233, 601234});
}

bool Util::getMA_TYP_ossirakT27_2017()
{
    // Also true for 601262, which the type table names "ossirak 60.12 T29 TR".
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
    // The input bit is evaluated for these machine types alone; for any other type the answer is
    // false without reading the PLC word.
    if (!getMA_TYP_ossirak60xx_2017())
        return false;
    return CheckIfBitIsSet(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_IO_I_dwBy4_By7(),
                           C::uiMask_ossirak_I_1_VS_LeimbeckenIstVorschmelzer_);
}

bool Util::getI_1_LB_PT100_SensorError()
{
    // toUInt() turns an invalid or non-numeric value into 0, in which no error bit is set.
    const quint32 status = AppService::getValue(QString::fromLatin1(HMI::PlcTag::V_Maschine_IO_I_dwStatus_LB)).toUInt();
    return CheckIfBitIsSet(status, C::uiMask_I_1_LB_PT100_SensorError);
}

bool Util::CheckStatus_PLC(unsigned int mask)
{
    return CheckIfBitIsSet(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Status_dwStatusVonPLC(), mask);
}

Program::Kleberliste *Util::GetAktProglinedata()
{
    // Covers an empty list too: the start index 0 is then not below size() and the result is null.
    if (m_iKleberlisteIndexAktuell < 0 || m_iKleberlisteIndexAktuell >= m_kleberliste.size())
        return nullptr;
    return m_kleberliste.at(m_iKleberlisteIndexAktuell);
}

bool Util::checkGlueBoxHasUnsavedChanges()
{
    // With no current program there is nothing to compare. Otherwise a difference in either of the
    // two heating-zone powers is enough.
    if (!m_progCurrent)
        return false;
    return m_progCurrent->getGlueBoxPowerPreHeatingZone()
        != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerPreHeatingZone()
        || m_progCurrent->getGlueBoxPowerFinalHeatingZone()
        != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerFinalHeatingZone();
}

bool Util::checkIfAnySpayUnitIsUsed()
{
    // The GLEIT option is looked up through opt98 and the others through opt; a mask has to be
    // tested against the word it belongs to.
    return opt(C::uiMask053_PO_TM_Option) || opt98(C::uiMask053_PO_GLEIT_Option) || opt(C::uiMask053_PO_AS_Option)
        || opt(C::uiMask053_PO_RM_Option) || opt(C::uiMask013_KF_ZS_Option);
}

bool Util::onlyER_044_Option()
{
    // The general ER option can be set along with a more specific variant, so each variant is
    // ruled out first. What remains is a machine with the general option alone.
    if (ER_Typ_2M() || ER_Typ_2M_HWV2() || opt98(C::uiMask044_ECKENRUNDEN_2MOTOR_HWV3Option)
        || opt98(C::uiMask044_ER_HWV2_Option))
        return false;
    return opt(C::uiMask044_ER_Option);
}

bool Util::ToggleManualMode()
{
    const bool manual = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel();
    // The glue temperature preselection is reset on every switch, into manual mode as well as out
    // of it.
    setLeimTemp(0);
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel(!manual);
    // The negation of the value read at the start, not a value read back from the PLC.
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
    // Only false changes flags here. With true the caller must already have set the flag that
    // applies, because this method cannot know which of them is meant and just passes the news on.
    if (!value) {
        m_bProgHasUnsavedAggregatState = false;
        m_bProgHasUnsavedSetupChanges = false;
        m_bProgHasUnsavedPositions = false;
        m_bProgramListHasUnsavedChanges = false;
    }
    // The signal is held back until the home screen is initialized; the flags above are cleared in
    // any case.
    HMI::IHomeServices *home = homeServices();
    if (home && home->homeScreenInitialized())
        emit progHasUnsavedChanges(value);
}

// ---- bits and status words --------------------------------------------------------------

bool Util::CheckIfBitIsSet(unsigned int value, unsigned int mask)
{
    // True when every bit of the mask is set in the value. For value 0x5, mask 0x4 leaves 0 and
    // gives true, while mask 0x6 leaves 0x2 and gives false. A mask of 0 is true for any value.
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

// Reads the whole word, changes the given bits and writes it back, so the other bits keep their
// state. This touches the program variable; ApplyAggregatStatus() carries it on to the PLC.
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
    // Any one bit of the argument is enough here, unlike CheckIfBitIsSet(), which wants all of
    // them; 0 gives false.
    return (V::getProgramm_Aggregate_Status() & quint32(bit)) != 0;
}

bool Util::GetAggregat2Status(const Aggregat2Bit &bit)
{
    return (V::getProgramm_Aggregate_Status2() & quint32(bit)) != 0;
}

void Util::ToggleAggregatStatus(const AggregatBit &bit)
{
    // An argument with several bits is switched as a group: with 0x6 on a word of 0x2 the query is
    // true, so both bits are cleared.
    SetAggregatStatus(bit, !GetAggregatStatus(bit));
}

void Util::ToggleAggregat2Status(const Aggregat2Bit &bit)
{
    SetAggregat2Status(bit, !GetAggregat2Status(bit));
}

void Util::SetAggregateOff(int keepTrimmers)
{
    // The lighting is the exception: it is switched on while the aggregates below are cleared.
    set1(Agg000_MA_Beleuchtung, true);
    for (quint32 bit : {0x400u, 0x4u, 0x8u, 0x40u, 0x20u, 0x10u, 0x80u, 0x100u})
        clr1(bit);
    // These bits are cleared for keepTrimmers 0; any other value leaves them as they are, neither
    // set nor cleared.
    if (keepTrimmers == 0) {
        for (quint32 bit : {0x800u, 0x1000u, 0x2000u, 0x4000u, 0x40000u, 0x80000u})
            clr1(bit);
    }
    for (quint32 bit : {0x8000u, 0x100000u, 0x200000u, 0x1000000u, 0x400000u, 0x800000u, 0x2000000u})
        clr1(bit);
}

void Util::CacheAggregatStatus()
{
    // Both words are read before either is written, so the two program variables are filled from
    // one reading.
    m_wCacheAggrStatus = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv();
    m_wCacheAggrStatus2 = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv2();

    // Each word is written in its own try block, so a failure with the first does not stop the
    // second. An error is logged and shown to the user, and the method then carries on.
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
    // Takes a copy of both words first; the same copy is sent to the PLC, named in a log entry and
    // compared with the program below.
    m_wApplyAggrStatus = V::getProgramm_Aggregate_Status();
    m_wApplyAggrStatus2 = V::getProgramm_Aggregate_Status2();

    // A failed write is logged without a message box, and the comparison with the program still
    // follows.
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

    // With false the words go to the PLC, but the save variables and the unsaved flag stay
    // untouched.
    if (!markProgram)
        return;
    if (m_progCurrent) {
        V::setProgramm_Save_Nr(short(m_progCurrent->getNummer()));
        V::setProgramm_Save_Bezeichung1(m_progCurrent->getBezeichnung1());
        // Recomputed on every call, so the flag falls back to false once both words match the
        // program again. Without a current program it keeps its earlier value.
        m_bProgHasUnsavedAggregatState =
            m_progCurrent->getStatus() != m_wApplyAggrStatus || m_progCurrent->getStatus2() != m_wApplyAggrStatus2;
    }
    // Only the state "unsaved" is announced from here; a flag that falls back to false sends no
    // signal. The flag has to be set before this call, since setProgHasUnsavedChanges(true) sets
    // none.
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
    // With false this also drops the three flags of the program, not just the one of the list.
    // With true it only notifies, which is why the list flag is set separately afterwards.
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
    // The bit is asked from AppService each time, with no copy kept here; any nonzero answer
    // counts as set.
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
    // The cast selects the int overload. Without it the call would resolve to this method again
    // and never end.
    SetCmdVorwahlVonVisu(int(bit), on);
}

bool Util::CheckAggregatOption(unsigned int mask)
{
    // All bits of the mask must be set in the option word, so a combined mask asks for several
    // options at once. The conversion to quint32 turns a negative parameter into its bit pattern,
    // -1 into 0xFFFFFFFF, so the top bit can be tested too.
    return CheckIfBitIsSet(quint32(par(C::Par01, C::byPLC1_000_MA_KONF)), mask);
}

bool Util::CheckAggregatOption97(unsigned int mask)
{
    // The same test on another parameter word, as in the two methods below. The words are
    // independent, so a mask used with the wrong method gives an unrelated answer.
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
    // Needs all three: an automatic machine, the ER unit and its automatic height option. One
    // missing option makes the answer false.
    return opt(C::uiMask000_MA_AUTO_Option) && opt(C::uiMask044_ER_Option) && opt(C::uiMask044_ER_H_AUTO_Option);
}

bool Util::getAxisRZ_Used()
{
    // The RZ option alone is not enough: the V_MZ variant rules the axis out even on an automatic
    // machine.
    return opt(C::uiMask000_MA_AUTO_Option) && opt(C::uiMask050_RZ_Option) && !opt(C::uiMask050_RZ_V_MZ_Option);
}

bool Util::ER_Typ_2M()
{
    return opt(C::uiMask044_ER_2M_HWV1_Option);
}

bool Util::ER_Typ_2M_HWV2()
{
    // This variant is looked up through opt98, while the HWV1 variant above goes through opt.
    return opt98(C::uiMask044_ER_2M_HWV2_Option);
}

} // namespace CL_Home
