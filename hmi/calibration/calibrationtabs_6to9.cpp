#include "calibrationaggregate.h"

// The handler records of the grooving, radius scraper and corner-rounding tabs (page
// types 6 to 9).
void CCalibrationAggregate::installTabHandlers6to9() {}
