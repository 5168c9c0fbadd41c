#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The panel's network settings page.
class CServiceNetworksOptionsScreen : public QObject
{
    Q_OBJECT
public:
    CServiceNetworksOptionsScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CServiceNetworksOptionsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    // Writes the panel's resolver file from the two name servers.
    bool createDnsNameServerFile(QString nameServer, QString nameServer2);

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
