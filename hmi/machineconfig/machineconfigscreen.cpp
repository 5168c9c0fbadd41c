#include "machineconfigscreen.h"

CMachineConfigScreen::CMachineConfigScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CMachineConfigScreen::~CMachineConfigScreen() = default;

void CMachineConfigScreen::initialize()
{
}

void CMachineConfigScreen::switch_000_MA_Display_Size_Option1_Click()
{
}

void CMachineConfigScreen::switch_000_MA_Display_Size_Option2_Click()
{
}

void CMachineConfigScreen::switch_000_MA_Display_Size_Option3_Click()
{
}
