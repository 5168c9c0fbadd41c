#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

#include "serviceparameterscreen.h"

namespace HMI {
class IScreenHost;
}

namespace HMI {

// The program information table.
class ProgramInfo : public QObject
{
    Q_OBJECT
public:
    ProgramInfo(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~ProgramInfo() override;

private:
    HMI::IScreenHost *m_host = nullptr;
};

} // namespace HMI

// The dialog that saves a program.
class CAskSaveProgramScreen : public QObject
{
    Q_OBJECT
public:
    CAskSaveProgramScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CAskSaveProgramScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

signals:
    void dialogAccepted();
    void dialogRejected();

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
