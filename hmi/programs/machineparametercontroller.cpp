#include "machineparametercontroller.h"

namespace HMI_Controls {

CMachineParameterController::CMachineParameterController(QObject *parent)
    : QObject(parent)
{
}

CMachineParameterController::~CMachineParameterController() = default;

} // namespace HMI_Controls
