#include "setuppopupscreen.h"

namespace setup {

setupGlueBoxScreen::setupGlueBoxScreen(QObject *parent)
    : QObject(parent)
{
}

setupGlueBoxScreen::~setupGlueBoxScreen() = default;

} // namespace setup

namespace HMI {

QList<Program::ER2M_Help *> CSetupPopupScreen::m_listER2M_Help;
bool CSetupPopupScreen::m_bGlueDeleteRequested = false;

CSetupPopupScreen::CSetupPopupScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CSetupPopupScreen::~CSetupPopupScreen() = default;

void CSetupPopupScreen::declareQML()
{
}

void CSetupPopupScreen::initialize()
{
}

void CSetupPopupScreen::getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox)
{
    m_messageBox = messageBox;
}

int CSetupPopupScreen::GetNextProgNummer()
{
    return 0;
}

void CSetupPopupScreen::logAdjustedPathMeasurement()
{
}

void CSetupPopupScreen::saveLastUsedGlueAggregatType()
{
}

void CSetupPopupScreen::reloadLimitsOfEnergyControlTable()
{
}

void CSetupPopupScreen::onSaveLaufAccepted()
{
}

void CSetupPopupScreen::onSaveLaufRejected()
{
}

void CSetupPopupScreen::onSaveScreenDialogResultOkFunktion(bool overwrite)
{
    Q_UNUSED(overwrite)
}

void CSetupPopupScreen::onSaveScreenDialogResultCancel()
{
}

} // namespace HMI
