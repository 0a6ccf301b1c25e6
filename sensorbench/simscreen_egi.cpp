#include "simscreen_egi.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "frame_layout.h"
#include "numeric_to_binary.h"
#include "panel_fields.h"

#ifndef SENSORBENCH_NOISE_AMPLITUDE
#define SENSORBENCH_NOISE_AMPLITUDE 0.0
#endif

namespace {

constexpr double STEP_SECONDS = 0.015;
constexpr double FEET_PER_METRE = 3.28084;
constexpr double NOISE_AMPLITUDE = SENSORBENCH_NOISE_AMPLITUDE;

// A velocity component; below 0.1 in magnitude it reads as "0".
QString velocityText(double v) {
  return std::fabs(v) < 0.1 ? QString("0") : QString::number(v, 'g', 6);
}

// An acceleration with two decimals; 0.01 or less in magnitude reads "0.00".
QString accelerationText(double a) {
  return QString::number(std::fabs(a) <= 0.01 ? 0.0 : a, 'f', 2);
}

QString altitudeText(float feet) {
  return QString::number(feet, 'g', 6);
}

}  // namespace

SimScreen_EGI::SimScreen_EGI(QWidget* parent)
    : QWidget(parent),
      serial_line(sensorConnectionName("serial_EGI"), frame_layout::EGI_FRAME_LENGTH) {
  auto* box = new QVBoxLayout;
  auto* grid1 = new QGridLayout;
  auto* grid2 = new QGridLayout;
  pitch_field = addValueField(grid1, 0, 0, "Pitch", 70, "°");
  roll_field = addValueField(grid1, 1, 0, "Roll", 70, "°");
  yaw_field = addValueField(grid1, 2, 0, "Yaw", 70, "°");
  speed_x_field = addValueField(grid1, 3, 0, "Speed X", 70, "feet/s");
  speed_y_field = addValueField(grid1, 4, 0, "Speed Y", 70, "feet/s");
  speed_z_field = addValueField(grid1, 5, 0, "Speed Z", 70, "feet/s");
  lat_field = addValueField(grid1, 0, 3, "LAT", 80, "°");
  lon_field = addValueField(grid1, 1, 3, "LON", 80, "°");
  alt_field = addValueField(grid1, 2, 3, "ALT", 60, "feet");
  acc_x_field = addValueField(grid1, 3, 3, "Accel X", 70, "feet/s^2");
  acc_y_field = addValueField(grid1, 4, 3, "Accel Y", 70, "feet/s^2");
  acc_z_field = addValueField(grid1, 5, 3, "Accel Z", 70, "feet/s^2");
  speed_field = addValueField(grid2, 0, 0, "Speed", 100, "m/s");
  heading_field = addValueField(grid2, 1, 0, "Heading", 90, "°");
  box->addLayout(grid1);
  box->addLayout(grid2);
  setLayout(box);
}

SimScreen_EGI::~SimScreen_EGI() = default;

void SimScreen_EGI::set_heading(float radians) {
  heading = radians;
  heading_field->setText(truncatedText(rad2deg(heading)));
}

void SimScreen_EGI::set_pitch(std::int16_t degrees) {
  pitch = degrees;
  pitch_field->setText(QString::number(pitch));
}

void SimScreen_EGI::set_roll(std::int16_t degrees) {
  roll = degrees;
  roll_field->setText(QString::number(roll));
}

void SimScreen_EGI::set_yaw(std::int16_t degrees) {
  yaw = degrees;
  yaw_field->setText(QString::number(yaw));
}

void SimScreen_EGI::set_speed_NED(speed_s velocity) {
  const speed_s previous = speed_NED;
  speed_NED = velocity;
  speed_x_field->setText(velocityText(velocity.x));
  speed_y_field->setText(velocityText(velocity.y));
  speed_z_field->setText(velocityText(velocity.z));

  // The change of the magnitudes, not of the signed components.
  acc_x = (std::fabs(velocity.x) - std::fabs(previous.x)) / STEP_SECONDS;
  acc_y = (std::fabs(velocity.y) - std::fabs(previous.y)) / STEP_SECONDS;
  acc_z = (std::fabs(velocity.z) - std::fabs(previous.z)) / STEP_SECONDS;
  acc_x_field->setText(accelerationText(acc_x));
  acc_y_field->setText(accelerationText(acc_y));
  acc_z_field->setText(accelerationText(acc_z));
}

void SimScreen_EGI::set_speed(double value) {
  speed = value;
  speed_field->setText(truncatedText(speed));
}

void SimScreen_EGI::set_lat(double degrees) {
  lat = degrees;
  lat_err = 0;
  lat_field->setText(double2dms_string(lat));
}

void SimScreen_EGI::set_lon(double degrees) {
  lon = degrees;
  lon_err = 0;
  lon_field->setText(double2dms_string(lon));
}

void SimScreen_EGI::set_alt(float feet) {
  alt = feet;
  alt_err = 0;
  alt_field->setText(altitudeText(alt));
}

void SimScreen_EGI::set_all_data(kynematics_s k, float heading_rad, std::int16_t pitch_deg,
                                 std::int16_t roll_deg, std::int16_t yaw_deg, double lat_deg,
                                 double lon_deg, float alt_feet) {
  set_motion(k, heading_rad, pitch_deg, roll_deg, yaw_deg);
  set_lat(lat_deg);
  set_lon(lon_deg);
  set_alt(alt_feet);
}

void SimScreen_EGI::set_all_data_NO_POS(kynematics_s k, float heading_rad, std::int16_t pitch_deg,
                                        std::int16_t roll_deg, std::int16_t yaw_deg) {
  set_motion(k, heading_rad, pitch_deg, roll_deg, yaw_deg);
  measure();
}

void SimScreen_EGI::set_motion(kynematics_s k, float heading_rad, std::int16_t pitch_deg,
                               std::int16_t roll_deg, std::int16_t yaw_deg) {
  set_heading(heading_rad);
  set_pitch(pitch_deg);
  set_roll(roll_deg);
  set_yaw(yaw_deg);
  set_speed_NED(k.speed_NED);
  set_speed(k.speed);
}

void SimScreen_EGI::measure() {
  double lat_m = lat + lat_err;
  double lon_m = lon + lon_err;
  nedToLatLon2(&lat_m, &lon_m, speed_NED.x * STEP_SECONDS, speed_NED.y * STEP_SECONDS);
  lat_err = lat_m - lat;
  lon_err = lon_m - lon;

  // One draw per step whatever the amplitude, so that the draws of the flight
  // model and of this panel stay in step.
  const double noise = (NOISE_AMPLITUDE * ((std::rand() / 2147483647.0) * 2)) / 10;
  const float climb = static_cast<float>(STEP_SECONDS * speed_NED.z * FEET_PER_METRE);
  alt_err = static_cast<float>(static_cast<double>(alt_err) + (noise + climb));

  lat_field->setText(double2dms_string(lat_m));
  lon_field->setText(double2dms_string(lon_m));
  alt_field->setText(altitudeText(static_cast<float>(std::trunc(alt_err)) + alt));
}

std::string SimScreen_EGI::build_frame() const {
  using namespace frame_layout;
  // In the order of EGI_FIELDS; the position is the measured one.
  const double quantities[EGI_FIELD_COUNT] = {
      lon_err + lon,
      lat_err + lat,
      alt_err + alt,
      wholeUnits(speed),
      heading,
      static_cast<float>(pitch),
      static_cast<float>(roll),
      static_cast<float>(yaw),
      speed_NED.x,
      speed_NED.y,
      speed_NED.z,
      acc_x,
      acc_y,
      acc_z,
  };
  std::string frame;
  frame.reserve(EGI_FRAME_LENGTH);
  for (std::size_t i = 0; i < EGI_FIELD_COUNT; ++i)
    frame += encodeField(EGI_FIELDS[i], quantities[i]);
  return frame;
}

void SimScreen_EGI::send_data() {
  if (!status) {
    serial_line.flush();
    return;
  }
  serial_line.write(build_frame());
}

bool SimScreen_EGI::switch_status() {
  status = !status;
  return status;
}

QString SimScreen_EGI::double2dms_string(double degrees) {
  return dmsText(decToDMS_r(degrees), degrees < 0);
}
