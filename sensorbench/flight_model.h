// The simulator's kinematic aircraft: a throttle law for the speed, yoke and
// pedal commands for the attitude and heading, and the velocity, altitude and
// position they give, advanced in fixed steps of 0.015 s. The model also
// produces what each step hands to the GPS and EGI panels (sensorFeed).
//
// Every computation follows a fixed order of operations and float32/float64
// mix, so that the frames carry the same bits on every run.
#ifndef SENSORBENCH_FLIGHT_MODEL_H
#define SENSORBENCH_FLIGHT_MODEL_H

#include <cstdint>
#include <optional>

#include "sim_utils.h"

// 1 for x > 0, -1 for x < 0, otherwise 0 (NaN included).
int sign(double x);

// The operator's commands, as read from the three arrow fields.
struct FlightCommands {
  std::int16_t throttle = 0;  // percent, 0 to 100
  std::int16_t pitch = 0;     // degrees, yoke's first number
  std::int16_t roll = 0;      // degrees, yoke's second number
  std::int16_t pedal = 0;     // degrees
};

// A start position from the form: fields left empty are not given and keep
// the model's value.
struct StartPosition {
  std::optional<std::int32_t> lat_deg, lat_min, lat_sec;
  std::optional<std::int32_t> lon_deg, lon_min, lon_sec;
  std::optional<std::int32_t> alt_ft;
};

// What one step hands to the sensor panels.
struct SensorFeed {
  // True while the aircraft moves: the EGI panel then dead-reckons from
  // egi_kinematics; otherwise it is aligned to the true position below.
  bool moving;
  Coordinate_s gps_lat, gps_lon;
  std::int32_t gps_alt_ft;
  double gps_speed;
  kynematics_s egi_kinematics;
  double true_lat, true_lon;  // decimal degrees, for the EGI's alignment
  float true_alt_ft;
  float heading;
  std::int16_t pitch, roll, yaw;
};

class FlightModel {
 public:
  static constexpr double STEP_SECONDS = 0.015;
  static constexpr double SPEED_LIMIT = 1000;
  static constexpr double ALTITUDE_CEILING = 30000;  // of alt_state
  static constexpr double YAW_LIMIT = 45;            // degrees
  static constexpr double FEET_PER_METRE = 3.28084;
  static constexpr double METRES_PER_FOOT = 0.3047999902464003;

  // noise_amplitude scales every noise term; 0 makes the outputs exact.
  explicit FlightModel(double noise_amplitude);

  // Advances speed, attitude, velocity, altitude and position by one step.
  void step();

  // The sensors' inputs after a step. While moving it draws nine noise terms
  // from rand (two of them unused), in a fixed order, whatever the amplitude.
  SensorFeed sensorFeed() const;

  // Takes the given fields of a start position; speed, heading and attitude
  // stay as they are. The fields are the form's: signed degrees, minutes and
  // seconds as magnitudes. A coordinate keeps the parts not given, read the
  // same way, and its sign unless the degrees are given.
  void setStartPosition(const StartPosition& position);

  void setCommands(const FlightCommands& c) { cmd = c; }
  const FlightCommands& commands() const { return cmd; }

  Coordinate_s get_lat() const { return lat; }
  Coordinate_s get_lon() const { return lon; }
  std::int32_t get_alt_ft() const { return alt_ft; }
  double get_alt_state() const { return alt_state; }
  float get_heading() const { return heading; }
  double get_speed() const { return speed; }
  speed_s get_speed_NED() const { return speed_NED; }
  const double* get_acc_NED() const { return acc_NED; }
  std::int16_t get_pitch() const { return pitch; }
  std::int16_t get_roll() const { return roll; }
  std::int16_t get_yaw() const { return yaw; }
  double get_yaw_acc() const { return yaw_acc; }
  bool moving() const { return speed > 0; }

  // The kinematic state as the EGI panel takes it on an alignment.
  kynematics_s kinematics() const;

 private:
  void advanceSpeed();
  void advanceAttitude();
  void advanceVelocityAndAltitude();
  void advancePosition();
  double noiseTerm() const;

  double noise_amplitude;
  FlightCommands cmd;
  Coordinate_s lat = {45, 4, 45.0};
  Coordinate_s lon = {7, 40, 34.0};
  double lat_dec = 0;  // decimal position of the last step
  double lon_dec = 0;
  std::int32_t alt_ft = 0;
  float heading = 1.5707964f;  // pi/2 as float32, kept in [0, 2 pi)
  double speed = 0;
  speed_s speed_NED = {0, 0, 0};  // north, east, up; speed units times 3.28084
  double alt_state = 0;
  double acc_NED[3] = {0, 0, 0};
  std::int16_t pitch = 0;
  std::int16_t roll = 0;
  std::int16_t yaw = 0;
  double yaw_acc = 0;
};

#endif
