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

    // Switches the belt pretensioner's preselection (bit 17 of dwVorwahlVonVisu2).
    Q_INVOKABLE void beltPretensionerClicked();

private:
    HMI::IScreenHost *m_host = nullptr;
};
