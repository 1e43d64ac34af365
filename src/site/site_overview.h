// The site overview, index.html: totals, the pages as data, and the table a script draws of them.
#pragma once

#include <string>
#include <string_view>

#include "site/site_report.h"

namespace px2dspx {

// The overview's opening: head, styles, script, the totals, the map rows no page used, the
// controls and the table, and the opening of the pages' data.
std::string OverviewStart(const SiteTotals& totals, std::string_view version,
                          const SiteMapSummary& map = {});
// One page's entry in the overview's data, from which the script draws its row and, when it is
// opened, its details (the canvas's lines, the widget lines, unresolved links, the Px drawing
// beside the preview); first tells whether it opens the list.
std::string OverviewPage(const SitePage& page, bool first);
// The overview's closing.
std::string OverviewEnd();

}  // namespace px2dspx
