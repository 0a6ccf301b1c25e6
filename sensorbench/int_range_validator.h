// An integer validator that refuses every out-of-range number as it is typed.
//
// QIntValidator calls a number with no more digits than its top
// "intermediate", so a field with range 0 to 60 keeps "99" and a latitude
// field keeps "99" degrees; it also takes the locale's group separators,
// which QString::toInt then reads as no number. This validator accepts an
// integer within the range, keeps an empty text and a lone "-" (when
// negatives are allowed) as intermediate, and refuses everything else. Every
// prefix of an in-range number is itself in range, so typing still works
// digit by digit.
#ifndef SENSORBENCH_INT_RANGE_VALIDATOR_H
#define SENSORBENCH_INT_RANGE_VALIDATOR_H

#include <QIntValidator>

class IntRangeValidator : public QIntValidator {
  Q_OBJECT

 public:
  IntRangeValidator(int bottom, int top, QObject* parent);

  State validate(QString& input, int& pos) const override;
};

#endif
