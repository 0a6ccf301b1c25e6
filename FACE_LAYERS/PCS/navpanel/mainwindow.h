// The cockpit display's main window: the data panel on the left, the
// attitude indicator on the right, and the two TCP links. A 10 ms timer
// receives one navigation record per tick and hands its fields to the panels
// by the record's type; a 5000 ms timer polls the health monitor.
#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>

#include <cstdint>

#include "DF_utils.h"

class QSplitter;
class QTimer;
class PositionWidget;
class AttitudeWidget;
class Ui_MainWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and connects the DF link, then the HM link, retrying
  // each every millisecond; returns only when both peers have accepted.
  explicit MainWindow(QWidget* parent = nullptr);
  // Closes the DF link, then the HM link; a failed close ends the process.
  ~MainWindow() override;

 public slots:
  // One blocking receive of a DF record and its dispatch.
  void updateInfo();
  // One non-blocking poll of the health monitor.
  void checkHM();

 private:
  void connectLink(std::int32_t& socket, std::int32_t port, FACE::RETURN_CODE_TYPE& code);
  void dispatch();
  void showEgiRecord();
  void showGpsRecord();
  void showFusedRecord();
  void showNoSolution();
  void showAircraft(float heading, const FACE::pos_s& pos);
  void showMarker(const FACE::pos_s& pos, std::int32_t marker);
  void showMotion(const FACE::EGI_data_s& solution);
  void showAttitude(const FACE::att_s& att);

  Ui_MainWindow* ui;
  QSplitter* splitter;
  PositionWidget* positionWidget;
  AttitudeWidget* attitudeWidget;
  QTimer* timer_info;
  QTimer* timer_hm;
  FACE::DF2navpanel_message_s msg;
  FACE::HM_APP_s hm_msg;
  FACE::RETURN_CODE_TYPE rc;
  std::int32_t socket_handle;
  std::int32_t socket_handle_hm;
};

// Gives the connected window its title "COCKPIT SIMULATOR" and its fixed
// size of 1100 x 800, and shows it.
void showCockpit(MainWindow& window);

#endif
