// The simulated GPS receiver: a panel of read-only fields showing the
// position, altitude, speed and heading it was last given, and a sender that
// writes them as the GPS frame (frame_layout.h) to the "serial_GPS" line.
#ifndef SENSORBENCH_SIMSCREEN_GPS_H
#define SENSORBENCH_SIMSCREEN_GPS_H

#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "sensor_line.h"
#include "sim_utils.h"

class QLineEdit;

class SimScreen_GPS : public QWidget {
  Q_OBJECT

 public:
  explicit SimScreen_GPS(QWidget* parent = nullptr);
  ~SimScreen_GPS() override;

  void set_all_data(Coordinate_s lat, Coordinate_s lon, std::int32_t alt_feet, float heading,
                    double speed);
  void set_lat_text(Coordinate_s lat);
  void set_lon_text(Coordinate_s lon);
  void set_alt_text(std::int32_t feet);
  void set_heading_text(float radians);
  void set_speed(double speed);
  double get_speed() const { return speed; }

  QLineEdit* get_lat_text() const { return lat_field; }
  QLineEdit* get_lon_text() const { return lon_field; }
  QLineEdit* get_alt_text() const { return alt_field; }

  // "D° M' S''", seconds truncated; "-" in front when the angle is negative,
  // whichever part carries the sign.
  static QString dms_string(Coordinate_s c);

  // Writes the GPS frame, or only flushes the line while switched off.
  void send_data();
  // The frame of the current readings (GPS_FRAME_LENGTH characters).
  std::string build_frame() const;

  bool switch_status();  // toggles the sensor, returns true when now on
  bool get_status() const { return status; }

  const SensorLine& line() const { return serial_line; }

 private:
  QLineEdit* lat_field;
  QLineEdit* lon_field;
  QLineEdit* alt_field;
  QLineEdit* speed_field;
  QLineEdit* heading_field;

  Coordinate_s lon = {0, 0, 0};
  Coordinate_s lat = {0, 0, 0};
  float alt = 0;
  float heading = 0;
  double speed = 0;
  bool status = true;
  SensorLine serial_line;
};

#endif
