// The attitude indicator drawn offscreen at 800 x 600, where the face spans
// 250..550 x 150..450 around (400, 300) with R = 150: the horizon's cases,
// the fixed ladder and roll scale, the roll pointer, the texts, and
// attitudes far outside the usual range.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <vector>

#include "pixels.h"
#include "right_screen.h"

namespace {

const QColor kSky(135, 206, 235);
const QColor kGround(155, 118, 83);

enum class Area { Sky, Ground, Neither };

Area area(const QImage& image, int x, int y) {
  const QColor c = colour_at(image, x, y);
  if (near(c, kSky)) return Area::Sky;
  if (near(c, kGround)) return Area::Ground;
  return Area::Neither;
}

class Attitude : public testing::Test {
 protected:
  void SetUp() override { widget_.resize(800, 600); }
  QImage draw(std::int16_t roll, std::int16_t pitch, std::int16_t yaw = 0) {
    widget_.set_roll(roll);
    widget_.set_pitch(pitch);
    widget_.set_yaw(yaw);
    return shot(widget_);
  }
  AttitudeWidget widget_;
};

struct Probe {
  int x, y;
  Area expected;
};

TEST_F(Attitude, HorizonCases) {
  struct Case {
    const char* name;
    std::int16_t roll, pitch;
    std::vector<Probe> probes;
  };
  const Area S = Area::Sky, G = Area::Ground, N = Area::Neither;
  const Case cases[] = {
      {"level: upper half sky", 0, 0, {{300, 200, S}, {300, 296, S}, {300, 304, G}, {300, 440, G}}},
      // tan 30 deg x 150 + 300 = 386.6
      {"pitch 30: level line at 386", 0, 30, {{300, 380, S}, {300, 392, G}, {540, 380, S}}},
      // left end at 213, right end at 386
      {"roll 30: right end lower",
       30,
       0,
       {{260, 225, G}, {540, 250, S}, {540, 395, G}, {260, 200, S}}},
      // case 1: the right end above the face; ground below it reaches out
      // beyond the left edge, where it covers the sky
      {"roll -60: right end above", -60, 0, {{260, 160, S}, {540, 440, G}, {254, 500, G}}},
      // case 2, mirrored
      {"roll 60: left end above",
       60,
       0,
       {{540, 160, S}, {260, 440, G}, {545, 500, G}, {560, 500, N}}},
      // case 3: left end at 236, right end at 536, below the face
      {"roll 45 pitch 30: right end below", 45, 30, {{260, 230, S}, {260, 440, G}, {540, 440, S}}},
      // case 4: left end at 536, right end at 236
      {"roll -45 pitch 30: left end below", -45, 30, {{540, 230, S}, {540, 440, G}, {260, 440, S}}},
      {"pitch 60 level: all sky", 0, 60, {{260, 160, S}, {540, 440, S}, {300, 300, S}}},
      {"pitch -60 level: all ground", 0, -60, {{260, 160, G}, {540, 440, G}, {300, 300, G}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = draw(c.roll, c.pitch);
    for (const Probe& p : c.probes)
      EXPECT_EQ(area(image, p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
    // Outside the square's reach the widget's own background shows.
    EXPECT_EQ(area(image, 700, 300), Area::Neither);
  }
}

// Rungs at trunc(tan p x 150 + 300), from 385 - |p| to 415 + |p|, whatever
// the attitude.
TEST_F(Attitude, PitchLadderIsFixed) {
  for (const auto& [roll, pitch] : {std::pair<int, int>{0, 0}, {20, 15}, {-35, -25}}) {
    SCOPED_TRACE(testing::Message() << "roll " << roll << " pitch " << pitch);
    const QImage image = draw(static_cast<std::int16_t>(roll), static_cast<std::int16_t>(pitch));
    for (int p = -30; p <= 30; p += 10) {
      SCOPED_TRACE(p);
      const int y = static_cast<int>(std::tan(p * M_PI / 180) * 150 + 300);
      const int reach = 15 + std::abs(p);
      EXPECT_TRUE(yellowish(colour_at(image, 400, y)));
      EXPECT_TRUE(yellowish(colour_at(image, 400 - reach + 1, y)));
      EXPECT_TRUE(yellowish(colour_at(image, 400 + reach - 1, y)));
      EXPECT_FALSE(yellowish(colour_at(image, 400 + reach + 3, y)));
      EXPECT_FALSE(yellowish(colour_at(image, 400 - reach - 4, y)));
    }
  }
}

// Ticks 10 pixels long inward from the circle of radius 150, every 10
// degrees from -30 to 30, the 0 tick from (400, 150) to (400, 160).
TEST_F(Attitude, RollScaleTicks) {
  const QImage image = draw(0, 0);
  EXPECT_TRUE(yellowish(colour_at(image, 400, 152)));
  EXPECT_TRUE(yellowish(colour_at(image, 400, 158)));
  EXPECT_FALSE(yellowish(colour_at(image, 400, 171)));
  for (int a = -30; a <= 30; a += 10) {
    SCOPED_TRACE(a);
    const double theta = a * M_PI / 180;
    const QPoint middle(static_cast<int>(std::floor(400 - 145 * std::sin(theta))),
                        static_cast<int>(std::floor(300 - 145 * std::cos(theta))));
    EXPECT_TRUE(yellowish(colour_at(image, middle.x(), middle.y())));
    const QPoint outside(static_cast<int>(400 - 160 * std::sin(theta)),
                         static_cast<int>(300 - 160 * std::cos(theta)));
    EXPECT_FALSE(yellowish(colour_at(image, outside.x(), outside.y())));
  }
}

// The pointer sits between the radii 133 and 138 at the roll's angle from
// the top, to the right for a positive roll.
TEST_F(Attitude, RollPointerFollowsTheRoll) {
  for (const int roll : {0, 30, -30, 45}) {
    SCOPED_TRACE(roll);
    const QImage image = draw(static_cast<std::int16_t>(roll), 0);
    auto on_circle = [&](int degrees) {
      const double theta = degrees * M_PI / 180;
      return colour_at(image, static_cast<int>(std::lround(400 + 135 * std::sin(theta))),
                       static_cast<int>(std::lround(300 - 135 * std::cos(theta))));
    };
    EXPECT_TRUE(yellowish(on_circle(roll)));
    EXPECT_FALSE(yellowish(on_circle(roll + 20)));
    EXPECT_FALSE(yellowish(on_circle(roll - 20)));
  }
}

// The texts, blue, 16 points, at the baselines (40, 80), (40, 100) and
// (40, 120): the widget's corner must match the same texts drawn alone.
TEST_F(Attitude, TextsShowTheAnglesWithOneDecimal) {
  const QImage image = draw(-45, 30, 359);
  QImage expected(image.size(), QImage::Format_RGB32);
  expected.fill(colour_at(image, 5, 5));
  {
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::blue);
    QFont font = widget_.font();
    font.setPointSize(16);
    painter.setFont(font);
    painter.drawText(QPoint(40, 80), QString::fromUtf8("Pitch: 30.0°"));
    painter.drawText(QPoint(40, 100), QString::fromUtf8("Roll: -45.0°"));
    painter.drawText(QPoint(40, 120), QString::fromUtf8("Yaw: 359.0°"));
  }
  const QRect corner(0, 0, 250, 140);
  EXPECT_EQ(image.copy(corner), expected.copy(corner));
  // and the texts are really there, blue.
  bool blue = false;
  for (int x = 40; x < 200 && !blue; ++x) blue = bluish(colour_at(image, x, 75));
  EXPECT_TRUE(blue);
}

// Pitches of +-90 degrees and beyond, rolls near multiples of 180: the
// crossings saturate instead of overflowing, and the face stays drawn.
TEST_F(Attitude, ExtremeAttitudesDrawWithoutHarm) {
  struct Case {
    std::int16_t roll, pitch;
    Area centre;
  };
  const Case cases[] = {
      {0, 90, Area::Sky},
      {0, -90, Area::Ground},
      {180, 0, Area::Neither},
      {-180, 89, Area::Sky},
      {90, 0, Area::Neither},
      {360, 0, Area::Neither},
      {32767, -32768, Area::Neither},
      {-32768, 32767, Area::Neither},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "roll " << c.roll << " pitch " << c.pitch);
    const QImage image = draw(c.roll, c.pitch);
    if (c.centre != Area::Neither) {
      EXPECT_EQ(area(image, 300, 300), c.centre);
    }
    EXPECT_NE(area(image, 270, 170), Area::Neither);
  }
}

TEST_F(Attitude, RepaintsOnItsOwnTimer) {
  const QTimer* timer = widget_.findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 100);
}

}  // namespace
