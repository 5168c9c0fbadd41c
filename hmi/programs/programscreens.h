#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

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

// The service parameter editor.
class CServiceParameterScreen : public QObject
{
    Q_OBJECT
public:
    CServiceParameterScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CServiceParameterScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    // Compares the machine's parameter folder with its references and writes the
    // differences into the log folder.
    Q_INVOKABLE void createCompareParameterFile_Click();

    static QString m_strStatus;
    static QString m_strLogMessage;
    static QString m_dirname;
    static QStringList m_changedParameter_ID_Old_New;

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
