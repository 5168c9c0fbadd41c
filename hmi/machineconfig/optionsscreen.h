#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The options page: clock, log export, backup, PLC stop and exit.
class COptionsScreen : public QObject
{
    Q_OBJECT
public:
    COptionsScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~COptionsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    Q_INVOKABLE void setDateTime(QString date, QString time);
    Q_INVOKABLE void dateTimeIn1_ChangedByEditing(QString date, QString time);

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
