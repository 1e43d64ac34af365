// report.json of a site run: the run's version and totals, then one object per page.
#include "site/site_report_json.h"

#include <cstddef>
#include <string>
#include <vector>

#include "driver/conversion_report.h"
#include "inspect/json_listing.h"
#include "legacy/ansi_text.h"
#include "vocabulary/utf8_code_points.h"

namespace px2dspx {

namespace {

// The UTF-8 bytes of U+FFFD. They are well formed themselves, so a second pass of ValidUtf8 over
// its own output leaves them alone.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Repair comes before quoting, so JsonString only sees well-formed UTF-8. Names, paths and
// messages must go through here rather than be appended directly.
std::string Text(std::string_view text) { return JsonString(ValidUtf8(text)); }

// Turns the empty string that stands for "none" in SitePage and SiteMapSummary into a JSON null,
// so a reader need not test for "".
std::string TextOrNull(std::string_view text) { return text.empty() ? "null" : Text(text); }

std::string Number(std::size_t n) { return std::to_string(n); }

// A list of texts, on one line.
void AppendTexts(std::string& out, const std::vector<std::string>& texts) {
  out += "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    out += Text(texts[i]);
  }
  out += "]";
}

// Writes either "record" or "reason", depending on the sign of the record. Children whose name
// begins with '#' are listed too, although DroppedCount skips them, so objects with a "reason" can
// outnumber the dropped widgets.
void AppendWidget(std::string& out, const WidgetReport& widget) {
  out += "{\"index\": " + Number(widget.index) + ", \"element\": " + Text(widget.name) +
         ", \"kind\": " + Text(KindName(widget.kind));
  if (widget.record >= 0) {
    out += ", \"record\": " + std::to_string(widget.record);
  } else {
    out += ", \"reason\": " + Text(widget.reason);
  }
  out += ", \"warnings\": ";
  AppendTexts(out, widget.warnings);
  out += ", \"mapped\": ";
  AppendTexts(out, widget.mapped);
  out += ", \"line\": " + Number(widget.line) + "}";
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  // Exact for well-formed input; a malformed byte can grow to three, and the string then
  // reallocates.
  out.reserve(text.size());
  // Runs of ASCII are copied whole; each other character is copied when it is well formed.
  std::size_t pos = AsciiRunEnd(text, 0);
  out.append(text.substr(0, pos));
  while (pos < text.size()) {
    // NextCodePoint moves pos past what it read, so the start is kept for copying the character's
    // bytes. For "a\xFFb", the first run copies "a", the bad byte becomes U+FFFD, and the run
    // after it copies "b".
    const std::size_t start = pos;
    if (NextCodePoint(text, pos) == kMalformedUtf8) {
      out += kReplacement;
    } else {
      out.append(text.substr(start, pos - start));
    }
    const std::size_t end = AsciiRunEnd(text, pos);
    out.append(text.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

// Leaves the "pages" array open: the SiteReportPage texts must follow, then SiteReportEnd.
std::string SiteReportStart(const SiteTotals& totals, std::string_view version,
                            const SiteMapSummary& map, bool pxColours) {
  std::string out = "{\n  \"run\": {\"version\": " + Text(version) +
                    ", \"totals\": {\"pages\": " + Number(totals.pages) +
                    ", \"converted\": " + Number(totals.converted) +
                    ", \"failed\": " + Number(totals.failed) +
                    ", \"records\": " + Number(totals.records) +
                    ", \"widgetsDropped\": " + Number(totals.widgetsDropped) +
                    ", \"warnings\": " + Number(totals.warnings) +
                    "},\n          \"map\": " + TextOrNull(map.file) + ", \"unusedMapRows\": [";
  for (std::size_t i = 0; i < map.unusedRows.size(); ++i) {
    const MapRow& row = map.unusedRows[i];
    out += i == 0 ? "\n    " : ",\n    ";
    out += "{\"line\": " + Number(row.line) + ", \"kind\": " + Text(MapKindName(row.kind)) +
           ", \"from\": " + Text(row.from) + "}";
  }
  out += map.unusedRows.empty() ? "]" : "\n  ]";
  out += ", \"unfilledMapRows\": " + Number(map.unfilledRows);
  // The std::string is needed because two character pointers cannot be added.
  out += std::string(", \"pxColours\": ") + (pxColours ? "true" : "false");
  out += ",\n          \"stale\": ";
  AppendTexts(out, totals.stale);
  out += ", \"staleRemoved\": ";
  out += totals.staleRemoved ? "true" : "false";
  return out + "},\n  \"pages\": [";
}

// The comma goes before each page but the first, so pages can be written one at a time without
// knowing which is last.
std::string SiteReportPage(const SitePage& page, bool first) {
  std::string out = first ? "\n    {" : ",\n    {";
  // A page converted with zero records still reads "converted" here, with "records" 0.
  out += "\"source\": " + Text(page.source) + ", \"output\": " + TextOrNull(page.output) +
         ", \"status\": " + (page.converted ? "\"converted\"" : "\"failed\"") +
         ", \"error\": " + TextOrNull(page.error) + ", \"records\": " + Number(page.records) +
         ", \"preview\": " + TextOrNull(page.preview) + ", \"warnings\": ";
  // Only the canvas's own warnings; those of the children stand in their widget objects, while
  // WarningCount adds both.
  AppendTexts(out, page.canvas.warnings);
  out += ", \"mapped\": ";
  AppendTexts(out, page.canvas.mapped);
  out += ",\n     \"widgets\": [";
  for (std::size_t i = 0; i < page.widgets.size(); ++i) {
    out += i == 0 ? "\n      " : ",\n      ";
    AppendWidget(out, page.widgets[i]);
  }
  out += page.widgets.empty() ? "]" : "\n     ]";
  out += ",\n     \"unresolvedLinks\": ";
  AppendTexts(out, page.unresolvedLinks);
  out += "}";
  return out;
}

std::string SiteReportEnd() { return "\n  ]\n}\n"; }

}  // namespace px2dspx
