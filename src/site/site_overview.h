// The site overview, index.html: totals, one entry per page, a status filter and a name search.
#pragma once

#include <string>
#include <string_view>

#include "site/site_report.h"

namespace px2dspx {

// The overview's opening: head, styles, script, the totals, and the map rows no page used.
std::string OverviewStart(const SiteTotals& totals, std::string_view version,
                          const SiteMapSummary& map = {});
// One page's entry: its row and its expandable details (the canvas's lines, the widget lines,
// unresolved links, the Px drawing beside the preview).
std::string OverviewPage(const SitePage& page);
// The overview's closing.
std::string OverviewEnd();

}  // namespace px2dspx
