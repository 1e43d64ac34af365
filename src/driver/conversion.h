// One conversion from the bytes of a Px page to the bytes of its legacy display file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver/conversion_report.h"
#include "px/site_map.h"
#include "xml/xml_document.h"

namespace px2dspx {

// Where the page's widgets sit, from the document element.
inline constexpr std::string_view kCanvasPath = "px/content/BtScrollPane/BtCanvasPane";
// Most child nodes a canvas may have to be converted.
inline constexpr std::size_t kMaxCanvasChildren = 1024;
// Largest page, in bytes, that is read at all; real pages are well under a megabyte.
inline constexpr std::size_t kMaxPageBytes = std::size_t{64} << 20;

// Whether the document is a Px page: root "px" whose "media" is "workbench:WbPxMedia".
bool IsPxDocument(const XmlDocument& document);

struct ConversionState;

// The file image of one finished conversion, owned with the state that holds it.
class ConvertedFile {
 public:
  explicit ConvertedFile(std::unique_ptr<ConversionState> run);
  ConvertedFile(ConvertedFile&&) noexcept;
  ConvertedFile& operator=(ConvertedFile&&) noexcept;
  ~ConvertedFile();

  // The bytes of the legacy file.
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }

 private:
  std::unique_ptr<ConversionState> run_;
  std::span<const std::uint8_t> bytes_;
};

// What a conversion takes beyond the page's bytes.
struct ConversionOptions {
  // A site map whose rows replace the page's point ords, button links and picture references;
  // none converts the page as it stands. The map is only read, so conversions side by side may
  // share one.
  const SiteMap* map = nullptr;
  // Where the canvas's warnings, what the map replaced on the canvas and the map rows the
  // conversion used go; the canvas is checked only when this is given.
  PageReport* page = nullptr;
  // Where the Px drawing of the page goes (see DrawPxCanvas), made from the document the
  // conversion loaded; none draws nothing.
  std::string* pxDrawing = nullptr;
  // Whether the page is written as Px draws it rather than with the format's defaults: a widget
  // without a background is transparent, and a canvas without a page colour has none (the
  // viewer's own).
  bool pxColours = false;
};

// Converts a Px page held in memory into the file image of its legacy display file. Raises
// ConversionError when the page cannot be loaded, is no Px page or its canvas is missing or too
// large, and the conversion's own errors when a widget cannot be encoded. With a report, one
// entry per canvas child visited is appended to it, with its warnings and what the map replaced
// in it, also when an error ends the conversion. No option changes the file's bytes except the
// map's rows and the Px colours.
ConvertedFile ConvertPxBytes(std::string_view bytes, std::vector<WidgetReport>* report = nullptr,
                             const ConversionOptions& options = {});

}  // namespace px2dspx
