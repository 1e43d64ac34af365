// Tests of the XML document layer: tree shape, attributes, encodings and refused inputs.
#include "xml/xml_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace px2dspx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The message of the XmlLoadError that parsing raises, or "" when it succeeds.
std::string LoadError(std::string_view bytes) {
  // The parsed document is dropped at once, since the caller wants just the message. An exception
  // of another type is not caught here and fails the test that called.
  try {
    XmlDocument::Parse(bytes);
  } catch (const XmlLoadError& e) {
    return e.what();
  }
  // No expected message in the refusal table is empty, so a document that loads against
  // expectation gives "" and fails the HasSubstr check there.
  return "";
}

// The text as UTF-16 with a byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  // The mark is U+FEFF in the byte order of the units that follow: FE FF for big-endian, FF FE for
  // little-endian. Tests that want no mark cut these two bytes off again.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Units are copied one by one without looking at surrogate pairs, which lets the tests build
  // lone or swapped surrogates. U+20AC splits into high 0x20 and low 0xAC, so little-endian output
  // is AC 20 and big-endian output is 20 AC.
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

// A file that exists only for one test, reachable by a file: URL.
class TempFile {
 public:
  // The process id keeps test processes that run at the same time from sharing a file, and the
  // stem keeps two files of one process apart.
  TempFile(const std::string& stem, std::string_view content)
      : path_(std::filesystem::temp_directory_path() /
              (stem + "-" + std::to_string(::getpid()) + ".txt")) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so the content is on disk before the constructor returns.
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string Url() const { return "file://" + path_.string(); }

 private:
  std::filesystem::path path_;
};

// One row of an expected child list. The views do not own their characters, so rows are built from
// string literals, which outlive the comparison. Elements are listed with an empty text, as Text()
// gives for them.
struct ExpectedNode {
  XmlNodeKind kind;
  std::string_view name;
  std::string_view text;
};

// Checks the children of a node in order, through both ways of reaching them: by index and by
// sibling. A failed ASSERT leaves this helper but not the calling test, which goes on with its
// next statement.
void ExpectChildren(XmlNode parent, const std::vector<ExpectedNode>& expected) {
  // The count is compared first because the loop uses one index for both lists.
  ASSERT_EQ(parent.ChildCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Adds the child's index to a failure message, which would otherwise name just this shared
    // helper.
    SCOPED_TRACE(i);
    const XmlNode child = parent.Child(i);
    ASSERT_TRUE(child);
    EXPECT_EQ(child.Kind(), expected[i].kind);
    EXPECT_EQ(child.Name(), expected[i].name);
    EXPECT_EQ(child.Text(), expected[i].text);
    // The sibling is compared with the child at the next index by name and text, and the last
    // child must have no sibling. With two expected nodes, i = 0 looks for child 1 and i = 1
    // expects none.
    const XmlNode next = child.NextSibling();
    if (i + 1 < expected.size()) {
      ASSERT_TRUE(next);
      EXPECT_EQ(next.Name(), parent.Child(i + 1).Name());
      EXPECT_EQ(next.Text(), parent.Child(i + 1).Text());
    } else {
      EXPECT_FALSE(next);
    }
  }
  // An index equal to the count is the first one out of range and must give the none handle.
  EXPECT_FALSE(parent.Child(expected.size()));
}

TEST(XmlDocumentTest, TreeKeepsQualifiedNamesAttributeOrderAndNonBlankNodes) {
  std::string bytes =
      "<?xml version=\"1.0\"?>\n"
      "<!-- before -->\n"
      "<?before data?>\n"
      "<p:px xmlns:p=\"urn:p\" version=\"1.0\" p:media=\"m\" xmlns=\"urn:d\">\n"
      "  <content>\n"
      "    <p:a/>\n"
      "    text one\n"
      "    <![CDATA[  ]]>\n"
      "    <!-- note -->\n"
      "    <?pi some data?>\n"
      "    tail &amp; more\n"
      "  </content>\n"
      "  <b x=\"1\"/>\n"
      "</p:px>\n"
      "<!-- after -->\n";
  XmlDocument parsed = XmlDocument::Parse(bytes);
  bytes.assign(bytes.size(), '#');  // the tree holds its own copy of every text
  // A node handle points at its XmlDocument object, so the handles below are taken from doc after
  // the move. One taken from parsed would still point at the moved-from object.
  const XmlDocument doc = std::move(parsed);

  const XmlNode root = doc.DocumentElement();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.Kind(), XmlNodeKind::Element);
  EXPECT_EQ(root.Name(), "p:px");
  EXPECT_EQ(root.Text(), "");
  EXPECT_FALSE(root.NextSibling());

  // The order is that of the start tag, with the two namespace declarations standing among the
  // plain attributes where they were written.
  const std::vector<std::pair<std::string_view, std::string_view>> attributes = {
      {"xmlns:p", "urn:p"}, {"version", "1.0"}, {"p:media", "m"}, {"xmlns", "urn:d"}};
  ASSERT_EQ(root.AttributeCount(), attributes.size());
  // The same four attributes are read by index, by name and through the in-place view, so that the
  // three ways of access cannot drift apart.
  const XmlAttributes inPlace = root.Attributes();
  ASSERT_EQ(inPlace.size(), attributes.size());
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    EXPECT_EQ(root.AttributeName(i), attributes[i].first);
    EXPECT_EQ(root.AttributeValue(i), attributes[i].second);
    EXPECT_EQ(inPlace.Name(i), attributes[i].first);
    EXPECT_EQ(inPlace.Value(i), attributes[i].second);
    EXPECT_EQ(root.Attribute(attributes[i].first), attributes[i].second);
  }
  EXPECT_EQ(root.Attribute("media"), "");  // names match as written, prefix included
  EXPECT_EQ(root.Attribute("missing"), "");
  // Four attributes have the indexes 0 to 3, so 4 is one past the end and reads as empty.
  EXPECT_EQ(root.AttributeName(4), "");

  ExpectChildren(root, {{XmlNodeKind::Element, "content", ""}, {XmlNodeKind::Element, "b", ""}});
  const XmlNode content = root.Child(0);
  // A kept text node keeps its surrounding line breaks and indentation, while a stretch of
  // whitespace that stands alone, as between the CDATA section and the comment, leaves no node.
  // The reference &amp; does not split its text in two.
  ExpectChildren(content, {
                              {XmlNodeKind::Element, "p:a", ""},
                              {XmlNodeKind::Text, "#text", "\n    text one\n    "},
                              {XmlNodeKind::CData, "#cdata-section", "  "},
                              {XmlNodeKind::Comment, "#comment", " note "},
                              {XmlNodeKind::ProcessingInstruction, "pi", "some data"},
                              {XmlNodeKind::Text, "#text", "\n    tail & more\n  "},
                          });
  EXPECT_EQ(content.Child(1).AttributeCount(), 0u);
  EXPECT_EQ(content.Child(1).Attributes().size(), 0u);  // a text node has none
  EXPECT_EQ(root.Child(1).Attributes().Name(0), "x");
  EXPECT_EQ(root.Child(1).Attribute("x"), "1");
  // px, content, p:a, two texts, CDATA, comment, PI, b: nothing from outside the root.
  EXPECT_EQ(doc.NodeCount(), 9u);
}

TEST(XmlDocumentTest, ChildrenDropOnlyBlankTextAndMergeAdjacentText) {
  struct Case {
    std::string_view bytes;
    std::vector<ExpectedNode> children;
  };
  // Blankness is judged after references are resolved: &#32;&#9; is a space and a tab, so it is
  // dropped like literal whitespace. In the third case 65 is A and hexadecimal 20 is a space,
  // which join their neighbours as "a&bA c". CDATA sections stay even when blank or empty, and
  // they split the text around them, as an empty comment does. CR LF in text becomes a single line
  // feed.
  const Case cases[] = {
      {"<r/>", {}},
      {"<r> <a/>\t\r\n<b/> </r>",
       {{XmlNodeKind::Element, "a", ""}, {XmlNodeKind::Element, "b", ""}}},
      {"<r>a&amp;b&#65;&#x20;c</r>", {{XmlNodeKind::Text, "#text", "a&bA c"}}},
      {"<r>&#32;&#9;<a/></r>", {{XmlNodeKind::Element, "a", ""}}},
      {"<r>x<![CDATA[<y>]]>z</r>",
       {{XmlNodeKind::Text, "#text", "x"},
        {XmlNodeKind::CData, "#cdata-section", "<y>"},
        {XmlNodeKind::Text, "#text", "z"}}},
      {"<r> <![CDATA[ ]]> <![CDATA[]]> </r>",
       {{XmlNodeKind::CData, "#cdata-section", " "}, {XmlNodeKind::CData, "#cdata-section", ""}}},
      {"<r>\n<!--c-->\n<?t d?>\n</r>",
       {{XmlNodeKind::Comment, "#comment", "c"}, {XmlNodeKind::ProcessingInstruction, "t", "d"}}},
      {"<r>x\r\ny<!---->z</r>",
       {{XmlNodeKind::Text, "#text", "x\ny"},
        {XmlNodeKind::Comment, "#comment", ""},
        {XmlNodeKind::Text, "#text", "z"}}},
      {"<r>\xC2\xA0</r>", {{XmlNodeKind::Text, "#text", "\xC2\xA0"}}},  // no-break space is text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const XmlDocument doc = XmlDocument::Parse(c.bytes);
    ExpectChildren(doc.DocumentElement(), c.children);
  }
}

// Entity declarations where each entity's text is a reference to the one declared before it.
std::string EntityChain(int length) {
  // The first entity holds plain text and ends the chain. A length of 3 gives e0 as "x", e1 as
  // "&e0;" and e2 as "&e1;", so the last name is e followed by length - 1.
  std::string decls = "<!ENTITY e0 \"x\">";
  for (int i = 1; i < length; ++i) {
    decls += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">";
  }
  return decls;
}

TEST(XmlDocumentTest, InternalDtdEntitiesExpandButDefaultsAreNotAdded) {
  const XmlDocument doc = XmlDocument::Parse(
      "<!DOCTYPE r [\n"
      "  <!ENTITY e \"inner\">\n"
      "  <!ATTLIST r d CDATA \"default\">\n"
      "]>\n"
      "<r a=\"[&e;]\">&e;</r>");
  const XmlNode root = doc.DocumentElement();
  // A count of one shows that the default declared for d was not added, although the entity from
  // the same internal subset is expanded.
  ASSERT_EQ(root.AttributeCount(), 1u);
  EXPECT_EQ(root.AttributeName(0), "a");
  EXPECT_EQ(root.AttributeValue(0), "[inner]");
  EXPECT_EQ(root.Attribute("d"), "");
  ExpectChildren(root, {{XmlNodeKind::Text, "#text", "inner"}});

  // A short chain of entities inside entities expands in full.
  const XmlDocument chain =
      XmlDocument::Parse("<!DOCTYPE r [" + EntityChain(10) + "]><r a=\"&e9;\">&e9;&e0;</r>");
  // Resolving e9 takes nine steps down to e0 and gives a single x. In the content &e9; and &e0;
  // give one x each, and the two merge into one text node.
  EXPECT_EQ(chain.DocumentElement().Attribute("a"), "x");
  ExpectChildren(chain.DocumentElement(), {{XmlNodeKind::Text, "#text", "xx"}});
}

TEST(XmlDocumentTest, EncodingComesFromByteOrderMarkOrDeclaration) {
  struct Case {
    std::string_view label;
    // An owning string, because Utf16 returns a temporary that a view would outlast. The other
    // fields are views of literals.
    std::string bytes;
    std::string_view attribute;
    std::string_view text;
  };
  // Results are compared as UTF-8, whatever the input encoding: U+00E9 is C3 A9 and U+20AC is E2
  // 82 AC. Byte 0x80 tells the two single-byte encodings apart, being U+20AC in windows-1252 but
  // the control character U+0080, or C2 80, in ISO-8859-1. In the last case the units D83D DE00
  // join to U+1F600, a four-byte sequence, and D800 DC00 is the lowest pair, U+10000.
  const Case cases[] = {
      {"UTF-8 by default", "<r a=\"\xC3\xA9\">\xE2\x82\xAC</r>", "\xC3\xA9", "\xE2\x82\xAC"},
      {"UTF-16LE with BOM", Utf16(u"<r a=\"\u00E9\">\u20AC</r>", false), "\xC3\xA9",
       "\xE2\x82\xAC"},
      {"UTF-16BE with BOM",
       Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"\u00E9\">\u20AC</r>", true),
       "\xC3\xA9", "\xE2\x82\xAC"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r a=\"\xE9\">\x80</r>",
       "\xC3\xA9", "\xE2\x82\xAC"},
      {"cp1252 in capitals", "<?xml version=\"1.0\" encoding=\"CP1252\"?><r a=\"\xE9\">\x9F</r>",
       "\xC3\xA9", "\xC5\xB8"},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\">\x80</r>",
       "\xC3\xA9", "\xC2\x80"},
      {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r a=\"&#233;\">x</r>", "\xC3\xA9",
       "x"},
      {"UTF-16LE surrogate pair", Utf16(u"<r a=\"\xD83D\xDE00\">\xD800\xDC00</r>", false),
       "\xF0\x9F\x98\x80", "\xF0\x90\x80\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const XmlDocument doc = XmlDocument::Parse(c.bytes);
    const XmlNode root = doc.DocumentElement();
    EXPECT_EQ(root.Name(), "r");
    EXPECT_EQ(root.Attribute("a"), c.attribute);
    EXPECT_EQ(root.Child(0).Text(), c.text);
  }
}

// Entity declarations that expand a few bytes ten times per level.
std::string LaughsDtd() {
  std::string dtd = "<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
  // Every level refers ten times to the level below, so lol1 stands for 10 copies of "lol", lol2
  // for 100 and lol9 for 10^9. That is about 3 GB of text from a declaration block of under a
  // kilobyte.
  for (int level = 1; level <= 9; ++level) {
    dtd += "<!ENTITY lol" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) dtd += "&lol" + std::to_string(level - 1) + ";";
    dtd += "\">\n";
  }
  return dtd + "]>\n";
}

// Gives a chain with one element per level: a depth of 2 makes <e><e></e></e>. The element count
// therefore equals the nesting depth.
std::string Nested(int depth) {
  std::string bytes;
  for (int i = 0; i < depth; ++i) bytes += "<e>";
  for (int i = 0; i < depth; ++i) bytes += "</e>";
  return bytes;
}

TEST(XmlDocumentTest, RefusedDocumentsSayWhyAndWhere) {
  using namespace std::string_literals;
  struct Case {
    std::string_view label;
    std::string bytes;
    // Matched as a substring, so a case may leave out the column or the whole position where that
    // is not what it checks.
    std::string_view message;
  };
  // The NUL case needs the s suffix: a plain literal turned into a string would end at the NUL,
  // and the input would be cut short after <b>. Columns count from 1, so the byte after the three
  // characters of <r> or <b> is at column 4, and the second root in <r/><r/> is at column 5. With
  // two high surrogates in a row the first is the bad one, though the second has its partner.
  const Case cases[] = {
      {"empty input", "", "no element found at line 1, column 1"},
      {"NUL byte", "<r>\n<a/>\n<b>\0</b></r>"s,
       "not well-formed (invalid token) at line 3, column 4"},
      {"invalid UTF-8", "<r>\xC3\x28</r>", "not well-formed (invalid token) at line 1, column 4"},
      {"mismatched tag", "<r>\n  <a></b>\n</r>", "mismatched tag at line 2, column"},
      {"two roots", "<r/><r/>", "junk after document element at line 1, column 5"},
      {"other encoding", "<?xml version=\"1.0\" encoding=\"koi8-r\"?><r/>",
       "unsupported encoding \"koi8-r\""},
      {"byte undefined in windows-1252",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x81</r>",
       "not well-formed (invalid token)"},
      {"undefined entity in content", "<r>&undef;</r>", "undefined entity at line 1, column 4"},
      {"undefined entity in attribute", "<r a=\"&undef;\"/>", "undefined entity"},
      {"external general entity",
       "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>",
       "external entity \"file:///etc/passwd\" refused at line 1"},
      {"external general entity in attribute",
       "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r a=\"&e;\"/>",
       "reference to external entity in attribute"},
      {"external parameter entity, entity in content",
       "<!DOCTYPE r [<!ENTITY % p SYSTEM \"p.dtd\"> %p;]><r>&undef;</r>",
       "external DTD or parameter entity reference refused"},
      {"external parameter entity, entity in attribute",
       "<!DOCTYPE r [<!ENTITY % p SYSTEM \"p.dtd\"> %p;]><r a=\"&undef;\"/>",
       "external DTD or parameter entity reference refused"},
      {"billion laughs in content", LaughsDtd() + "<lolz>&lol9;</lolz>", "amplification factor"},
      {"billion laughs in attribute", LaughsDtd() + "<lolz a=\"&lol9;\"/>", "amplification factor"},
      // expat would expand these by recursion until the stack runs out.
      {"entity chain of 100000 in content",
       "<!DOCTYPE r [" + EntityChain(100'000) + "]><r>&e99999;</r>",
       "entity references nested deeper than"},
      {"entity chain of 100000 in attribute default",
       "<!DOCTYPE r [" + EntityChain(100'000) + "<!ATTLIST r a CDATA \"&e99999;\">]><r/>",
       "entity references nested deeper than"},
      {"recursive entities, even unused",
       "<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"x&a;\">]><r/>", "recursive entity"},
      {"nested 257 deep", Nested(kMaxXmlDepth + 1), "elements nested deeper than 256 at line 1"},
      // Surrogates that make no pair, wherever they stand.
      {"UTF-16LE lone high surrogate in text", Utf16(u"<r>\n<a>x\xD800y</a></r>", false),
       "not well-formed (invalid token) at line 2"},
      {"UTF-16BE lone high surrogate in an attribute", Utf16(u"<r a=\"\xDBFF\"/>", true),
       "not well-formed (invalid token) at line 1"},
      {"UTF-16LE two high surrogates", Utf16(u"<r>\xD800\xD800\xDC00</r>", false),
       "not well-formed (invalid token) at line 1"},
      {"UTF-16LE lone low surrogate", Utf16(u"<r>\xDC00</r>", false),
       "not well-formed (invalid token) at line 1"},
      {"UTF-16BE high surrogate at the end", Utf16(u"<r/>\xD800", true), "at line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Loading without an error is a failure here too, because LoadError then returns an empty
    // string.
    EXPECT_THAT(LoadError(c.bytes), HasSubstr(c.message));
  }
}

TEST(XmlDocumentTest, NestingOf256IsAccepted) {
  // The deepest nesting that is allowed. Together with the refusal at kMaxXmlDepth + 1 it fixes
  // the limit from both sides.
  const XmlDocument doc = XmlDocument::Parse(Nested(kMaxXmlDepth));
  EXPECT_EQ(doc.NodeCount(), static_cast<std::size_t>(kMaxXmlDepth));
  int depth = 0;
  // The innermost element has no child, so Child(0) gives the none handle, which converts to false
  // and ends the loop after 256 steps.
  for (XmlNode node = doc.DocumentElement(); node; node = node.Child(0)) ++depth;
  EXPECT_EQ(depth, kMaxXmlDepth);
}

TEST(XmlDocumentTest, ExternalFilesAreNeverRead) {
  // The file really exists and can be read, so the error below comes from the refusal and not from
  // a failed attempt to open it.
  const TempFile secret("px2dspx-xml-secret", "SECRET-CONTENT");
  const std::string entityDoc =
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + secret.Url() + "\">]><r>&e;</r>";
  EXPECT_THAT(LoadError(entityDoc), HasSubstr("external entity \"" + secret.Url() + "\" refused"));
  // The match is case-sensitive: the file name in the message contains "secret" in small letters,
  // while the upper-case word occurs in the file's content.
  EXPECT_THAT(LoadError(entityDoc), Not(HasSubstr("SECRET")));

  // Declares an entity and a default attribute, one for each way in which the external DTD could
  // show through: expanded text in the content or an additional attribute on the root.
  const TempFile dtd("px2dspx-xml-dtd",
                     "<!ENTITY secret \"SECRET-CONTENT\">\n<!ATTLIST r extra CDATA \"SECRET\">\n");
  const std::string standalone =
      "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!DOCTYPE r SYSTEM \"" + dtd.Url() + "\">\n";
  // A standalone document loads without its external DTD: nothing declared there applies.
  const XmlDocument doc = XmlDocument::Parse(standalone + "<r/>");
  // The DTD file declares a default for the attribute extra on r, so a count of zero shows that it
  // was not applied.
  EXPECT_EQ(doc.DocumentElement().AttributeCount(), 0u);
  EXPECT_THAT(LoadError(standalone + "<r>&secret;</r>"), HasSubstr("undefined entity at line 3"));
  // Any other document with an external DTD is refused, as it may rely on what is not read.
  EXPECT_THAT(LoadError("<!DOCTYPE r SYSTEM \"" + dtd.Url() + "\"><r/>"),
              HasSubstr("external DTD or parameter entity reference refused"));
}

TEST(XmlDocumentTest, HugeAttributesAndAttributeCounts) {
  // Each value is the last digit of its attribute's number, so the expected values follow from the
  // names: a123457 holds 7 and a999999 holds 9.
  constexpr std::size_t kAttributes = 1'000'000;
  std::string many = "<r";
  for (std::size_t i = 0; i < kAttributes; ++i)
    many += " a" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"";
  many += "/>";
  const XmlDocument wide = XmlDocument::Parse(many);
  const XmlNode root = wide.DocumentElement();
  ASSERT_EQ(root.AttributeCount(), kAttributes);
  EXPECT_EQ(root.AttributeName(0), "a0");
  EXPECT_EQ(root.AttributeName(kAttributes - 1), "a999999");
  EXPECT_EQ(root.AttributeValue(kAttributes - 1), "9");
  // A lookup by name far from both ends of the list, which must find the exact name among many
  // that share its leading characters.
  EXPECT_EQ(root.Attribute("a123457"), "7");

  // 64u << 20 is 67,108,864 bytes. The value is used both as an attribute and as text, so the
  // document is larger than 128 MiB.
  const std::string value(64u << 20, 'v');
  const XmlDocument big = XmlDocument::Parse("<r a=\"" + value + "\">" + value + "</r>");
  EXPECT_EQ(big.DocumentElement().Attribute("a"), value);
  EXPECT_EQ(big.DocumentElement().Child(0).Text(), value);
}

TEST(XmlDocumentTest, SubtreeElementsComeInDepthFirstDocumentOrder) {
  // Text, CDATA, comments and attribute-less elements inside the subtree, and elements before
  // and after it, none of which may appear.
  const XmlDocument doc = XmlDocument::Parse(
      "<r z=\"0\"><before b=\"1\"/>"
      "<w a=\"1\">t1<c1 a=\"2\" b=\"3\"><!--c--><g1 a=\"4\"/>t2</c1><bare/>"
      "<c2><g2 a=\"5\"><![CDATA[x]]></g2></c2>t3<?pi d?></w>"
      "<after a=\"6\"><in a=\"7\"/></after></r>");
  const XmlNode root = doc.DocumentElement();
  // Turns a subtree into one line that fixes order and attributes together: name, colon, the
  // values joined without a separator, then a space. The element c1 with the values 2 and 3
  // becomes "c1:23 ".
  const auto walk = [](XmlNode node) {
    std::vector<XmlElementAttributes> elements;
    node.AppendSubtreeElements(elements);
    std::string listing;
    for (const XmlElementAttributes& e : elements) {
      listing += std::string(e.node.Name()) + ":";
      for (std::size_t i = 0; i < e.attributes.size(); ++i) listing += e.attributes.Value(i);
      listing += " ";
    }
    return listing;
  };
  // Child 1 of the root is w. The elements bare and c2 have no attributes and are left out, yet g2
  // is still found below c2, so the walk must go on through an element that it does not list.
  EXPECT_EQ(walk(root.Child(1)), "w:1 c1:23 g1:4 g2:5 ");
  // The last element of the document, the first one, and one without attributes.
  EXPECT_EQ(walk(root.Child(2)), "after:6 in:7 ");
  EXPECT_EQ(walk(root.Child(0)), "before:1 ");
  // The children of w start with the text t1 and then c1, so index 2 is bare. The starting node is
  // listed even without attributes, which is why it appears here but not in the walk from w.
  EXPECT_EQ(walk(root.Child(1).Child(2)), "bare: ");
  EXPECT_EQ(walk(root), "r:0 before:1 w:1 c1:23 g1:4 g2:5 after:6 in:7 ");
  // A node that is no element has no attributes and nothing below it.
  EXPECT_EQ(walk(root.Child(1).Child(0)), "#text: ");
  // Appended after what the list holds already.
  std::vector<XmlElementAttributes> elements;
  // The first call adds one entry, for before, and the second adds two, for after and in. Index 2
  // is therefore the element in.
  root.Child(0).AppendSubtreeElements(elements);
  root.Child(2).AppendSubtreeElements(elements);
  ASSERT_EQ(elements.size(), 3u);
  // Equality compares the document pointer and the node id, so the handle from the walk must name
  // the very node that Child reaches, not one that looks alike.
  EXPECT_EQ(elements[2].node, root.Child(2).Child(0));
}

TEST(XmlDocumentTest, ElementLinesAreKeptOnlyWhenAskedFor) {
  // A tag spread over lines counts from its "<"; a UTF-16 page counts lines the same.
  const std::string page =
      "<?xml version=\"1.0\"?>\n<a>\n  <b/>text\n\n  <c\n   x=\"1\"/>\r\n<d/></a>";
  const XmlDocument lined = XmlDocument::Parse(page, XmlParseOptions{.elementLines = true});
  const XmlNode a = lined.DocumentElement();
  EXPECT_EQ(a.Line(), 2u);
  EXPECT_EQ(a.Child(0).Line(), 3u);  // b
  EXPECT_EQ(a.Child(1).Line(), 0u);  // the text node
  EXPECT_EQ(a.Child(2).Line(), 5u);  // c
  EXPECT_EQ(a.Child(3).Line(), 7u);  // d, after CR LF
  // The same element c reports 5 above. Without the option its line is 0, the value that stands
  // for no line known.
  EXPECT_EQ(XmlDocument::Parse(page).DocumentElement().Child(2).Line(), 0u);
  const XmlDocument wide =
      XmlDocument::Parse(Utf16(u"<a>\n\n<b/></a>", false), XmlParseOptions{.elementLines = true});
  EXPECT_EQ(wide.DocumentElement().Child(0).Line(), 3u);
  EXPECT_EQ(XmlNode().Line(), 0u);
}

TEST(XmlDocumentTest, ElementLinesCountEachKindOfLineEndOnce) {
  // CR LF, CR and LF each end one line, in every encoding; in UTF-16 only a whole unit is a
  // line end (U+0D0A and U+0A0D are letters whose bytes merely look like CR and LF).
  const std::u16string text = u"<a>\r<b/>\r\r\n<c/>\n\r<d/>\u0D0A\u0A0D\r\n\n<e/></a>";
  // The same line ends without the two letters, which windows-1252 cannot represent. Both forms
  // must give the same element lines.
  const std::string narrow = "<a>\r<b/>\r\r\n<c/>\n\r<d/>\r\n\n<e/></a>";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8", narrow},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + narrow},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + narrow},
      {"UTF-16LE", Utf16(text, false)},
      {"UTF-16BE", Utf16(text, true)},
      {"UTF-16LE without BOM", Utf16(text, false).substr(2)},
      {"UTF-16BE without BOM", Utf16(text, true).substr(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const XmlDocument document = XmlDocument::Parse(c.bytes, XmlParseOptions{.elementLines = true});
    const XmlNode a = document.DocumentElement();
    std::vector<std::uint32_t> lines{a.Line()};
    for (std::size_t i = 0; i < a.ChildCount(); ++i) {
      // In the UTF-16 cases the two letters form a text node between d and e, which the narrow
      // cases lack. Skipping nodes that are not elements lets one expected list serve both.
      if (a.Child(i).Kind() == XmlNodeKind::Element) lines.push_back(a.Child(i).Line());
    }
    EXPECT_EQ(lines, (std::vector<std::uint32_t>{1, 2, 4, 6, 8}));
  }
  // An element that an entity brings in is on the line of the reference.
  const XmlDocument entity =
      XmlDocument::Parse("<!DOCTYPE a [<!ENTITY e \"&#10;&#10;<x/>\">]>\n<a>\n\n&e;</a>",
                         XmlParseOptions{.elementLines = true});
  EXPECT_EQ(entity.DocumentElement().Child(0).Line(), 4u);
}

TEST(XmlDocumentTest, NoneHandleReadsAsEmpty) {
  // A default handle has no document behind it, so these calls must answer without reaching for a
  // tree.
  const XmlNode none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Name(), "");
  EXPECT_EQ(none.ChildCount(), 0u);
  EXPECT_FALSE(none.Child(0));
  EXPECT_FALSE(none.NextSibling());
  EXPECT_EQ(none.AttributeCount(), 0u);
  EXPECT_EQ(none.Attributes().size(), 0u);
  EXPECT_EQ(none.Attribute("a"), "");
  EXPECT_EQ(none.Contents().attributes.size(), 0u);
  EXPECT_EQ(none.Contents().children.size(), 0u);
  std::vector<XmlElementAttributes> elements;
  none.AppendSubtreeElements(elements);
  // The walk adds its starting node before anything else, even when that is the none handle, so a
  // caller finds one entry with no attributes and not an empty list.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_FALSE(elements[0].node);
  EXPECT_EQ(elements[0].attributes.size(), 0u);
}

}  // namespace
}  // namespace px2dspx
