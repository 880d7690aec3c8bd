// Pages of the largest size in the real editor, under an X server: opened to the first drawn
// screen (read, decode, into the control, the first screen lexed with colouring on, drawn), moved
// through a screen at a time, lexed whole, and the caret's place counted on one long line. The
// pages: Japanese or plain markup, and raw pictogram bytes, 40 to a line or all on one line.
// A time is that of the work itself: the wait for the toolkit's next frame between the page going
// in and the drawing is left out.
//   bench_open_page_gui [--without-pictogram-font] [benchmark flags]
// Without the program's font configuration (the system's alone, which knows no pictogram font)
// the pictogram pairs are drawn as boxes, as the editor drew them before the font.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <glib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/PageFile.h"
#include "ui/fonts/FontRendering.h"
#include "ui/frame/MainFrame.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageTemplate.h"
#include "ui/document/PageEditor.h"

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

velmora::ui::PageDocManager* g_manager = nullptr;
CMainFrame* g_frame = nullptr;

enum PageKind { kPlainMarkup, kJapaneseMarkup, kPictogramsByForty, kPictogramsOnOneLine };

std::string TempPath(const std::string& name) {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name;
}

// Markup in lines with CR LF, or every pictogram's pair in turn, 40 to a line ending in CR LF or
// on one line with no break at all; cut to exactly the largest size.
std::string PageBytes(PageKind kind) {
  std::string page;
  page.reserve(velmora::kMaxPageBytes + 64);
  if (kind == kPlainMarkup || kind == kJapaneseMarkup) {
    const std::string line = kind == kJapaneseMarkup
                                 ? "<p>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x79\x81\x5b\x83\x57 \xb6\xc5 &#63647;</p>\r\n"
                                 : "<p>plain ascii markup of a page &#63647;</p>\r\n";
    while (page.size() < velmora::kMaxPageBytes) page += line;
    page.resize(velmora::kMaxPageBytes);
    if (static_cast<unsigned char>(page.back()) >= 0x81) page.back() = 'x';  // no lead byte at the end
    return page;
  }
  static const unsigned char kFirstPairs[][2] = {{0xF8, 0x9F}, {0xF8, 0xA0}, {0xF8, 0xA1}, {0xF8, 0xA2},
                                                  {0xF9, 0x40}, {0xF9, 0x72}, {0xF9, 0x91}, {0xF9, 0xB0}};
  const int perLine = kind == kPictogramsByForty ? 40 : 0;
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
  return page;
}

// A page of `kind` opened in the frame's editor, its file removed again when the benchmark ends.
class OpenedPage {
 public:
  explicit OpenedPage(PageKind kind) : m_path(TempPath("velmora-bench-" + std::to_string(kind) + ".jsp")) {
    std::ofstream(m_path, std::ios::binary) << PageBytes(kind);
  }
  ~OpenedPage() { std::remove(m_path.c_str()); }
  bool Load() const { return g_manager->GetPage()->LoadPage(m_path) == COrvaneDoc::LoadResult::Loaded; }

 private:
  std::string m_path;
};

using Clock = std::chrono::steady_clock;

// Times the editor's next drawing: from its paint event to Scintilla's end of painting.
class PaintTimer {
 public:
  explicit PaintTimer(velmora::ui::PageEditor* editor) : m_editor(editor) {
    m_editor->Bind(wxEVT_PAINT, &PaintTimer::OnPaint, this);
    m_editor->Bind(wxEVT_STC_PAINTED, &PaintTimer::OnPainted, this);
  }
  ~PaintTimer() {
    m_editor->Unbind(wxEVT_PAINT, &PaintTimer::OnPaint, this);
    m_editor->Unbind(wxEVT_STC_PAINTED, &PaintTimer::OnPainted, this);
  }
  // The editor drawn once more, through the main loop (GTK draws nowhere else); its time, or
  // none after 5 s without a drawing.
  bool Draw(Clock::duration& took) {
    m_drawn = false;
    m_editor->Refresh();
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(5);
    while (!m_drawn && Clock::now() < giveUp) {
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
    }
    took = m_painted - m_paintStarted;
    return m_drawn;
  }

 private:
  void OnPaint(wxPaintEvent& event) {
    m_paintStarted = Clock::now();
    event.Skip();
  }
  void OnPainted(wxStyledTextEvent& event) {
    m_painted = Clock::now();
    m_drawn = true;
    event.Skip();
  }

  velmora::ui::PageEditor* m_editor;
  Clock::time_point m_paintStarted, m_painted;
  bool m_drawn = false;
};

void BM_OpenLargestPage(benchmark::State& state) {
  const auto kind = static_cast<PageKind>(state.range(0));
  const bool colouring = state.range(1) != 0;
  const OpenedPage page(kind);
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  editor->SetColouring(colouring);
  PaintTimer paint(editor);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (!page.Load()) state.SkipWithError("the page did not load");
    const int screenEnd = editor->GetLineEndPosition(editor->GetFirstVisibleLine() + editor->LinesOnScreen());
    editor->Colourise(0, screenEnd);
    const Clock::time_point loaded = Clock::now();
    if (colouring && editor->GetEndStyled() < screenEnd) state.SkipWithError("the screen was not lexed");
    Clock::duration drawing{};
    if (!paint.Draw(drawing)) state.SkipWithError("the editor was not drawn");
    state.SetIterationTime(std::chrono::duration<double>((loaded - start) + drawing).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(velmora::kMaxPageBytes));
}
BENCHMARK(BM_OpenLargestPage)
    ->ArgsProduct({{kPlainMarkup, kJapaneseMarkup}, {0, 1}})
    ->Args({kPictogramsByForty, 1})
    ->Args({kPictogramsOnOneLine, 1})
    ->ArgNames({"page", "colouring"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One screen further down, drawn, each time (from the top again at the end).
void BM_PageDown(benchmark::State& state) {
  const OpenedPage page(static_cast<PageKind>(state.range(0)));
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  editor->SetColouring(true);
  PaintTimer paint(editor);
  Clock::duration drawing{};
  if (!page.Load() || !paint.Draw(drawing)) state.SkipWithError("the page did not load");
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    editor->PageDown();
    if (editor->GetCurrentPos() >= editor->GetLength()) editor->DocumentStart();
    const Clock::duration moving = Clock::now() - start;
    if (!paint.Draw(drawing)) state.SkipWithError("the editor was not drawn");
    state.SetIterationTime(std::chrono::duration<double>(moving + drawing).count());
  }
}
BENCHMARK(BM_PageDown)
    ->Arg(kJapaneseMarkup)
    ->Arg(kPictogramsByForty)
    ->Arg(kPictogramsOnOneLine)
    ->ArgName("page")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Lexing the whole of such a page, as going to its last line first does.
void BM_LexWholeLargestPage(benchmark::State& state) {
  const OpenedPage page(kJapaneseMarkup);
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  editor->SetColouring(true);
  if (!page.Load()) state.SkipWithError("the page did not load");
  for (auto _ : state) {
    editor->ClearDocumentStyle();
    editor->Colourise(0, -1);
  }
}
BENCHMARK(BM_LexWholeLargestPage)->Unit(benchmark::kMillisecond);

// The caret's line and column for the status bar at the end of the worst page: one line of the
// largest size, Japanese, with no line break, so the column counts a whole megabyte.
void BM_CaretPositionOnOneLongLine(benchmark::State& state) {
  const std::string path = TempPath("velmora-bench-line.jsp");
  std::string line;
  while (line.size() < velmora::kMaxPageBytes) line += "\x93\xfa\x96\x7b\xb6\xc5<b>";
  line.resize(velmora::kMaxPageBytes - velmora::kMaxPageBytes % 10);
  std::ofstream(path, std::ios::binary) << line;
  velmora::ui::PageEditor* editor = g_frame->GetEditorPane();
  if (g_manager->GetPage()->LoadPage(path) != COrvaneDoc::LoadResult::Loaded)
    state.SkipWithError("the page did not load");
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
  bool withFont = true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--without-pictogram-font") == 0) {
      withFont = false;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  benchmark::Initialize(&argc, argv);
  // The program's fontconfig configuration (which names fonts/ beside the executable), as the
  // editor starts with it.
  if (withFont) velmora::ui::UseProgramFontConfiguration();
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  velmora::ui::UseHintStyleThatKeepsUnderscores();
  g_manager = new velmora::ui::PageDocManager;
  velmora::ui::CreatePageTemplate(*g_manager);
  g_frame = new CMainFrame;
  if (!g_frame->Create(g_manager) || !g_manager->CreateFirstPage(g_frame->GetEditorPlace())) return 2;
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
