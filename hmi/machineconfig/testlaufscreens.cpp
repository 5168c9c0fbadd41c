#include "testlaufscreens.h"

COpenTestlaufScreen::COpenTestlaufScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

COpenTestlaufScreen::~COpenTestlaufScreen() = default;

CSaveTestlaufScreen::CSaveTestlaufScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CSaveTestlaufScreen::~CSaveTestlaufScreen() = default;

QVector<qint32> CServiceMaintainenceScreen::ariDiagnoseData(10, 0);
QVector<qint32> CServiceMaintainenceScreen::ariVersion(6, 0);
QString CServiceMaintainenceScreen::m_KeyText;
QHash<QString, QString> CServiceMaintainenceScreen::m_aschrittText;

CServiceMaintainenceScreen::CServiceMaintainenceScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_openTestlaufScreen(host)
    , m_host(host)
{
}

CServiceMaintainenceScreen::~CServiceMaintainenceScreen() = default;

void CServiceMaintainenceScreen::onSaveLaufAccepted()
{
}

void CServiceMaintainenceScreen::onSaveLaufRejected()
{
}

void CServiceMaintainenceScreen::setLabelStringAndBackgroundColor(const QString &text, const QColor &colour)
{
    m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.Text"), text);
    m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.BackColor"), colour);
}
