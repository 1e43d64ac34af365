// Path errors and the checked floating-point steps.
#include "geometry/path_error.h"

#include <cmath>

namespace px2dspx {
namespace {

struct KindTexts {
  const char* type_name;
  const char* float_message;  // nullptr for the conversion error, whose message names the token
};

// Indexed by PathError::Kind.
constexpr KindTexts kKindTexts[] = {
    {"ConvertError", nullptr},
    {"FloatOverflowError", "Floating point overflow"},
    {"FloatDivideByZeroError", "Floating point division by zero"},
    {"FloatInvalidOperationError", "Invalid floating point operation"},
};

const KindTexts& TextsOf(PathError::Kind kind) { return kKindTexts[static_cast<int>(kind)]; }

}  // namespace

PathError::PathError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

const char* PathError::TypeName() const { return TextsOf(kind_).type_name; }

void RaiseFloatError(PathError::Kind kind) {
  if (TextsOf(kind).float_message == nullptr) kind = PathError::Kind::InvalidOperation;
  throw PathError(kind, TextsOf(kind).float_message);
}

float ToSingle(double value) {
  if (std::isnan(value)) RaiseFloatError(PathError::Kind::InvalidOperation);
  const float single = static_cast<float>(value);
  if (std::isinf(single)) RaiseFloatError(PathError::Kind::Overflow);
  return single;
}

double Divide(double numerator, double denominator) {
  if (std::isnan(numerator) || std::isnan(denominator)) RaiseFloatError(PathError::Kind::InvalidOperation);
  if (denominator == 0.0) {
    RaiseFloatError(numerator == 0.0 ? PathError::Kind::InvalidOperation : PathError::Kind::DivideByZero);
  }
  const double quotient = numerator / denominator;
  if (std::isnan(quotient)) RaiseFloatError(PathError::Kind::InvalidOperation);  // infinity over infinity
  return quotient;
}

}  // namespace px2dspx
