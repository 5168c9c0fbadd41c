#include "servomotorsscreen.h"

CServoMotorsScreen::CServoMotorsScreen(QObject *parent)
    : QObject(parent)
{
}

CServoMotorsScreen::~CServoMotorsScreen() = default;

void CServoMotorsScreen::initialize()
{
}
