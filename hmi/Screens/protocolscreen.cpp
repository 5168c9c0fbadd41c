#include "protocolscreen.h"

QString CProtocolScreen::strCurrentUser = QStringLiteral("NoUser");
QString CProtocolScreen::strMessage;

CProtocolScreen::CProtocolScreen(QObject *parent)
    : QObject(parent)
{
}

CProtocolScreen::~CProtocolScreen() = default;

void CProtocolScreen::initialize()
{
}

void CProtocolScreen::softKeyReloadOnClick()
{
}

void CProtocolScreen::AddBetriebsStundenLog(bool rebuild)
{
    Q_UNUSED(rebuild)
}
