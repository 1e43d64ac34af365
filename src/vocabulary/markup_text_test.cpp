// The escapes of text for XML and HTML.
#include "vocabulary/markup_text.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

// Compares whole results of XmlEscape with expected texts, among them an entity that is escaped
// again and multi-byte UTF-8 that passes unchanged.
TEST(XmlEscapeTest, SpecialAndControlCharactersBecomeSafe) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a<b>c", "a&lt;b&gt;c"},
      {"Tom & \"Jerry\" 'n'", "Tom &amp; &quot;Jerry&quot; &apos;n&apos;"},
      {"</script>", "&lt;/script&gt;"},
      {"&amp;", "&amp;amp;"},
      {"tab\tline\nend\r", "tab\tline\nend\r"},
      {"bell\x07 esc\x1B", "bell\xEF\xBF\xBD esc\xEF\xBF\xBD"},
      {"K\xC3\xA4lte \xE2\x86\x92 Zone", "K\xC3\xA4lte \xE2\x86\x92 Zone"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlEscape(c.text), c.expected) << c.text;
  // A zero byte would end a C string in the table, so the length 3 is given here. The expected
  // literal is split because "b" is a hex digit and would otherwise extend the \xBD escape.
  EXPECT_EQ(XmlEscape(std::string("a\0b", 3)),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace px2dspx
