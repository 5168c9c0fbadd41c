#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

namespace HMI {
class CMessageBoxDialog;
}

namespace Diagnosis {

// The signal-chart recorder of chosen PLC variables.
class CSignalChartScreen : public QObject
{
    Q_OBJECT
public:
    CSignalChartScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CSignalChartScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Registers the QML types of this page.
    static void declareQML();

    // The message box the recorder reports with.
    void getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox);

private:
    HMI::CMessageBoxDialog *m_messageBox = nullptr;

public:

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};

} // namespace Diagnosis
