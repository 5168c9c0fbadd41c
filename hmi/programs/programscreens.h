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

    // The operator's choice: overwrite (true) or save as a new program (false).
    bool getOverWrite() const { return m_bOverWrite; }
    void setOverWrite(bool value) { m_bOverWrite = value; }
    // Shows or hides the save-as-new key.
    Q_INVOKABLE void enableNewOption(bool bEnable);

signals:
    void dialogAccepted();
    void dialogRejected();

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
    bool m_bOverWrite = false;
};
