/*
 * Moves navigation and health records from two sockets into the display panels. The constructor
 * builds the widgets, then blocks until both links are up, so the timer slots first run once the
 * event loop starts. From there updateInfo stores a whole record in `msg`, dispatch chooses a show
 * function by its type, and the small helpers at the end push single groups of fields. Both slots
 * share `rc`, which works because they run one after the other on the GUI thread.
 */
#include "mainwindow.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "left_screen.h"
#include "right_screen.h"
#include "ui_mainwindow.h"

namespace {

constexpr int kInfoPeriodMs = 10;
constexpr int kHealthPeriodMs = 5000;
constexpr useconds_t kConnectPauseUs = 1000;
// The map panel defines the same two numbers separately and ignores any other marker, so both
// places must change together.
constexpr std::int32_t kEgiMarker = 0;
constexpr std::int32_t kGpsMarker = 1;
constexpr int kWindowWidth = 1100;
constexpr int kWindowHeight = 800;

}  // namespace

void showCockpit(MainWindow& window) {
  window.setWindowTitle("COCKPIT SIMULATOR");
  window.setFixedSize(kWindowWidth, kWindowHeight);
  // The window stays invisible while its constructor waits for the peers, and appears only here.
  window.show();
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      ui(new Ui_MainWindow),
      rc(FACE::NO_ERROR),
      socket_handle(-1),
      socket_handle_hm(-1) {
  // updateInfo copies `msg` before its first receive, so it must hold defined bytes from the
  // start.
  std::memset(&msg, 0, sizeof(msg));
  std::memset(&hm_msg, 0, sizeof(hm_msg));
  ui->setupUi(this);

  // The timers can start before the links exist because timeouts are delivered by the event loop,
  // and connectLink sleeps without running it. Processing events during the constructor would let
  // updateInfo run on a handle of -1.
  timer_info = new QTimer(this);
  connect(timer_info, &QTimer::timeout, this, &MainWindow::updateInfo);
  timer_info->start(kInfoPeriodMs);
  timer_hm = new QTimer(this);
  connect(timer_hm, &QTimer::timeout, this, &MainWindow::checkHM);
  timer_hm->start(kHealthPeriodMs);

  splitter = new QSplitter(Qt::Horizontal, this);
  positionWidget = new PositionWidget(this);
  attitudeWidget = new AttitudeWidget(this);

  auto* attitudeFrame = new QFrame(this);
  attitudeFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
  attitudeFrame->setLineWidth(2);
  attitudeFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* attitudeLayout = new QVBoxLayout(attitudeFrame);
  auto* attitudeTitle = new QLabel("ATTITUDE DATA", attitudeFrame);
  QFont bold = attitudeTitle->font();
  bold.setBold(true);
  attitudeTitle->setFont(bold);
  attitudeTitle->setFixedHeight(20);
  attitudeLayout->addWidget(attitudeTitle);
  attitudeLayout->addWidget(attitudeWidget);

  // The order of these calls gives the indexes used for the stretch factors: 0 is the position
  // panel, 1 the attitude frame. The splitter also becomes the parent of both and deletes them.
  splitter->addWidget(positionWidget);
  splitter->addWidget(attitudeFrame);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 10);
  setCentralWidget(splitter);

  FACE::RETURN_CODE_TYPE code = FACE::NO_ACTION;
  connectLink(socket_handle, FACE::DF_PORT, code);
  positionWidget->set_socket_handle(socket_handle);
  connectLink(socket_handle_hm, FACE::HM_PORT, code);
  positionWidget->set_socket_handle_hm(socket_handle_hm);
}

MainWindow::~MainWindow() {
  FACE::RETURN_CODE_TYPE code = FACE::NO_ACTION;
  FACE::close_connection(socket_handle, code);
  if (code != FACE::NO_ERROR) std::exit(0);
  FACE::close_connection(socket_handle_hm, code);
  if (code != FACE::NO_ERROR) std::exit(0);
  // The form object was given no parent, so it is deleted by hand; the widgets go with the window.
  delete ui;
}

// Tries once a millisecond, without limit, until the peer accepts.
void MainWindow::connectLink(std::int32_t& socket, std::int32_t port,
                             FACE::RETURN_CODE_TYPE& code) {
  do {
    FACE::connect_CLIENT(socket, port, code);
    // The pause follows the successful attempt too, so each link costs at least one pause. No
    // events are handled during the loop, so painting waits as well.
    usleep(kConnectPauseUs);
  } while (code != FACE::NO_ERROR);
}

void MainWindow::updateInfo() {
  // Received aside and kept only when whole, so that `msg` always holds the
  // last whole record.
  FACE::DF2navpanel_message_s received = msg;
  FACE::recv_msg(socket_handle, &received, rc);
  // Noted before a reconnect overwrites `rc` with NO_ERROR. Testing `rc` at the end instead would
  // dispatch the old record a second time.
  const bool whole_record = rc == FACE::NO_ERROR;
  if (whole_record) msg = received;
  if (rc == FACE::ADDR_IN_USE) {
    // The peer has gone: connect again. Nothing was received, so nothing is
    // shown; a peer that closes right after each accept changes nothing.
    FACE::RETURN_CODE_TYPE ignored = FACE::NO_ACTION;
    // Unlike in the destructor, a failed close does not matter here: the reconnect goes ahead.
    FACE::close_connection(socket_handle, ignored);
    connectLink(socket_handle, FACE::DF_PORT, rc);
    // The handle may differ after a reconnect, so the panel is given it again.
    positionWidget->set_socket_handle(socket_handle);
  }
  // After a reconnect this prints the result of the connect, not of the receive.
  std::printf("Msg recv... %d\n", static_cast<int>(rc));
  std::fflush(stdout);
  if (!whole_record) return;
  dispatch();
}

void MainWindow::checkHM() {
  FACE::recv_HM_msg(socket_handle_hm, &hm_msg, rc);
  // Without a new health record the panel keeps the states it was last given.
  if (rc != FACE::NO_ERROR) return;
  // Status 0 gives true; any other value, positive or negative, gives false.
  positionWidget->set_DF_APP(hm_msg.df_status == 0);
  positionWidget->set_EGI_APP(hm_msg.egi_status == 0);
  positionWidget->set_GPS_APP(hm_msg.gps_status == 0);
}

void MainWindow::dispatch() {
  switch (msg.type) {
    case FACE::DF_RECORD_EGI:
      showEgiRecord();
      break;
    case FACE::DF_RECORD_GPS:
      showGpsRecord();
      break;
    case FACE::DF_RECORD_FUSED:
      showFusedRecord();
      break;
    // Leaves by break, not return, so that the cleared flags still reach the refresh below.
    case FACE::DF_RECORD_NONE:
      showNoSolution();
      break;
    default:
      return;  // not a record type: nothing changes
  }
  positionWidget->updatePosition();
  // The attitude setters only store values; this call shows them without waiting for the widget's
  // own timer.
  attitudeWidget->updateAttitude();
}

void MainWindow::showEgiRecord() {
  std::printf("EGI\n");
  std::fflush(stdout);
  showAircraft(msg.egi.att.heading, msg.egi.pos);
  showMarker(msg.egi.pos, kEgiMarker);
  positionWidget->set_ac_speed(msg.egi.ac_speed);
  showMotion(msg.egi);
  showAttitude(msg.egi.att);
  // Each record kind sets both flags, so none lingers from an earlier record: EGI gives true and
  // false, GPS false and true, fused both true, no solution both false.
  positionWidget->setEgiRead(true);
  positionWidget->setGpsRead(false);
}

// A GPS record leaves speed, acceleration, attitude and the EGI marker alone.
void MainWindow::showGpsRecord() {
  std::printf("GPS\n");
  std::fflush(stdout);
  showAircraft(msg.gps.att.heading, msg.gps.pos);
  showMarker(msg.gps.pos, kGpsMarker);
  positionWidget->set_ac_speed(msg.gps.ac_speed);
  positionWidget->setEgiRead(false);
  positionWidget->setGpsRead(true);
}

// Only a fused record sets the panel's yaw, which turns the aircraft symbol.
void MainWindow::showFusedRecord() {
  std::fflush(stdout);
  showAircraft(msg.df.att.heading, msg.df.pos);
  // The aircraft takes the fused position, while the dots take the sensors' own positions carried
  // in the same record.
  showMarker(msg.egi.pos, kEgiMarker);
  showMarker(msg.gps.pos, kGpsMarker);
  positionWidget->set_ac_speed(msg.df.ac_speed);
  showMotion(msg.df);
  showAttitude(msg.df.att);
  positionWidget->set_yaw(msg.df.att.yaw);
  positionWidget->setEgiRead(true);
  positionWidget->setGpsRead(true);
}

// Clears only the read flags; the last position, speed and attitude stay set.
void MainWindow::showNoSolution() {
  positionWidget->setEgiRead(false);
  positionWidget->setGpsRead(false);
}

void MainWindow::showAircraft(float heading, const FACE::pos_s& pos) {
  positionWidget->set_heading(heading);
  positionWidget->set_alt(pos.alt);
  positionWidget->set_lat(pos.lat);
  positionWidget->set_lon(pos.lon);
}

void MainWindow::showMarker(const FACE::pos_s& pos, std::int32_t marker) {
  // The overloads with a marker number move a sensor's dot; those without it, used in
  // showAircraft, move the aircraft.
  positionWidget->set_lat(pos.lat, marker);
  positionWidget->set_lon(pos.lon, marker);
}

void MainWindow::showMotion(const FACE::EGI_data_s& solution) {
  positionWidget->set_speed(solution.speed);
  positionWidget->set_acc(solution.acc);
}

void MainWindow::showAttitude(const FACE::att_s& att) {
  attitudeWidget->set_pitch(att.pitch);
  attitudeWidget->set_roll(att.roll);
  attitudeWidget->set_yaw(att.yaw);
}
