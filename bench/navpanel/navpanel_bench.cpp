// One navigation record's way through MainWindow::updateInfo: the blocking
// receive on the DF link, the dispatch by type and the panels' refresh.
// Serves the fixed ports 51100/51101 itself; run it with no peer around.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "DF_utils.h"
#include "mainwindow.h"
#include "scripted_flight.h"

namespace {

// Output of the slot's trace lines goes to /dev/null while measuring, so
// that the figures show the display's own work and not a terminal's.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(1)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }

 private:
  int saved_;
};

struct Links {
  std::int32_t df = -1;
  std::int32_t hm = -1;
};

// Accepts the window's two links while its constructor connects them.
std::unique_ptr<MainWindow> linked_window(Links& links) {
  std::thread df([&] {
    FACE::RETURN_CODE_TYPE rc;
    FACE::connect_SERVER(links.df, FACE::DF_PORT, rc);
  });
  std::thread hm([&] {
    FACE::RETURN_CODE_TYPE rc;
    FACE::connect_SERVER(links.hm, FACE::HM_PORT, rc);
  });
  auto window = std::make_unique<MainWindow>();
  df.join();
  hm.join();
  return window;
}

void BM_UpdateInfo(benchmark::State& state) {
  Links links;
  std::unique_ptr<MainWindow> window = linked_window(links);
  peers::ScriptedFlight flight(0.01);
  FACE::DF2navpanel_message_s record = flight.next();
  record.type = static_cast<std::uint32_t>(state.range(0));
  {
    QuietStdout quiet;
    for (auto _ : state) {
      FACE::RETURN_CODE_TYPE rc;
      state.PauseTiming();
      FACE::send_msg(links.df, record, rc);
      state.ResumeTiming();
      window->updateInfo();
    }
  }
  window.reset();
  close(links.df);
  close(links.hm);
}
BENCHMARK(BM_UpdateInfo)
    ->ArgName("type")
    ->Arg(FACE::DF_RECORD_EGI)
    ->Arg(FACE::DF_RECORD_GPS)
    ->Arg(FACE::DF_RECORD_FUSED)
    ->Arg(FACE::DF_RECORD_NONE)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
