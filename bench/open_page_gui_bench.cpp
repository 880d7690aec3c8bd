// Opening a page of the largest size into the editor: read, decode, into the control, then the
// first screen lexed (with colouring on, Scintilla's HTML lexer from the page's start to the end
// of the screen) and drawn. The time is that of the work itself: the wait for the toolkit's next
// frame between the page going in and the drawing is left out.
//   bench_open_page_gui --benchmark_filter=BM_OpenLargestPage
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <glib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/PageFile.h"
#include "settings/ProfileSettings.h"
#include "ui/MainFrame.h"
#include "ui/OrvaneDoc.h"
#include "ui/PageDocManager.h"
#include "ui/PageEditor.h"

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

velmora::ui::PageDocManager* g_manager = nullptr;
CMainFrame* g_frame = nullptr;

// A page of exactly the largest size: Japanese text and markup in lines with CR LF.
std::string WritePage(const std::string& path, bool japanese) {
  const std::string line = japanese ? "<p>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x79\x81\x5b\x83\x57 \xb6\xc5 &#63647;</p>\r\n"
                                    : "<p>plain ascii markup of a page &#63647;</p>\r\n";
  std::string page;
  while (page.size() < velmora::kMaxPageBytes) page += line;
  page.resize(velmora::kMaxPageBytes);
  if (japanese && (static_cast<unsigned char>(page.back()) >= 0x81)) page.back() = 'x';
  std::ofstream(path, std::ios::binary) << page;
  return path;
}

void BM_OpenLargestPage(benchmark::State& state) {
  const bool japanese = state.range(0) != 0;
  const bool colouring = state.range(1) != 0;
  const std::string path = WritePage(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                         (japanese ? "/velmora-bench-ja.jsp" : "/velmora-bench-ascii.jsp"),
                                     japanese);
  COrvaneDoc* page = g_manager->GetPage();
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  editor->SetColouring(colouring);
  using Clock = std::chrono::steady_clock;
  Clock::time_point paintStarted, painted;
  bool drawn = false;
  editor->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    paintStarted = Clock::now();
    event.Skip();
  });
  editor->Bind(wxEVT_STC_PAINTED, [&](wxStyledTextEvent& event) {
    painted = Clock::now();
    drawn = true;
    event.Skip();
  });
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (page->LoadPage(path) != COrvaneDoc::LoadResult::Loaded) state.SkipWithError("the page did not load");
    const int screenEnd = editor->GetLineEndPosition(editor->GetFirstVisibleLine() + editor->LinesOnScreen());
    editor->Colourise(0, screenEnd);
    const Clock::time_point loaded = Clock::now();
    if (colouring && editor->GetEndStyled() < screenEnd) state.SkipWithError("the screen was not lexed");
    drawn = false;
    editor->Refresh();
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(5);
    while (!drawn && Clock::now() < giveUp) {
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
    }
    if (!drawn) state.SkipWithError("the editor was not drawn");
    state.SetIterationTime(std::chrono::duration<double>((loaded - start) + (painted - paintStarted)).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(velmora::kMaxPageBytes));
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenLargestPage)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"japanese", "colouring"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Lexing the whole of such a page, as going to its last line first does.
void BM_LexWholeLargestPage(benchmark::State& state) {
  const std::string path = WritePage(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                         "/velmora-bench-lex.jsp",
                                     true);
  COrvaneDoc* page = g_manager->GetPage();
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  editor->SetColouring(true);
  if (page->LoadPage(path) != COrvaneDoc::LoadResult::Loaded) state.SkipWithError("the page did not load");
  for (auto _ : state) {
    editor->ClearDocumentStyle();
    editor->Colourise(0, -1);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LexWholeLargestPage)->Unit(benchmark::kMillisecond);

// The caret's line and column for the status bar at the end of the worst page: one line of the
// largest size, Japanese, with no line break, so the column counts a whole megabyte.
void BM_CaretPositionOnOneLongLine(benchmark::State& state) {
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/velmora-bench-line.jsp";
  std::string line;
  while (line.size() < velmora::kMaxPageBytes) line += "\x93\xfa\x96\x7b\xb6\xc5<b>";
  line.resize(velmora::kMaxPageBytes - velmora::kMaxPageBytes % 10);
  std::ofstream(path, std::ios::binary) << line;
  COrvaneDoc* page = g_manager->GetPage();
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  if (page->LoadPage(path) != COrvaneDoc::LoadResult::Loaded) state.SkipWithError("the page did not load");
  editor->DocumentEnd();
  long column = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(column = editor->CaretLine() + editor->CaretColumn());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_CaretPositionOnOneLongLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  g_manager = new velmora::ui::PageDocManager;
  g_manager->CreatePageTemplate();
  auto* frame = new CMainFrame;
  if (!frame->Create(g_manager) || !g_manager->CreateFirstPage(frame)) return 2;
  frame->Show();
  g_frame = frame;
  benchmark::RunSpecifiedBenchmarks();
  g_manager->GetPage()->Modify(false);
  frame->Close(true);
  wxTheApp->ProcessIdle();
  delete g_manager;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
