#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The editor of PLC variable sets with live values.
class CPlcVariableEditor : public QObject
{
    Q_OBJECT
public:
    CPlcVariableEditor(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CPlcVariableEditor() override;

    void setProjectDirPath(const QString &path);
    QString projectDirPath() const;

private:
    QString m_projectDirPath;
    HMI::IScreenHost *m_host = nullptr;
};
