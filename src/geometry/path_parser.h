// Reader of path text: one-letter commands followed by numbers, turned into path entries.
#pragma once

#include <string_view>

#include "geometry/path_types.h"

namespace px2dspx {

class TPathData;

// Reads the number token at cursor (a byte that is no blank), before end, and moves the cursor
// past it: the token as the grammar cuts it, [-]digits[.digits][e[-]digits], its decimal value
// rounded once to the nearest float. Raises PathError for a token of any other form and for a
// value past the 32-bit range.
float ReadPathNumber(const char*& cursor, const char* end);

// Parses one path text into a path in a single pass. Tabs, line feeds and carriage returns count
// as blanks. A command letter with no numbers after it repeats the previous command; a cycle that
// reads nothing ends the parse silently.
//
// The text is read as UTF-8 where it stands. Every character the grammar consumes (blanks,
// separators, command letters, number characters) is ASCII, so the reading position only ever
// stands after ASCII characters, and a character beyond ASCII is decoded only where the parser
// asks whether a number starts there.
class TPathParser {
 public:
  explicit TPathParser(TPathData& path) : path_(path) {}

  // Removes the path's entries and appends those of the text; raises PathError on a bad number
  // or bad arithmetic, keeping the entries appended before.
  void Parse(std::string_view utf8Text);

 private:
  // The readers of the grammar. Those of the inner loop are inline, defined beside Parse, which is
  // their only user.
  bool AtEnd() const { return pos_ == end_; }
  void SkipBlanks();
  std::string_view ReadCommandLetters();
  // A number argument: blanks, the number token, blanks.
  float ReadNumber();
  // The number token at cursor, which is not a blank, read and converted; the cursor moves past
  // it.
  inline float ReadNumberFrom(const char*& cursor);
  // A point argument: two number tokens with separators around them; (0, 0) at the text's end.
  inline TPointF ReadPoint();
  inline bool StartsNumber() const;
  inline void Execute(char letter);

  TPathData& path_;
  const char* pos_ = nullptr;  // the reading position inside the text
  const char* end_ = nullptr;  // one past the text's last byte
};

}  // namespace px2dspx
