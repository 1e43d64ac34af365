// Reader of path text: character classes, token readers, number conversion and the command loop.
#include "geometry/path_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "geometry/path_data.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

// How a command reads its arguments and what it does with them.
enum class Shape : std::uint8_t {
  Points,   // one point per group: a move or a line for the first group, a line for each further one
  Number,   // one number: a horizontal or a vertical line
  Curve,    // three points per group, a curve for every group
  Smooth,   // two points per group, a smooth curve for every group
  Dropped,  // as many points as dropped says, read and thrown away
  Arc,      // radii, angle, flags and end point
  Close,    // no arguments
};

struct Command {
  char letter = 0;
  Shape shape = Shape::Close;
  bool relative = false;  // the points are measured from the current point
  bool move = false;      // Points: the first group starts a subpath
  bool vertical = false;  // Number: the number is a Y
  int dropped = 0;
};

constexpr Command kCommands[] = {
    {.letter = 'M', .shape = Shape::Points, .move = true},
    {.letter = 'm', .shape = Shape::Points, .relative = true, .move = true},
    {.letter = 'L', .shape = Shape::Points},
    {.letter = 'l', .shape = Shape::Points, .relative = true},
    {.letter = 'H', .shape = Shape::Number},
    {.letter = 'h', .shape = Shape::Number, .relative = true},
    {.letter = 'V', .shape = Shape::Number, .vertical = true},
    {.letter = 'v', .shape = Shape::Number, .relative = true, .vertical = true},
    {.letter = 'C', .shape = Shape::Curve},
    {.letter = 'c', .shape = Shape::Curve, .relative = true},
    {.letter = 'S', .shape = Shape::Smooth},
    {.letter = 's', .shape = Shape::Smooth, .relative = true},
    {.letter = 'Q', .shape = Shape::Dropped, .dropped = 2},
    {.letter = 'q', .shape = Shape::Dropped, .dropped = 2},
    {.letter = 'T', .shape = Shape::Dropped, .dropped = 1},
    {.letter = 't', .shape = Shape::Dropped, .dropped = 1},
    {.letter = 'A', .shape = Shape::Arc},
    {.letter = 'a', .shape = Shape::Arc, .relative = true},
    {.letter = 'Z', .shape = Shape::Close},
    {.letter = 'z', .shape = Shape::Close},
};

// Row of kCommands for each command letter (0 for any other byte, which never looks it up).
constexpr std::array<std::uint8_t, 256> kCommandRows = [] {
  std::array<std::uint8_t, 256> rows{};
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    rows[static_cast<unsigned char>(kCommands[i].letter)] = static_cast<std::uint8_t>(i);
  }
  return rows;
}();

// What each byte is to the reader; a byte may be several of these.
enum CharClass : std::uint8_t {
  kBlank = 1,       // blank, tab, line feed, carriage return
  kSeparator = 2,   // a blank or a comma: between the two numbers of a point and around points
  kCommandChar = 4, // one of the twenty command letters
  kDigit = 8,       // 0 to 9
  kNumberChar = 16, // a digit, "." or e; the minus sign is judged by its place in the token
};

constexpr std::array<std::uint8_t, 256> kCharClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<unsigned char>(c)] |= kBlank | kSeparator;
  classes[static_cast<unsigned char>(',')] |= kSeparator;
  for (const Command& command : kCommands) {
    classes[static_cast<unsigned char>(command.letter)] |= kCommandChar;
  }
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<unsigned char>(c)] |= kDigit | kNumberChar;
  classes[static_cast<unsigned char>('.')] |= kNumberChar;
  classes[static_cast<unsigned char>('e')] |= kNumberChar;
  return classes;
}();

bool Is(char c, std::uint8_t what) { return (kCharClasses[static_cast<unsigned char>(c)] & what) != 0; }

// The row of a command letter (only letters the reader took as commands come here).
const Command& CommandOf(char letter) { return kCommands[kCommandRows[static_cast<unsigned char>(letter)]]; }

// First code points of the runs of ten decimal digits above U+00FF in the Basic Multilingual Plane.
constexpr char16_t kDecimalDigitRuns[] = {
    0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90,
    0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// A decimal digit: 0 to 9 up to U+00FF, any decimal digit of the Basic Multilingual Plane above.
bool IsDecimalDigit(char16_t c) {
  if (c <= 0x00FF) return c >= u'0' && c <= u'9';
  const auto* run = std::upper_bound(std::begin(kDecimalDigitRuns), std::end(kDecimalDigitRuns), c);
  return run != std::begin(kDecimalDigitRuns) && c - *(run - 1) < 10;
}

// The first UTF-16 code unit of the character whose UTF-8 sequence starts at first (first < last):
// U+FFFD when the byte there does not start a well-formed sequence, the high surrogate for a
// character beyond the Basic Multilingual Plane.
char16_t FirstCodeUnit(const char* first, const char* last) {
  const auto byte = [first](std::size_t k) { return static_cast<unsigned char>(first[k]); };
  const auto available = static_cast<std::size_t>(last - first);
  const unsigned b0 = byte(0);
  if (b0 < 0x80) return static_cast<char16_t>(b0);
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
  if (length == 0 || available < length) return u'\uFFFD';
  if (byte(1) < lo || byte(1) > hi) return u'\uFFFD';
  for (unsigned k = 2; k < length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) return u'\uFFFD';
  }
  std::uint32_t cp = b0 & (0x7Fu >> length);
  for (unsigned k = 1; k < length; ++k) cp = (cp << 6) | (byte(k) & 0x3Fu);
  if (cp < 0x10000) return static_cast<char16_t>(cp);
  return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
}

// Largest integer up to which every integer is a float, and the powers of ten that are floats.
constexpr std::uint32_t kMaxExactMantissa = std::uint32_t{1} << 24;
constexpr std::int64_t kMaxExactPower = 10;
constexpr std::array<float, kMaxExactPower + 1> kExactPowers = {
    1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The value of a digit character; above 9 for any other character.
unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// Appends a digit to a mantissa that is still at most kMaxExactMantissa; once the mantissa has
// passed that value it stays as it is, above it, since the exact reading no longer applies.
void AppendDigit(std::uint64_t& mantissa, unsigned digit) {
  if (mantissa <= kMaxExactMantissa) mantissa = mantissa * 10 + digit;
}

// digits / 10^fraction_digits for a mantissa and a power of ten that floats hold exactly: one
// division rounds the decimal value correctly to the nearest float, as the full conversion would.
float ExactValue(std::uint32_t mantissa, std::size_t fraction_digits, bool negative) {
  const auto digits = static_cast<float>(mantissa);
  const float magnitude = fraction_digits > 0 ? digits / kExactPowers[fraction_digits] : digits;
  return negative ? -magnitude : magnitude;
}

// Most digits of a plain number: a 32-bit mantissa holds any nine, and more would pass
// kMaxExactMantissa anyway but for leading zeros, which the general reader takes.
constexpr std::size_t kMaxPlainDigits = 9;

// DigitValue of the decimal point and of the exponent letter.
constexpr unsigned kPointValue = static_cast<unsigned>('.') - '0';
constexpr unsigned kExponentValue = static_cast<unsigned>('e') - '0';

// A digit, "." or "-": a byte a plain number may run over.
bool IsNumberRunByte(char c) { return DigitValue(c) <= 9 || c == '.' || c == '-'; }

// Reads a plain number from cursor on and moves the cursor past it: [-]digits[.digits] with at
// most kMaxPlainDigits digits, nothing after it that would carry the token on and a mantissa up
// to kMaxExactMantissa. Leaves the cursor and returns false for any other token. The text must
// hold a byte that is no digit, "." or "-" at or after the cursor: every loop stops at it or
// before it, so each byte read lies inside the text. Inlined into every reader of numbers, whose
// cursor then stays in a register.
[[gnu::always_inline]] inline bool ReadPlainNumber(const char*& cursor, float& value) {
  const char* p = cursor;
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* const int_begin = p;
  std::uint32_t mantissa = 0;  // wraps only past kMaxPlainDigits digits, which are refused
  unsigned digit = 0;          // the value of the byte at p, above 9 for a byte that is no digit
  while ((digit = DigitValue(*p)) <= 9) {
    mantissa = mantissa * 10 + digit;
    ++p;
  }
  auto digits = static_cast<std::size_t>(p - int_begin);
  std::size_t fraction_digits = 0;
  if (digit == kPointValue) {
    const char* const frac_begin = ++p;
    while ((digit = DigitValue(*p)) <= 9) {
      mantissa = mantissa * 10 + digit;
      ++p;
    }
    fraction_digits = static_cast<std::size_t>(p - frac_begin);
    digits += fraction_digits;
  }
  // Past the digits a minus sign starts the next number; only "." or e would carry the token on.
  // The count of digits wraps when there is none.
  if (digit == kPointValue || digit == kExponentValue || digits - 1 >= kMaxPlainDigits ||
      mantissa > kMaxExactMantissa) {
    return false;
  }
  cursor = p;
  value = ExactValue(mantissa, fraction_digits, negative);
  return true;
}

// The first position from p on whose byte is not of the class what.
const char* SkipClass(const char* p, const char* last, std::uint8_t what) {
  while (p != last && Is(*p, what)) ++p;
  return p;
}

[[noreturn]] void RaiseConvertError(std::string_view token) {
  throw PathError(PathError::Kind::Convert,
                  "'" + std::string(token) + "' is not a valid floating point value");
}

// The token as a 32-bit float: [-]digits[.digits][e[-]digits], the decimal value rounded once to
// the nearest float. Raises the conversion error for any other token and the overflow error for a
// value past the 32-bit range; values below it become subnormal or 0.
float ConvertNumber(std::string_view token) {
  const std::size_t n = token.size();
  std::size_t i = 0;
  const bool negative = i < n && token[i] == '-';
  if (negative) ++i;
  const std::size_t int_begin = i;
  while (i < n && Is(token[i], kDigit)) ++i;
  const std::size_t int_end = i;
  std::size_t frac_begin = i;
  std::size_t frac_end = i;
  bool has_point = false;
  if (i < n && token[i] == '.') {
    has_point = true;
    frac_begin = ++i;
    while (i < n && Is(token[i], kDigit)) ++i;
    frac_end = i;
  }
  const bool has_digits = int_end > int_begin || frac_end > frac_begin;
  if (!has_digits && !has_point) RaiseConvertError(token);
  const std::size_t mantissa_end = i;

  std::int64_t exponent = 0;
  bool exponent_digits = false;
  if (i < n && token[i] == 'e') {
    ++i;
    const bool exponent_negative = i < n && token[i] == '-';
    if (exponent_negative) ++i;
    while (i < n && Is(token[i], kDigit)) {
      // Exponents stop at 500: a digit after that value is reached makes the token invalid.
      if (exponent >= 500) RaiseConvertError(token);
      exponent = exponent * 10 + (token[i] - '0');
      exponent_digits = true;
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != n) RaiseConvertError(token);

  if (!has_digits) return negative ? -0.0f : 0.0f;  // a lone "." reads as 0

  // Digits that make an integer a float holds exactly, and a power of ten up to 10^10, which is
  // exact too: one multiplication or division rounds the value correctly, as the full conversion
  // below would.
  std::uint64_t mantissa = 0;
  for (std::size_t k = int_begin; k < frac_end; ++k) {
    if (k != int_end) AppendDigit(mantissa, DigitValue(token[k]));  // int_end holds the decimal point
  }
  const std::int64_t scale = exponent - static_cast<std::int64_t>(frac_end - frac_begin);
  if (mantissa <= kMaxExactMantissa && scale >= -kMaxExactPower && scale <= kMaxExactPower) {
    if (scale <= 0) {
      return ExactValue(static_cast<std::uint32_t>(mantissa), static_cast<std::size_t>(-scale), negative);
    }
    const float magnitude = static_cast<float>(mantissa) * kExactPowers[static_cast<std::size_t>(scale)];
    return negative ? -magnitude : magnitude;
  }

  // An exponent without digits counts as 0 and is left out of the converted text.
  const std::size_t convert_end = exponent_digits ? n : mantissa_end;
  const char* const convert_last = token.data() + convert_end;
  float value = 0.0f;
  const auto result = std::from_chars(token.data(), convert_last, value);
  if (result.ec == std::errc() && result.ptr == convert_last) return value;
  if (result.ec != std::errc::result_out_of_range) RaiseConvertError(token);

  // Out of range: too large when the leading digit stands at or above the units place.
  std::int64_t magnitude = 0;
  bool found = false;
  for (std::size_t k = int_begin; k < int_end && !found; ++k) {
    if (token[k] != '0') {
      magnitude = static_cast<std::int64_t>(int_end - k) - 1;
      found = true;
    }
  }
  for (std::size_t k = frac_begin; k < frac_end && !found; ++k) {
    if (token[k] != '0') {
      magnitude = -static_cast<std::int64_t>(k - frac_begin) - 1;
      found = true;
    }
  }
  if (found && magnitude + exponent >= 0) RaiseFloatError(PathError::Kind::Overflow);
  return negative ? -0.0f : 0.0f;  // below the smallest subnormal
}

}  // namespace

void TPathParser::SkipBlanks() { pos_ = SkipClass(pos_, end_, kBlank); }

std::string_view TPathParser::ReadCommandLetters() {
  if (AtEnd()) return {};
  SkipBlanks();
  const char* const start = pos_;
  const char* p = start;
  while (p != end_ && Is(*p, kCommandChar)) ++p;
  pos_ = p;
  return {start, static_cast<std::size_t>(p - start)};
}

namespace {

// End of the number token that starts at start, as the grammar cuts it: number characters, and
// a minus sign where it opens the token or follows its exponent letter.
const char* NumberTokenEnd(const char* const start, const char* const end) {
  const char* p = start;
  while (p != end) {
    const char c = *p;
    if (c == '-') {
      // Elsewhere a minus sign starts the next number.
      if (p != start && p[-1] != 'e') break;
    } else if (!Is(c, kNumberChar)) {
      break;
    }
    ++p;
  }
  return p;
}

}  // namespace

bool ReadPlainPathNumber(const char*& cursor, float& value) { return ReadPlainNumber(cursor, value); }

float ReadAnyPathNumber(const char*& cursor, const char* end) {
  const char* const tokenEnd = NumberTokenEnd(cursor, end);
  const float value = ConvertNumber(std::string_view(cursor, static_cast<std::size_t>(tokenEnd - cursor)));
  cursor = tokenEnd;
  return value;
}

std::string_view TPathParser::ReadNumberText() {
  if (AtEnd()) return {};
  SkipBlanks();
  const char* const start = pos_;
  const char* const p = NumberTokenEnd(start, end_);
  pos_ = p;
  const std::string_view token(start, static_cast<std::size_t>(p - start));
  SkipBlanks();
  return token;
}

inline float TPathParser::ReadNumberFrom(const char*& cursor) {
  float value = 0.0f;
  if (cursor < fast_end_ && ReadPlainNumber(cursor, value)) return value;
  pos_ = cursor;
  value = ReadGeneralNumber();
  cursor = pos_;
  return value;
}

float TPathParser::ReadGeneralNumber() { return ConvertNumber(ReadNumberText()); }

float TPathParser::ReadNumber() {
  const char* p = SkipClass(pos_, end_, kBlank);
  const float value = ReadNumberFrom(p);
  pos_ = SkipClass(p, end_, kBlank);
  return value;
}

[[gnu::always_inline]] inline TPointF TPathParser::ReadPoint() {
  if (AtEnd()) return {};
  // The separators skipped around each number include the blanks its reading would skip.
  // Reading a number moves nothing but the position, so converting X before Y is read raises
  // the same error as reading both texts first: X's when it is bad.
  const char* p = SkipClass(pos_, end_, kSeparator);
  const float x = ReadNumberFrom(p);
  p = SkipClass(p, end_, kSeparator);
  const float y = ReadNumberFrom(p);
  pos_ = SkipClass(p, end_, kSeparator);
  return {x, y};
}

inline bool TPathParser::StartsNumber() const {
  if (AtEnd()) return false;
  const char c = *pos_;
  if (static_cast<unsigned char>(c) < 0x80) return c == '-' || Is(c, kDigit);
  // Nothing before the position was beyond ASCII, so a character's sequence starts here.
  return IsDecimalDigit(FirstCodeUnit(pos_, end_));
}

[[gnu::always_inline]] inline void TPathParser::Execute(char letter) {
  const Command& command = CommandOf(letter);
  TPathData& path = path_;
  const bool relative = command.relative;
  switch (command.shape) {
    case Shape::Points: {
      // A relative group is added to the current point once it is read, as MoveToRel and
      // LineToRel do. Groups after the first are lines.
      bool move = command.move;
      do {
        TPointF p = ReadPoint();
        if (relative) p = path.LastPoint() + p;
        if (move) {
          path.MoveTo(p);
        } else {
          path.LineTo(p);
        }
        move = false;
      } while (StartsNumber());
      break;
    }
    case Shape::Number: {
      const float value = ReadNumber();
      if (command.vertical && relative) {
        path.VLineToRel(value);
      } else if (command.vertical) {
        path.VLineTo(value);
      } else if (relative) {
        path.HLineToRel(value);
      } else {
        path.HLineTo(value);
      }
      break;
    }
    case Shape::Curve:
      do {
        TPointF points[3];  // two control points and the end
        for (TPointF& point : points) point = ReadPoint();
        if (relative) {
          path.CurveToRel(points[0], points[1], points[2]);
        } else {
          path.CurveTo(points[0], points[1], points[2]);
        }
      } while (StartsNumber());
      break;
    case Shape::Smooth:
      do {
        TPointF points[2];  // the second control point and the end
        for (TPointF& point : points) point = ReadPoint();
        if (relative) {
          path.SmoothCurveToRel(points[0], points[1]);
        } else {
          path.SmoothCurveTo(points[0], points[1]);
        }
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
      if (relative) end = start + end;
      path.AddEndpointArc(start, radii, angle, flags.X == 1.0f, flags.Y == 1.0f, end);
      break;
    }
    case Shape::Close:
      path.ClosePath();
      break;
  }
}

void TPathParser::Parse(std::string_view utf8_text) {
  pos_ = utf8_text.data();
  end_ = pos_ + utf8_text.size();
  fast_end_ = end_;
  while (fast_end_ != pos_ && IsNumberRunByte(fast_end_[-1])) --fast_end_;
  path_.FPathData.clear();
  // A first guess at the room: a usual entry takes eight bytes of text or more, and a denser
  // text grows the room as it goes.
  path_.FPathData.reserve(utf8_text.size() / 8);
  const char* last_pos = nullptr;  // no cycle has run yet; an empty text never enters the loop
  char prev = 0;                   // the command executed last; 0 before the first
  while (pos_ != end_ && pos_ != last_pos) {
    last_pos = pos_;
    std::string_view run = ReadCommandLetters();
    // No letter here: the previous command reads the text at this position again.
    const char repeated = prev;
    if (run.empty() && repeated != 0) run = std::string_view(&repeated, 1);
    for (const char letter : run) {
      Execute(letter);
      prev = letter;
    }
  }
  path_.NotifyChanged(true);
}

}  // namespace px2dspx
