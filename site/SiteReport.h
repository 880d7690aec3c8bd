// What an export says of itself: the report it leaves beside the pages, and its summary.
#pragma once

#include <string>

#include "handset/HandsetProfiles.h"
#include "site/SiteExport.h"

namespace velmora::site {

// The text of TARGET/export-report.txt (UTF-8): the folders, the handset and the pictograms'
// form, the summary, then every finding and every file left out, one a line.
std::string ExportReport(const SiteExportRequest& request, const handset::HandsetProfile& handset,
                         const SiteExportResult& result);

// The summary in Japanese, as the report and the editor give it.
std::string ExportSummary(const SiteExportResult& result);

}  // namespace velmora::site
