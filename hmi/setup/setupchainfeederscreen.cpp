#include "setupchainfeederscreen.h"

#include "setuppopupscreen.h"

namespace {
const QString kVorwahlVonVisu2 =
    QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");
constexpr quint32 uiMaskBandVorspanner_Vorwahl = 131072;
} // namespace

SetupChainFeederScreen::SetupChainFeederScreen(QObject *parent)
    : QObject(parent)
{
}

SetupChainFeederScreen::~SetupChainFeederScreen() = default;

void SetupChainFeederScreen::beltPretensionerClicked()
{
    HMI::CSetupPopupScreen::toggleCommandWordBits(kVorwahlVonVisu2, uiMaskBandVorspanner_Vorwahl);
}
