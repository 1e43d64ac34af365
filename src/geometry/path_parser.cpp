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
  Points,  // one point per group: a move or a line for the first group, a line for each further one
  Number,  // one number: a horizontal or a vertical line
  Curve,   // three points per group, a curve for every group
  Smooth,  // two points per group, a smooth curve for every group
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
  Blank = 1,        // blank, tab, line feed, carriage return
  Separator = 2,    // a blank or a comma: between the two numbers of a point and around points
  CommandChar = 4,  // one of the twenty command letters
  Digit = 8,        // 0 to 9
  NumberChar = 16,  // a digit, "." or e; the minus sign is judged by its place in the token
};

constexpr std::array<std::uint8_t, 256> kCharClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (const char c : {' ', '\t', '\n', '\r'})
    classes[static_cast<unsigned char>(c)] |= Blank | Separator;
  classes[static_cast<unsigned char>(',')] |= Separator;
  for (const Command& command : kCommands) {
    classes[static_cast<unsigned char>(command.letter)] |= CommandChar;
  }
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<unsigned char>(c)] |= Digit | NumberChar;
  classes[static_cast<unsigned char>('.')] |= NumberChar;
  classes[static_cast<unsigned char>('e')] |= NumberChar;
  return classes;
}();

bool Is(char c, std::uint8_t what) {
  return (kCharClasses[static_cast<unsigned char>(c)] & what) != 0;
}

// The row of a command letter (only letters the reader took as commands come here).
const Command& CommandOf(char letter) {
  return kCommands[kCommandRows[static_cast<unsigned char>(letter)]];
}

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
constexpr std::array<float, kMaxExactPower + 1> kExactPowers = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                                1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The value of a digit character; above 9 for any other character.
unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// digits / 10^fractionDigits for a mantissa and a power of ten that floats hold exactly: one
// division rounds the decimal value correctly to the nearest float, as the full conversion would.
float ExactValue(std::uint32_t mantissa, std::size_t fractionDigits, bool negative) {
  const auto digits = static_cast<float>(mantissa);
  const float magnitude = fractionDigits > 0 ? digits / kExactPowers[fractionDigits] : digits;
  return negative ? -magnitude : magnitude;
}

// The first position from p on whose byte is not of the class what.
const char* SkipClass(const char* p, const char* last, std::uint8_t what) {
  while (p != last && Is(*p, what)) ++p;
  return p;
}

// End of the number token that starts at start, as the grammar cuts it: number characters, and
// a minus sign where it opens the token or follows its exponent letter.
const char* NumberTokenEnd(const char* const start, const char* const end) {
  const char* p = start;
  while (p != end) {
    const char c = *p;
    if (c == '-') {
      // Elsewhere a minus sign starts the next number.
      if (p != start && p[-1] != 'e') break;
    } else if (!Is(c, NumberChar)) {
      break;
    }
    ++p;
  }
  return p;
}

// Raises the conversion error of the number token that starts at start.
[[noreturn, gnu::noinline]] void RaiseConvertError(const char* start, const char* end) {
  const std::string_view token(start, static_cast<std::size_t>(NumberTokenEnd(start, end) - start));
  throw PathError(PathError::Kind::Convert,
                  "'" + std::string(token) + "' is not a valid floating point value");
}

// The value of a token beyond the exact reading: number is its text up to the end of its
// mantissa or, when its exponent has digits, of its exponent, and tokenEnd the end of the
// token. The full conversion, and past the float range the overflow error for a value too large,
// 0 for one too small.
[[gnu::noinline]] float RoundedValue(std::string_view number, const char* tokenEnd,
                                     std::int64_t exponent) {
  float value = 0.0f;
  const char* const first = number.data();
  const char* const last = first + number.size();
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc() && result.ptr == last) return value;
  if (result.ec != std::errc::result_out_of_range) RaiseConvertError(first, tokenEnd);

  // Out of range: too large when the leading digit stands at or above the units place.
  const bool negative = *first == '-';
  const char* const intBegin = first + (negative ? 1 : 0);
  const char* const intEnd = std::find_if(intBegin, last, [](char c) { return DigitValue(c) > 9; });
  const char* const fracBegin = intEnd != last && *intEnd == '.' ? intEnd + 1 : intEnd;
  const char* const fracEnd =
      std::find_if(fracBegin, last, [](char c) { return DigitValue(c) > 9; });
  std::int64_t magnitude = 0;
  bool found = false;
  for (const char* k = intBegin; k < intEnd && !found; ++k) {
    if (*k != '0') {
      magnitude = static_cast<std::int64_t>(intEnd - k) - 1;
      found = true;
    }
  }
  for (const char* k = fracBegin; k < fracEnd && !found; ++k) {
    if (*k != '0') {
      magnitude = -static_cast<std::int64_t>(k - fracBegin) - 1;
      found = true;
    }
  }
  if (found && magnitude + exponent >= 0) RaiseFloatError(PathError::Kind::Overflow);
  return negative ? -0.0f : 0.0f;  // below the smallest subnormal
}

// Most digits a 32-bit mantissa holds whatever they are.
constexpr std::size_t kMaxMantissaDigits = 9;

// A number token's value and its end.
struct NumberRead {
  const char* end = nullptr;
  float value = 0.0f;
};

// Finishes the reading of the number token that starts at start, before end, once its mantissa
// has been read up to p: digits decimal digits of which fractionDigits follow the decimal point,
// whose value is mantissa when there are at most kMaxMantissaDigits of them. Reads the exponent
// and converts the token (see ReadNumberToken). Out of line: a page's numbers seldom get here.
[[gnu::noinline]] NumberRead FinishNumber(const char* start, const char* p, const char* end,
                                          std::uint32_t mantissa, std::size_t digits,
                                          std::size_t fractionDigits) {
  const bool negative = start != end && *start == '-';
  const bool hasPoint = static_cast<std::size_t>(p - start) != digits + (negative ? 1 : 0);
  const char* const mantissaEnd = p;
  std::int64_t exponent = 0;
  bool exponentDigits = false;
  if (p != end && *p == 'e') {
    ++p;
    const bool exponentNegative = p != end && *p == '-';
    if (exponentNegative) ++p;
    unsigned digit = 0;
    while (p != end && (digit = DigitValue(*p)) <= 9) {
      // Exponents stop at 500: a digit after that value is reached makes the token invalid.
      if (exponent >= 500) RaiseConvertError(start, end);
      exponent = exponent * 10 + digit;
      exponentDigits = true;
      ++p;
    }
    if (exponentNegative) exponent = -exponent;
  }
  // Past the exponent a minus sign starts the next number; another number character would carry
  // the token on.
  if ((p != end && Is(*p, NumberChar)) || (digits == 0 && !hasPoint)) RaiseConvertError(start, end);
  if (digits == 0) return {p, negative ? -0.0f : 0.0f};  // a lone "." reads as 0

  // Digits that make an integer a float holds exactly, and a power of ten up to 10^10, which is
  // exact too: one multiplication or division rounds the value correctly, as the full conversion
  // would.
  const std::int64_t scale = exponent - static_cast<std::int64_t>(fractionDigits);
  if (digits <= kMaxMantissaDigits && mantissa <= kMaxExactMantissa && scale >= -kMaxExactPower &&
      scale <= kMaxExactPower) {
    if (scale <= 0) return {p, ExactValue(mantissa, static_cast<std::size_t>(-scale), negative)};
    const float magnitude =
        static_cast<float>(mantissa) * kExactPowers[static_cast<std::size_t>(scale)];
    return {p, negative ? -magnitude : magnitude};
  }
  // An exponent without digits is left out of the converted text.
  const char* const numberEnd = exponentDigits ? p : mantissaEnd;
  return {p, RoundedValue(std::string_view(start, static_cast<std::size_t>(numberEnd - start)), p,
                          exponent)};
}

// Reads the number token at cursor, before end, and moves the cursor past it. The token is what
// the grammar cuts: [-]digits[.digits][e[-]digits], the decimal value rounded once to the nearest
// float. A token of any other form (one that goes on with a second "." or e, or holds neither a
// digit nor the decimal point) raises the conversion error, a value past the 32-bit range the
// overflow error; values below it become subnormal or 0. An exponent without digits counts as 0,
// a lone "." reads as 0. The mantissa is read here, inlined into every reader of numbers; a token
// that goes on past it, or one of no digit, of more than kMaxMantissaDigits digits or past
// kMaxExactMantissa, is finished by FinishNumber.
[[gnu::always_inline]] inline float ReadNumberToken(const char*& cursor, const char* const end) {
  const char* const start = cursor;
  const char* p = start;
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  const char* const intBegin = p;
  std::uint32_t mantissa = 0;  // wraps only past kMaxMantissaDigits digits
  unsigned digit = 0;
  while (p != end && (digit = DigitValue(*p)) <= 9) {
    mantissa = mantissa * 10 + digit;
    ++p;
  }
  auto digits = static_cast<std::size_t>(p - intBegin);
  std::size_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fracBegin = ++p;
    while (p != end && (digit = DigitValue(*p)) <= 9) {
      mantissa = mantissa * 10 + digit;
      ++p;
    }
    fractionDigits = static_cast<std::size_t>(p - fracBegin);
    digits += fractionDigits;
  }
  // The count of digits wraps when there is none.
  if ((p != end && Is(*p, NumberChar)) || digits - 1 >= kMaxMantissaDigits ||
      mantissa > kMaxExactMantissa) {
    const NumberRead read = FinishNumber(start, p, end, mantissa, digits, fractionDigits);
    cursor = read.end;
    return read.value;
  }
  cursor = p;
  return ExactValue(mantissa, fractionDigits, negative);
}

}  // namespace

void TPathParser::SkipBlanks() { pos_ = SkipClass(pos_, end_, Blank); }

std::string_view TPathParser::ReadCommandLetters() {
  if (AtEnd()) return {};
  SkipBlanks();
  const char* const start = pos_;
  const char* p = start;
  while (p != end_ && Is(*p, CommandChar)) ++p;
  pos_ = p;
  return {start, static_cast<std::size_t>(p - start)};
}

float ReadPathNumber(const char*& cursor, const char* end) { return ReadNumberToken(cursor, end); }

[[gnu::always_inline]] inline float TPathParser::ReadNumberFrom(const char*& cursor) {
  return ReadNumberToken(cursor, end_);
}

[[gnu::always_inline]] inline float TPathParser::ReadNumber() {
  const char* p = SkipClass(pos_, end_, Blank);
  const float value = ReadNumberFrom(p);
  pos_ = SkipClass(p, end_, Blank);
  return value;
}

[[gnu::always_inline]] inline TPointF TPathParser::ReadPoint() {
  if (AtEnd()) return {};
  // The separators skipped around each number include the blanks its reading would skip.
  // Reading a number moves nothing but the position, so converting X before Y is read raises
  // the same error as reading both texts first: X's when it is bad.
  const char* p = SkipClass(pos_, end_, Separator);
  const float x = ReadNumberFrom(p);
  p = SkipClass(p, end_, Separator);
  const float y = ReadNumberFrom(p);
  pos_ = SkipClass(p, end_, Separator);
  return {x, y};
}

inline bool TPathParser::StartsNumber() const {
  if (AtEnd()) return false;
  const char c = *pos_;
  if (static_cast<unsigned char>(c) < 0x80) return c == '-' || Is(c, Digit);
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

void TPathParser::Parse(std::string_view utf8Text) {
  pos_ = utf8Text.data();
  end_ = pos_ + utf8Text.size();
  path_.FPathData.clear();
  // A first guess at the room: a usual entry takes eight bytes of text or more, and a denser
  // text grows the room as it goes.
  path_.FPathData.reserve(utf8Text.size() / 8);
  const char* lastPos = nullptr;  // no cycle has run yet; an empty text never enters the loop
  char prev = 0;                  // the command executed last; 0 before the first
  while (pos_ != end_ && pos_ != lastPos) {
    lastPos = pos_;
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
