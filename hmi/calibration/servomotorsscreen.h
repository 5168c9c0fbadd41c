#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The servo axes page: positions, currents, voltages and jogging.
class CServoMotorsScreen : public QObject
{
    Q_OBJECT
public:
    explicit CServoMotorsScreen(QObject *parent = nullptr);
    ~CServoMotorsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    void initialize();

private:
    QQmlPropertyMap m_controlPropertyMap;
};
