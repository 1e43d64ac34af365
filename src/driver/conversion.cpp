// Loading and checking a Px page, and the one loop over the widgets of its canvas.
#include "driver/conversion.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "driver/errors.h"
#include "driver/px_drawing.h"
#include "encoders/display_header.h"
#include "encoders/encode_object.h"
#include "legacy/file_image.h"
#include "px/launch_link.h"
#include "px/nav_links.h"
#include "px/px_data.h"
#include "px/widget_notes.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/display_kinds.h"
#include "vocabulary/text_helpers.h"
#include "vocabulary/utf8_code_points.h"
#include "xml/node_path.h"

namespace px2dspx {

// The per-run state: the property bag and the file image with its string objects.
struct ConversionState {
  tPxData bag;
  LegacyFile file;
  // The uses of the site map, when there is one.
  std::optional<SiteMapUse> mapUse;
};

ConvertedFile::ConvertedFile(std::unique_ptr<ConversionState> run)
    : run_(std::move(run)), bytes_(run_->file.FinishFile()) {}
ConvertedFile::ConvertedFile(ConvertedFile&&) noexcept = default;
ConvertedFile& ConvertedFile::operator=(ConvertedFile&&) noexcept = default;
ConvertedFile::~ConvertedFile() = default;

namespace {

constexpr std::string_view kPxMedia = "workbench:WbPxMedia";

XmlDocument LoadPxDocument(std::string_view bytes, XmlParseOptions options) {
  if (bytes.empty()) throw ConversionError("LoadError", "the file is empty");
  XmlDocument document = [&] {
    try {
      return XmlDocument::Parse(bytes, options);
    } catch (const XmlLoadError& e) {
      throw ConversionError("LoadError", std::string("not loadable: ") + e.what());
    }
  }();
  if (!IsPxDocument(document)) {
    throw ConversionError("PxPageError",
                          "not a Px page: the root element is not \"px\" with media \"" +
                              std::string(kPxMedia) + "\"");
  }
  return document;
}

// Why a collected widget leaves no trace, or empty when it is converted.
std::string DropReason(const tPxData& bag, bool collected) {
  if (!collected) {
    return "dropped: " +
           (bag.walkError.empty() ? std::string("its collection failed") : bag.walkError);
  }
  if (bag.Count() <= 1) return "fewer than two properties";
  return {};
}

// Where a child that left no record sat, from its "layout" or else its "geom" (left, top, width,
// height); none without a width and a height.
std::optional<WidgetPlace> DroppedPlace(XmlNode child) {
  std::string_view text = child.Attribute("layout");
  if (text.empty()) text = child.Attribute("geom");
  std::array<std::int32_t, 4> box{};
  FetchRoundedInts(text, ',', box.data(), box.size());
  if (box[2] <= 0 || box[3] <= 0) return std::nullopt;
  return WidgetPlace{.left = box[0], .top = box[1], .width = box[2], .height = box[3]};
}

// The warnings, each opened with the label of what they are about.
std::vector<std::string> Labelled(const std::string& label, std::vector<std::string> warnings) {
  for (std::string& warning : warnings) {
    // A page's value of any length (a hostile ord or link) leaves a warning of bounded size.
    if (warning.size() > kWarningCharacters) warning = CutText(warning, kWarningCharacters);
    std::string line;
    line.reserve(label.size() + 2 + warning.size());
    line += label;
    line += ": ";
    line += warning;
    warning = std::move(line);
  }
  return warnings;
}

// What the map replaced since the last call; nothing without a map.
std::vector<std::string> TakeMapped(ConversionState& run) {
  return run.mapUse ? run.mapUse->TakeMapped() : std::vector<std::string>();
}

// Makes the bag note each widget's decisions while it lives, and nothing after.
class NotesInUse {
 public:
  NotesInUse(tPxData& bag, WidgetNotes* notes) : bag_(bag) { bag_.UseNotes(notes); }
  NotesInUse(const NotesInUse&) = delete;
  NotesInUse& operator=(const NotesInUse&) = delete;
  ~NotesInUse() { bag_.UseNotes(nullptr); }

 private:
  tPxData& bag_;
};

// The kind a canvas child is converted as: its element's, but a push button for a label that a
// link row makes one. The label is looked into only where that can change its kind (with a
// map) or be warned about (with notes, for a report).
btDispObjType WidgetKind(const ConversionState& run, XmlNode child, WidgetNotes* notes) {
  const btDispObjType kind = KindOfWidget(child.Name());
  if (kind != dotText || (!run.mapUse && notes == nullptr)) return kind;
  return LabelIsButton(child, run.mapUse ? &run.mapUse->Map() : nullptr, notes) ? dotButton : kind;
}

// The canvas's header and every child's record; with Reported, also each child's entry of the
// report (report is then given). Two forms of one loop, so that a conversion without a report
// tests for none.
template <bool Reported>
void ConvertCanvas(ConversionState& run, XmlNode canvas, std::vector<WidgetReport>* report,
                   const ConversionOptions& options) {
  CanvasNotes canvasNotes;
  const DisplayHeader header = ReadDisplayHeader(
      run.bag, canvas, options.page != nullptr ? &canvasNotes : nullptr, options.pxColours);
  // What shows behind a transparent widget, for the report's warnings: the page colour, unless
  // the page has none or a background image lies over it.
  const std::optional<std::uint32_t> pageColour =
      header.colorPresent && !header.imagePresent
          ? std::optional<std::uint32_t>(header.backgroundColor)
          : std::nullopt;
  if (options.page != nullptr) {
    options.page->warnings = Labelled(
        CanvasLabel(canvas), CanvasWarnings(canvasNotes, header, &options.page->warningKinds));
    options.page->mapped = TakeMapped(run);
  }
  run.file.WriteDisplayHeader(header);
  // Each widget's decisions are noted only for a report.
  WidgetNotes notes;
  const NotesInUse notesInUse(run.bag, Reported ? &notes : nullptr);
  const XmlChildren children = canvas.Contents().children;
  if constexpr (Reported) report->reserve(report->size() + children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const XmlNode child = children[i];
    if constexpr (Reported) notes.Clear();
    const btDispObjType kind = WidgetKind(run, child, Reported ? &notes : nullptr);
    WidgetReport* entry = nullptr;
    if constexpr (Reported) {
      entry = &report->emplace_back();
      entry->index = i;
      entry->name = CutText(child.Name(), kNameCharacters);
      entry->kind = kind;
      entry->reason = "not a converted kind";
      entry->line = child.Line();
      std::string_view title = child.Attribute("name");
      if (title.empty()) title = child.Attribute("text");
      entry->title = CutText(title, kNameCharacters);
    }
    if (!IsConvertedKind(kind)) {
      if constexpr (Reported) {
        entry->warnings =
            Labelled(WidgetLabel(i, child, kind), LostWidgetWarnings(child, &entry->warningKinds));
        entry->place = DroppedPlace(child);
      }
      continue;
    }
    run.bag.NewObject(kind);
    run.bag.omniLimitsSet = false;
    const bool collected = run.bag.RecurseNodes(kind, child, 0);
    if (collected && run.bag.Count() > 1) {
      if (options.pxColours && run.bag.IndexOfProperty(op_background) < 0) [[unlikely]] {
        run.bag.AddProperty(op_background, "transparent");
      }
      // Only a button's template depends on its link.
      run.file.StartRecord(kind, kind == dotButton && IsLaunchLink(run.bag));
      if constexpr (!Reported) {
        EncodeObject(run.bag, run.file, kind);
      } else {
        // While a record is open, the count of closed records is its number.
        entry->record = run.file.objCount;
        entry->reason.clear();
        entry->mapped = TakeMapped(run);
        // What the collection and the encoder noted is reported also when the encoder fails.
        const auto reportNotes = [&] {
          entry->warnings = Labelled(WidgetLabel(i, child, kind),
                                     WidgetWarnings(notes, pageColour, &entry->warningKinds));
          entry->unresolvedLink = UnresolvedLink(notes);
          entry->needs = WidgetNeeds(notes);
        };
        try {
          EncodeObject(run.bag, run.file, kind);
        } catch (...) {
          reportNotes();
          throw;
        }
        reportNotes();
      }
    } else if constexpr (Reported) {
      entry->reason = DropReason(run.bag, collected);
      entry->warnings =
          Labelled(WidgetLabel(i, child, kind), LostWidgetWarnings(child, &entry->warningKinds));
      entry->place = DroppedPlace(child);
    }
    // A widget that left no record replaced nothing.
    if (run.mapUse) run.mapUse->TakeMapped();
  }
}

}  // namespace

bool IsPxDocument(const XmlDocument& document) {
  const XmlNode px = FindNodeByPath(document.DocumentElement(), "px");
  return px && SameText(px.Attribute("media"), kPxMedia);
}

ConvertedFile ConvertPxBytes(std::string_view bytes, std::vector<WidgetReport>* report,
                             const ConversionOptions& options) {
  // Lines are kept only for the report's labels.
  const XmlDocument document = LoadPxDocument(
      bytes, XmlParseOptions{.elementLines = report != nullptr || options.page != nullptr});
  const XmlNode canvas = FindNodeByPath(document.DocumentElement(), kCanvasPath);
  if (!canvas) {
    throw ConversionError("PxPageError",
                          "the page has no canvas \"" + std::string(kCanvasPath) + "\"");
  }
  const std::size_t children = canvas.ChildCount();
  if (children > kMaxCanvasChildren) {
    throw ConversionError("PxPageError",
                          "the canvas has " + std::to_string(children) + " child nodes; at most " +
                              std::to_string(kMaxCanvasChildren) + " can be converted");
  }
  auto run = std::make_unique<ConversionState>();
  if (options.map != nullptr) {
    run->mapUse.emplace(*options.map);
    run->bag.UseSiteMap(&*run->mapUse);
  }
  if (report != nullptr) {
    ConvertCanvas<true>(*run, canvas, report, options);
  } else {
    ConvertCanvas<false>(*run, canvas, report, options);
  }
  if (run->mapUse) {
    run->bag.UseSiteMap(nullptr);
    if (options.page != nullptr) options.page->usedMapRows = run->mapUse->UsedRows();
  }
  // Closing the file image is the last step that can fail; its bytes stay with the run.
  ConvertedFile file(std::move(run));
  if (options.pxDrawing != nullptr) {
    *options.pxDrawing = DrawPxCanvas(canvas, PxDrawingBudget(file.size()));
  }
  return file;
}

}  // namespace px2dspx
