/*
 * Runs the whole main window against two pseudo-terminals and follows user input through to the
 * flight model, the sensor panels and the frames on the lines. The fixture places the lines,
 * builds the window among them and stops its timer, so simulated time moves only when a test steps
 * it. Tests press arrow keys, click buttons or fill in the form, then compare model state, panel
 * values and frames, which are read as strings of '0' and '1'. A GPS frame has 116 such characters
 * and an EGI frame 308.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "arrow_label.h"
#include "input_screen.h"
#include "mainwindow.h"
#include "pty_lines.h"
#include "qt_printers.h"
#include "scripted_flight.h"
#include "sensor_button_style.h"
#include "sensor_line.h"
#include "simscreen_egi.h"
#include "simscreen_gps.h"

namespace {

using test_lines::SensorLinesDir;
using test_lines::WorkingDirectory;

const std::string ZEROS_16(16, '0');
const std::string ZEROS_20(20, '0');
const std::string HEADING_90 = "0011100001001001";
// Built from the three strings above, which must stay defined before it because globals in one
// source file are initialised in order. The lengths add up to 32 + 32 + 20 + 16 + 16 = 116.
const std::string GPS_START_FRAME =
    "10111110001011101011010001010110"  // lon
    "10111110010101101000101000100010"  // lat
    + ZEROS_20 + ZEROS_16 + HEADING_90;

// A window whose sensors write to pseudo-terminals; its timer is stopped so
// that the test steps the model itself.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lines are placed under plain names in a scratch directory, so they can only be found if
    // the build leaves the sensor name unchanged.
    if (sensorConnectionName("serial_GPS") != "serial_GPS")
      GTEST_SKIP() << "the build names a serial directory; the test cannot place the lines";
    // The lines must exist and the working directory must be switched before the window is
    // constructed. cwd ends with SetUp, so only the construction is covered by the switch.
    lines = std::make_unique<SensorLinesDir>();
    WorkingDirectory cwd(lines->path());
    window = std::make_unique<MainWindow>();
    // Looked up by object name, so renaming the timer in the window means changing this string
    // too.
    window->findChild<QTimer*>("sim_timer")->stop();
    // These three are looked up by type alone, which is enough as long as the window holds one of
    // each.
    gps = window->findChild<SimScreen_GPS*>();
    egi = window->findChild<SimScreen_EGI*>();
    form = window->findChild<InputScreen*>();
  }

  // Finds a widget by object name at any depth below the window; the result is null if the name
  // does not match.
  QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
  ArrowLabel* field(const char* name) { return window->findChild<ArrowLabel*>(name); }
  void press(const char* name, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(field(name), key);
  }
  // Calls the simulation step directly, so when it returns exactly the requested number of steps
  // has run.
  void tick(int times = 1) {
    for (int i = 0; i < times; ++i) window->simulate();
  }
  // Reads what both lines hold, so that the next read sees only new frames.
  void drainLines() {
    lines->gps().drain();
    lines->egi().drain();
  }

  // Members are destroyed in reverse order, so the window goes first, while its lines still exist.
  // The raw pointers below belong to the window and must not be deleted here.
  std::unique_ptr<SensorLinesDir> lines;
  std::unique_ptr<MainWindow> window;
  SimScreen_GPS* gps = nullptr;
  SimScreen_EGI* egi = nullptr;
  InputScreen* form = nullptr;
};

// The width a widget is held to, or -1 when it may stretch.
int fixedWidth(const QWidget* widget) {
  // A missing widget gets a value of its own, so a failure message tells it apart from one that
  // merely stretches (-1).
  if (!widget) return -2;
  return widget->minimumWidth() == widget->maximumWidth() ? widget->minimumWidth() : -1;
}

// Matches the full text, including trailing spaces as in "Throttle: ". The parent limits the
// search, which matters for captions such as LAT that appear in both sensor panels.
QLabel* labelWithText(const QWidget* parent, const QString& text) {
  for (QLabel* label : parent->findChildren<QLabel*>())
    if (label->text() == text) return label;
  return nullptr;
}

TEST_F(MainWindowTest, LayoutCaptionsAndWidths) {
  EXPECT_EQ(window->windowTitle(), "") << "the toolkit's default title";
  EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "not fixed";

  for (const char* caption : {"AIRCRAFT SENSORS", "POSITION INPUT", "CONSOLE COMMANDS"}) {
    const QLabel* label = labelWithText(window.get(), caption);
    // Stops the test here on a missing label, since the next line dereferences it.
    ASSERT_NE(label, nullptr) << caption;
    EXPECT_EQ(label->font().weight(), QFont::Bold) << caption;
  }
  for (const char* caption : {"Throttle: ", "Yoke: ", "Pedal: "})
    EXPECT_EQ(fixedWidth(labelWithText(window.get(), caption)), 80) << caption;
  EXPECT_EQ(fixedWidth(button("gps_button")), 100);
  EXPECT_EQ(fixedWidth(button("egi_button")), 100);
  for (const char* name : {"throttle_field", "yoke_field", "pedal_field"})
    EXPECT_EQ(fixedWidth(field(name)), 50) << name;

  // Each caption serves twice: as the text of a label and as the object name of the value field
  // beside it. The same caption can have different widths in the two panels, such as Speed with 90
  // and 100.
  const struct {
    const QWidget* panel;
    const char* caption;
    int width;
  } fields[] = {
      {gps, "LAT", 80},     {gps, "LON", 80},     {gps, "ALT", 70},     {gps, "Speed", 90},
      {gps, "Heading", 90}, {egi, "Pitch", 70},   {egi, "Roll", 70},    {egi, "Yaw", 70},
      {egi, "Speed X", 70}, {egi, "Speed Y", 70}, {egi, "Speed Z", 70}, {egi, "LAT", 80},
      {egi, "LON", 80},     {egi, "ALT", 60},     {egi, "Accel X", 70}, {egi, "Accel Y", 70},
      {egi, "Accel Z", 70}, {egi, "Speed", 100},  {egi, "Heading", 90},
  };
  for (const auto& f : fields) {
    const auto* value = f.panel->findChild<QLineEdit*>(f.caption);
    EXPECT_EQ(fixedWidth(value), f.width) << f.caption;
    EXPECT_NE(labelWithText(f.panel, f.caption), nullptr) << f.caption;
  }
}

TEST_F(MainWindowTest, FirstTickSendsTheStartPosition) {
  tick();
  EXPECT_EQ(lines->gps().readAtLeast(116, std::chrono::seconds(2)), GPS_START_FRAME);
  const std::string egi_frame = lines->egi().readAtLeast(308, std::chrono::seconds(2));
  // Must come before the substr calls, which throw when the start offset lies beyond the end of a
  // short string.
  ASSERT_EQ(egi_frame.size(), 308u);
  EXPECT_EQ(egi_frame.substr(0, 64),
            "10110001011101011010001010110100"    // lon
            "10110010101101000101000100010001");  // lat
  // From offset 64 the EGI frame carries altitude, speed and heading in the same 20 + 16 + 16
  // characters as the GPS frame; only the position before them is encoded differently.
  EXPECT_EQ(egi_frame.substr(64, 52), ZEROS_20 + ZEROS_16 + HEADING_90);
  // Attitude, then the velocities: the north one is -0 (cosf of the float
  // heading just past pi/2 is negative), then the accelerations.
  EXPECT_EQ(egi_frame.substr(116, 48), std::string(48, '0'));
  EXPECT_EQ(egi_frame.substr(164, 32), "1" + std::string(31, '0'));
  // What remains is two velocities of 32 and three accelerations of 16: 64 + 48 = 112.
  EXPECT_EQ(egi_frame.substr(196), std::string(112, '0'));
  EXPECT_EQ(gps->get_lat_text()->text(), "45° 4' 45''");
  EXPECT_EQ(gps->get_lon_text()->text(), "7° 40' 33''");
}

TEST_F(MainWindowTest, SensorButtonsSwitchTheirSensors) {
  QPushButton* gps_button = button("gps_button");
  QPushButton* egi_button = button("egi_button");
  EXPECT_EQ(gps_button->text(), "GPS SENSOR");
  EXPECT_EQ(egi_button->text(), "EGI SENSOR");
  EXPECT_EQ(gps_button->styleSheet(), sensorButtonStyle(true));

  QTest::mouseClick(gps_button, Qt::LeftButton);
  EXPECT_FALSE(gps->get_status());
  // Spelled out rather than taken from sensorButtonStyle, so that a change in the helper itself is
  // noticed as well.
  EXPECT_EQ(gps_button->styleSheet(), "background-color: red; color: gold; font-weight: bold; ");
  EXPECT_TRUE(egi->get_status());
  QTest::mouseClick(gps_button, Qt::LeftButton);
  EXPECT_TRUE(gps->get_status());
  EXPECT_EQ(gps_button->styleSheet(), "background-color: green; color: gold; font-weight: bold; ");

  QTest::mouseClick(egi_button, Qt::LeftButton);
  EXPECT_FALSE(egi->get_status());
  EXPECT_EQ(egi_button->styleSheet(), sensorButtonStyle(false));
}

TEST_F(MainWindowTest, SwitchedOffSensorWritesNothing) {
  QTest::mouseClick(button("gps_button"), Qt::LeftButton);
  press("throttle_field", Qt::Key_Up, 20);
  tick(5);
  // Reading the EGI first proves that the five ticks did send frames, which gives the silence on
  // the GPS line its meaning.
  EXPECT_EQ(lines->egi().readAtLeast(5 * 308, std::chrono::seconds(2)).size(), 5u * 308);
  EXPECT_EQ(lines->gps().readAtLeast(1, std::chrono::milliseconds(100)), "");
  // The panel still follows the aircraft while it is off.
  EXPECT_EQ(gps->get_speed(), window->flight_model().get_speed());

  QTest::mouseClick(button("gps_button"), Qt::LeftButton);
  tick();
  // Exactly one frame is expected: the five ticks spent switched off are not sent afterwards.
  EXPECT_EQ(lines->gps().readAtLeast(116, std::chrono::seconds(2)).size(), 116u);
}

TEST_F(MainWindowTest, ArrowFieldsSetTheCommands) {
  press("throttle_field", Qt::Key_Up, 3);
  press("yoke_field", Qt::Key_Up);
  press("yoke_field", Qt::Key_Left, 2);
  press("pedal_field", Qt::Key_Left);
  // No tick runs before this, so the key presses alone must have set the commands. The yoke's
  // Up/Down axis gives pitch (one step of 2) and its Left/Right axis gives roll (two steps to -4).
  const FlightCommands& c = window->flight_model().commands();
  EXPECT_EQ(c.throttle, 15);
  EXPECT_EQ(c.pitch, 2);
  EXPECT_EQ(c.roll, -4);
  EXPECT_EQ(c.pedal, -5);
}

TEST_F(MainWindowTest, SetWithOnlyTheAltitudeKeepsThePosition) {
  tick();
  QTest::keyClicks(form->get_alt(), "1000");
  QTest::mouseClick(form->get_button(), Qt::LeftButton);
  const FlightModel& model = window->flight_model();
  // The six position fields were left blank, and blank means keep: degrees and minutes stay at
  // their start values while the altitude changes.
  EXPECT_EQ(model.get_alt_ft(), 1000);
  EXPECT_EQ(model.get_lat().deg, 45);
  EXPECT_EQ(model.get_lon().min, 40);
  EXPECT_EQ(gps->get_alt_text()->text(), "1000");
  EXPECT_EQ(egi->get_alt(), 1000.0f);
  EXPECT_TRUE(form->get_alt()->text().isEmpty());

  // The frame of the first tick is still waiting on the line; without this the read below would
  // return it with the old altitude.
  drainLines();
  tick();
  const std::string frame = lines->gps().readAtLeast(116, std::chrono::seconds(2));
  ASSERT_EQ(frame.size(), 116u);
  // The altitude follows longitude and latitude, 32 characters each, and so starts at offset 64.
  EXPECT_EQ(frame.substr(64, 20), "01000010111110100000");
}

TEST_F(MainWindowTest, SetTakesANewPositionAndClearsTheForm) {
  QTest::keyClicks(form->get_lat_deg(), "10");
  QTest::keyClicks(form->get_lat_min(), "20");
  QTest::keyClicks(form->get_lat_sec(), "30");
  QTest::keyClicks(form->get_lon_deg(), "-5");
  QTest::keyClicks(form->get_lon_min(), "0");
  QTest::keyClicks(form->get_lon_sec(), "0");
  QTest::mouseClick(form->get_button(), Qt::LeftButton);

  // The panels must show the new position straight after SET, without a tick. The GPS shows
  // degrees, minutes and seconds, while the EGI holds decimal degrees: 10 + 20/60 + 30/3600 is
  // about 10.3417.
  EXPECT_EQ(gps->get_lat_text()->text(), "10° 20' 30''");
  EXPECT_EQ(gps->get_lon_text()->text(), "-5° 0' 0''");
  EXPECT_DOUBLE_EQ(egi->get_lat(), 10 + 20 / 60.0 + 30 / 3600.0);
  EXPECT_DOUBLE_EQ(egi->get_lon(), -5.0);
  for (QLineEdit* f : {form->get_lat_deg(), form->get_lat_min(), form->get_lat_sec(),
                       form->get_lon_deg(), form->get_lon_min(), form->get_lon_sec()})
    EXPECT_TRUE(f->text().isEmpty());
}

TEST_F(MainWindowTest, EmptySetRealignsTheEgiToTheTrueState) {
  press("throttle_field", Qt::Key_Up, 20);
  press("yoke_field", Qt::Key_Up, 10);  // climb
  // A long climb gives the EGI time to build up values of its own that can differ from the
  // model's, so that the realignment has something to correct.
  tick(300);
  const FlightModel& model = window->flight_model();
  // Copies taken before SET, to show that an empty form leaves the model exactly where it was.
  const Coordinate_s lat = model.get_lat();
  const double alt_state = model.get_alt_state();

  QTest::mouseClick(form->get_button(), Qt::LeftButton);
  EXPECT_EQ(model.get_lat().sec, lat.sec);
  EXPECT_EQ(model.get_alt_state(), alt_state);
  EXPECT_EQ(egi->get_lat(), dmsToDec_r(model.get_lat()));
  EXPECT_EQ(egi->get_lon(), dmsToDec_r(model.get_lon()));
  EXPECT_EQ(egi->get_alt(), static_cast<float>(model.get_alt_ft()));
  // Ten presses of 2 gave this pitch; realigning the position must not reset it.
  EXPECT_EQ(egi->get_pitch(), 20);
}

// The script of scripted_flight.h in this build, without noise.
TEST_F(MainWindowTest, ScriptedFlightGivesTheseFramesBitForBit) {
  const scripted_flight::Outcome flown = scripted_flight::fly(*window);
  const std::string gps_frame =
      "10111110001011101101101110111100"  // lon
      "10111110010101101000101000111111"  // lat
      "01000001011001000000"              // alt
      "0100001100010011"                  // speed
      "0011100001000000";                 // heading
  // The first five fields follow the GPS order. The full length is 116 + 3 x 16 for attitude + 3 x
  // 32 for velocities + 3 x 16 for accelerations = 308.
  const std::string egi_frame =
      "10101101010110110101101111000010"  // lon
      "10101010001011000011011000100110"  // lat
      "01000001011001001010"              // alt
      "0100001100010011"                  // speed
      "0011100001000000"                  // heading
      "1011100010000000"                  // pitch
      "1011100110100000"                  // roll
      "0011100010000000"                  // yaw
      "00111001000001000111110111110001"  // speed_x
      "00111010111100001100111011100000"  // speed_y
      "10111000100001101101110101110111"  // speed_z
      "0011111010111110"                  // acc_x
      "0011111101110110"                  // acc_y
      "0011110100001100";                 // acc_z
  EXPECT_EQ(flown.gps_frame, gps_frame);
  EXPECT_EQ(flown.egi_frame, egi_frame);
  // Hexadecimal literals name one exact floating-point value (this one is about 147.23), and
  // EXPECT_EQ allows no tolerance. Even a reordered sum in the model that rounds differently can
  // fail here.
  EXPECT_EQ(flown.speed, 0x1.267754a5c4618p+7);
  EXPECT_EQ(flown.alt_state, 0x1.16c332fca86ap+5);
  EXPECT_EQ(flown.egi_alt, 0x1.c94984p+6f);
  EXPECT_EQ(flown.every_tick, 0x18ea05fa0d0c5002ULL);
}

}  // namespace
