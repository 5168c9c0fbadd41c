#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The setup page of the chain feeder.
class SetupChainFeederScreen : public QObject
{
    Q_OBJECT
public:
    SetupChainFeederScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~SetupChainFeederScreen() override;

private:
    HMI::IScreenHost *m_host = nullptr;
};
