/*
 * Turns arrow keys into bounded steps of one or two integers. keyPressEvent picks the enabled
 * axes, lets stepX or stepY change a value, and refreshes the text before emitting buttonClicked,
 * so a directly connected slot sees the new text. A value set through setValue shows up in the
 * text with the next handled key.
 */
#include "arrow_label.h"

#include <QIntValidator>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

ArrowLabel::ArrowLabel(int step, bool x_enabled, bool y_enabled, const int (&limits)[4],
                       QWidget* parent)
    : QLineEdit(parent), step(step), x_enabled(x_enabled), y_enabled(y_enabled) {
  setValidator(new QIntValidator(this));
  setFixedWidth(50);
  // Paste and drops bypass keyPressEvent; a read-only field refuses them,
  // and the arrow keys still reach keyPressEvent.
  setReadOnly(true);
  // This may run before the limits are set, since it reads only the values and the axis flags.
  showValues();
  x_min = limits[0];
  x_max = limits[1];
  y_min = limits[2];
  y_max = limits[3];
}

void ArrowLabel::setValue(int value, char axis) {
  // axis is compared as a number, so the character '0' (48) changes nothing.
  if (axis == 0)
    x_value = value;
  else if (axis == 1)
    y_value = value;
}

void ArrowLabel::showValues() {
  if (x_enabled && !y_enabled) {
    setText(QString::number(x_value));
  } else if (y_enabled && !x_enabled) {
    setText(QString::number(y_value) + "/" + QString::number(-y_value));
  } else {
    setText(QString::number(x_value) + "/" + QString::number(y_value));
  }
}

bool ArrowLabel::stepX(int key) {
  // With step 5 and x_max 12, Up takes 10 to min(15, 12) = 12.
  if (key == Qt::Key_Up)
    x_value = std::min(x_value + step, x_max);
  else if (key == Qt::Key_Down)
    x_value = std::max(x_value - step, x_min);
  else
    return false;
  return true;
}

bool ArrowLabel::stepY(int key) {
  if (key == Qt::Key_Right)
    y_value = std::min(y_value + step, y_max);
  else if (key == Qt::Key_Left)
    y_value = std::max(y_value - step, y_min);
  else
    return false;
  return true;
}

void ArrowLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  bool handled;
  if (x_enabled && !y_enabled)
    handled = stepX(key);
  else if (y_enabled && !x_enabled)
    handled = stepY(key);
  else
    handled = stepX(key) || stepY(key);
  if (!handled) return;
  showValues();
  emit buttonClicked();
}

void ArrowLabel::inputMethodEvent(QInputMethodEvent* event) {
  event->ignore();
}
