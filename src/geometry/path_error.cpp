// Path errors and the checked floating-point steps.
#include "geometry/path_error.h"

#include <cmath>

namespace px2dspx {
namespace {

struct KindTexts {
  const char* typeName;
  const char* floatMessage;  // nullptr for the conversion error, whose message names the token
};

// Indexed by PathError::Kind.
constexpr KindTexts kKindTexts[] = {
    {"ConvertError", nullptr},
    {"FloatOverflowError", "Floating point overflow"},
    {"FloatDivideByZeroError", "Floating point division by zero"},
    {"FloatInvalidOperationError", "Invalid floating point operation"},
};

// The enumerator's value is the row number, so the rows must stay in the order of PathError::Kind,
// and a new kind needs its row at the same position.
const KindTexts& TextsOf(PathError::Kind kind) { return kKindTexts[static_cast<int>(kind)]; }

}  // namespace

PathError::PathError(Kind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

const char* PathError::TypeName() const { return TextsOf(kind_).typeName; }

void RaiseFloatError(PathError::Kind kind) {
  // A kind without a fixed message becomes InvalidOperation, since a std::string must not be built
  // from a null pointer.
  if (TextsOf(kind).floatMessage == nullptr) kind = PathError::Kind::InvalidOperation;
  throw PathError(kind, TextsOf(kind).floatMessage);
}

// NaN reports an invalid operation; any other value, such as 6e38, reports overflow.
void RaiseSingleError(double value) {
  RaiseFloatError(std::isnan(value) ? PathError::Kind::InvalidOperation
                                    : PathError::Kind::Overflow);
}

// Operands are tested before the quotient, so 0/0 is an invalid operation and 1/0 a division by
// zero. An infinite quotient with a nonzero denominator is returned unchanged.
double CheckQuotient(double numerator, double denominator, double quotient) {
  if (std::isnan(numerator) || std::isnan(denominator))
    RaiseFloatError(PathError::Kind::InvalidOperation);
  if (denominator == 0.0) {
    RaiseFloatError(numerator == 0.0 ? PathError::Kind::InvalidOperation
                                     : PathError::Kind::DivideByZero);
  }
  if (std::isnan(quotient))
    RaiseFloatError(PathError::Kind::InvalidOperation);  // infinity over infinity
  return quotient;
}

}  // namespace px2dspx
