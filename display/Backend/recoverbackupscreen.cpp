#include "recoverbackupscreen.h"

CRecoverBackupScreen::CRecoverBackupScreen(QObject *parent)
    : QObject(parent)
{
}

CRecoverBackupScreen::~CRecoverBackupScreen() = default;
