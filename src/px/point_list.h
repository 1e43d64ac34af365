// The controllers' own point lists (EDE files), and the point references they suggest for slot
// paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vocabulary/csv_records.h"

namespace px2dspx {

// A name as point names are compared: ASCII letters lower-cased, every character that is not a
// letter or a digit dropped. The text is UTF-8; a non-ASCII letter or digit is kept as it stands
// (not lower-cased, so "Ä" and "ä" differ), and a byte sequence that is not UTF-8 is dropped. A
// non-ASCII character counts as a letter or a digit unless it lies in one of the ranges of
// punctuation, symbols, spaces, controls and combining marks that point_list.cpp lists: the signs
// of Latin-1 (no-break space, degree, "×"), general punctuation (dashes, quotes), currency,
// letter-like and other symbols, full-width punctuation, private use. Punctuation particular to
// other scripts is kept. "Außen–Temp 2" gives "außentemp2".
std::string NormalisePointName(std::string_view utf8);

// A suggestion for one point row of a map draft: to is the point reference (DEVICE:TYPE-INSTANCE)
// or empty, and note says where it came from, or why there is none.
struct Suggestion {
  std::string to;
  std::string note;
};

// The objects of one or more EDE point lists, indexed by their normalised object-names, for
// suggesting the point reference of a slot path. Read only once filled.
class PointList {
 public:
  // Adds the objects of one point list, given as the bytes of its file: valid UTF-8 (a byte-order
  // mark may open it) is read as such, any other text as Windows-1252. The lines before the
  // header may hold anything; the header is the first line beginning with "#" that names one of
  // the columns (keyname, device obj.-instance, object-name, object-type, object-instance;
  // compared as normalised names, so "#keyname" and "# Object Name" are found too), and its first
  // ";" or "," is the separator of every row after it. Rows whose fields are all blank are
  // skipped. A device's own row (type 8) names the device of its object-instance; the first list
  // to name a device gives its name. Raises CsvError with the line of the file for a list without
  // a header (line 1), a header without one of the columns device obj.-instance, object-name,
  // object-type and object-instance, a row too short for them, an empty object-name, a device,
  // type or instance that is not a decimal number in BACnet's range (an instance up to 4194303, a
  // type up to 1023), and a quote left open; the list is then as it was.
  void Add(std::string_view bytes);

  // The suggestion for a slot path (the part of an ord after "slot:"). The candidates are the
  // objects whose normalised object-name equals the normalised last component of the path, or an
  // earlier component joined with the last (AHU01_RAT for /Drivers/Net/AHU01/points/RAT);
  // devices (type 8), objects whose type point references cannot name (a schedule, a trend log)
  // and a second row of an object already listed are no candidates. Of several, those on a device
  // whose own object-name normalises to a component of the path are kept, unless none is. One
  // candidate left gives its reference and the note "suggested from the point list: RAT on device
  // 1002 (AHU02)" (the object's and the device's names; without the device's row, no name in
  // brackets). Several give no reference and a note naming the first five in the order of
  // device, type and instance, "ambiguous: 1001:AI-3 RAT, 1002:AI-3 RAT", followed by " (and 2
  // more)" where there are more; no candidate gives "not in the point list".
  Suggestion Suggest(std::string_view slotPath) const;

 private:
  struct Object {
    std::int32_t device = 0;
    std::int32_t type = 0;
    std::int32_t instance = 0;
    std::string name;
  };
  struct Device {
    std::string name;
    std::string key;  // the normalised name
  };
  // The reference of an object, "1001:AI-3".
  static std::string ReferenceOf(const Object& object);
  // The note of a unique suggestion.
  std::string FoundNote(const Object& object) const;

  std::vector<Object> objects_;
  // Positions in objects_ of the objects that may be suggested, by normalised object-name.
  std::unordered_map<std::string, std::vector<std::size_t>> byName_;
  // Each device's own row, by instance; the first list that names a device gives its name.
  std::unordered_map<std::int32_t, Device> devices_;
};

}  // namespace px2dspx
