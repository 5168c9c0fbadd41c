#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The editor of PLC variable sets with live values.
class CPlcVariableEditor : public QObject
{
    Q_OBJECT
public:
    explicit CPlcVariableEditor(QObject *parent = nullptr);
    ~CPlcVariableEditor() override;

    void setProjectDirPath(const QString &path);
    QString projectDirPath() const;

private:
    QString m_projectDirPath;
};
