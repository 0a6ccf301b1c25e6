#include "simscreen_gps.h"

#include <QGridLayout>
#include <QLineEdit>

#include "frame_layout.h"
#include "numeric_to_binary.h"
#include "panel_fields.h"

SimScreen_GPS::SimScreen_GPS(QWidget* parent)
    : QWidget(parent),
      serial_line(sensorConnectionName("serial_GPS"), frame_layout::GPS_FRAME_LENGTH) {
  auto* grid = new QGridLayout;
  lat_field = addValueField(grid, 0, 0, "LAT", 80, "°");
  lon_field = addValueField(grid, 1, 0, "LON", 80, "°");
  alt_field = addValueField(grid, 2, 0, "ALT", 70, "feet");
  speed_field = addValueField(grid, 3, 0, "Speed", 90, "m/s");
  heading_field = addValueField(grid, 4, 0, "Heading", 90, "°");
  setLayout(grid);
}

SimScreen_GPS::~SimScreen_GPS() = default;

void SimScreen_GPS::set_all_data(Coordinate_s lat_dms, Coordinate_s lon_dms, std::int32_t alt_feet,
                                 float heading_rad, double speed_value) {
  set_lat_text(lat_dms);
  set_lon_text(lon_dms);
  set_alt_text(alt_feet);
  set_heading_text(heading_rad);
  set_speed(speed_value);
}

void SimScreen_GPS::set_lat_text(Coordinate_s c) {
  lat = c;
  lat_field->setText(dms_string(lat));
}

void SimScreen_GPS::set_lon_text(Coordinate_s c) {
  lon = c;
  lon_field->setText(dms_string(lon));
}

void SimScreen_GPS::set_alt_text(std::int32_t feet) {
  alt = static_cast<float>(feet);
  alt_field->setText(QString::number(feet));
}

void SimScreen_GPS::set_heading_text(float radians) {
  heading = radians;
  heading_field->setText(truncatedText(rad2deg(heading)));
}

void SimScreen_GPS::set_speed(double value) {
  speed = value;
  speed_field->setText(truncatedText(speed));
}

QString SimScreen_GPS::dms_string(Coordinate_s c) {
  return dmsText(c, dmsToDec_r(c) < 0);
}

std::string SimScreen_GPS::build_frame() const {
  using namespace frame_layout;
  // In the order of GPS_FIELDS.
  const double quantities[GPS_FIELD_COUNT] = {
      dmsToDec_r(lon), dmsToDec_r(lat), alt, wholeUnits(speed), heading,
  };
  std::string frame;
  frame.reserve(GPS_FRAME_LENGTH);
  for (std::size_t i = 0; i < GPS_FIELD_COUNT; ++i)
    frame += encodeField(GPS_FIELDS[i], quantities[i]);
  return frame;
}

void SimScreen_GPS::send_data() {
  if (!status) {
    serial_line.flush();
    return;
  }
  serial_line.write(build_frame());
}

bool SimScreen_GPS::switch_status() {
  status = !status;
  return status;
}
