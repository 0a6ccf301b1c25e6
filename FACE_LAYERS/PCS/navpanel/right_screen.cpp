#include "right_screen.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "truncation.h"

namespace {

constexpr int kRepaintPeriodMs = 100;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

const QColor kSky(135, 206, 235);
const QColor kGround(155, 118, 83);
const QColor kOutline = Qt::black;
const QColor kMarkings = Qt::yellow;
const QColor kTextColour = Qt::blue;
constexpr int kPenWidth = 2;

constexpr int kLadderStep = 10;
constexpr int kLadderLimit = 30;  // rungs and ticks from -30 to 30 degrees
constexpr int kRungReach = 60;    // rung ends, inward from half the radius
constexpr int kRungLabelLeft = 30;
constexpr int kRungLabelRight = 50;
constexpr int kRungLabelDrop = 5;
constexpr int kTickLength = 10;
constexpr int kPointerTipInset = 12;  // from the radius
constexpr int kPointerBaseInset = 17;
constexpr int kPointerHalfWidth = 3;  // degrees either side of the roll

constexpr int kTextPointSize = 16;
const QPoint kPitchText(40, 80);
const QPoint kRollText(40, 100);
const QPoint kYawText(40, 120);

double radians(int degrees) {
  return (degrees * kPi) / 180.0;
}

QPen markingPen(const QColor& colour) {
  return QPen(colour, kPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A closed polygon: a move to the first point, lines through the others and
// a line back to the first.
QPainterPath polygon(std::initializer_list<QPoint> points) {
  QPainterPath path;
  path.moveTo(*points.begin());
  for (auto p = points.begin() + 1; p != points.end(); ++p) path.lineTo(*p);
  path.lineTo(*points.begin());
  return path;
}

}  // namespace

// Integer geometry of the face; every division truncates toward zero.
struct AttitudeWidget::Face {
  explicit Face(const QSize& size)
      : R(size.height() / 4),
        cx(size.width() / 2),
        cy(size.height() / 2),
        left(cx - R),
        right(cx + R),
        top(cy - R),
        bottom(cy + R) {}
  int R, cx, cy, left, right, top, bottom;
};

AttitudeWidget::AttitudeWidget(QWidget* parent) : QWidget(parent), timer(new QTimer(this)) {
  connect(timer, &QTimer::timeout, this, &AttitudeWidget::updateAttitude);
  timer->start(kRepaintPeriodMs);
}

void AttitudeWidget::set_roll(std::int16_t value) {
  roll = value;
}
void AttitudeWidget::set_pitch(std::int16_t value) {
  pitch = value;
}
void AttitudeWidget::set_yaw(std::int16_t value) {
  yaw = value;
}
std::int16_t AttitudeWidget::get_roll() const {
  return roll;
}
std::int16_t AttitudeWidget::get_pitch() const {
  return pitch;
}
std::int16_t AttitudeWidget::get_yaw() const {
  return yaw;
}

void AttitudeWidget::updateAttitude() {
  update();
}

void AttitudeWidget::paintEvent(QPaintEvent*) {
  const Face face(size());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  drawHorizon(painter, face);
  drawPitchLadder(painter, face);
  drawRollScale(painter, face);
  drawRollPointer(painter, face);
  drawTexts(painter);
}

// Screen y grows downward: a positive roll lowers the right end of the
// horizon, a positive pitch the whole line. The polygons are not clipped to
// the square; the ground, drawn second, covers the sky where they overlap.
// Pitches near +-90 degrees and rolls near multiples of 180 push the
// crossings far out; they saturate at PIXEL_LIMIT.
void AttitudeWidget::drawHorizon(QPainter& painter, const Face& f) {
  const float t = static_cast<float>(std::tan(radians(roll)));
  const std::int32_t yc = truncate_to_pixel(std::tan(radians(pitch)) * f.R + f.cy);
  const std::int32_t yL = truncate_to_pixel(t * static_cast<float>(-f.R) + static_cast<float>(yc));
  const std::int32_t yR = truncate_to_pixel(t * static_cast<float>(f.R) + static_cast<float>(yc));
  auto crossing = [t](std::int32_t distance) {
    return truncate_to_pixel(static_cast<float>(distance) / t);
  };

  const QPoint topLeft(f.left, f.top), topRight(f.right, f.top);
  const QPoint bottomLeft(f.left, f.bottom), bottomRight(f.right, f.bottom);
  const QPoint leftEnd(f.left, yL), rightEnd(f.right, yR);
  const QPainterPath square = polygon({topLeft, topRight, bottomRight, bottomLeft});
  QPainterPath sky;
  QPainterPath ground;
  if (yR < f.top || yL < f.top) {
    if (t == 0.0f) {  // level and above the face: no crossing, all ground
      ground = square;
    } else if (yR < f.top) {
      const QPoint xTL(f.cx - crossing(yL - f.top) - f.R, f.top);
      sky = polygon({topLeft, xTL, leftEnd});
      ground = polygon({xTL, topRight, bottomRight, bottomLeft, leftEnd});
    } else {
      const QPoint xTR(f.cx - crossing(yR - f.top) + f.R, f.top);
      sky = polygon({xTR, topRight, rightEnd});
      ground = polygon({topLeft, xTR, rightEnd, bottomRight, bottomLeft});
    }
  } else if (yR > f.bottom || yL > f.bottom) {
    if (t == 0.0f) {  // level and below the face: no crossing, all sky
      sky = square;
    } else if (yR > f.bottom) {
      const QPoint xBL(f.cx + crossing(f.bottom - yL) - f.R, f.bottom);
      sky = polygon({topLeft, topRight, bottomRight, xBL, leftEnd});
      ground = polygon({bottomLeft, xBL, leftEnd});
    } else {
      const QPoint xBR(f.cx + crossing(f.bottom - yR) + f.R, f.bottom);
      sky = polygon({topLeft, topRight, rightEnd, xBR, bottomLeft});
      ground = polygon({bottomRight, xBR, rightEnd});
    }
  } else {
    sky = polygon({topLeft, topRight, rightEnd, leftEnd});
    ground = polygon({bottomLeft, bottomRight, rightEnd, leftEnd});
  }

  painter.setPen(markingPen(kOutline));
  painter.setBrush(kSky);
  painter.drawPath(sky);
  painter.setBrush(kGround);
  painter.drawPath(ground);
}

// Fixed rungs; they do not move with the aircraft's pitch or roll.
void AttitudeWidget::drawPitchLadder(QPainter& painter, const Face& f) {
  painter.setPen(markingPen(kMarkings));
  for (int p = -kLadderLimit; p <= kLadderLimit; p += kLadderStep) {
    const int y = static_cast<int>(std::tan(radians(p)) * f.R + f.cy);
    if (y < f.top || y > f.bottom) continue;
    const int inset = f.R / 2 + std::abs(p);
    const QString label = QString("%1").arg(p);
    painter.drawLine(f.cx + kRungReach - inset, y, f.cx - kRungReach + inset, y);
    painter.drawText(QPoint(f.cx + kRungLabelLeft - inset, y + kRungLabelDrop), label);
    painter.drawText(QPoint(f.cx - kRungLabelRight + inset, y + kRungLabelDrop), label);
  }
}

// Ticks on the circle of radius R above the centre, 0 at the top.
void AttitudeWidget::drawRollScale(QPainter& painter, const Face& f) {
  painter.setPen(markingPen(kMarkings));
  for (int a = -kLadderLimit; a <= kLadderLimit; a += kLadderStep) {
    const double theta = radians(a) - kHalfPi;
    const int inner = f.R - kTickLength;
    painter.drawLine(static_cast<int>(f.cx - f.R * std::cos(theta)),
                     static_cast<int>(f.R * std::sin(theta) + f.cy),
                     static_cast<int>(f.cx - inner * std::cos(theta)),
                     static_cast<int>(inner * std::sin(theta) + f.cy));
  }
}

// A small triangle inside the scale; a positive roll turns it to the right.
void AttitudeWidget::drawRollPointer(QPainter& painter, const Face& f) {
  auto at = [&](int offset, int radius) {
    const double theta = radians(roll + offset) - kHalfPi;
    return QPoint(static_cast<int>(radius * std::cos(theta) + f.cx),
                  static_cast<int>(radius * std::sin(theta) + f.cy));
  };
  const QPoint p1 = at(-kPointerHalfWidth, f.R - kPointerBaseInset);
  const QPoint p2 = at(0, f.R - kPointerTipInset);
  const QPoint p3 = at(kPointerHalfWidth, f.R - kPointerBaseInset);
  const QPoint triangle[] = {p1, p3, p2};
  painter.setBrush(kMarkings);
  painter.drawConvexPolygon(triangle, 3);
}

// Each angle goes through radians and back, as the values are shown.
void AttitudeWidget::drawTexts(QPainter& painter) {
  auto shown = [](std::int16_t degrees) { return (radians(degrees) * 180.0) / kPi; };
  painter.setPen(kTextColour);
  QFont font = painter.font();
  font.setPointSize(kTextPointSize);
  painter.setFont(font);
  painter.drawText(kPitchText, QString("Pitch: %1°").arg(shown(pitch), 0, 'f', 1));
  painter.drawText(kRollText, QString("Roll: %1°").arg(shown(roll), 0, 'f', 1));
  painter.drawText(kYawText, QString("Yaw: %1°").arg(shown(yaw), 0, 'f', 1));
}
