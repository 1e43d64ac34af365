// Errors raised while building or parsing a path, and the checked floating-point steps behind them.
#pragma once

#include <stdexcept>
#include <string>

namespace px2dspx {

// A failure of path text conversion or of path arithmetic; it ends the parse that raised it.
class PathError : public std::runtime_error {
 public:
  enum class Kind { Convert, Overflow, DivideByZero, InvalidOperation };

  PathError(Kind kind, const std::string& message);

  Kind kind() const { return kind_; }
  // Type name shown before the message on the error line.
  const char* TypeName() const;

 private:
  Kind kind_;
};

// The floating-point error of the given kind with its standard message (kind is not Convert).
[[noreturn]] void RaiseFloatError(PathError::Kind kind);

// Rounds a value to a 32-bit float as it is stored: a value past the 32-bit range is an overflow,
// a value that is not a number an invalid operation; tiny values become subnormal or 0 silently.
float ToSingle(double value);

// Quotient that reports a zero divisor: 0/0 (or a non-number) is an invalid operation, anything
// else over 0 a division by zero.
double Divide(double numerator, double denominator);

}  // namespace px2dspx
