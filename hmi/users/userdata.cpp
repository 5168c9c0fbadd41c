/*
 * Stores one account's texts and tells bindings when they change; setting an equal value emits
 * nothing, so bindings are not run again without need.
 */
#include "hmi/users/userdata.h"

CUserData::CUserData(QObject *parent)
    : QObject(parent)
{ }

CUserData::CUserData(const QString &userName, const QString &fullUserName, const QString &group, QObject *parent)
    : QObject(parent)
    , m_userName(userName)
    , m_fullUserName(fullUserName)
    , m_group(group)
{ }

void CUserData::setUserName(const QString &userName)
{
    if (m_userName == userName)
        return;
    // Stored before the signal, so that a slot reading the property gets the new value.
    m_userName = userName;
    emit userNameChanged();
}

void CUserData::setFullUserName(const QString &fullUserName)
{
    if (m_fullUserName == fullUserName)
        return;
    m_fullUserName = fullUserName;
    emit fullUserNameChanged();
}

void CUserData::setGroup(const QString &group)
{
    if (m_group == group)
        return;
    m_group = group;
    emit groupChanged();
}
