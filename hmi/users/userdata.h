/*
 * Carries the name, full name and group of an account to QML as plain data, without access to the
 * database or any check of the values. CUserManagement creates the objects, is their parent and
 * keeps them in its row list.
 */
#pragma once

#include <QObject>
#include <QString>

// One operator account as the users page lists it.
class CUserData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString fullUserName READ fullUserName WRITE setFullUserName NOTIFY fullUserNameChanged)
    Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY groupChanged)
public:
    explicit CUserData(QObject *parent = nullptr);
    CUserData(const QString &userName, const QString &fullUserName, const QString &group, QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    QString fullUserName() const { return m_fullUserName; }
    QString group() const { return m_group; }

    void setUserName(const QString &userName);
    void setFullUserName(const QString &fullUserName);
    void setGroup(const QString &group);

signals:
    void userNameChanged();
    void fullUserNameChanged();
    void groupChanged();

private:
    QString m_userName;
    QString m_fullUserName;
    // The group's name, not its level; CUserManagement looks the level up by this text.
    QString m_group;
};
