#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {

// Touch calibration of the 10-inch panel: runs the panel's calibration program
// "kv-calibrate", which takes over the screen until the targets are touched, and
// keeps its error text. The home screen owns it.
class CalibrateDisplay : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CalibrateDisplay)

public:
    explicit CalibrateDisplay(QObject *parent = nullptr);
    ~CalibrateDisplay() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyData; }

    // True when the display is confirmed as 10 inches and the program ended
    // normally with exit code 0.
    bool calibrate();
    // Runs the calibration program without a time limit.
    bool calibrate10InchDisplay();
    // The error text of the last failed run (kept until the next failure).
    QString getErrorMessage() const { return m_errorMessage; }

private:
    QQmlPropertyMap m_controlPropertyData;
    QString m_errorMessage;
};

} // namespace HMI
