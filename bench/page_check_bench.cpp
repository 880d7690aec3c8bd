// The page check beside the preview refresh it follows, on pages up to the editor's limit: the
// refresh's own work (the page to the preview file's bytes, as every changed tick makes them),
// the check of the open panel (the mapped conversion, the walk over the HTML, the findings'
// lines), and the budget alone that the status bar shows while the panel is closed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "handset/PageCheck.h"
#include "preview/PreviewText.h"

namespace velmora {
namespace {

// A page of the kind the check reads: Japanese text, links with access keys (to pages that are
// not there: each a finding), pictures, raw and referenced pictograms, JSP blocks, a table and a
// character of NEC row 13 (findings too), a few per screenful.
constexpr char kBlock[] =
    "<%@ page contentType=\"text/html; charset=Shift_JIS\" %>\r\n"
    "<p>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67 \xf8\x9f&#63647;\xf9\xb1</p>\r\n"
    "<%= request.getParameter(\"id\") %> <jsp:getProperty name=\"user\" property=\"name\"/>\r\n"
    "<% if (user != null) { %><a href=\"menu.jsp\" accesskey=\"1\">\x8e\x9f\x82\xd6</a><% } %><br>\r\n"
    "<img src=\"logo.gif\" alt=\"\x83\x8d\x83\x53\"><table><tr><td>\x87\x40</td></tr></table>\r\n"
    "<a href=\"detail.jsp?id=<%= id %>\">\x8f\xda\x8d\xd7</a>&#xE63E;<br>\r\n";

std::string MakePage(std::size_t size) {
  std::string page;
  while (page.size() + sizeof kBlock - 1 <= size) page += kBlock;
  page.append(size - page.size(), 'x');
  return page;
}

// The site of the page in memory: nothing beside it, so every link is a finding.
const handset::FileSizeLookup kNoFiles = [](const std::string&) { return std::optional<std::uintmax_t>(); };

void BM_PreviewRefreshBytes(benchmark::State& state) {
  const std::string page = MakePage(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PreviewFileBytes(page, true));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_CheckPage(benchmark::State& state) {
  const std::string page = MakePage(static_cast<std::size_t>(state.range(0)));
  std::size_t findings = 0;
  for (auto _ : state) {
    const handset::PageCheckResult result = handset::CheckPage(page, "/site/page.jsp", handset::DefaultHandset(), kNoFiles);
    findings = result.m_findings.size();
    benchmark::DoNotOptimize(findings);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.SetLabel(std::to_string(findings) + " findings");
}

void BM_MeasurePage(benchmark::State& state) {
  const std::string page = MakePage(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(handset::MeasurePage(page, "/site/page.jsp", handset::DefaultHandset(), kNoFiles));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

constexpr std::int64_t k20KiB = 20 * 1024;  // SH505i's limit
constexpr std::int64_t kLargest = 1024 * 1024 - 1;  // the editor's limit

BENCHMARK(BM_PreviewRefreshBytes)->Arg(k20KiB)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPage)->Arg(k20KiB)->Arg(kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasurePage)->Arg(k20KiB)->Arg(kLargest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
