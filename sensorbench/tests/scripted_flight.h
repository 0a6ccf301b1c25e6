// A fixed command script flown through the main window, and what it leaves:
// the last frames, the values behind their cut fields (speed, heading,
// altitudes) and a digest of the frames and those values at every tick.
// Tests pin these bit for bit: a changed float32/float64 step or grouping in
// the flight model or in the EGI's dead reckoning shows there, although it
// often leaves the cut fields of the final frames as they were.
#ifndef SENSORBENCH_TESTS_SCRIPTED_FLIGHT_H
#define SENSORBENCH_TESTS_SCRIPTED_FLIGHT_H

#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstring>
#include <string>

#include "arrow_label.h"
#include "mainwindow.h"
#include "simscreen_egi.h"
#include "simscreen_gps.h"

namespace scripted_flight {

// FNV-1a over the bytes of each value folded in.
class Digest {
 public:
  template <typename T>
  void add(const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3ULL;
  }
  void add(const std::string& text) {
    for (char c : text) add(c);
  }
  std::uint64_t value() const { return hash; }

 private:
  std::uint64_t hash = 0xcbf29ce484222325ULL;
};

struct Outcome {
  std::string gps_frame;
  std::string egi_frame;
  double speed;
  double alt_state;
  float egi_alt;
  std::uint64_t every_tick;
};

// Flies the script on a window whose timer is stopped.
inline Outcome fly(MainWindow& window) {
  const struct {
    const char* field;
    Qt::Key key;
    int presses;
    int ticks;
  } script[] = {
      {"throttle_field", Qt::Key_Up, 20, 5},  // full throttle from the stand
      {"yoke_field", Qt::Key_Up, 5, 0},       // pitch 10: climb
      {"yoke_field", Qt::Key_Right, 4, 0},    // roll 8: turn right
      {"pedal_field", Qt::Key_Right, 2, 300}, {"throttle_field", Qt::Key_Down, 9, 0},  // 55 %
      {"yoke_field", Qt::Key_Down, 6, 0},  // pitch -2: descend
      {"yoke_field", Qt::Key_Left, 9, 0},  // roll -10: turn left
      {"pedal_field", Qt::Key_Left, 1, 400},
  };
  const FlightModel& model = window.flight_model();
  const auto* gps = window.findChild<SimScreen_GPS*>();
  const auto* egi = window.findChild<SimScreen_EGI*>();
  Digest every_tick;
  for (const auto& step : script) {
    auto* field = window.findChild<ArrowLabel*>(step.field);
    for (int i = 0; i < step.presses; ++i) QTest::keyClick(field, step.key);
    for (int i = 0; i < step.ticks; ++i) {
      window.simulate();
      every_tick.add(gps->build_frame());
      every_tick.add(egi->build_frame());
      every_tick.add(model.get_speed());
      every_tick.add(model.get_heading());
      every_tick.add(model.get_alt_state());
      every_tick.add(egi->get_alt());
    }
  }
  return {gps->build_frame(),    egi->build_frame(), model.get_speed(),
          model.get_alt_state(), egi->get_alt(),     every_tick.value()};
}

}  // namespace scripted_flight

#endif
