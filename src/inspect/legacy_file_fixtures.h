// Test support: legacy files assembled byte by byte from the documented layouts of the header,
// the record templates, the string-object entries and the end marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx::fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& b, std::size_t at, std::uint8_t v) { b.at(at) = v; }
inline void PutU16(Bytes& b, std::size_t at, std::uint16_t v) {
  b.at(at) = static_cast<std::uint8_t>(v);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutRun(Bytes& b, std::size_t at, std::initializer_list<std::uint8_t> run) {
  for (const std::uint8_t v : run) b.at(at++) = v;
}
// Text bytes without their NUL, as the templates hold them.
inline void PutChars(Bytes& b, std::size_t at, std::string_view text) {
  for (const char c : text) b.at(at++) = static_cast<std::uint8_t>(c);
}

// The header of a converted page: the template (zero except 0 = 394, 374 = 394, 376 = 8,
// 378 = 600, 380 = 480, 382 = FF FF FF 00, 386 = 1) with 2 at 370 and mode 0 (colour only).
inline Bytes Header() {
  Bytes h(394, 0);
  PutU16(h, 0, 394);
  PutU8(h, 370, 2);
  PutU16(h, 374, 394);
  PutU16(h, 376, 8);
  PutU16(h, 378, 600);
  PutU16(h, 380, 480);
  PutRun(h, 382, {0xFF, 0xFF, 0xFF, 0x00});
  PutU16(h, 386, 1);
  PutU32(h, 388, 394);
  return h;
}

// Per-template values of the common part.
struct TemplateValues {
  std::size_t size;
  std::int16_t left, top, width, height;
  std::uint8_t code10, code11;
  std::uint8_t priority;
  std::uint8_t device[3];
  std::uint8_t menus;
  std::string_view face;
};

inline constexpr TemplateValues kTextTemplate{
    120, 4, 6, 72, 14, 0x01, 0x06, 8, {0x01, 0, 0}, 6, "ms sans serif"};
inline constexpr TemplateValues kTrendLogTemplate{
    127, 161, 158, 400, 250, 0x13, 0x20, 0, {0x6F, 0, 0}, 6, "ms sans serif"};
inline constexpr TemplateValues kReadOnlyTemplate{
    301, 6, 6, 72, 14, 0x01, 0x01, 0, {0x01, 0, 0}, 6, "ms sans serif"};
inline constexpr TemplateValues kTwoStateTemplate{
    752, 226, 213, 32, 32, 0x08, 0x01, 0, {0xFF, 0, 0}, 2, "ms sans serif"};
inline constexpr TemplateValues kOmniTemplate{558,  113, 103,          220, 149,    0x12,
                                              0x01, 0,   {0x6F, 0, 0}, 6,   "Arial"};
inline constexpr TemplateValues kLaunchTemplate{120,  127, 61,           72, 20,     0x04,
                                                0x1D, 8,   {0x6F, 0, 0}, 6,  "Arial"};
inline constexpr TemplateValues kNavTemplate{
    158, 126, 132, 72, 20, 0x04, 0x1F, 8, {0xED, 0x8A, 0x01}, 6, "ms sans serif"};

// A record template: the bytes every template shares (12 = 00 0E, 20 = FF FF FF 00, 24 = FF,
// 33 = 02 00, 39 = 0x55, 45 = F4 FF, 96 = 0x80) and the kind's own.
inline Bytes Template(const TemplateValues& t) {
  Bytes r(t.size, 0);
  PutU16(r, 0, static_cast<std::uint16_t>(t.size));
  PutU16(r, 2, static_cast<std::uint16_t>(t.left));
  PutU16(r, 4, static_cast<std::uint16_t>(t.top));
  PutU16(r, 6, static_cast<std::uint16_t>(t.width));
  PutU16(r, 8, static_cast<std::uint16_t>(t.height));
  PutRun(r, 10, {t.code10, t.code11});
  PutRun(r, 12, {0x00, 0x0E});
  PutRun(r, 20, {0xFF, 0xFF, 0xFF, 0x00});
  PutU8(r, 24, 0xFF);
  PutU8(r, 28, t.priority);
  PutRun(r, 29, {t.device[0], t.device[1], t.device[2]});
  PutRun(r, 33, {0x02, 0x00});
  PutU8(r, 39, 0x55);
  PutRun(r, 45, {0xF4, 0xFF});
  PutChars(r, 55, t.face);
  PutU8(r, 95, t.menus);
  PutU8(r, 96, 0x80);
  return r;
}

// A label: the text template with the text and its NUL from 119; the record grows with it.
inline Bytes TextRecord(std::string_view text) {
  Bytes r = Template(kTextTemplate);
  r.resize(120 + text.size());
  PutChars(r, 119, text);
  PutU16(r, 0, static_cast<std::uint16_t>(r.size()));
  return r;
}

// A read-only value as its template holds it: factor 1.0, precision 1, the three state texts.
inline Bytes ReadOnlyRecord() {
  Bytes r = Template(kReadOnlyTemplate);
  PutRun(r, 125, {0xF0, 0x3F, 0x01});
  PutChars(r, 137, "Active");
  PutChars(r, 177, "Inactive");
  PutChars(r, 217, "NULL");
  return r;
}

// A navigation button with its caption; the template keeps "Corvane" and "Standard".
inline Bytes NavButtonRecord(std::string_view caption) {
  Bytes r = Template(kNavTemplate);
  PutChars(r, 121, "Corvane");
  PutChars(r, 137, "Standard");
  r.resize(158 + caption.size());
  PutChars(r, 157, caption);
  PutU16(r, 0, static_cast<std::uint16_t>(r.size()));
  return r;
}

// One string-object entry: type, record, size and the text bytes (NUL included by the caller).
struct StringEntry {
  std::uint16_t type;
  std::uint16_t record;
  std::string text;
};

// Header, records, string objects and the end marker, with the count at 372 and the string
// area's offset at 388 filled in.
inline Bytes File(const std::vector<Bytes>& records, const std::vector<StringEntry>& strings = {}) {
  Bytes file = Header();
  for (const Bytes& r : records) file.insert(file.end(), r.begin(), r.end());
  const auto area = static_cast<std::uint32_t>(file.size());
  for (const StringEntry& s : strings) {
    const std::size_t at = file.size();
    file.resize(at + 8 + s.text.size());
    PutU16(file, at, s.type);
    PutU16(file, at + 2, s.record);
    PutU32(file, at + 4, static_cast<std::uint32_t>(s.text.size()));
    PutChars(file, at + 8, s.text);
  }
  file.push_back(0xFF);
  file.push_back(0xFF);
  PutU16(file, 372, static_cast<std::uint16_t>(records.size()));
  PutU32(file, 388, area);
  return file;
}

// Header, the records' bytes as they are, the string-object area and the end marker, with the
// given count at 372 and the string area's offset at 388: for files whose records need not be
// whole or counted right.
inline Bytes Framed(std::uint16_t count, const Bytes& records, const Bytes& strings = {}) {
  Bytes file = Header();
  file.insert(file.end(), records.begin(), records.end());
  const auto area = static_cast<std::uint32_t>(file.size());
  file.insert(file.end(), strings.begin(), strings.end());
  file.push_back(0xFF);
  file.push_back(0xFF);
  PutU16(file, 372, count);
  PutU32(file, 388, area);
  return file;
}

// The bytes of unit, count times over.
inline Bytes Repeated(const Bytes& unit, std::size_t count) {
  Bytes bytes;
  bytes.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), unit.begin(), unit.end());
  return bytes;
}

// The trend-log page: one 127-byte record and the entry type 5, record 0, "abcd" and NUL.
inline Bytes TrendLogFile() {
  return File({Template(kTrendLogTemplate)}, {{5, 0, std::string("abcd\0", 5)}});
}

}  // namespace px2dspx::fixtures
