#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The servo axes page: positions, currents, voltages and jogging.
class CServoMotorsScreen : public QObject
{
    Q_OBJECT
public:
    CServoMotorsScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CServoMotorsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    void initialize();

    // The save request (bit 18 of dwVorwahlVonVisu) and the reload request (bit 7).
    Q_INVOKABLE void softKeySaveOnClick();
    Q_INVOKABLE void softKeyReloadOnClick();

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
