// The home screen's program side: the program lists, the transfer of a program to
// and from the PLC, the save and delete flows, and the last-value lists of the glue
// box and the alarm header.

#include "hmi/home/homescreen.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/home/programdata.h"
#include "hmi/home/selectedprogramindices.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QFile>
#include <QQmlEngine>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using Util = CL_Home::Util;
using V = HMI::VWVariables;
using C = Config::Constants;
using Program::Programm_kDrive;

// Shared by all instances and kept between loads: LoadProgramToPLC overwrites just the elements
// whose condition holds, then sends the whole array. The other elements go out with zero or the
// value an earlier load left in them.
qint32 CHomeScreen::arrdiDataVisu[CHomeScreen::ProgramBlockSize] = {};
// Tells the save dialog's answer handlers whose question was answered. While it is true, the next
// OK or Cancel goes to m_setup instead of the program list, and the handler then resets it.
bool CHomeScreen::m_bSetupSaveFlag = false;

namespace {

// These names are a contract with the page. The selected index, the ignore flag and the save icon
// are keys in m_controlPropertyMap, while the current program index is kept in m_data, so the two
// row values are stored separately.
const QString kSelectedIndex = QStringLiteral("m_listPrograms.SelectedIndex");
const QString kIgnoreModelIndexChange = QStringLiteral("IgnoreModelIndexChange");
const QString kCurrentProgramIndex = QStringLiteral("currentProgramIndex");
const QString kSaveIcon = QStringLiteral("m_saveIcon_Aktive");
const QString kProgramBlock = QString::fromLatin1(HMI::PlcTag::arDataVisu);

// Deleting and moving programs is reserved to this operator level.
constexpr int kProgramEditLevel = 200;

// Each program type has its own list file, and both LoadProgramList and SaveProgramList get the
// path here, so a type is read from and written to the same place. An unknown type yields an empty
// path.
QString programListPath(int type)
{
    switch (type) {
    case Program::ProgTyp_Rolle_1:
        return C::strPROG_PATH1;
    case Program::ProgTyp_Rolle_3:
        return C::strPROG_PATH2;
    case Program::ProgTyp_Stab_1:
        return C::strPROG_PATH3;
    case Program::ProgTyp_Stab_10:
        return C::strPROG_PATH4;
    default:
        return QString();
    }
}

// ---- the program block ----------------------------------------------------------------

// When a block element is sent; the conditions are taken once per load.
enum class BlockCondition {
    // The enumerators double as indices into the array of results in LoadProgramToPLC, which is
    // sized from GlueBox. GlueBox must therefore stay the last one, and the values must stay
    // consecutive from 0.
    Always,
    WorkpieceHeight, // automatic machine without the pressure beam's motor
    Fence, // fence axis: second axis controller or a 2017 machine, fence option, no fence motor
    Grooving, // the grooving axis is in use
    CornerRoundingH, // horizontal corner rounding axis
    HotAirUnit, // option word 98: hot-air edge unit
    GlueBox, // option word 98: glue box
};

// One row of the transfer table: which element is filled, from which getter, and when. The getter
// is a member pointer, so it must be const and return exactly qint32; another return type does not
// compile here.
struct BlockElement
{
    // Position in arrdiDataVisu. The PLC reads the block by position, so a changed index sends the
    // value to a different element there.
    int index;
    qint32 (Programm_kDrive::*get)() const;
    BlockCondition condition;
};

// Elements 2, 39, 48 and 49 are never written; element 50 is the load request.
const BlockElement kProgramBlockElements[] = {
    {0, &Programm_kDrive::getKantenTyp, BlockCondition::Always},
    {1, &Programm_kDrive::getNummer, BlockCondition::Always},
    {3, &Programm_kDrive::getWerkstueckhoehe, BlockCondition::WorkpieceHeight},
    {4, &Programm_kDrive::getKantenstaerke, BlockCondition::Always},
    {5, &Programm_kDrive::getLinealVerstellmotor, BlockCondition::Fence},
    {6, &Programm_kDrive::getFuegefraesenKorrekturNachlauf, BlockCondition::Always},
    {7, &Programm_kDrive::getKantenzufuehrungKorrekturNachlauf, BlockCondition::Always},
    {8, &Programm_kDrive::getSchlagschereKorrektur, BlockCondition::Always},
    {9, &Programm_kDrive::getAnpresseinheitKorrekturVorne, BlockCondition::Always},
    {10, &Programm_kDrive::getAnpresseinheitKorrekturHinten, BlockCondition::Always},
    {11, &Programm_kDrive::getAnpresseinheitKorrektur, BlockCondition::Always},
    {12, &Programm_kDrive::getKappenKorrekturNachlauf, BlockCondition::Always},
    {13, &Programm_kDrive::getFraeserTyp, BlockCondition::Always},
    {14, &Programm_kDrive::getKombiBuendigObenHorz, BlockCondition::Always},
    {15, &Programm_kDrive::getKombiBuendigObenVert, BlockCondition::Always},
    {16, &Programm_kDrive::getKombiRadiusObenHorz, BlockCondition::Always},
    {17, &Programm_kDrive::getKombiRadiusObenVert, BlockCondition::Always},
    {18, &Programm_kDrive::getKombiBuendigUntenHorz, BlockCondition::Always},
    {19, &Programm_kDrive::getKombiBuendigUntenVert, BlockCondition::Always},
    {20, &Programm_kDrive::getKombiRadiusUntenHorz, BlockCondition::Always},
    {21, &Programm_kDrive::getKombiRadiusUntenVert, BlockCondition::Always},
    {22, &Programm_kDrive::getRadienziehObenHorz, BlockCondition::Always},
    {23, &Programm_kDrive::getRadienziehObenVert, BlockCondition::Always},
    {24, &Programm_kDrive::getRadienziehUntenHorz, BlockCondition::Always},
    {25, &Programm_kDrive::getRadienziehUntenVert, BlockCondition::Always},
    {26, &Programm_kDrive::getEckenrundenKorrekturVorne, BlockCondition::Always},
    {27, &Programm_kDrive::getEckenrundenKorrVorneObenRetour, BlockCondition::Always},
    {28, &Programm_kDrive::getEckenrundenKorrekturHinten, BlockCondition::Always},
    {29, &Programm_kDrive::getEckenrundenKorrHintenUntenRetour, BlockCondition::Always},
    {30, &Programm_kDrive::getFlaechenziehObenVorne, BlockCondition::Always},
    {31, &Programm_kDrive::getFlaechenziehObenHinten, BlockCondition::Always},
    {32, &Programm_kDrive::getFlaechenziehUntenVorne, BlockCondition::Always},
    {33, &Programm_kDrive::getFlaechenziehUntenHinten, BlockCondition::Always},
    {34, &Programm_kDrive::getNutenHorizontalNuttiefe, BlockCondition::Grooving},
    {35, &Programm_kDrive::getEckenrundenHoriz, BlockCondition::CornerRoundingH},
    {36, &Programm_kDrive::getNutenVertikalNuttiefe, BlockCondition::Grooving},
    {37, &Programm_kDrive::getOption4, BlockCondition::Always},
    {38, &Programm_kDrive::getOption5, BlockCondition::Always},
    {40, &Programm_kDrive::getLeimbeckenKorrekturVorne, BlockCondition::Always},
    {41, &Programm_kDrive::getLeimbeckenKorrekturHinten, BlockCondition::Always},
    {42, &Programm_kDrive::getEckenrundenHorizUnten, BlockCondition::CornerRoundingH},
    {43, &Programm_kDrive::getTavrinSollTemp, BlockCondition::HotAirUnit},
    {44, &Programm_kDrive::getTavrinAggTemp, BlockCondition::HotAirUnit},
    {45, &Programm_kDrive::getTavrinSollVentil, BlockCondition::HotAirUnit},
    {46, &Programm_kDrive::getGlueBoxPowerPreHeatingZone, BlockCondition::GlueBox},
    {47, &Programm_kDrive::getGlueBoxPowerFinalHeatingZone, BlockCondition::GlueBox},
};

// Looks at the machine's options and components, not at the program, so the answer is the same for
// each element that shares a condition. A value outside the enumeration counts as not fulfilled.
bool blockConditionHolds(BlockCondition condition)
{
    switch (condition) {
    case BlockCondition::Always:
        return true;
    case BlockCondition::WorkpieceHeight:
        return Util::CheckAggregatOption(C::uiMask000_MA_AUTO_Option)
            && !Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option);
    case BlockCondition::Fence: {
        Hardware::ElectronicComponent::AvialableComponents second = Hardware::ElectronicComponent::AchsRegler_2;
        Hardware::ElectronicComponent *controller =
            Hardware::ElectronicComponentContainer::Get(false)->getComponent(second);
        // The component lookup may yield no controller, hence the null check before
        // isBuiltInMachine. The 2017 machine type counts as having the axis even without that
        // controller.
        const bool axis = (controller && controller->isBuiltInMachine()) || Util::getMA_TYP_ossirak60xx_2017();
        return axis && Util::CheckAggregatOption(C::uiMask040_FA_Option)
            && !Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option);
    }
    case BlockCondition::Grooving:
        return Util::getAxisNuten_Used();
    case BlockCondition::CornerRoundingH:
        return Util::CheckAggregatOption(C::uiMask044_ER_H_AUTO_Option);
    case BlockCondition::HotAirUnit:
        return Util::CheckAggregatOption98(C::uiMask020_LW_Tavrin_Option);
    case BlockCondition::GlueBox:
        return Util::CheckAggregatOption98(C::uiMask021_GB_Option);
    }
    return false;
}

// ---- the read-back ----------------------------------------------------------------------

#define PLC_MA(name) V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_##name()
// The two axis positions lie beside the V_Maschine group, not inside it, so this macro builds the
// accessor name without that part. Both macros are undefined again right after the table.
#define PLC_AXIS(name) V::getCh1_ELxx_PLC_Application_GV_VISU_##name()

QString editText(const char *name)
{
    return AppService::getValue(QLatin1String(name)).toString();
}

// One step of the read-back from the machine, in the order of the record keys.
using ReadBackStep = void (*)(Programm_kDrive *);

// Steps are lambdas without captures, as only those convert to the plain function pointer type;
// all they can use is the record and global PLC state. No step sets the program number, so a new
// record must be given its number by the caller.
const ReadBackStep kReadBackSteps[] = {
    [](Programm_kDrive *p) { p->setKantenTyp(quint8(PLC_MA(Prog_byKantentyp))); },
    [](Programm_kDrive *p) { p->setStatus(PLC_MA(Ma000_Ma_Cmd_dwAggregateAktiv)); },
    [](Programm_kDrive *p) { p->setStatus2(PLC_MA(Ma000_Ma_Cmd_dwAggregateAktiv2)); },
    [](Programm_kDrive *p) { p->setLeimbeckenKorrekturVorne(PLC_MA(Ag020_LB_diKorrekturVorne)); },
    [](Programm_kDrive *p) { p->setLeimbeckenKorrekturHinten(PLC_MA(Ag020_LB_diKorrekturHinten)); },
    [](Programm_kDrive *p) { p->setFuegefraesenKorrekturNachlauf(PLC_MA(Ag040_FA_diKorrekturStrPktHinten)); },
    [](Programm_kDrive *p) { p->setKantenzufuehrungKorrekturNachlauf(PLC_MA(Ag015_KZ_diKorrekturStrPktNachlauf)); },
    [](Programm_kDrive *p) { p->setSchlagschereKorrektur(PLC_MA(Ag030_SS_diKorrekturStrPktEIN)); },
    [](Programm_kDrive *p) { p->setAnpresseinheitKorrekturVorne(PLC_MA(Ag022_AP_diKorrekturStrPktVorne)); },
    [](Programm_kDrive *p) { p->setAnpresseinheitKorrekturHinten(PLC_MA(Ag022_AP_diKorrekturStrPktHinten)); },
    // The end trimming's own trailing correction, apart from the jointing unit's.
    [](Programm_kDrive *p) { p->setKappenKorrekturNachlauf(PLC_MA(Ag031_KA_diKorrekturStrPktHinten)); },
    [](Programm_kDrive *p) { p->setEckenrundenKorrekturVorne(PLC_MA(Ag044_ER_diKorrekturStrPktVorne)); },
    [](Programm_kDrive *p) { p->setEckenrundenKorrVorneObenRetour(PLC_MA(Ag044_ER_diKorrVorneObenRetour)); },
    [](Programm_kDrive *p) { p->setEckenrundenKorrekturHinten(PLC_MA(Ag044_ER_diKorrekturStrPktHinten)); },
    [](Programm_kDrive *p) { p->setEckenrundenKorrHintenUntenRetour(PLC_MA(Ag044_ER_diKorrHintenUntenRetour)); },
    [](Programm_kDrive *p) { p->setFlaechenziehObenVorne(PLC_MA(Ag051_FZ_diKorrekturStrPktObenVorne)); },
    [](Programm_kDrive *p) { p->setFlaechenziehObenHinten(PLC_MA(Ag051_FZ_diKorrekturStrPktObenHinten)); },
    [](Programm_kDrive *p) { p->setFlaechenziehUntenVorne(PLC_MA(Ag051_FZ_diKorrekturStrPktUntenVorne)); },
    [](Programm_kDrive *p) { p->setFlaechenziehUntenHinten(PLC_MA(Ag051_FZ_diKorrekturStrPktUntenHinten)); },
    [](Programm_kDrive *p) { p->setBezeichnung1(editText("Programm.Edit.Bezeichnung1")); },
    [](Programm_kDrive *p) { p->setBezeichnung2(editText("Programm.Edit.Bezeichnung2")); },
    [](Programm_kDrive *p) { p->setHersteller(editText("Programm.Edit.Hersteller")); },
    [](Programm_kDrive *p) { p->setArtikelNr(editText("Programm.Edit.ArtikelNr")); },
    [](Programm_kDrive *p) { p->setTavrinSollTemp(PLC_MA(Ag020_LW_diTavrinTempDuese)); },
    [](Programm_kDrive *p) { p->setTavrinAggTemp(PLC_MA(Ag020_LW_diTavrinTempLufterhitzer)); },
    [](Programm_kDrive *p) { p->setTavrinSollVentil(quint16(PLC_MA(Ag020_LW_wLufterhitzerDurchflussSoll))); },
    [](Programm_kDrive *p) { p->setGlueBoxPowerPreHeatingZone(PLC_MA(Ag021_GB_diTargetPowerPreHeatingZone)); },
    [](Programm_kDrive *p) { p->setGlueBoxPowerFinalHeatingZone(PLC_MA(Ag021_GB_diTargetPowerFinalHeatingZone)); },
    [](Programm_kDrive *p) { p->setKantenstaerke(PLC_MA(Ag015_KZ_diVisuKantenstaerkeSoll)); },
    [](Programm_kDrive *p) { p->setWerkstueckhoehe(PLC_AXIS(V_AxisHoeh_diVisuPositionSoll)); },
    [](Programm_kDrive *p) { p->setLinealVerstellmotor(PLC_AXIS(V_AxisLine_diVisuPositionSoll)); },
    [](Programm_kDrive *p) { p->setFraeserTyp(quint8(PLC_MA(Prog_byFraesertyp))); },
    [](Programm_kDrive *p) { p->setAnpresseinheitKorrektur(PLC_MA(Ag022_AP_diKorrVMotor)); },
    [](Programm_kDrive *p) { p->setKombiRadiusObenHorz(PLC_MA(Ag043_KF_diKorrVMotorRadiusObenHor)); },
    [](Programm_kDrive *p) { p->setKombiRadiusObenVert(PLC_MA(Ag043_KF_diKorrVMotorRadiusObenVert)); },
    [](Programm_kDrive *p) { p->setKombiRadiusUntenHorz(PLC_MA(Ag043_KF_diKorrVMotorRadiusUntenHor)); },
    [](Programm_kDrive *p) { p->setKombiRadiusUntenVert(PLC_MA(Ag043_KF_diKorrVMotorRadiusUntenVert)); },
    [](Programm_kDrive *p) { p->setKombiBuendigObenHorz(PLC_MA(Ag043_KF_diKorrVMotorBuendigObenHor)); },
    [](Programm_kDrive *p) { p->setKombiBuendigObenVert(PLC_MA(Ag043_KF_diKorrVMotorBuendigObenVert)); },
    [](Programm_kDrive *p) { p->setKombiBuendigUntenHorz(PLC_MA(Ag043_KF_diKorrVMotorBuendigUntenHor)); },
    [](Programm_kDrive *p) { p->setKombiBuendigUntenVert(PLC_MA(Ag043_KF_diKorrVMotorBuendigUntenVert)); },
    [](Programm_kDrive *p) { p->setRadienziehObenHorz(PLC_MA(Ag050_RZ_diKorrVMotorObenHor)); },
    [](Programm_kDrive *p) { p->setRadienziehObenVert(PLC_MA(Ag050_RZ_diKorrVMotorObenVert)); },
    [](Programm_kDrive *p) { p->setRadienziehUntenHorz(PLC_MA(Ag050_RZ_diKorrVMotorUntenHor)); },
    [](Programm_kDrive *p) { p->setRadienziehUntenVert(PLC_MA(Ag050_RZ_diKorrVMotorUntenVert)); },
    [](Programm_kDrive *p) {
        // Without a grooving axis the record gets 0 and not whatever the PLC variable holds. On
        // such a machine, saving therefore replaces a groove depth stored earlier in the program
        // with 0.
        p->setNutenHorizontalNuttiefe(Util::getAxisNuten_Used() ? PLC_MA(Ag045_NU_diHorizVisuNuttiefeSoll) : 0);
    },
    [](Programm_kDrive *p) {
        p->setNutenVertikalNuttiefe(Util::getAxisNuten_Used() ? PLC_MA(Ag045_NU_diVertVisuNuttiefeSoll) : 0);
    },
    [](Programm_kDrive *p) {
        // The same rule as for the grooving depths: without the horizontal corner rounding option
        // the record is given 0. The load side uses the same option bit to decide whether elements
        // 35 and 42 are filled.
        p->setEckenrundenHoriz(
            Util::CheckAggregatOption(C::uiMask044_ER_H_AUTO_Option) ? PLC_MA(Ag044_ER_diKorrVMotorHor) : 0);
    },
    [](Programm_kDrive *p) {
        p->setEckenrundenHorizUnten(
            Util::CheckAggregatOption(C::uiMask044_ER_H_AUTO_Option) ? PLC_MA(Ag044_ER_diKorrVMotorHorUnten) : 0);
    },
};

#undef PLC_MA
#undef PLC_AXIS

} // namespace

// ---- transfer to and from the PLC ----------------------------------------------------------

void CHomeScreen::LoadProgramToPLC(Programm_kDrive *program)
{
    // Sends one record in three parts: single machine variables, the designation and option texts,
    // and the numeric block. The block has to go last because its final element makes the PLC take
    // the program over, and by then the other values must have been written.
    if (!program)
        return;
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv(program->getStatus());
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwAggregateAktiv2(program->getStatus2());
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll(program->getKantenstaerke());

    // Seven slots, 0 for Always to 6 for GlueBox. Each condition is evaluated once here, so all
    // elements that share it are treated alike within a load and the options are not queried again
    // for every table row.
    bool holds[int(BlockCondition::GlueBox) + 1];
    for (int c = 0; c <= int(BlockCondition::GlueBox); ++c)
        holds[c] = blockConditionHolds(BlockCondition(c));
    // The getter is called through its member pointer. If a condition does not hold, the element
    // is skipped, not cleared: without the glue box option, elements 46 and 47 keep what the array
    // already contained.
    for (const BlockElement &element : kProgramBlockElements)
        if (holds[int(element.condition)])
            arrdiDataVisu[element.index] = (program->*element.get)();
    arrdiDataVisu[50] = 1;

    // The block carries integers only, so the texts travel as separate values. SaveProgramFromPLC
    // reads these same four Edit texts back, which makes them the place where a changed
    // designation is picked up.
    AppService::setValue(QStringLiteral("Programm.Edit.Bezeichnung1"), program->getBezeichnung1());
    AppService::setValue(QStringLiteral("Programm.Edit.Bezeichnung2"), program->getBezeichnung2());
    AppService::setValue(QStringLiteral("Programm.Edit.Hersteller"), program->getHersteller());
    AppService::setValue(QStringLiteral("Programm.Edit.ArtikelNr"), program->getArtikelNr());
    AppService::setValue(QStringLiteral("Programm.Edit.Option1"), program->getNutenHorizontalNuttiefe());
    AppService::setValue(QStringLiteral("Programm.Edit.Option3"), program->getNutenVertikalNuttiefe());

    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup(false);

    // Element by element in index order: the PLC takes the program when element 50,
    // the last, becomes 1.
    QList<QVariant> block;
    // The block always has ProgramBlockSize entries, in array order, including elements that were
    // not filled for this program, so that each value keeps its position.
    block.reserve(ProgramBlockSize);
    for (qint32 value : arrdiDataVisu)
        block.append(int(value));
    AppService::setValueList(kProgramBlock, block);
}

// The reverse of LoadProgramToPLC: runs every step of the table on the given record and returns
// the same pointer. It changes the record in memory only; the file is written by SaveProgramList.
// A null program is passed through as null, which SaveCurrentProgram relies on when no program is
// current.
Programm_kDrive *CHomeScreen::SaveProgramFromPLC(Programm_kDrive *program)
{
    if (!program)
        return nullptr;
    for (ReadBackStep step : kReadBackSteps)
        step(program);
    return program;
}

// ---- program lists ---------------------------------------------------------------------------

void CHomeScreen::deleteAllPrograms()
{
    // The rows are copied before the list is cleared, since the loop still needs the entries to
    // reach their records. The entries are left to the list, while the records are freed here.
    const QList<ProgramData *> entries = m_programList.rowsAs<ProgramData>();
    m_programList.clear();
    for (ProgramData *entry : entries) {
        // Both pointers to the record are dropped before it is deleted. Otherwise
        // Util::m_progCurrent, or an entry still held by the page, would refer to freed memory.
        Programm_kDrive *record = entry->program();
        if (record && record == Util::m_progCurrent)
            Util::m_progCurrent = nullptr;
        entry->setProgram(nullptr);
        // The page may still hold the entry until it fetches the list again: the
        // list frees it once no view can reach it.
        delete record;
    }
}

// Replaces the list with the file's content for one type, selects the program last used for that
// type and reports the new list. All old records are deleted, so edits not yet saved are lost;
// callers that can meet unsaved edits ask first.
void CHomeScreen::LoadProgramList(Program::ProgrammTyp type)
{
    deleteAllPrograms();
    m_programType = type;

    const QList<Programm_kDrive *> records = Common::GenericParser<Programm_kDrive>::Read(programListPath(type));
    // The entry copies number and designations for display and also holds the record itself. The
    // record stays allocated until deleteAllPrograms or deleteProgramList deletes it.
    for (Programm_kDrive *record : records)
        m_programList.append(
            new ProgramData(record->getNummer(), record->getBezeichnung1(), record->getBezeichnung2(), record, this));
    if (!m_programList.isEmpty())
        listProgramsSort();

    // The old row has to be read before the new one is stored at the end, as the comparison below
    // depends on it. A key that was never set reads as 0.
    const int previous = m_controlPropertyMap.value(kSelectedIndex).toInt();
    const int row = SelectProgramFromId(GetLastUsedProgNr(type));
    emit programDataChanged();

    // The page reports only a changed row.
    if (row == previous)
        m_listPrograms_SelectedIndexChanged(row);

    // Cleared after the selection above, so the freshly loaded list starts without unsaved
    // changes, whatever was pending for the old one.
    m_homeUtil.setProgHasUnsavedChanges(false);
    m_controlPropertyMap.insert(kSelectedIndex, row);
}

void CHomeScreen::reloadCurrentProgramList()
{
    // Rereads the file for the type already shown. Pointers to records or entries taken before
    // this call must not be used after it.
    LoadProgramList(Program::ProgrammTyp(m_programType));
}

// Writes the records in list order, not the entries, so a change made only to an entry's own
// number is not what this function hands to the writer. Returns false after showing an error if
// the file cannot be written.
bool CHomeScreen::SaveProgramList(Program::ProgrammTyp type)
{
    QList<Programm_kDrive *> records;
    records.reserve(m_programList.size());
    for (ProgramData *entry : m_programList.rowsAs<ProgramData>())
        records.append(entry->program());
    const QString path = programListPath(type);
    if (!Common::GenericParser<Programm_kDrive>::Write(path, records)) {
        // The list and the unsaved flags stay, so the operator can save again.
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path));
        return false;
    }
    m_homeUtil.setProgHasUnsavedChanges(false);
    return true;
}

void CHomeScreen::listProgramsSort()
{
    // Orders the rows by program number. The sort works on a copy that then replaces the list's
    // rows in one step, and it is stable, so programs with equal numbers keep the order they had
    // in the file. Fewer than two rows need no sorting.
    if (m_programList.size() < 2)
        return;
    QList<QObject *> rows = m_programList.rows();
    std::stable_sort(rows.begin(), rows.end(), [](const QObject *a, const QObject *b) {
        return static_cast<const ProgramData *>(a)->number() < static_cast<const ProgramData *>(b)->number();
    });
    m_programList.replace(rows);
}

// Returns the lowest free number from 1 to 199. With 1, 2 and 4 in use it returns 3, so gaps left
// by deleted programs are filled first. The result is -1 when no number is free, and the caller
// must check for that.
int CHomeScreen::GetNextProgNummer()
{
    QSet<int> used;
    for (const ProgramData *entry : m_programList.rowsAs<ProgramData>())
        used.insert(entry->number());
    for (int number = 1; number < 200; ++number)
        if (!used.contains(number))
            return number;
    return -1;
}

// Finds the first row whose record has the number and stores it as the current program index. If
// no record matches, -1 is stored and returned; m_listPrograms_SelectedIndexChanged ignores such a
// row, so no program is loaded.
int CHomeScreen::SelectProgramFromId(int number)
{
    int row = -1;
    for (int i = 0; i < m_programList.size() && row < 0; ++i)
        if (const Programm_kDrive *candidate = programAt(i)->program())
            if (candidate->getNummer() == number)
                row = i;
    m_data.insert(kCurrentProgramIndex, row);
    return row;
}

QList<QObject *> CHomeScreen::getProgramList()
{
    return m_programList.fetch();
}

ProgramData *CHomeScreen::programAt(int i) const
{
    // Does not check the index, so callers must keep it within the list. The cast is unchecked too
    // and holds because this file appends nothing but ProgramData objects to the list.
    return static_cast<ProgramData *>(m_programList.at(i));
}

// Needs a current program; both callers test Util::m_progCurrent first. The fromList argument is
// remembered because the answer arrives later in a separate handler, which uses it to decide
// whether to call m_Programme_MouseDown.
void CHomeScreen::askSaveBeforeLeaving(bool fromList)
{
    V::setProgramm_Save_Nr(short(Util::m_progCurrent->getNummer()));
    V::setProgramm_Save_Bezeichung1(Util::m_progCurrent->getBezeichnung1());
    m_bSaveDialogFromList = fromList;
    showProgramSaveDialog();
}

// Makes the chosen row the current program: loads it into the PLC, remembers its number and
// refreshes the save icon. With unsaved edits it only asks and returns, and the old program stays
// current so that a save still writes the edits into the right record. Rows outside the list,
// including -1, are ignored.
void CHomeScreen::m_listPrograms_SelectedIndexChanged(int index)
{
    if (index < 0 || index >= m_programList.size())
        return;
    m_data.insert(kCurrentProgramIndex, index);

    if (Util::m_progCurrent) {
        V::setProgramm_Save_Nr(short(Util::m_progCurrent->getNummer()));
        V::setProgramm_Save_Bezeichung1(Util::m_progCurrent->getBezeichnung1());
        if (Util::getProgHasUnsavedChanges()) {
            // Ask first; the answer's reload selects the chosen program.
            m_bSaveDialogFromList = false;
            showProgramSaveDialog();
            // Stored although the selection has not changed yet: LoadProgramList looks up the last
            // used number, so this is how the chosen row survives until the dialog is answered.
            SetLastUsedProgNr(Program::ProgrammTyp(m_programType), programAt(index)->number());
            return;
        }
    }

    Programm_kDrive *program = programAt(index)->program();
    Util::m_progCurrent = program;
    // Must come before the load, because element 0 of the block is taken from this field. It makes
    // the edge type sent match the list the program was picked from.
    program->setKantenTyp(m_programType);
    LoadProgramToPLC(program);
    Util::CacheAggregatStatus();
    SetLastUsedProgNr(Program::ProgrammTyp(m_programType), program->getNummer());
    m_setupWindowOpen = false;
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup(false);
    Util::CheckAggregatConstraints();
    CheckColorSave();
}

// Steps through the four program types with wrap-around and loads the list of the new type. It
// does nothing while the PLC reports setup mode, and with unsaved edits it asks first and leaves
// the type as it is.
void CHomeScreen::m_pb_Programme_MouseDown(int posX, int posY)
{
    Q_UNUSED(posY)
    if (V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup())
        return;
    if (Util::m_progCurrent && Util::getProgHasUnsavedChanges()) {
        askSaveBeforeLeaving(true);
        return;
    }
    const int step = m_programTypeStep % 4;
    // A press right of 154 steps forward, any other steps back; adding 3 modulo 4 is a step back
    // without going negative. From step 0 the left side gives 3, and from step 3 the right side
    // gives 0.
    const quint8 type = quint8(posX > 154 ? (step + 1) % 4 : (step + 3) % 4);
    m_programTypeStep = type;
    V::setProgramm_Aggregate_015_Programmquint8(type);
    m_programType = type;
    enableTavrin();
    LoadProgramList(Program::ProgrammTyp(type));
    SetLastUsedProgType(Program::ProgrammTyp(type));
}

// Loads the list of the type held in m_programTypeStep without stepping on. The answer handlers of
// the save dialog call it too. A step above 3 is limited to 3, the highest step the type buttons
// can produce.
void CHomeScreen::m_Programme_MouseDown()
{
    if (m_programTypeStep > 3)
        m_programTypeStep = 3;
    AppService::setValue(QStringLiteral("Programm.Aggregate.015_Programm"), int(m_programTypeStep));
    m_programType = m_programTypeStep;
    LoadProgramList(Program::ProgrammTyp(m_programType));
    SetLastUsedProgType(Program::ProgrammTyp(m_programType));
}

// Gate for the operations that change the list. The level must be equal or higher; a refusal is
// only logged, with the function name passed in, and the caller has to leave on false.
bool CHomeScreen::userLevelReaches(int level, const char *function)
{
    const int current = m_userManagement.currentUserGroupLevel();
    if (current >= level)
        return true;
    HMI::CExceptionLog::writeMemory(QStringLiteral("CHomeScreen::%1 refused: needs user level %2, current level %3")
                                        .arg(QLatin1String(function))
                                        .arg(level)
                                        .arg(current));
    return false;
}

// Moves a program by exchanging its number with the neighbour's. If rows 1 and 2 hold numbers 5
// and 8, moving row 2 up gives it 5 and the other 8, so the list is still sorted after the swap.
// An unknown direction or an index at the edge moves nothing, but the list is saved all the same.
bool CHomeScreen::moveProgramList(QString direction, int index)
{
    if (!userLevelReaches(kProgramEditLevel, "moveProgramList"))
        return false;
    if (Util::m_progCurrent && Util::getProgHasUnsavedChanges()) {
        askSaveBeforeLeaving(true);
        return false;
    }

    const int count = m_programList.size();
    int other = -1;
    if (direction == QLatin1String("up") && index > 0 && index < count)
        other = index - 1;
    else if (direction == QLatin1String("down") && index >= 0 && index < count - 1)
        other = index + 1;
    if (other >= 0) {
        ProgramData *moved = programAt(index);
        ProgramData *neighbour = programAt(other);
        const qint32 movedNumber = moved->number();
        const qint32 neighbourNumber = neighbour->number();
        // The number exists twice, in the entry and in the record, and both have to change
        // together: GetNextProgNummer reads the entry, whereas SelectProgramFromId and the saved
        // file use the record.
        moved->setNumber(neighbourNumber);
        moved->program()->setNummer(neighbourNumber);
        neighbour->setNumber(movedNumber);
        neighbour->program()->setNummer(movedNumber);
        QList<QObject *> rows = m_programList.rows();
        rows.swapItemsAt(index, other);
        m_programList.replace(rows);
        // The next reload selects the same program under its new number.
        if (Util::m_progCurrent)
            SetLastUsedProgNr(Program::ProgrammTyp(m_programType), Util::m_progCurrent->getNummer());
    }
    SaveCurrentProgram();
    return true;
}

// Removes one program from memory; the file changes with the next save. The last remaining program
// cannot be deleted, since at least two rows are required. An index outside the list removes
// nothing, yet the list is marked as changed in every case.
void CHomeScreen::deleteProgramList(int index)
{
    if (m_programList.size() >= 2 && index >= 0 && index < m_programList.size()) {
        ProgramData *entry = programAt(index);
        QList<QObject *> rows = m_programList.rows();
        rows.removeAt(index);
        m_programList.replace(rows);
        Programm_kDrive *record = entry->program();
        if (record && record == Util::m_progCurrent)
            Util::m_progCurrent = nullptr;
        // The entry may outlive its record because the page can still hold it, so its pointer is
        // cleared before the record is deleted.
        entry->setProgram(nullptr);
        delete record;
        // The page lets go of the entry before the list frees it.
        emit programDataChanged();
    }
    Util::SetProgListHasUnsavedChanges(true);
}

// Takes the edited designations over into the current row's entry and saves the list.
void CHomeScreen::setProgramBezListe()
{
    const QVariant stored = m_data.value(kCurrentProgramIndex);
    const int row = stored.isValid() ? stored.toInt() : -1;
    if (row >= 0 && row < m_programList.size() && Util::m_progCurrent) {
        ProgramData *entry = programAt(row);
        entry->setDescription(V::getProgramm_Edit_Bezeichnung1());
        entry->setDescription2(V::getProgramm_Edit_Bezeichnung2());
        SaveProgramList(Program::ProgrammTyp(m_programType));
        emit programDataChanged();
        // Has to follow SaveProgramList, which clears this flag when the write succeeds. Set
        // earlier, the mark would be lost.
        m_homeUtil.setProgHasUnsavedChanges(true);
    }
    m_controlPropertyMap.insert(QStringLiteral("m_pb020_LW_Heizung.open"), false);
}

// Follows the program's flag alone. CheckColorSave also lights the icon for a changed list, so the
// two can differ after a deletion.
void CHomeScreen::onprogHasUnsavedChanges(bool unsavedChanges)
{
    m_controlPropertyMap.insert(kSaveIcon, unsavedChanges);
}

void CHomeScreen::CheckColorSave()
{
    m_controlPropertyMap.insert(kSaveIcon, Util::getProgHasUnsavedChanges() || Util::getProgListHasUnsavedChanges());
}

// Enables the control for all types except the two Stab types; an open setup window enables it for
// those as well. Otherwise the control is disabled and its preselection in the PLC is withdrawn.
void CHomeScreen::enableTavrin()
{
    const bool stripEdge = m_programType == Program::ProgTyp_Stab_1 || m_programType == Program::ProgTyp_Stab_10;
    if (m_setupWindowOpen || !stripEdge) {
        m_controlPropertyMap.insert(QStringLiteral("TavrinRect.Enabled"), true);
        return;
    }
    m_controlPropertyMap.insert(QStringLiteral("TavrinRect.Enabled"), false);
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp();
    // Read, clear one bit, write back: the word holds further preselections, which the inverted
    // mask leaves as they were.
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp(word
                                                                                     & ~C::byMask020_LW_Tavrin_Aktiv);
}

// ---- the remembered program of each type ("LastProgramID") ----------------------------------

void CHomeScreen::ensureSelectedProgramIndices()
{
    // Creates the object on first use from the configuration entry, and the functions below call
    // this before touching it. The screen becomes its parent, so it is destroyed together with the
    // screen.
    if (m_selectedProgramIndices)
        return;
    const QString text = Config::Configuration::getValues().value(QStringLiteral("LastProgramID"));
    SelectedProgramIndices prototype;
    m_selectedProgramIndices = prototype.Parse(text);
    m_selectedProgramIndices->setParent(this);
}

int CHomeScreen::GetLastUsedProgType()
{
    ensureSelectedProgramIndices();
    return m_selectedProgramIndices->lastProgramType();
}

// Changes the object in memory only. The configuration file is written by SetLastUsedProgNr.
void CHomeScreen::SetLastUsedProgType(Program::ProgrammTyp type)
{
    ensureSelectedProgramIndices();
    m_selectedProgramIndices->setLastProgramType(type);
}

int CHomeScreen::GetLastUsedProgNr(Program::ProgrammTyp type)
{
    ensureSelectedProgramIndices();
    // A side effect of the lookup: the step of the type buttons is brought in line with the type
    // on display. Since LoadProgramList calls this, the next press on a button starts from the
    // list just loaded.
    m_programTypeStep = quint8(m_programType);
    return m_selectedProgramIndices->GetIndex(type);
}

void CHomeScreen::SetLastUsedProgNr(Program::ProgrammTyp type, int number)
{
    ensureSelectedProgramIndices();
    m_selectedProgramIndices->SetIndex(type, number);
    // The whole map is read, one entry changed and the map set again, so the other settings are
    // kept. Write runs on every call, which means each selected program is remembered at once.
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(QStringLiteral("LastProgramID"), m_selectedProgramIndices->ToString());
    Config::Configuration::setValues(values);
    Config::Configuration::Write();
}

// ---- save and delete flows ------------------------------------------------------------------

void CHomeScreen::showProgramSaveDialog()
{
    // Fills the save dialog with the current program's number and designation and opens it. The
    // answer arrives later in onSaveScreenDialogResultOk or onSaveScreenDialogResultCancel.
    // Without a current program no dialog appears.
    Programm_kDrive *current = Util::m_progCurrent;
    if (!current)
        return;
    m_saveScreen.controlPropertyData()->insert(QStringLiteral("varOut1.VWItem.Value"), int(current->getNummer()));
    m_saveScreen.controlPropertyData()->insert(QStringLiteral("varIn_Bezeichnung.VWItem.Value"),
                                               current->getBezeichnung1());
    V::setProgramm_Save_Nr(short(current->getNummer()));
    // Offers the designation from the edit field rather than the record's, which replaces the
    // value that callers wrote here just before.
    V::setProgramm_Save_Bezeichung1(V::getProgramm_Edit_Bezeichnung1());
    m_saveScreen.enableNewOption(true);
    m_window.showAskSaveProgramScreen();
    // The unsaved flags stay until an answer is processed: a dialog closed without
    // an answer leaves the edits pending and the save icon lit.
}

// Reads the PLC values into the current record, then writes the full list. With no current program
// the first step does nothing and the list is still written, which is how a deletion of the
// current program reaches the file. Returns false if the write failed.
bool CHomeScreen::SaveCurrentProgram()
{
    SaveProgramFromPLC(Util::m_progCurrent);
    return SaveProgramList(Program::ProgrammTyp(m_programType));
}

// Handles OK in the save dialog, either by overwriting the current program or by adding a new one
// from the PLC values. onDeleteConfirmed also calls it to write the list after a deletion. The
// ignore flag for the page is set while the list is rebuilt and cleared at the end.
void CHomeScreen::onSaveScreenDialogResultOk()
{
    if (m_bSetupSaveFlag) {
        m_setup.onSaveScreenDialogResultOkFunktion(m_saveScreen.getOverWrite());
        m_bSetupSaveFlag = false;
        return;
    }
    m_controlPropertyMap.insert(kIgnoreModelIndexChange, true);

    if (m_saveScreen.getOverWrite()) {
        // The dialog's designation has to be in the edit field before SaveCurrentProgram runs,
        // because the read-back takes the record's designation from there.
        AppService::setValue(QStringLiteral("Programm.Edit.Bezeichnung1"),
                             AppService::getValue(QStringLiteral("Programm.Save.Bezeichung1")).toString());
        // A failed write keeps the program current with its edits: reloading would
        // send the file's old values to the PLC.
        if (SaveCurrentProgram()) {
            // Read before the reload, which stores a new selected row. The test below is about the
            // selection as it was when the dialog was answered.
            const int row = m_controlPropertyMap.value(kSelectedIndex).toInt();
            emit programDataChanged();
            reloadCurrentProgramList();
            if (row == -1 && m_bSaveDialogFromList)
                m_Programme_MouseDown();
        }
    } else {
        const int number = GetNextProgNummer();
        if (number <= 0) {
            // Every number from 1 to 199 is taken: nothing is added.
            m_window.showErrorMessage(tr("BefehlNichtErlaubt") + QStringLiteral(": ") + tr("KeineFreieProgrammNummer"));
        } else {
            // Only this new record receives the PLC values. The program the edits started from is
            // not touched in this branch, so it is written with the values its record already had.
            auto *record = new Programm_kDrive();
            record->setNummer(number);
            SaveProgramFromPLC(record);
            const QString designation = AppService::getValue(QStringLiteral("Programm.Save.Bezeichung1")).toString();
            // The read-back has just filled in the text of the edit field; the name entered in the
            // dialog replaces it and must therefore be set afterwards.
            record->setBezeichnung1(designation);
            m_programList.append(new ProgramData(record->getNummer(), record->getBezeichnung1(),
                                                 record->getBezeichnung2(), record, this));
            listProgramsSort();
            emit programDataChanged();
            if (SaveProgramList(Program::ProgrammTyp(m_programType))) {
                reloadCurrentProgramList();
                // The reload selects the last used number, which is not the new program's. Its row
                // is searched by designation and number, and the last row serves as the fallback.
                // All records were replaced by the reload, so comparing pointers would not work.
                int row = m_programList.size() - 1;
                for (int i = 0; i < m_programList.size(); ++i) {
                    const Programm_kDrive *candidate = programAt(i)->program();
                    if (candidate->getBezeichnung1() == designation && candidate->getNummer() == number)
                        row = i;
                }
                m_controlPropertyMap.insert(kSelectedIndex, row);
                if (row == -1 && m_bSaveDialogFromList)
                    m_Programme_MouseDown();
            }
        }
    }

    // The reload may have made another program current, or none. The save fields are refreshed
    // from whichever is current now, so they do not keep the name from the dialog.
    if (Util::m_progCurrent) {
        V::setProgramm_Save_Nr(short(Util::m_progCurrent->getNummer()));
        V::setProgramm_Save_Bezeichung1(Util::m_progCurrent->getBezeichnung1());
    }
    m_controlPropertyMap.insert(kIgnoreModelIndexChange, false);
}

// Discards the edits. They are held in the PLC variables, so the list is read again from the file
// and the selected program is sent once more, which overwrites them there.
void CHomeScreen::onSaveScreenDialogResultCancel()
{
    if (m_bSetupSaveFlag) {
        m_setup.onSaveScreenDialogResultCancel();
        m_bSetupSaveFlag = false;
        return;
    }
    m_controlPropertyMap.insert(kIgnoreModelIndexChange, true);
    m_homeUtil.setProgHasUnsavedChanges(false);
    if (m_bSaveDialogFromList)
        m_Programme_MouseDown();
    reloadCurrentProgramList();
    // LoadProgramList runs the selection itself only if the row stayed the same. This call makes
    // sure that the selected program is loaded in the other case too; a row of -1 is ignored.
    m_listPrograms_SelectedIndexChanged(m_controlPropertyMap.value(kSelectedIndex).toInt());
    m_controlPropertyMap.insert(kIgnoreModelIndexChange, false);
}

// Checks the operator level, notes which program the question is about and opens the confirmation.
// Nothing is deleted before onDeleteConfirmed runs.
void CHomeScreen::showDeleteProgramDialog()
{
    if (!userLevelReaches(kProgramEditLevel, "showDeleteProgramDialog"))
        return;
    Programm_kDrive *current = Util::m_progCurrent;
    if (!current)
        return;
    // A glue program delete asked for earlier must not ride on this confirmation.
    HMI::CSetupPopupScreen::clearGlueDeleteRequested();
    V::setProgramm_iAktuelleProgNr(quint16(current->getNummer()));
    V::setProgramm_Save_Bezeichung1(current->getBezeichnung1());
    // The confirmation deletes the program named here, whichever row is selected by then.
    m_deleteProgramNumber = current->getNummer();
    // The type is kept along with the number because numbers are unique only within one list:
    // program 5 of another type is a different program.
    m_deleteProgramType = m_programType;
    m_window.showAskDeleteProgramScreen();
}

// Deletes the program remembered by showDeleteProgramDialog and saves the list. The operator level
// is checked again, since the user may have changed while the question was open.
void CHomeScreen::onDeleteConfirmed()
{
    if (!userLevelReaches(kProgramEditLevel, "onDeleteConfirmed"))
        return;
    // The confirmation belongs to the glue-pot tab's delete.
    if (HMI::CSetupPopupScreen::isGlueDeleteRequested())
        return;
    if (m_setupWindowOpen)
        return;
    // The program the question named, found by its number: the selected row may be
    // another one (a row tapped while the save question of an edited program was open).
    const int number = m_deleteProgramNumber;
    // Compared before the remembered values are reset to -1. The reset makes a confirmation count
    // once: a second one finds no valid number and ends in the warning.
    const bool sameList = m_deleteProgramType == m_programType;
    m_deleteProgramNumber = -1;
    m_deleteProgramType = -1;
    int row = -1;
    for (int i = 0; sameList && number > 0 && i < m_programList.size(); ++i)
        if (programAt(i)->number() == number)
            row = i;
    if (row < 0) {
        HMI::CExceptionLog::writeMemory(QStringLiteral(
            "Warning: CHomeScreen::onDeleteConfirmed: the program the question named is not in the list"));
        return;
    }

    deleteProgramList(row);
    // Selects the overwrite branch of the save handler, which writes the shortened list and
    // reloads it; the other branch would add a new program.
    m_saveScreen.setOverWrite(true);
    onSaveScreenDialogResultOk();

    const int count = m_programList.size();
    // The selection stays at the same position, now the following program, or moves to the new
    // last row. With five programs, deleting row 1 selects row 1 again, while deleting row 4
    // leaves four rows and selects row 3.
    m_controlPropertyMap.insert(kSelectedIndex, row < count ? row : count - 1);
}

// ---- last-value lists of the glue box and the alarm header -----------------------------------

void CHomeScreen::initGlueBoxGlueStripLengthList()
{
    // Appends the two fixed lengths, which must be the last entries because
    // updateGlueBoxGlueStripLengthList removes exactly two from the end. At the factor of 10000
    // used there, they correspond to 25 and 100.
    m_glueStripLengthList.append(QStringLiteral("250000"));
    m_glueStripLengthList.append(QStringLiteral("1000000"));
}

void CHomeScreen::updateGlueBoxGlueStripLengthList(double value)
{
    // The two fixed entries end the list in memory but never reach the file.
    for (int i = 0; i < 2 && !m_glueStripLengthList.isEmpty(); ++i)
        m_glueStripLengthList.removeLast();
    // Taken without the fixed entries, so that it can be compared with the updated list at the
    // end, where they are cut off again.
    const QStringList before = m_glueStripLengthList;
    {
        // The pages read the list again on the signal: it is sent once the fixed
        // entries are back.
        const QSignalBlocker blocker(this);
        // The value is scaled by 10000 and rounded to the nearest whole number, halves upwards:
        // 12.34567 becomes 123456.7, and after adding 0.5 and flooring it is stored as "123457".
        updateList(&m_glueStripLengthList, QString::number(qint64(std::floor(value * 10000 + 0.5))),
                   QStringLiteral("GlueBoxGlueStripLengths"), 3);
    }
    initGlueBoxGlueStripLengthList();
    if (before != m_glueStripLengthList.mid(0, m_glueStripLengthList.size() - 2))
        emit updateUndoList();
}

void CHomeScreen::appendLastAlarm(QString text)
{
    // A text already in the list is not added again and keeps its place, and no change is
    // signalled for it.
    if (m_lastAlarmList.contains(text))
        return;
    m_lastAlarmList.append(text);
    emit alarmListChanged();
}

void CHomeScreen::clearLastAlarm()
{
    m_lastAlarmList.clear();
    emit alarmListChanged();
}

void CHomeScreen::saveLeimstreifenlaenge_GlueBox(int length)
{
    // Zero and negative lengths are not written, so the length stored last remains available for
    // the next load.
    if (length <= 0)
        return;
    const QStringList entry {QString::number(length)};
    writeList(&entry, QStringLiteral("LeimstreifenlaengeGlueBox"));
}

void CHomeScreen::m_LeimstreifenlaengeSoll_Changed(unsigned int length)
{
    // A length above 2147483647 turns negative in this conversion on the usual platforms and is
    // then dropped by the check in the save function.
    saveLeimstreifenlaenge_GlueBox(int(length));
}

// Returns the number on the last line of the file, or 0 if the file is missing, empty or does not
// end in a valid number. A missing file is normal before the first save and is not logged; other
// read errors are.
int CHomeScreen::loadLastLeimstreifenlaenge_GlueBox()
{
    Common::LineFile::ReadOptions options;
    options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QString path = C::strDATA_DIR + QStringLiteral("LeimstreifenlaengeGlueBox.csv");
    const QStringList lines = Common::LineFile::readTextLines(path, &status, options);
    if (status != Common::LineFile::ReadStatus::Read && status != Common::LineFile::ReadStatus::Missing)
        qCWarning(lcHome).noquote() << "Glue strip length could not be read:" << path << "-"
                                    << Common::LineFile::statusText(status);
    const QString last = lines.isEmpty() ? QString() : lines.last();
    bool ok = false;
    const int length = last.trimmed().toInt(&ok);
    return ok ? length : 0;
}

// Keeps the length across visits to the field: showing it sends the stored length to the PLC, and
// hiding it stores the actual length the PLC reports. Without a stored length, 0 is sent.
void CHomeScreen::myVarIn021_GlueBox_GlueStrip_Length_onVisibleChanged(bool visible)
{
    if (visible)
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diLeimstreifenlaenge(
            loadLastLeimstreifenlaenge_GlueBox());
    else
        saveLeimstreifenlaenge_GlueBox(
            V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diLeimstreifenlaengeIST());
}
