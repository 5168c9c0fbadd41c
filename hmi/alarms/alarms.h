#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The current and historical alarms of the machine.
class CAlarms : public QObject
{
    Q_OBJECT
public:
    explicit CAlarms(QObject *parent = nullptr);
    ~CAlarms() override;
};
