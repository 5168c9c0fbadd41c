#include "signalchartscreen.h"

namespace Diagnosis {

CSignalChartScreen::CSignalChartScreen(QObject *parent)
    : QObject(parent)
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
