// Reader of path text: working copy, token readers, number conversion and the command loop.
#include "geometry/path_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "geometry/path_data.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

constexpr char16_t kBlank = u' ';

// How a command reads its arguments and what it does with them.
enum class Shape : std::uint8_t {
  Points,   // one point per group, to first for the first group and to repeat for each further one
  Number,   // one number, to number
  Curve,    // three points per group, to curve for every group
  Smooth,   // two points per group, to smooth for every group
  Dropped,  // as many points as dropped says, read and thrown away
  Arc,      // radii, angle, flags and end point
  Close,    // no arguments
};

using PointOp = void (TPathData::*)(TPointF);
using NumberOp = void (TPathData::*)(float);
using CurveOp = void (TPathData::*)(TPointF, TPointF, TPointF);
using SmoothOp = void (TPathData::*)(TPointF, TPointF);

struct Command {
  char letter = 0;
  Shape shape = Shape::Close;
  PointOp first = nullptr;
  PointOp repeat = nullptr;
  NumberOp number = nullptr;
  CurveOp curve = nullptr;
  SmoothOp smooth = nullptr;
  int dropped = 0;
  bool relative = false;
};

constexpr Command kCommands[] = {
    {.letter = 'M', .shape = Shape::Points, .first = &TPathData::MoveTo, .repeat = &TPathData::LineTo},
    {.letter = 'm', .shape = Shape::Points, .first = &TPathData::MoveToRel, .repeat = &TPathData::LineToRel},
    {.letter = 'L', .shape = Shape::Points, .first = &TPathData::LineTo, .repeat = &TPathData::LineTo},
    {.letter = 'l', .shape = Shape::Points, .first = &TPathData::LineToRel, .repeat = &TPathData::LineToRel},
    {.letter = 'H', .shape = Shape::Number, .number = &TPathData::HLineTo},
    {.letter = 'h', .shape = Shape::Number, .number = &TPathData::HLineToRel},
    {.letter = 'V', .shape = Shape::Number, .number = &TPathData::VLineTo},
    {.letter = 'v', .shape = Shape::Number, .number = &TPathData::VLineToRel},
    {.letter = 'C', .shape = Shape::Curve, .curve = &TPathData::CurveTo},
    {.letter = 'c', .shape = Shape::Curve, .curve = &TPathData::CurveToRel},
    {.letter = 'S', .shape = Shape::Smooth, .smooth = &TPathData::SmoothCurveTo},
    {.letter = 's', .shape = Shape::Smooth, .smooth = &TPathData::SmoothCurveToRel},
    {.letter = 'Q', .shape = Shape::Dropped, .dropped = 2},
    {.letter = 'q', .shape = Shape::Dropped, .dropped = 2},
    {.letter = 'T', .shape = Shape::Dropped, .dropped = 1},
    {.letter = 't', .shape = Shape::Dropped, .dropped = 1},
    {.letter = 'A', .shape = Shape::Arc},
    {.letter = 'a', .shape = Shape::Arc, .relative = true},
    {.letter = 'Z', .shape = Shape::Close},
    {.letter = 'z', .shape = Shape::Close},
};

// Row of kCommands for each ASCII character, -1 for characters that are no command letter.
constexpr std::array<std::int8_t, 128> kCommandIndex = [] {
  std::array<std::int8_t, 128> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    index[static_cast<unsigned char>(kCommands[i].letter)] = static_cast<std::int8_t>(i);
  }
  return index;
}();

const Command* CommandOf(char16_t c) {
  if (c >= kCommandIndex.size() || kCommandIndex[c] < 0) return nullptr;
  return &kCommands[kCommandIndex[c]];
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// First code points of the runs of ten decimal digits above U+00FF in the Basic Multilingual Plane.
constexpr char16_t kDecimalDigitRuns[] = {
    0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90,
    0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// A decimal digit: 0 to 9 up to U+00FF, any decimal digit of the Basic Multilingual Plane above.
bool IsDecimalDigit(char16_t c) {
  if (c <= 0x00FF) return IsAsciiDigit(c);
  const auto* run = std::upper_bound(std::begin(kDecimalDigitRuns), std::end(kDecimalDigitRuns), c);
  return run != std::begin(kDecimalDigitRuns) && c - *(run - 1) < 10;
}

// Decodes UTF-8 into UTF-16 code units, tabs, line feeds and carriage returns becoming blanks.
// A byte that does not start a well-formed sequence becomes U+FFFD.
void BuildWorkingCopy(std::string_view utf8, std::u16string& out) {
  // No sequence of bytes yields more code units than it has bytes, so the copy is sized once
  // and written in place, then cut to what was written.
  out.resize(utf8.size());
  char16_t* const first = out.data();
  char16_t* unit = first;
  const auto emit = [&unit](char16_t c) { *unit++ = c; };
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  auto continuation = [&](std::size_t k, unsigned lo, unsigned hi) {
    return k < n && byte(k) >= lo && byte(k) <= hi;
  };
  while (i < n) {
    const unsigned b0 = byte(i);
    if (b0 < 0x80) {
      emit(b0 == 0x09 || b0 == 0x0A || b0 == 0x0D ? kBlank : static_cast<char16_t>(b0));
      ++i;
      continue;
    }
    // Well-formed sequences: the first continuation byte's range depends on the lead byte.
    unsigned length = 0;
    unsigned lo = 0x80;
    unsigned hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    }
    bool ok = length != 0 && continuation(i + 1, lo, hi);
    for (unsigned k = 2; ok && k < length; ++k) ok = continuation(i + k, 0x80, 0xBF);
    if (!ok) {
      emit(u'\uFFFD');
      ++i;
      continue;
    }
    std::uint32_t cp = b0 & (0x7Fu >> length);
    for (unsigned k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    if (cp < 0x10000) {
      emit(static_cast<char16_t>(cp));
    } else {
      cp -= 0x10000;
      emit(static_cast<char16_t>(0xD800 + (cp >> 10)));
      emit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
    i += length;
  }
  out.resize(static_cast<std::size_t>(unit - first));
}

// Largest integer up to which every integer is a float, and the powers of ten that are floats.
constexpr std::uint32_t kMaxExactMantissa = std::uint32_t{1} << 24;
constexpr std::int64_t kMaxExactPower = 10;
constexpr std::array<float, kMaxExactPower + 1> kExactPowers = {
    1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

[[noreturn]] void RaiseConvertError(std::u16string_view token) {
  std::string text;
  text.reserve(token.size());
  // Tokens hold only number characters, all ASCII.
  for (char16_t c : token) text.push_back(static_cast<char>(c));
  throw PathError(PathError::Kind::Convert, "'" + text + "' is not a valid floating point value");
}

// The token as a 32-bit float: [-]digits[.digits][e[-]digits], the decimal value rounded once to
// the nearest float. Raises the conversion error for any other token and the overflow error for a
// value past the 32-bit range; values below it become subnormal or 0.
float ConvertNumber(std::u16string_view token, std::string& scratch) {
  const std::size_t n = token.size();
  std::size_t i = 0;
  const bool negative = i < n && token[i] == u'-';
  if (negative) ++i;
  const std::size_t int_begin = i;
  while (i < n && IsAsciiDigit(token[i])) ++i;
  const std::size_t int_end = i;
  std::size_t frac_begin = i;
  std::size_t frac_end = i;
  bool has_point = false;
  if (i < n && token[i] == u'.') {
    has_point = true;
    frac_begin = ++i;
    while (i < n && IsAsciiDigit(token[i])) ++i;
    frac_end = i;
  }
  const bool has_digits = int_end > int_begin || frac_end > frac_begin;
  if (!has_digits && !has_point) RaiseConvertError(token);
  const std::size_t mantissa_end = i;

  std::int64_t exponent = 0;
  bool exponent_digits = false;
  if (i < n && token[i] == u'e') {
    ++i;
    const bool exponent_negative = i < n && token[i] == u'-';
    if (exponent_negative) ++i;
    while (i < n && IsAsciiDigit(token[i])) {
      // Exponents stop at 500: a digit after that value is reached makes the token invalid.
      if (exponent >= 500) RaiseConvertError(token);
      exponent = exponent * 10 + (token[i] - u'0');
      exponent_digits = true;
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != n) RaiseConvertError(token);

  if (!has_digits) return negative ? -0.0f : 0.0f;  // a lone "." reads as 0

  // Most coordinates have a few digits and no large exponent: their digits make an integer a
  // float holds exactly, and a power of ten up to 10^10 is exact too, so one multiplication or
  // division rounds the value correctly, as the full conversion below would.
  std::uint32_t mantissa = 0;
  bool exact = true;
  for (std::size_t k = int_begin; k < frac_end && exact; ++k) {
    if (k == int_end) continue;  // the decimal point
    mantissa = mantissa * 10 + static_cast<std::uint32_t>(token[k] - u'0');
    exact = mantissa <= kMaxExactMantissa;
  }
  const std::int64_t scale = exponent - static_cast<std::int64_t>(frac_end - frac_begin);
  if (exact && scale >= -kMaxExactPower && scale <= kMaxExactPower) {
    const auto digits = static_cast<float>(mantissa);
    const float magnitude = scale < 0 ? digits / kExactPowers[static_cast<std::size_t>(-scale)]
                                      : digits * kExactPowers[static_cast<std::size_t>(scale)];
    return negative ? -magnitude : magnitude;
  }

  // An exponent without digits counts as 0 and is left out of the converted text.
  const std::size_t convert_end = exponent_digits ? n : mantissa_end;
  scratch.assign(convert_end, '\0');
  for (std::size_t k = 0; k < convert_end; ++k) scratch[k] = static_cast<char>(token[k]);

  float value = 0.0f;
  const auto result = std::from_chars(scratch.data(), scratch.data() + scratch.size(), value);
  if (result.ec == std::errc() && result.ptr == scratch.data() + scratch.size()) return value;
  if (result.ec != std::errc::result_out_of_range) RaiseConvertError(token);

  // Out of range: too large when the leading digit stands at or above the units place.
  std::int64_t magnitude = 0;
  bool found = false;
  for (std::size_t k = int_begin; k < int_end && !found; ++k) {
    if (token[k] != u'0') {
      magnitude = static_cast<std::int64_t>(int_end - k) - 1;
      found = true;
    }
  }
  for (std::size_t k = frac_begin; k < frac_end && !found; ++k) {
    if (token[k] != u'0') {
      magnitude = -static_cast<std::int64_t>(k - frac_begin) - 1;
      found = true;
    }
  }
  if (found && magnitude + exponent >= 0) RaiseFloatError(PathError::Kind::Overflow);
  return negative ? -0.0f : 0.0f;  // below the smallest subnormal
}

}  // namespace

void TPathParser::SkipBlanks() {
  while (!AtEnd() && text_[pos_] == kBlank) ++pos_;
}

void TPathParser::SkipPairSeparators() {
  while (!AtEnd() && (text_[pos_] == kBlank || text_[pos_] == u',')) ++pos_;
}

std::u16string_view TPathParser::ReadCommandLetters() {
  if (AtEnd()) return {};
  SkipBlanks();
  const std::size_t start = pos_;
  while (!AtEnd() && CommandOf(text_[pos_]) != nullptr) ++pos_;
  return std::u16string_view(text_).substr(start, pos_ - start);
}

std::u16string_view TPathParser::ReadNumberText() {
  if (AtEnd()) return {};
  SkipBlanks();
  const std::size_t start = pos_;
  while (!AtEnd()) {
    const char16_t c = text_[pos_];
    if (c == u'-') {
      // A minus sign opens a token or follows its exponent letter; elsewhere it starts the next number.
      if (pos_ != start && text_[pos_ - 1] != u'e') break;
    } else if (c != u'e' && c != u'.' && !IsAsciiDigit(c)) {
      break;
    }
    ++pos_;
  }
  const std::u16string_view token = std::u16string_view(text_).substr(start, pos_ - start);
  SkipBlanks();
  return token;
}

float TPathParser::ReadNumber() { return ConvertNumber(ReadNumberText(), scratch_); }

TPointF TPathParser::ReadPoint() {
  if (AtEnd()) return {};
  SkipPairSeparators();
  const std::u16string_view x = ReadNumberText();
  SkipPairSeparators();
  const std::u16string_view y = ReadNumberText();
  SkipPairSeparators();
  // Both texts are read before either is converted.
  const float px = ConvertNumber(x, scratch_);
  const float py = ConvertNumber(y, scratch_);
  return {px, py};
}

bool TPathParser::StartsNumber() const {
  return !AtEnd() && (text_[pos_] == u'-' || IsDecimalDigit(text_[pos_]));
}

void TPathParser::Execute(char16_t letter) {
  const Command& command = *CommandOf(letter);
  TPathData& path = path_;
  switch (command.shape) {
    case Shape::Points:
      (path.*command.first)(ReadPoint());
      while (StartsNumber()) (path.*command.repeat)(ReadPoint());
      break;
    case Shape::Number:
      (path.*command.number)(ReadNumber());
      break;
    case Shape::Curve:
      do {
        const TPointF c1 = ReadPoint();
        const TPointF c2 = ReadPoint();
        const TPointF end = ReadPoint();
        (path.*command.curve)(c1, c2, end);
      } while (StartsNumber());
      break;
    case Shape::Smooth:
      do {
        const TPointF c2 = ReadPoint();
        const TPointF end = ReadPoint();
        (path.*command.smooth)(c2, end);
      } while (StartsNumber());
      break;
    case Shape::Dropped:
      for (int k = 0; k < command.dropped; ++k) ReadPoint();
      break;
    case Shape::Arc: {
      const TPointF start = path.LastPoint();
      const TPointF radii = ReadPoint();
      const float angle = ReadNumber();
      const TPointF flags = ReadPoint();
      TPointF end = ReadPoint();
      if (command.relative) end = start + end;
      path.AddEndpointArc(start, radii, angle, flags.X == 1.0f, flags.Y == 1.0f, end);
      break;
    }
    case Shape::Close:
      path.ClosePath();
      break;
  }
}

void TPathParser::Parse(std::string_view utf8_text) {
  BuildWorkingCopy(utf8_text, text_);
  path_.FPathData.clear();
  path_.FPathData.reserve(text_.size() / 4);
  pos_ = 0;
  std::size_t last_pos = std::u16string::npos;
  char16_t prev = 0;  // the command executed last; 0 before the first
  while (pos_ < text_.size() && pos_ != last_pos) {
    last_pos = pos_;
    const std::u16string_view run = ReadCommandLetters();
    if (!run.empty()) {
      for (char16_t letter : run) {
        Execute(letter);
        prev = letter;
      }
    } else if (prev != 0) {
      // No letter here: the previous command reads the text at this position again.
      Execute(prev);
    }
  }
  path_.NotifyChanged(true);
}

}  // namespace px2dspx
