/*
 * Turns check box changes into bits of PLC words and shows on a status label how storing went. An
 * option handler first writes its bit to the PLC variable; storeOptionWord() then reads the whole
 * word and saves it as a parameter. Two handlers store at once and report only a failure, while
 * two others leave storing to softKey1OnClick(), which reports either result. The simulation bit
 * goes to a separate command word, is not stored here and needs a minimum user level.
 */
#include "hmi/users/userscreens.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"

#include <QDebug>

namespace {

const QString kOptionWord = QStringLiteral("User.OptionIntern");
// Bit of the second command word that runs the PLC's simulation.
const quint32 kMaskStartSimulation = 0x80000000u;

// Counts the shifts until the mask is down to 1: 8 becomes 4, 2, 1, so the result is 3. Meant for
// masks with one bit; with several, the highest counts, and 0 gives 0 just like 1.
int bitNumber(quint32 mask)
{
    int n = 0;
    while (mask > 1) {
        mask >>= 1;
        ++n;
    }
    return n;
}

} // namespace

CMultiUserPermissions::CMultiUserPermissions(QObject *parent)
    : QObject(parent)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("CMultiUserPermissions: beginning of constructor"));
    // QT_TR_NOOP only marks the text for translation. The source text is kept so that
    // retranslate() can translate it again after a language change.
    m_statusSource = QT_TR_NOOP("Status");
    retranslate();
    HMI::CExceptionLog::writeMemory(QStringLiteral("CMultiUserPermissions: end of constructor"));
}

CMultiUserPermissions::~CMultiUserPermissions() = default;

void CMultiUserPermissions::setOptionBit(quint32 mask, bool on)
{
    AppService::setValueBit(kOptionWord, bitNumber(mask), on);
}

bool CMultiUserPermissions::storeOptionWord()
{
    // The value has to be set before Save(), whose result alone is returned. The whole word is
    // stored, so bits set earlier by the handlers that do not store go along.
    Parameters::ParameterAccess::Set(Config::Constants::Par01, Config::Constants::byPLC1_001_MA_System,
                                     HMI::VWVariables::getUser_OptionIntern());
    return Parameters::ParameterAccess::Save(Config::Constants::Par01);
}

void CMultiUserPermissions::retranslate()
{
    m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.Text"), tr(m_statusSource));
}

// From the first call on the label keeps this text, and only its colour tells success from
// failure.
void CMultiUserPermissions::showStatus(bool stored)
{
    m_statusSource = QT_TR_NOOP("Speichern");
    retranslate();
    m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.BackColor"),
                                stored ? QStringLiteral("green") : QStringLiteral("red"));
}

void CMultiUserPermissions::m_cbProtokollPasswortErforderlich_Click(bool bCheckedState)
{
    setOptionBit(Config::Constants::uiMask000_BV_PW_Option, bCheckedState);
    if (!storeOptionWord())
        showStatus(false);
}

void CMultiUserPermissions::maintainenceCheckboxoptionChanged(bool bCheckedState)
{
    setOptionBit(Config::Constants::uiMask000_Wartung_PW_Option, bCheckedState);
}

void CMultiUserPermissions::m_cbProgrammePW_Erforderlich_Click(bool bCheckedState)
{
    setOptionBit(Config::Constants::uiMask000_PR_PW_Option, bCheckedState);
    if (!storeOptionWord())
        showStatus(false);
}

void CMultiUserPermissions::saveProgrammeCheckBoxChanged(bool bCheckedState)
{
    setOptionBit(Config::Constants::uiMask000_BV_PROG_GESP_Option, bCheckedState);
}

void CMultiUserPermissions::m_cbStartsimulation_Click(bool bCheckedState)
{
    // Without a user management object the level counts as 0.
    const int level = m_userManagement ? int(m_userManagement->currentUserGroupLevel()) : 0;
    if (level < int(CUserGroupLevel::Technician)) {
        const QString text = QStringLiteral("CMultiUserPermissions: m_cbStartsimulation_Click refused at level %1: "
                                            "needs level %2")
                                 .arg(level)
                                 .arg(int(CUserGroupLevel::Technician));
        HMI::CExceptionLog::writeMemory(QStringLiteral("Warning: ") + text);
        qCWarning(lcUsers).noquote() << text;
        return;
    }
    // Read, change one bit, write back: the other commands in the word must survive. Switching on
    // turns 0x00000005 into 0x80000005, and switching off turns it back.
    quint32 word = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    if (bCheckedState)
        word |= kMaskStartSimulation;
    else
        word &= ~kMaskStartSimulation;
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(word);
}

void CMultiUserPermissions::softKey1OnClick()
{
    showStatus(storeOptionWord());
}
