#include "input_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "int_range_validator.h"

namespace {

constexpr int FIELD_WIDTH = 80;
const char* const SET_BUTTON_STYLE =
    "background-color: lightblue; color: blue; font-weight: bold; ";

QLineEdit* makeField(const char* name, QValidator* validator) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setFixedWidth(FIELD_WIDTH);
  field->setValidator(validator);
  return field;
}

// One angle row: caption, then degrees, minutes and seconds with their units.
void addAngleRow(QGridLayout* grid, int row, QLabel* caption, QLineEdit* deg, QLineEdit* min,
                 QLineEdit* sec) {
  grid->addWidget(caption, row, 0);
  grid->addWidget(deg, row, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("°")), row, 2);
  grid->addWidget(min, row, 3);
  grid->addWidget(new QLabel("'"), row, 4);
  grid->addWidget(sec, row, 5);
  grid->addWidget(new QLabel("''"), row, 6);
}

}  // namespace

InputScreen::InputScreen(QWidget* parent) : QWidget(parent) {
  lat_label = new QLabel("Latitude");
  lon_label = new QLabel("Longitude");
  alt_label = new QLabel("Altitude");

  auto* minutes = new IntRangeValidator(0, 60, this);
  auto* seconds = new IntRangeValidator(0, 60, this);
  lat_deg = makeField("lat_deg", new IntRangeValidator(-90, 90, this));
  lat_min = makeField("lat_min", minutes);
  lat_sec = makeField("lat_sec", seconds);
  lon_deg = makeField("lon_deg", new IntRangeValidator(-180, 180, this));
  lon_min = makeField("lon_min", minutes);
  lon_sec = makeField("lon_sec", seconds);
  alt = makeField("alt", new IntRangeValidator(0, 30000, this));

  set_button = new QPushButton("SET");
  set_button->setStyleSheet(SET_BUTTON_STYLE);

  auto* grid = new QGridLayout(this);
  addAngleRow(grid, 0, lat_label, lat_deg, lat_min, lat_sec);
  addAngleRow(grid, 1, lon_label, lon_deg, lon_min, lon_sec);
  grid->addWidget(alt_label, 2, 0);
  grid->addWidget(alt, 2, 1);
  grid->addWidget(new QLabel("feet"), 2, 2);
  grid->addWidget(set_button, 0, 7, 3, 2);
}
