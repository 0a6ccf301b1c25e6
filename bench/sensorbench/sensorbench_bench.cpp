// One tick of the simulator (MainWindow::simulate) with both sensors on and
// writing to pseudo-terminals that a second thread keeps reading, standing
// and in flight. Run: sensorbench_bench (no display needed).
#include <benchmark/benchmark.h>
#include <poll.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "arrow_label.h"
#include "mainwindow.h"
#include "pty_lines.h"

namespace {

using test_lines::SensorLinesDir;
using test_lines::WorkingDirectory;

// Reads both lines' far ends until stopped, as a frame reader would.
class LineReader {
 public:
  explicit LineReader(const SensorLinesDir& lines)
      : worker([this, &lines] {
          while (!stop) {
            pollfd p[2] = {{lines.gps().master(), POLLIN, 0}, {lines.egi().master(), POLLIN, 0}};
            poll(p, 2, 10);
            bytes += lines.gps().drain().size() + lines.egi().drain().size();
          }
        }) {}
  ~LineReader() {
    stop = true;
    worker.join();
  }

  std::size_t bytesRead() const { return bytes; }

 private:
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> bytes{0};
  std::thread worker;
};

// A window on fresh pseudo-terminals with its timer stopped.
struct Bench {
  SensorLinesDir lines;
  std::unique_ptr<MainWindow> window;
  LineReader reader{lines};

  Bench() {
    WorkingDirectory cwd(lines.path());
    window = std::make_unique<MainWindow>();
    window->findChild<QTimer*>("sim_timer")->stop();
  }

  void pressKey(const char* field, Qt::Key key, int times) {
    auto* target = window->findChild<ArrowLabel*>(field);
    for (int i = 0; i < times; ++i) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
    }
  }
};

constexpr std::size_t FRAME_BYTES_PER_TICK = 116 + 308;

// Ticks back to back, far faster than the 15 ms period. Between ticks, with
// the clock stopped, it waits for the reader to take both frames, so that no
// tick finds a full line (which would drop the frame and skip the write).
// bytes_per_tick reports what reached the far ends: 424 when nothing was lost.
void runTicks(benchmark::State& state, Bench& bench) {
  const std::size_t before = bench.reader.bytesRead();
  std::size_t expected = before;
  for (auto _ : state) {
    bench.window->simulate();
    state.PauseTiming();
    expected += FRAME_BYTES_PER_TICK;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (bench.reader.bytesRead() < expected && std::chrono::steady_clock::now() < give_up)
      std::this_thread::yield();
    state.ResumeTiming();
  }
  state.counters["bytes_per_tick"] =
      static_cast<double>(bench.reader.bytesRead() - before) / state.iterations();
}

void BM_TickStanding(benchmark::State& state) {
  Bench bench;
  runTicks(state, bench);
}

void BM_TickInFlight(benchmark::State& state) {
  Bench bench;
  bench.pressKey("throttle_field", Qt::Key_Up, 20);
  bench.pressKey("yoke_field", Qt::Key_Up, 5);
  bench.pressKey("yoke_field", Qt::Key_Right, 5);
  for (int i = 0; i < 1000; ++i) bench.window->simulate();      // under way
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // lines drained
  runTicks(state, bench);
}

BENCHMARK(BM_TickStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
