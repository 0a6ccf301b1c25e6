// The simulator's main window: the two sensor panels with their switches,
// the start-position form and the three command fields, and the 15 ms timer
// that steps the flight model and has both sensors send.
#ifndef SENSORBENCH_MAINWINDOW_H
#define SENSORBENCH_MAINWINDOW_H

#include <QMainWindow>

#include "flight_model.h"

class ArrowLabel;
class InputScreen;
class QLabel;
class QPushButton;
class QTimer;
class SimScreen_EGI;
class SimScreen_GPS;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  const FlightModel& flight_model() const { return model; }

 public slots:
  // Reads the commands from the throttle, yoke and pedal fields.
  void handleArrowLabel();
  // Takes the form's filled-in fields as the new position and aligns both
  // sensors to it; then empties the form.
  void handleSetButton();
  // One 0.015 s step of the flight model, then both sensors send.
  void simulate();
  void handle_EGI_switch();
  void handle_GPS_switch();
  // Part of the window's slot table; it does nothing and nothing calls it.
  void write_backup();

 private:
  QWidget* buildSensorsFrame();
  QWidget* buildPositionFrame();
  QWidget* buildCommandsFrame();

  ArrowLabel* throttle_field;
  ArrowLabel* yoke_field;
  ArrowLabel* pedal_field;
  QLabel* throttle_label;
  QLabel* yoke_label;
  QLabel* pedal_label;
  QTimer* sim_timer;
  FlightModel model;
  SimScreen_GPS* gps_panel;
  SimScreen_EGI* egi_panel;
  InputScreen* input_screen;
  QPushButton* gps_button;
  QPushButton* egi_button;
};

#endif
