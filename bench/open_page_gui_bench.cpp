// Opening a page of the largest size into the editor: read, decode, into the control.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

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
  const std::string path = WritePage(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                         (japanese ? "/velmora-bench-ja.jsp" : "/velmora-bench-ascii.jsp"),
                                     japanese);
  COrvaneDoc* page = g_manager->GetPage();
  for (auto _ : state) {
    if (page->LoadPage(path) != COrvaneDoc::LoadResult::Loaded) state.SkipWithError("the page did not load");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(velmora::kMaxPageBytes));
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenLargestPage)->Arg(0)->Arg(1)->ArgName("japanese")->Unit(benchmark::kMillisecond);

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
  benchmark::RunSpecifiedBenchmarks();
  g_manager->GetPage()->Modify(false);
  frame->Close(true);
  wxTheApp->ProcessIdle();
  delete g_manager;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
