#include "testlaufscreens.h"

#include "constants.h"
#include "vwvariables.h"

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

void CSaveTestlaufScreen::setProgramPath(const QString &name)
{
    HMI::VWVariables::setProgramm_DateiSpeichernUnter(name);
}

QString CSaveTestlaufScreen::getProgramPath() const
{
    return Config::Constants::strTESTLAUF_DIR + HMI::VWVariables::getProgramm_DateiSpeichernUnter() +
           QStringLiteral(".log");
}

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
