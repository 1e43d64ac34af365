// Runs of template bytes: values placed at named fields of the layout, checked when compiled.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "legacy/record_layout.h"

namespace px2dspx::template_runs {

// One run of template bytes from an offset: raw bytes, or a text written without its NUL.
struct Run {
  constexpr Run() : offset(0) {}
  constexpr Run(std::uint16_t at, std::initializer_list<std::uint8_t> values) : offset(at) {
    for (const std::uint8_t value : values) bytes[count++] = value;
  }
  constexpr Run(std::uint16_t at, const char* text) : offset(at) {
    while (*text != '\0') bytes[count++] = static_cast<std::uint8_t>(*text++);
  }
  std::uint16_t offset;
  std::array<std::uint8_t, 24> bytes{};
  std::size_t count = 0;
};

// A list of runs: a whole constant array of them, or none.
struct Runs {
  constexpr Runs() : first(nullptr), count(0) {}
  template <std::size_t N>
  constexpr Runs(const Run (&runs)[N])
      : first(runs), count(N) {}  // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  constexpr Runs(const std::array<Run, N>& runs)
      : first(runs.data()), count(N) {}  // NOLINT(google-explicit-constructor)
  constexpr const Run* begin() const { return first; }
  constexpr const Run* end() const { return first + count; }
  const Run* first;
  std::size_t count;
};

// Colour values of the templates: red in the low byte.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kSilver = 0xC0C0C0;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kBlue = 0xFF0000;

// Runs that hold one value in one field of the layout; a value that does not suit its field
// fails the build.
constexpr Run U8At(const Field& field, std::uint8_t value) {
  if (field.width != 1) throw std::logic_error("not a one-byte field");
  return Run(static_cast<std::uint16_t>(field.offset), {value});
}

constexpr Run U16At(const Field& field, std::uint16_t value) {
  if (field.width != 2) throw std::logic_error("not a two-byte field");
  return Run(static_cast<std::uint16_t>(field.offset),
             {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

constexpr Run U24At(const Field& field, std::uint32_t value) {
  if (field.width != 3) throw std::logic_error("not a three-byte field");
  return Run(static_cast<std::uint16_t>(field.offset),
             {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value >> 16)});
}

constexpr Run U32At(const Field& field, std::uint32_t value) {
  if (field.width != 4) throw std::logic_error("not a four-byte field");
  return Run(static_cast<std::uint16_t>(field.offset),
             {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

constexpr Run F64At(const Field& field, double value) {
  if (field.width != 8) throw std::logic_error("not an eight-byte field");
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Run run(static_cast<std::uint16_t>(field.offset), {});
  for (std::size_t i = 0; i < 8; ++i)
    run.bytes[run.count++] = static_cast<std::uint8_t>(bits >> (8 * i));
  return run;
}

// A text without its NUL; the NUL must fit the field too.
constexpr Run TextAt(const Field& field, const char* text) {
  const Run run(static_cast<std::uint16_t>(field.offset), text);
  if (run.count >= field.width) throw std::logic_error("text too long for its field");
  return run;
}

}  // namespace px2dspx::template_runs
