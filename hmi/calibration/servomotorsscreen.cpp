#include "servomotorsscreen.h"

CServoMotorsScreen::CServoMotorsScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CServoMotorsScreen::~CServoMotorsScreen() = default;

void CServoMotorsScreen::initialize()
{
}
