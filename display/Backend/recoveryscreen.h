#pragma once

#include <QObject>
#include <QQmlPropertyMap>

// Backend of the data-recovery page: recovers chosen data folders from a backup, a
// snapshot or a log export. The home screen owns it.
class CRecoveryScreen : public QObject
{
    Q_OBJECT

public:
    explicit CRecoveryScreen(QObject *parent = nullptr);
    ~CRecoveryScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyData; }

private:
    QQmlPropertyMap m_controlPropertyData;
};
