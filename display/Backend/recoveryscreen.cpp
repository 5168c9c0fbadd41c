#include "recoveryscreen.h"

CRecoveryScreen::CRecoveryScreen(QObject *parent)
    : QObject(parent)
{
}

CRecoveryScreen::~CRecoveryScreen() = default;
