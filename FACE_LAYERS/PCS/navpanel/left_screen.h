// The position and data panel, the left pane of the cockpit display: the
// aircraft's position, speeds and accelerations as texts, the EGI and GPS
// sensor indicators, the marker toggles of the map, the applications' health
// buttons (a click asks the health monitor to kill that application), and
// the 2-D map with its two bitmaps, loaded at construction.
//
// The panel does not refresh itself: the setters only store, and every
// change shows at the next updatePosition, once per navigation record.
#ifndef LEFT_SCREEN_H
#define LEFT_SCREEN_H

#include <QString>
#include <QWidget>

#include <cstdint>

#include "DF_utils.h"
#include "bitmap_files.h"
#include "sim_utils.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class MapPanel;

class PositionWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PositionWidget(QWidget* parent = nullptr);

  // The aircraft's position.
  void set_lat(double value);
  void set_lon(double value);
  // A marker's position: 0 EGI, 1 GPS; any other marker is ignored.
  void set_lat(double value, std::int32_t marker);
  void set_lon(double value, std::int32_t marker);
  void set_alt(std::int32_t value);
  void set_heading(float radians);
  void set_yaw(std::int16_t degrees);
  void set_ac_speed(double value);
  void set_speed(speed_s value);
  void set_acc(acc_s value);
  // Whether the last record held EGI / GPS data; passed on to the map.
  void setEgiRead(bool value);
  void setGpsRead(bool value);
  // Whether the EGI / GPS marker is shown; passed on to the map.
  void setEgiOn(bool value);
  void setGpsOn(bool value);
  // Applications' health, as the health monitor last reported it.
  void set_EGI_APP(bool alive);
  void set_GPS_APP(bool alive);
  void set_DF_APP(bool alive);
  // The HM link carries the kill requests; the DF link is only stored.
  void set_socket_handle_hm(std::int32_t socket);
  void set_socket_handle(std::int32_t socket);

  double get_lat() const;
  double get_lon() const;
  std::int32_t get_alt() const;
  float get_heading() const;
  std::int16_t get_yaw() const;
  double get_ac_speed() const;
  speed_s get_speed() const;
  acc_s get_acc() const;
  bool getEgiRead() const;
  bool getGpsRead() const;
  bool getEgiOn() const;
  bool getGpsOn() const;
  bool get_EGI_APP() const;
  bool get_GPS_APP() const;
  bool get_DF_APP() const;

  // Decimal degrees as "D° M' S''", the seconds truncated to whole ones.
  static QString double2dms_string(double degrees);

 public slots:
  // Refreshes every text, colour and the map from the stored values.
  void updatePosition();
  void egi_switch_clicked();
  void gps_switch_clicked();
  // Connected to both pressed and released: true while the button is held.
  void switch_DF_HM();
  void switch_GPS_HM();
  void switch_EGI_HM();
  void send_DF_kill();
  void send_GPS_kill();
  void send_EGI_kill();

 protected:
  // Nothing of its own: the frames and child widgets paint themselves.
  void paintEvent(QPaintEvent* event) override;

 private:
  void load_airplane();
  void load_rose();
  void setupUI();
  QWidget* buildDataFrame();
  QWidget* buildMapFrame();
  void showMarkerToggles();
  void showSensorIndicators();
  void showTexts();
  void showApplicationButtons();
  void sendKill(FACE::HM_APP_ID app);

  PlaneBitmap plane;
  RoseBitmap rose;
  QLabel* lat_label;
  QLabel* lon_label;
  QLabel* alt_label;
  QLineEdit* lat_edit;
  QLineEdit* lon_edit;
  QLineEdit* alt_edit;
  QLabel* heading_label;
  QLineEdit* heading_edit;
  QLabel* ac_speed_label;
  QLineEdit* ac_speed_edit;
  QLabel* speed_x_label;
  QLabel* speed_y_label;
  QLabel* speed_z_label;
  QLineEdit* speed_x_edit;
  QLineEdit* speed_y_edit;
  QLineEdit* speed_z_edit;
  QLabel* acc_x_label;
  QLabel* acc_y_label;
  QLabel* acc_z_label;
  QLineEdit* acc_x_edit;
  QLineEdit* acc_y_edit;
  QLineEdit* acc_z_edit;
  QVBoxLayout* main_layout;
  MapPanel* map;
  QLabel* egi_sens;
  QLabel* gps_sens;
  QPushButton* egi_switch;
  QPushButton* gps_switch;
  QPushButton* DF_button;
  QPushButton* EGI_button;
  QPushButton* GPS_button;
  double lat = 0.0;
  double lon = 0.0;
  std::int32_t alt = 0;
  float heading = 0.0f;
  std::int16_t yaw = 0;
  double egi_lat = 0.0;
  double egi_lon = 0.0;
  double gps_lat = 0.0;
  double gps_lon = 0.0;
  double ac_speed = 0.0;
  speed_s speed{};
  acc_s acc{};
  bool egi_read = true;
  bool gps_read = true;
  bool egi_on = true;
  bool gps_on = true;
  bool EGI_APP = true;
  bool GPS_APP = true;
  bool DF_APP = true;
  bool EGI_pressed = false;
  bool GPS_pressed = false;
  bool DF_pressed = false;
  // No link until the main window hands one over: a kill request before
  // then fails on the invalid descriptor instead of writing to descriptor 0.
  std::int32_t socket_handle_hm = -1;
  std::int32_t socket_handle = -1;
  FACE::HM_KILL_s kill_msg{};
};

#endif
