/*
 * Turns latitudes and longitudes into pixels around a moving reference point and paints the map
 * from the stored results. Projection happens in the setters, with the widget's size at that
 * moment, so a resize shifts the symbols only when positions are set again. Set the aircraft's
 * position before the markers', because it may move the reference they are projected with.
 * Painting changes none of this state and relies on the order of its layers.
 */
#include "map_panel.h"

#include <QPainter>

#include <cmath>
#include <cstring>

#include "truncation.h"

namespace {

constexpr double kInitialLatRef = 45.0;
constexpr double kInitialLonRef = 7.6;
constexpr double kDegreesPerMap = 0.4;  // per map width and per map height
// The step is twice the reach, so a value just past one edge of the range lands just inside the
// opposite edge of the next.
constexpr double kReferenceStep = 0.4;
constexpr double kReferenceReach = 0.2;  // the aircraft may stray this far first
constexpr std::int32_t kPivotColumn = 17;
constexpr std::int32_t kPivotRow = 16;
constexpr double kPi = 3.141592653589793;

constexpr std::int32_t kEgiMarker = 0;
constexpr std::int32_t kGpsMarker = 1;

constexpr qreal kBackgroundOpacity = 0.2;
constexpr qreal kPlaneOpacity = 0.4;
constexpr qreal kRoseOpacity = 0.8;
// Half is 5 / 2 truncated to 2, which puts the middle pixel of the dot on its position.
constexpr int kMarkerSize = 5;
constexpr int kMarkerHalf = 2;
constexpr int kRoseInset = 80;  // the rose's top-left cell, from the lower right corner

const QPoint kEgiLegendText(12, 20);
const QPoint kGpsLegendText(12, 40);
const QRect kEgiLegendDot(3, 12, kMarkerSize, kMarkerSize);
const QRect kGpsLegendDot(3, 32, kMarkerSize, kMarkerSize);

const QColor kEgiColour = Qt::blue;
const QColor kGpsColour = Qt::red;

// Moves the reference by one step toward a value that has strayed too far.
void follow(double value, double& reference) {
  // With the reference at 45.0, a value of 45.25 exceeds 45.2 and moves it to 45.4. A distant
  // value is approached one step per call: 46.1 needs three, through 45.4 and 45.8 to 46.2.
  if (value > kReferenceReach + reference) reference = kReferenceStep + reference;
  if (reference - kReferenceReach > value) reference = reference - kReferenceStep;
}

}  // namespace

MapPanel::MapPanel(QWidget* parent)
    : QWidget(parent),
      lat_ref(kInitialLatRef),
      lon_ref(kInitialLonRef),
      pivot_x(kPivotColumn),
      pivot_y(kPivotRow),
      x_off(height() / 8),
      y_off(static_cast<std::int32_t>(width() * 1.5)) {
  // Only cells equal to 1 are drawn, so zeroed bitmaps paint nothing until setPlane and setRose
  // supply them.
  std::memset(plane, 0, sizeof(plane));
  std::memset(rose, 0, sizeof(rose));
}

void MapPanel::setPlane(const PlaneBitmap& bitmap) {
  // The bitmap is copied, so the caller need not keep its own.
  std::memcpy(plane, bitmap, sizeof(plane));
}

void MapPanel::setRose(const RoseBitmap& bitmap) {
  std::memcpy(rose, bitmap, sizeof(rose));
}

void MapPanel::setPosition(double lat, double lon, std::int32_t alt_ft, float heading_rad,
                           std::int16_t yaw_deg) {
  // Both references must move before project reads them; otherwise the aircraft would be placed
  // against the old reference.
  follow(lat, lat_ref);
  follow(lon, lon_ref);
  heading = heading_rad;
  const QPoint at = project(lat, lon);
  plane_x = at.x();
  plane_y = at.y();
  alt = alt_ft;
  yaw = yaw_deg;
}

void MapPanel::setPosition(double lat, double lon, std::int32_t marker) {
  // Leaves the reference alone. A dot stored before the reference moves is not projected again,
  // and stays a full map width or height off until its next update.
  const QPoint at = project(lat, lon);
  if (marker == kEgiMarker) {
    egi_x = at.x();
    egi_y = at.y();
  } else if (marker == kGpsMarker) {
    gps_x = at.x();
    gps_y = at.y();
  }
}

void MapPanel::setIsEgiRead(bool value) {
  isEgiRead = value;
}
void MapPanel::setIsGpsRead(bool value) {
  isGpsRead = value;
}
void MapPanel::setIsEgiOn(bool value) {
  isEgiOn = value;
}
void MapPanel::setIsGpsOn(bool value) {
  isGpsOn = value;
}
void MapPanel::setIsPlane(bool value) {
  isPlane = value;
}
void MapPanel::setIsPlane() {
  // Evaluated only when called: a later change of one of the four flags does not alter `isPlane`
  // until the next call. The overload with an argument overrides the result.
  isPlane = isEgiRead && isGpsRead && isEgiOn && isGpsOn;
}

// North is up; the scale follows the widget's current size.
QPoint MapPanel::project(double lat, double lon) const {
  // At 400 x 400 pixels one pixel is 0.001 degrees. With offsets (3, 150) and the initial
  // reference, longitude 7.6505 gives 50.5, cut to 50, so x = 53; latitude 45.1005 gives 100.5,
  // cut to 100, so y = 50. Latitude is subtracted because screen y grows downward.
  const double degrees_per_pixel_x = kDegreesPerMap / static_cast<double>(width());
  const double degrees_per_pixel_y = kDegreesPerMap / static_cast<double>(height());
  const std::int32_t x = x_off + truncate_to_pixel((lon - lon_ref) / degrees_per_pixel_x);
  const std::int32_t y = y_off - truncate_to_pixel((lat - lat_ref) / degrees_per_pixel_y);
  return QPoint(x, y);
}

// The default pen (black, width 1) stays throughout: outlines, texts and
// points are black, and only filled shapes take the brush.
void MapPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The background covers the whole widget, so it must come first; the rose comes last and lies
  // over everything else.
  drawBackground(painter);
  drawLegend(painter);
  drawMarkers(painter);
  if (isPlane) drawPlane(painter);
  drawRose(painter);
}

void MapPanel::drawBackground(QPainter& painter) {
  painter.setBrush(Qt::green);
  painter.setOpacity(kBackgroundOpacity);
  painter.drawRect(0, 0, width(), height());
  // The legend and the markers set no opacity themselves and depend on this reset.
  painter.setOpacity(1.0);
}

void MapPanel::drawLegend(QPainter& painter) {
  painter.setBrush(Qt::black);
  painter.drawText(kEgiLegendText, "EGI");
  painter.drawText(kGpsLegendText, "GPS");
  painter.setBrush(kEgiColour);
  painter.drawEllipse(kEgiLegendDot);
  painter.setBrush(kGpsColour);
  painter.drawEllipse(kGpsLegendDot);
}

// A marker at the aircraft's position falls on the aircraft's pivot.
void MapPanel::drawMarkers(QPainter& painter) {
  // A dot needs both flags: its sensor read and its marker switched on.
  if (isEgiRead && isEgiOn) {
    painter.setBrush(kEgiColour);
    painter.drawEllipse(egi_x + pivot_x - kMarkerHalf, egi_y + pivot_y - kMarkerHalf, kMarkerSize,
                        kMarkerSize);
  }
  if (isGpsRead && isGpsOn) {
    painter.setBrush(kGpsColour);
    painter.drawEllipse(gps_x + pivot_x - kMarkerHalf, gps_y + pivot_y - kMarkerHalf, kMarkerSize,
                        kMarkerSize);
  }
}

// Each set cell is one point, turned clockwise on screen by a positive angle
// about the pivot cell, which lands at (plane_x + pivot_x, plane_y + pivot_y).
void MapPanel::drawPlane(QPainter& painter) {
  painter.setBrush(Qt::darkGray);
  painter.setOpacity(kPlaneOpacity);
  // The heading is already in radians, while the yaw is in whole degrees and is converted before
  // the sum.
  const double angle = static_cast<double>(heading) + (yaw * kPi) / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int i = 0; i < PLANE_ROWS; ++i) {
    for (int j = 0; j < PLANE_COLUMNS; ++j) {
      if (plane[i][j] != 1) continue;
      const double dx = j - pivot_x;
      const double dy = i - pivot_y;
      // With an angle of 90 degrees, a cell 10 rows above the pivot (dx = 0, dy = -10) lands 10
      // pixels to its right. Truncation comes before the whole-pixel offsets are added, so the
      // symbol keeps the same shape wherever it stands.
      painter.drawPoint(truncate_to_pixel(c * dx - s * dy) + pivot_x + plane_x,
                        truncate_to_pixel(s * dx + c * dy) + pivot_y + plane_y);
    }
  }
}

void MapPanel::drawRose(QPainter& painter) {
  // Set here because drawPlane, when it ran, leaves its own opacity in the painter.
  painter.setOpacity(kRoseOpacity);
  painter.setBrush(Qt::black);
  // Computed at each paint, so the rose stays in the lower right corner when the size changes.
  const int left = width() - kRoseInset;
  const int top = height() - kRoseInset;
  for (int k = 0; k < ROSE_ROWS; ++k)
    for (int l = 0; l < ROSE_COLUMNS; ++l)
      if (rose[k][l] == 1) painter.drawPoint(left + l, top + k);
}
