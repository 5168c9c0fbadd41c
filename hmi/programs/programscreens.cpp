/*
 * Fills the three tables of the program information page and handles the answers of the dialog
 * that asks how to save a changed program. ProgramInfo builds its rows once in the constructor and
 * again on each call of setProgramInfoData, from the current program, the machine's options and
 * some machine parameters. The save dialog keeps its control properties in a map under string
 * keys. Its enable states follow the user level held as an HMI value, while the click handlers
 * check the session's level again. Each answer sets m_bOverWrite before its signal goes out, so
 * that a directly connected receiver finds the final value.
 */
#include "hmi/programs/programscreens.h"

#include "hmi/home/util/electriccomponentbase.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QDateTime>
#include <QQmlEngine>

using C = Config::Constants;
using U = CL_Home::Util;
using V = HMI::VWVariables;

namespace HMI {

// ---- one row ----------------------------------------------------------------------------

CProgramInfoTableViewData::CProgramInfoTableViewData(QObject *parent)
    : QObject(parent)
{ }

// Sets the members directly and emits nothing, since no receiver can be connected to an object
// under construction.
CProgramInfoTableViewData::CProgramInfoTableViewData(const QString &label, const QString &value, QObject *parent)
    : QObject(parent)
    , m_bezeichnung1(label)
    , m_bezeichnung2(value)
{ }

void CProgramInfoTableViewData::setBezeichnung1(const QString &value)
{
    // An equal value ends here without a signal, so the change signal goes out only for a real
    // change.
    if (m_bezeichnung1 == value)
        return;
    m_bezeichnung1 = value;
    emit bezeichnung1Changed();
}

void CProgramInfoTableViewData::setBezeichnung2(const QString &value)
{
    if (m_bezeichnung2 == value)
        return;
    m_bezeichnung2 = value;
    emit bezeichnung2Changed();
}

// ---- the tables ---------------------------------------------------------------------------

namespace {

// Tenths as millimetres, right-aligned in eight characters (C locale).
QString tenths(qint32 value, int decimals)
{
    // The value 125 becomes 12.5 and gives "    12.5" with one decimal, "   12.50" with two. Eight
    // is a minimum width: longer numbers are not cut. Dividing by 10.0 keeps the tenth that an
    // integer division would drop.
    return QStringLiteral("%1").arg(value / 10.0, 8, 'f', decimals);
}

// Only the label comes translated from the caller; the position word is shown as written. It is
// decoded as UTF-8 because some of these words hold umlauts, such as "Stammkörper".
QString withPosition(const QString &label, const char *position)
{
    return QStringLiteral("%1 %2").arg(label, QString::fromUtf8(position));
}

QString withPosition(const QString &label, const char *first, const char *second)
{
    return QStringLiteral("%1 %2 %3").arg(label, QString::fromUtf8(first), QString::fromUtf8(second));
}

QString edgeTypeText(qint32 type)
{
    switch (type) {
    case C::byMask015_KZ_Typ_Rolle_1:
        return QStringLiteral("Rolle 1mm");
    case C::byMask015_KZ_Typ_Rolle_3:
        return QStringLiteral("Rolle 3mm");
    case C::byMask015_KZ_Typ_Stab_1:
        return QStringLiteral("Stab 1mm");
    case C::byMask015_KZ_Typ_Stab_10:
        return QStringLiteral("Stab 10mm");
    // An unknown type gives an empty text; its row still appears in table 2, with no value beside
    // the label.
    default:
        return QString();
    }
}

QString cutterTypeText(qint32 type)
{
    switch (type) {
    case C::byMask043_KF_Typ_RF_2mm:
        return QStringLiteral("R 2mm");
    case C::byMask043_KF_Typ_RF_3mm:
        return QStringLiteral("R 3mm");
    case C::byMask043_KF_Typ_RF_1mm:
        return QStringLiteral("R 1mm");
    default:
        return QString();
    }
}

// A missing container or a missing component counts as not built in, so the rows that depend on it
// are left out instead of a null pointer being followed.
bool thirdAxisControllerBuiltIn()
{
    Hardware::ElectronicComponentContainer *container = Hardware::ElectronicComponentContainer::Get(false);
    Hardware::ElectronicComponent *component =
        container ? container->getComponent(Hardware::ElectronicComponent::AchsRegler_3) : nullptr;
    return component && component->isBuiltInMachine();
}

} // namespace

ProgramInfo::ProgramInfo(QObject *parent)
    : QObject(parent)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of ProgramInfo constructor"));
    // The tables are filled before the constructor returns, so a new object already shows the
    // program that is current at that moment.
    setProgramInfoData();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of ProgramInfo constructor"));
}

ProgramInfo::~ProgramInfo() = default;

void ProgramInfo::clearTables()
{
    // The page may still hold the old rows until it fetches the new ones.
    for (Common::QmlRowList *table : {&m_table1, &m_table2, &m_table3})
        table->clear();
}

void ProgramInfo::AddProgramInfoData(QString label, QString value, int table)
{
    // A table number other than 1, 2 or 3 is dropped before a row is created, so nothing is left
    // without an owner.
    Common::QmlRowList *rows = table == 1 ? &m_table1 : table == 2 ? &m_table2 : table == 3 ? &m_table3 : nullptr;
    if (!rows)
        return;
    // This object becomes the row's Qt parent, so a row that still exists when ProgramInfo is
    // destroyed is deleted with it.
    rows->append(new CProgramInfoTableViewData(label, value, this));
}

// Rebuilds all three tables from nothing. The rows are appended in the order of the calls below,
// so moving a call moves its row. Later changes to the program or the options show only after
// another call.
void ProgramInfo::setProgramInfoData()
{
    clearTables();
    // The tables are already cleared here, so without a current program they stay empty and do not
    // keep the rows of an earlier one.
    const Program::Programm_kDrive *program = U::m_progCurrent;
    if (!program)
        return;

    // Table 1: the program's identity.
    AddProgramInfoData(tr("Bezeichnung"),
                       QStringLiteral("%1: %2  %3")
                           .arg(tr("Prg.Nr"), QString::number(program->getNummer()), program->getBezeichnung1()),
                       1);
    AddProgramInfoData(tr("ProgrammBezeichnung2"), program->getBezeichnung2(), 1);
    AddProgramInfoData(tr("KanteArtikelNr"), program->getArtikelNr(), 1);
    AddProgramInfoData(tr("KanteHersteller"), program->getHersteller(), 1);

    // Table 2: the corrections of the stations, one decimal.
    const auto add2 = [this](const QString &label, qint32 value) { AddProgramInfoData(label, tenths(value, 1), 2); };
    // The two types are texts and go in directly; add2 takes only numbers in tenths.
    AddProgramInfoData(tr("KanteTyp"), edgeTypeText(program->getKantenTyp()), 2);
    AddProgramInfoData(tr("Fraesertyp"), cutterTypeText(program->getFraeserTyp()), 2);
    // Rows of optional stations appear only when the machine has the option, so the number of rows
    // differs between machines and no row has a fixed index.
    if (U::CheckAggregatOption(C::uiMask040_FA_Option))
        add2(tr("Fügefräser"), program->getFuegefraesenKorrekturNachlauf());
    add2(withPosition(tr("Leimwalze"), "Vorne"), program->getLeimbeckenKorrekturVorne());
    add2(withPosition(tr("Leimwalze"), "Hinten"), program->getLeimbeckenKorrekturHinten());
    add2(tr("Kantenzuführung"), program->getKantenzufuehrungKorrekturNachlauf());
    add2(tr("Schlagschere"), program->getSchlagschereKorrektur());
    add2(withPosition(tr("Anpresseinheit"), "Vorne"), program->getAnpresseinheitKorrekturVorne());
    add2(withPosition(tr("Anpresseinheit"), "Hinten"), program->getAnpresseinheitKorrekturHinten());
    add2(withPosition(tr("Kappen"), "Hinten"), program->getKappenKorrekturNachlauf());
    if (U::CheckAggregatOption(C::uiMask044_ER_Option)) {
        add2(withPosition(tr("Eckenrunden"), "Vorne"), program->getEckenrundenKorrekturVorne());
        add2(withPosition(tr("Eckenrunden"), "Vorne"), program->getEckenrundenKorrVorneObenRetour());
        add2(withPosition(tr("Eckenrunden"), "Hinten"), program->getEckenrundenKorrekturHinten());
        add2(withPosition(tr("Eckenrunden"), "Hinten"), program->getEckenrundenKorrHintenUntenRetour());
    }
    if (U::CheckAggregatOption(C::uiMask051_FZ_Option)) {
        add2(withPosition(tr("Flächenziehklinge"), "Oben"), program->getFlaechenziehObenVorne());
        add2(withPosition(tr("Flächenziehklinge"), "Oben"), program->getFlaechenziehObenHinten());
        add2(withPosition(tr("Flächenziehklinge"), "Unten"), program->getFlaechenziehUntenVorne());
        add2(withPosition(tr("Flächenziehklinge"), "Unten"), program->getFlaechenziehUntenHinten());
    }
    // Read once and used for both tables, so that the tool rows in table 2 and the groove rows in
    // table 3 appear together or not at all.
    const bool grooving = U::CheckAggregatOption(C::uiMask045_NUT_Option);
    if (grooving) {
        using Parameters::ParameterAccess;
        // These three values come from the machine parameters, not from the program, and are shown
        // as tenths like the rest of the table.
        add2(withPosition(tr("Nuten"), "Durchmesser"), ParameterAccess::Get(C::Par01, C::byPLC1_045_NU_WZ_D));
        add2(withPosition(tr("Nuten"), "Zahnbreite"), ParameterAccess::Get(C::Par01, C::byPLC1_045_NU_WZ_ZB));
        add2(withPosition(tr("Nuten"), "Stammkörper"), ParameterAccess::Get(C::Par01, C::byPLC1_045_NU_WZ_SK));
    }

    // Table 3: the positions of the adjusting axes, two decimals.
    const auto add3 = [this](const QString &label, qint32 value) { AddProgramInfoData(label, tenths(value, 2), 3); };
    if (thirdAxisControllerBuiltIn()) {
        add3(tr("Werkstückhöhe"), program->getWerkstueckhoehe());
        add3(tr("Kantenstärke"), program->getKantenstaerke());
    }
    // The row needs the first option and the absence of the second. With both set it is left out,
    // as it is with neither.
    if (U::CheckAggregatOption(C::uiMask040_FA_Option) && !U::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option))
        add3(tr("FuegefraeserSollwert"), program->getLinealVerstellmotor());
    // Only the one option is tested here: the row is present unless that option is set.
    if (!U::CheckAggregatOption(C::uiMask022_AP_V_MZ_Option))
        add3(tr("Anpresseinheit"), program->getAnpresseinheitKorrektur());
    // The eight rows from here on depend on no option and appear for every program.
    add3(withPosition(tr("Bündigfräsen"), "Oben", "Horizontal"), program->getKombiBuendigObenHorz());
    add3(withPosition(tr("Bündigfräsen"), "Oben", "Vertikal"), program->getKombiBuendigObenVert());
    add3(withPosition(tr("Bündigfräsen"), "Unten", "Horizontal"), program->getKombiBuendigUntenHorz());
    add3(withPosition(tr("Bündigfräsen"), "Unten", "Vertikal"), program->getKombiBuendigUntenVert());
    add3(withPosition(tr("Radiusfräsen"), "Oben", "Horizontal"), program->getKombiRadiusObenHorz());
    add3(withPosition(tr("Radiusfräsen"), "Oben", "Vertikal"), program->getKombiRadiusObenVert());
    add3(withPosition(tr("Radiusfräsen"), "Unten", "Horizontal"), program->getKombiRadiusUntenHorz());
    add3(withPosition(tr("Radiusfräsen"), "Unten", "Vertikal"), program->getKombiRadiusUntenVert());
    if (U::CheckAggregatOption(C::uiMask050_RZ_Option) && !U::CheckAggregatOption(C::uiMask050_RZ_V_MZ_Option)) {
        add3(withPosition(tr("Radienziehklinge"), "Oben", "Horizontal"), program->getRadienziehObenHorz());
        add3(withPosition(tr("Radienziehklinge"), "Oben", "Vertikal"), program->getRadienziehObenVert());
        add3(withPosition(tr("Radienziehklinge"), "Unten", "Horizontal"), program->getRadienziehUntenHorz());
        add3(withPosition(tr("Radienziehklinge"), "Unten", "Vertikal"), program->getRadienziehUntenVert());
    }
    if (U::CheckAggregatOption(C::uiMask044_ER_Option) && !U::CheckAggregatOption(C::uiMask044_ER_H_AUTO_Option)) {
        // Two of the machine types have separate upper and lower values and get two rows. The
        // others get a single row, fed by the same getEckenrundenHoriz that supplies the upper row
        // here.
        if (U::ER_Typ_2M() || U::ER_Typ_2M_HWV2()) {
            add3(withPosition(tr("Eckenrunden"), "Oben"), program->getEckenrundenHoriz());
            add3(withPosition(tr("Eckenrunden"), "Unten"), program->getEckenrundenHorizUnten());
        } else {
            add3(withPosition(tr("Eckenrunden"), "Horizontal"), program->getEckenrundenHoriz());
        }
    }
    if (grooving) {
        add3(withPosition(tr("Nuten"), "Horizontal"), program->getNutenHorizontalNuttiefe());
        add3(withPosition(tr("Nuten"), "Vertikal"), program->getNutenVertikalNuttiefe());
    }
}

} // namespace HMI

// ---- the save dialog ------------------------------------------------------------------------

namespace {

// The designation is compared and replaced under kNameValue, while the text that receives the date
// prefix is read under kSaveName. The two are separate map entries and may differ.
const QString kNameValue = QStringLiteral("varIn_Bezeichnung.VWItem.Value");
const QString kSaveName = QStringLiteral("Programm.Save.Bezeichung1");
const QString kCloseSaveScreen = QStringLiteral("closeSaveScreen");

} // namespace

// The window, the services and the session are kept as references, so they must outlive the
// dialog.
CAskSaveProgramScreen::CAskSaveProgramScreen(HMI::IMainWindow &window, HMI::IProgramServices &home,
                                             HMI::ISession &session, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_session(session)
{
    initialise();
}

CAskSaveProgramScreen::~CAskSaveProgramScreen() = default;

void CAskSaveProgramScreen::initialise()
{ }

void CAskSaveProgramScreen::setControlPropertyData(const QString &key, const QVariant &value)
{
    // Inserting replaces an earlier value under the same key, so the map holds just the latest
    // one.
    m_controlPropertyMap.insert(key, value);
}

QVariant CAskSaveProgramScreen::getControlPropertyData(const QString &key) const
{
    // An unknown key gives an invalid QVariant, which toString() turns into an empty text.
    return m_controlPropertyMap.contains(key) ? m_controlPropertyMap.value(key) : QVariant();
}

void CAskSaveProgramScreen::enableNewOption(bool bEnable)
{
    // Controls visibility only; whether saving as new is enabled is a separate property, set from
    // the options and the user level.
    setControlPropertyData(QStringLiteral("m_ibSaveAsNewProgram.Visible"), bEnable);
}

void CAskSaveProgramScreen::askSaveProgram_Load()
{
    // Must run after the designation has been put into the map and before the operator can edit
    // it. The click on save-as-new compares against this copy to tell whether the name was
    // changed.
    m_strBezeichnungAtLoad = getControlPropertyData(kNameValue).toString();
}

// Computes both states from scratch, so it has to run again after a change of user or options.
// With a level below kRequiredLevel, the PR_PW option blocks only overwriting, while the
// BV_PROG_GESP option blocks saving as new too. With neither option both stay enabled at any
// level.
void CAskSaveProgramScreen::setAskSaveProgramScreenFrontendEnableStates()
{
    const int level = int(V::__getCURRENT_USER_LEVEL());
    bool overwrite = true;
    bool saveAsNew = true;
    if (CL_Home::Util::CheckAggregatOptionKunde(C::uiMask000_PR_PW_Option) && level < kRequiredLevel)
        overwrite = false;
    if (CL_Home::Util::CheckAggregatOptionKunde(C::uiMask000_BV_PROG_GESP_Option) && level < kRequiredLevel) {
        overwrite = false;
        saveAsNew = false;
    }
    setControlPropertyData(QStringLiteral("m_ibOverwrite.Enabled"), overwrite);
    setControlPropertyData(QStringLiteral("m_ibSaveAsNewProgramRec.Enabled"), saveAsNew);
}

// Returns true when the operator may go on. Otherwise it logs the refused function, opens the
// logon screen and returns false; the callers then leave before any signal, so the dialog stays
// open and the click can be repeated after logging on.
bool CAskSaveProgramScreen::hasRequiredLevel(const char *function)
{
    // The level of the operator logged on at user management, not the HMI value
    // that pages can write.
    const int level = m_session.currentUserGroupLevel();
    if (level >= kRequiredLevel)
        return true;
    HMI::CExceptionLog::writeMemory(QStringLiteral("CAskSaveProgramScreen::%1 refused: user level %2 needed")
                                        .arg(QLatin1String(function))
                                        .arg(kRequiredLevel));
    m_window.openLogonScreen();
    return false;
}

void CAskSaveProgramScreen::m_ibSaveAsNewProgram_Click()
{
    // Only this option restricts saving as new, in line with the enable states; the PR_PW option
    // alone does not stop it.
    if (CL_Home::Util::CheckAggregatOptionKunde(C::uiMask000_BV_PROG_GESP_Option)
        && !hasRequiredLevel("m_ibSaveAsNewProgram_Click"))
        return;

    // An unchanged designation gets the date and time in front, so that the new
    // program can be told from the one it came from.
    if (getControlPropertyData(kNameValue).toString() == m_strBezeichnungAtLoad) {
        // The pattern ends in a space that separates the prefix from the name; at 14:07 the prefix
        // ends in "_1407 ". Year first and fixed digits make such names sort by time.
        const QString name = Platform::currentLocalDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm "))
            + getControlPropertyData(kSaveName).toString();
        setControlPropertyData(kNameValue, name);
        // The home screen's answer handler reads the HMI value.
        V::setProgramm_Save_Bezeichung1(name);
    }
    // The flag must be set before the signal, because directly connected receivers run inside the
    // emit.
    m_bOverWrite = false;
    emit dialogAccepted();
    // Set last, so that directly connected receivers have finished with the dialog before it is
    // told to close.
    setControlPropertyData(kCloseSaveScreen, true);
}

void CAskSaveProgramScreen::m_ibOverwrite_Click()
{
    // Either option is enough to require the level here, since both block overwriting in the
    // enable states.
    if ((CL_Home::Util::CheckAggregatOptionKunde(C::uiMask000_PR_PW_Option)
         || CL_Home::Util::CheckAggregatOptionKunde(C::uiMask000_BV_PROG_GESP_Option))
        && !hasRequiredLevel("m_ibOverwrite_Click"))
        return;
    m_bOverWrite = true;
    emit dialogAccepted();
    setControlPropertyData(kCloseSaveScreen, true);
}

void CAskSaveProgramScreen::m_ibReset_Click()
{
    // The changes are given up: the unsaved mark is cleared before the signal, so a receiver that
    // checks it no longer finds changes to ask about.
    m_home.homeUtilObject().setProgHasUnsavedChanges(false);
    m_bOverWrite = false;
    emit dialogRejected();
    setControlPropertyData(kCloseSaveScreen, true);
}

void CAskSaveProgramScreen::m_ibExit_Click_1()
{
    // Leaves the question open: the unsaved mark stays as it is, and neither the accepted nor the
    // rejected signal is sent. Clearing the flag keeps an earlier overwrite answer from lasting.
    m_bOverWrite = false;
    emit dialogClosedWithoutAnswer();
}
