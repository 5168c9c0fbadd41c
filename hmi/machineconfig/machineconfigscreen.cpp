/*
 * Keeps the option switches of the configuration page in step with two option words and carries
 * the edited words, the machine number and the display size into storage. The constructor loads
 * the words from parameter module 1 into VWVariables and derives the switch states and visibility
 * keys from them; initialize() adds the display size. Edits stay in VWVariables and the parameter
 * cache until softKey1OnClick saves them, signals the PLC and writes the log. Results reach the
 * page as keys of m_controlPropertyMap. The restore runs in two halves, softKey0OnClick and
 * openDirectoryAccepted, tied together by m_openDirectoryState.
 */
#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi/plcdata/plctags.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/versioninfo.h"
#include "hmi/users/opendirectoryscreen.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <limits>

namespace {

using Config::Constants;
using Parameters::ParameterAccess;

// Two separate status keys: display-size messages go to this one, while save and restore results
// go to "m_lbStatus.Text" through setStatusLabel().
const QString kStatusLine = QStringLiteral("lbStatus.Text");
const QString kStatusLabel = QStringLiteral("m_lbStatus.Text");
const QString kStatusColour = QStringLiteral("m_lbStatus.BackColor");
// Key under which the home page reports the size in use now. The size chosen on this page sits in
// parameter module 1 instead, and the save compares the two.
const QString kAppliedDisplaySize = QStringLiteral("byPLC1_Displaysize");
const QString kCommandWord = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu);
const QString kDisplaySizeControls[3] = {QStringLiteral("switch_000_MA_Display_Size_Option1"),
                                         QStringLiteral("switch_000_MA_Display_Size_Option2"),
                                         QStringLiteral("switch_000_MA_Display_Size_Option3")};

// Bit 21 of the command word: the PLC reads its parameter files again.
constexpr int kReInitBit = 21;
// setValueBit() takes a bit number while the constants hold a mask; the build stops if the two
// ever drift apart.
static_assert((1u << kReInitBit) == Constants::uiMaskReInit_PLC_Vorwahl, "re-initialisation bit");

// The spindle compensation of the two-motor corner rounding: module 17, position 18.
constexpr quint8 kSpindleCompensationPosition = 18;
// Module 1 must hold every position the save writes (0, 72 and 98).
constexpr int kModule1Positions = Constants::byPLC1_000_MA_KONF98 + 1;

// The lines of the save's log entry: the label and the control whose state fills
// "%1". The label of switch013_KF_V2_Option takes the translated option name as
// "%1" and the state as "%2"; the last line reports the voltage monitoring.
struct LogLine
{
    // UTF-8 text, since several labels hold umlauts; it has to be decoded with fromUtf8, not as
    // Latin-1.
    const char *label;
    // Null marks the voltage monitoring line, whose state comes from two switches instead of one.
    const char *control;
};
// The table order is the order of the lines in the log entry.
const LogLine kLogLines[] = {
    {"q-drive <==> k-drive q-drive+: %1 ", "switch000_MA_AUTO_Option"},
    {"012_DB_V_MZ Verstellung Höhe: manuell <=> Auto:  %1 ", "switch012_DB_V_MZ_Option"},
    {"013_KF_V2:  %1  %2", "switch013_KF_V2_Option"},
    {"013_KF_Zentralschmierung: %1 ", "switch013_KF_ZS_Option"},
    {"015_KZ_Streifenmagazin: %1", "switch015_KZ_Streifenmagazin_Option"},
    {"015_KZ_IR Infrarotlampe: %1 ", "switch015_KZ_IR_Option"},
    {"015_KZ_OhneSensor:  %1", "switch015_KZ_OhneSensor_Option"},
    {"020_LW_Tavrin: %1 ", "switch020_LW_tavrin_Option"},
    {"020_LW_Tavrin_Prof: %1 ", "switch020_LW_tavrin_Prof_Option"},
    {"000_ExternesAnalogModulDormag: %1 ", "switch_000_ExternesAnalogModulDormag"},
    {"020_LW_GL Leimwalze Gegenlauf:  %1", "switch020_LW_GL_Option"},
    {"020_LW_HotAir_Option:  %1", "switch020_LW_HotAir_Option"},
    {"020_LW Vorschmelzer: %1 ", "switch020_LW_VS_Option"},
    {"022_AP_V_MZ Verstellung Anpress: manuell <=> Auto:  %1 ", "switch022_AP_V_MZ_Option"},
    {"031_KA_HWV3_2M: %1 ", "switch031_KA_HWV3_2M_Option"},
    {"031_KA_HWV4_1M: %1 ", "switch031_KA_HWV4_1M_Option"},
    {"031_KA_HWV5_1M: %1 ", "switch031_KA_HWV5_1M_Option"},
    {"031_KA_15_MZ_TB KappenSchwenk Zustellung pneumatisch <=> manuell:  %1 ", "switch031_KA_15_MZ_TB_Option"},
    {"031_KA_V_EL_Option: %1", "switch031_KA_V_EL"},
    {"040_FA Fügefräser: %1 ", "switch040_FA_Option"},
    {"040_FA_V_MZ Verstellung Lineal: manuell <=> Auto:  %1 ", "switch040_FA_V_MZ_Option"},
    {"040_FA_HWV2 Fügefräser ab 9-2015: %1 ", "switch040_FA_HWV2_Option"},
    {"040_FA_HWV3 Fügefräser ab 9-2015: %1 ", "switch040_FA_HWV3_Option"},
    {"043_KF_TB Topfband: %1 ", "switch043_KF_TB_Option"},
    {"043_KF_MZ Radiusfräsen Zustellung pneumatisch <=> manuell:  %1 ", "switch043_KF_MZ_Option"},
    {"044_ER Eckenrunden: %1 ", "switch044_ER_Option"},
    {"044_ER_Horiz_Auto Verstellung Eckenrunden: manuell <=> Auto:  %1 ", "switch044_ER_HorizAutoOption"},
    {"044_ER_V2 Eckenrunden mit Speed V2:  %1", "switch044_ER_V2_Option"},
    {"044_ER_2-motorig_Option:  %1 ", "switch044_ER_2M_Option"},
    {"044_ER_1M_HWV2: %1", "switch044_ER_HWV2_Option"},
    {"044_ER_2M_HWV2: %1", "switch044_ER_2M_HWV2_Option"},
    {"045 Nuten: %1 ", "switch045_NUT_Option"},
    {"050_RZ Radienziehklinge: %1 ", "switch050_RZ_Option"},
    {"050_RZ_MZ Radienziehklinge Zustellung pneumatisch <=> manuell:  %1 ", "switch050_RZ_MZ_Option"},
    {"050_RZ_V_MZ Verstellung Radienziehklinge: manuell <=> Auto: %1 ", "switch050_RZ_V_MZ_Option"},
    {"051_FZ Flächenziehklinge: %1", "switch051_FZ_Option"},
    {"051_FZ Verstellung vertikal: %1 ", "switch051_FZ_INV_Option"},
    {"051_FZ Flächenziehklinge für Topfband: %1 ", "switch051_FZ_TB_Option"},
    {"053_PO_TM Trennmittel: %1 ", "switch053_PO_TM_Option"},
    {"053_PO_AS Antistatik: %1 ", "switch053_PO_AS_Option"},
    {"053_PO_RM Reinigungsmittel: %1 ", "switch053_PO_RM_Option"},
    {"053_PO Polieren: %1 ", "switch053_PO_Option"},
    {"053_PO_Gleitmittel: %1 ", "switch053_PO_GLEIT_Option"},
    {"055_WS_RUECK: %1", "switch055_WS_Retour_Option"},
    {"056_GB_Gluebox: %1", "switch056_GB_Option"},
    {"000_SPG_UEBERWACH: %1", nullptr},
};
static_assert(sizeof(kLogLines) / sizeof(kLogLines[0]) == 46, "46 lines of the log entry");

// The keys of checkVisibilityOfSymbols: which bits of the edited words make a key
// true. A key is true when word 1 holds all of all1 and word 2 all of all2 (and the
// extra test passes), or when one of the alternatives holds.
enum class Extra { None, NotEr2mHwv2, Ossirak6006x };
// A row starts from its two masks, is narrowed by the extra test and can then be switched on again
// by an alternative. checkVisibilityOfSymbols() applies the parts in that order.
struct VisibilityRow
{
    const char *key;
    quint32 all1;
    quint32 all2;
    // Machine-type condition that the bits of all1 and all2 don't express; it can turn a key off
    // but not on.
    Extra extra;
    // Alternatives: word 1 lacks this bit / word 2 has this bit (0: none).
    quint32 orWord1Lacks;
    quint32 orWord2Has;
};
// Rows with both masks 0 and no extra test are always true. "switch050_RZ_V_MZ_Option.Visible"
// shows an alternative: it is true with the 050_RZ bit set, and also without that bit as long as
// the 000_MA_AUTO bit is clear.
const VisibilityRow kVisibility[] = {
    {"MainManuMotor.visible", 0, 0, Extra::None, 0, 0},
    {"switch045_NUT_Option.Visible", 0, 0, Extra::None, 0, 0},
    {"switch012_DB_V_MZ_Option.Visible", 0, 0, Extra::None, 0, 0},
    {"switch022_AP_V_MZ_Option.Visible", 0, 0, Extra::None, 0, 0},
    {"switch040_FA_V_MZ_Option.Visible", Constants::uiMask040_FA_Option, 0, Extra::None, 0, 0},
    {"switch040_FA_HWV2_Option.Visible", Constants::uiMask040_FA_Option, 0, Extra::None, 0, 0},
    {"switch040_FA_HWV3_Option.Visible", Constants::uiMask040_FA_Option, 0, Extra::None, 0, 0},
    {"switch050_RZ_MZ_Option.Visible", Constants::uiMask050_RZ_Option, 0, Extra::None, 0, 0},
    {"switch050_RZ_V_MZ_Option.Visible", Constants::uiMask050_RZ_Option, 0, Extra::None,
     Constants::uiMask000_MA_AUTO_Option, 0},
    {"switch044_ER_2M_Option.Visible", Constants::uiMask044_ER_Option, 0, Extra::None, 0, 0},
    {"switch044_ER_2M_HWV2_Option.Visible", Constants::uiMask044_ER_Option, 0, Extra::None, 0, 0},
    {"switch044_ER_HWV2_Option.Visible", Constants::uiMask044_ER_Option, 0, Extra::None, 0, 0},
    {"switch_044_ER_2M_HWV3_Option.Visible", Constants::uiMask044_ER_Option, 0, Extra::None, 0, 0},
    {"switch044_ER_HorizAutoOption.Visible", Constants::uiMask044_ER_Option, 0, Extra::None, 0,
     Constants::uiMask044_ER_HWV2_Option},
    {"switch044_ER_V2_Option.Visible", Constants::uiMask044_ER_Option | Constants::uiMask013_KF_V2_Option, 0,
     Extra::NotEr2mHwv2, 0, 0},
    {"switch015_KZ_Streifenmagazin_Option.Visible", 0, 0, Extra::Ossirak6006x, 0, 0},
    {"switch020_LW_tavrin_Prof_Option.Visible", 0, Constants::uiMask020_LW_Tavrin_Option, Extra::None, 0, 0},
};

// Shared by the refused save and the failed save, so both show the same text.
QString saveFailedText()
{
    return QCoreApplication::translate("CMachineConfigScreen", "Saving the machine configuration failed");
}

QString withoutFinalSlash(QString path)
{
    // The size test keeps a lone "/" intact; "/data/param//" becomes "/data/param".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Whether the two paths name the same folder.
bool sameFolder(const QString &a, const QString &b)
{
    // The text comparison comes first because it also works for folders that do not exist.
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    // The canonical path resolves symbolic links, so a link to the folder counts as the folder
    // itself. It is empty for a missing path, and two missing paths must not pass as equal.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

// Loads the words first, then the switch states, then the visibility keys, as each step reads what
// the one before has set. The window, home page and session are held as references and must
// outlive this object.
CMachineConfigScreen::CMachineConfigScreen(HMI::IMainWindow &window, HMI::IHomePageHooks &home, HMI::ISession &session,
                                           QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_session(session)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of MachineConfiguration constructor"));
    // The keys that only a later event sets (the constructor sets the others).
    m_controlPropertyMap.declare({QStringLiteral("lbStatus.Text"), QStringLiteral("m_iWerkeinstellungen.Visible"),
                                  QStringLiteral("m_lbStatus.BackColor"), QStringLiteral("m_lbStatus.Text")});
    // setOpenDirectoryInstance() takes this pointer as an invokable argument, and the header only
    // forward declares the class; the registration makes the type known to the meta-object system
    // by name.
    qRegisterMetaType<COpenDirectoryScreen *>("COpenDirectoryScreen*");

    // The word is kept as a signed parameter. The cast preserves its bit pattern, so a stored -1
    // becomes a word with all 32 bits set; the save casts back the same way.
    HMI::VWVariables::setParameter_Optionen(
        static_cast<unsigned int>(ParameterAccess::Get(Constants::Par01, Constants::byPLC1_000_MA_KONF)));
    HMI::VWVariables::setParameter_Optionen2(
        static_cast<unsigned int>(ParameterAccess::Get(Constants::Par01, Constants::byPLC1_000_MA_KONF98)));
    HMI::VWVariables::setMaschine_MATyp(
        QString::number(ParameterAccess::Get(Constants::Par00, Constants::byPLC0_000_MA_Typ)));

    // Every switch shows its bit of its word as published.
    const unsigned int words[2] = {HMI::VWVariables::getParameter_Optionen(),
                                   HMI::VWVariables::getParameter_Optionen2()};
    int count = 0;
    const SwitchRow *rows = switchRows(&count);
    for (int i = 0; i < count; ++i)
        setState(QLatin1String(rows[i].control), true);
    // All switches were set on first and are cleared here for each missing bit. Should two rows
    // name the same control, one clear bit is enough to leave it off, whatever the order of the
    // rows.
    for (int i = 0; i < count; ++i)
        if ((words[rows[i].word - 1] & rows[i].mask) == 0)
            setState(QLatin1String(rows[i].control), false);

    // Without the automatic drive the four adjustments are manual. Only the edited
    // word changes; the saved parameter follows with the next save.
    if (!state(QStringLiteral("switch000_MA_AUTO_Option"))) {
        // In these four bits a set bit means manual, so they are ORed in. The word is read again
        // in each pass so that the four bits add up instead of replacing one another.
        for (quint32 mask : {Constants::uiMask050_RZ_V_MZ_Option, Constants::uiMask012_DB_V_MZ_Option,
                             Constants::uiMask022_AP_V_MZ_Option, Constants::uiMask040_FA_V_MZ_Option})
            HMI::VWVariables::setParameter_Optionen(HMI::VWVariables::getParameter_Optionen() | mask);
        // The switch states were derived from the words before this change, so they have to be
        // brought along by hand.
        for (const char *name : {"switch050_RZ_V_MZ_Option", "switch012_DB_V_MZ_Option", "switch022_AP_V_MZ_Option",
                                 "switch040_FA_V_MZ_Option"})
            setState(QLatin1String(name), true);
    }

    // A missing key gives an empty number. The save writes the value back under the same key.
    HMI::VWVariables::setMaschine_SerienNr(Config::Configuration::getValues().value(QStringLiteral("MaschinenNr")));
    // Must follow the correction of the four adjustment bits, because it reads the edited words.
    checkVisibilityOfSymbols();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of MachineConfiguration constructor"));
}

// Nothing is deleted here: the directory chooser is a plain pointer to an object this page does
// not own, and QObject drops the signal connections.
CMachineConfigScreen::~CMachineConfigScreen() = default;

// Separate from the constructor, which does not ask the home page for anything; until this call
// the display-size switches do not reflect the panel.
void CMachineConfigScreen::initialize()
{
    resetDisplaySizeData();
}

// The presence of the key decides, not its text: an entry with an empty value still replaces the
// built-in name.
QString CMachineConfigScreen::factoryUserName()
{
    const QMap<QString, QString> values = Config::Configuration::getValues();
    const QString key = QStringLiteral("FactoryUserName");
    return values.contains(key) ? values.value(key) : Constants::strFACTORY_USER_NAME;
}

void CMachineConfigScreen::resetDisplaySizeData()
{
    // An unknown key or a value that is not a number turns into 0 here and so ends up as the 10
    // inch choice, like any size other than 15 or 21.
    const int applied = m_home.homeScreenControlValue(kAppliedDisplaySize).toInt();
    int index = 0;
    int code = Constants::displaySize10Inch;
    if (applied == 15) {
        index = 1;
        code = Constants::displaySize15Inch;
    } else if (applied == 21) {
        index = 2;
        code = Constants::displaySize21Inch;
    }
    // The published value is a code from Constants, not the size in inches.
    HMI::VWVariables::setDisplaySize(static_cast<unsigned int>(code));
    for (int i = 0; i < 3; ++i)
        setState(kDisplaySizeControls[i], i == index);
}

// Expects 10, 15 or 21, the sizes its three callers pass; any other value would select the third
// switch. It records a choice, and the panel itself is not changed until the save.
void CMachineConfigScreen::applyDisplaySizeSwitch(unsigned int size)
{
    const int index = size == 10 ? 0 : (size == 15 ? 1 : 2);
    for (int i = 0; i < 3; ++i)
        setState(kDisplaySizeControls[i], i == index);
    // Changes the cached parameter without saving the module. softKey1OnClick later finds the
    // choice here and compares it with the size in use.
    ParameterAccess::Set(Constants::Par01, Constants::byPLC1_Displaysize, qint32(size));
    m_controlPropertyMap.insert(
        kStatusLine,
        QCoreApplication::translate("CMachineConfigScreen", "Display size changed to %1").arg(QString::number(size)));
    const int codes[3] = {Constants::displaySize10Inch, Constants::displaySize15Inch, Constants::displaySize21Inch};
    HMI::VWVariables::setDisplaySize(static_cast<unsigned int>(codes[index]));
}

void CMachineConfigScreen::switch_000_MA_Display_Size_Option1_Click()
{
    applyDisplaySizeSwitch(10);
}

void CMachineConfigScreen::switch_000_MA_Display_Size_Option2_Click()
{
    applyDisplaySizeSwitch(15);
}

void CMachineConfigScreen::switch_000_MA_Display_Size_Option3_Click()
{
    applyDisplaySizeSwitch(21);
}

// Recomputes each key from the edited words, so it has to run again after a change to either word
// for the page to follow.
void CMachineConfigScreen::checkVisibilityOfSymbols()
{
    const unsigned int word1 = HMI::VWVariables::getParameter_Optionen();
    const unsigned int word2 = HMI::VWVariables::getParameter_Optionen2();
    for (const VisibilityRow &row : kVisibility) {
        // A mask of 0 passes for any word, since (word & 0) == 0. With two bits in a mask both
        // must be set, as for "switch044_ER_V2_Option.Visible", which needs 044_ER and 013_KF_V2.
        bool visible = (word1 & row.all1) == row.all1 && (word2 & row.all2) == row.all2;
        if (visible && row.extra == Extra::NotEr2mHwv2)
            visible = !CL_Home::Util::ER_Typ_2M_HWV2();
        else if (visible && row.extra == Extra::Ossirak6006x)
            visible = CL_Home::Util::getMA_TYP_ossirak6006x_2017();
        // The alternatives come last and override a failed mask or extra test.
        if (row.orWord1Lacks != 0 && (word1 & row.orWord1Lacks) == 0)
            visible = true;
        if (row.orWord2Has != 0 && (word2 & row.orWord2Has) != 0)
            visible = true;
        m_controlPropertyMap.insert(QLatin1String(row.key), visible);
    }
}

// "on" maps to the picture ending in 0 and "off" to the one ending in 1. On the two smaller
// machine types "on" gives "Image_031_KA_10_ZustellManu_Option_0", on the others
// "Image_031_KA_15_ZustellManu_Option_0".
QString CMachineConfigScreen::getMaschineConfigImage(QString onoff, QString Aggregat)
{
    if (Aggregat != QLatin1String("switch031_KA"))
        return QString();
    const bool small = CL_Home::Util::getMA_TYP_ossirak6006x_2017() || CL_Home::Util::getMA_TYP_ossirak4503x_2017();
    const QString size = small ? QStringLiteral("10") : QStringLiteral("15");
    if (onoff == QLatin1String("on"))
        return QStringLiteral("Image_031_KA_%1_ZustellManu_Option_0").arg(size);
    if (onoff == QLatin1String("off"))
        return QStringLiteral("Image_031_KA_%1_ZustellManu_Option_1").arg(size);
    return QString();
}

void CMachineConfigScreen::softKey3OnClick()
{
    // The reload has to come before the reads below; otherwise they would return what the cache
    // held before. The words in VWVariables are then overwritten, and unsaved edits to them are
    // lost.
    ParameterAccess::ReloadAll();
    HMI::VWVariables::setParameter_Optionen(
        static_cast<unsigned int>(ParameterAccess::Get(Constants::Par01, Constants::byPLC1_000_MA_KONF)));
    HMI::VWVariables::setParameter_Optionen2(
        static_cast<unsigned int>(ParameterAccess::Get(Constants::Par01, Constants::byPLC1_000_MA_KONF98)));
}

// An exact comparison of the names, so upper and lower case matter. The key is set to false for
// every other user, which hides the item again after a change of user.
void CMachineConfigScreen::softKey5OnClick()
{
    m_controlPropertyMap.insert(QStringLiteral("m_iWerkeinstellungen.Visible"),
                                HMI::VWVariables::__getCURRENT_USER_NAME() == factoryUserName());
}

// The caller passes its own name, which serves only the trace entry. The level is read from the
// session at each call, so a change of user counts from the next click on.
bool CMachineConfigScreen::levelAllows(const char *function) const
{
    const int level = m_session.currentUserGroupLevel();
    if (level >= CUserGroupLevel::Technician)
        return true;
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("CMachineConfigScreen::%1 refused: needs the user level Technician (400), logged on: %2")
            .arg(QLatin1String(function))
            .arg(level));
    return false;
}

// The colour is red for each message, the restart request after a successful save included, so the
// text alone tells the outcomes apart.
void CMachineConfigScreen::setStatusLabel(const QString &text)
{
    m_controlPropertyMap.insert(kStatusLabel, text);
    m_controlPropertyMap.insert(kStatusColour, QStringLiteral("red"));
}

// The head line gives option word 1 as a decimal number, so bits 0 and 2 alone read as 5. The
// lines below it come from the switch states, not from the words.
QString CMachineConfigScreen::buildSaveLogText() const
{
    const QString joint = QStringLiteral("\n\t\t\t");
    QString text = QStringLiteral("Maschinenkonfiguration Save: Optionen= %1 ")
                       .arg(QString::number(HMI::VWVariables::getParameter_Optionen()));
    const auto bit = [this](const char *control) {
        return state(QLatin1String(control)) ? QStringLiteral("1") : QStringLiteral("0");
    };
    for (const LogLine &line : kLogLines) {
        const QString label = QString::fromUtf8(line.label);
        QString filled;
        // Tested before the name comparison, which needs a control name.
        if (!line.control) {
            // The voltage monitoring: on when either hardware version is on.
            const bool on = state(QStringLiteral("switch_000_SPG_UEBERWACH_HWV1_Option"))
                || state(QStringLiteral("switch_000_SPG_UEBERWACH_HWV2_Option"));
            filled = label.arg(on ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (qstrcmp(line.control, "switch013_KF_V2_Option") == 0) {
            // Both values go in with one arg() call. Chained calls would search the inserted
            // translation as well and could replace a "%" marker inside it.
            filled = label.arg(QCoreApplication::translate("CMachineConfigScreen", "O_KettenfoerdSpeedV2"),
                               bit(line.control));
        } else {
            filled = label.arg(bit(line.control));
        }
        text += joint + filled;
    }
    return text;
}

// Steps 1 to 3 do not stop one another: a configuration file that cannot be written still lets the
// parameters be saved. The final status reports success only when both were written.
void CMachineConfigScreen::softKey1OnClick()
{
    if (!levelAllows("softKey1OnClick")) {
        setStatusLabel(saveFailedText());
        return;
    }

    // 1. The machine number. It becomes one line of "Configuration.ini": a line
    // break in it would add keys of its own, so each one becomes a blank.
    QString number = HMI::VWVariables::getMaschine_SerienNr();
    // Each character is replaced on its own, so "12\r\n34" becomes "12  34" with two blanks.
    number.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The whole map is read, changed and set again, so that the other configuration keys survive
    // the write.
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(QStringLiteral("MaschinenNr"), number);
    Config::Configuration::setValues(values);
    const bool configurationWritten = Config::Configuration::Write();
    if (!configurationWritten)
        qCWarning(lcMachineConfig).noquote() << "CMachineConfigScreen: the configuration file was not written";

    // 2. The display size chosen with the display-size switches.
    const int applied = m_home.homeScreenControlValue(kAppliedDisplaySize).toInt();
    const qint32 chosen = ParameterAccess::Get(Constants::Par01, Constants::byPLC1_Displaysize);
    // Has to be settled before module 1 is saved, because the chosen size lies in that same module
    // and a refused size would otherwise be stored with it.
    if (chosen != applied) {
        // A size of 0 or less is refused without asking the session; the cast to unsigned would
        // turn a negative value into a huge one.
        const bool accepted = chosen > 0 && m_session.applyDisplaySize(static_cast<unsigned int>(chosen));
        if (!accepted) {
            // Puts the size in use back into the cache: with 15 in use and 21 refused, the save
            // below stores 15.
            ParameterAccess::Set(Constants::Par01, Constants::byPLC1_Displaysize, applied);
            m_controlPropertyMap.insert(
                kStatusLine, QCoreApplication::translate("CMachineConfigScreen", "Changing display size failed"));
            // The click had already moved the switches and the published code to the refused size;
            // this returns them to the size in use.
            resetDisplaySizeData();
        }
    }

    // 3. The option words into module 1. A short module is never saved: the positions
    // it lacks would be skipped without a word.
    bool module1Saved = false;
    // The highest position written is 98 and counting starts at 0, so at least 99 positions are
    // needed.
    if (ParameterAccess::ParameterCount(Constants::Par01) >= kModule1Positions) {
        ParameterAccess::Set(Constants::Par01, Constants::byPLC1_000_MA_KONF,
                             static_cast<qint32>(HMI::VWVariables::getParameter_Optionen()));
        ParameterAccess::Set(Constants::Par01, Constants::byPLC1_000_MA_KONF98,
                             static_cast<qint32>(HMI::VWVariables::getParameter_Optionen2()));
        module1Saved = ParameterAccess::Save(Constants::Par01);
    } else {
        qCWarning(lcMachineConfig).noquote()
            << QStringLiteral("CMachineConfigScreen: parameter module 1 holds %1 positions, not %2; "
                              "the machine configuration is not saved")
                   .arg(ParameterAccess::ParameterCount(Constants::Par01))
                   .arg(kModule1Positions);
    }

    // The PLC reads its parameter files again on this bit, so it may be set only after the new
    // file is written. A failed save leaves the PLC and the machine log untouched.
    if (module1Saved) {
        // 4. The PLC takes over its parameters again.
        AppService::setValueBit(kCommandWord, kReInitBit, true);
        // 5. The machine log.
        m_logText = buildSaveLogText();
        HMI::CLogMessage::LogEichung(m_logText);
    }

    // 6. The status.
    if (module1Saved && configurationWritten)
        setStatusLabel(QCoreApplication::translate("CMachineConfigScreen", "RestartSytemAfterUpdate"));
    else
        setStatusLabel(saveFailedText());

    // 7.
    ParameterOptionsabhaengig();
}

// With the two-motor switch on the value must be 0 or more, with it off 0 or less. Switch on and
// -35 gives 35; switch off and 35 gives -35. A 0 fits both cases and is never saved again, and
// repeated calls change nothing more.
void CMachineConfigScreen::ParameterOptionsabhaengig()
{
    const qint32 value = ParameterAccess::Get(Constants::Par17, kSpindleCompensationPosition);
    const bool twoMotors = state(QStringLiteral("switch044_ER_2M_Option"));
    if ((twoMotors && value >= 0) || (!twoMotors && value <= 0))
        return;
    // -INT_MIN does not exist; it becomes the largest value.
    const qint32 turned = value == std::numeric_limits<qint32>::min() ? std::numeric_limits<qint32>::max() : -value;
    ParameterAccess::Set(Constants::Par17, kSpindleCompensationPosition, turned);
    // Without a successful save there is no log entry, so the machine log does not report a value
    // that was not stored.
    if (!ParameterAccess::Save(Constants::Par17)) {
        qCWarning(lcMachineConfig).noquote() << "CMachineConfigScreen: parameter module 17 was not saved";
        return;
    }
    // Replaces the text of the save, so logText() returns this line after a save that also turned
    // the sign.
    m_logText = QStringLiteral("044_ER Spindelausgleich: %1 ").arg(turned);
    HMI::CLogMessage::LogEichung(m_logText);
}

void CMachineConfigScreen::setOpenDirectoryInstance(COpenDirectoryScreen *chooser)
{
    // Connecting the same chooser twice would run openDirectoryAccepted() twice for one
    // confirmation.
    if (chooser == this->m_openDirectory)
        return;
    // The old chooser is disconnected first, so its signals no longer reach this page. Passing
    // null just disconnects.
    if (this->m_openDirectory) {
        disconnect(this->m_openDirectory, &COpenDirectoryScreen::accepted, this,
                   &CMachineConfigScreen::openDirectoryAccepted);
        disconnect(this->m_openDirectory, &COpenDirectoryScreen::rejected, this,
                   &CMachineConfigScreen::resetOpenDirectoryState);
    }
    this->m_openDirectory = chooser;
    if (chooser) {
        connect(chooser, &COpenDirectoryScreen::accepted, this, &CMachineConfigScreen::openDirectoryAccepted);
        connect(chooser, &COpenDirectoryScreen::rejected, this, &CMachineConfigScreen::resetOpenDirectoryState);
    }
}

void CMachineConfigScreen::softKey0OnClick()
{
    if (!levelAllows("softKey0OnClick"))
        return;
    // OpenKonfigParameter() uses the chooser without testing it, so the test belongs before that
    // call.
    if (!m_openDirectory) {
        qCDebug(lcMachineConfig).noquote()
            << "CMachineConfigScreen: no directory chooser connected; the restore does not open";
        return;
    }
    OpenKonfigParameter();
}

// Needs a connected chooser. The name handed over is the last part of the parameter folder, so a
// folder "/data/param/" gives "param".
void CMachineConfigScreen::OpenKonfigParameter()
{
    // Marks the request as this page's own. It is set before the chooser shows, because
    // openDirectoryAccepted() ignores a confirmation while the state is 0.
    m_openDirectoryState = 1;
    const QString folder = withoutFinalSlash(Constants::strPARAM_CONFIG_DIR);
    const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    m_openDirectory->Intialize(Constants::strPARAM_CONFIG_DIR, name, name, false);
    m_window.showOpenDirectoryChooser();
}

// Runs when the chooser is cancelled, so that a confirmation meant for another page finds no open
// request here.
void CMachineConfigScreen::resetOpenDirectoryState()
{
    m_openDirectoryState = 0;
}

void CMachineConfigScreen::openDirectoryAccepted()
{
    if (m_openDirectoryState == 0)
        return; // another page's choice
    // The chooser has closed: the request ends here, allowed or not, so that a later
    // confirmation on another page is never taken for a restore.
    m_openDirectoryState = 0;
    // The level was tested when the chooser opened, but the user may have changed since, so it is
    // tested again before files are replaced.
    if (!levelAllows("openDirectoryAccepted"))
        return;
    // If the chooser is gone the folder is empty, and RestoreParameters() then copies nothing.
    RestoreParameters(m_openDirectory ? m_openDirectory->getSelectedDirectory() : QString());
    setStatusLabel(QCoreApplication::translate("CMachineConfigScreen", "RestartSytemAfterUpdate"));
    // The restored files replace what the cache was loaded from, so the cache is read again before
    // the option word is taken from it.
    ParameterAccess::ReloadAll();
    HMI::VWVariables::setParameter_Optionen(
        static_cast<unsigned int>(ParameterAccess::Get(Constants::Par01, Constants::byPLC1_000_MA_KONF)));
}

// Copies the files of the chosen folder over those in the parameter folder; files there without a
// namesake stay. An empty, missing or identical folder ends the call without a message, while a
// folder without matching files shows an error.
void CMachineConfigScreen::RestoreParameters(QString folder)
{
    const QString target = Constants::strPARAM_CONFIG_DIR;
    if (folder.isEmpty() || sameFolder(folder, target))
        return;
    QDir source(folder);
    if (!source.exists())
        return;
    // The pattern requires a dot in the name, so a file called "param" is passed over. Subfolders
    // are not entered.
    const QStringList names = source.entryList(QStringList {QStringLiteral("*.*")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        m_window.showErrorMessage(
            QCoreApplication::translate("CMachineConfigScreen", "Keine Parameterdateien im Verzeichnis <%1> vorhanden")
                .arg(folder));
        return;
    }

    // Each file replaces its namesake through the atomic writer, so that a power cut
    // leaves the old or the new file, never a part of one.
    QStringList failed;
    // Adds the slash only when it is missing, since the file name is appended directly.
    const QString targetFolder = target.endsWith(QLatin1Char('/')) ? target : target + QLatin1Char('/');
    try {
        // A file that fails is noted and the loop goes on with the next. An exception ends the
        // loop, and the files copied up to then stay in place.
        for (const QString &name : names) {
            const QString destination = targetFolder + name;
            QFile file(source.filePath(name));
            bool copied = false;
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray contents = file.readAll();
                // readAll() returns what it got even when reading breaks off, so the error state
                // is tested first; otherwise a truncated file would replace a good one.
                copied = file.error() == QFileDevice::NoError && Platform::writeFileAtomic(destination, contents);
            }
            if (!copied) {
                qCWarning(lcMachineConfig).noquote() << "CMachineConfigScreen: restore of" << destination << "failed";
                failed << QCoreApplication::translate("CMachineConfigScreen",
                                                      "Zugriff auf die Datei <%1> fehlgeschlagen")
                              .arg(destination);
            }
        }
    } catch (const std::exception &e) {
        failed << QString::fromLocal8Bit(e.what());
    }
    // One message for all failures, one line each, instead of a dialog per file.
    if (!failed.isEmpty())
        m_window.showErrorMessage(failed.join(QLatin1Char('\n')));
}

// Keeps the items whose version lies below that of the application, in their old order. With
// application 2.5 an item for 2.4 stays, while items for 2.5 and 2.6 are left out.
QVariantList CMachineConfigScreen::removeNextVersionItems(QVariantList list)
{
    const Version::VersionInfo application(QCoreApplication::applicationVersion(), nullptr, true);
    QVariantList kept;
    kept.reserve(list.size());
    // qAsConst keeps the loop from detaching the shared list, which would copy it.
    for (const QVariant &item : qAsConst(list)) {
        // The key must be spelled exactly like this, as the items carry it; with another spelling
        // the lookup gives an empty text.
        const QString text = item.toMap().value(QStringLiteral("versionAvialable")).toString();
        const Version::VersionInfo version(text, nullptr, true);
        if (!(version >= application))
            kept.append(item);
    }
    return kept;
}
