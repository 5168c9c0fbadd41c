#pragma once

#include <QColor>

#include <QHash>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QVector>

namespace HMI {
class IScreenHost;
}

// The page that opens a stored test run.
class COpenTestlaufScreen : public QObject
{
    Q_OBJECT
public:
    COpenTestlaufScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~COpenTestlaufScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};

// The dialog that saves a test run.
class CSaveTestlaufScreen : public QObject
{
    Q_OBJECT
public:
    CSaveTestlaufScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CSaveTestlaufScreen() override;

    // The file name the dialog proposes and lets the operator edit (the HMI value
    // "Programm.DateiSpeichernUnter").
    void setProgramPath(const QString &name);
    // The log folder, the name in force and ".log".
    QString getProgramPath() const;

signals:
    void accepted();
    void rejected();

private:
    HMI::IScreenHost *m_host = nullptr;
};

// The service test-run page with its automatic diagnosis.
class CServiceMaintainenceScreen : public QObject
{
    Q_OBJECT
public:
    CServiceMaintainenceScreen(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CServiceMaintainenceScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    COpenTestlaufScreen *getOpenTestlaufScreenBackend() { return &m_openTestlaufScreen; }

    // The status label of the test-run page ("m_lbStatus.Text", "m_lbStatus.BackColor").
    void setLabelStringAndBackgroundColor(const QString &text, const QColor &colour);

public slots:
    void onSaveLaufAccepted();
    void onSaveLaufRejected();

private:
    COpenTestlaufScreen m_openTestlaufScreen;

public:

    static QVector<qint32> ariDiagnoseData;
    static QVector<qint32> ariVersion;
    static QString m_KeyText;
    static QHash<QString, QString> m_aschrittText;

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
