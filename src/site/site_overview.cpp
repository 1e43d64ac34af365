// The site overview, index.html: one self-contained page of totals and per-page entries.
#include "site/site_overview.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "site/site_report_json.h"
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
.grid { display: grid; gap: 0 12px; align-items: center; padding: 0 10px;
  grid-template-columns: minmax(14em, 3fr) 13em 5em 5em 5em 5em minmax(12em, 4fr); }
#pages > .head { font-weight: 600; color: var(--muted); border-bottom: 2px solid var(--line);
  border-left: 5px solid transparent; padding-top: 6px; padding-bottom: 6px; }
.head button { font: inherit; color: inherit; background: none; border: 0; padding: 0;
  cursor: pointer; text-align: left; }
.head button.num { text-align: right; }
.head button[aria-sort="ascending"]::after { content: " \25B4"; }
.head button[aria-sort="descending"]::after { content: " \25BE"; }
#rows { height: 70vh; overflow: auto; background: #fff; border-bottom: 1px solid var(--line); }
#spacer { position: relative; }
.status { white-space: nowrap; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
.page { position: absolute; left: 0; right: 0; height: 30px; background: #fff; cursor: pointer;
  border-bottom: 1px solid var(--line); border-left: 5px solid transparent; }
.page > span { white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.page:hover { background: #eef1f5; }
.page.open { outline: 2px solid #2471a3; outline-offset: -2px; }
#none[hidden], #details[hidden] { display: none; }
.name, .error, .more code { overflow-wrap: anywhere; }
.name { font-weight: 600; }
.error { color: var(--bad); }
.page.warned { border-left-color: #e0a100; background: var(--warn-bg); }
.page.failed { border-left-color: var(--bad); background: var(--bad-bg); }
.page.empty { border-left-color: var(--muted); }
.page.warned:hover, .page.failed:hover { filter: brightness(0.97); }
.badge { display: inline-block; padding: 0 6px; border-radius: 9px; font-size: 12px;
  font-weight: 700; letter-spacing: 0.03em; border: 1px solid; margin-right: 4px; }
.badge.ok { color: var(--ok); background: var(--ok-bg); border-color: var(--ok); font-weight: 600; }
.badge.empty { color: var(--muted); background: #fff; border-color: var(--muted); }
.badge.bad { color: #fff; background: var(--bad); border-color: var(--bad); }
.badge.warn { color: #3d2600; background: #ffc940; border-color: #c98a00; }
.some { font-weight: 700; color: var(--warn); }
#details { margin: 12px auto; max-width: 1400px; border: 1px solid var(--line); border-radius: 6px; }
#details h2 { font-size: 16px; margin: 8px 0; }
#details .close { float: right; margin-top: 8px; font: inherit; }
.more { padding: 4px 16px 12px 16px; background: #fff; }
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

// The table, the filter, the sort and a page's details. The pages are data (the script element
// "pages-data", one array per page, see OverviewPage); only the rows in view are drawn, and a
// page's details and pictures are made when it is opened. The state lives in the fragment
// (#status=failed&kind=3&q=ahu&sort=-warnings&page=PATH), is applied at load and whenever the
// fragment changes, and is written back as the user changes it. Every page text is set with
// textContent; the script holds none. The constants name the members of a page's array; draw
// makes the rows in view and a screen more each way.
constexpr std::string_view kScript = R"js(
(function () {
  'use strict';
  var SOURCE = 0, STATUS = 1, RECORDS = 2, DROPPED = 3, WARNINGS = 4, LINKS = 5, ERROR = 6,
      OUTPUT = 7, KINDS = 8, PREVIEW = 9, DRAWING = 10, WIDGETS = 11, CANVAS_LINES = 12,
      WIDGET_LINES = 13, UNRESOLVED = 14;
  var STATUSES = ['all', 'converted', 'empty', 'failed', 'warnings'];
  var SORTS = {name: SOURCE, status: STATUS, records: RECORDS, dropped: DROPPED,
               warnings: WARNINGS, links: LINKS};
  var MARKS = [null, 'dropped', 'warning', 'mapped'];
  var ROW = 30;
  var pages = [], names = [], kinds = [], view = [], byName = {};
  var statusBox, kindBox, searchBox, shown, none, scroller, spacer, details, sortKey = '',
      descending = false, opened = -1, drawn = '';

  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function fromFragment() {
    var params = new URLSearchParams(location.hash.slice(1));
    var status = params.get('status') || 'all';
    statusBox.value = STATUSES.indexOf(status) >= 0 ? status : 'all';
    var kind = params.get('kind') || '';
    kindBox.value = /^[0-9]+$/.test(kind) && +kind < kinds.length ? kind : '';
    searchBox.value = params.get('q') || '';
    var sort = params.get('sort') || '';
    descending = sort.charAt(0) === '-';
    sortKey = SORTS.hasOwnProperty(sort.replace(/^-/, '')) ? sort.replace(/^-/, '') : '';
    var page = params.get('page');
    opened = page !== null && byName.hasOwnProperty(page) ? byName[page] : -1;
  }

  function toFragment() {
    var params = new URLSearchParams();
    if (statusBox.value !== 'all') params.set('status', statusBox.value);
    if (kindBox.value !== '') params.set('kind', kindBox.value);
    if (searchBox.value !== '') params.set('q', searchBox.value);
    if (sortKey !== '') params.set('sort', (descending ? '-' : '') + sortKey);
    if (opened >= 0) params.set('page', pages[opened][SOURCE]);
    var text = params.toString();
    var url = location.href.split('#')[0] + (text === '' ? '' : '#' + text);
    try {
      history.replaceState(null, '', url);
    } catch (e) {
      location.replace(url);
    }
  }

  function matches(page, i, status, kindBit, query) {
    if (status === 'warnings' ? page[WARNINGS] === 0 : status !== 'all' && page[STATUS] !== status)
      return false;
    if (kindBit !== 0 && (page[KINDS] & kindBit) === 0) return false;
    return query === '' || names[i].indexOf(query) >= 0;
  }

  function apply() {
    var status = statusBox.value;
    var kindBit = kindBox.value === '' ? 0 : 1 << +kindBox.value;
    var query = searchBox.value.trim().toLowerCase();
    view = [];
    for (var i = 0; i < pages.length; i++) {
      if (matches(pages[i], i, status, kindBit, query)) view.push(i);
    }
    if (sortKey !== '') {
      var member = SORTS[sortKey], sign = descending ? -1 : 1;
      var key = member === SOURCE ? names : pages.map(function (page) { return page[member]; });
      view.sort(function (a, b) {
        var x = key[a], y = key[b];
        return x < y ? -sign : x > y ? sign : a - b;
      });
    }
    var heads = document.querySelectorAll('#pages .head [data-sort]');
    for (var j = 0; j < heads.length; j++) {
      var head = heads[j], name = head.getAttribute('data-sort');
      head.setAttribute('aria-sort',
                        name !== sortKey ? 'none' : descending ? 'descending' : 'ascending');
    }
    shown.textContent = 'Showing ' + view.length + ' of ' + pages.length + ' pages';
    none.hidden = view.length !== 0;
    spacer.style.height = view.length * ROW + 'px';
    drawn = '';
    draw();
    openDetails();
  }

  function numberCell(value, mark) {
    return element('span', 'num' + (mark && value !== 0 ? ' some' : ''), String(value));
  }

  function badge(className, text) {
    return element('span', 'badge ' + className, text);
  }

  function row(index, at) {
    var page = pages[index];
    var status = page[STATUS];
    var e = element('div', 'grid page ' + status + (page[WARNINGS] !== 0 ? ' warned' : ''));
    e.style.top = at * ROW + 'px';
    e.setAttribute('data-index', index);
    e.setAttribute('role', 'row');
    e.tabIndex = 0;
    if (index === opened) e.classList.add('open');
    e.appendChild(element('span', 'name', page[SOURCE]));
    var cell = element('span', 'status');
    cell.appendChild(status === 'failed' ? badge('bad', 'FAILED') :
                     status === 'empty' ? badge('empty', 'empty') : badge('ok', 'converted'));
    if (page[WARNINGS] !== 0) cell.appendChild(badge('warn', 'WARNINGS'));
    e.appendChild(cell);
    e.appendChild(numberCell(page[RECORDS], false));
    e.appendChild(numberCell(page[DROPPED], false));
    e.appendChild(numberCell(page[WARNINGS], true));
    e.appendChild(numberCell(page[LINKS], true));
    e.appendChild(element('span', 'error', page[ERROR]));
    return e;
  }

  function draw() {
    var first = Math.max(0, Math.floor(scroller.scrollTop / ROW) - 20);
    var last = Math.min(view.length, first + Math.ceil(scroller.clientHeight / ROW) + 40);
    var range = first + ':' + last + ':' + opened;
    if (range === drawn) return;
    drawn = range;
    var rows = document.createDocumentFragment();
    for (var i = first; i < last; i++) rows.appendChild(row(view[i], i));
    spacer.replaceChildren(rows);
  }

  function lines(list, title, into) {
    into.appendChild(element('h3', '', title));
    var pre = element('pre', 'lines');
    for (var i = 0; i < list.length; i++) {
      var mark = MARKS[list[i][0]];
      if (mark) {
        pre.appendChild(element('span', mark, list[i][1]));
      } else {
        pre.appendChild(document.createTextNode(list[i][1]));
      }
      pre.appendChild(document.createTextNode('\n'));
    }
    into.appendChild(pre);
  }

  function picture(className, src, alt) {
    var img = element('img', className);
    img.src = src;
    img.alt = alt;
    return img;
  }

  function figure(caption, img) {
    var f = element('figure');
    f.appendChild(element('figcaption', '', caption));
    f.appendChild(img);
    return f;
  }

  function openDetails() {
    details.replaceChildren();
    details.hidden = opened < 0;
    if (opened < 0) return;
    var page = pages[opened], name = page[SOURCE];
    var close = element('button', 'close', 'Close');
    close.type = 'button';
    close.addEventListener('click', function () { openPage(-1); });
    details.appendChild(close);
    details.appendChild(element('h2', 'name', name));
    var p;
    if (page[OUTPUT] !== '') {
      p = element('p', '', 'Output: ');
      p.appendChild(element('code', '', page[OUTPUT]));
      details.appendChild(p);
    }
    if (page[STATUS] === 'failed') {
      p = element('p', '', 'Not converted: ');
      p.appendChild(element('span', 'error', page[ERROR]));
      details.appendChild(p);
    }
    if (page[CANVAS_LINES].length !== 0) lines(page[CANVAS_LINES], 'Canvas', details);
    if (page[WIDGETS] !== 0) lines(page[WIDGET_LINES], 'Widgets (' + page[WIDGETS] + ')', details);
    if (page[UNRESOLVED].length !== 0) {
      details.appendChild(element('h3', '', 'Unresolved links (' + page[UNRESOLVED].length + ')'));
      var list = element('ul');
      for (var i = 0; i < page[UNRESOLVED].length; i++) {
        var item = element('li');
        item.appendChild(element('code', '', page[UNRESOLVED][i]));
        list.appendChild(item);
      }
      details.appendChild(list);
    }
    if (page[DRAWING] !== '') {
      details.appendChild(element('h3', '', 'Px page and preview'));
      var compare = element('div', 'compare');
      if (page[PREVIEW] !== '') {
        var overlay = element('label', 'overlay');
        var box = element('input');
        box.type = 'checkbox';
        overlay.appendChild(box);
        overlay.appendChild(document.createTextNode(
            ' Lay the preview over the Px page, half transparent'));
        compare.appendChild(overlay);
      }
      var pictures = element('div', 'pictures');
      pictures.appendChild(figure('Px page', picture('pxdrawing', page[DRAWING],
                                                      'Px page of ' + name)));
      if (page[PREVIEW] !== '') {
        pictures.appendChild(figure('Converted preview', picture('preview', page[PREVIEW],
                                                                 'Preview of ' + name)));
      }
      compare.appendChild(pictures);
      details.appendChild(compare);
    } else if (page[PREVIEW] !== '') {
      details.appendChild(element('h3', '', 'Preview'));
      details.appendChild(picture('preview', page[PREVIEW], 'Preview of ' + name));
    }
  }

  function openPage(index) {
    opened = index;
    drawn = '';
    draw();
    openDetails();
    toFragment();
    if (index >= 0) details.scrollIntoView({block: 'nearest'});
  }

  function changed() {
    apply();
    toFragment();
  }

  function sortBy(key) {
    if (sortKey === key) {
      descending = !descending;
    } else {
      sortKey = key;
      descending = key !== 'name' && key !== 'status';
    }
    changed();
  }

  document.addEventListener('DOMContentLoaded', function () {
    pages = JSON.parse(document.getElementById('pages-data').textContent);
    kinds = JSON.parse(document.getElementById('kinds-data').textContent);
    statusBox = document.getElementById('status');
    kindBox = document.getElementById('kind');
    searchBox = document.getElementById('q');
    shown = document.getElementById('shown');
    none = document.getElementById('none');
    scroller = document.getElementById('rows');
    spacer = document.getElementById('spacer');
    details = document.getElementById('details');
    var counts = {all: 0, converted: 0, empty: 0, failed: 0, warnings: 0};
    var kindCounts = kinds.map(function () { return 0; });
    for (var i = 0; i < pages.length; i++) {
      var page = pages[i];
      names.push(page[SOURCE].toLowerCase());
      byName[page[SOURCE]] = i;
      counts.all++;
      counts[page[STATUS]]++;
      if (page[WARNINGS] !== 0) counts.warnings++;
      for (var k = 0; k < kinds.length; k++) {
        if (page[KINDS] & (1 << k)) kindCounts[k]++;
      }
    }
    for (var j = 0; j < statusBox.options.length; j++) {
      var option = statusBox.options[j];
      option.textContent += ' (' + counts[option.value] + ')';
    }
    for (var n = 0; n < kinds.length; n++) {
      var choice = element('option', '', kinds[n] + ' (' + kindCounts[n] + ')');
      choice.value = String(n);
      kindBox.appendChild(choice);
    }
    fromFragment();
    apply();
    statusBox.addEventListener('change', changed);
    kindBox.addEventListener('change', changed);
    searchBox.addEventListener('input', changed);
    scroller.addEventListener('scroll', draw);
    window.addEventListener('resize', draw);
    var heads = document.querySelectorAll('#pages .head [data-sort]');
    for (var h = 0; h < heads.length; h++) {
      heads[h].addEventListener('click', function () {
        sortBy(this.getAttribute('data-sort'));
      });
    }
    spacer.addEventListener('click', function (event) {
      var target = event.target.closest('.page');
      if (target) openPage(+target.getAttribute('data-index'));
    });
    spacer.addEventListener('keydown', function (event) {
      var target = event.target.closest('.page');
      if (target && event.key === 'Enter') openPage(+target.getAttribute('data-index'));
    });
    window.addEventListener('hashchange', function () {
      fromFragment();
      apply();
    });
  });
})();
)js";

// One total of the list at the top; marked when it counts something that went wrong.
std::string Total(std::size_t value, std::string_view word, std::string_view mark) {
  // The caller names the mark that a count would deserve, and the class is added when the count is
  // not zero: 0 failed pages give a plain item, 3 failed pages give one of class "bad". The tag
  // stays open until the return line so that the attribute can still go into it.
  std::string item = "<li";
  if (value != 0 && !mark.empty()) item += " class=\"" + std::string(mark) + "\"";
  // word goes in without XmlEscape, so it has to be text free of markup characters. OverviewStart
  // passes literals, each with its own leading blank.
  return item + "><b>" + std::to_string(value) + "</b>" + std::string(word) + "</li>\n";
}

// How many unused map rows the overview lists; report.json has them all.
constexpr std::size_t kUnusedRowsShown = 20;

// The map's rows that no page used, as a short list below the totals; nothing when every row
// was used or there is no map.
std::string UnusedMapRows(const SiteMapSummary& map) {
  if (map.unusedRows.empty()) return {};
  // The heading counts all unused rows, not just those listed below it.
  std::string out = "<section class=\"unused\">\n<h2>Map rows no page used (" +
                    std::to_string(map.unusedRows.size()) + ") in <code>" + XmlEscape(map.file) +
                    "</code></h2>\n<ul>";
  // With 25 unused rows, shown is 20 and a last item says "and 5 more". With exactly 20 the list
  // is complete, and the test for strictly more leaves that item out.
  const std::size_t shown = std::min(map.unusedRows.size(), kUnusedRowsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    const MapRow& row = map.unusedRows[i];
    // row.from can hold characters that mean something in HTML, so it is escaped; a "<" in it
    // would otherwise be read as the start of a tag.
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
  // staleRemoved picks the wording and nothing else: no file is touched here, and the count and
  // the names are the same either way. It has to be settled before the page is built. The look
  // comes from the class "unused"; kStyle has no rule for "stale".
  std::string out = "<section class=\"unused stale\">\n<h2>Stale files (" +
                    std::to_string(totals.stale.size()) + ") " +
                    (totals.staleRemoved ? "removed by --clean"
                                         : "an earlier run wrote and this one did not: "
                                           "--clean removes them") +
                    "</h2>\n<ul>";
  // The limit is shared with the map rows, so changing kUnusedRowsShown changes the length of both
  // lists.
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
  // The path "area/50% #1.svg" becomes "area/50%25%20%231.svg". Left as they are, "#" would start
  // a fragment and "?" a query, and the browser would ask for a shorter path; a "%" could be read
  // as the start of a code. The slash stays plain because it separates the folders.
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const char c : path) {
    // The cast matters where char is signed: the byte 0xC3 would be a negative number there, and
    // shifting it right by four would give a negative index into kHex. As an unsigned value it
    // gives 12 and 3, hence "%C3".
    const auto byte = static_cast<unsigned char>(c);
    // Plain comparisons keep the result independent of the locale, which isalnum would not. Bytes
    // from 0x80 up fail each range whether char is signed or not, so a letter outside ASCII is
    // written as the codes of its UTF-8 bytes.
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

// Text as a JSON string that no script element can end early: besides what JSON escapes, "<",
// ">" and "&" as \u escapes, and U+2028 and U+2029, which older scripts read as line ends; bytes
// that are not UTF-8 become U+FFFD.
void AppendScriptString(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  // The text is made valid before the loop, because the loop copies bytes from 0x80 up one by one
  // without looking at them. It also makes the search for separators sound: in valid UTF-8 the
  // byte 0xE2 starts a character, so the three bytes matched below are one whole character and not
  // pieces of two.
  const std::string utf8 = ValidUtf8(text);
  out += '"';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // U+2028 is stored as E2 80 A8 and U+2029 as E2 80 A9. The size test stands before the two
    // bytes ahead are read, so an 0xE2 near the end cannot lead past it. Those bytes are compared
    // with char literals, which have the same sign as the text's own characters.
    const bool separator = byte == 0xE2 && i + 2 < utf8.size() && utf8[i + 1] == '\x80' &&
                           (utf8[i + 2] == '\xA8' || utf8[i + 2] == '\xA9');
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == '<' || byte == '>' || byte == '&') {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else if (separator) {
      out += utf8[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // Together with the loop's own step this passes over the three bytes that the one escape
      // stands for. Without it the second and third byte would be copied on their own after the
      // escape, and the output would no longer be valid UTF-8.
      i += 2;
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
}

// A member of a page's array: a number, and a text.
void AppendNumber(std::string& out, std::size_t value) {
  // Each number or text brings the comma that follows it, so the calls in OverviewPage can stand
  // one after the other with no separator between them. This holds because a list comes after the
  // last of them; used for the final member of an array, it would leave a trailing comma, which
  // JSON.parse rejects.
  out += std::to_string(value);
  out += ',';
}
// An empty text is still written, as a pair of quotes, so the members after it keep their
// positions. The script compares members such as the output and the preview with the empty string
// to tell whether there is something to show.
void AppendText(std::string& out, std::string_view text) {
  AppendScriptString(out, text);
  out += ',';
}

// How the script marks a line of the listing: none, a child that left no record, a warning, a
// mapped value (its MARKS).
enum class LineMark : std::uint8_t { None, Dropped, Warning, Mapped };

// One line of the listing as [mark, text], after a comma unless it opens the list.
void AppendLine(std::string& out, LineMark mark, std::string_view line) {
  // The last character tells whether the line opens its list: after "[" it does, and after the "]"
  // of an earlier line it needs a comma. That lets AppendNotes and the widget loop add to the same
  // list without passing a counter around. In return, out must not be empty, and a call has to
  // follow directly on the list's opening bracket or on another line.
  if (out.back() != '[') out += ',';
  out += '[';
  // The number is an index into the script's MARKS, so the enumerators have to keep the order of
  // that array: Warning is written as 2, and MARKS[2] is 'warning', which is also the class that
  // colors the line. None is 0, where MARKS holds null, and such a line is added as bare text.
  out += std::to_string(static_cast<int>(mark));
  out += ',';
  AppendScriptString(out, line);
  out += ']';
}

// The warnings and mapped values of the canvas or of a child, as --report lists them, each
// marked as what it is; indent opens the lines of a child.
void AppendNotes(std::string& out, std::string_view indent,
                 const std::vector<std::string>& warnings, const std::vector<std::string>& mapped) {
  for (const std::string& warning : warnings) {
    // The indent is part of the line's text. It survives in the browser because the rule for
    // .lines in kStyle keeps white space. The order of the calls is the order on the page, as the
    // script draws the list from front to back and has nothing else that ties a note to its
    // widget.
    AppendLine(out, LineMark::Warning, std::string(indent) + WarningLine(warning));
  }
  for (const std::string& value : mapped) {
    AppendLine(out, LineMark::Mapped, std::string(indent) + MappedLine(value));
  }
}

// The page's status as the filter knows it: failed, empty (converted to no record), converted.
std::string_view StatusOf(const SitePage& page) {
  // The failure test comes first, so that a failed page with no records is not reported as empty.
  // The three words are also used by the script and the style: as the values of the status filter,
  // as the keys under which pages are counted, and as classes of a row. A new or renamed status
  // needs the same change there. "warnings" is a filter value too but no status, because the
  // script works it out from the warning count.
  if (!page.converted) return "failed";
  return page.records == 0 ? "empty" : "converted";
}

// The kinds of warning on a page: its canvas's and its children's.
WarningKinds KindsOf(const SitePage& page) {
  // The sets are joined with a bitwise or, so a kind that occurs on the canvas and on five widgets
  // still counts once for the page. That is what the filter needs: the number beside a kind is a
  // number of pages, not of warnings.
  WarningKinds kinds = page.canvas.warningKinds;
  for (const WidgetReport& widget : page.widgets) kinds |= widget.warningKinds;
  return kinds;
}

}  // namespace

// Gives the document from its first line up to the opening bracket of the page array and leaves it
// open there. The caller then appends OverviewPage for each page, and OverviewEnd last. The totals
// stand above the page data, so they have to be final before this is called, even though the pages
// are appended after it.
std::string OverviewStart(const SiteTotals& totals, std::string_view version,
                          const SiteMapSummary& map) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Site overview</title>\n<style>";
  // The style and the script go in without escaping, since a browser does not decode entities
  // inside these two elements. In turn, neither text may contain the closing tag of its own
  // element, which would end it early and show the rest as page text.
  out += kStyle;
  out += "</style>\n<script>";
  // The script stands in the head, ahead of the elements and the data it works on. It can do so
  // because it does its setup in a DOMContentLoaded handler, when the whole document has been
  // read.
  out += kScript;
  out +=
      "</script>\n</head>\n<body>\n<header>\n<h1>Site overview</h1>\n<p class=\"made\">px2dspx " +
      XmlEscape(version);
  if (!map.file.empty()) out += ", map <code>" + XmlEscape(map.file) + "</code>";
  out += "</p>\n<ul class=\"totals\">\n";
  // The marks "bad" and "warn" are the two classes that kStyle colors in the list of totals.
  // Dropped widgets get none, which agrees with the table, where the script highlights nonzero
  // warnings and links but not dropped widgets.
  out += Total(totals.pages, " pages", "");
  out += Total(totals.converted, " converted", "");
  out += Total(totals.failed, " failed", "bad");
  out += Total(totals.records, " records", "");
  out += Total(totals.widgetsDropped, " widgets dropped", "");
  out += Total(totals.warnings, " warnings", "warn");
  // Both functions return an empty text when they have nothing to list, so they can be joined
  // without a test. They stand inside the header element and share its width and padding.
  out += "</ul>\n" + UnusedMapRows(map) + StaleFileList(totals);
  // The ids are what the script looks up, and the data-sort values are the keys of its SORTS, so
  // neither can be renamed here alone. The filter options are unfinished on purpose of the script:
  // it appends the page count to each status and adds one option for each warning kind. The
  // heading has seven cells, like the rows the script draws and the columns of the .grid rule;
  // Error is a plain span because the table cannot be sorted by it.
  out +=
      "</header>\n<div id=\"controls\">\n"
      "<label>Status <select id=\"status\">"
      "<option value=\"all\">All</option><option value=\"converted\">Converted</option>"
      "<option value=\"empty\">Empty</option><option value=\"failed\">Failed</option>"
      "<option value=\"warnings\">With warnings</option></select></label>\n"
      "<label>Warning <select id=\"kind\"><option value=\"\">Any kind</option></select></label>\n"
      "<label>Page name <input id=\"q\" type=\"search\" placeholder=\"part of a page&#39;s path\" "
      "autocomplete=\"off\" spellcheck=\"false\"></label>\n"
      "<output id=\"shown\"></output>\n</div>\n<div id=\"pages\" role=\"table\">\n"
      "<div class=\"grid head\" role=\"row\"><button type=\"button\" data-sort=\"name\">Page"
      "</button><button type=\"button\" data-sort=\"status\">Status</button>"
      "<button type=\"button\" class=\"num\" data-sort=\"records\">Records</button>"
      "<button type=\"button\" class=\"num\" data-sort=\"dropped\">Dropped</button>"
      "<button type=\"button\" class=\"num\" data-sort=\"warnings\">Warnings</button>"
      "<button type=\"button\" class=\"num\" data-sort=\"links\">Links</button>"
      "<span>Error</span></div>\n"
      "<div id=\"rows\"><div id=\"spacer\"></div></div>\n</div>\n"
      "<p id=\"none\" hidden>No page matches the filter and the search.</p>\n"
      "<section id=\"details\" class=\"more\" hidden></section>\n"
      "<script type=\"application/json\" id=\"kinds-data\">[";
  // A kind's position in this array is its number in the script: the value of its filter option,
  // the number after "kind=" in the fragment, and the bit tested in a page's kinds. So the loop
  // writes each kind in order, whether a page has it or not; leaving out an unused one would shift
  // the names after it. It relies on the WarningKind values running from 0 to kWarningKindCount -
  // 1 without a gap.
  for (std::size_t kind = 0; kind < kWarningKindCount; ++kind) {
    if (kind != 0) out += ',';
    AppendScriptString(out, WarningKindName(static_cast<WarningKind>(kind)));
  }
  // The type application/json keeps the browser from running these elements; the script reads
  // their text and parses it. Entities are not decoded inside a script element, so XmlEscape would
  // leave them visible in the names, and the strings go through AppendScriptString instead.
  out += "]</script>\n<script type=\"application/json\" id=\"pages-data\">[";
  return out;
}

// Gives one page as an array of fifteen members without names. The script finds them by position,
// from SOURCE = 0 to UNRESOLVED = 14, so the order of the calls below is the format itself: a
// member that is added, removed or moved here needs the same change in the script's constants.
std::string OverviewPage(const SitePage& page, bool first) {
  // The separator comes before a page, not after it, so the caller has to know which page is the
  // first but not which is the last. If first were true for a second page, the comma between the
  // two would be missing and JSON.parse would reject the whole list. Line feeds in texts are
  // escaped, so each page takes up one line of the file.
  std::string out = first ? "\n[" : ",\n[";
  AppendText(out, page.source);
  AppendText(out, StatusOf(page));
  AppendNumber(out, page.records);
  AppendNumber(out, DroppedCount(page));
  AppendNumber(out, WarningCount(page));
  // This repeats the length of the last list as a number of its own, so that the script can sort
  // by links and fill the column in the same way as for records and warnings.
  AppendNumber(out, page.unresolvedLinks.size());
  AppendText(out, page.error);
  AppendText(out, page.output);
  // The set is written as one decimal number, and the script reads bit k as the kind at position k
  // of kinds-data: 18 is 2 + 16, the kinds 1 and 4. JavaScript's bit operators work on 32 bits,
  // which limits how many kinds this member can carry.
  AppendNumber(out, KindsOf(page));
  // The preview and the drawing become the src of an image, so they are encoded as URL paths,
  // while the source and the output are shown as text and stay as they are. Being relative, they
  // are resolved against the address of the overview, so the page and its pictures can be moved
  // together.
  AppendText(out, page.preview.empty() ? std::string() : UrlPath(page.preview));
  AppendText(out, page.pxDrawing.empty() ? std::string() : UrlPath(page.pxDrawing));
  // The number of widgets cannot be taken from the length of their list, because that list also
  // holds their notes: three widgets with two warnings between them make five lines under the
  // heading "Widgets (3)". With 0 here the script leaves the section out.
  AppendNumber(out, page.widgets.size());
  // The comma before this list was written by the number above. The bracket has to be the last
  // character when AppendNotes starts, as AppendLine looks for it to leave out the first comma. A
  // canvas without notes gives an empty list, for which the script shows no section.
  out += '[';
  AppendNotes(out, "", page.canvas.warnings, page.canvas.mapped);
  out += "],[";
  for (const WidgetReport& widget : page.widgets) {
    // A negative record means that the widget left none, and its line is shown struck through.
    // Zero is an ordinary record number, so the test is for less than zero. The widget's own line
    // has to come before its notes, which have no other link to it.
    AppendLine(out, widget.record < 0 ? LineMark::Dropped : LineMark::None, WidgetLine(widget));
    // Two blanks set the notes off below their widget's line. The canvas passes an empty indent
    // above, since its notes have no such line over them.
    AppendNotes(out, "  ", widget.warnings, widget.mapped);
  }
  out += "],[";
  // Links are plain strings, not pairs of mark and text, so AppendLine does not fit here and the
  // comma depends on the index instead. The script shows each one in a list item of its own.
  for (std::size_t i = 0; i < page.unresolvedLinks.size(); ++i) {
    if (i != 0) out += ',';
    AppendScriptString(out, page.unresolvedLinks[i]);
  }
  // The first bracket closes the list of links and the second the page's array. No comma follows,
  // because the next page brings its own.
  out += "]]";
  return out;
}

// Closes the array that OverviewStart opened, then its script element and the document. With no
// page in between, the data is an empty array, and the script shows "Showing 0 of 0 pages". This
// has to come last and cannot be left out: without the closing bracket the data is not valid JSON,
// and the script would stop before it draws a row.
std::string OverviewEnd() { return "\n]</script>\n</body>\n</html>\n"; }

}  // namespace px2dspx
