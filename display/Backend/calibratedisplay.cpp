#include "calibratedisplay.h"

namespace HMI {

CalibrateDisplay::CalibrateDisplay(QObject *parent)
    : QObject(parent)
{
}

CalibrateDisplay::~CalibrateDisplay() = default;

} // namespace HMI
