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

void CAskSaveProgramScreen::enableNewOption(bool bEnable)
{
    m_controlPropertyMap.insert(QStringLiteral("m_ibSaveAsNewProgram.Visible"), bEnable);
}
