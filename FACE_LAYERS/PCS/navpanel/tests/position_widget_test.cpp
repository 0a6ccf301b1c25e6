// The position and data panel: its texts and number formats, the sensor
// indicators, marker toggles and application buttons with their style
// sheets, and the kill requests on a real TCP link on 127.0.0.1.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>

#include <cmath>
#include <limits>

#include "left_screen.h"
#include "loopback_sockets.h"
#include "map_panel.h"
#include "pixels.h"

namespace {

// Drives the panel through its setters, flags and simulated mouse events and reads the result back
// from child widgets found by object name, or from the pixels of the map. Setters and clicks
// change stored state at once, while updatePosition() carries that state to the texts and colours;
// several tests look both before and after it. Style sheets are compared as whole strings, so
// spacing counts too.
const char* const kToggleOn =
    "background-color: lightgrey; color: black; border-radius: 5px; padding: 7px;";
const char* const kToggleOff =
    "background-color: darkgrey; color: black; border-radius: 5px; padding: 7px;";
const char* const kSensorPresent =
    "background-color: rgba(124, 158, 31, 0.9); color: gold; font-weight: bold; ";
const char* const kSensorAbsent =
    "background-color: rgba(234, 22, 22, 0.9); color: gold; font-weight: bold; ";

QString application_style(const char* colour) {
  return QString(
             "background-color: %1; color: gold; font-weight: bold; border-radius: 5px; "
             "padding: 7px;")
      .arg(colour);
}

class Panel : public testing::Test {
 protected:
  // A missing field is recorded as a failure and read as an empty string, so the test goes on
  // instead of dereferencing null.
  QString text(const char* edit) const {
    auto* field = panel_.findChild<QLineEdit*>(edit);
    EXPECT_NE(field, nullptr) << edit;
    return field == nullptr ? QString() : field->text();
  }
  QString style(const char* widget) const {
    auto* w = panel_.findChild<QWidget*>(widget);
    EXPECT_NE(w, nullptr) << widget;
    return w == nullptr ? QString() : w->styleSheet();
  }
  QPushButton* button(const char* name) const { return panel_.findChild<QPushButton*>(name); }
  // findChild() is const yet returns a mutable pointer, which lets this const helper give shot()
  // the non-const widget it needs.
  MapPanel& map() const { return *panel_.findChild<MapPanel*>(); }

  PositionWidget panel_;
};

TEST(Dms, DegreesMinutesAndTruncatedSeconds) {
  const struct {
    double degrees;
    const char* text;
  } cases[] = {
      {45.5, "45° 30' 0''"},
      {7.6, "7° 35' 59''"},  // 59.99999999999872 seconds, truncated
      {-45.5, "-45° 30' 0''"},
      {-0.5, "-0° 30' 0''"},  // the sign survives below one degree
      {0.0, "0° 0' 0''"},
      {-7.6, "-7° 35' 59''"},
      {179.999999, "179° 59' 59''"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},  // garbled records
      {1e300, "1e+300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(PositionWidget::double2dms_string(c.degrees), QString::fromUtf8(c.text));
  }
}

// A new panel reports sensors and applications as present and healthy: the flags start true and
// the styles are set without a refresh, while the texts stay empty until there is data.
TEST_F(Panel, BeforeTheFirstRecord) {
  for (const char* edit :
       {"lat_edit", "lon_edit", "alt_edit", "heading_edit", "ac_speed_edit", "speed_x_edit",
        "speed_y_edit", "speed_z_edit", "acc_x_edit", "acc_y_edit", "acc_z_edit"}) {
    EXPECT_EQ(text(edit), "") << edit;
    EXPECT_TRUE(panel_.findChild<QLineEdit*>(edit)->isReadOnly()) << edit;
  }
  EXPECT_EQ(style("egi_sens"), kSensorPresent);
  EXPECT_EQ(style("gps_sens"), kSensorPresent);
  EXPECT_EQ(style("egi_switch"), kToggleOn);
  EXPECT_EQ(style("gps_switch"), kToggleOn);
  for (const char* b : {"DF_button", "EGI_button", "GPS_button"})
    EXPECT_EQ(style(b), application_style("green")) << b;
  EXPECT_TRUE(panel_.getEgiRead() && panel_.getGpsRead() && panel_.getEgiOn() &&
              panel_.getGpsOn() && panel_.get_DF_APP() && panel_.get_EGI_APP() &&
              panel_.get_GPS_APP());
}

// The fixed sizes of the fields, indicators and buttons (0: not fixed), and
// the two bold titles.
TEST_F(Panel, CaptionsAndFixedSizes) {
  // Looks a caption up by its exact text, so the colon and trailing space in "HEADING: " matter.
  // The result is null if no label matches, which the ASSERT_NE checks turn into a failure.
  auto label = [&](const char* text) -> QWidget* {
    for (QLabel* l : panel_.findChildren<QLabel*>())
      if (l->text() == text) return l;
    return nullptr;
  };
  auto named = [&](const char* name) { return panel_.findChild<QWidget*>(name); };
  const struct {
    const char* what;
    QWidget* widget;
    int width, height;
  } cases[] = {
      {"lat_edit", named("lat_edit"), 100, 0},
      {"lon_edit", named("lon_edit"), 100, 0},
      {"alt_edit", named("alt_edit"), 100, 0},
      {"HEADING: ", label("HEADING: "), 80, 0},
      {"heading_edit", named("heading_edit"), 80, 0},
      {"A/C SPEED", label("A/C SPEED"), 80, 0},
      {"ac_speed_edit", named("ac_speed_edit"), 80, 0},
      {"speed_x_edit", named("speed_x_edit"), 70, 0},
      {"speed_y_edit", named("speed_y_edit"), 70, 0},
      {"speed_z_edit", named("speed_z_edit"), 70, 0},
      {"acc_x_edit", named("acc_x_edit"), 70, 0},
      {"acc_y_edit", named("acc_y_edit"), 70, 0},
      {"acc_z_edit", named("acc_z_edit"), 70, 0},
      {"egi_sens", named("egi_sens"), 90, 20},
      {"gps_sens", named("gps_sens"), 90, 20},
      {"egi_switch", named("egi_switch"), 50, 0},
      {"gps_switch", named("gps_switch"), 50, 0},
      {"DF_button", named("DF_button"), 50, 25},
      {"EGI_button", named("EGI_button"), 50, 25},
      {"GPS_button", named("GPS_button"), 50, 25},
      {"2D MAP A/C POSITION", label("2D MAP A/C POSITION"), 0, 20},
  };
  // Qt stores a fixed size as equal minimum and maximum. A free dimension has by default a minimum
  // of 0 and a very large maximum, so it gives the 0 that the table uses.
  auto fixed = [](int minimum, int maximum) { return minimum == maximum ? minimum : 0; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.widget, nullptr);
    EXPECT_EQ(fixed(c.widget->minimumWidth(), c.widget->maximumWidth()), c.width);
    EXPECT_EQ(fixed(c.widget->minimumHeight(), c.widget->maximumHeight()), c.height);
  }
  for (const char* title : {"AIRCRAFT DATA", "2D MAP A/C POSITION"}) {
    ASSERT_NE(label(title), nullptr) << title;
    EXPECT_TRUE(label(title)->font().bold()) << title;
  }
}

// Speeds are rounded to three decimals and accelerations to two, so 12.3456 gives 12.346 and
// -0.049 gives -0.05; -0.0004 rounds to zero but keeps its minus. Latitude, longitude and heading
// are cut instead: 1 rad is 57.29 degrees and shows as 57.
TEST_F(Panel, TextsShowOnlyAtUpdatePosition) {
  panel_.set_lat(45.5);
  panel_.set_lon(-7.6);
  panel_.set_alt(-120);
  panel_.set_heading(1.0f);
  panel_.set_ac_speed(250);
  panel_.set_speed(speed_s{12.3456, -0.0004, 1000});
  // 0.005 as a double lies just above the decimal value, so two decimals give 0.01.
  panel_.set_acc(acc_s{-0.049, 0.005, 9.81});
  EXPECT_EQ(text("lat_edit"), "");
  panel_.updatePosition();
  EXPECT_EQ(text("lat_edit"), QString::fromUtf8("45° 30' 0''"));
  EXPECT_EQ(text("lon_edit"), QString::fromUtf8("-7° 35' 59''"));
  EXPECT_EQ(text("alt_edit"), "-120");
  EXPECT_EQ(text("heading_edit"), "57");
  EXPECT_EQ(text("ac_speed_edit"), "250");
  EXPECT_EQ(text("speed_x_edit"), "12.346");
  EXPECT_EQ(text("speed_y_edit"), "-0.000");
  EXPECT_EQ(text("speed_z_edit"), "1000.000");
  EXPECT_EQ(text("acc_x_edit"), "-0.05");
  EXPECT_EQ(text("acc_y_edit"), "0.01");
  EXPECT_EQ(text("acc_z_edit"), "9.81");
}

// 6 rad is 343.77 degrees and shows 343; -1 rad is -57.29 and shows -57, where rounding down would
// give -58. -0.017 rad is -0.97 degrees and becomes a plain 0 without a minus. Pi as a float lies
// slightly above the true value, so the cut still leaves 180. NaN has no integer value and is
// shown as 0.
TEST_F(Panel, HeadingInWholeDegreesTruncatedTowardZero) {
  const struct {
    float radians;
    const char* text;
  } cases[] = {
      {1.0f, "57"},
      {-1.0f, "-57"},
      {static_cast<float>(M_PI), "180"},
      {6.0f, "343"},
      {0.0f, "0"},
      {-0.017f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},  // garbled records
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radians);
    panel_.set_heading(c.radians);
    panel_.updatePosition();
    EXPECT_EQ(text("heading_edit"), c.text);
  }
}

// The format matches printf's %g: trailing zeros are dropped, and the exponent form takes over
// from a million up and below 0.0001. So 1234567 becomes 1.23457e+06, while 123.4567 is rounded to
// 123.457.
TEST_F(Panel, AircraftSpeedWithSixSignificantDigits) {
  const struct {
    double speed;
    const char* text;
  } cases[] = {{250, "250"},
               {0.1, "0.1"},
               {1234567, "1.23457e+06"},
               {123.4567, "123.457"},
               {0.0000123, "1.23e-05"},
               {-3.5, "-3.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    panel_.set_ac_speed(c.speed);
    panel_.updatePosition();
    EXPECT_EQ(text("ac_speed_edit"), c.text);
  }
}

TEST_F(Panel, WithoutEgiDataMotionShowsDashesAndTheIndicatorTurnsRed) {
  panel_.set_speed(speed_s{1, 2, 3});
  panel_.set_acc(acc_s{4, 5, 6});
  panel_.setEgiRead(false);
  EXPECT_EQ(style("egi_sens"), kSensorPresent);  // not before the refresh
  panel_.updatePosition();
  for (const char* edit :
       {"speed_x_edit", "speed_y_edit", "speed_z_edit", "acc_x_edit", "acc_y_edit", "acc_z_edit"})
    EXPECT_EQ(text(edit), "------") << edit;
  EXPECT_EQ(style("egi_sens"), kSensorAbsent);
  EXPECT_EQ(style("gps_sens"), kSensorPresent);

  // No speed or acceleration is set again here, so the numbers that return show that the dashes
  // replaced the texts and not the stored values. Losing GPS leaves the motion fields alone.
  panel_.setEgiRead(true);
  panel_.setGpsRead(false);
  panel_.updatePosition();
  EXPECT_EQ(text("speed_z_edit"), "3.000");
  EXPECT_EQ(text("acc_z_edit"), "6.00");
  EXPECT_EQ(style("egi_sens"), kSensorPresent);
  EXPECT_EQ(style("gps_sens"), kSensorAbsent);
}

// The map's GPS marker, put 100 pixels below the aircraft at the reference
// point, shows while the toggle is on and hides once a click turns it off.
TEST_F(Panel, MarkerToggleFlipsAndHidesTheMarker) {
  panel_.resize(600, 800);
  panel_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
  ASSERT_GT(map().height(), 300);
  const QPoint marker(20, 266);
  panel_.set_lat(45.0);
  panel_.set_lon(7.6);
  // The map's height spans 0.4 degrees, so 0.4 / height is one pixel. At a height of 400 that is
  // 0.001 degrees, and the marker goes 0.1005 south. The extra half pixel aims at the middle of
  // the row, so a small error in the conversion cannot shift it to row 265.
  panel_.set_lat(45.0 - 100.5 * 0.4 / map().height(), 1);
  panel_.set_lon(7.6, 1);
  panel_.updatePosition();
  EXPECT_TRUE(reddish(colour_at(shot(map()), marker.x(), marker.y())));

  QTest::mouseClick(button("gps_switch"), Qt::LeftButton);
  EXPECT_FALSE(panel_.getGpsOn());
  EXPECT_TRUE(panel_.getEgiOn());
  EXPECT_EQ(style("gps_switch"), kToggleOn);  // not before the refresh
  panel_.updatePosition();
  EXPECT_EQ(style("gps_switch"), kToggleOff);
  EXPECT_EQ(style("egi_switch"), kToggleOn);
  EXPECT_FALSE(reddish(colour_at(shot(map()), marker.x(), marker.y())));

  QTest::mouseClick(button("gps_switch"), Qt::LeftButton);
  panel_.updatePosition();
  EXPECT_TRUE(panel_.getGpsOn());
  EXPECT_EQ(style("gps_switch"), kToggleOn);
  EXPECT_TRUE(reddish(colour_at(shot(map()), marker.x(), marker.y())));
}

// Colour by health and by whether the button is held when the refresh runs.
TEST_F(Panel, ApplicationButtonsShowHealthAndHold) {
  panel_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
  panel_.set_GPS_APP(false);
  EXPECT_EQ(style("GPS_button"), application_style("green"));
  panel_.updatePosition();
  EXPECT_EQ(style("GPS_button"), application_style("red"));
  EXPECT_EQ(style("EGI_button"), application_style("green"));
  EXPECT_EQ(style("DF_button"), application_style("green"));

  // Held while the refresh runs; dragged off and released there, so no click.
  const struct {
    const char* button;
    const char* held;
    const char* released;
  } holds[] = {{"GPS_button", "darkred", "red"}, {"DF_button", "darkgreen", "green"}};
  for (const auto& h : holds) {
    SCOPED_TRACE(h.button);
    // A press without a release keeps the button down during updatePosition(), which picks the
    // dark shade from that state; the EGI button, not held, stays plain green.
    QTest::mousePress(button(h.button), Qt::LeftButton);
    panel_.updatePosition();
    EXPECT_EQ(style(h.button), application_style(h.held));
    EXPECT_EQ(style("EGI_button"), application_style("green"));
    // A click would issue a kill request, and this test gives the panel no link to send it on.
    QTest::mouseMove(button(h.button), QPoint(-5, -5));
    QTest::mouseRelease(button(h.button), Qt::LeftButton, {}, QPoint(-5, -5));
    panel_.updatePosition();
    EXPECT_EQ(style(h.button), application_style(h.released));
  }
}

// The request is two bytes, the application's number and a zero. The DF button comes twice to show
// that a kill can be asked for again.
TEST_F(Panel, ClickingAnApplicationButtonSendsItsKillRequest) {
  loopback::Pair link;
  panel_.set_socket_handle_hm(link.client);
  panel_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
  const struct {
    const char* button;
    unsigned char app;
  } cases[] = {{"DF_button", 1}, {"EGI_button", 2}, {"GPS_button", 3}, {"DF_button", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    QTest::mouseClick(button(c.button), Qt::LeftButton);
    pollfd waiting{link.server, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 2000), 1);
    // The fill makes a byte that recv() did not write differ from the expected 0, and the room for
    // four bytes lets a longer message show in the count.
    unsigned char wire[4] = {0xee, 0xee, 0xee, 0xee};
    ASSERT_EQ(::recv(link.server, wire, sizeof(wire), 0), 2);
    EXPECT_EQ(wire[0], c.app);
    EXPECT_EQ(wire[1], 0);
  }
  // A click is a press and a release: nothing is left held.
  panel_.updatePosition();
  EXPECT_EQ(style("DF_button"), application_style("green"));
}

// Before the main window hands the HM link over, a click fails on the
// invalid descriptor and is dropped; nothing reaches descriptor 0.
TEST_F(Panel, KillRequestWithoutALinkIsDropped) {
  panel_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
  testing::internal::CaptureStderr();
  QTest::mouseClick(button("EGI_button"), Qt::LeftButton);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("ahhh: Bad file descriptor\n"), std::string::npos) << printed;
}

// The panel loads both shipped bitmaps and hands them to the map: the
// aircraft shows at the reference point and the rose in the corner.
TEST_F(Panel, MapDrawsTheShippedBitmaps) {
  panel_.resize(600, 800);
  panel_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
  panel_.setEgiOn(false);
  panel_.setEgiOn(true);  // all four flags true again: the aircraft is drawn
  panel_.set_lat(45.0);
  panel_.set_lon(7.6);
  // Both markers go to latitude 0, 45 degrees from the aircraft and more than a hundred map
  // heights away, so their dots cannot darken the pixels checked below.
  panel_.set_lat(0.0, 0);
  panel_.set_lat(0.0, 1);
  panel_.updatePosition();
  const QImage image = shot(map());
  const QColor ground = colour_at(image, map().width() / 2, 2);
  auto dark = [&](int x, int y) {
    return colour_at(image, x, y).lightness() + 30 < ground.lightness();
  };
  EXPECT_TRUE(dark(20, 166));  // the pivot cell, on the fuselage
  int rose_points = 0;
  // The area starts 80 pixels from the lower right corner and covers 60 columns by 66 rows, 3960
  // pixels. Asking for more than 100 dark ones shows that a rose is drawn without fixing its
  // shape.
  for (int y = map().height() - 80; y < map().height() - 14; ++y)
    for (int x = map().width() - 80; x < map().width() - 20; ++x) rose_points += dark(x, y);
  EXPECT_GT(rose_points, 100);
}

}  // namespace
