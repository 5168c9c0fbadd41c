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
