#pragma once

#include "hmi/shell/base/isession.h"

#include <QList>
#include <QString>

// A session for tests of single screens: its answers are the fields; the display
// sizes asked for are recorded.
class RecordingSession : public HMI::ISession
{
public:
    int userLevel = 0;
    QString languageCode;
    unsigned int displaySize = 10;
    QString imageVersion;
    // The answer of applyDisplaySize.
    bool applyResult = false;
    QList<unsigned int> appliedSizes;

    int currentUserGroupLevel() override { return userLevel; }
    QString currentLanguageCode() override { return languageCode; }
    unsigned int hardwareDisplaySize() override { return displaySize; }
    bool applyDisplaySize(unsigned int size) override
    {
        appliedSizes << size;
        return applyResult;
    }
    QString readImageVersion() override { return imageVersion; }
};
