// Reader of path text: one-letter commands followed by numbers, turned into path entries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "geometry/path_types.h"

namespace px2dspx {

class TPathData;

// Parses one path text into a path in a single pass. The text is read as UTF-16 code units with
// tabs, line feeds and carriage returns taken as blanks. A command letter with no numbers after
// it repeats the previous command; a cycle that reads nothing ends the parse silently.
class TPathParser {
 public:
  explicit TPathParser(TPathData& path) : path_(path) {}

  // Removes the path's entries and appends those of the text; raises PathError on a bad number
  // or bad arithmetic, keeping the entries appended before.
  void Parse(std::string_view utf8_text);

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  void SkipBlanks();
  void SkipPairSeparators();
  std::u16string_view ReadCommandLetters();
  std::u16string_view ReadNumberText();
  float ReadNumber();
  TPointF ReadPoint();
  bool StartsNumber() const;
  void Execute(char16_t letter);

  TPathData& path_;
  std::u16string text_;  // the working copy, blanks in place of tabs and line breaks
  std::size_t pos_ = 0;
  std::string scratch_;  // the token being converted, as narrow characters
};

}  // namespace px2dspx
