// Errors raised while building or parsing a path, and the checked floating-point steps behind them.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace px2dspx {

// A failure of path text conversion or of path arithmetic; it ends the parse that raised it.
class PathError : public std::runtime_error {
 public:
  enum class Kind { Convert, Overflow, DivideByZero, InvalidOperation };

  PathError(Kind kind, const std::string& message);

  Kind ErrorKind() const { return kind_; }
  // Type name shown before the message on the error line.
  const char* TypeName() const;

 private:
  Kind kind_;
};

// The floating-point error of the given kind with its standard message (kind is not Convert).
[[noreturn]] void RaiseFloatError(PathError::Kind kind);

// Raises the error of a value that does not round to a finite 32-bit float: an invalid operation
// for a value that is not a number, an overflow otherwise.
[[noreturn]] void RaiseSingleError(double value);

// The quotient of Divide once it is not finite: raises the error of a zero divisor or a
// non-number, and returns any other quotient (an infinite one) as it is.
double CheckQuotient(double numerator, double denominator, double quotient);

// Rounds a value to a 32-bit float as it is stored: a value past the 32-bit range is an overflow,
// a value that is not a number an invalid operation; tiny values become subnormal or 0 silently.
inline float ToSingle(double value) {
  const float single = static_cast<float>(value);
  // One comparison passes every finite single; a not-a-number or an infinity fails it.
  if (!(std::fabs(single) <= std::numeric_limits<float>::max())) RaiseSingleError(value);
  return single;
}

// Quotient that reports a zero divisor: 0/0 (or a non-number) is an invalid operation, anything
// else over 0 a division by zero.
inline double Divide(double numerator, double denominator) {
  const double quotient = numerator / denominator;
  // A zero divisor or a non-number operand never gives a finite quotient.
  if (std::fabs(quotient) <= std::numeric_limits<double>::max()) return quotient;
  return CheckQuotient(numerator, denominator, quotient);
}

}  // namespace px2dspx
