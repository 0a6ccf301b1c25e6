// A small command field holding one or two bounded integers that only the
// arrow keys change: Up/Down step the first value, Right/Left the second.
// Every handled key announces itself with buttonClicked.
#ifndef SENSORBENCH_ARROW_LABEL_H
#define SENSORBENCH_ARROW_LABEL_H

#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

class ArrowLabel : public QLineEdit {
  Q_OBJECT

 public:
  // limits: x_min, x_max, y_min, y_max. With only y enabled the text is
  // "y/-y"; with only x, "x"; otherwise "x/y".
  ArrowLabel(int step, bool x_enabled, bool y_enabled, const int (&limits)[4],
             QWidget* parent = nullptr);

  // axis 0 sets the first value, 1 the second, any other nothing. The text
  // is not updated and no signal is sent.
  void setValue(int value, char axis);

 signals:
  // Sent after every handled arrow key, also when a value stood at its limit.
  void buttonClicked();

 protected:
  // Only the arrow keys of the enabled axes act; every other key is
  // swallowed, so typing and deleting change nothing.
  void keyPressEvent(QKeyEvent* event) override;
  // Composed text (input methods) is swallowed like typed text.
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void showValues();
  bool stepX(int key);
  bool stepY(int key);

  int x_value = 0;
  int y_value = 0;
  int step;
  bool x_enabled;
  bool y_enabled;
  int x_min, x_max, y_min, y_max;
};

#endif
