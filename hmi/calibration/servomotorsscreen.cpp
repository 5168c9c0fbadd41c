#include "servomotorsscreen.h"

#include "appservice.h"

CServoMotorsScreen::CServoMotorsScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CServoMotorsScreen::~CServoMotorsScreen() = default;

void CServoMotorsScreen::initialize()
{
}

void CServoMotorsScreen::softKeySaveOnClick()
{
    AppService::setValueBit(QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"), 18, true);
}

void CServoMotorsScreen::softKeyReloadOnClick()
{
    AppService::setValueBit(QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"), 7, true);
}
