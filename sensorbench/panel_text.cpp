#include "panel_text.h"

#include <cmath>

QString dmsText(Coordinate_s c) {
  return QString("%1° %2' %3''").arg(c.deg).arg(c.min).arg(truncatedText(c.sec));
}

QString truncatedText(double value) {
  constexpr double LIMIT = 9.0e15;  // every whole double below is exact
  if (!(std::fabs(value) < LIMIT)) return QString::number(value);
  return QString::number(static_cast<long long>(std::trunc(value)));
}
