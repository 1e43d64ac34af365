// Lookup of a name in a fixed list ignoring ASCII case, by hashing instead of a walk over the list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "vocabulary/ascii_text.h"

namespace px2dspx {

// Hash of a name with its ASCII letters folded, so that names equal ignoring case hash alike.
// Only the length and three letters are mixed: enough to spread the names of a short list, and
// as quick for a long name as for a short one.
constexpr std::uint32_t FoldedNameHash(std::string_view name) {
  const std::size_t n = name.size();
  if (n == 0) return 0;
  const auto letter = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(FoldAscii(name[i])));
  };
  std::uint32_t hash = static_cast<std::uint32_t>(n) * 0x9E3779B1u;
  hash ^= letter(0) * 0x85EBCA6Bu;
  hash ^= letter(n - 1) * 0xC2B2AE35u;
  hash ^= letter(n / 2) * 0x27D4EB2Fu;
  return hash ^ (hash >> 15);
}

// Four or eight bytes of a name from position at on, as one little-endian word.
template <std::size_t Width>
constexpr std::uint64_t RawNameWord(std::string_view name, std::size_t at) {
  if (!std::is_constant_evaluated()) {
    if constexpr (Width == 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, name.data() + at, sizeof word);
      return word;
    } else {
      std::uint32_t word = 0;
      std::memcpy(&word, name.data() + at, sizeof word);
      return word;
    }
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < Width; ++i) {
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[at + i])) << (8 * i);
  }
  return word;
}

// Hash of a name's bytes as written: its first and last eight (or four) bytes, all of a shorter
// name, and its length. No letter is folded, so it serves lookups of the exact spelling, which
// take a few loads where folding takes a step per letter.
// A non-zero seed gives another hash of the same kind, for finding one that spreads a fixed list
// without two names sharing a slot.
constexpr std::uint64_t RawNameHash(std::string_view name, std::uint64_t seed = 0) {
  const std::size_t n = name.size();
  std::uint64_t word = 0;
  if (n >= 8) {
    word = RawNameWord<8>(name, 0) ^ (RawNameWord<8>(name, n - 8) * 0x9E3779B97F4A7C15u);
  } else if (n >= 4) {
    word = RawNameWord<4>(name, 0) | (RawNameWord<4>(name, n - 4) << 32);
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      word |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    }
  }
  word ^= n ^ (seed * 0xD6E8FEB86659FD93u);
  // Mixed so that the low bits a table keeps depend on every byte.
  word ^= word >> 33;
  word *= 0xFF51AFD7ED558CCDu;
  word ^= word >> 33;
  word *= 0xC4CEB9FE1A85EC53u;
  return word ^ (word >> 33);
}

// Open-addressed table of the positions of the entries of a list of fewer than Slots names. Find
// answers what a walk from the start of the list comparing ignoring ASCII case would: the position
// of the first entry equal to the name, or -1. The list itself is passed to every call and must be
// the one the index was built from.
template <std::size_t Slots>
class NameIndex {
  static_assert(Slots > 0 && (Slots & (Slots - 1)) == 0, "the slot count is a power of two");
  static_assert(Slots <= 65536, "positions are kept in 16 bits");

 public:
  template <typename Names>
  constexpr explicit NameIndex(const Names& names) {
    if (names.size() >= Slots) throw std::length_error("name index too small for its list");
    for (std::size_t i = 0; i < names.size(); ++i) Insert(names, i);
    for (std::size_t i = 0; i < names.size(); ++i) InsertExact(names, i);
  }

  template <typename Names>
  constexpr int Find(const Names& names, std::string_view name) const {
    // Names are nearly always spelled as in the list: that spelling is looked up first, and
    // only another one is folded.
    if (!std::is_constant_evaluated()) {
      for (std::size_t slot = RawNameHash(name) & kMask;; slot = (slot + 1) & kMask) {
        const std::uint16_t entry = exact_[slot];
        if (entry == 0) break;
        if (SameBytes(names[entry - 1], name)) return answer_[entry - 1];
      }
    }
    return FindFolded(names, name);
  }

 private:
  static constexpr std::size_t kMask = Slots - 1;

  template <typename Names>
  constexpr int FindFolded(const Names& names, std::string_view name) const {
    for (std::size_t slot = FoldedNameHash(name) & kMask;; slot = (slot + 1) & kMask) {
      const std::uint16_t entry = slots_[slot];
      if (entry == 0) return -1;
      if (SameText(names[entry - 1], name)) return entry - 1;
    }
  }

  template <typename Names>
  constexpr void Insert(const Names& names, std::size_t position) {
    const std::string_view name = names[position];
    for (std::size_t slot = FoldedNameHash(name) & kMask;; slot = (slot + 1) & kMask) {
      if (slots_[slot] == 0) {
        slots_[slot] = static_cast<std::uint16_t>(position + 1);
        return;
      }
      // An earlier entry of the same name keeps the slot: the first one wins every lookup.
      if (SameText(names[slots_[slot] - 1], name)) return;
    }
  }

  // Files the exact spelling of entry position with the answer the folded lookup gives for it
  // (an earlier entry equal ignoring case wins), so both lookups always agree.
  template <typename Names>
  constexpr void InsertExact(const Names& names, std::size_t position) {
    const std::string_view name = names[position];
    answer_[position] = static_cast<std::uint16_t>(FindFolded(names, name));
    for (std::size_t slot = RawNameHash(name) & kMask;; slot = (slot + 1) & kMask) {
      if (exact_[slot] == 0) {
        exact_[slot] = static_cast<std::uint16_t>(position + 1);
        return;
      }
      // The same spelling again: the earlier entry keeps the slot.
      if (names[exact_[slot] - 1] == name) return;
    }
  }

  // Position + 1 of an entry, 0 for a free slot.
  std::array<std::uint16_t, Slots> slots_{};
  // The same by exact spelling: position + 1 of the entry spelled so, and for each position the
  // answer of the folded lookup.
  std::array<std::uint16_t, Slots> exact_{};
  std::array<std::uint16_t, Slots> answer_{};
};

}  // namespace px2dspx
