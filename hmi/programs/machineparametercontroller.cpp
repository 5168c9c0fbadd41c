#include "machineparametercontroller.h"

namespace HMI_Controls {

CMachineParameterController::CMachineParameterController(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CMachineParameterController::~CMachineParameterController() = default;

} // namespace HMI_Controls
