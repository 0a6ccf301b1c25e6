// Reading what a widget drew: its grab() as an image, and colour tests that
// tolerate the blending of antialiased edges.
#ifndef PIXELS_H
#define PIXELS_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <ostream>

// Readable failure messages for texts and style sheets.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline QImage shot(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor colour_at(const QImage& image, int x, int y) {
  return QColor(image.pixel(x, y));
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 12) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

inline bool yellowish(const QColor& c) {
  return c.red() > 170 && c.green() > 170 && c.blue() < 140;
}

inline bool bluish(const QColor& c) {
  return c.blue() > 150 && c.red() < 100;
}

inline bool reddish(const QColor& c) {
  return c.red() > 150 && c.blue() < 100 && c.green() < 100;
}

#endif
