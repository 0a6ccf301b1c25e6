// Lets GoogleTest print Qt strings in failure messages.
#ifndef SENSORBENCH_TESTS_QT_PRINTERS_H
#define SENSORBENCH_TESTS_QT_PRINTERS_H

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

#endif
