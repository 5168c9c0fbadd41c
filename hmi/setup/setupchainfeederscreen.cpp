#include "hmi/setup/setupchainfeederscreen.h"

#include "hmi/setup/setuppopupscreen.h"

namespace {
const QString kVorwahlVonVisu2 =
    QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");
constexpr quint32 uiMaskBandVorspanner_Vorwahl = 131072;
} // namespace

SetupChainFeederScreen::SetupChainFeederScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

SetupChainFeederScreen::~SetupChainFeederScreen() = default;

void SetupChainFeederScreen::beltPretensionerClicked()
{
    HMI::CSetupPopupScreen::toggleCommandWordBits(kVorwahlVonVisu2, uiMaskBandVorspanner_Vorwahl);
}
