#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The maintenance page: the intervals and their targets.
class CMaintainenceScreen : public QObject
{
    Q_OBJECT
public:
    explicit CMaintainenceScreen(QObject *parent = nullptr);
    ~CMaintainenceScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    void initialize();

private:
    QQmlPropertyMap m_controlPropertyMap;
};
