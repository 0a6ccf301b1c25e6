// The attitude indicator: a square face split into sky and ground by the
// horizon, a fixed pitch ladder from -30 to 30 degrees, a roll scale with a
// pointer that follows the roll, and the pitch, roll and yaw as texts.
// It repaints every 100 ms and on updateAttitude, from the last values set.
#ifndef RIGHT_SCREEN_H
#define RIGHT_SCREEN_H

#include <QWidget>

#include <cstdint>

class QPainter;
class QTimer;

class AttitudeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit AttitudeWidget(QWidget* parent = nullptr);

  // Plain access in whole degrees; the setters do not repaint.
  void set_roll(std::int16_t value);
  void set_pitch(std::int16_t value);
  void set_yaw(std::int16_t value);
  std::int16_t get_roll() const;
  std::int16_t get_pitch() const;
  std::int16_t get_yaw() const;

 public slots:
  // Schedules a repaint.
  void updateAttitude();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Face;  // the square's geometry at the current size
  void drawHorizon(QPainter& painter, const Face& face);
  void drawPitchLadder(QPainter& painter, const Face& face);
  void drawRollScale(QPainter& painter, const Face& face);
  void drawRollPointer(QPainter& painter, const Face& face);
  void drawTexts(QPainter& painter);

  QTimer* timer;
  std::int16_t roll = 0;
  std::int16_t pitch = 0;
  std::int16_t yaw = 0;
};

#endif
