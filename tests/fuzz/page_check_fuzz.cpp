// The page check on arbitrary bytes, for every handset: it never reads outside the page, and
// its findings come in page order, each inside the page.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "handset/PageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  // Every file beside the page is there and small, so links and pictures are all followed.
  const velmora::handset::FileSizeLookup files = [](const std::string& path) -> std::optional<std::uintmax_t> {
    return path.size() % 3 == 0 ? std::optional<std::uintmax_t>(path.size() * 100) : std::nullopt;
  };
  for (const velmora::handset::HandsetProfile& handset : velmora::handset::HandsetProfiles()) {
    const velmora::handset::PageCheckResult result = velmora::handset::CheckPage(page, "/site/page.jsp", handset, files);
    std::size_t last = 0;
    for (const velmora::handset::PageFinding& finding : result.m_findings) {
      if (finding.m_pageOffset > page.size() || finding.m_pageOffset < last || finding.m_line < 1 || finding.m_column < 1) {
        std::fprintf(stderr, "finding at %zu (line %zu, column %zu) of %zu bytes\n", finding.m_pageOffset,
                     finding.m_line, finding.m_column, page.size());
        std::abort();
      }
      last = finding.m_pageOffset;
    }
    if (result.m_budget.IsOver() != result.m_budget.m_cutOffset.has_value()) std::abort();
  }
  return 0;
}
