#include "flight_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr float TWO_PI_F = 6.2831855f;                    // bits 0x40C90FDB
constexpr double GPS_OFFSET_DEG = 0.0005555555555555556;  // 1/1800 degree
constexpr double RAND_SCALE = 2147483647.0;
// The feet-to-metres-and-back round trip of a set altitude lands a hair
// below the whole number for about one value in twelve (1000 ft reads back
// as 999.9999999999999); this slack keeps the operator's altitude whole.
constexpr double ALTITUDE_READOUT_SLACK_FT = 1e-9;

// decToDMS keeps the sign in the degrees alone, so an angle between -1 and
// 0 degrees would come back positive and the aircraft could never cross the
// equator southward or the prime meridian westward. There the sign goes into
// the minutes and seconds, which dmsToDec reads back as the same angle.
Coordinate_s toDMS(double decimal) {
  Coordinate_s c = decToDMS_r(decimal);
  if (decimal < 0 && c.deg == 0) {
    c.min = -c.min;
    c.sec = -c.sec;
  }
  return c;
}

// The form's convention: the sign rides on the degrees and minutes and
// seconds are magnitudes. The held angle is read in that convention (its
// sign from its decimal value, so a held {0, 0, -33.9} is 33.9 seconds
// south), the given fields replace their parts, and given degrees bring
// their own sign.
Coordinate_s withGivenFields(Coordinate_s held, const std::optional<std::int32_t>& deg,
                             const std::optional<std::int32_t>& min,
                             const std::optional<std::int32_t>& sec) {
  if (!deg && !min && !sec) return held;
  bool negative = dmsToDec_r(held) < 0;
  std::int32_t whole_deg = std::abs(held.deg);
  std::int32_t whole_min = std::abs(held.min);
  double seconds = std::fabs(held.sec);
  if (deg) {
    negative = *deg < 0;
    whole_deg = std::abs(*deg);
  }
  if (min) whole_min = *min;
  if (sec) seconds = *sec;
  if (!negative) return {whole_deg, whole_min, seconds};
  if (whole_deg != 0) return {-whole_deg, whole_min, seconds};
  return {0, -whole_min, -seconds};  // as toDMS holds an angle between -1 and 0
}

}  // namespace

int sign(double x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  return 0;
}

FlightModel::FlightModel(double noise_amplitude)
    : noise_amplitude(noise_amplitude), lat_dec(dmsToDec_r(lat)), lon_dec(dmsToDec_r(lon)) {}

void FlightModel::step() {
  advanceSpeed();
  if (speed > 0) advanceAttitude();
  advanceVelocityAndAltitude();
  advancePosition();
}

// Full throttle pushes with 19.62 (2 g), drag takes 0.008 per unit of
// speed. Here and below each expression keeps its written grouping: the
// frames carry the resulting bits.
void FlightModel::advanceSpeed() {
  const double x = ((cmd.throttle / 200.0) * 39.24 + (8 * speed) / -1000) * STEP_SECONDS + speed;
  speed = std::max(0.0, std::min(SPEED_LIMIT, x));
}

// Only a moving aircraft answers the yoke and pedal.
void FlightModel::advanceAttitude() {
  pitch = cmd.pitch;
  roll = cmd.roll;
  yaw_acc = std::max(
      -YAW_LIMIT,
      std::min(YAW_LIMIT, ((speed / 500000) * sign(cmd.pedal) + cmd.pedal / 2500.0) + yaw_acc));
  const float d = static_cast<float>(deg2rad(roll / 20000.0));
  float h = static_cast<float>(static_cast<double>(heading) + ((speed / 500000) * sign(roll) + d));
  if (static_cast<double>(h) > TWO_PI) h = h + -TWO_PI_F;
  if (h < 0) h = TWO_PI_F + h;
  heading = h;
  yaw = static_cast<std::int16_t>(std::trunc(yaw_acc));
}

void FlightModel::advanceVelocityAndAltitude() {
  const speed_s previous = speed_NED;
  const double pitch_rad = deg2rad(pitch);
  const double horizontal = std::cos(pitch_rad) * speed;
  speed_NED.z = std::sin(pitch_rad) * speed * FEET_PER_METRE;
  // The heading's cosine and sine are taken in float32, like the heading.
  speed_NED.x = (static_cast<double>(std::cos(heading)) * horizontal) * FEET_PER_METRE;
  speed_NED.y = (static_cast<double>(std::sin(heading)) * horizontal) * FEET_PER_METRE;
  acc_NED[0] = (speed_NED.x - previous.x) / STEP_SECONDS;
  acc_NED[1] = (speed_NED.y - previous.y) / STEP_SECONDS;
  acc_NED[2] = (speed_NED.z - previous.z) / STEP_SECONDS;
  alt_state = std::min(ALTITUDE_CEILING, std::max(0.0, speed_NED.z * STEP_SECONDS + alt_state));
  // On the ground a descent stops.
  if (alt_state <= 0 && speed_NED.z < 0) speed_NED.z = 0;
}

void FlightModel::advancePosition() {
  dmsToDec(&lat_dec, lat);
  dmsToDec(&lon_dec, lon);
  nedToLatLon2(&lat_dec, &lon_dec, speed_NED.x * STEP_SECONDS, speed_NED.y * STEP_SECONDS);
  lat = toDMS(lat_dec);
  lon = toDMS(lon_dec);
  alt_ft =
      static_cast<std::int32_t>(std::trunc(alt_state * FEET_PER_METRE + ALTITUDE_READOUT_SLACK_FT));
}

double FlightModel::noiseTerm() const {
  return (std::rand() / RAND_SCALE) * 2 * noise_amplitude;
}

kynematics_s FlightModel::kinematics() const {
  return {speed_NED, {acc_NED[0], acc_NED[1], acc_NED[2]}, speed};
}

SensorFeed FlightModel::sensorFeed() const {
  SensorFeed feed{};
  feed.moving = moving();
  feed.heading = heading;
  feed.pitch = pitch;
  feed.roll = roll;
  feed.yaw = yaw;
  if (!feed.moving) {
    feed.gps_lat = lat;
    feed.gps_lon = lon;
    feed.gps_alt_ft = alt_ft;
    feed.gps_speed = speed;
    feed.egi_kinematics = {speed_NED, {0, 0, 0}, speed};
    feed.true_lat = lat_dec;
    feed.true_lon = lon_dec;
    feed.true_alt_ft = static_cast<float>(alt_ft);
    return feed;
  }
  // The draw order is fixed; each term is drawn even when the amplitude is 0.
  const double noise_pos = noiseTerm();
  const double noise_alt = noiseTerm();
  const double noise_gps_speed = noiseTerm();
  const double noise_north = noiseTerm();
  const double noise_east = noiseTerm();
  const double noise_up = noiseTerm();
  noiseTerm();
  noiseTerm();
  const double noise_speed = noiseTerm();

  // The GPS reports the true position offset by 1/1800 degree and an
  // altitude raised by the whole part of speed / 250 feet.
  const double off = noise_pos + GPS_OFFSET_DEG;
  feed.gps_lat = toDMS(lat_dec + off);
  feed.gps_lon = toDMS(off + lon_dec);
  feed.gps_alt_ft = static_cast<std::int32_t>(std::trunc(speed / 250 + noise_alt) + alt_ft);
  feed.gps_speed = noise_gps_speed + speed;
  feed.egi_kinematics = {
      {speed_NED.x + noise_north, speed_NED.y + noise_east, speed_NED.z + noise_up},
      {0, 0, 0},
      speed + noise_speed};
  return feed;
}

void FlightModel::setStartPosition(const StartPosition& p) {
  lat = withGivenFields(lat, p.lat_deg, p.lat_min, p.lat_sec);
  lon = withGivenFields(lon, p.lon_deg, p.lon_min, p.lon_sec);
  if (p.alt_ft) {
    alt_ft = *p.alt_ft;
    alt_state = *p.alt_ft * METRES_PER_FOOT;
  }
}
