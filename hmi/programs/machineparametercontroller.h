#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI_Controls {

// Executes single machine parameters on the PLC.
class CMachineParameterController : public QObject
{
    Q_OBJECT
public:
    explicit CMachineParameterController(QObject *parent = nullptr);
    ~CMachineParameterController() override;
};

} // namespace HMI_Controls
