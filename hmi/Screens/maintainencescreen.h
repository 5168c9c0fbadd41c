#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The maintenance page: the intervals and their targets.
class CMaintainenceScreen : public QObject
{
    Q_OBJECT
public:
    CMaintainenceScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CMaintainenceScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    void initialize();

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
