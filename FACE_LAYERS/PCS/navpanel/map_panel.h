// The 2-D map: the aircraft symbol turned by heading and yaw, the EGI (blue)
// and GPS (red) dots, a legend and the compass rose, on a pale green ground.
//
// Positions are projected at 0.4 degrees per map width and per map height
// around a reference point that follows the aircraft in steps of 0.4 degrees.
// None of the setters repaints; the caller schedules the repaint.
#ifndef MAP_PANEL_H
#define MAP_PANEL_H

#include <QWidget>

#include <cstdint>

#include "bitmap_files.h"

class MapPanel : public QWidget {
  Q_OBJECT

 public:
  // The reference point's pixel position is taken from the widget's size at
  // construction: a new child widget is 100 x 30, which puts it at (3, 150).
  explicit MapPanel(QWidget* parent = nullptr);

  void setPlane(const PlaneBitmap& bitmap);
  void setRose(const RoseBitmap& bitmap);

  // The aircraft: moves the reference point by at most one step per axis,
  // then projects the position.
  void setPosition(double lat, double lon, std::int32_t alt, float heading, std::int16_t yaw);
  // Marker 0 (EGI) or 1 (GPS), projected with the current reference point;
  // any other marker is ignored.
  void setPosition(double lat, double lon, std::int32_t marker);

  void setIsEgiRead(bool value);
  void setIsGpsRead(bool value);
  void setIsEgiOn(bool value);
  void setIsGpsOn(bool value);
  void setIsPlane(bool value);
  // The aircraft is drawn only when both sensors are read and both markers on.
  void setIsPlane();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint project(double lat, double lon) const;
  void drawBackground(QPainter& painter);
  void drawLegend(QPainter& painter);
  void drawMarkers(QPainter& painter);
  void drawPlane(QPainter& painter);
  void drawRose(QPainter& painter);

  double lat_ref;
  double lon_ref;
  PlaneBitmap plane;
  RoseBitmap rose;
  std::int32_t pivot_x;
  std::int32_t pivot_y;
  std::int32_t plane_x = 0;
  std::int32_t plane_y = 0;
  std::int32_t egi_y = 0;
  std::int32_t egi_x = 0;
  std::int32_t gps_y = 0;
  std::int32_t gps_x = 0;
  float heading = 0.0f;
  std::int16_t yaw = 0;
  std::int32_t alt = 0;  // kept, not drawn
  std::int32_t x_off;
  std::int32_t y_off;
  bool isPlane = true;
  bool isEgiRead = true;
  bool isGpsRead = true;
  bool isEgiOn = true;
  bool isGpsOn = true;
};

#endif
