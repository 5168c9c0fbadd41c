#include "calibrationaggregate.h"

CCalibrationAggregate::CCalibrationAggregate(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CCalibrationAggregate::~CCalibrationAggregate() = default;
