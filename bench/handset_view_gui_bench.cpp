// The preview refresh of a changed page of the largest size (1,048,575 bytes), plain and with the
// handset view on show, in one run, under an X server. Plain: compare, convert, pictograms, write
// the preview file (the browser pane's own loading, in its web process, is not the refresh's).
// With the handset view: the same, then the view's part: the preview file read back, the page
// measured as the page check measures it (for the cut), rewritten by the handset's rules, laid
// out, and the first screen drawn off-screen in the handset's colours, as a paint does. For
// D501i (5 KB shown), SH505i (20 KB), P-07A (500 KB), and without a handset (the whole page at
// the pane's width, where no browser view can be made).
//   bench_handset_view_gui [benchmark flags]
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>

#include "handset/HandsetProfiles.h"
#include "handset/PageCut.h"
#include "platform/PageFile.h"
#include "preview/PreviewRefresh.h"
#include "text/Cp932Codec.h"
#include "ui/fonts/FontRendering.h"
#include "ui/pane/HandsetView.h"

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// A page of the largest size: Japanese text, an expression, a property tag, a scriptlet, an
// action tag, pictogram references, a link with its access key, a line break.
std::string MakePage() {
  const std::string block =
      "<p>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67 &#63647;&#63648;&#63888;</p>\r\n"
      "<%= request.getParameter(\"id\") %> <jsp:getProperty name=\"user\" property=\"name\"/>\r\n"
      "<% if (user != null) { %><jsp:include page=\"menu.jsp\"/><% } %>\r\n"
      "<a href=\"next.jsp\" accesskey=\"1\">\x8e\x9f\x82\xd6</a>&#63700;<br>\r\n";
  std::string page;
  while (page.size() + block.size() <= velmora::kMaxPageBytes) page += block;
  page.append(velmora::kMaxPageBytes - page.size(), 'x');
  return page;
}

// The process's resident memory now, in MiB.
double ResidentMiB() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string ScratchFolder() {
  char pattern[] = "/tmp/velmora-bench-XXXXXX";
  return mkdtemp(pattern);
}

// The refresher as the frame has it, a page that changes before every refresh, and (with the
// handset view on show) the view the preview goes to, in a window of the pane's size.
class Fixture {
 public:
  explicit Fixture(const velmora::handset::HandsetProfile* handset, bool handsetView)
      : m_page(velmora::cp932::DecodeCp932(MakePage())),
        m_dir(ScratchFolder()),
        m_path(m_dir + "/jsp1.TMP.html"),
        m_refresher({[] { return 1; },
                     [](const std::string& path, std::string_view bytes) {
                       return velmora::WriteFileAtomically(path, bytes, 0600);
                     },
                     [this](const std::string& path) {
                       if (m_view) {
                         m_view->ShowFile(wxString::FromUTF8(path));
                         const int rows = m_view->GetClientSize().y / m_view->GetScale();
                         benchmark::DoNotOptimize(m_view->DrawScreen(0, rows));
                       }
                     },
                     [](velmora::FileError, const std::string&) {}}) {
    if (!handsetView) return;
    m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(580, 640));
    m_view = new velmora::ui::HandsetView(m_frame);
    m_frame->Show();
    m_view->SetHandset(handset);
    m_view->SetCutFinder([this](std::string_view previewBytes) -> std::optional<std::size_t> {
      const velmora::handset::HandsetProfile* profile = m_view->GetHandset();
      // As the frame does it: the page from the editor's text.
      return profile ? velmora::handset::PreviewCutOffset(velmora::cp932::EncodeCp932(m_page).bytes, "", previewBytes,
                                                          *profile)
                     : std::nullopt;
    });
  }
  ~Fixture() {
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    std::filesystem::remove_all(m_dir);
  }

  void EditAndRefresh() {
    m_page[0] = m_page[0] == '<' ? ' ' : '<';
    ++m_changeCount;
    m_refresher.Refresh(false, m_changeCount, [this] { return velmora::cp932::EncodeCp932(m_page).bytes; }, m_path);
  }

 private:
  std::string m_page;
  std::string m_dir;
  std::string m_path;
  velmora::PreviewRefresher m_refresher;
  std::uint64_t m_changeCount = 0;
  wxFrame* m_frame = nullptr;
  velmora::ui::HandsetView* m_view = nullptr;
};

// Besides the time: what the refresh leaves in memory (the page laid out), against before.
void BM_PlainRefresh(benchmark::State& state) {
  const double before = ResidentMiB();
  Fixture fixture(nullptr, false);
  for (auto _ : state) fixture.EditAndRefresh();
  state.counters["MiB_kept"] = ResidentMiB() - before;
}

void BM_HandsetViewRefresh(benchmark::State& state, const char* handset) {
  const double before = ResidentMiB();
  Fixture fixture(handset ? velmora::handset::FindHandset(handset) : nullptr, true);
  for (auto _ : state) fixture.EditAndRefresh();
  state.counters["MiB_kept"] = ResidentMiB() - before;
  state.SetLabel(handset ? handset : "the pane's width, uncut");
}

BENCHMARK(BM_PlainRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HandsetViewRefresh, D501i, "D501i")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HandsetViewRefresh, SH505i, "SH505i")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HandsetViewRefresh, P_07A, "P-07A")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HandsetViewRefresh, PaneWidth, nullptr)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Text is drawn as the program draws it.
  velmora::ui::UseProgramFontConfiguration();
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start wx: is there a display?\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
