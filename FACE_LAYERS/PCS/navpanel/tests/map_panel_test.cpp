// The 2-D map drawn offscreen: where the aircraft's pivot, the markers and
// the rose land, how the reference point follows the aircraft, which flags
// hide what, and that values from a garbled record draw without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "map_panel.h"
#include "pixels.h"

namespace {

constexpr double kLatRef = 45.0;
constexpr double kLonRef = 7.6;
// An aircraft or marker at the reference point is drawn about this pixel:
// the reference pixel (3, 150) plus the pivot cell (17, 16).
const QPoint kReferencePivot(20, 166);

// A map as the data panel makes it: created as a child, then resized.
class Map : public testing::Test {
 protected:
  void make(int width, int height) {
    parent_ = std::make_unique<QWidget>();
    map_ = new MapPanel(parent_.get());
    map_->resize(width, height);
  }
  void SetUp() override { make(400, 300); }

  // An aircraft bitmap of the given cells only.
  void plane_of(std::initializer_list<std::pair<int, int>> cells) {
    PlaneBitmap plane{};
    for (const auto& [row, column] : cells) plane[row][column] = 1;
    map_->setPlane(plane);
  }
  void flags(bool egi_read, bool egi_on, bool gps_read, bool gps_on) {
    map_->setIsEgiRead(egi_read);
    map_->setIsEgiOn(egi_on);
    map_->setIsGpsRead(gps_read);
    map_->setIsGpsOn(gps_on);
    map_->setIsPlane();
  }
  // Only the aircraft is drawn.
  void aircraft_only() {
    flags(true, false, true, false);
    map_->setIsPlane(true);
  }
  QColor background(const QImage& image) const { return colour_at(image, map_->width() / 2, 2); }
  bool darkened(const QImage& image, QPoint p) const {
    const QColor c = colour_at(image, p.x(), p.y());
    return c.lightness() + 30 < background(image).lightness();
  }

  std::unique_ptr<QWidget> parent_;
  MapPanel* map_ = nullptr;
};

TEST_F(Map, AircraftAtTheReferencePointPivotsAtTheSamePixelWhateverTheSize) {
  for (const QSize size : {QSize(400, 300), QSize(250, 500), QSize(700, 200)}) {
    SCOPED_TRACE(size.width());
    make(size.width(), size.height());
    plane_of({{16, 17}});
    aircraft_only();
    map_->setPosition(kLatRef, kLonRef, 0, 0.0f, 0);
    const QImage image = shot(*map_);
    EXPECT_TRUE(darkened(image, kReferencePivot));
    for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
      EXPECT_FALSE(darkened(image, kReferencePivot + d)) << d.x() << "," << d.y();
  }
}

// After each aircraft position, an EGI marker put at the expected reference
// point must land on the reference pixel; a reference off by one step would
// put it a whole map away.
TEST_F(Map, ReferencePointFollowsTheAircraftOneStepPerCall) {
  struct Step {
    double aircraft;
    double reference;
  };
  struct Case {
    const char* name;
    bool latitude;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"north then back south", true, {{45.25, 45.4}, {44.7, 45.0}, {44.7, 44.6}}},
      {"within reach nothing moves", true, {{45.15, 45.0}, {44.85, 45.0}}},
      {"a jump moves one step per call",
       true,
       {{46.1, 45.4}, {46.1, 45.8}, {46.1, 46.2}, {46.1, 46.2}}},
      {"east then west", false, {{7.85, 8.0}, {7.3, 7.6}, {7.3, 7.2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(400, 300);
    plane_of({});
    flags(true, true, false, false);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.aircraft);
      if (c.latitude) {
        map_->setPosition(step.aircraft, kLonRef, 0, 0.0f, 0);
        map_->setPosition(step.reference, kLonRef, 0);
      } else {
        map_->setPosition(kLatRef, step.aircraft, 0, 0.0f, 0);
        map_->setPosition(kLatRef, step.reference, 0);
      }
      const QImage image = shot(*map_);
      EXPECT_TRUE(bluish(colour_at(image, kReferencePivot.x(), kReferencePivot.y())));
    }
  }
}

// Markers 50 and 100 pixels from the reference; the aircraft between them.
TEST_F(Map, FlagsShowAndHideMarkersAndAircraft) {
  const double degrees_per_pixel = 0.4 / 400;  // the map is 400 x 300
  const QPoint egi = kReferencePivot + QPoint(50, 0);
  const QPoint gps = kReferencePivot + QPoint(100, 0);
  const QPoint aircraft = kReferencePivot + QPoint(75, 0);
  struct Case {
    bool egi_read, egi_on, gps_read, gps_on;
    bool egi_dot, gps_dot, plane;
  };
  const Case cases[] = {
      {true, true, true, true, true, true, true},
      {true, true, true, false, true, false, false},
      {true, true, false, true, true, false, false},
      {true, false, true, true, false, true, false},
      {false, true, true, true, false, true, false},
      {false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.egi_read << c.egi_on << c.gps_read << c.gps_on);
    plane_of({{16, 17}});
    map_->setPosition(kLatRef, kLonRef + 75.5 * degrees_per_pixel, 0, 0.0f, 0);
    map_->setPosition(kLatRef, kLonRef + 50.5 * degrees_per_pixel, 0);
    map_->setPosition(kLatRef, kLonRef + 100.5 * degrees_per_pixel, 1);
    flags(c.egi_read, c.egi_on, c.gps_read, c.gps_on);
    const QImage image = shot(*map_);
    EXPECT_EQ(bluish(colour_at(image, egi.x(), egi.y())), c.egi_dot);
    EXPECT_EQ(reddish(colour_at(image, gps.x(), gps.y())), c.gps_dot);
    EXPECT_EQ(darkened(image, aircraft), c.plane);
    // The legend is always there.
    EXPECT_TRUE(bluish(colour_at(image, 5, 14)));
    EXPECT_TRUE(reddish(colour_at(image, 5, 34)));
  }
}

TEST_F(Map, MarkerNumberOtherThanEgiOrGpsChangesNothing) {
  map_->setPosition(kLatRef, kLonRef, 0);
  map_->setPosition(kLatRef - 0.05, kLonRef + 0.05, 1);
  const QImage before = shot(*map_);
  map_->setPosition(kLatRef - 0.1, kLonRef + 0.1, 2);
  map_->setPosition(kLatRef - 0.1, kLonRef + 0.1, -1);
  EXPECT_EQ(shot(*map_), before);
}

// A nose cell ten rows above the pivot turns clockwise for a positive angle.
TEST_F(Map, HeadingAndYawTurnTheAircraftAboutItsPivot) {
  struct Case {
    float heading;
    std::int16_t yaw;
    QPoint nose;
  };
  const float quarter = static_cast<float>(M_PI / 2);
  const Case cases[] = {
      {0.0f, 0, {0, -10}},
      {0.0f, 90, {10, 0}},
      {0.0f, 180, {0, 10}},
      {0.0f, -90, {-10, 0}},
      // pi/2 as a float overshoots by a hair, and the truncation makes 9 of
      // the 9.9999... pixels
      {quarter, 0, {9, 0}},
      {-quarter, 0, {-9, 0}},
  };
  plane_of({{16, 17}, {6, 17}});
  aircraft_only();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " rad, yaw " << c.yaw);
    map_->setPosition(kLatRef, kLonRef, 0, c.heading, c.yaw);
    const QImage image = shot(*map_);
    EXPECT_TRUE(darkened(image, kReferencePivot));
    EXPECT_TRUE(darkened(image, kReferencePivot + c.nose));
  }
}

TEST_F(Map, RoseTopLeftCellIsEightyPixelsFromTheLowerRightCorner) {
  for (const QSize size : {QSize(400, 300), QSize(300, 500)}) {
    SCOPED_TRACE(size.width());
    make(size.width(), size.height());
    RoseBitmap rose{};
    rose[0][0] = 1;
    rose[ROSE_ROWS - 1][ROSE_COLUMNS - 1] = 1;
    map_->setRose(rose);
    const QImage image = shot(*map_);
    const QPoint corner(size.width() - 80, size.height() - 80);
    EXPECT_TRUE(darkened(image, corner));
    EXPECT_TRUE(darkened(image, corner + QPoint(ROSE_COLUMNS - 1, ROSE_ROWS - 1)));
    EXPECT_FALSE(darkened(image, corner - QPoint(1, 1)));
  }
}

// Whatever a record holds, the map computes and draws without undefined
// conversions (the sanitizer build checks), and a sound position afterwards
// is drawn where it belongs once the reference point has stepped back.
TEST_F(Map, GarbledValuesDrawWithoutHarm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  plane_of({{16, 17}});
  for (const double value : {nan, inf, -inf, 1e300, -1e300, 1e9}) {
    SCOPED_TRACE(value);
    map_->setPosition(value, value, 0, static_cast<float>(value), -32768);
    map_->setPosition(value, -value, 0);
    map_->setPosition(-value, value, 1);
    shot(*map_);
  }
  make(400, 300);
  plane_of({{16, 17}});
  aircraft_only();
  map_->setPosition(kLatRef, kLonRef, 0, 0.0f, 0);
  EXPECT_TRUE(darkened(shot(*map_), kReferencePivot));
}

}  // namespace
