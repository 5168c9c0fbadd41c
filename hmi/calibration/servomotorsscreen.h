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

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
