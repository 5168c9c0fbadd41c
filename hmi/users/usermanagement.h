#pragma once

#include "cusergrouplevel.h"
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// Operator accounts and levels, log-on and log-off.
class CUserManagement : public QObject
{
    Q_OBJECT
public:
    explicit CUserManagement(QObject *parent = nullptr);
    ~CUserManagement() override;

    void initialize();

    static QString m_strDatabaseFilePath;

signals:
    void currentUserGroupLevelChanged(CUserGroupLevel::Level level);
};
