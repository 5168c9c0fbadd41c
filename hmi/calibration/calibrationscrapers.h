#pragma once

#include "hmi/calibration/calibrationlogtemplates.h"

#include <QtGlobal>

namespace Calibration {

// The radius-scraper tabs are twins: everything that differs between the top tab (page
// type 6) and the bottom tab (page type 7) is in this record, and one set of handlers
// works over it. The log templates are entries of the shared table (the bottom ones differ
// from the top ones in blanks, one field and a word order).
struct ScraperTwin
{
    int pageType;
    // Adjusting axes (PLC structures below "Ch1.ELxx_PLC.Application.GV_VISU.").
    const char *axisH;
    const char *axisV;
    // Offset entries of group box 2 (HMI values).
    const char *offsetH;
    const char *offsetV;
    // Stored offsets in module 1: the set of the 2-mm cutter and the set of the others.
    quint8 pos2mmH;
    quint8 pos2mmV;
    quint8 posOtherH;
    quint8 posOtherV;
    // Trimmer offsets with radius scraper of group box 3 (HMI values) and their positions.
    const char *trimmerH;
    const char *trimmerV;
    quint8 posTrimmerH;
    quint8 posTrimmerV;
    // Pictures.
    const char *imageSetX;
    const char *imageSetY;
    const char *imageRefDetail;
    const char *imageBladeRef;
    const char *imageTrimmerH;
    const char *imageTrimmerV;
    // Log templates.
    LogTemplate offsetSave;
    LogTemplate offsetCanceled;
    LogTemplate reset0;
    LogTemplate zeroPointSave;
    LogTemplate zeroPointCanceled;
    LogTemplate trimmerSave;
    LogTemplate trimmerCanceled;
    LogTemplate manualCanceledH;
    LogTemplate manualCanceledV;
};

extern const ScraperTwin kScraperTop;
extern const ScraperTwin kScraperBottom;

} // namespace Calibration
