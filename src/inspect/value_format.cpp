// Text forms of decoded values shared by the listing, the JSON document and the preview.
#include "inspect/value_format.h"

#include <charconv>
#include <cmath>

namespace px2dspx {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, unsigned value) {
  out += kHexDigits[(value >> 4) & 0xF];
  out += kHexDigits[value & 0xF];
}

}  // namespace

std::string RealText(double value) {
  std::string text;
  AppendRealText(text, value);
  return text;
}

void AppendRealText(std::string& out, double value) {
  // A whole number below 100000 in size (not -0): its digits. The exponent form is never shorter
  // for it, and a tie goes to the plain form, so this is the text of the general rule below.
  constexpr double kWholeBound = 1e5;
  if (value > -kWholeBound && value < kWholeBound && value == std::trunc(value) &&
      !(value == 0 && std::signbit(value))) {
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int>(value));
    out.append(buffer, result.ptr);
    return;
  }
  if (std::isnan(value)) {
    out += "nan";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
  } else {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
  }
}

std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      AppendHexByte(out, byte);
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += ' ';
    AppendHexByte(out, static_cast<unsigned char>(c));
  }
  return out;
}

std::string Hex16(std::uint16_t value) {
  std::string out = "0x";
  AppendHexByte(out, value >> 8U);
  AppendHexByte(out, value & 0xFFU);
  return out;
}

}  // namespace px2dspx
