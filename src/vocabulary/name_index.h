// Lookup of a name in a fixed list ignoring ASCII case, by hashing instead of a walk over the list.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "vocabulary/ascii_text.h"
#include "vocabulary/byte_words.h"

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
      return LoadWord(name.data() + at);
    } else {
      return LoadHalfWord(name.data() + at);
    }
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < Width; ++i) {
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[at + i])) << (8 * i);
  }
  return word;
}

// The bytes of a name of at most kLongestSpelling bytes as little-endian words, for comparing
// a spelling a word or three at a time: bytes 0..7 (fewer, zero-filled, for a shorter name),
// bytes 8..15 when the name is longer than 16, and the last eight when it is longer than 8.
// The words not named are zero, so two names are spelled alike exactly when all four fields are
// equal.
struct SpelledName {
  std::uint64_t head = 0;
  std::uint64_t middle = 0;
  std::uint64_t tail = 0;
  std::uint64_t size = 0;

  friend constexpr bool operator==(const SpelledName&, const SpelledName&) = default;
};

// Longest name a SpelledName holds.
inline constexpr std::size_t kLongestSpelling = 24;

// The low n bytes of a word set, for n up to 8.
inline constexpr std::array<std::uint64_t, 9> kLowBytesMask = {0,
                                                               0xFF,
                                                               0xFFFF,
                                                               0xFFFFFF,
                                                               0xFFFFFFFF,
                                                               0xFFFFFFFFFF,
                                                               0xFFFFFFFFFFFF,
                                                               0xFFFFFFFFFFFFFF,
                                                               ~std::uint64_t{0}};

// The first n bytes of text (n at most kLongestSpelling and text.size()) as a SpelledName. The
// bytes of text after them may be read too: a short name followed by other text, such as an
// attribute's name by its value, then takes one load.
constexpr SpelledName SpellName(std::string_view text, std::size_t n) {
  SpelledName spelled;
  spelled.size = n;
  if (n >= 8) {
    spelled.head = RawNameWord<8>(text, 0);
    if (n > 8) spelled.tail = RawNameWord<8>(text, n - 8);
    if (n > 16) spelled.middle = RawNameWord<8>(text, 8);
  } else if (text.size() >= 8) {
    // The bytes past the name are masked off.
    spelled.head = RawNameWord<8>(text, 0) & kLowBytesMask[n];
  } else if (n >= 4) {
    // Two overlapping loads; the bytes they share are the same.
    spelled.head = RawNameWord<4>(text, 0) | (RawNameWord<4>(text, n - 4) << (8 * (n - 4)));
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      spelled.head |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    }
  }
  return spelled;
}

// Slot of a spelled name in a table of 2^bits slots: one multiply-shift of its words mixed, with
// a multiplier chosen per table.
constexpr std::size_t SpellingSlot(const SpelledName& spelled, std::uint64_t multiplier,
                                   unsigned bits) {
  const std::uint64_t mixed =
      spelled.head ^ std::rotl(spelled.tail, 21) ^ std::rotl(spelled.middle, 42) ^ spelled.size;
  return static_cast<std::size_t>((mixed * multiplier) >> (64 - bits));
}

// The exact spellings of a fixed list of fewer than 255 names, each with a slot of its own in a
// table of 2^Bits slots (the multiplier is searched for when the table is built, so one slot and
// one comparison answer every lookup). Find gives the position of the first entry spelled
// exactly as the name, or -1; a name spelled otherwise, or longer than kLongestSpelling, is
// never found.
template <std::size_t Count, unsigned Bits>
class SpellingTable {
  static_assert(Count < 255, "positions are kept in a byte");
  static_assert(Bits >= 1 && Bits <= 16, "a table of at most 65536 slots");
  static constexpr std::size_t kSlots = std::size_t{1} << Bits;
  static_assert(Count * 4 <= kSlots, "room enough for a multiplier to be found soon");
  // A free slot holds this position, whose spelling has a size no name has.
  static constexpr std::uint8_t kFree = static_cast<std::uint8_t>(Count);

 public:
  constexpr explicit SpellingTable(const std::array<std::string_view, Count>& names)
      : SpellingTable(SpellingsOf(names)) {}
  // The table of the given spellings, in place of the names' own.
  constexpr explicit SpellingTable(const std::array<SpelledName, Count>& spellings) {
    for (std::size_t i = 0; i < Count; ++i) Store(i, spellings[i]);
    Store(Count, SpelledName{0, 0, 0, ~std::uint64_t{0}});
    // Multipliers are tried in turn until no two different spellings share a slot; a later
    // entry spelled as an earlier one is left out, so the first one is found.
    for (std::uint64_t trial = 0;; ++trial) {
      multiplier_ = ((trial * 0x9E3779B97F4A7C16u) ^ 0xD6E8FEB86659FD93u) | 1u;
      slots_.fill(kFree);
      bool shared = false;
      for (std::size_t i = 0; i < Count && !shared; ++i) {
        const SpelledName spelled = Spelling(i);
        std::uint8_t& slot = slots_[SpellingSlot(spelled, multiplier_, Bits)];
        if (slot == kFree) {
          slot = static_cast<std::uint8_t>(i);
        } else {
          shared = !(Spelling(slot) == spelled);
        }
      }
      if (!shared) return;
    }
  }

  // Position of the first entry spelled as the name; -1 when none is.
  constexpr int Find(const SpelledName& spelled) const {
    const std::uint8_t position = slots_[SpellingSlot(spelled, multiplier_, Bits)];
    return Spelling(position) == spelled ? position : -1;
  }
  constexpr int Find(std::string_view name) const {
    if (name.size() > kLongestSpelling) return -1;
    return Find(SpellName(name, name.size()));
  }
  // Find for the name made of the first n bytes of text, which may be read past them (see
  // SpellName). The usual names, of at least 8 readable bytes, are spelled and compared here in
  // a few steps: a spelling in the table of the name's size has its zero words where the name
  // has them, so only the others are compared.
  constexpr int FindIn(std::string_view text, std::size_t n) const {
    if (n <= 8 && text.size() >= 8) {
      const std::uint64_t head = RawNameWord<8>(text, 0) & kLowBytesMask[n];
      const std::uint8_t position = slots_[SlotOf(head ^ n)];
      return heads_[position] == head && sizes_[position] == n ? position : -1;
    }
    if (n > 8 && n <= 16) {
      const std::uint64_t head = RawNameWord<8>(text, 0);
      const std::uint64_t tail = RawNameWord<8>(text, n - 8);
      const std::uint8_t position = slots_[SlotOf(head ^ std::rotl(tail, 21) ^ n)];
      return heads_[position] == head && tails_[position] == tail && sizes_[position] == n
                 ? position
                 : -1;
    }
    if (n > 16 && n <= kLongestSpelling) {
      const std::uint64_t head = RawNameWord<8>(text, 0);
      const std::uint64_t middle = RawNameWord<8>(text, 8);
      const std::uint64_t tail = RawNameWord<8>(text, n - 8);
      const std::uint8_t position =
          slots_[SlotOf(head ^ std::rotl(tail, 21) ^ std::rotl(middle, 42) ^ n)];
      return heads_[position] == head && middles_[position] == middle && tails_[position] == tail &&
                     sizes_[position] == n
                 ? position
                 : -1;
    }
    if (n > kLongestSpelling) return -1;
    return Find(SpellName(text, n));
  }

 private:
  static constexpr std::array<SpelledName, Count> SpellingsOf(
      const std::array<std::string_view, Count>& names) {
    std::array<SpelledName, Count> spellings{};
    for (std::size_t i = 0; i < Count; ++i) {
      if (names[i].size() > kLongestSpelling) throw std::length_error("name too long to spell");
      spellings[i] = SpellName(names[i], names[i].size());
    }
    return spellings;
  }
  // The slot of mixed words, as SpellingSlot gives it.
  constexpr std::size_t SlotOf(std::uint64_t mixed) const {
    return static_cast<std::size_t>((mixed * multiplier_) >> (64 - Bits));
  }
  constexpr void Store(std::size_t position, const SpelledName& spelled) {
    heads_[position] = spelled.head;
    middles_[position] = spelled.middle;
    tails_[position] = spelled.tail;
    sizes_[position] = spelled.size;
  }
  constexpr SpelledName Spelling(std::size_t position) const {
    return SpelledName{heads_[position], middles_[position], tails_[position], sizes_[position]};
  }

  std::uint64_t multiplier_ = 1;
  // Position of the entry whose spelling has the slot, kFree for a free slot.
  std::array<std::uint8_t, kSlots> slots_{};
  // The words of the spelling of each entry, and after them those of kFree, one array per
  // field: a lookup then reads each word with the position as its index.
  std::array<std::uint64_t, Count + 1> heads_{};
  std::array<std::uint64_t, Count + 1> middles_{};
  std::array<std::uint64_t, Count + 1> tails_{};
  std::array<std::uint64_t, Count + 1> sizes_{};
};

// The spelling of a name of at most kLongestSpelling bytes with bit 5 set in each of its bytes
// (not in the zero bytes after a short one). A byte with bit 5 set equals a lower-case ASCII
// letter only when it is that letter in either case, so a text is spelled so as a name of ASCII
// letters exactly when the two are equal ignoring case.
constexpr SpelledName CaseFreeSpelling(std::string_view name) {
  constexpr std::uint64_t kCaseBits = 0x20 * kEachByte;
  const std::size_t n = name.size();
  SpelledName spelled = SpellName(name, n);
  spelled.head |= kCaseBits & kLowBytesMask[n < 8 ? n : 8];
  if (n > 8) spelled.tail |= kCaseBits;
  if (n > 16) spelled.middle |= kCaseBits;
  return spelled;
}

// A fixed list of fewer than 255 names made of ASCII letters, distinct ignoring case: Find gives
// the position of the name equal to a text ignoring ASCII case, or -1, in one step whatever the
// case of the text.
template <std::size_t Count, unsigned Bits>
class LetterNameTable {
 public:
  constexpr explicit LetterNameTable(const std::array<std::string_view, Count>& names)
      : spellings_(CaseFreeSpellings(names)) {}

  constexpr int Find(std::string_view text) const {
    // No text longer than every name equals one, ignoring case or not.
    if (text.size() > kLongestSpelling) return -1;
    return spellings_.Find(CaseFreeSpelling(text));
  }

 private:
  static constexpr std::array<SpelledName, Count> CaseFreeSpellings(
      const std::array<std::string_view, Count>& names) {
    std::array<SpelledName, Count> spellings{};
    for (std::size_t i = 0; i < Count; ++i) {
      const std::string_view name = names[i];
      if (name.size() > kLongestSpelling) throw std::length_error("name too long to spell");
      for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
          throw std::logic_error("a name holds a byte other than a letter");
        }
      }
      spellings[i] = CaseFreeSpelling(name);
      for (std::size_t k = 0; k < i; ++k) {
        if (spellings[k] == spellings[i]) throw std::logic_error("two names equal ignoring case");
      }
    }
    return spellings;
  }

  SpellingTable<Count, Bits> spellings_;
};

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
  }

  template <typename Names>
  constexpr int Find(const Names& names, std::string_view name) const {
    for (std::size_t slot = FoldedNameHash(name) & kMask;; slot = (slot + 1) & kMask) {
      const std::uint16_t entry = slots_[slot];
      if (entry == 0) return -1;
      if (SameText(names[entry - 1], name)) return entry - 1;
    }
  }

 private:
  static constexpr std::size_t kMask = Slots - 1;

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

  // Position + 1 of an entry, 0 for a free slot.
  std::array<std::uint16_t, Slots> slots_{};
};

}  // namespace px2dspx
