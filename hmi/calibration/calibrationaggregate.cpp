#include "calibrationaggregate.h"

CCalibrationAggregate::CCalibrationAggregate(QObject *parent)
    : QObject(parent)
{
}

CCalibrationAggregate::~CCalibrationAggregate() = default;
