// Ord translation: what a binding's ord stands for, and its legacy point reference.
#include "px/ord_translation.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "px/site_map.h"
#include "px/widget_notes.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/byte_words.h"
#include "vocabulary/name_index.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

// What a binding element's ord is stored as.
enum class OrdAction : std::uint8_t { Nothing, Units, Point, Limit, NavLink };

constexpr std::uint32_t KindBit(btDispObjType kind) { return std::uint32_t{1} << kind; }

constexpr std::uint32_t kAnyKind = ~std::uint32_t{0};

struct OrdRule {
  std::string_view element;  // empty: any element name
  std::uint32_t kinds;
  OrdAction action;
};

// Tried in order; the first rule whose element name (ASCII case ignored) and kind fit decides.
constexpr std::array<OrdRule, 8> kOrdRules{{
    {"BtUnitBinding", kAnyKind, OrdAction::Units},
    {"BtSpectrumBinding", KindBit(dotOmniGraphic), OrdAction::Point},
    {"BtOmniBinding", KindBit(dotOmniGraphic), OrdAction::Limit},
    {"", KindBit(dotOmniGraphic), OrdAction::Nothing},
    {"BtBoundLabelBinding", KindBit(dotReadOnly), OrdAction::Point},
    {"BtSetPointBinding", KindBit(dotPrompted), OrdAction::Point},
    {"BtUserItemBinding",
     KindBit(dotCheckbox) | KindBit(dotBinary) | KindBit(dotAnimated) | KindBit(dotAnalog),
     OrdAction::Point},
    {"BtSecurityBinding", KindBit(dotButton), OrdAction::NavLink},
}};

// What a unit binding stores as the widget's units.
constexpr std::string_view kUnitsPlaceholder = "<?>";

// The four limits an omni binding can supply, spelled as their entries are named.
constexpr std::array<std::string_view, 4> kLimitNames{"upperSetpoint", "upperExtent",
                                                      "lowerSetpoint", "lowerExtent"};

// The rules that apply to one kind, in their order, up to the first for any element name: the
// few that a binding of that kind is compared with.
struct KindRules {
  std::array<std::uint8_t, kOrdRules.size()> rules{};
  std::size_t count = 0;
};

// KindRules for each kind a rule can name (one for each bit of the rules' kinds).
constexpr std::size_t kRuleKinds = 32;

constexpr std::array<KindRules, kRuleKinds> RulesByKind() {
  std::array<KindRules, kRuleKinds> byKind{};
  for (std::size_t kind = 0; kind < kRuleKinds; ++kind) {
    KindRules& rules = byKind[kind];
    for (std::size_t i = 0; i < kOrdRules.size(); ++i) {
      if ((kOrdRules[i].kinds & (std::uint32_t{1} << kind)) == 0) continue;
      rules.rules[rules.count++] = static_cast<std::uint8_t>(i);
      if (kOrdRules[i].element.empty()) break;
    }
  }
  return byKind;
}
constexpr std::array<KindRules, kRuleKinds> kRulesByKind = RulesByKind();

// Element names are nearly always spelled as in the rules, and the eight characters after "Bt"
// tell the rules' names apart: the key of a name of ten characters or more (0 for the others).
constexpr std::size_t kKeyEnd = 10;

constexpr std::uint64_t RuleKey(std::string_view element) {
  return element.size() < kKeyEnd ? 0 : RawNameWord<8>(element, 2);
}

constexpr std::array<std::uint64_t, kOrdRules.size()> RuleKeys() {
  std::array<std::uint64_t, kOrdRules.size()> keys{};
  for (std::size_t i = 0; i < kOrdRules.size(); ++i) keys[i] = RuleKey(kOrdRules[i].element);
  return keys;
}
constexpr std::array<std::uint64_t, kOrdRules.size()> kRuleKeys = RuleKeys();

// Whether no two rules name the same element, ASCII case ignored: an exact match then settles
// which rule fits.
constexpr bool RuleNamesDiffer() {
  for (std::size_t i = 0; i < kOrdRules.size(); ++i) {
    for (std::size_t j = i + 1; j < kOrdRules.size(); ++j) {
      if (!kOrdRules[i].element.empty() && SameText(kOrdRules[i].element, kOrdRules[j].element)) {
        return false;
      }
    }
  }
  return true;
}
static_assert(RuleNamesDiffer());

// The rule of a kind's rules that fits element, with the letters of the names folded.
[[gnu::noinline]] OrdAction FoldedActionFor(std::string_view element, const KindRules& rules) {
  for (std::size_t i = 0; i < rules.count; ++i) {
    const OrdRule& rule = kOrdRules[rules.rules[i]];
    if (rule.element.empty() || SameText(rule.element, element)) return rule.action;
  }
  return OrdAction::Nothing;
}

OrdAction ActionFor(std::string_view element, btDispObjType kind) {
  if (kind >= kRuleKinds) return OrdAction::Nothing;
  const KindRules& rules = kRulesByKind[kind];
  // A rule's name spelled exactly so is looked for first (names differ ignoring case, so no
  // other rule can fit); any other spelling is compared with the letters folded.
  if (const std::uint64_t key = RuleKey(element); key != 0) {
    for (std::size_t i = 0; i < rules.count; ++i) {
      const std::size_t rule = rules.rules[i];
      if (kRuleKeys[rule] == key && SameBytes(kOrdRules[rule].element, element)) {
        return kOrdRules[rule].action;
      }
    }
  }
  return FoldedActionFor(element, rules);
}

// The markers that an ord's station and slot parts open with.
constexpr std::string_view kStationMarker = "station:|bts:bacdev:";
constexpr std::string_view kSlotMarker = "slot:virtual|virtual:/";

constexpr std::string_view kProprietary = "proprietary";
constexpr std::string_view kDeviceObject = "device_";
constexpr std::string_view kDevice = "device";

// The pieces of an ord that its point reference is built from.
struct OrdPieces {
  std::string_view device;
  std::string_view objectSegment;
  std::string_view propertySegment;
};

// Position of the first separator in text, or the size of text when there is none.
std::size_t FindOrEnd(std::string_view text, char separator) {
  const std::size_t hit = text.find(separator);
  return hit == std::string_view::npos ? text.size() : hit;
}

// The text with every occurrence of part removed: a view of the text when part does not occur
// or only opens it, else the shortened copy kept in buffer.
std::string_view WithoutAll(std::string_view text, std::string_view part, std::string& buffer) {
  const std::size_t first = text.find(part);
  if (first == std::string_view::npos) return text;
  if (first == 0 && text.find(part, part.size()) == std::string_view::npos) {
    return text.substr(part.size());
  }
  buffer = ReplaceAll(text, part, "");
  return buffer;
}

// Cuts a spaceless ord into its pieces: the station marker removed, the device cut off at "|",
// the slot marker removed from the rest, and the object and property segments cut off at "/".
// The texts given keep the copies that the pieces may view.
void CutOrd(std::string_view text, OrdPieces& pieces, std::string& stationless,
            std::string& slotless) {
  std::string_view rest = WithoutAll(text, kStationMarker, stationless);
  pieces.device = FetchToken(rest, '|');
  rest = WithoutAll(rest, kSlotMarker, slotless);
  pieces.objectSegment = FetchToken(rest, '/');
  pieces.propertySegment = FetchToken(rest, '/');
}

// Whether a type or property name begins with "proprietary".
inline bool IsProprietary(std::string_view name) {
  return name.size() >= kProprietary.size() && name[2] == 'o' && name.starts_with(kProprietary);
}

// The decimal digits of a property identifier, written at the end of digits.
std::string_view DecimalText(unsigned value, std::array<char, 10>& digits) {
  std::size_t n = digits.size();
  do {
    digits[--n] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return std::string_view(digits.data() + n, digits.size() - n);
}

// The high bit of each byte of the word that is a letter or a digit.
constexpr std::uint64_t LetterOrDigitBytes(std::uint64_t word) {
  return LetterBytes(word) | DigitBytes(word);
}

// End of the run of bytes of one kind that begins at from in text: eight bytes are classed at
// a time, the last eight once more (without those before from) when fewer remain.
template <std::uint64_t (*KindBytes)(std::uint64_t)>
inline std::size_t RunEnd(std::string_view text, std::size_t from) {
  const std::size_t n = text.size();
  const auto load = [&](std::size_t at) { return LoadWord(text.data() + at); };
  for (; from + 8 <= n; from += 8) {
    if (const std::uint64_t other = ~KindBytes(load(from)) & kHighBits; other != 0) {
      return from + FirstFlagged(other);
    }
  }
  if (from == n) return n;
  if (n >= 8) {
    const std::size_t base = n - 8;
    const std::uint64_t other =
        ~KindBytes(load(base)) & kHighBits & (~std::uint64_t{0} << (8 * (from - base)));
    return other == 0 ? n : base + FirstFlagged(other);
  }
  while (from < n && (KindBytes(static_cast<unsigned char>(text[from])) & 0x80) != 0) ++from;
  return from;
}

// Which bytes are letters or digits, by byte value.
constexpr std::array<bool, 256> LetterOrDigitTable() {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    table[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  return table;
}
constexpr std::array<bool, 256> kLetterOrDigit = LetterOrDigitTable();

// End of the run of letters and digits that begins at from in text, byte by byte: for the
// short runs of a device or an instance number, which end before a word would be classed.
inline std::size_t ShortRunEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && kLetterOrDigit[static_cast<unsigned char>(text[from])]) ++from;
  return from;
}

// Whether the four or eight bytes of a and b at offset i differ.
template <typename Word>
bool PiecesDiffer(const char* a, const char* b, std::size_t i) {
  if constexpr (sizeof(Word) == 8) {
    return LoadWord(a + i) != LoadWord(b + i);
  } else {
    return LoadHalfWord(a + i) != LoadHalfWord(b + i);
  }
}

// Whether text holds word, of four characters or more, at position at; the words compared are
// constants, and the compare of eight bytes at a time (the last eight overlapping) unrolls.
inline bool WordAt(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() < at || text.size() - at < word.size()) return false;
  const char* const p = text.data() + at;
  const char* const w = word.data();
  if (word.size() < 8) {
    // Words of four to seven characters: the first four and the last four.
    return !PiecesDiffer<std::uint32_t>(p, w, 0) &&
           !PiecesDiffer<std::uint32_t>(p, w, word.size() - 4);
  }
  for (std::size_t i = 0; i + 8 < word.size(); i += 8) {
    if (PiecesDiffer<std::uint64_t>(p, w, i)) return false;
  }
  return !PiecesDiffer<std::uint64_t>(p, w, word.size() - 8);
}

// Copies the text to out; the pieces of a reference are a few characters long, and copies of
// fixed size (which overlap for the lengths between) take fewer steps than a library call.
[[gnu::always_inline]] inline void CopySmall(std::string_view text, char* out) {
  const char* in = text.data();
  const std::size_t n = text.size();
  if (n >= 8 && n <= 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 8, in + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 4, in + n - 4, 4);
  } else if (n > 0 && n < 4) {
    out[0] = in[0];
    out[n / 2] = in[n / 2];
    out[n - 1] = in[n - 1];
  } else if (n > 16) {
    std::memcpy(out, in, n);
  }
}

// The longest ord read as a usual one, and the room its reference is written in: the reference
// of such an ord is shorter than the ord (the markers, which it drops, are longer than the
// separators it adds and the "P" and three digits it may write in place of a name).
constexpr std::size_t kUsualOrdMax = 160;

// Appends a piece of a reference at out, which has room for it, and moves out past it.
[[gnu::always_inline]] inline void Put(char*& out, std::string_view part) {
  CopySmall(part, out);
  out += part.size();
}

// The buffer of a usual ord's reference has this many bytes to spare beyond kUsualOrdMax, so
// that a short piece of the ord is copied as one block of that size: the bytes past the piece
// are overwritten by the next one or lie beyond the reference.
constexpr std::size_t kSpare = 16;

// Put for the piece of the ord from begin to end: one block of eight bytes, or of kSpare, when
// the piece is no longer than the block and the ord holds the block from the piece's start.
[[gnu::always_inline]] inline void PutPiece(char*& out, std::string_view ord, std::size_t begin,
                                            std::size_t end) {
  const std::size_t size = end - begin;
  const std::size_t held = ord.size() - begin;
  if (size <= 8 && held >= 8) {
    std::memcpy(out, ord.data() + begin, 8);
    out += size;
  } else if (size <= kSpare && held >= kSpare) {
    std::memcpy(out, ord.data() + begin, kSpare);
    out += size;
  } else {
    Put(out, std::string_view(ord.data() + begin, end - begin));
  }
}

// Put for an abbreviation, two or three letters long (any other length is copied by Put).
[[gnu::always_inline]] inline void PutAbbrev(char*& out, std::string_view abbrev) {
  if (abbrev.size() == 2 || abbrev.size() == 3) {
    out[0] = abbrev[0];
    out[1] = abbrev[1];
    out[2] = abbrev[abbrev.size() - 1];
    out += abbrev.size();
  } else {
    Put(out, abbrev);
  }
}

// What follows the device of the usual ord, the key of the array index, and the usual property.
constexpr std::string_view kDeviceSlotMarkers = "|slot:virtual|virtual:/";
constexpr std::string_view kIndexKey = ";index=";
constexpr std::string_view kPresentValueName = "presentValue";
constexpr std::string_view kPresentValueTail = "/presentValue";

// The piece of text from begin to end, unchecked: the callers' positions lie inside the text.
inline std::string_view Piece(std::string_view text, std::size_t begin, std::size_t end) {
  return std::string_view(text.data() + begin, end - begin);
}

// The commonest ord after its markers, TYPE_INSTANCE/presentValue with a listed type name, read
// from its end: the instance is the letters and digits before "/presentValue", and the "_"
// before them ends the type. A listed name (in any letter case) holds no "_", so that "_" is the
// first one after the type's start, where the type ends as read from the front. False, with
// nothing set, for an ord of any other end or type.
[[gnu::always_inline]] inline bool ReadListedTypeAndPresentValue(std::string_view ord,
                                                                 std::size_t typeStart,
                                                                 std::size_t& typeEnd,
                                                                 std::size_t& instanceEnd,
                                                                 std::string_view& abbrev) {
  const std::size_t n = ord.size();
  // A type, the "_" and an instance of a character each at least.
  if (n - typeStart < kPresentValueTail.size() + 3) return false;
  const std::size_t tailStart = n - kPresentValueTail.size();
  if (!WordAt(ord, tailStart, kPresentValueTail)) return false;
  std::size_t instanceStart = tailStart;
  while (instanceStart > typeStart + 2 &&
         kLetterOrDigit[static_cast<unsigned char>(ord[instanceStart - 1])]) {
    --instanceStart;
  }
  if (instanceStart == tailStart || ord[instanceStart - 1] != '_') return false;
  const std::string_view listed = ObjTypeAbbrevOfName(Piece(ord, typeStart, instanceStart - 1));
  if (listed.empty()) return false;
  typeEnd = instanceStart - 1;
  instanceEnd = tailStart;
  abbrev = listed;
  return true;
}

// Writes the reference of the usual ord, read in one pass, to out (kUsualOrdMax + kSpare
// characters) and gives its length:
//   station:|bts:bacdev:DEVICE|slot:virtual|virtual:/TYPE_INSTANCE/PROPERTY[;index=INDEX]
// with letters and digits only in DEVICE, TYPE, INSTANCE, PROPERTY and INDEX, none of them
// empty. 0 for an ord of any other shape, and for one whose type or property begins with
// "proprietary" (a reference of the usual shape is never empty). In this shape the ord has no
// blank, and each marker occurs just once, where it is taken off: an occurrence holds a "|",
// and the only others are the device's (after a letter or digit, not the ":" of the station
// marker) and the one in the slot marker (after "l"). After the slot marker the only bytes
// other than letters and digits are the "_" and "/" that end the type and the instance and the
// ";" and "=" of the index key, so the object segment holds one "_" and no ";", and the property
// segment at most the index key. So the reference is the device and ":", the object part and
// the property part, written straight from the pieces.
[[gnu::always_inline]] inline std::size_t WriteUsualOrd(std::string_view ord, char* const begin) {
  const std::size_t n = ord.size();
  if (n > kUsualOrdMax || !WordAt(ord, 0, kStationMarker)) return 0;
  const std::size_t deviceStart = kStationMarker.size();
  const std::size_t deviceEnd = ShortRunEnd(ord, deviceStart);
  if (deviceEnd == deviceStart || !WordAt(ord, deviceEnd, kDeviceSlotMarkers)) return 0;
  const std::size_t typeStart = deviceEnd + kDeviceSlotMarkers.size();
  std::size_t typeEnd = 0;
  std::size_t instanceEnd = 0;
  std::string_view abbrev;
  bool presentValue = ReadListedTypeAndPresentValue(ord, typeStart, typeEnd, instanceEnd, abbrev);
  if (!presentValue) {
    // The type runs to the first "_". A type with an abbreviation is a listed name (or one in
    // another letter case), all letters, which neither begins with "proprietary" nor ends in
    // "device"; any other type is classed.
    const std::size_t underscore = ord.find('_', typeStart);
    typeEnd = underscore == std::string_view::npos ? n : underscore;
    if (typeEnd == typeStart || typeEnd == n) return 0;
    abbrev = ObjTypeAbbrevOfName(Piece(ord, typeStart, typeEnd));
    if (abbrev.empty() && (RunEnd<LetterOrDigitBytes>(ord, typeStart) != typeEnd ||
                           IsProprietary(Piece(ord, typeStart, typeEnd)))) {
      return 0;
    }
    instanceEnd = ShortRunEnd(ord, typeEnd + 1);
    if (instanceEnd == typeEnd + 1 || instanceEnd == n || ord[instanceEnd] != '/') return 0;
    // The usual property, the present value spelled so, ends the ord; any other is classed.
    presentValue = n - instanceEnd - 1 == kPresentValueName.size() &&
                   WordAt(ord, instanceEnd + 1, kPresentValueName);
  }
  const std::string_view type = Piece(ord, typeStart, typeEnd);
  const std::size_t instanceStart = typeEnd + 1;
  const std::size_t nameStart = instanceEnd + 1;
  std::size_t nameEnd = n;
  std::string_view index;
  if (!presentValue) {
    nameEnd = RunEnd<LetterOrDigitBytes>(ord, nameStart);
    if (nameEnd == nameStart) return 0;
    if (nameEnd != n) {
      const std::size_t indexStart = nameEnd + kIndexKey.size();
      if (!WordAt(ord, nameEnd, kIndexKey) || indexStart == n ||
          RunEnd<LetterOrDigitBytes>(ord, indexStart) != n) {
        return 0;
      }
      index = Piece(ord, indexStart, n);
    }
  }
  const std::string_view name = Piece(ord, nameStart, nameEnd);
  if (!presentValue && IsProprietary(name)) return 0;

  char* out = begin;
  if (!SameTextAsLower(Piece(ord, deviceStart, deviceEnd), "tmpldeviceid")) {
    PutPiece(out, ord, deviceStart, deviceEnd);
    *out++ = ':';
  }
  if (!abbrev.empty()) {
    PutAbbrev(out, abbrev);
    *out++ = '-';
    PutPiece(out, ord, instanceStart, instanceEnd);
  } else if (type.size() >= kDevice.size() && type[type.size() - kDevice.size()] == 'd' &&
             type.ends_with(kDevice)) {
    // The segment holds "device_" exactly when the type ends in "device": a device object,
    // whose instance is dropped.
    Put(out, kDevice);
  } else {
    if (!SameTextAsLower(type, "tmplobjectid")) Put(out, type);
    *out++ = '-';
    PutPiece(out, ord, instanceStart, instanceEnd);
  }
  if (!presentValue) {
    if (!SameTextAsLower(name, "presentvalue")) {
      *out++ = '-';
      if (const int id = PropertyIdOf(name); id >= 0) {
        *out++ = 'P';
        std::array<char, 10> digits;
        Put(out, DecimalText(static_cast<unsigned>(id), digits));
      } else {
        PutPiece(out, ord, nameStart, nameEnd);
      }
    } else if (!index.empty()) {
      *out++ = '-';
    }
    if (!index.empty()) {
      *out++ = '[';
      Put(out, index);
      *out++ = ']';
    }
  }
  return static_cast<std::size_t>(out - begin);
}

}  // namespace

bool AppendUsualOrdPointRef(std::string& out, std::string_view ord) {
  char buffer[kUsualOrdMax + kSpare];
  const std::size_t length = WriteUsualOrd(ord, buffer);
  if (length != 0) out.append(buffer, length);
  return length != 0;
}

// "err" when building the reference fails.
[[gnu::noinline]] void AppendAnyOrdPointRef(std::string& out, std::string_view ord) {
  const std::size_t start = out.size();
  try {
    std::string spaceless;
    std::string_view text = ord;
    if (ord.find(' ') != std::string_view::npos) {
      spaceless.reserve(ord.size());
      for (const char c : ord) {
        if (c != ' ') spaceless += c;
      }
      text = spaceless;
    }
    OrdPieces pieces;
    std::string stationless;
    std::string slotless;
    CutOrd(text, pieces, stationless, slotless);
    if (!pieces.device.empty() && !SameTextAsLower(pieces.device, "tmpldeviceid")) {
      out += pieces.device;
      out += ':';
    }
    AppendObjectRefPart(out, pieces.objectSegment);
    AppendPropertyRefPart(out, pieces.propertySegment);
  } catch (const std::exception&) {
    out.resize(start);
    out += "err";
  }
}

bool OrdBuildsPointRef(std::string_view element, btDispObjType kind) {
  const OrdAction action = ActionFor(element, kind);
  return action == OrdAction::Point || action == OrdAction::Limit;
}

void AppendObjectRefPart(std::string& out, std::string_view segment) {
  // A device object: its instance is the device's own and is dropped, whatever follows.
  std::string_view seg = segment.find(kDeviceObject) != std::string_view::npos ? kDevice : segment;
  seg = seg.substr(0, FindOrEnd(seg, ';'));

  const std::string_view typeText = FetchToken(seg, '_');
  const std::string_view instance = seg;
  const std::size_t start = out.size();
  if (IsProprietary(typeText)) {
    out += ReplaceAll(typeText, kProprietary, "T");
    if (SameText(std::string_view(out).substr(start), "tmplObjectId")) out.resize(start);
  } else if (const std::string_view abbrev = ObjTypeAbbrevOfName(typeText); !abbrev.empty()) {
    // An abbreviation is never the template's object placeholder.
    out += abbrev;
  } else if (!SameTextAsLower(typeText, "tmplobjectid")) {
    out += typeText;
  }

  if (!instance.empty()) {
    out += '-';
    out += instance;
  }
}

std::string ObjectRefPart(std::string_view segment) {
  std::string part;
  AppendObjectRefPart(part, segment);
  return part;
}

void AppendPropertyRefPart(std::string& out, std::string_view segment) {
  std::string_view rest = segment;
  const std::string_view name = FetchToken(rest, ';');
  // Built after a leading "-" that stays only when something follows it.
  const std::size_t start = out.size();
  out += '-';
  if (IsProprietary(name)) {
    out += ReplaceAll(name, kProprietary, "P");
  } else if (SameTextAsLower(name, "presentvalue")) {
    // The present value is the default property and is not written.
  } else if (const int id = PropertyIdOf(name); id >= 0) {
    // The empty name is an entry of the property list too, so it is numbered like the others.
    out += 'P';
    std::array<char, 10> digits;
    out += DecimalText(static_cast<unsigned>(id), digits);
  } else {
    out += name;
  }

  if (!rest.empty() && SameTextAsLower(FetchToken(rest, '='), "index")) {
    out += '[';
    out += FetchToken(rest, ';');
    out += ']';
  }
  if (out.size() == start + 1) out.resize(start);
}

std::string PropertyRefPart(std::string_view segment) {
  std::string part;
  AppendPropertyRefPart(part, segment);
  return part;
}

void AppendOrdPointRef(std::string& out, std::string_view ord) {
  char buffer[kUsualOrdMax + kSpare];
  if (const std::size_t length = WriteUsualOrd(ord, buffer); length != 0) {
    out.append(buffer, length);
  } else {
    AppendAnyOrdPointRef(out, ord);
  }
}

std::string OrdToPointRef(std::string_view ord) {
  std::string ref;
  AppendOrdPointRef(ref, ord);
  return ref;
}

namespace {

constexpr std::string_view kStationPrefix = "station:|bts:bacdev:";
constexpr std::string_view kVirtualPrefix = "slot:virtual|virtual:/";

// Notes an ord that became a point reference, with the reference stored.
[[gnu::noinline, gnu::cold]] void NotePoint(WidgetNotes& notes, std::string_view attribute,
                                            std::string_view ord, std::string_view stored,
                                            bool mapped) {
  notes.values.push_back(ValueNote{.kind = ValueNote::Kind::Point,
                                   .attribute = std::string(attribute),
                                   .value = std::string(ord),
                                   .stored = std::string(stored),
                                   .mapped = mapped,
                                   .virtualPoint = IsVirtualPointOrd(ord)});
}

}  // namespace

bool IsVirtualPointOrd(std::string_view ord) {
  std::string text;
  for (const char c : ord) {
    if (c != ' ') text += c;
  }
  std::string_view rest(text);
  if (!rest.starts_with(kStationPrefix)) return false;
  rest.remove_prefix(kStationPrefix.size());
  const std::size_t bar = rest.find('|');
  if (bar == 0 || bar == std::string_view::npos) return false;
  rest.remove_prefix(bar + 1);
  if (!rest.starts_with(kVirtualPrefix)) return false;
  rest.remove_prefix(kVirtualPrefix.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view object = rest.substr(0, slash);
  const std::string_view property = rest.substr(slash + 1);
  const std::size_t underscore = object.find('_');
  return underscore != 0 && underscore != std::string_view::npos &&
         underscore + 1 < object.size() && !property.empty() &&
         property.find('/') == std::string_view::npos;
}

void tPxData::MapOrdValue(XmlNode node, btDispObjType objType, std::string_view attrName,
                          std::string_view value) {
  switch (ActionFor(node.Name(), objType)) {
    case OrdAction::Nothing:
      break;
    case OrdAction::Units: {
      // AddUnits with the placeholder, which refers to no property list; the new entry views
      // the constant, which outlives the bag.
      const int index = IndexOfProperty(op_units);
      if (index < 0) {
        AddEntry(op_units, AttrNames[op_units], kUnitsPlaceholder);
      } else if (Value(index) != kUnitsPlaceholder) {
        SetValue(index, kUnitsPlaceholder);
      }
      break;
    }
    case OrdAction::Point: {
      if (mapUse_ != nullptr) [[unlikely]] {
        if (const std::optional<std::string_view> to = mapUse_->Point(value)) {
          // The map's text outlives the bag.
          AddEntry(op_point, AttrNames[op_point], *to);
          if (notes_ != nullptr) NotePoint(*notes_, attrName, value, *to, true);
          break;
        }
      }
      // Built where the bag keeps it, so it is not copied once more.
      std::string& ref = NewKept();
      AppendOrdPointRef(ref, value);
      AddEntry(op_point, AttrNames[op_point], ref);
      if (notes_ != nullptr) [[unlikely]]
        NotePoint(*notes_, attrName, value, ref, false);
      break;
    }
    case OrdAction::Limit: {
      const std::string_view bindingType = node.Attribute("bindingType");
      for (const std::string_view limit : kLimitNames) {
        if (SameText(bindingType, limit)) {
          if (mapUse_ != nullptr) [[unlikely]] {
            if (const std::optional<std::string_view> to = mapUse_->Point(value)) {
              SetLimitProperty(*this, limit, *to);
              if (notes_ != nullptr) NotePoint(*notes_, attrName, value, *to, true);
              break;
            }
          }
          std::string& ref = NewKept();
          AppendOrdPointRef(ref, value);
          SetLimitProperty(*this, limit, ref);
          if (notes_ != nullptr) [[unlikely]]
            NotePoint(*notes_, attrName, value, ref, false);
          break;
        }
      }
      break;
    }
    case OrdAction::NavLink:
      AddNavLinkFrom(LinkSourceNote::SecurityOrd, "navLink", value);
      break;
  }
}

}  // namespace px2dspx
