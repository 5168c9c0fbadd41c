#include "setupchainfeederscreen.h"

SetupChainFeederScreen::SetupChainFeederScreen(QObject *parent)
    : QObject(parent)
{
}

SetupChainFeederScreen::~SetupChainFeederScreen() = default;
