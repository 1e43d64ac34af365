// Read-only XML document: expat feeds a compact tree held in a few flat arrays.
#include "xml/xml_document.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "vocabulary/ascii_text.h"
#include "vocabulary/windows_1252.h"

namespace px2dspx {

static_assert(std::is_same_v<XML_Char, char>, "expat must deliver UTF-8 text");

namespace {

constexpr std::uint32_t kNoNode = std::numeric_limits<std::uint32_t>::max();
// The input offset kept for a node that is no element.
constexpr std::size_t kNoStart = std::numeric_limits<std::size_t>::max();
// Largest size of the text buffer and of each table that 32-bit offsets and ids can address
// (one value is kept free for kNoNode).
constexpr std::size_t kMaxOffset = std::numeric_limits<std::uint32_t>::max() - 1;
// Slice of the input handed to expat at once when the input exceeds what one call accepts.
constexpr std::size_t kParseChunk = std::size_t{1} << 30;
// Longest chain of entities expanded one inside another.
constexpr int kMaxEntityDepth = 64;

// Windows-1252 as code points; -1 marks the five bytes the code page leaves undefined, which
// expat then refuses.
constexpr std::array<int, 256> MakeWindows1252Table() {
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = i;
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
    const char32_t cp = kWindows1252High[i];
    table[0x80 + i] = cp == 0 ? -1 : static_cast<int>(cp);
  }
  return table;
}
constexpr std::array<int, 256> kWindows1252 = MakeWindows1252Table();

// Encoding names served by kWindows1252; matched ignoring the case of ASCII letters.
constexpr std::array<std::string_view, 2> kWindows1252Names = {"windows-1252", "cp1252"};

// Names of the entities referred to in the replacement text of an entity (character references
// are skipped). Anything that merely looks like a reference, such as one in a comment, counts too.
std::vector<std::string> EntityReferences(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t amp = text.find('&'); amp != std::string_view::npos;
       amp = text.find('&', amp + 1)) {
    if (amp + 1 < text.size() && text[amp + 1] == '#') continue;
    const std::size_t end = text.find(';', amp + 1);
    if (end == std::string_view::npos) break;
    names.emplace_back(text.substr(amp + 1, end - amp - 1));
  }
  return names;
}

// Whether every byte is a blank, tab, CR or LF.
bool IsBlankText(const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// The arrays of one document.
struct Tree {
  // One node. For elements `value` and `valueLen` hold the first attribute index and the
  // attribute count; for the other kinds they locate the node's text in `text`.
  struct Node {
    std::uint32_t name = 0;  // offset in text: element name or processing-instruction target
    std::uint32_t nameLen = 0;
    std::uint32_t value = 0;
    std::uint32_t valueLen = 0;
    std::uint32_t firstChild = 0;  // index in children
    std::uint32_t childCount = 0;
    std::uint32_t nextSibling = kNoNode;
    XmlNodeKind kind = XmlNodeKind::Element;
  };
  // One attribute: its name followed directly by its value in text.
  using Attr = XmlAttributes::Entry;

  std::vector<Node> nodes;
  std::vector<Attr> attrs;
  // Child ids of all elements; each element owns one contiguous slice.
  std::vector<std::uint32_t> children;
  // When the parse keeps element lines: the input offset of each element's start tag by node
  // id (kNoStart for the other ids), and the offset of every line's first byte, ascending.
  std::vector<std::size_t> starts;
  std::vector<std::size_t> lineStarts;
  // Names, attribute values and node texts, UTF-8, side by side.
  std::string text;
  std::uint32_t root = kNoNode;

  std::string_view Slice(std::uint32_t offset, std::uint32_t length) const {
    return std::string_view(text.data() + offset, length);
  }
};

// Receives expat's events for one parse and appends them to the arrays of a Tree. Nothing here
// recurses: open elements sit on a stack, and the children of each open element collect on a
// shared pending stack until its end tag moves them into the flat children array.
class TreeBuilder {
 public:
  TreeBuilder(Tree& doc, XML_Parser parser) : doc_(doc), parser_(parser) {
    open_.reserve(kMaxXmlDepth + 1);
    pending_.reserve(1024);
  }

  bool Stopped() const { return error_ != nullptr; }
  std::exception_ptr Error() const { return error_; }

  // Records the first error and ends the parse; later events are ignored.
  void Stop(std::exception_ptr error) {
    if (error_) return;
    error_ = std::move(error);
    XML_StopParser(parser_, XML_FALSE);
  }
  // Records the first error for a handler whose failure expat reports by its return value;
  // makeMessage gives the text of the XmlLoadError.
  template <typename MakeMessage>
  void Refuse(MakeMessage makeMessage) noexcept {
    if (error_) return;
    try {
      error_ = std::make_exception_ptr(XmlLoadError(makeMessage()));
    } catch (...) {
      error_ = std::current_exception();
    }
  }

  // The message with the parser's current line and 1-based column.
  std::string At(std::string message) const {
    message += " at line ";
    message += std::to_string(XML_GetCurrentLineNumber(parser_));
    message += ", column ";
    message += std::to_string(XML_GetCurrentColumnNumber(parser_) + 1);
    return message;
  }

  [[gnu::always_inline]] void OnStartElement(const XML_Char* name, const XML_Char** atts) {
    FlushText();
    if (open_.size() >= static_cast<std::size_t>(kMaxXmlDepth)) {
      throw XmlLoadError(At("elements nested deeper than " + std::to_string(kMaxXmlDepth)));
    }
    const std::uint32_t id = NewNode(XmlNodeKind::Element);
    const std::size_t nameLen = std::strlen(name);
    doc_.nodes[id].name = Append(name, nameLen);
    doc_.nodes[id].nameLen = static_cast<std::uint32_t>(nameLen);

    // Only the attributes written in the tag; defaults from a DTD follow them in atts.
    const std::size_t count = static_cast<std::size_t>(XML_GetSpecifiedAttributeCount(parser_)) / 2;
    if (count > kMaxOffset - doc_.attrs.size()) throw TooLarge();
    doc_.nodes[id].value = static_cast<std::uint32_t>(doc_.attrs.size());
    doc_.nodes[id].valueLen = static_cast<std::uint32_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t attrNameLen = std::strlen(atts[2 * i]);
      const std::size_t valueLen = std::strlen(atts[2 * i + 1]);
      Tree::Attr attr;
      attr.offset = Append(atts[2 * i], attrNameLen);
      Append(atts[2 * i + 1], valueLen);
      attr.nameLen = static_cast<std::uint32_t>(attrNameLen);
      attr.valueLen = static_cast<std::uint32_t>(valueLen);
      doc_.attrs.push_back(attr);
    }

    if (open_.empty()) {
      doc_.root = id;
    } else {
      AddChild(id);
    }
    open_.push_back(OpenElement{id, pending_.size()});
  }

  // OnStartElement for a parse that keeps the line of each element; a handler of its own, so
  // that a parse without lines does not ask.
  void OnStartElementWithLine(const XML_Char* name, const XML_Char** atts) {
    OnStartElement(name, atts);
    if (!open_.empty()) KeepLine(open_.back().node);
  }

  void OnEndElement(const XML_Char* /*name*/) {
    FlushText();
    const OpenElement element = open_.back();
    open_.pop_back();
    Tree::Node& node = doc_.nodes[element.node];
    node.firstChild = static_cast<std::uint32_t>(doc_.children.size());
    node.childCount = static_cast<std::uint32_t>(pending_.size() - element.pendingStart);
    doc_.children.insert(doc_.children.end(),
                         pending_.begin() + static_cast<std::ptrdiff_t>(element.pendingStart),
                         pending_.end());
    pending_.resize(element.pendingStart);
  }

  void OnCharacterData(const XML_Char* s, int len) {
    if (open_.empty() || len <= 0) return;
    const std::size_t n = static_cast<std::size_t>(len);
    if (!textOpen_) {
      textOpen_ = true;
      textStart_ = doc_.text.size();
      textBlank_ = true;
    }
    Append(s, n);
    if (textBlank_ && !inCdata_) textBlank_ = IsBlankText(s, n);
  }

  void OnStartCdata() {
    FlushText();
    inCdata_ = true;
    textOpen_ = true;
    textStart_ = doc_.text.size();
    textBlank_ = false;
  }

  void OnEndCdata() {
    const std::uint32_t id = NewNode(XmlNodeKind::CData);
    doc_.nodes[id].value = static_cast<std::uint32_t>(textStart_);
    doc_.nodes[id].valueLen = static_cast<std::uint32_t>(doc_.text.size() - textStart_);
    inCdata_ = false;
    textOpen_ = false;
    AddChild(id);
  }

  void OnComment(const XML_Char* data) {
    FlushText();
    if (open_.empty()) return;  // before or after the root element
    const std::uint32_t id = NewNode(XmlNodeKind::Comment);
    const std::size_t len = std::strlen(data);
    doc_.nodes[id].value = Append(data, len);
    doc_.nodes[id].valueLen = static_cast<std::uint32_t>(len);
    AddChild(id);
  }

  void OnProcessingInstruction(const XML_Char* target, const XML_Char* data) {
    FlushText();
    if (open_.empty()) return;  // before or after the root element
    const std::uint32_t id = NewNode(XmlNodeKind::ProcessingInstruction);
    const std::size_t targetLen = std::strlen(target);
    const std::size_t dataLen = std::strlen(data);
    doc_.nodes[id].name = Append(target, targetLen);
    doc_.nodes[id].nameLen = static_cast<std::uint32_t>(targetLen);
    doc_.nodes[id].value = Append(data, dataLen);
    doc_.nodes[id].valueLen = static_cast<std::uint32_t>(dataLen);
    AddChild(id);
  }

  // A reference to an entity whose declaration was not read: refused rather than dropped.
  void OnSkippedEntity(const XML_Char* name, int isParameterEntity) {
    throw XmlLoadError(
        At(std::string("undefined entity \"") + (isParameterEntity ? "%" : "") + name + "\""));
  }

  // expat expands an entity inside another by recursion, so a long chain of entities would
  // exhaust the stack. The chain length behind each internal general entity is kept up to date
  // as the declarations arrive, before anything can expand them (an attribute default in the
  // DTD already does), and a declaration that makes a chain too long or circular is refused.
  void OnEntityDecl(const XML_Char* name, int isParameterEntity, const XML_Char* value,
                    int valueLength, const XML_Char* /*base*/, const XML_Char* /*system_id*/,
                    const XML_Char* /*public_id*/, const XML_Char* /*notation*/) {
    if (isParameterEntity || value == nullptr) return;
    const auto [declared, added] =
        entityIds_.emplace(name, static_cast<std::uint32_t>(entities_.size()));
    if (!added) return;  // the first declaration binds
    const std::uint32_t id = declared->second;
    entities_.push_back(Entity{&declared->first, 1});

    // Its own chain: one more than the longest of the entities it refers to.
    const std::vector<std::string> refs =
        EntityReferences(std::string_view(value, static_cast<std::size_t>(valueLength)));
    for (const std::string& ref : refs) {
      const auto found = entityIds_.find(ref);
      if (found != entityIds_.end()) {
        if (found->second == id) throw RecursiveEntity(id);
        entities_[id].chain = std::max(entities_[id].chain, entities_[found->second].chain + 1);
      }
      entityUsers_[ref].push_back(id);
    }
    if (entities_[id].chain > kMaxEntityDepth) throw ChainTooLong();

    // Entities declared earlier that refer to this one grow with it. A chain only grows up to
    // the limit, so each entity is revisited a bounded number of times.
    std::vector<std::uint32_t> grown = {id};
    while (!grown.empty()) {
      const std::uint32_t entity = grown.back();
      grown.pop_back();
      const auto users = entityUsers_.find(*entities_[entity].name);
      if (users == entityUsers_.end()) continue;
      for (std::uint32_t user : users->second) {
        if (entities_[user].chain > entities_[entity].chain) continue;
        if (user == id) throw RecursiveEntity(id);
        entities_[user].chain = entities_[entity].chain + 1;
        if (entities_[user].chain > kMaxEntityDepth) throw ChainTooLong();
        grown.push_back(user);
      }
    }
  }

 private:
  struct OpenElement {
    std::uint32_t node;
    std::size_t pendingStart;  // where its children begin in pending_
  };
  // An internal general entity: its name (the key in entityIds_) and the number of entities
  // expanded one inside another when it is referred to.
  struct Entity {
    const std::string* name;
    int chain;
  };

  // Records the input offset of the parser's current event as the start of element id; its
  // line is worked out only when asked for.
  void KeepLine(std::uint32_t id) {
    doc_.starts.resize(id + 1, kNoStart);
    doc_.starts[id] = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_));
  }

  static XmlLoadError TooLarge() { return XmlLoadError("document too large"); }
  XmlLoadError RecursiveEntity(std::uint32_t id) const {
    return XmlLoadError(At("recursive entity \"" + *entities_[id].name + "\""));
  }
  XmlLoadError ChainTooLong() const {
    return XmlLoadError(
        At("entity references nested deeper than " + std::to_string(kMaxEntityDepth)));
  }

  // Copies bytes to the end of the text buffer and returns their offset.
  std::uint32_t Append(const char* s, std::size_t n) {
    const std::size_t offset = doc_.text.size();
    if (n > kMaxOffset - offset) throw TooLarge();
    doc_.text.append(s, n);
    return static_cast<std::uint32_t>(offset);
  }

  std::uint32_t NewNode(XmlNodeKind kind) {
    if (doc_.nodes.size() >= kMaxOffset) throw TooLarge();
    doc_.nodes.emplace_back();
    doc_.nodes.back().kind = kind;
    return static_cast<std::uint32_t>(doc_.nodes.size() - 1);
  }

  // Appends a node to the children of the innermost open element.
  void AddChild(std::uint32_t id) {
    if (pending_.size() > open_.back().pendingStart) doc_.nodes[pending_.back()].nextSibling = id;
    pending_.push_back(id);
  }

  // Ends the character data collected since the last markup: kept as one text node unless it is
  // only whitespace, in which case its bytes are given back.
  void FlushText() {
    if (!textOpen_ || inCdata_) return;
    textOpen_ = false;
    if (textBlank_) {
      doc_.text.resize(textStart_);
      return;
    }
    const std::uint32_t id = NewNode(XmlNodeKind::Text);
    doc_.nodes[id].value = static_cast<std::uint32_t>(textStart_);
    doc_.nodes[id].valueLen = static_cast<std::uint32_t>(doc_.text.size() - textStart_);
    AddChild(id);
  }

  Tree& doc_;
  XML_Parser parser_;
  std::vector<OpenElement> open_;
  std::vector<std::uint32_t> pending_;
  std::exception_ptr error_;
  bool textOpen_ = false;
  bool inCdata_ = false;
  bool textBlank_ = true;
  std::size_t textStart_ = 0;
  // Internal general entities by name.
  std::unordered_map<std::string, std::uint32_t> entityIds_;
  std::vector<Entity> entities_;
  // For each entity name, declared yet or not, the entities whose text refers to it.
  std::unordered_map<std::string, std::vector<std::uint32_t>> entityUsers_;
};

// Adapts a TreeBuilder member to an expat callback: errors stop the parse instead of unwinding
// through expat.
template <auto Method>
struct Callback;

template <typename... Args, void (TreeBuilder::*Method)(Args...)>
struct Callback<Method> {
  static void Fn(void* userData, Args... args) {
    TreeBuilder& builder = *static_cast<TreeBuilder*>(userData);
    if (builder.Stopped()) return;
    try {
      (builder.*Method)(args...);
    } catch (...) {
      builder.Stop(std::current_exception());
    }
  }
};

// Serves windows-1252 and its alias from the fixed table; every other encoding expat does not
// know itself is refused.
int OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info) {
  TreeBuilder& builder = *static_cast<TreeBuilder*>(data);
  for (std::string_view known : kWindows1252Names) {
    if (SameText(name, known)) {
      for (std::size_t i = 0; i < kWindows1252.size(); ++i) info->map[i] = kWindows1252[i];
      info->data = nullptr;
      info->convert = nullptr;
      info->release = nullptr;
      return XML_STATUS_OK;
    }
  }
  builder.Refuse([name] { return std::string("unsupported encoding \"") + name + "\""; });
  return XML_STATUS_ERROR;
}

// External entities are never read.
int OnExternalEntityRef(XML_Parser parser, const XML_Char* /*context*/, const XML_Char* /*base*/,
                        const XML_Char* systemId, const XML_Char* /*public_id*/) {
  TreeBuilder& builder = *static_cast<TreeBuilder*>(XML_GetUserData(parser));
  builder.Refuse([&builder, systemId] {
    return builder.At(std::string("external entity \"") + (systemId ? systemId : "") +
                      "\" refused");
  });
  return XML_STATUS_ERROR;
}

// Called when the document has an external DTD subset or a parameter-entity reference and is
// not declared standalone. Such a document may rely on declarations that are never read, and
// expat then stops checking entity references (one in an attribute value would silently vanish),
// so it is refused.
int OnNotStandalone(void* userData) {
  TreeBuilder& builder = *static_cast<TreeBuilder*>(userData);
  builder.Refuse(
      [&builder] { return builder.At("external DTD or parameter entity reference refused"); });
  return XML_STATUS_ERROR;
}

// How expat reads the bytes: as single bytes, or as UTF-16 in one byte order.
enum class CodeUnits { Bytes, Utf16LittleEndian, Utf16BigEndian };

// The code units as expat tells them from the first two bytes: a byte-order mark, or a zero
// byte among the first two (a document starts with an ASCII character).
CodeUnits CodeUnitsOf(std::string_view bytes) {
  if (bytes.size() < 2) return CodeUnits::Bytes;
  const auto first = static_cast<unsigned char>(bytes[0]);
  const auto second = static_cast<unsigned char>(bytes[1]);
  if ((first == 0xFE && second == 0xFF) || (first == 0 && second != 0)) {
    return CodeUnits::Utf16BigEndian;
  }
  if ((first == 0xFF && second == 0xFE) || (first != 0 && second == 0)) {
    return CodeUnits::Utf16LittleEndian;
  }
  return CodeUnits::Bytes;
}

// Where expat will read the bytes as UTF-16, the offset of the first code unit that is half of
// no surrogate pair (a high surrogate not followed by a low one, or a low one alone); none when
// every surrogate pairs up or the bytes are not UTF-16. expat itself takes a high surrogate with
// whatever unit follows as one character, so a lone one would swallow the next character.
std::size_t FirstUnpairedSurrogate(std::string_view bytes) {
  constexpr std::size_t kNone = std::string_view::npos;
  const CodeUnits units = CodeUnitsOf(bytes);
  if (units == CodeUnits::Bytes) return kNone;
  const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const std::size_t hi = units == CodeUnits::Utf16BigEndian ? 0 : 1;
  bool afterHigh = false;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const unsigned top = byte(at + hi) & 0xFC;
    const bool high = top == 0xD8;
    const bool low = top == 0xDC;
    if (afterHigh != low) return afterHigh ? at - 2 : at;
    afterHigh = high;
  }
  return afterHigh ? bytes.size() - bytes.size() % 2 - 2 : kNone;
}

// The offset of every line's first byte in the input, ascending, with the line breaks counted as
// expat counts them: CR LF, CR and LF each end a line, found in the code units expat reads.
std::vector<std::size_t> LineStarts(std::string_view bytes) {
  std::vector<std::size_t> starts{0};
  const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const CodeUnits units = CodeUnitsOf(bytes);
  const std::size_t unit = units == CodeUnits::Bytes ? 1 : 2;
  // The byte of a unit that holds a line break's code.
  const std::size_t low = units == CodeUnits::Utf16BigEndian ? 1 : 0;
  if (unit == 1 && bytes.find('\r') == std::string_view::npos) {
    // Only LF ends lines: each is found by a search of the bytes after the last one.
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1)) {
      starts.push_back(at + 1);
    }
    return starts;
  }
  // The code of the unit at i when it is a line break's (its other byte zero), 0 otherwise.
  const auto breakAt = [&](std::size_t i) -> unsigned {
    const unsigned code = byte(i + low);
    if (code != '\r' && code != '\n') return 0;
    return unit == 1 || byte(i + 1 - low) == 0 ? code : 0;
  };
  const std::size_t end = bytes.size() - bytes.size() % unit;
  for (std::size_t at = 0; at < end; at += unit) {
    const unsigned code = breakAt(at);
    if (code == 0) continue;
    if (code == '\r' && at + unit < end && breakAt(at + unit) == '\n') at += unit;
    starts.push_back(at + unit);
  }
  return starts;
}

struct ParserDeleter {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

struct XmlDocument::Impl {
  Tree tree;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::Parse(std::string_view bytes, XmlParseOptions options) {
  // An unpaired surrogate becomes U+FFFF, a unit expat refuses, in a copy of the bytes: expat
  // then reports the error, with its line and column, as for any invalid character.
  std::string patched;
  if (const std::size_t bad = FirstUnpairedSurrogate(bytes); bad != std::string_view::npos) {
    patched.assign(bytes);
    patched[bad] = patched[bad + 1] = '\xFF';
    bytes = patched;
  }
  XmlDocument document;
  Tree& doc = document.impl_->tree;
  // Names and texts rarely outgrow the input, and a node seldom takes fewer than 32 bytes of
  // it. Reserved pages cost nothing until written; when even the reservation is refused, the
  // arrays simply grow as they fill.
  try {
    doc.text.reserve(std::min(bytes.size(), kMaxOffset));
    doc.nodes.reserve(std::min(bytes.size(), kMaxOffset) / 32 + 16);
    doc.children.reserve(std::min(bytes.size(), kMaxOffset) / 32 + 16);
  } catch (const std::bad_alloc&) {
  }

  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
  if (!parser) throw XmlLoadError("out of memory");
  XML_Parser p = parser.get();
  TreeBuilder builder(doc, p);
  XML_SetUserData(p, &builder);
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetUnknownEncodingHandler(p, OnUnknownEncoding, &builder);
  XML_SetExternalEntityRefHandler(p, OnExternalEntityRef);
  XML_SetNotStandaloneHandler(p, OnNotStandalone);
  XML_SetSkippedEntityHandler(p, Callback<&TreeBuilder::OnSkippedEntity>::Fn);
  XML_SetEntityDeclHandler(p, Callback<&TreeBuilder::OnEntityDecl>::Fn);
  XML_SetElementHandler(p,
                        options.elementLines ? Callback<&TreeBuilder::OnStartElementWithLine>::Fn
                                             : Callback<&TreeBuilder::OnStartElement>::Fn,
                        Callback<&TreeBuilder::OnEndElement>::Fn);
  XML_SetCharacterDataHandler(p, Callback<&TreeBuilder::OnCharacterData>::Fn);
  XML_SetCdataSectionHandler(p, Callback<&TreeBuilder::OnStartCdata>::Fn,
                             Callback<&TreeBuilder::OnEndCdata>::Fn);
  XML_SetCommentHandler(p, Callback<&TreeBuilder::OnComment>::Fn);
  XML_SetProcessingInstructionHandler(p, Callback<&TreeBuilder::OnProcessingInstruction>::Fn);

  // One call for any input expat accepts at once; beyond that, very large slices, so that a
  // token cut at a slice border is rescanned only a few times.
  std::size_t done = 0;
  XML_Status status = XML_STATUS_OK;
  do {
    const std::size_t left = bytes.size() - done;
    const std::size_t size = left <= static_cast<std::size_t>(INT_MAX) ? left : kParseChunk;
    const bool last = size == left;
    status = XML_Parse(p, bytes.data() + done, static_cast<int>(size), last ? XML_TRUE : XML_FALSE);
    done += size;
  } while (status == XML_STATUS_OK && done < bytes.size());

  if (std::exception_ptr error = builder.Error()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
      throw XmlLoadError("out of memory");
    } catch (const std::length_error&) {
      throw XmlLoadError("document too large");
    }
  }
  if (status != XML_STATUS_OK) {
    throw XmlLoadError(builder.At(XML_ErrorString(XML_GetErrorCode(p))));
  }
  if (doc.root == kNoNode) throw XmlLoadError("no element found");
  if (options.elementLines) doc.lineStarts = LineStarts(bytes);
  return document;
}

XmlNode XmlDocument::DocumentElement() const {
  if (!impl_ || impl_->tree.root == kNoNode) return XmlNode();
  return XmlNode(this, impl_->tree.root);
}

std::size_t XmlDocument::NodeCount() const { return impl_ ? impl_->tree.nodes.size() : 0; }

XmlNodeKind XmlNode::Kind() const {
  if (!doc_) return XmlNodeKind::Element;
  return doc_->impl_->tree.nodes[id_].kind;
}

std::string_view XmlNode::Name() const {
  // Fixed names by kind, in the order of XmlNodeKind; empty where the node stores its name.
  static constexpr std::array<std::string_view, 5> kFixedNames = {"", "#text", "#cdata-section",
                                                                  "#comment", ""};
  if (!doc_) return {};
  const Tree& doc = doc_->impl_->tree;
  const Tree::Node& node = doc.nodes[id_];
  const std::string_view fixed = kFixedNames[static_cast<std::size_t>(node.kind)];
  return fixed.empty() ? doc.Slice(node.name, node.nameLen) : fixed;
}

std::string_view XmlNode::Text() const {
  if (!doc_) return {};
  const Tree& doc = doc_->impl_->tree;
  const Tree::Node& node = doc.nodes[id_];
  if (node.kind == XmlNodeKind::Element) return {};
  return doc.Slice(node.value, node.valueLen);
}

XmlNode XmlNode::NextSibling() const {
  if (!doc_) return {};
  const std::uint32_t next = doc_->impl_->tree.nodes[id_].nextSibling;
  return next == kNoNode ? XmlNode() : XmlNode(doc_, next);
}

std::size_t XmlNode::ChildCount() const {
  if (!doc_) return 0;
  return doc_->impl_->tree.nodes[id_].childCount;
}

XmlNode XmlNode::Child(std::size_t index) const {
  if (!doc_) return {};
  const Tree& doc = doc_->impl_->tree;
  const Tree::Node& node = doc.nodes[id_];
  if (index >= node.childCount) return {};
  return XmlNode(doc_, doc.children[node.firstChild + index]);
}

std::size_t XmlNode::AttributeCount() const {
  if (!doc_) return 0;
  const Tree::Node& node = doc_->impl_->tree.nodes[id_];
  return node.kind == XmlNodeKind::Element ? node.valueLen : 0;
}

std::string_view XmlNode::AttributeName(std::size_t index) const {
  if (index >= AttributeCount()) return {};
  const Tree& doc = doc_->impl_->tree;
  const Tree::Attr& attr = doc.attrs[doc.nodes[id_].value + index];
  return doc.Slice(attr.offset, attr.nameLen);
}

std::string_view XmlNode::AttributeValue(std::size_t index) const {
  if (index >= AttributeCount()) return {};
  const Tree& doc = doc_->impl_->tree;
  const Tree::Attr& attr = doc.attrs[doc.nodes[id_].value + index];
  return doc.Slice(attr.offset + attr.nameLen, attr.valueLen);
}

XmlAttributes XmlNode::Attributes() const {
  const std::size_t count = AttributeCount();
  if (count == 0) return {};
  const Tree& doc = doc_->impl_->tree;
  return XmlAttributes(doc.text.data(), doc.attrs.data() + doc.nodes[id_].value, count);
}

XmlElementContents XmlNode::Contents() const {
  XmlElementContents contents;
  if (!doc_) return contents;
  const Tree& doc = doc_->impl_->tree;
  const Tree::Node& node = doc.nodes[id_];
  if (node.kind == XmlNodeKind::Element && node.valueLen != 0) {
    contents.attributes =
        XmlAttributes(doc.text.data(), doc.attrs.data() + node.value, node.valueLen);
  }
  if (node.childCount != 0) {
    contents.children = XmlChildren(doc_, doc.children.data() + node.firstChild, node.childCount);
  }
  return contents;
}

void XmlNode::AppendSubtreeElements(std::vector<XmlElementAttributes>& out) const {
  if (!doc_) {
    out.push_back(XmlElementAttributes{});
    return;
  }
  const Tree& doc = doc_->impl_->tree;
  const Tree::Node& self = doc.nodes[id_];
  out.push_back(XmlElementAttributes{
      *this, self.kind == XmlNodeKind::Element
                 ? XmlAttributes(doc.text.data(), doc.attrs.data() + self.value, self.valueLen)
                 : XmlAttributes()});
  // A node without children has nothing below it.
  if (self.childCount == 0) return;
  // Nodes are numbered as the parse creates them, in document order, so the nodes below this
  // one are the ones numbered after it up to its last descendant: its last child's last child,
  // and so on down.
  std::uint32_t last = id_;
  for (const Tree::Node* node = &self; node->childCount != 0; node = &doc.nodes[last]) {
    last = doc.children[node->firstChild + node->childCount - 1];
  }
  for (std::uint32_t id = id_ + 1; id <= last; ++id) {
    const Tree::Node& node = doc.nodes[id];
    if (node.kind != XmlNodeKind::Element || node.valueLen == 0) continue;
    out.push_back(XmlElementAttributes{
        XmlNode(doc_, id),
        XmlAttributes(doc.text.data(), doc.attrs.data() + node.value, node.valueLen)});
  }
}

std::string_view XmlNode::Attribute(std::string_view name) const {
  const std::size_t count = AttributeCount();
  for (std::size_t i = 0; i < count; ++i) {
    if (AttributeName(i) == name) return AttributeValue(i);
  }
  return {};
}

std::uint32_t XmlNode::Line() const {
  if (!doc_) return 0;
  const Tree& tree = doc_->impl_->tree;
  if (id_ >= tree.starts.size() || tree.starts[id_] == kNoStart) return 0;
  // The number of lines that begin at or before the start tag.
  const auto line =
      std::upper_bound(tree.lineStarts.begin(), tree.lineStarts.end(), tree.starts[id_]);
  return static_cast<std::uint32_t>(line - tree.lineStarts.begin());
}

}  // namespace px2dspx
