#pragma once

#include "fileopen.h"
#include "helpviewer.h"
#include "opendirectoryscreen.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The page of the operators' permissions.
class CMultiUserPermissions : public QObject
{
    Q_OBJECT
public:
    CMultiUserPermissions(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CMultiUserPermissions() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};

// The Bluetooth caliper page.
class CBluetoothOptionsScreen : public QObject
{
    Q_OBJECT
public:
    CBluetoothOptionsScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CBluetoothOptionsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
