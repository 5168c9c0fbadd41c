#include "userscreens.h"

CMultiUserPermissions::CMultiUserPermissions(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CMultiUserPermissions::~CMultiUserPermissions() = default;

CBluetoothOptionsScreen::CBluetoothOptionsScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CBluetoothOptionsScreen::~CBluetoothOptionsScreen() = default;
