// The main window against server ends on the real links: dispatch of each
// record type to the panels, short records and reconnection, health polls,
// kill requests from the application buttons, and closing both links.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

#include "linked_window.h"
#include "map_panel.h"
#include "pixels.h"

namespace {

using FACE::DF2navpanel_message_s;

FACE::EGI_data_s solution(double base) {
  FACE::EGI_data_s block{};
  block.pos =
      FACE::pos_s{45.0 + base / 100, 7.6 + base / 100, static_cast<std::int32_t>(1000 + base)};
  block.att.pitch = static_cast<std::int16_t>(base + 1);
  block.att.roll = static_cast<std::int16_t>(base + 2);
  block.att.heading = static_cast<float>(base / 10);
  block.att.yaw = static_cast<std::int16_t>(base + 3);
  block.speed = speed_s{base + 0.1, base + 0.2, base + 0.3};
  block.acc = acc_s{base + 0.4, base + 0.5, base + 0.6};
  block.ac_speed = base + 0.7;
  return block;
}

// A record whose three blocks all hold different values, so that reading the
// wrong block shows.
DF2navpanel_message_s record(std::uint32_t type, double base) {
  DF2navpanel_message_s r{};
  r.type = type;
  r.egi = solution(base + 10);
  const FACE::EGI_data_s gps = solution(base + 20);
  r.gps.pos = gps.pos;
  r.gps.att = gps.att;
  r.gps.ac_speed = gps.ac_speed;
  r.df = solution(base + 30);
  return r;
}

// What the panels show, as far as their getters tell.
struct Shown {
  double lat, lon;
  std::int32_t alt;
  float heading;
  double ac_speed;
  speed_s speed;
  acc_s acc;
  std::int16_t panel_yaw, pitch, roll, yaw;
  bool egi_read, gps_read;
};

Shown shown(LinkedWindow& w) {
  PositionWidget& p = w.panel();
  AttitudeWidget& a = w.attitude();
  return Shown{p.get_lat(),   p.get_lon(),    p.get_alt(),   p.get_heading(), p.get_ac_speed(),
               p.get_speed(), p.get_acc(),    p.get_yaw(),   a.get_pitch(),   a.get_roll(),
               a.get_yaw(),   p.getEgiRead(), p.getGpsRead()};
}

void expect_position(const Shown& s, const FACE::pos_s& pos, float heading, double ac_speed) {
  EXPECT_EQ(s.lat, pos.lat);
  EXPECT_EQ(s.lon, pos.lon);
  EXPECT_EQ(s.alt, pos.alt);
  EXPECT_EQ(s.heading, heading);
  EXPECT_EQ(s.ac_speed, ac_speed);
}

void expect_motion(const Shown& s, const FACE::EGI_data_s& block) {
  EXPECT_EQ(s.speed.x, block.speed.x);
  EXPECT_EQ(s.speed.y, block.speed.y);
  EXPECT_EQ(s.speed.z, block.speed.z);
  EXPECT_EQ(s.acc.x, block.acc.x);
  EXPECT_EQ(s.acc.y, block.acc.y);
  EXPECT_EQ(s.acc.z, block.acc.z);
  EXPECT_EQ(s.pitch, block.att.pitch);
  EXPECT_EQ(s.roll, block.att.roll);
  EXPECT_EQ(s.yaw, block.att.yaw);
}

void expect_same(const Shown& a, const Shown& b) {
  EXPECT_EQ(a.lat, b.lat);
  EXPECT_EQ(a.lon, b.lon);
  EXPECT_EQ(a.alt, b.alt);
  EXPECT_EQ(a.heading, b.heading);
  EXPECT_EQ(a.ac_speed, b.ac_speed);
  EXPECT_EQ(a.panel_yaw, b.panel_yaw);
  EXPECT_EQ(a.egi_read, b.egi_read);
  EXPECT_EQ(a.gps_read, b.gps_read);
  FACE::EGI_data_s motion{};
  motion.speed = b.speed;
  motion.acc = b.acc;
  motion.att.pitch = b.pitch;
  motion.att.roll = b.roll;
  motion.att.yaw = b.yaw;
  expect_motion(a, motion);
}

TEST(Dispatch, EgiRecordThenGpsRecord) {
  LinkedWindow w;
  const DF2navpanel_message_s egi = record(FACE::DF_RECORD_EGI, 0);
  w.send(egi);
  EXPECT_EQ(w.tick(), "Msg recv... 0\nEGI\n");
  Shown s = shown(w);
  expect_position(s, egi.egi.pos, egi.egi.att.heading, egi.egi.ac_speed);
  expect_motion(s, egi.egi);
  EXPECT_EQ(s.panel_yaw, 0);
  EXPECT_TRUE(s.egi_read);
  EXPECT_FALSE(s.gps_read);

  // The GPS record moves the aircraft and leaves motion and attitude alone.
  const DF2navpanel_message_s gps = record(FACE::DF_RECORD_GPS, 100);
  w.send(gps);
  EXPECT_EQ(w.tick(), "Msg recv... 0\nGPS\n");
  s = shown(w);
  expect_position(s, gps.gps.pos, gps.gps.att.heading, gps.gps.ac_speed);
  expect_motion(s, egi.egi);
  EXPECT_EQ(s.panel_yaw, 0);
  EXPECT_FALSE(s.egi_read);
  EXPECT_TRUE(s.gps_read);
}

TEST(Dispatch, FusedRecordShowsTheFusedBlockAndSetsTheYaw) {
  LinkedWindow w;
  const DF2navpanel_message_s fused = record(FACE::DF_RECORD_FUSED, 0);
  w.send(fused);
  EXPECT_EQ(w.tick(), "Msg recv... 0\n");
  const Shown s = shown(w);
  expect_position(s, fused.df.pos, fused.df.att.heading, fused.df.ac_speed);
  expect_motion(s, fused.df);
  EXPECT_EQ(s.panel_yaw, fused.df.att.yaw);
  EXPECT_TRUE(s.egi_read);
  EXPECT_TRUE(s.gps_read);
}

// After an EGI record: a no-solution record clears both sensor indicators
// and nothing else; any other type changes nothing at all.
TEST(Dispatch, NoSolutionAndUnknownTypes) {
  struct Case {
    std::uint32_t type;
    bool egi_read, gps_read;
  };
  for (const Case c : {Case{FACE::DF_RECORD_NONE, false, false}, Case{4, true, false},
                       Case{9, true, false}, Case{0xffffffffu, true, false}}) {
    SCOPED_TRACE(c.type);
    LinkedWindow w;
    w.send(record(FACE::DF_RECORD_EGI, 0));
    w.tick();
    Shown before = shown(w);
    w.send(record(c.type, 500));
    EXPECT_EQ(w.tick(), "Msg recv... 0\n");
    Shown after = shown(w);
    EXPECT_EQ(after.egi_read, c.egi_read);
    EXPECT_EQ(after.gps_read, c.gps_read);
    before.egi_read = after.egi_read;
    before.gps_read = after.gps_read;
    expect_same(after, before);
  }
}

TEST(Dispatch, RecordInTwoPiecesIsShownWhole) {
  LinkedWindow w;
  const DF2navpanel_message_s egi = record(FACE::DF_RECORD_EGI, 7);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&egi);
  std::thread peer([&] {
    ASSERT_EQ(::send(w.df(), bytes, 100, 0), 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(::send(w.df(), bytes + 100, 172, 0), 172);
  });
  EXPECT_EQ(w.tick(), "Msg recv... 0\nEGI\n");
  peer.join();
  expect_position(shown(w), egi.egi.pos, egi.egi.att.heading, egi.egi.ac_speed);
}

// The peer dies in the middle of a record: that tick shows nothing; the next
// one connects again and shows nothing either, neither the broken record nor
// the last whole one.
TEST(Dispatch, PeerClosingMidRecordThenReconnection) {
  LinkedWindow w;
  const DF2navpanel_message_s whole = record(FACE::DF_RECORD_EGI, 0);
  w.send(whole);
  w.tick();
  const Shown before = shown(w);

  const DF2navpanel_message_s broken = record(FACE::DF_RECORD_GPS, 300);
  ASSERT_EQ(::send(w.df(), &broken, 100, 0), 100);
  w.close_df();
  EXPECT_EQ(w.tick(), "Msg recv... 12\n");
  expect_same(shown(w), before);

  Acceptor restarted(FACE::DF_PORT);
  testing::internal::CaptureStderr();
  const std::string printed = w.tick();
  const std::string errors = testing::internal::GetCapturedStderr();
  w.adopt_df(restarted.join());
  EXPECT_EQ(printed, "Msg recv... 0\n");
  EXPECT_EQ(errors.rfind("ahhh: ", 0), 0u) << errors;
  expect_same(shown(w), before);

  // The new link carries the records that follow.
  const DF2navpanel_message_s next = record(FACE::DF_RECORD_GPS, 40);
  w.send(next);
  EXPECT_EQ(w.tick(), "Msg recv... 0\nGPS\n");
  expect_position(shown(w), next.gps.pos, next.gps.att.heading, next.gps.ac_speed);
}

// A peer that closes each connection as soon as it has accepted it: every
// tick finds the link closed and connects again, and the display, which has
// received nothing, shows nothing (not its empty buffer as an EGI record).
TEST(Dispatch, PeerClosingRightAfterEachAcceptShowsNothing) {
  LinkedWindow w;
  const Shown before = shown(w);
  std::atomic<bool> serving{true};
  w.close_df();
  std::thread closer([&serving] {
    while (serving) {
      std::int32_t accepted = -1;
      FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
      FACE::connect_SERVER(accepted, FACE::DF_PORT, rc);
      if (rc == FACE::NO_ERROR) close(accepted);
    }
  });
  testing::internal::CaptureStderr();
  std::string printed;
  for (int i = 0; i < 20; ++i) printed += w.tick();
  const std::string errors = testing::internal::GetCapturedStderr();
  serving = false;
  testing::internal::CaptureStderr();  // the refused attempts of the last client
  std::int32_t last_client = -1;       // ends the closer's last accept
  for (FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION; rc != FACE::NO_ERROR;)
    FACE::connect_CLIENT(last_client, FACE::DF_PORT, rc);
  testing::internal::GetCapturedStderr();
  close(last_client);
  closer.join();

  std::string expected;
  for (int i = 0; i < 20; ++i) expected += "Msg recv... 0\n";
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(errors.rfind("ahhh: ", 0), 0u) << errors;
  expect_same(shown(w), before);
}

// A reset link reports 11: the tick shows nothing and does not connect
// again (only code 4 does), so a listener on the DF port sees no client.
TEST(Dispatch, ResetLinkIsReportedWithoutReconnecting) {
  LinkedWindow w;
  w.send(record(FACE::DF_RECORD_EGI, 0));
  w.tick();
  const Shown before = shown(w);

  const linger reset_on_close{1, 0};
  setsockopt(w.df(), SOL_SOCKET, SO_LINGER, &reset_on_close, sizeof(reset_on_close));
  w.close_df();
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  const int reuse = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = htons(FACE::DF_PORT);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&at), sizeof(at)), 0);
  ASSERT_EQ(listen(listener, 1), 0);

  testing::internal::CaptureStderr();
  const std::string printed = w.tick();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "Msg recv... 11\n");
  EXPECT_EQ(errors, "ahhh: Connection reset by peer\n");
  pollfd waiting{listener, POLLIN, 0};
  EXPECT_EQ(poll(&waiting, 1, 100), 0) << "the window connected again";
  expect_same(shown(w), before);
  close(listener);
}

// Records of random bytes under each type: shown and drawn without harm,
// and a good record afterwards is shown as usual.
TEST(Dispatch, GarbageRecordsLeaveTheDisplayRunning) {
  LinkedWindow w;
  w.window().resize(1100, 800);
  std::uint32_t seed = 12345;
  for (std::uint32_t i = 0; i < 40; ++i) {
    DF2navpanel_message_s garbage;
    auto* bytes = reinterpret_cast<unsigned char*>(&garbage);
    for (std::size_t b = 0; b < sizeof(garbage); ++b) {
      seed = seed * 1103515245u + 12345u;
      bytes[b] = static_cast<unsigned char>(seed >> 24);
    }
    garbage.type = i % 5;
    w.send(garbage);
    EXPECT_EQ(w.tick().rfind("Msg recv... 0\n", 0), 0u);
    w.window().grab();
  }
  const DF2navpanel_message_s good = record(FACE::DF_RECORD_FUSED, 0);
  w.send(good);
  EXPECT_EQ(w.tick(), "Msg recv... 0\n");
  expect_position(shown(w), good.df.pos, good.df.att.heading, good.df.ac_speed);
}

TEST(HealthPoll, ReportSetsTheApplicationsAndSilenceKeepsThem) {
  LinkedWindow w;
  const unsigned char report[6] = {0, 0, 1, 0, 0, 0};  // EGI not alive
  ASSERT_EQ(::send(w.hm(), report, sizeof(report), 0), 6);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  w.window().checkHM();
  EXPECT_TRUE(w.panel().get_DF_APP());
  EXPECT_FALSE(w.panel().get_EGI_APP());
  EXPECT_TRUE(w.panel().get_GPS_APP());

  testing::internal::CaptureStderr();
  w.window().checkHM();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ahhh: Resource temporarily unavailable\n");
  EXPECT_FALSE(w.panel().get_EGI_APP());
  EXPECT_TRUE(w.panel().get_GPS_APP());
}

// --- The window and the map's markers --------------------------------------

TEST(Window, TitleFixedSizeAndTheAttitudeCaption) {
  LinkedWindow w;
  showCockpit(w.window());
  EXPECT_EQ(w.window().windowTitle(), "COCKPIT SIMULATOR");
  EXPECT_EQ(w.window().minimumSize(), QSize(1100, 800));
  EXPECT_EQ(w.window().maximumSize(), QSize(1100, 800));
  EXPECT_TRUE(w.window().isVisible());

  QLabel* caption = nullptr;
  for (QLabel* label : w.window().findChildren<QLabel*>())
    if (label->text() == "ATTITUDE DATA") caption = label;
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->font().bold());
  EXPECT_EQ(caption->minimumHeight(), 20);
  EXPECT_EQ(caption->maximumHeight(), 20);
}

// A window at its real size, so that the map has its real size. Its timers
// are stopped first: waiting for the window runs the event loop, and a DF
// tick there would block on the silent link.
class ShownWindow : public testing::Test {
 protected:
  void SetUp() override {
    for (QTimer* timer : w_.window().findChildren<QTimer*>()) timer->stop();
    showCockpit(w_.window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_.window()));
  }
  MapPanel& map() { return *w_.panel().findChild<MapPanel*>(); }

  // Where the map puts a marker's dot for a position, with the reference
  // point still at 45.0 N 7.6 E: the projection plus the aircraft's pivot.
  QPointF dot_for(double lat, double lon) {
    const double x = 3 + std::trunc((lon - 7.6) / (0.4 / map().width()));
    const double y = 150 - std::trunc((lat - 45.0) / (0.4 / map().height()));
    return QPointF(x + 17.5, y + 16.5);
  }

  // The centre of the dot of a colour that the map drew outside its legend.
  std::optional<QPointF> dot_of(bool (*colour)(const QColor&)) {
    const QImage image = shot(map());
    double x_sum = 0, y_sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((x > 10 || y > 40) && colour(colour_at(image, x, y))) {
          x_sum += x + 0.5;
          y_sum += y + 0.5;
          ++count;
        }
    if (count == 0) return std::nullopt;
    return QPointF(x_sum / count, y_sum / count);
  }

  void expect_dot(bool (*colour)(const QColor&), double lat, double lon) {
    const std::optional<QPointF> found = dot_of(colour);
    ASSERT_TRUE(found.has_value());
    const QPointF expected = dot_for(lat, lon);
    EXPECT_NEAR(found->x(), expected.x(), 1.5);
    EXPECT_NEAR(found->y(), expected.y(), 1.5);
  }

  LinkedWindow w_;
};

// Three positions some 50 pixels apart inside the first map square.
constexpr FACE::pos_s kPlaceA{45.05, 7.65, 0};
constexpr FACE::pos_s kPlaceB{44.95, 7.70, 0};
constexpr FACE::pos_s kPlaceC{44.92, 7.75, 0};
constexpr FACE::pos_s kPlaceD{45.0, 7.72, 0};

// A GPS record moves the GPS marker only: the EGI marker stays where the EGI
// record put it, not where the GPS record's EGI block says. (The map draws
// the EGI dot only while EGI data is read, so the test says it is.)
TEST_F(ShownWindow, GpsRecordLeavesTheEgiMarkerWhereItWas) {
  DF2navpanel_message_s egi = record(FACE::DF_RECORD_EGI, 0);
  egi.egi.pos = kPlaceA;
  w_.send(egi);
  w_.tick();
  DF2navpanel_message_s gps = record(FACE::DF_RECORD_GPS, 0);
  gps.gps.pos = kPlaceB;
  gps.egi.pos = kPlaceC;
  w_.send(gps);
  w_.tick();

  w_.panel().setEgiRead(true);
  w_.panel().updatePosition();
  expect_dot(bluish, kPlaceA.lat, kPlaceA.lon);
  expect_dot(reddish, kPlaceB.lat, kPlaceB.lon);
}

// A fused record puts each marker at its own sensor's fix, the aircraft at
// the fused position.
TEST_F(ShownWindow, FusedRecordPutsEachMarkerAtItsSensorsFix) {
  DF2navpanel_message_s fused = record(FACE::DF_RECORD_FUSED, 0);
  fused.egi.pos = kPlaceA;
  fused.gps.pos = kPlaceB;
  fused.df.pos = kPlaceD;
  w_.send(fused);
  w_.tick();
  expect_dot(bluish, kPlaceA.lat, kPlaceA.lon);
  expect_dot(reddish, kPlaceB.lat, kPlaceB.lon);
}

// The application buttons are the fixed 50 x 25 ones; the marker toggles
// share two of their texts.
QPushButton* application_button(LinkedWindow& w, const QString& text) {
  for (QPushButton* button : w.panel().findChildren<QPushButton*>())
    if (button->text() == text && button->minimumSize() == QSize(50, 25) &&
        button->maximumSize() == QSize(50, 25))
      return button;
  return nullptr;
}

TEST(KillRequest, ClickOnAnApplicationButtonReachesTheHealthMonitor) {
  LinkedWindow w;
  w.window().show();
  const struct {
    const char* text;
    unsigned char app;
  } cases[] = {{"DF", 1}, {"EGI", 2}, {"GPS", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QPushButton* button = application_button(w, c.text);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    pollfd waiting{w.hm(), POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 2000), 1);
    unsigned char wire[2] = {0xee, 0xee};
    ASSERT_EQ(::recv(w.hm(), wire, sizeof(wire), 0), 2);
    EXPECT_EQ(wire[0], c.app);
    EXPECT_EQ(wire[1], 0);
  }
}

TEST(Lifecycle, DestroyingTheWindowClosesBothLinks) {
  auto w = std::make_unique<LinkedWindow>();
  const int df = dup(w->df());
  const int hm = dup(w->hm());
  w.reset();
  char byte;
  EXPECT_EQ(::recv(df, &byte, 1, 0), 0);
  EXPECT_EQ(::recv(hm, &byte, 1, 0), 0);
  close(df);
  close(hm);
}

}  // namespace
