#include "servicenetworksoptionsscreen.h"

CServiceNetworksOptionsScreen::CServiceNetworksOptionsScreen(QObject *parent)
    : QObject(parent)
{
}

CServiceNetworksOptionsScreen::~CServiceNetworksOptionsScreen() = default;

bool CServiceNetworksOptionsScreen::createDnsNameServerFile(QString nameServer, QString nameServer2)
{
    Q_UNUSED(nameServer)
    Q_UNUSED(nameServer2)
    return false;
}
