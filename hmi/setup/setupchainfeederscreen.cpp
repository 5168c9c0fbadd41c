#include "setupchainfeederscreen.h"

SetupChainFeederScreen::SetupChainFeederScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

SetupChainFeederScreen::~SetupChainFeederScreen() = default;
