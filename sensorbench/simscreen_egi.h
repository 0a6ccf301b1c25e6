// The simulated inertial navigation unit (EGI): a panel of read-only fields
// showing attitude, heading, velocities, accelerations, position and
// altitude. While the aircraft moves it dead-reckons its own position from
// the velocities it is given; while it stands, or when a position is set, it
// is aligned to the true position. send_data writes its readings as the EGI
// frame (frame_layout.h) to the "serial_EGI" line.
#ifndef SENSORBENCH_SIMSCREEN_EGI_H
#define SENSORBENCH_SIMSCREEN_EGI_H

#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "sensor_line.h"
#include "sim_utils.h"

class QLineEdit;

class SimScreen_EGI : public QWidget {
  Q_OBJECT

 public:
  explicit SimScreen_EGI(QWidget* parent = nullptr);
  ~SimScreen_EGI() override;

  void set_heading(float radians);
  void set_pitch(std::int16_t degrees);
  void set_roll(std::int16_t degrees);
  void set_yaw(std::int16_t degrees);
  // Stores the velocity and derives the accelerations from the change of
  // each component's magnitude over one 0.015 s step.
  void set_speed_NED(speed_s velocity);
  void set_speed(double speed);
  // Align one coordinate (decimal degrees) or the altitude (feet): the
  // accumulated dead-reckoning error returns to 0.
  void set_lat(double degrees);
  void set_lon(double degrees);
  void set_alt(float feet);

  // Full update with alignment to the given position.
  void set_all_data(kynematics_s k, float heading, std::int16_t pitch, std::int16_t roll,
                    std::int16_t yaw, double lat, double lon, float alt);
  // Update without position, then one dead-reckoning step (measure).
  void set_all_data_NO_POS(kynematics_s k, float heading, std::int16_t pitch, std::int16_t roll,
                           std::int16_t yaw);
  // Advances the measured position and altitude over one 0.015 s step.
  void measure();

  // Writes the EGI frame, or only flushes the line while switched off.
  void send_data();
  // The frame of the current readings (EGI_FRAME_LENGTH characters).
  std::string build_frame() const;

  bool switch_status();  // toggles the sensor, returns true when now on
  bool get_status() const { return status; }

  float get_heading() const { return heading; }
  std::int16_t get_pitch() const { return pitch; }
  std::int16_t get_roll() const { return roll; }
  std::int16_t get_yaw() const { return yaw; }
  double get_lat() const { return lat + lat_err; }  // measured latitude
  double get_lon() const { return lon + lon_err; }  // measured longitude
  float get_alt() const { return alt + alt_err; }   // measured altitude
  speed_s get_speed_NED() const { return speed_NED; }

  // "D° M' S''" of a decimal angle, seconds truncated; "-" in front when it
  // is negative, also between -1 and 0 degrees.
  static QString double2dms_string(double degrees);

  const SensorLine& line() const { return serial_line; }

 private:
  // Everything set_all_data and set_all_data_NO_POS share: attitude,
  // velocity and speed.
  void set_motion(kynematics_s k, float heading, std::int16_t pitch, std::int16_t roll,
                  std::int16_t yaw);

  // Value fields, named after their captions.
  QLineEdit* pitch_field;
  QLineEdit* roll_field;
  QLineEdit* yaw_field;
  QLineEdit* speed_x_field;
  QLineEdit* speed_y_field;
  QLineEdit* speed_z_field;
  QLineEdit* lat_field;
  QLineEdit* lon_field;
  QLineEdit* alt_field;
  QLineEdit* acc_x_field;
  QLineEdit* acc_y_field;
  QLineEdit* acc_z_field;
  QLineEdit* speed_field;
  QLineEdit* heading_field;

  float heading = 0;
  std::int16_t pitch = 0;
  std::int16_t roll = 0;
  std::int16_t yaw = 0;
  double lat = 0;  // position of the last alignment
  double lon = 0;
  float alt = 0;
  double lat_err = 0;  // dead-reckoned displacement since the alignment
  double lon_err = 0;
  float alt_err = 0;
  double speed = 0;
  speed_s speed_NED = {0, 0, 0};
  double acc_x = 0;
  double acc_y = 0;
  double acc_z = 0;
  bool status = true;
  SensorLine serial_line;
};

#endif
