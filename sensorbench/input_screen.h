// The start-position form: latitude and longitude in degrees, minutes and
// seconds, altitude in feet, and a SET button. The form has no behaviour of
// its own; the main window reads and clears its fields when SET is pressed.
#ifndef SENSORBENCH_INPUT_SCREEN_H
#define SENSORBENCH_INPUT_SCREEN_H

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class InputScreen : public QWidget {
  Q_OBJECT

 public:
  explicit InputScreen(QWidget* parent = nullptr);

  QPushButton* get_button() const { return set_button; }
  QLineEdit* get_lat_deg() const { return lat_deg; }
  QLineEdit* get_lat_min() const { return lat_min; }
  QLineEdit* get_lat_sec() const { return lat_sec; }
  QLineEdit* get_lon_deg() const { return lon_deg; }
  QLineEdit* get_lon_min() const { return lon_min; }
  QLineEdit* get_lon_sec() const { return lon_sec; }
  QLineEdit* get_alt() const { return alt; }

 signals:
  // Declared for listeners of a new position; the form itself never sends it.
  void set_new_coordinates();

 private:
  QLabel* lat_label;
  QLabel* lon_label;
  QLabel* alt_label;
  QLineEdit* lat_deg;
  QLineEdit* lat_min;
  QLineEdit* lat_sec;
  QLineEdit* lon_deg;
  QLineEdit* lon_min;
  QLineEdit* lon_sec;
  QLineEdit* alt;
  QPushButton* set_button;
};

#endif
