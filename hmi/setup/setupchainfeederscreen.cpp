/*
 * Each click passes a single-bit mask to the setup popup's shared toggle function, so this screen
 * keeps no state of its own.
 */
#include "hmi/setup/setupchainfeederscreen.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/setup/setuppopupscreen.h"

namespace {
const QString kVorwahlVonVisu2 = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2);
// 1 << 17, one bit only.
constexpr quint32 uiMaskBandVorspanner_Vorwahl = 131072;
} // namespace

SetupChainFeederScreen::SetupChainFeederScreen(QObject *parent)
    : QObject(parent)
{ }

SetupChainFeederScreen::~SetupChainFeederScreen() = default;

void SetupChainFeederScreen::beltPretensionerClicked()
{
    HMI::CSetupPopupScreen::toggleCommandWordBits(kVorwahlVonVisu2, uiMaskBandVorspanner_Vorwahl);
}
