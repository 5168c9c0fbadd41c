#pragma once

#include <QObject>
#include <QQmlPropertyMap>

// Backend of the recover-backup page: restores the whole application from a backup
// file. The home screen owns it.
class CRecoverBackupScreen : public QObject
{
    Q_OBJECT

public:
    explicit CRecoverBackupScreen(QObject *parent = nullptr);
    ~CRecoverBackupScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyData; }

private:
    QQmlPropertyMap m_controlPropertyData;
};
