#include "protocolscreen.h"

QString CProtocolScreen::strCurrentUser = QStringLiteral("NoUser");
QString CProtocolScreen::strMessage;

CProtocolScreen::CProtocolScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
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
