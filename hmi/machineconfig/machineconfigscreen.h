#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The machine configuration page: option switches, machine number, display size.
class CMachineConfigScreen : public QObject
{
    Q_OBJECT
public:
    CMachineConfigScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CMachineConfigScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    void initialize();
    void switch_000_MA_Display_Size_Option1_Click();
    void switch_000_MA_Display_Size_Option2_Click();
    void switch_000_MA_Display_Size_Option3_Click();

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
