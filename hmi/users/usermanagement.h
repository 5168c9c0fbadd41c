#pragma once

#include "cusergrouplevel.h"
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// Operator accounts and levels, log-on and log-off.
class CUserManagement : public QObject
{
    Q_OBJECT
public:
    CUserManagement(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CUserManagement() override;

    void initialize();

    static QString m_strDatabaseFilePath;

signals:
    void currentUserGroupLevelChanged(CUserGroupLevel::Level level);

private:
    HMI::IScreenHost *m_host = nullptr;
};
