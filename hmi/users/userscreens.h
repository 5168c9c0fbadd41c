#pragma once

#include "bluetoothoptionsscreen.h"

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

// The directory browser dialog.
class COpenDirectoryScreen : public QObject
{
    Q_OBJECT
public:
    COpenDirectoryScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~COpenDirectoryScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};

namespace HMI_Dialogs_IO {

// The file open dialog.
class CFileOpen : public QObject
{
    Q_OBJECT
public:
    CFileOpen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CFileOpen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};

} // namespace HMI_Dialogs_IO

// The backend of the PDF help viewer.
class CHelpViewer : public QObject
{
    Q_OBJECT
public:
    CHelpViewer(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CHelpViewer() override;

private:
    HMI::IScreenHost *m_host = nullptr;
};
