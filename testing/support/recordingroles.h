#pragma once

#include "hmi/shell/base/screenroles.h"
#include "testing/support/recordinghomeservices.h"
#include "testing/support/recordingmainwindow.h"
#include "testing/support/recordingsession.h"

// The three recording roles together, for a screen that uses several of them and for
// the static services that reach the running program's roles (HMI::setCurrent).
struct RecordingRoles
{
    RecordingMainWindow window;
    RecordingHomeServices home;
    RecordingSession session;

    HMI::ScreenRoles roles() { return {&window, &home, &session}; }
};
