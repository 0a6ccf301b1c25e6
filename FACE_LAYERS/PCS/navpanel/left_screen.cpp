/*
 * Builds the cockpit display's position panel and keeps its texts, colours and map in step with
 * one set of stored values. The constructor loads the two bitmaps, creates the widgets, joins them
 * into a data frame and a map frame, and then gives the bitmaps to the map. Values come in through
 * the setters, and updatePosition carries them to the screen. Button signals run the other way:
 * the toggles flip the marker flags, press and release flip the held flags, and a click sends a
 * kill request over the health monitor's socket.
 */
#include "left_screen.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "map_panel.h"
#include "truncation.h"

namespace {

constexpr int kPositionEditWidth = 100;
constexpr int kHeadingWidth = 80;
constexpr int kVectorEditWidth = 70;
constexpr int kSensorWidth = 90;
constexpr int kSensorHeight = 20;
constexpr int kToggleWidth = 50;
constexpr QSize kApplicationButtonSize(50, 25);
constexpr int kMapTitleHeight = 20;
constexpr int kMapHeaderHeight = 50;
constexpr int kFrameLineWidth = 2;

// The marker numbers are shared by the two-argument set_lat and set_lon and by the map's
// three-argument setPosition.
constexpr std::int32_t kEgiMarker = 0;
constexpr std::int32_t kGpsMarker = 1;

// Stands in the six speed and acceleration fields while there is no EGI data, so that old figures
// are not taken for current ones.
const char* const kNoData = "------";
constexpr int kSpeedDecimals = 3;
constexpr int kAccDecimals = 2;
// Significant digits, not decimals, because the aircraft speed is formatted with 'g'.
constexpr int kAcSpeedDigits = 6;

// Beyond this an angle has no degrees-minutes-seconds form in 32 bits.
constexpr double kDmsLimit = 2147483648.0;

QString toggleStyle(bool on) {
  return on ? "background-color: lightgrey; color: black; border-radius: 5px; padding: 7px;"
            : "background-color: darkgrey; color: black; border-radius: 5px; padding: 7px;";
}

QString sensorStyle(bool present) {
  return present ? "background-color: rgba(124, 158, 31, 0.9); color: gold; font-weight: bold; "
                 : "background-color: rgba(234, 22, 22, 0.9); color: gold; font-weight: bold; ";
}

// Health picks the hue and the held flag its dark shade: alive and held gives darkgreen, not alive
// and not held gives red.
QString applicationStyle(bool alive, bool held) {
  const char* colour = alive ? (held ? "darkgreen" : "green") : (held ? "darkred" : "red");
  return QString(
             "background-color: %1; color: gold; font-weight: bold; border-radius: 5px; "
             "padding: 7px;")
      .arg(colour);
}

// The edit has no parent yet; the layout it is later added to gives it one, and that parent then
// deletes it.
QLineEdit* readOnlyEdit(const char* name, int width) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setFixedWidth(width);
  return edit;
}

QLabel* boldLabel(const char* text) {
  auto* label = new QLabel(text);
  // font() gives read access only, so a copy is changed and set back.
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QFrame* boxFrame() {
  auto* frame = new QFrame;
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  frame->setLineWidth(kFrameLineWidth);
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The layout installs itself on the frame, which owns it; callers reach it through
  // frame->layout().
  new QVBoxLayout(frame);
  return frame;
}

// A plain container holding a grid; each row lists its cells from column 0,
// nullptr leaving a cell empty.
QWidget* gridOf(std::initializer_list<std::initializer_list<QWidget*>> rows) {
  auto* container = new QWidget;
  auto* grid = new QGridLayout(container);
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (QWidget* cell : row) {
      // Adding a cell also makes the container its parent. A nullptr cell adds nothing but still
      // counts as a column, so the cells after it keep their place.
      if (cell != nullptr) grid->addWidget(cell, r, c, 1, 1);
      ++c;
    }
    ++r;
  }
  return container;
}

}  // namespace

// The map does not exist until setupUI has run, so both bitmaps are handed over after it. A file
// that cannot be read leaves its matrix all 0, and the panel is still built.
PositionWidget::PositionWidget(QWidget* parent) : QWidget(parent) {
  std::memset(plane, 0, sizeof(plane));
  std::memset(rose, 0, sizeof(rose));
  load_airplane();
  load_rose();
  setupUI();
  map->setPlane(plane);
  map->setRose(rose);
}

void PositionWidget::load_airplane() {
  load_bitmap(bitmap_file_path(PLANE_FILE_NAME), plane);
}

void PositionWidget::load_rose() {
  load_bitmap(bitmap_file_path(ROSE_FILE_NAME), rose);
}

// Creates the member widgets first, then the frames that lay them out, then the connections. A
// widget must exist before buildDataFrame or buildMapFrame uses it, as the member pointers have no
// initial value.
void PositionWidget::setupUI() {
  lat_label = new QLabel("LAT: ");
  lon_label = new QLabel("LON: ");
  alt_label = new QLabel("ALT: ");
  lat_edit = readOnlyEdit("lat_edit", kPositionEditWidth);
  lon_edit = readOnlyEdit("lon_edit", kPositionEditWidth);
  alt_edit = readOnlyEdit("alt_edit", kPositionEditWidth);
  heading_label = new QLabel("HEADING: ");
  heading_label->setFixedWidth(kHeadingWidth);
  heading_edit = readOnlyEdit("heading_edit", kHeadingWidth);
  ac_speed_label = new QLabel("A/C SPEED");
  ac_speed_label->setFixedWidth(kHeadingWidth);
  ac_speed_edit = readOnlyEdit("ac_speed_edit", kHeadingWidth);
  speed_x_label = new QLabel("SPEED X");
  speed_y_label = new QLabel("SPEED Y");
  speed_z_label = new QLabel("SPEED Z");
  speed_x_edit = readOnlyEdit("speed_x_edit", kVectorEditWidth);
  speed_y_edit = readOnlyEdit("speed_y_edit", kVectorEditWidth);
  speed_z_edit = readOnlyEdit("speed_z_edit", kVectorEditWidth);
  acc_x_label = new QLabel("ACC X");
  acc_y_label = new QLabel("ACC Y");
  acc_z_label = new QLabel("ACC Z");
  acc_x_edit = readOnlyEdit("acc_x_edit", kVectorEditWidth);
  acc_y_edit = readOnlyEdit("acc_y_edit", kVectorEditWidth);
  acc_z_edit = readOnlyEdit("acc_z_edit", kVectorEditWidth);

  egi_sens = new QLabel("EGI SENS");
  gps_sens = new QLabel("GPS SENS");
  for (QLabel* sensor : {egi_sens, gps_sens}) {
    sensor->setFixedSize(kSensorWidth, kSensorHeight);
    sensor->setAlignment(Qt::AlignCenter);
  }
  egi_sens->setObjectName("egi_sens");
  gps_sens->setObjectName("gps_sens");
  // The first colours come from the flags' initial values, all true, so the indicators start
  // green. The text fields stay empty until the first updatePosition.
  egi_sens->setStyleSheet(sensorStyle(egi_read));
  gps_sens->setStyleSheet(sensorStyle(gps_read));

  egi_switch = new QPushButton("EGI");
  gps_switch = new QPushButton("GPS");
  egi_switch->setObjectName("egi_switch");
  gps_switch->setObjectName("gps_switch");
  egi_switch->setFixedWidth(kToggleWidth);
  gps_switch->setFixedWidth(kToggleWidth);
  egi_switch->setStyleSheet(toggleStyle(egi_on));
  gps_switch->setStyleSheet(toggleStyle(gps_on));

  DF_button = new QPushButton("DF");
  EGI_button = new QPushButton("EGI");
  GPS_button = new QPushButton("GPS");
  DF_button->setObjectName("DF_button");
  EGI_button->setObjectName("EGI_button");
  GPS_button->setObjectName("GPS_button");
  for (QPushButton* button : {DF_button, EGI_button, GPS_button})
    button->setFixedSize(kApplicationButtonSize);
  // Styles all three buttons at once, so it must follow the creation of the last one.
  showApplicationButtons();

  // Created as a child, at Qt's default child size, before it is laid out:
  // the map takes its reference pixel from that size.
  map = new MapPanel(this);

  main_layout = new QVBoxLayout(this);
  main_layout->addWidget(buildDataFrame());
  main_layout->addWidget(buildMapFrame());

  // Qt emits released before clicked, so the held flag is already false when a kill request goes
  // out. Dragging off a button emits released without clicked: the flag is cleared and nothing is
  // sent.
  connect(egi_switch, &QPushButton::clicked, this, &PositionWidget::egi_switch_clicked);
  connect(gps_switch, &QPushButton::clicked, this, &PositionWidget::gps_switch_clicked);
  connect(DF_button, &QPushButton::clicked, this, &PositionWidget::send_DF_kill);
  connect(GPS_button, &QPushButton::clicked, this, &PositionWidget::send_GPS_kill);
  connect(EGI_button, &QPushButton::clicked, this, &PositionWidget::send_EGI_kill);
  connect(DF_button, &QPushButton::pressed, this, &PositionWidget::switch_DF_HM);
  connect(GPS_button, &QPushButton::pressed, this, &PositionWidget::switch_GPS_HM);
  connect(EGI_button, &QPushButton::pressed, this, &PositionWidget::switch_EGI_HM);
  connect(DF_button, &QPushButton::released, this, &PositionWidget::switch_DF_HM);
  connect(GPS_button, &QPushButton::released, this, &PositionWidget::switch_GPS_HM);
  connect(EGI_button, &QPushButton::released, this, &PositionWidget::switch_EGI_HM);
}

QWidget* PositionWidget::buildDataFrame() {
  auto unit = [](const char* text) { return new QLabel(text); };
  QFrame* frame = boxFrame();
  QLayout* layout = frame->layout();
  layout->addWidget(boldLabel("AIRCRAFT DATA"));
  layout->addWidget(gridOf({
      {lat_label, lat_edit, unit("°"), speed_x_label, speed_x_edit, unit("m/s"), acc_x_label,
       acc_x_edit, unit("m/s^2")},
      {lon_label, lon_edit, unit("°"), speed_y_label, speed_y_edit, unit("m/s"), acc_y_label,
       acc_y_edit, unit("m/s^2")},
      {alt_label, alt_edit, unit("ft"), speed_z_label, speed_z_edit, unit("m/s"), acc_z_label,
       acc_z_edit, unit("m/s^2")},
  }));
  auto* headingRow = new QWidget;
  auto* headingLayout = new QHBoxLayout(headingRow);
  headingLayout->addWidget(gridOf(
      {{heading_label, heading_edit, unit("°"), ac_speed_label, ac_speed_edit, unit("m/s")}}));
  layout->addWidget(headingRow);
  layout->addWidget(gridOf({
      {egi_sens, EGI_button, DF_button},
      {gps_sens, GPS_button, nullptr},
  }));
  auto* filler = new QWidget;
  new QHBoxLayout(filler);
  layout->addWidget(filler);
  return frame;
}

QWidget* PositionWidget::buildMapFrame() {
  QFrame* frame = boxFrame();
  auto* header = new QWidget;
  header->setFixedHeight(kMapHeaderHeight);
  auto* headerLayout = new QHBoxLayout(header);
  QLabel* title = boldLabel("2D MAP A/C POSITION");
  title->setFixedHeight(kMapTitleHeight);
  headerLayout->addWidget(title);
  headerLayout->addWidget(egi_switch);
  headerLayout->addWidget(gps_switch);
  frame->layout()->addWidget(header);
  // Moves the map from the panel, its first parent, into this frame.
  frame->layout()->addWidget(map);
  return frame;
}

void PositionWidget::set_lat(double value) {
  lat = value;
}
void PositionWidget::set_lon(double value) {
  lon = value;
}

// Stores a marker's position apart from the aircraft's own: set_lat(45.0, 1) changes gps_lat and
// leaves lat and egi_lat alone.
void PositionWidget::set_lat(double value, std::int32_t marker) {
  if (marker == kEgiMarker) egi_lat = value;
  if (marker == kGpsMarker) gps_lat = value;
}

void PositionWidget::set_lon(double value, std::int32_t marker) {
  if (marker == kEgiMarker) egi_lon = value;
  if (marker == kGpsMarker) gps_lon = value;
}

void PositionWidget::set_alt(std::int32_t value) {
  alt = value;
}
// Kept in radians, as the map receives it; showTexts converts its own copy to degrees.
void PositionWidget::set_heading(float radians) {
  heading = radians;
}
// Has no text field of its own; it goes to the map with the position.
void PositionWidget::set_yaw(std::int16_t degrees) {
  yaw = degrees;
}
void PositionWidget::set_ac_speed(double value) {
  ac_speed = value;
}
void PositionWidget::set_speed(speed_s value) {
  speed = value;
}
void PositionWidget::set_acc(acc_s value) {
  acc = value;
}

// The map gets the flag at once, while the indicator's colour waits for updatePosition. setIsPlane
// follows the flag, so that it runs with the new value already in the map; the three setters below
// keep the same order.
void PositionWidget::setEgiRead(bool value) {
  egi_read = value;
  map->setIsEgiRead(value);
  map->setIsPlane();
}

void PositionWidget::setGpsRead(bool value) {
  gps_read = value;
  map->setIsGpsRead(value);
  map->setIsPlane();
}

void PositionWidget::setEgiOn(bool value) {
  egi_on = value;
  map->setIsEgiOn(value);
  map->setIsPlane();
}

void PositionWidget::setGpsOn(bool value) {
  gps_on = value;
  map->setIsGpsOn(value);
  map->setIsPlane();
}

void PositionWidget::set_EGI_APP(bool alive) {
  EGI_APP = alive;
}
void PositionWidget::set_GPS_APP(bool alive) {
  GPS_APP = alive;
}
void PositionWidget::set_DF_APP(bool alive) {
  DF_APP = alive;
}
void PositionWidget::set_socket_handle_hm(std::int32_t socket) {
  socket_handle_hm = socket;
}
void PositionWidget::set_socket_handle(std::int32_t socket) {
  socket_handle = socket;
}

// The getters return the stored values, which can be newer than what the panel shows. The two
// markers' positions have no getter.
double PositionWidget::get_lat() const {
  return lat;
}
double PositionWidget::get_lon() const {
  return lon;
}
std::int32_t PositionWidget::get_alt() const {
  return alt;
}
float PositionWidget::get_heading() const {
  return heading;
}
std::int16_t PositionWidget::get_yaw() const {
  return yaw;
}
double PositionWidget::get_ac_speed() const {
  return ac_speed;
}
speed_s PositionWidget::get_speed() const {
  return speed;
}
acc_s PositionWidget::get_acc() const {
  return acc;
}
bool PositionWidget::getEgiRead() const {
  return egi_read;
}
bool PositionWidget::getGpsRead() const {
  return gps_read;
}
bool PositionWidget::getEgiOn() const {
  return egi_on;
}
bool PositionWidget::getGpsOn() const {
  return gps_on;
}
bool PositionWidget::get_EGI_APP() const {
  return EGI_APP;
}
bool PositionWidget::get_GPS_APP() const {
  return GPS_APP;
}
bool PositionWidget::get_DF_APP() const {
  return DF_APP;
}

// The sign lives in the degrees; between 0 and -1 degree they are 0, so the
// minus is written out, or a southern or western position would read as its
// mirror image.
QString PositionWidget::double2dms_string(double degrees) {
  // Written as a negated "less than" so that NaN, for which every comparison is false, also takes
  // this way out, together with infinities and angles too large.
  if (!(std::fabs(degrees) < kDmsLimit)) return QString::number(degrees);
  const Coordinate_s dms = decToDMS_r(degrees);
  // For -0.5 the degrees are 0 and the minus is added here; for -12.5 the degrees already carry
  // it, and a second one would be wrong.
  const QString sign = (degrees < 0 && dms.deg == 0) ? "-" : "";
  return sign +
         QString("%1° %2' %3''").arg(dms.deg).arg(dms.min).arg(truncate_within(dms.sec, INT32_MAX));
}

// Hands the flags to the map before setIsPlane, and the positions before the repaint is requested.
// update() only schedules a paint event, so painting happens after this method has returned to the
// event loop.
void PositionWidget::updatePosition() {
  showMarkerToggles();
  showSensorIndicators();
  map->setIsPlane();
  map->setPosition(lat, lon, alt, heading, yaw);
  map->setPosition(egi_lat, egi_lon, kEgiMarker);
  map->setPosition(gps_lat, gps_lon, kGpsMarker);
  map->update();
  showTexts();
  showApplicationButtons();
  update();
}

void PositionWidget::showMarkerToggles() {
  egi_switch->setStyleSheet(toggleStyle(egi_on));
  egi_switch->setText("EGI");
  // Sent again although setEgiOn has already done so; each refresh thus leaves the map with the
  // panel's own flags.
  map->setIsEgiOn(egi_on);
  gps_switch->setStyleSheet(toggleStyle(gps_on));
  gps_switch->setText("GPS");
  map->setIsGpsOn(gps_on);
}

void PositionWidget::showSensorIndicators() {
  egi_sens->setStyleSheet(sensorStyle(egi_read));
  map->setIsEgiRead(egi_read);
  gps_sens->setStyleSheet(sensorStyle(gps_read));
  map->setIsGpsRead(gps_read);
}

// Position, heading and aircraft speed are written whatever the sensor flags say; speed and
// acceleration vectors need EGI data.
void PositionWidget::showTexts() {
  // Truncated to whole degrees, then narrowed to 16 bits as an int16 would.
  const auto heading_deg =
      static_cast<std::int16_t>(truncate_within(rad2deg(static_cast<double>(heading)), INT32_MAX));
  // A heading of 1.57 radians is 89.95 degrees and shows as 89: the fraction is cut, not rounded.
  heading_edit->setText(QString::number(heading_deg));
  lat_edit->setText(double2dms_string(lat));
  lon_edit->setText(double2dms_string(lon));
  alt_edit->setText(QString::number(alt));
  if (egi_read) {
    // Fixed notation rounds: 12.3456 shows as 12.346 here, and with two decimals below it would be
    // 12.35.
    speed_x_edit->setText(QString::number(speed.x, 'f', kSpeedDecimals));
    speed_y_edit->setText(QString::number(speed.y, 'f', kSpeedDecimals));
    speed_z_edit->setText(QString::number(speed.z, 'f', kSpeedDecimals));
    acc_x_edit->setText(QString::number(acc.x, 'f', kAccDecimals));
    acc_y_edit->setText(QString::number(acc.y, 'f', kAccDecimals));
    acc_z_edit->setText(QString::number(acc.z, 'f', kAccDecimals));
  } else {
    for (QLineEdit* edit :
         {speed_x_edit, speed_y_edit, speed_z_edit, acc_x_edit, acc_y_edit, acc_z_edit})
      edit->setText(kNoData);
  }
  // Six significant digits: 123.456789 shows as 123.457, and 1234567 as 1.23457e+06.
  ac_speed_edit->setText(QString::number(ac_speed, 'g', kAcSpeedDigits));
}

// The held flags are read here, not when the button moves, so a press and release between two
// refreshes never shows its dark shade.
void PositionWidget::showApplicationButtons() {
  DF_button->setStyleSheet(applicationStyle(DF_APP, DF_pressed));
  GPS_button->setStyleSheet(applicationStyle(GPS_APP, GPS_pressed));
  EGI_button->setStyleSheet(applicationStyle(EGI_APP, EGI_pressed));
}

// Goes through the setter, so that the map learns of the change without waiting for the next
// refresh.
void PositionWidget::egi_switch_clicked() {
  setEgiOn(!egi_on);
}
void PositionWidget::gps_switch_clicked() {
  setGpsOn(!gps_on);
}

// A flip is enough because pressed and released alternate and the flag starts false; a further
// connection to this slot would turn its meaning round.
void PositionWidget::switch_DF_HM() {
  DF_pressed = !DF_pressed;
}
void PositionWidget::switch_GPS_HM() {
  GPS_pressed = !GPS_pressed;
}
void PositionWidget::switch_EGI_HM() {
  EGI_pressed = !EGI_pressed;
}

// Sends the request and leaves DF_APP alone: the button turns red when set_DF_APP(false) is called
// and the panel is refreshed.
void PositionWidget::send_DF_kill() {
  sendKill(FACE::HM_APP_DF);
}
void PositionWidget::send_GPS_kill() {
  sendKill(FACE::HM_APP_GPS);
}
void PositionWidget::send_EGI_kill() {
  sendKill(FACE::HM_APP_EGI);
}

// A request that cannot be sent is dropped; the link helper has printed why.
void PositionWidget::sendKill(FACE::HM_APP_ID app) {
  kill_msg.app = app;
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ERROR;
  // The transfer does not block, so a slow peer cannot freeze the display. The record is passed by
  // value, which lets the member be cleared straight afterwards.
  FACE::send_kill_msg(socket_handle_hm, kill_msg, rc);
  // 0 is none of the HM_APP_ID values, so no application stays selected between requests.
  kill_msg.app = 0;
}

void PositionWidget::paintEvent(QPaintEvent*) {}
