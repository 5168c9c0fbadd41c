#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

namespace HMI {

// The program information table.
class ProgramInfo : public QObject
{
    Q_OBJECT
public:
    explicit ProgramInfo(QObject *parent = nullptr);
    ~ProgramInfo() override;
};

} // namespace HMI

// The dialog that saves a program.
class CAskSaveProgramScreen : public QObject
{
    Q_OBJECT
public:
    explicit CAskSaveProgramScreen(QObject *parent = nullptr);
    ~CAskSaveProgramScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

signals:
    void dialogAccepted();
    void dialogRejected();

private:
    QQmlPropertyMap m_controlPropertyMap;
};

// The service parameter editor.
class CServiceParameterScreen : public QObject
{
    Q_OBJECT
public:
    explicit CServiceParameterScreen(QObject *parent = nullptr);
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
};
