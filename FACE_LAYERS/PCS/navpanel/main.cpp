// The cockpit display: connects to the data-fusion and health-monitor peers,
// then shows their records until the window is closed.
#include <QApplication>

#include "mainwindow.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  MainWindow window;  // returns once both peers have accepted
  showCockpit(window);
  return application.exec();
}
