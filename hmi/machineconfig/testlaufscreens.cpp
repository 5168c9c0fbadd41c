#include "testlaufscreens.h"

COpenTestlaufScreen::COpenTestlaufScreen(QObject *parent)
    : QObject(parent)
{
}

COpenTestlaufScreen::~COpenTestlaufScreen() = default;

CSaveTestlaufScreen::CSaveTestlaufScreen(QObject *parent)
    : QObject(parent)
{
}

CSaveTestlaufScreen::~CSaveTestlaufScreen() = default;

QVector<qint32> CServiceMaintainenceScreen::ariDiagnoseData(10, 0);
QVector<qint32> CServiceMaintainenceScreen::ariVersion(6, 0);
QString CServiceMaintainenceScreen::m_KeyText;
QHash<QString, QString> CServiceMaintainenceScreen::m_aschrittText;

CServiceMaintainenceScreen::CServiceMaintainenceScreen(QObject *parent)
    : QObject(parent)
{
}

CServiceMaintainenceScreen::~CServiceMaintainenceScreen() = default;

void CServiceMaintainenceScreen::onSaveLaufAccepted()
{
}

void CServiceMaintainenceScreen::onSaveLaufRejected()
{
}
