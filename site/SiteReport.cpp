/*
 * Puts the result of an export into words. ExportSummary gives the counts, and ExportReport sets
 * them between a head that names the folders and the handset and the lists of findings and files
 * left out. A list and its heading appear only when there is something to put in it, and a
 * cancelled export gets a line of its own after the summary.
 */
#include "site/SiteReport.h"

#include <filesystem>
#include <system_error>

#include "handset/PageCheck.h"
#include "platform/NativePath.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "text/PrintableText.h"

namespace velmora::site {

std::string ExportSummary(const SiteExportResult& result) {
  // The values go in by position, so their order has to agree with the places in the message's
  // text.
  return res::FormatMessage(IDS_EXPORT_SUMMARY,
                            {std::to_string(result.m_pages), std::to_string(result.m_pictograms),
                             std::to_string(result.m_jspParts), std::to_string(result.m_linksRewritten),
                             std::to_string(result.m_findings.size()), std::to_string(result.LeftOut())});
}

std::string ExportReport(const SiteExportRequest& request, const handset::HandsetProfile& handset,
                         const SiteExportResult& result) {
  const std::string pictograms =
      res::FormatMessage(request.m_emoji ? IDS_EXPORT_AS_EMOJI : IDS_EXPORT_AS_PICTURES, result.m_pictureFolder);
  std::error_code error;
  // With an error code given, std::filesystem::absolute returns an empty path on failure instead
  // of throwing, so the report is still made. Normalising drops the detours: "/w/site/../out" is
  // shown as "/w/out".
  const auto shown = [&error](const std::filesystem::path& path) {
    return PrintableText(PathBytes(std::filesystem::absolute(path, error).lexically_normal()));
  };
  std::string report = res::FormatMessage(
      IDS_EXPORT_REPORT_HEAD, {shown(request.m_source), shown(request.m_target), handset::HandsetWithVersion(handset), pictograms});
  report += ExportSummary(result) + "\n";
  if (result.m_outcome == SiteExportResult::Outcome::Cancelled)
    report += std::string(res::LoadString(IDS_EXPORT_REPORT_CANCELLED)) + "\n";
  if (!result.m_findings.empty()) {
    report += "\n" + std::string(res::LoadString(IDS_EXPORT_REPORT_FINDINGS)) + "\n";
    for (const SiteFinding& finding : result.m_findings) report += PrintableText(finding.Line("")) + "\n";
  }
  if (result.LeftOut() > 0) {
    report += "\n" + std::string(res::LoadString(IDS_EXPORT_REPORT_SKIPPED)) + "\n";
    // Both lists share one heading, the files skipped before those that could not be written.
    for (const std::vector<SiteFinding>* list : {&result.m_skipped, &result.m_notWritten})
      for (const SiteFinding& skipped : *list) report += PrintableText(skipped.m_file) + ": " + skipped.m_message + "\n";
  }
  return report;
}

}  // namespace velmora::site
