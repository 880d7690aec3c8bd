// The pictogram step on a page of the editor's size: the one-pass ReplaceEmojiReferences beside
// the code-by-code form (one whole-text replacement per pictured code) that it must equal, and
// the whole text work of a refresh (conversion, then pictograms) on the same page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "preview/JspConverter.h"
#include "preview/PictogramReplacer.h"
#include "preview/PictogramTable.h"
#include "tests/support/PictogramReferenceForm.h"

namespace velmora {
namespace {

constexpr std::size_t kPageSize = 1 << 20;
constexpr int kReferences = 5000;

// About 1 MiB of HTML with Japanese text, entities and 5,000 references of pictured codes
// spread evenly, cycling through all 196 pictures.
const std::string& Page() {
  static const std::string page = [] {
    const auto& table = velmora::pictogram::kPictogramTable;
    // "<p>日本語のテキスト&nbsp;&amp;" and a line break: double-byte text, and ampersands that
    // do not begin references.
    const std::string filler = "<p>\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67&nbsp;&amp;</p>\r\n";
    const std::size_t gap = kPageSize / kReferences - 8;
    std::string text;
    text.reserve(kPageSize + filler.size());
    for (int i = 0; i < kReferences; ++i) {
      while (text.size() < static_cast<std::size_t>(i) * (gap + 8) + gap) text += filler;
      text += "&#" + std::to_string(table[static_cast<std::size_t>(i) % 196].code) + ";";
    }
    while (text.size() < kPageSize) text += filler;
    text.resize(kPageSize);
    const std::string replaced = ReplaceEmojiReferences(text);
    int tags = 0;
    for (std::size_t at = replaced.find("<img"); at != std::string::npos; at = replaced.find("<img", at + 1)) ++tags;
    if (tags != kReferences || replaced != velmora::test::ReplaceEmojiReferencesCodeByCode(text)) {
      std::fprintf(stderr, "the page is not as meant: %d tags, or the two forms differ\n", tags);
      std::abort();
    }
    return text;
  }();
  return page;
}

void BM_OnePass(benchmark::State& state) {
  const std::string& page = Page();
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceEmojiReferences(page));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_OnePass)->Unit(benchmark::kMillisecond);

void BM_CodeByCode(benchmark::State& state) {
  const std::string& page = Page();
  for (auto _ : state) benchmark::DoNotOptimize(velmora::test::ReplaceEmojiReferencesCodeByCode(page));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_CodeByCode)->Unit(benchmark::kMillisecond);

void BM_ConvertThenPictograms(benchmark::State& state) {
  const std::string& page = Page();
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceEmojiReferences(ConvertJspToPreview(page)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_ConvertThenPictograms)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
