// A page of the largest size made only of raw pictogram bytes: opening it to the first drawn screen
// of the editor, and paging through it, with the pictogram font as the program uses it.
//   bench_open_pictogram_page_gui [--without-pictogram-font] [benchmark flags]
// Without it (the system's fontconfig configuration alone, which knows no pictogram font) the pairs
// are drawn as boxes, as the editor drew them before the font.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/PageFile.h"
#include "ui/FontRendering.h"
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

// Every pictogram's pair in turn, `perLine` of them to a line ending in CR LF (0: one line with no
// break at all), cut to exactly the largest size; the one odd byte at the end is a line feed.
std::string WritePage(const std::string& path, int perLine) {
  static const unsigned char kFirstPairs[][2] = {{0xF8, 0x9F}, {0xF8, 0xA0}, {0xF8, 0xA1}, {0xF8, 0xA2},
                                                  {0xF9, 0x40}, {0xF9, 0x72}, {0xF9, 0x91}, {0xF9, 0xB0}};
  std::string page;
  page.reserve(velmora::kMaxPageBytes);
  int onLine = 0;
  for (std::size_t i = 0; page.size() + 2 <= velmora::kMaxPageBytes; ++i) {
    if (perLine > 0 && onLine == perLine) {
      page += "\r\n";
      onLine = 0;
      continue;
    }
    const auto& pair = kFirstPairs[i % std::size(kFirstPairs)];
    page += static_cast<char>(pair[0]);
    page += static_cast<char>(pair[1]);
    ++onLine;
  }
  while (page.size() < velmora::kMaxPageBytes) page += '\n';
  std::ofstream(path, std::ios::binary) << page;
  return path;
}

std::string TempPath(const char* name) {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name;
}

// Opening: read, decode, into the control, then the first screen drawn (a synchronous paint).
void BM_OpenToFirstScreen(benchmark::State& state) {
  const std::string path = WritePage(TempPath("velmora-bench-pictograms.jsp"), static_cast<int>(state.range(0)));
  COrvaneDoc* page = g_manager->GetPage();
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  for (auto _ : state) {
    if (page->LoadPage(path) != COrvaneDoc::LoadResult::Loaded) state.SkipWithError("the page did not load");
    editor->Refresh();
    editor->Update();
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenToFirstScreen)->Arg(40)->Arg(0)->ArgName("per_line")->Unit(benchmark::kMillisecond);

// Paging: one screen further down, drawn, each time (from the top again at the end).
void BM_PageDown(benchmark::State& state) {
  const std::string path = WritePage(TempPath("velmora-bench-pictograms.jsp"), static_cast<int>(state.range(0)));
  COrvaneDoc* page = g_manager->GetPage();
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  if (page->LoadPage(path) != COrvaneDoc::LoadResult::Loaded) state.SkipWithError("the page did not load");
  editor->Update();
  for (auto _ : state) {
    editor->PageDown();
    if (editor->GetCurrentPos() >= editor->GetLength()) editor->DocumentStart();
    editor->Update();
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_PageDown)->Arg(40)->Arg(0)->ArgName("per_line")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bool withFont = true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--without-pictogram-font") == 0) {
      withFont = false;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  benchmark::Initialize(&argc, argv);
  // The program's fontconfig configuration (which names fonts/ beside the executable), or the
  // system's alone.
  if (withFont) velmora::ui::UseProgramFontConfiguration();
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  velmora::ui::UseHintStyleThatKeepsUnderscores();
  g_manager = new velmora::ui::PageDocManager;
  g_manager->CreatePageTemplate();
  g_frame = new CMainFrame;
  if (!g_frame->Create(g_manager) || !g_manager->CreateFirstPage(g_frame)) return 2;
  g_frame->SetSize(1180, 740);
  g_frame->Show();
  wxTheApp->ProcessIdle();
  benchmark::RunSpecifiedBenchmarks();
  g_manager->GetPage()->Modify(false);
  g_frame->Close(true);
  wxTheApp->ProcessIdle();
  delete g_manager;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
