// Read-only XML document: a compact tree of nodes built from the bytes of one file.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {

// Raised when the bytes do not make a loadable document; the message says why, with the
// parser's line and column where there is one.
class XmlLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XmlDocument;
class XmlChildren;
struct XmlElementContents;
struct XmlElementAttributes;

// The attributes of one element in document order, read in place: a walk over every attribute
// of every widget reads them this way without a call for each name and value.
class XmlAttributes {
 public:
  // Where one attribute's name lies in the document's text, its value following it directly.
  struct Entry {
    std::uint32_t offset = 0;
    std::uint32_t nameLen = 0;
    std::uint32_t valueLen = 0;
  };

  XmlAttributes() = default;
  XmlAttributes(const char* text, const Entry* entries, std::size_t count)
      : text_(text), entries_(entries), count_(count) {}

  std::size_t size() const { return count_; }
  // Name and value of the attribute at a 0-based index below size().
  std::string_view Name(std::size_t index) const {
    const Entry& e = entries_[index];
    return {text_ + e.offset, e.nameLen};
  }
  std::string_view Value(std::size_t index) const {
    const Entry& e = entries_[index];
    return {text_ + e.offset + e.nameLen, e.valueLen};
  }
  // The entries in document order and the text their offsets count from, for a walk that
  // reads each name together with the value after it.
  const Entry* begin() const { return entries_; }
  const Entry* end() const { return entries_ + count_; }
  const char* Text() const { return text_; }

 private:
  const char* text_ = nullptr;
  const Entry* entries_ = nullptr;
  std::size_t count_ = 0;
};

// Kinds of the nodes kept in the tree; whitespace-only text is never kept.
enum class XmlNodeKind : std::uint8_t { Element, Text, CData, Comment, ProcessingInstruction };

// A light handle on one node of a document; a default handle is "none".
class XmlNode {
 public:
  XmlNode() = default;
  explicit operator bool() const { return doc_ != nullptr; }

  XmlNodeKind Kind() const;
  // Qualified name as written (prefix included); "#text", "#cdata-section", "#comment",
  // or the target of a processing instruction for the other kinds.
  std::string_view Name() const;
  // Text of a text, CDATA, comment or processing-instruction node; empty for elements.
  std::string_view Text() const;
  // The following sibling in document order, or none.
  XmlNode NextSibling() const;
  // Number of children, and the child at a 0-based index (none when out of range).
  std::size_t ChildCount() const;
  XmlNode Child(std::size_t index) const;
  // Number of attributes, and name and value of the attribute at a 0-based index in
  // document order (namespace declarations included as ordinary attributes).
  std::size_t AttributeCount() const;
  std::string_view AttributeName(std::size_t index) const;
  std::string_view AttributeValue(std::size_t index) const;
  // All attributes at once (none for a node that is no element).
  XmlAttributes Attributes() const;
  // Value of the first attribute of that exact name; empty when absent.
  std::string_view Attribute(std::string_view name) const;
  // 1-based line of the document where the element's start tag begins; 0 for other nodes, or
  // when the document was parsed without element lines.
  std::uint32_t Line() const;
  // The attributes and the children at once (none of either for a node that is no element).
  XmlElementContents Contents() const;
  // Appends to out this node, then every element below it that has attributes, each with its
  // attributes, in document order, which is the order of a depth-first walk: a walk over a
  // widget's subtree asks once.
  void AppendSubtreeElements(std::vector<XmlElementAttributes>& out) const;
  // The same node of the same document.
  friend bool operator==(const XmlNode&, const XmlNode&) = default;

 private:
  friend class XmlDocument;
  friend class XmlChildren;
  XmlNode(const XmlDocument* doc, std::uint32_t id) : doc_(doc), id_(id) {}
  const XmlDocument* doc_ = nullptr;
  std::uint32_t id_ = 0;
};

// The children of one node in document order, read in place.
class XmlChildren {
 public:
  XmlChildren() = default;

  std::size_t size() const { return count_; }
  // The child at a 0-based index below size().
  XmlNode operator[](std::size_t index) const { return XmlNode(doc_, ids_[index]); }

 private:
  friend class XmlNode;
  XmlChildren(const XmlDocument* doc, const std::uint32_t* ids, std::size_t count)
      : doc_(doc), ids_(ids), count_(count) {}
  const XmlDocument* doc_ = nullptr;
  const std::uint32_t* ids_ = nullptr;
  std::size_t count_ = 0;
};

// What XmlNode::Contents gives.
struct XmlElementContents {
  XmlAttributes attributes;
  XmlChildren children;
};

// What XmlNode::AppendSubtreeElements gives for each element.
struct XmlElementAttributes {
  XmlNode node;
  XmlAttributes attributes;
};

// Deepest element nesting a document may have.
inline constexpr int kMaxXmlDepth = 256;

// What a parse keeps beyond the tree itself.
struct XmlParseOptions {
  // Keep the line of each element (see XmlNode::Line), for messages that point into the page.
  bool elementLines = false;
};

// An immutable document; nodes live in one arena and are released together.
class XmlDocument {
 public:
  // Parses the raw bytes of a file: encoding from the byte-order mark or the declaration,
  // UTF-8 otherwise; UTF-8, UTF-16, ISO-8859-1, US-ASCII and windows-1252 are read. No
  // external entity or DTD is ever fetched. Raises XmlLoadError.
  static XmlDocument Parse(std::string_view bytes, XmlParseOptions options = {});

  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  // The root element.
  XmlNode DocumentElement() const;
  // Number of nodes in the tree (all kinds).
  std::size_t NodeCount() const;

 private:
  friend class XmlNode;
  struct Impl;
  XmlDocument();
  std::unique_ptr<Impl> impl_;
};

}  // namespace px2dspx
