#include "int_range_validator.h"

IntRangeValidator::IntRangeValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent) {}

QValidator::State IntRangeValidator::validate(QString& input, int&) const {
  if (input.isEmpty()) return Intermediate;
  if (input == QLatin1String("-")) return bottom() < 0 ? Intermediate : Invalid;
  bool ok = false;
  const int value = input.toInt(&ok);
  if (!ok || value < bottom() || value > top()) return Invalid;
  return Acceptable;
}
