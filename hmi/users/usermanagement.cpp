#include "usermanagement.h"

QString CUserManagement::m_strDatabaseFilePath = QStringLiteral("Vorla_usermanagement.sql");

CUserManagement::CUserManagement(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CUserManagement::~CUserManagement() = default;

void CUserManagement::initialize()
{
}
