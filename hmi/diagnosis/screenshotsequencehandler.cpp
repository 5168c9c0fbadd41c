/*
 * Steps through a screenshot with one repeating timer: start sends the file name and the expanded
 * view, and three ticks then ask for the picture, send back the caller's state and legend setting,
 * and stop the timer.
 */
#include "hmi/diagnosis/screenshotsequencehandler.h"

namespace Diagnosis {

ScreenShotSequenceHandler::ScreenShotSequenceHandler(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &ScreenShotSequenceHandler::onTimeout);
}

void ScreenShotSequenceHandler::start(const QString &fileName, CSignalChartEnumStates::MyStates state, bool legendOn)
{
    // The step is still 0 during the first 100 ms, so the timer has to be tested as well.
    if (m_step != 0 || m_timer->isActive())
        return;
    m_state = state;
    m_legendOn = legendOn;
    emit propertySetRequest(CSignalChartEnumStates::ScreenShotFileName, fileName);
    emit propertySetRequest(CSignalChartEnumStates::ActiveState, int(CSignalChartEnumStates::ExpandedState));
    m_timer->start(100);
}

void ScreenShotSequenceHandler::onTimeout()
{
    switch (m_step) {
    case 0:
        m_step = 1;
        emit makeScreenshot();
        break;
    case 1:
        m_step = 2;
        emit propertySetRequest(CSignalChartEnumStates::LegendOn, m_legendOn);
        emit propertySetRequest(CSignalChartEnumStates::ActiveState, int(m_state));
        break;
    default:
        m_step = 0;
        m_timer->stop();
        emit screenShotcompleted();
        break;
    }
}

} // namespace Diagnosis
