// Tests of the printed form of file names.
#include "platform/printed_name.h"

#include <gtest/gtest.h>

namespace px2dspx {
namespace {

// Compares PrintedName with a table covering short escapes, hex escapes and bytes that must stay,
// such as backslashes and UTF-8 letters.
TEST(PrintedNameTest, ControlCharactersBecomeEscapesAndTheRestStays) {
  const struct {
    std::string name;
    std::string printed;
  } cases[] = {
      {"plain/page_disp.px", "plain/page_disp.px"},
      {"two\nlines\r.px", "two\\nlines\\r.px"},
      {"tab\there", "tab\\there"},
      {std::string("bell\x07 esc\x1B del\x7F", 15), "bell\\x07 esc\\x1B del\\x7F"},
      {"back\\slash \xC3\xA9t\xC3\xA9", "back\\slash \xC3\xA9t\xC3\xA9"},
  };
  // Printing the raw name identifies the row that failed.
  for (const auto& c : cases) EXPECT_EQ(PrintedName(c.name), c.printed) << c.name;
}

}  // namespace
}  // namespace px2dspx
