// The read-only value fields of the sensor panels and the texts they show.
#ifndef SENSORBENCH_PANEL_FIELDS_H
#define SENSORBENCH_PANEL_FIELDS_H

#include <QString>

#include "sim_utils.h"

class QGridLayout;
class QLineEdit;

// Adds caption, value field and unit to a grid row from column on and
// returns the field: read-only, empty, of the given width, named after its
// caption.
QLineEdit* addValueField(QGridLayout* grid, int row, int column, const char* caption, int width,
                         const char* unit);

// "D° M' S''" with the seconds truncated toward zero. The degrees carry the
// sign, except between -1 and 0 degrees: a negative angle there is shown
// with "-" in front and its minutes and seconds as magnitudes (a coordinate
// may carry the sign on them instead).
QString dmsText(Coordinate_s c, bool negative);

// value truncated toward zero, as a whole number ("12" for 12.9, "-3" for
// -3.5). A value beyond the integer range or not a number is shown as it is.
QString truncatedText(double value);

#endif
