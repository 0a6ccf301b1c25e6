// GoogleTest main for tests that need a QApplication. The application is
// made when the tests run, not when CTest lists them, so listing needs no
// display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  QtApplicationEnvironment(int& argc, char** argv) : argc(argc), argv(argv) {}
  void SetUp() override { app = std::make_unique<QApplication>(argc, argv); }
  void TearDown() override { app.reset(); }

 private:
  int& argc;
  char** argv;
  std::unique_ptr<QApplication> app;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(argc, argv));
  return RUN_ALL_TESTS();
}
