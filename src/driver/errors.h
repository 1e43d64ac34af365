// Errors raised by the driver, and the one place that turns any error into the output line.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace px2dspx {

// An error of the conversion as a whole (input, page structure, output file), with the type
// name shown on the error line.
class ConversionError : public std::runtime_error {
 public:
  ConversionError(std::string typeName, const std::string& message)
      : std::runtime_error(message), typeName_(std::move(typeName)) {}
  const std::string& TypeName() const { return typeName_; }

 private:
  std::string typeName_;
};

// The error line for an error: its type name, ": " and its message (no line break).
std::string ErrorLine(const std::exception& error);
// The line of a run that ran out of memory while it made its error line.
inline constexpr std::string_view kOutOfMemoryLine = "OutOfMemoryError: std::bad_alloc";
// The error line of the failure being handled; to be called in a catch block. ErrorLine for an
// exception, kOutOfMemoryLine when making that line runs out of memory, "Error: unexpected
// failure" for anything else.
std::string CurrentErrorLine();

}  // namespace px2dspx
