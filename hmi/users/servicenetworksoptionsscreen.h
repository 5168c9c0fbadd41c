#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The panel's network settings page.
class CServiceNetworksOptionsScreen : public QObject
{
    Q_OBJECT
public:
    explicit CServiceNetworksOptionsScreen(QObject *parent = nullptr);
    ~CServiceNetworksOptionsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    // Writes the panel's resolver file from the two name servers.
    bool createDnsNameServerFile(QString nameServer, QString nameServer2);

private:
    QQmlPropertyMap m_controlPropertyMap;
};
