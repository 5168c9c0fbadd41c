#pragma once

#include "hmi/diagnosis/signalchartenumstates.h"

#include <QObject>
#include <QTimer>
#include <QVariant>

namespace Diagnosis {

// Takes the picture that accompanies a saved measurement: expands the chart, asks
// the page for the picture, restores the page and reports completion, one step
// every 100 ms.
class ScreenShotSequenceHandler : public QObject
{
    Q_OBJECT
public:
    explicit ScreenShotSequenceHandler(QObject *parent = nullptr);

    // Ignored while a sequence runs.
    void start(const QString &fileName, CSignalChartEnumStates::MyStates state, bool legendOn);
    bool isRunning() const { return m_step != 0 || m_timer->isActive(); }

signals:
    void makeScreenshot();
    void propertySetRequest(int item, QVariant value);
    void screenShotcompleted();

private slots:
    void onTimeout();

private:
    CSignalChartEnumStates::MyStates m_state = CSignalChartEnumStates::DefaultState;
    bool m_legendOn = true;
    QTimer *m_timer = nullptr;
    int m_step = 0; // 0 idle, 1 picture requested, 2 view restored
};

} // namespace Diagnosis
