#include "servicenetworksoptionsscreen.h"

#include "atomicfile.h"
#include "constants.h"

#include <QDebug>

CServiceNetworksOptionsScreen::CServiceNetworksOptionsScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CServiceNetworksOptionsScreen::~CServiceNetworksOptionsScreen() = default;

bool CServiceNetworksOptionsScreen::createDnsNameServerFile(QString nameServer, QString nameServer2)
{
    const QString first = nameServer.trimmed();
    const QString second = nameServer2.trimmed();
    if (first.isEmpty() && second.isEmpty())
        return false;
    QString text = QStringLiteral("search localdomain \n");
    if (!first.isEmpty())
        text += QStringLiteral("nameserver ") + first + QLatin1Char('\n');
    if (!second.isEmpty())
        text += QStringLiteral("nameserver ") + second + QLatin1Char('\n');
    text += QLatin1Char('\n');
    const QString path = Config::Constants::strDnsNameServer_File;
    if (!Platform::writeTextFileAtomic(path, text)) {
        qDebug().noquote() << "Write_error: " + path;
        return false;
    }
    return true;
}
