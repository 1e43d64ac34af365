// report.json of a site run: the run's version and totals, then one object per page.
#include "site/site_report_json.h"

#include <cstddef>
#include <string>
#include <vector>

#include "driver/conversion_report.h"
#include "inspect/json_listing.h"

namespace px2dspx {

namespace {

// How many continuation bytes follow a lead byte, and the range the first of them must lie in;
// 0 continuations for a byte that begins no sequence.
struct Lead {
  // Counts only the bytes after the lead, so a whole sequence is one byte longer; 0 also covers a
  // continuation byte standing where a lead should be.
  int continuations;
  unsigned char low;
  unsigned char high;
};

// The order of the tests matters: E0 and ED get their narrower ranges, and ED must be caught
// before the E1 to EF line that also contains it.
Lead LeadOf(unsigned char byte) {
  // C0 and C1 are left out because they could only spell, in two bytes, characters that fit in
  // one.
  if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
  if (byte == 0xE0) return {2, 0xA0, 0xBF};
  // After ED, a second byte of A0 or more would encode a surrogate, which UTF-8 forbids.
  if (byte == 0xED) return {2, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
  if (byte == 0xF0) return {3, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
  // A second byte above 8F would pass U+10FFFF.
  if (byte == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Repairs the bytes before quoting them, so the JSON string is built from valid UTF-8 alone.
std::string Text(std::string_view text) { return JsonString(ValidUtf8(text)); }

// Empty text becomes the bare word null, without quotes, so a reader can tell an absent value from
// a string.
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

void AppendWidget(std::string& out, const WidgetReport& widget) {
  out += "{\"index\": " + Number(widget.index) + ", \"element\": " + Text(widget.name) +
         ", \"kind\": " + Text(KindName(widget.kind));
  // An entry carries either "record" or "reason", never both: record 0 is a valid number, and a
  // negative one selects the reason.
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
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += text[i++];
      continue;
    }
    const Lead lead = LeadOf(byte);
    // Starts at 1 so that even a byte that begins no sequence is consumed and the outer loop
    // always advances.
    std::size_t length = 1;
    bool whole = lead.continuations > 0;
    for (int k = 0; whole && k < lead.continuations; ++k) {
      // Checked before the read below, since the text may end inside a sequence.
      if (i + length >= text.size()) {
        whole = false;
        break;
      }
      const auto next = static_cast<unsigned char>(text[i + length]);
      // Only the first continuation byte has a range that depends on the lead; later ones may be
      // anything from 80 to BF.
      const unsigned char low = k == 0 ? lead.low : 0x80;
      const unsigned char high = k == 0 ? lead.high : 0xBF;
      if (next < low || next > high) {
        whole = false;
        break;
      }
      // Reached only for an accepted byte, so the byte that breaks a sequence stays outside length
      // and is examined again as a possible lead. For E2 82 'z', length stops at 2: one
      // replacement is written, then 'z' is copied.
      ++length;
    }
    if (whole) {
      out.append(text.substr(i, length));
    } else {
      out += kReplacement;
    }
    i += length;
  }
  return out;
}

// Leaves the root object and the pages array open; the text is valid JSON only once the page
// objects and SiteReportEnd follow.
std::string SiteReportStart(const SiteTotals& totals, std::string_view version,
                            const SiteMapSummary& map) {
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
  // With no rows the bracket closes on the same line, giving "[]".
  out += map.unusedRows.empty() ? "]" : "\n  ]";
  return out + "},\n  \"pages\": [";
}

// The comma goes before an element rather than after it, so a page needs to know only whether it
// is first, not whether another follows.
std::string SiteReportPage(const SitePage& page, bool first) {
  std::string out = first ? "\n    {" : ",\n    {";
  out += "\"source\": " + Text(page.source) + ", \"output\": " + TextOrNull(page.output) +
         ", \"status\": " + (page.converted ? "\"converted\"" : "\"failed\"") +
         ", \"error\": " + TextOrNull(page.error) + ", \"records\": " + Number(page.records) +
         ", \"preview\": " + TextOrNull(page.preview) + ", \"warnings\": ";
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

// Closes the pages array, then the root object; it also gives valid JSON straight after
// SiteReportStart, when a run has no pages.
std::string SiteReportEnd() { return "\n  ]\n}\n"; }

}  // namespace px2dspx
