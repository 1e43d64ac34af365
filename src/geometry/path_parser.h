// Reader of path text: one-letter commands followed by numbers, turned into path entries.
#pragma once

#include <string_view>

#include "geometry/path_types.h"

namespace px2dspx {

class TPathData;

// The two readings of the number token at cursor (a byte that is no blank), before end; each
// moves the cursor past it. ReadAnyPathNumber, the plain rule, cuts the token as the grammar does
// and converts it, raising PathError for a bad one. ReadPlainPathNumber gives the same for a plain
// number, [-]digits[.digits] of at most nine digits read in one pass, and false, the cursor
// unchanged, for any other token; the text from the cursor on must hold a byte that is no digit,
// "." or "-".
float ReadAnyPathNumber(const char*& cursor, const char* end);
bool ReadPlainPathNumber(const char*& cursor, float& value);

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
  void Parse(std::string_view utf8_text);

 private:
  // The readers of the grammar. Those of the inner loop are inline, defined beside Parse, which is
  // their only user.
  bool AtEnd() const { return pos_ == end_; }
  void SkipBlanks();
  std::string_view ReadCommandLetters();
  // One number token after blanks, the general way: as the grammar cuts it, possibly empty.
  std::string_view ReadNumberText();
  // A number argument: blanks, the number token, blanks.
  float ReadNumber();
  // The number token at cursor, which is not a blank, read and converted in one pass when it is
  // a plain number; the cursor moves past it.
  inline float ReadNumberFrom(const char*& cursor);
  // Any number token at the position, cut and converted by the general rules; kept out of line
  // so that the usual number needs no saved registers.
  [[gnu::noinline]] float ReadGeneralNumber();
  // A point argument: two number tokens with separators around them; (0, 0) at the text's end.
  inline TPointF ReadPoint();
  inline bool StartsNumber() const;
  inline void Execute(char letter);

  TPathData& path_;
  const char* pos_ = nullptr;  // the reading position inside the text
  const char* end_ = nullptr;  // one past the text's last byte
  // Just past the text's last byte that is no digit, "." or "-" (the text's start when there is
  // none): a number that starts before it ends inside the text.
  const char* fast_end_ = nullptr;
};

}  // namespace px2dspx
