#include "programscreens.h"

namespace HMI {

ProgramInfo::ProgramInfo(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

ProgramInfo::~ProgramInfo() = default;

} // namespace HMI

CAskSaveProgramScreen::CAskSaveProgramScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CAskSaveProgramScreen::~CAskSaveProgramScreen() = default;

QString CServiceParameterScreen::m_strStatus;
QString CServiceParameterScreen::m_strLogMessage;
QString CServiceParameterScreen::m_dirname;
QStringList CServiceParameterScreen::m_changedParameter_ID_Old_New;

CServiceParameterScreen::CServiceParameterScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CServiceParameterScreen::~CServiceParameterScreen() = default;

void CServiceParameterScreen::createCompareParameterFile_Click()
{
}
