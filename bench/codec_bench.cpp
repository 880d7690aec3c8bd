// Decoding and encoding a 1 MiB page: the editor does both on open, on save and on every
// preview refresh.
#include <benchmark/benchmark.h>

#include <string>

#include "text/Cp932Codec.h"

namespace {

// An i-mode page as they come: markup, JSP, Japanese text with half-width katakana, pictogram
// bytes and CR LF line ends, repeated to 1 MiB.
std::string Page() {
  const std::string chunk =
      "<%@ page contentType=\"text/html; charset=Shift_JIS\" %>\r\n"
      "<html><head><title>\x83\x67\x83\x62\x83\x76\x83\x79\x81\x5B\x83\x57</title></head>\r\n"
      "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
      "<center>\xF8\x9F \x82\xE6\x82\xA4\x82\xB1\x82\xBB\x81\x49 \xF8\xA0</center><hr>\r\n"
      "\x96\x7B\x93\xFA\x82\xCC\x82\xA8\x82\xB7\x82\xB7\x82\xDF\x82\xCD<%= item.getName() %>\x82\xC5\x82\xB7\x81\x42<br>\r\n"
      "<jsp:getProperty name=\"user\" property=\"nickname\" />\x82\xB3\x82\xF1\x81\x41\xBA\xDD\xC6\xC1\xCA!<br>\r\n"
      "<a href=\"next.jsp\" accesskey=\"1\">\xF9\x40 \x8E\x9F\x82\xD6</a> &#63879;<br>\r\n"
      "\x87\x40\x87\x41 \x89\xBF\x8A\x69\x81\x46\x82\x50\x82\x4F\x82\x4F\x89\x7E<br>\r\n"
      "</body></html>\r\n";
  std::string page;
  while (page.size() + chunk.size() <= 1024 * 1024) page += chunk;
  page.append(chunk, 0, 1024 * 1024 - page.size());
  return page;
}

void BM_Decode1MiBPage(benchmark::State& state) {
  const std::string page = Page();
  for (auto _ : state) benchmark::DoNotOptimize(velmora::cp932::DecodeCp932(page));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_Decode1MiBPage)->Unit(benchmark::kMillisecond);

void BM_Encode1MiBPage(benchmark::State& state) {
  const std::string text = velmora::cp932::DecodeCp932(Page());
  for (auto _ : state) benchmark::DoNotOptimize(velmora::cp932::EncodeCp932(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Encode1MiBPage)->Unit(benchmark::kMillisecond);

}  // namespace
