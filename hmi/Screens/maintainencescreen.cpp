#include "maintainencescreen.h"

CMaintainenceScreen::CMaintainenceScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CMaintainenceScreen::~CMaintainenceScreen() = default;

void CMaintainenceScreen::initialize()
{
}
