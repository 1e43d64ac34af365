// The map draft: what the run needed from a map, gathered page by page and written as CSV.
#include "site/map_draft.h"

#include <array>

namespace px2dspx {

namespace {

// The UTF-8 byte-order mark, by which a spreadsheet recognises the encoding of the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Seven columns, in the order of the fields given to AppendRow; change both together.
constexpr std::string_view kHeader = "kind,from,to,pages,first,widget,note\r\n";

// The kinds in the order the draft lists them.
constexpr std::array<MapKind, 4> kDraftOrder{MapKind::Page, MapKind::Point, MapKind::Link,
                                             MapKind::Image};

// Gives the sort key of a kind. Csv turns the key of a need back into its kind by indexing
// kDraftOrder, so each kind a page can need must be listed there; the value past the end is only
// for comparing.
int DraftPlace(MapKind kind) {
  for (std::size_t i = 0; i < kDraftOrder.size(); ++i) {
    if (kDraftOrder[i] == kind) return static_cast<int>(i);
  }
  return static_cast<int>(kDraftOrder.size());
}

// The widget as the draft names it: its element, and its name or text when it has one.
std::string WidgetOf(const WidgetReport& widget) {
  // The quotes around the title are plain text here; DraftField doubles them when the row is
  // written.
  return widget.title.empty() ? widget.name : widget.name + " \"" + widget.title + "\"";
}

// One row of the draft, each field as DraftField writes it.
void AppendRow(std::string& out, const std::array<std::string_view, 7>& fields) {
  // Empty fields still get their comma, so a row keeps its seven columns.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += DraftField(fields[i]);
  }
  out += "\r\n";
}

}  // namespace

// The guard goes on before the quoting, so that it lands inside the quotes: =a,b becomes '=a,b and
// then "'=a,b".
std::string DraftField(std::string_view field) {
  std::string text;
  if (!field.empty() && (field.front() == '=' || field.front() == '+' || field.front() == '-' ||
                         field.front() == '@')) {
    text += '\'';
  }
  text += field;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Relies on the caller having raised pagesAdded_ for the current page. The first use fixes first,
// widget and stored; later uses only count pages.
void MapDraft::Add(MapKind kind, std::string_view from, std::string_view first,
                   std::string_view widget, std::string_view stored) {
  // Creates the entry when the value is new; its zero page count then marks it as such.
  Need& need = needs_[{DraftPlace(kind), std::string(from)}];
  if (need.pages == 0) {
    need.first = first;
    need.widget = widget;
    need.stored = stored;
  }
  // A value needed once on page 1 and twice on page 2 ends with pages 2: the second use on page 2
  // finds lastPage already 2.
  if (need.pages == 0 || need.lastPage != pagesAdded_) {
    ++need.pages;
    need.lastPage = pagesAdded_;
  }
}

// Call order matters: the first page added that needs a value supplies the place shown in its row.
void MapDraft::AddPage(std::string_view path, const std::vector<WidgetReport>& widgets) {
  ++pagesAdded_;
  for (const WidgetReport& widget : widgets) {
    if (widget.needs.empty()) continue;
    const std::string first = std::string(path) + ":" + std::to_string(widget.line);
    const std::string name = WidgetOf(widget);
    for (const MapNeed& need : widget.needs) Add(need.kind, need.from, first, name, need.stored);
  }
}

// Takes a page number of its own; the row has no widget, and its place is the path without a line
// number.
void MapDraft::AddUnplacedPage(std::string_view from, std::string_view path, std::string_view why) {
  ++pagesAdded_;
  Add(MapKind::Page, from, path, "", why);
}

// Writes the map's rows in their own order, then walks needs_, whose key order is already the
// draft's.
std::string MapDraft::Csv(const SiteMap* map, const std::vector<bool>& usedRows,
                          const PointList* points) const {
  std::string out(kByteOrderMark);
  out += kHeader;
  // The given rows first; a value they hold is not listed again.
  std::map<std::pair<int, std::string>, bool, std::less<>> given;
  if (map != nullptr) {
    for (std::size_t r = 0; r < map->Rows().size(); ++r) {
      const MapRow& row = map->Rows()[r];
      given[{DraftPlace(row.kind), row.from}] = true;
      // A row beyond the end of usedRows counts as not used.
      const bool used = r < usedRows.size() && usedRows[r];
      const auto need = needs_.find(std::pair<int, std::string>{DraftPlace(row.kind), row.from});
      // A needed row without "to" shows the need's counts and note even when it is not marked
      // used, because it still has to be filled in.
      if (row.to.empty() && need != needs_.end()) {
        const std::string pages = std::to_string(need->second.pages);
        AppendRow(out, {MapKindName(row.kind), row.from, row.to, pages, need->second.first,
                        need->second.widget, need->second.stored});
      } else {
        AppendRow(out, {MapKindName(row.kind), row.from, row.to, "", "", "", used ? "" : "unused"});
      }
    }
  }
  for (const auto& [key, need] : needs_) {
    // Skips needs whose kind and exact "from" a given row has, with or without a "to".
    if (given.count(key) != 0) continue;
    const MapKind kind = kDraftOrder[static_cast<std::size_t>(key.first)];
    std::string to;
    std::string note = need.stored;
    // Only a bare slot path is looked up; an ord such as station:|bts:x keeps its stored note.
    if (kind == MapKind::Point && points != nullptr && key.second.starts_with('/')) {
      Suggestion suggestion = points->Suggest(key.second);
      // The list's note replaces the stored one even when it suggests nothing and "to" stays
      // empty.
      to = std::move(suggestion.to);
      note = std::move(suggestion.note);
    }
    AppendRow(out, {MapKindName(kind), key.second, to, std::to_string(need.pages), need.first,
                    need.widget, note});
  }
  return out;
}

}  // namespace px2dspx
