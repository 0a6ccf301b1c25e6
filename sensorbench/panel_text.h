// Texts shown in the sensor panels' value fields.
#ifndef SENSORBENCH_PANEL_TEXT_H
#define SENSORBENCH_PANEL_TEXT_H

#include <QString>

#include "sim_utils.h"

// "D° M' S''" with the seconds truncated toward zero.
QString dmsText(Coordinate_s c);

// value truncated toward zero, as a whole number ("12" for 12.9, "-3" for
// -3.5). A value beyond the integer range or not a number is shown as it is.
QString truncatedText(double value);

#endif
