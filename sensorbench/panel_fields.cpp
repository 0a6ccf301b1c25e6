#include "panel_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <cstdlib>

QLineEdit* addValueField(QGridLayout* grid, int row, int column, const char* caption, int width,
                         const char* unit) {
  auto* field = new QLineEdit;
  field->setObjectName(caption);
  field->setReadOnly(true);
  field->setFixedWidth(width);
  grid->addWidget(new QLabel(caption), row, column);
  grid->addWidget(field, row, column + 1);
  grid->addWidget(new QLabel(QString::fromUtf8(unit)), row, column + 2);
  return field;
}

QString dmsText(Coordinate_s c, bool negative) {
  const bool sign_in_front = c.deg == 0 && negative;
  if (sign_in_front) {
    c.min = std::abs(c.min);
    c.sec = std::fabs(c.sec);
  }
  return QString("%1%2° %3' %4''")
      .arg(sign_in_front ? "-" : "")
      .arg(c.deg)
      .arg(c.min)
      .arg(truncatedText(c.sec));
}

QString truncatedText(double value) {
  constexpr double LIMIT = 9.0e15;  // every whole double below is exact
  if (!(std::fabs(value) < LIMIT)) return QString::number(value);
  return QString::number(static_cast<long long>(std::trunc(value)));
}
