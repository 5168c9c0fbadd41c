#include "signalchartscreen.h"

namespace Diagnosis {

CSignalChartScreen::CSignalChartScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CSignalChartScreen::~CSignalChartScreen() = default;

void CSignalChartScreen::declareQML()
{
}

void CSignalChartScreen::getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox)
{
    m_messageBox = messageBox;
}

} // namespace Diagnosis
