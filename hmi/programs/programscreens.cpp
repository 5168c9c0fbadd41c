#include "programscreens.h"

namespace HMI {

ProgramInfo::ProgramInfo(QObject *parent)
    : QObject(parent)
{
}

ProgramInfo::~ProgramInfo() = default;

} // namespace HMI

CAskSaveProgramScreen::CAskSaveProgramScreen(QObject *parent)
    : QObject(parent)
{
}

CAskSaveProgramScreen::~CAskSaveProgramScreen() = default;

QString CServiceParameterScreen::m_strStatus;
QString CServiceParameterScreen::m_strLogMessage;
QString CServiceParameterScreen::m_dirname;
QStringList CServiceParameterScreen::m_changedParameter_ID_Old_New;

CServiceParameterScreen::CServiceParameterScreen(QObject *parent)
    : QObject(parent)
{
}

CServiceParameterScreen::~CServiceParameterScreen() = default;

void CServiceParameterScreen::createCompareParameterFile_Click()
{
}
