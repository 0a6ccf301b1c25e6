// A real MainWindow connected to server ends held by the test on the fixed
// ports 51100 and 51101 (tests using it carry the navpanel_ports lock).
// Nothing here runs the event loop, so the window's timers never fire: a
// test ticks the slots itself.
#ifndef LINKED_WINDOW_H
#define LINKED_WINDOW_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "DF_utils.h"
#include "left_screen.h"
#include "mainwindow.h"
#include "right_screen.h"

// Accepts one client on the port in a thread; join() hands the socket over.
class Acceptor {
 public:
  explicit Acceptor(std::int32_t port)
      : thread_([this, port] { FACE::connect_SERVER(socket_, port, rc_); }) {}
  ~Acceptor() {
    if (thread_.joinable()) thread_.join();
  }
  std::int32_t join() {
    thread_.join();
    return rc_ == FACE::NO_ERROR ? socket_ : -1;
  }

 private:
  std::int32_t socket_ = -1;
  FACE::RETURN_CODE_TYPE rc_ = FACE::NO_ACTION;
  std::thread thread_;
};

class LinkedWindow {
 public:
  LinkedWindow() {
    Acceptor df(FACE::DF_PORT);
    Acceptor hm(FACE::HM_PORT);
    testing::internal::CaptureStderr();  // the refused attempts before the accepts
    window_ = std::make_unique<MainWindow>();
    testing::internal::GetCapturedStderr();
    df_ = df.join();
    hm_ = hm.join();
    // A failed accept means another process holds the port, and the window
    // is linked to that process instead.
    if (df_ < 0 || hm_ < 0) ADD_FAILURE() << "ports 51100/51101 are taken by another process";
  }
  ~LinkedWindow() {
    window_.reset();
    close_df();
    if (hm_ >= 0) close(hm_);
  }

  MainWindow& window() { return *window_; }
  PositionWidget& panel() { return *window_->findChild<PositionWidget*>(); }
  AttitudeWidget& attitude() { return *window_->findChild<AttitudeWidget*>(); }
  std::int32_t df() const { return df_; }
  std::int32_t hm() const { return hm_; }

  void send(const FACE::DF2navpanel_message_s& record) {
    FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
    FACE::send_msg(df_, record, rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
  }
  void close_df() {
    if (df_ >= 0) close(df_);
    df_ = -1;
  }
  void adopt_df(std::int32_t socket) { df_ = socket; }

  // One tick of the DF timer; returns what it printed.
  std::string tick() {
    testing::internal::CaptureStdout();
    window_->updateInfo();
    return testing::internal::GetCapturedStdout();
  }

 private:
  std::unique_ptr<MainWindow> window_;
  std::int32_t df_ = -1;
  std::int32_t hm_ = -1;
};

#endif
