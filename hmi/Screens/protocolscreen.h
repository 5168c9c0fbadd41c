#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The operating-hours protocol page.
class CProtocolScreen : public QObject
{
    Q_OBJECT
public:
    CProtocolScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CProtocolScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    void initialize();
    // Reloads the operating-hours protocol page.
    Q_INVOKABLE void softKeyReloadOnClick();
    // Adds an entry to the operating-hours log display.
    void AddBetriebsStundenLog(bool rebuild);

    static QString strCurrentUser;
    static QString strMessage;

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
