// The site overview, index.html: one self-contained page of totals and per-page entries.
#include "site/site_overview.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "vocabulary/markup_text.h"

namespace px2dspx {

namespace {

// Everything the overview needs to look right: no font, image or sheet from elsewhere.
constexpr std::string_view kStyle = R"css(
:root { color-scheme: light; --line: #d0d4da; --muted: #5b6470; --bad: #b3261e; --bad-bg: #fdecea;
  --warn: #8a5300; --warn-bg: #fff4d6; --ok: #1e6b34; --ok-bg: #e6f4ea; }
* { box-sizing: border-box; }
body { margin: 0; font: 14px/1.4 system-ui, -apple-system, "Segoe UI", sans-serif; color: #1d2125;
  background: #f6f7f9; }
header, #controls, #pages, #none { margin: 0 auto; max-width: 1400px; padding: 0 16px; }
header { padding-top: 16px; }
h1 { font-size: 22px; margin: 0 0 2px; }
.made { margin: 0 0 12px; color: var(--muted); }
.totals { display: flex; flex-wrap: wrap; gap: 8px; margin: 0 0 16px; padding: 0; list-style: none; }
.totals li { background: #fff; border: 1px solid var(--line); border-radius: 6px; padding: 6px 12px;
  color: var(--muted); }
.totals b { display: block; font-size: 20px; color: #1d2125; font-variant-numeric: tabular-nums; }
.totals li.bad { background: var(--bad-bg); border-color: var(--bad); color: var(--bad); }
.totals li.warn { background: var(--warn-bg); border-color: var(--warn); color: var(--warn); }
.totals li.bad b { color: var(--bad); }
.totals li.warn b { color: var(--warn); }
#controls { display: flex; flex-wrap: wrap; align-items: center; gap: 16px; margin-bottom: 8px; }
#controls label { display: flex; align-items: center; gap: 6px; font-weight: 600; }
#controls select, #controls input { font: inherit; padding: 4px 6px; border: 1px solid var(--line);
  border-radius: 4px; background: #fff; }
#controls input { width: 22em; }
#shown { color: var(--muted); }
.grid { display: grid; gap: 0 12px; align-items: baseline; padding: 6px 10px;
  grid-template-columns: minmax(14em, 3fr) 13em 5em 5em 5em 5em minmax(12em, 4fr); }
#pages > .head { font-weight: 600; color: var(--muted); border-bottom: 2px solid var(--line);
  border-left: 5px solid transparent; }
.status { white-space: nowrap; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
.page { display: block; background: #fff; border-bottom: 1px solid var(--line);
  border-left: 5px solid transparent; }
.page[hidden], #none[hidden] { display: none; }
.page > summary { cursor: pointer; list-style: none; }
.page > summary::-webkit-details-marker { display: none; }
.page > summary:hover { background: #eef1f5; }
.page > summary .name::before { content: "\25B8"; display: inline-block; width: 1.1em;
  color: var(--muted); }
.page[open] > summary .name::before { content: "\25BE"; }
.name, .error, .more code { overflow-wrap: anywhere; }
.name { font-weight: 600; }
.error { color: var(--bad); }
.page.warned { border-left-color: #e0a100; }
.page.warned > summary { background: var(--warn-bg); }
.page.failed { border-left-color: var(--bad); }
.page.failed > summary { background: var(--bad-bg); }
.page.warned > summary:hover, .page.failed > summary:hover { filter: brightness(0.97); }
.badge { display: inline-block; padding: 0 6px; border-radius: 9px; font-size: 12px;
  font-weight: 700; letter-spacing: 0.03em; border: 1px solid; margin-right: 4px; }
.badge.ok { color: var(--ok); background: var(--ok-bg); border-color: var(--ok); font-weight: 600; }
.badge.bad { color: #fff; background: var(--bad); border-color: var(--bad); }
.badge.warn { color: #3d2600; background: #ffc940; border-color: #c98a00; }
.some { font-weight: 700; color: var(--warn); }
.more { padding: 4px 16px 12px 32px; border-top: 1px dashed var(--line); background: #fff; }
.more h3 { font-size: 13px; margin: 10px 0 4px; color: var(--muted); }
.more p, .more ul { margin: 4px 0; }
.lines { margin: 0; padding: 6px 8px; background: #f6f7f9; border: 1px solid var(--line);
  border-radius: 4px; font: 12px/1.45 ui-monospace, Menlo, Consolas, monospace;
  white-space: pre-wrap; overflow-wrap: anywhere; max-height: 28em; overflow: auto; }
.lines .dropped { color: var(--muted); text-decoration: line-through; }
.lines .warning { color: var(--warn); background: var(--warn-bg); font-weight: 600; }
.lines .mapped { color: var(--ok); }
.unused { margin: 0 0 16px; padding: 6px 12px; background: #fff; border: 1px solid var(--line);
  border-left: 5px solid var(--muted); border-radius: 6px; }
.unused h2 { font-size: 14px; margin: 0 0 4px; }
.unused ul { margin: 0; padding-left: 20px; }
.unused code, .made code { overflow-wrap: anywhere; }
.preview { display: block; max-width: 100%; height: auto; border: 1px solid var(--line);
  background: #fff; }
.compare .pictures { display: grid; grid-template-columns: repeat(2, max-content); gap: 12px;
  overflow: auto; }
.compare figure { margin: 0; }
.compare figcaption { font-size: 12px; color: var(--muted); }
.compare .pxdrawing, .compare .preview { display: block; max-width: none;
  border: 1px solid var(--line); background: #fff; }
.compare:has(.overlay input:checked) .pictures { grid-template-columns: max-content; }
.compare:has(.overlay input:checked) figure { grid-area: 1 / 1; }
.compare:has(.overlay input:checked) figure + figure figcaption { visibility: hidden; }
.compare:has(.overlay input:checked) .preview { opacity: 0.5; }
#none { padding: 16px; color: var(--muted); }
)css";

// The filter and the search: the state lives in the fragment (#status=failed&q=ahu), is applied
// at load and whenever the fragment changes, and is written back as the user changes it. The
// pages' facts are read from the document, never written into the script.
constexpr std::string_view kScript = R"js(
(function () {
  'use strict';
  var STATUSES = ['all', 'converted', 'failed', 'warnings'];
  var rows = [];
  var statusBox, searchBox, shown, none;

  function fromFragment() {
    var params = new URLSearchParams(location.hash.slice(1));
    var status = params.get('status') || 'all';
    statusBox.value = STATUSES.indexOf(status) >= 0 ? status : 'all';
    searchBox.value = params.get('q') || '';
  }

  function toFragment() {
    var params = new URLSearchParams();
    if (statusBox.value !== 'all') params.set('status', statusBox.value);
    if (searchBox.value !== '') params.set('q', searchBox.value);
    var text = params.toString();
    var url = location.href.split('#')[0] + (text === '' ? '' : '#' + text);
    try {
      history.replaceState(null, '', url);
    } catch (e) {
      location.replace(url);
    }
  }

  function apply() {
    var status = statusBox.value;
    var query = searchBox.value.trim().toLowerCase();
    var count = 0;
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i];
      var show = (status === 'all' || (status === 'warnings' ? row.warned : row.status === status)) &&
          (query === '' || row.name.indexOf(query) >= 0);
      if (row.element.hidden === show) row.element.hidden = !show;
      if (show) count++;
    }
    shown.textContent = 'Showing ' + count + ' of ' + rows.length + ' pages';
    none.hidden = count !== 0;
  }

  function changed() {
    apply();
    toFragment();
  }

  document.addEventListener('DOMContentLoaded', function () {
    statusBox = document.getElementById('status');
    searchBox = document.getElementById('q');
    shown = document.getElementById('shown');
    none = document.getElementById('none');
    var counts = {all: 0, converted: 0, failed: 0, warnings: 0};
    var pages = document.querySelectorAll('#pages > .page');
    for (var i = 0; i < pages.length; i++) {
      var page = pages[i];
      var row = {
        element: page,
        name: page.querySelector('.name').textContent.toLowerCase(),
        status: page.getAttribute('data-status'),
        warned: page.getAttribute('data-warnings') !== '0'
      };
      rows.push(row);
      counts.all++;
      counts[row.status]++;
      if (row.warned) counts.warnings++;
    }
    for (var j = 0; j < statusBox.options.length; j++) {
      var option = statusBox.options[j];
      option.textContent += ' (' + counts[option.value] + ')';
    }
    fromFragment();
    apply();
    statusBox.addEventListener('change', changed);
    searchBox.addEventListener('input', changed);
    window.addEventListener('hashchange', function () {
      fromFragment();
      apply();
    });
  });
})();
)js";

// One total of the list at the top; marked when it counts something that went wrong.
std::string Total(std::size_t value, std::string_view word, std::string_view mark) {
  std::string item = "<li";
  if (value != 0 && !mark.empty()) item += " class=\"" + std::string(mark) + "\"";
  return item + "><b>" + std::to_string(value) + "</b>" + std::string(word) + "</li>\n";
}

// A number cell of a page's row, marked when it is not zero and the column asks for it.
std::string NumberCell(std::size_t value, bool markNonZero) {
  return std::string("<span class=\"num") + (markNonZero && value != 0 ? " some" : "") + "\">" +
         std::to_string(value) + "</span>";
}

// One line of the listing, escaped, in a span of the mark's class when it has one.
void AppendListingLine(std::string& out, std::string_view line, const char* mark) {
  if (mark != nullptr) out += "<span class=\"" + std::string(mark) + "\">";
  AppendXmlEscaped(out, line);
  if (mark != nullptr) out += "</span>";
  out += '\n';
}

// The warnings and mapped values of the canvas or of a child, as --report lists them, each
// marked as what it is; indent opens the lines of a child.
void AppendNotes(std::string& out, std::string_view indent,
                 const std::vector<std::string>& warnings, const std::vector<std::string>& mapped) {
  for (const std::string& warning : warnings) {
    AppendListingLine(out, std::string(indent) + WarningLine(warning), "warning");
  }
  for (const std::string& value : mapped) {
    AppendListingLine(out, std::string(indent) + MappedLine(value), "mapped");
  }
}

// A child's lines, as --report lists them: its own line, marked as dropped when the child left
// no record, then its warnings and mapped values.
void AppendWidgetLines(std::string& out, const WidgetReport& widget) {
  AppendListingLine(out, WidgetLine(widget), widget.record < 0 ? "dropped" : nullptr);
  AppendNotes(out, "  ", widget.warnings, widget.mapped);
}

// How many unused map rows the overview lists; report.json has them all.
constexpr std::size_t kUnusedRowsShown = 20;

// The map's rows that no page used, as a short list below the totals; nothing when every row
// was used or there is no map.
std::string UnusedMapRows(const SiteMapSummary& map) {
  if (map.unusedRows.empty()) return {};
  std::string out = "<section class=\"unused\">\n<h2>Map rows no page used (" +
                    std::to_string(map.unusedRows.size()) + ") in <code>" + XmlEscape(map.file) +
                    "</code></h2>\n<ul>";
  const std::size_t shown = std::min(map.unusedRows.size(), kUnusedRowsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    const MapRow& row = map.unusedRows[i];
    out += "<li>line " + std::to_string(row.line) + ": " + std::string(MapKindName(row.kind)) +
           " <code>" + XmlEscape(row.from) + "</code></li>";
  }
  if (map.unusedRows.size() > shown) {
    out += "<li>and " + std::to_string(map.unusedRows.size() - shown) +
           " more (report.json lists them all)</li>";
  }
  return out + "</ul>\n</section>\n";
}

// The files an earlier run wrote that this run did not, as a short list below the totals, in the
// unused rows' style; nothing when there are none.
std::string StaleFileList(const SiteTotals& totals) {
  if (totals.stale.empty()) return {};
  std::string out = "<section class=\"unused stale\">\n<h2>Stale files (" +
                    std::to_string(totals.stale.size()) + ") " +
                    (totals.staleRemoved ? "removed by --clean"
                                         : "an earlier run wrote and this one did not: "
                                           "--clean removes them") +
                    "</h2>\n<ul>";
  const std::size_t shown = std::min(totals.stale.size(), kUnusedRowsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    out += "<li><code>" + XmlEscape(totals.stale[i]) + "</code></li>";
  }
  if (totals.stale.size() > shown) {
    out += "<li>and " + std::to_string(totals.stale.size() - shown) +
           " more (report.json lists them all)</li>";
  }
  return out + "</ul>\n</section>\n";
}

// A relative path as a URL path: every byte but letters, digits, "-._~" and "/" percent-encoded.
std::string UrlPath(std::string_view path) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// A lazy image of a picture at its path relative to the overview.
std::string Picture(std::string_view kind, std::string_view path, const std::string& alt) {
  return "<img class=\"" + std::string(kind) + "\" loading=\"lazy\" src=\"" +
         XmlEscape(UrlPath(path)) + "\" alt=\"" + alt + "\">";
}

// The Px drawing and the converted preview side by side at their own size, so at one scale, with
// the check box that lays the preview over the drawing; name is the page's escaped name.
std::string Comparison(const SitePage& page, const std::string& name) {
  std::string out = "<h3>Px page and preview</h3>\n<div class=\"compare\">\n";
  if (!page.preview.empty()) {
    out +=
        "<label class=\"overlay\"><input type=\"checkbox\"> Lay the preview over the Px page, "
        "half transparent</label>\n";
  }
  out += "<div class=\"pictures\">\n<figure><figcaption>Px page</figcaption>" +
         Picture("pxdrawing", page.pxDrawing, "Px page of " + name) + "</figure>\n";
  if (!page.preview.empty()) {
    out += "<figure><figcaption>Converted preview</figcaption>" +
           Picture("preview", page.preview, "Preview of " + name) + "</figure>\n";
  }
  return out + "</div>\n</div>\n";
}

}  // namespace

std::string OverviewStart(const SiteTotals& totals, std::string_view version,
                          const SiteMapSummary& map) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Site overview</title>\n<style>";
  out += kStyle;
  out += "</style>\n<script>";
  out += kScript;
  out +=
      "</script>\n</head>\n<body>\n<header>\n<h1>Site overview</h1>\n<p class=\"made\">px2dspx " +
      XmlEscape(version);
  if (!map.file.empty()) out += ", map <code>" + XmlEscape(map.file) + "</code>";
  out += "</p>\n<ul class=\"totals\">\n";
  out += Total(totals.pages, " pages", "");
  out += Total(totals.converted, " converted", "");
  out += Total(totals.failed, " failed", "bad");
  out += Total(totals.records, " records", "");
  out += Total(totals.widgetsDropped, " widgets dropped", "");
  out += Total(totals.warnings, " warnings", "warn");
  out += "</ul>\n" + UnusedMapRows(map) + StaleFileList(totals);
  out +=
      "</header>\n<div id=\"controls\">\n"
      "<label>Status <select id=\"status\">"
      "<option value=\"all\">All</option><option value=\"converted\">Converted</option>"
      "<option value=\"failed\">Failed</option><option value=\"warnings\">With warnings</option>"
      "</select></label>\n"
      "<label>Page name <input id=\"q\" type=\"search\" placeholder=\"part of a page&#39;s path\" "
      "autocomplete=\"off\" spellcheck=\"false\"></label>\n"
      "<output id=\"shown\"></output>\n</div>\n<div id=\"pages\">\n"
      "<div class=\"grid head\"><span>Page</span><span>Status</span><span class=\"num\">Records"
      "</span><span class=\"num\">Dropped</span><span class=\"num\">Warnings</span>"
      "<span class=\"num\">Links</span><span>Error</span></div>\n";
  return out;
}

std::string OverviewPage(const SitePage& page) {
  const std::size_t dropped = DroppedCount(page);
  const std::size_t warnings = WarningCount(page);
  const bool warned = warnings != 0;
  const std::string name = XmlEscape(page.source);

  std::string out = "<details class=\"page ";
  out += page.converted ? "converted" : "failed";
  if (warned) out += " warned";
  out += std::string("\" data-status=\"") + (page.converted ? "converted" : "failed") +
         "\" data-warnings=\"" + std::to_string(warnings) + "\">\n<summary class=\"grid\">";
  out += "<span class=\"name\">" + name + "</span><span class=\"status\">";
  out += page.converted ? "<span class=\"badge ok\">converted</span>"
                        : "<span class=\"badge bad\">FAILED</span>";
  if (warned) out += "<span class=\"badge warn\">WARNINGS</span>";
  out += "</span>" + NumberCell(page.records, false) + NumberCell(dropped, false) +
         NumberCell(warnings, true) + NumberCell(page.unresolvedLinks.size(), true);
  out += "<span class=\"error\">" + XmlEscape(page.error) +
         "</span></summary>\n<div class=\"more\">\n";

  if (!page.output.empty()) out += "<p>Output: <code>" + XmlEscape(page.output) + "</code></p>\n";
  if (!page.converted)
    out += "<p>Not converted: <span class=\"error\">" + XmlEscape(page.error) + "</span></p>\n";
  if (!page.canvas.warnings.empty() || !page.canvas.mapped.empty()) {
    out += "<h3>Canvas</h3>\n<pre class=\"lines\">";
    AppendNotes(out, "", page.canvas.warnings, page.canvas.mapped);
    out += "</pre>\n";
  }
  if (!page.widgets.empty()) {
    out += "<h3>Widgets (" + std::to_string(page.widgets.size()) + ")</h3>\n<pre class=\"lines\">";
    for (const WidgetReport& widget : page.widgets) AppendWidgetLines(out, widget);
    out += "</pre>\n";
  }
  if (!page.unresolvedLinks.empty()) {
    out += "<h3>Unresolved links (" + std::to_string(page.unresolvedLinks.size()) + ")</h3>\n<ul>";
    for (const std::string& link : page.unresolvedLinks) {
      out += "<li><code>" + XmlEscape(link) + "</code></li>";
    }
    out += "</ul>\n";
  }
  if (!page.pxDrawing.empty()) {
    out += Comparison(page, name);
  } else if (!page.preview.empty()) {
    out += "<h3>Preview</h3>\n" + Picture("preview", page.preview, "Preview of " + name) + "\n";
  }
  return out + "</div>\n</details>\n";
}

std::string OverviewEnd() {
  return "</div>\n<p id=\"none\" hidden>No page matches the filter and the search.</p>\n"
         "</body>\n</html>\n";
}

}  // namespace px2dspx
