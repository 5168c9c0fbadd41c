#include "maintainencescreen.h"

CMaintainenceScreen::CMaintainenceScreen(QObject *parent)
    : QObject(parent)
{
}

CMaintainenceScreen::~CMaintainenceScreen() = default;

void CMaintainenceScreen::initialize()
{
}
