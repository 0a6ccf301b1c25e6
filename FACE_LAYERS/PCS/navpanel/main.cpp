// The cockpit display: connects to the data-fusion and health-monitor peers,
// then shows their records until the window is closed.
#include <QApplication>

#include "mainwindow.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  MainWindow window;  // returns once both peers have accepted
  window.setWindowTitle("COCKPIT SIMULATOR");
  window.setFixedSize(1100, 800);
  window.show();
  return application.exec();
}
