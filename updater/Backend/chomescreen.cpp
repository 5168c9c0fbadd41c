#include "chomescreen.h"

CHomeScreen::CHomeScreen(QObject *parent)
    : IHomeScreen(parent)
    , m_usbManagement(this)
{
    m_memoryUsage.setUsbManagement(&m_usbManagement);
}

CHomeScreen::~CHomeScreen() = default;

void CHomeScreen::shownumpadCalculation()
{
}

void CHomeScreen::bsetLockControls(bool value)
{
    m_controlPropertyData.insert(QStringLiteral("lockControls"), value);
}

void CHomeScreen::onLanguageChanged()
{
}
