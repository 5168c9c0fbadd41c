#include "usermanagement.h"

QString CUserManagement::m_strDatabaseFilePath = QStringLiteral("Vorla_usermanagement.sql");

CUserManagement::CUserManagement(QObject *parent)
    : QObject(parent)
{
}

CUserManagement::~CUserManagement() = default;

void CUserManagement::initialize()
{
}
