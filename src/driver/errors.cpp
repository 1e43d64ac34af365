// Type names of the errors that can end a conversion.
#include "driver/errors.h"

#include <new>

#include "geometry/path_error.h"
#include "legacy/record_writer.h"
#include "platform/platform.h"
#include "xml/xml_document.h"

namespace px2dspx {

namespace {

// Turns an exception into one line of type name and message. A chain of casts picks the name, with
// plain "Error" for other types; ErrorLine adds the message, and CurrentErrorLine does this for
// the exception being handled.
std::string TypeNameOf(const std::exception& error) {
  if (const auto* e = dynamic_cast<const ConversionError*>(&error)) return e->TypeName();
  if (const auto* e = dynamic_cast<const PlatformError*>(&error)) return e->TypeName();
  if (const auto* e = dynamic_cast<const PathError*>(&error)) return e->TypeName();
  if (dynamic_cast<const FileImageFullError*>(&error) != nullptr) {
    return FileImageFullError::TypeName();
  }
  if (dynamic_cast<const XmlLoadError*>(&error) != nullptr) return "LoadError";
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "OutOfMemoryError";
  return "Error";
}

}  // namespace

std::string ErrorLine(const std::exception& error) {
  std::string line = TypeNameOf(error);
  line += ": ";
  for (const char* p = error.what(); *p != '\0'; ++p) {
    // The line stays one line whatever the message holds.
    line += (*p == '\n' || *p == '\r') ? ' ' : *p;
  }
  return line;
}

std::string CurrentErrorLine() {
  try {
    // Rethrows the exception being handled to recover its type; with none active this ends the
    // program through std::terminate.
    throw;
  } catch (const std::exception& error) {
    // Building the string can itself run out of memory, so that failure is caught here and gets
    // the fixed line.
    try {
      return ErrorLine(error);
    } catch (const std::bad_alloc&) {
      return std::string(kOutOfMemoryLine);
    }
  } catch (...) {
    return "Error: unexpected failure";
  }
}

}  // namespace px2dspx
