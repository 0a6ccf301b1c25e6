// sensorbench: flies the simulated aircraft and writes the EGI and GPS frames
// to their serial lines every 15 ms.
#include <QApplication>

#include "mainwindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  MainWindow window;
  window.show();
  return app.exec();
}
