#include "alarms.h"

CAlarms::CAlarms(QObject *parent)
    : QObject(parent)
{
}

CAlarms::~CAlarms() = default;
