#pragma once

#include <QObject>
#include <QQmlPropertyMap>

namespace HMI {

// Backend of the touch calibration of the 10-inch panel. The home screen owns it.
class CalibrateDisplay : public QObject
{
    Q_OBJECT

public:
    explicit CalibrateDisplay(QObject *parent = nullptr);
    ~CalibrateDisplay() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyData; }

private:
    QQmlPropertyMap m_controlPropertyData;
};

} // namespace HMI
