#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The page of the operators' permissions.
class CMultiUserPermissions : public QObject
{
    Q_OBJECT
public:
    explicit CMultiUserPermissions(QObject *parent = nullptr);
    ~CMultiUserPermissions() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
};

// The directory browser dialog.
class COpenDirectoryScreen : public QObject
{
    Q_OBJECT
public:
    explicit COpenDirectoryScreen(QObject *parent = nullptr);
    ~COpenDirectoryScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
};

// The Bluetooth caliper page.
class CBluetoothOptionsScreen : public QObject
{
    Q_OBJECT
public:
    explicit CBluetoothOptionsScreen(QObject *parent = nullptr);
    ~CBluetoothOptionsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
};

namespace HMI_Dialogs_IO {

// The file open dialog.
class CFileOpen : public QObject
{
    Q_OBJECT
public:
    explicit CFileOpen(QObject *parent = nullptr);
    ~CFileOpen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
};

} // namespace HMI_Dialogs_IO

// The backend of the PDF help viewer.
class CHelpViewer : public QObject
{
    Q_OBJECT
public:
    explicit CHelpViewer(QObject *parent = nullptr);
    ~CHelpViewer() override;
};
