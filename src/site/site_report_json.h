// report.json of a site run: the run's version and totals, then one object per page.
#pragma once

#include <string>
#include <string_view>

#include "site/site_report.h"

namespace px2dspx {

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD (one for each maximal
// piece of a sequence, as browsers decode), so that names read from a disk can go into JSON and
// HTML.
std::string ValidUtf8(std::string_view text);

// The document's opening: the run member with the totals, the map's file and unused rows and
// whether the pages were written with the Px colours, and the opening of the pages.
std::string SiteReportStart(const SiteTotals& totals, std::string_view version,
                            const SiteMapSummary& map, bool pxColours);
// One page's object, as an element of the pages; first tells whether it opens the list.
std::string SiteReportPage(const SitePage& page, bool first);
// The document's closing.
std::string SiteReportEnd();

}  // namespace px2dspx
