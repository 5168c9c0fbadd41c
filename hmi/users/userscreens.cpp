#include "userscreens.h"

CBluetoothOptionsScreen::CBluetoothOptionsScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CBluetoothOptionsScreen::~CBluetoothOptionsScreen() = default;
