#pragma once

#include "recordinghomeservices.h"
#include "recordingmainwindow.h"
#include "recordingsession.h"
#include "screenroles.h"

// The three recording roles together, for a screen that uses several of them and for
// the static services that reach the running program's roles (HMI::setCurrent).
struct RecordingRoles
{
    RecordingMainWindow window;
    RecordingHomeServices home;
    RecordingSession session;

    HMI::ScreenRoles roles() { return {&window, &home, &session}; }
};
