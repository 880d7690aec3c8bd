// The preview timer's tick on pages of 64 KiB and 1 MiB: idle (nothing changed), an edit undone
// before the tick (the text is read and compared, nothing else), and a changed page (compare,
// convert, pictograms, write the file).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "text/Cp932Codec.h"
#include "platform/PageFile.h"
#include "preview/PreviewRefresh.h"

namespace {

// A page of the given size made of a typical block: Japanese text, an expression, a property
// tag, a scriptlet, an action tag and pictogram references.
std::string MakePage(std::size_t size) {
  const std::string block =
      "<p>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67 &#63647;&#63648;&#63888;</p>\r\n"
      "<%= request.getParameter(\"id\") %> <jsp:getProperty name=\"user\" property=\"name\"/>\r\n"
      "<% if (user != null) { %><jsp:include page=\"menu.jsp\"/><% } %>\r\n"
      "<a href=\"next.jsp\">\x8e\x9f\x82\xd6</a>&#63700;<br>\r\n";
  std::string page;
  while (page.size() + block.size() <= size) page += block;
  page.append(size - page.size(), 'x');
  return page;
}

class Fixture {
 public:
  explicit Fixture(std::size_t size)
      : m_page(velmora::cp932::DecodeCp932(MakePage(size))),
        m_refresher({[] { return 1; },
                     [](const std::string& path, std::string_view bytes) { return velmora::WriteFileAtomically(path, bytes); }, [](const std::string&) {},
                     [](velmora::FileError, const std::string&) {}}) {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    m_dir = mkdtemp(pattern);
    m_path = m_dir + "/jsp1.TMP.html";
  }
  ~Fixture() { std::filesystem::remove_all(m_dir); }

  // As the frame does it: the control's UTF-8 text encoded back to page bytes.
  velmora::RefreshOutcome Tick(bool force = false) {
    return m_refresher.Refresh(force, m_changeCount,
                               [this] { return velmora::cp932::EncodeCp932(m_page).bytes; }, m_path);
  }
  void Modify() { ++m_changeCount; }
  // Changes one character and says so, as typing does.
  void Edit() {
    m_page[0] = m_page[0] == '<' ? ' ' : '<';
    ++m_changeCount;
  }

 private:
  std::string m_page;
  velmora::PreviewRefresher m_refresher;
  std::uint64_t m_changeCount = 0;
  std::string m_dir;
  std::string m_path;
};

void BM_IdleTick(benchmark::State& state) {
  Fixture fixture(static_cast<std::size_t>(state.range(0)));
  fixture.Tick(true);
  for (auto _ : state) benchmark::DoNotOptimize(fixture.Tick());
  state.SetLabel(std::to_string(state.range(0)) + " bytes");
}

void BM_UndoneEditTick(benchmark::State& state) {
  Fixture fixture(static_cast<std::size_t>(state.range(0)));
  fixture.Tick(true);
  for (auto _ : state) {
    fixture.Modify();
    benchmark::DoNotOptimize(fixture.Tick());
  }
  state.SetLabel(std::to_string(state.range(0)) + " bytes");
}

void BM_ChangedTick(benchmark::State& state) {
  Fixture fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    fixture.Edit();
    if (fixture.Tick() != velmora::RefreshOutcome::Shown) state.SkipWithError("refresh failed");
  }
  state.SetLabel(std::to_string(state.range(0)) + " bytes");
}

constexpr std::int64_t k64KiB = 64 * 1024;
constexpr std::int64_t k1MiB = 1024 * 1024 - 1;  // the editor's limit

BENCHMARK(BM_IdleTick)->Arg(k64KiB)->Arg(k1MiB);
BENCHMARK(BM_UndoneEditTick)->Arg(k64KiB)->Arg(k1MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangedTick)->Arg(k64KiB)->Arg(k1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
