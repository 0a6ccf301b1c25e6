#include "mainwindow.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

#include "arrow_label.h"
#include "input_screen.h"
#include "sensor_button_style.h"
#include "simscreen_egi.h"
#include "simscreen_gps.h"

#ifndef SENSORBENCH_NOISE_AMPLITUDE
#define SENSORBENCH_NOISE_AMPLITUDE 0.0
#endif

namespace {

constexpr int TICK_MS = 15;
constexpr int CAPTION_WIDTH = 80;
constexpr int SENSOR_BUTTON_WIDTH = 100;

//                               x_min x_max y_min y_max
constexpr int THROTTLE_LIMITS[4] = {0, 100, 0, 0};
constexpr int YOKE_LIMITS[4] = {-30, 30, -30, 30};
constexpr int PEDAL_LIMITS[4] = {0, 0, -30, 30};

QFrame* makeFrame(int line_width) {
  auto* frame = new QFrame;
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  frame->setLineWidth(line_width);
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return frame;
}

QLabel* makeBoldCaption(const char* text) {
  auto* caption = new QLabel(text);
  QFont font = caption->font();
  font.setWeight(QFont::Bold);
  caption->setFont(font);
  return caption;
}

QLabel* makeCommandCaption(const char* text) {
  auto* caption = new QLabel(text);
  caption->setFixedWidth(CAPTION_WIDTH);
  return caption;
}

QPushButton* makeSensorButton(const char* name, const char* text) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setFixedWidth(SENSOR_BUTTON_WIDTH);
  button->setStyleSheet(sensorButtonStyle(true));
  return button;
}

// A filled-in form field as an integer (0 when it holds none); an empty
// field is not given.
std::optional<std::int32_t> givenValue(const QLineEdit* field) {
  if (field->text().isEmpty()) return std::nullopt;
  return field->text().toInt();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), model(SENSORBENCH_NOISE_AMPLITUDE) {
  throttle_label = makeCommandCaption("Throttle: ");
  yoke_label = makeCommandCaption("Yoke: ");
  pedal_label = makeCommandCaption("Pedal: ");
  throttle_field = new ArrowLabel(5, true, false, THROTTLE_LIMITS);
  yoke_field = new ArrowLabel(2, true, true, YOKE_LIMITS);
  pedal_field = new ArrowLabel(5, false, true, PEDAL_LIMITS);
  throttle_field->setObjectName("throttle_field");
  yoke_field->setObjectName("yoke_field");
  pedal_field->setObjectName("pedal_field");

  gps_panel = new SimScreen_GPS(this);
  egi_panel = new SimScreen_EGI(this);
  input_screen = new InputScreen(this);
  gps_button = makeSensorButton("gps_button", "GPS SENSOR");
  egi_button = makeSensorButton("egi_button", "EGI SENSOR");

  auto* central = new QWidget;
  auto* column = new QVBoxLayout;
  column->addWidget(buildSensorsFrame());
  column->addWidget(buildPositionFrame());
  column->addWidget(buildCommandsFrame());

  for (ArrowLabel* field : {throttle_field, yoke_field, pedal_field})
    connect(field, &ArrowLabel::buttonClicked, this, &MainWindow::handleArrowLabel);
  connect(input_screen->get_button(), &QPushButton::clicked, this, &MainWindow::handleSetButton);
  connect(egi_button, &QPushButton::clicked, this, &MainWindow::handle_EGI_switch);
  connect(gps_button, &QPushButton::clicked, this, &MainWindow::handle_GPS_switch);

  sim_timer = new QTimer(this);
  sim_timer->setObjectName("sim_timer");
  // The frames leave at this rate, so the timer keeps to the millisecond.
  sim_timer->setTimerType(Qt::PreciseTimer);
  connect(sim_timer, &QTimer::timeout, this, &MainWindow::simulate);
  sim_timer->start(TICK_MS);

  central->setLayout(column);
  setCentralWidget(central);
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::buildSensorsFrame() {
  auto* gps_frame = makeFrame(1);
  auto* gps_column = new QVBoxLayout(gps_frame);
  gps_column->addWidget(gps_button);
  gps_column->addWidget(gps_panel);

  auto* egi_frame = makeFrame(1);
  auto* egi_column = new QVBoxLayout(egi_frame);
  egi_column->addWidget(egi_button);
  egi_column->addWidget(egi_panel);

  auto* frame = makeFrame(2);
  auto* column = new QVBoxLayout(frame);
  column->addWidget(makeBoldCaption("AIRCRAFT SENSORS"));
  auto* row = new QHBoxLayout;
  row->addWidget(gps_frame);
  row->addWidget(egi_frame);
  column->addLayout(row);
  return frame;
}

QWidget* MainWindow::buildPositionFrame() {
  auto* frame = makeFrame(2);
  auto* column = new QVBoxLayout(frame);
  column->addWidget(makeBoldCaption("POSITION INPUT"));
  column->addWidget(input_screen);
  return frame;
}

QWidget* MainWindow::buildCommandsFrame() {
  auto* frame = makeFrame(2);
  auto* column = new QVBoxLayout(frame);
  column->addWidget(makeBoldCaption("CONSOLE COMMANDS"));
  auto* row = new QHBoxLayout;
  row->addWidget(throttle_label);
  row->addWidget(throttle_field);
  row->addWidget(new QLabel("[%]"));
  row->addWidget(yoke_label);
  row->addWidget(yoke_field);
  row->addWidget(new QLabel(QString::fromUtf8("[°]")));
  row->addWidget(pedal_label);
  row->addWidget(pedal_field);
  row->addWidget(new QLabel(QString::fromUtf8("[°]")));
  column->addLayout(row);
  return frame;
}

void MainWindow::handleArrowLabel() {
  FlightCommands c = model.commands();
  c.throttle = static_cast<std::int16_t>(throttle_field->text().toInt());
  // A number the format does not find leaves its command as it was. The
  // pedal text is "value/-value": its leading number is the command.
  std::sscanf(yoke_field->text().toUtf8().constData(), "%hd/%hd", &c.pitch, &c.roll);
  std::sscanf(pedal_field->text().toUtf8().constData(), "%hd", &c.pedal);
  model.setCommands(c);
}

void MainWindow::handleSetButton() {
  StartPosition position;
  position.lat_deg = givenValue(input_screen->get_lat_deg());
  position.lat_min = givenValue(input_screen->get_lat_min());
  position.lat_sec = givenValue(input_screen->get_lat_sec());
  position.lon_deg = givenValue(input_screen->get_lon_deg());
  position.lon_min = givenValue(input_screen->get_lon_min());
  position.lon_sec = givenValue(input_screen->get_lon_sec());
  position.alt_ft = givenValue(input_screen->get_alt());
  model.setStartPosition(position);

  const float heading = model.get_heading();
  gps_panel->set_all_data(model.get_lat(), model.get_lon(), model.get_alt_ft(), heading,
                          model.get_speed());
  egi_panel->set_all_data(model.kinematics(), heading, model.get_pitch(), model.get_roll(),
                          model.get_yaw(), dmsToDec_r(model.get_lat()), dmsToDec_r(model.get_lon()),
                          static_cast<float>(model.get_alt_ft()));

  for (QLineEdit* field :
       {input_screen->get_lat_deg(), input_screen->get_lat_min(), input_screen->get_lat_sec(),
        input_screen->get_lon_deg(), input_screen->get_lon_min(), input_screen->get_lon_sec(),
        input_screen->get_alt()})
    field->setText("");
}

void MainWindow::simulate() {
  model.step();
  const SensorFeed feed = model.sensorFeed();
  gps_panel->set_all_data(feed.gps_lat, feed.gps_lon, feed.gps_alt_ft, feed.heading,
                          feed.gps_speed);
  if (feed.moving) {
    egi_panel->set_all_data_NO_POS(feed.egi_kinematics, feed.heading, feed.pitch, feed.roll,
                                   feed.yaw);
  } else {
    egi_panel->set_all_data(feed.egi_kinematics, feed.heading, feed.pitch, feed.roll, feed.yaw,
                            feed.true_lat, feed.true_lon, feed.true_alt_ft);
  }
  gps_panel->send_data();
  egi_panel->send_data();
}

void MainWindow::handle_EGI_switch() {
  egi_button->setStyleSheet(sensorButtonStyle(egi_panel->switch_status()));
}

void MainWindow::handle_GPS_switch() {
  gps_button->setStyleSheet(sensorButtonStyle(gps_panel->switch_status()));
}

void MainWindow::write_backup() {}
