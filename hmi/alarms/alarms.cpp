#include "alarms.h"

CAlarms::CAlarms(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CAlarms::~CAlarms() = default;
