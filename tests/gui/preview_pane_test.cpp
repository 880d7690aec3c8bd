// The preview pane against a real WebKit view: decoding, local pictures, scroll position kept
// across refreshes, the old rendering kept until the new one is ready, and loads that fail.
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "ui/JspHtmlView.h"

namespace fs = std::filesystem;

namespace {

// A 1 x 1 GIF.
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04,
                              0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                              0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs the event loop until `done` holds or `timeoutMs` has passed.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000,
              const std::function<void()>& onEachTurn = {}) {
  wxEventLoop loop;
  wxStopWatch watch;
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (onEachTurn) onEachTurn();
    if (done() || watch.Time() > timeoutMs) loop.Exit();
  });
  poll.Start(2);
  loop.Run();
  return done();
}

// What the X server shows at `point` now (a wxScreenDC keeps an old picture).
wxColour ScreenPixel(const wxPoint& point) {
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), point.x, point.y, 1, 1);
  if (!pixbuf) return wxColour();
  const guchar* rgb = gdk_pixbuf_get_pixels(pixbuf);
  wxColour colour(rgb[0], rgb[1], rgb[2]);
  g_object_unref(pixbuf);
  return colour;
}

wxString Eval(wxWebView* view, const wxString& script) {
  wxString result;
  EXPECT_TRUE(view->RunScript(script, &result)) << script;
  return result;
}

std::string LongPage(const std::string& firstLine) {
  std::string page = "<html><body><p>" + firstLine + "</p>";
  for (int i = 0; i < 400; ++i) page += "<p>line " + std::to_string(i) + "</p>\r\n";
  return page + "</body></html>";
}

class PreviewPaneTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_root / "tmp");
    fs::create_directories(m_root / "img");
    WriteFile(m_root / "img" / "1.gif", std::string(std::begin(kGif), std::end(kGif)));

    m_frame = new wxFrame(nullptr, wxID_ANY, "pane", wxPoint(0, 0), wxSize(800, 600));
    m_pane = new CJspHtmlView(m_frame);
    m_frame->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
      if (event.GetEventObject() != m_pane) return;
      ++m_shown;
      m_shownTitles.push_back(m_pane->GetShownView()->GetCurrentTitle().ToStdString());
    });
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    RunUntil([] { return false; }, 50);
  }

  fs::path Page(const std::string& name) const { return m_root / "tmp" / name; }

  // Navigates and waits until the pane has put the new page on show.
  bool Show(const fs::path& path, int timeoutMs = 10000) {
    const int before = m_shown;
    m_pane->Navigate2(path.string());
    return RunUntil([&] { return m_shown > before; }, timeoutMs);
  }

  ScratchFolder m_scratch;
  fs::path m_root{m_scratch.GetPath()};
  wxFrame* m_frame = nullptr;
  CJspHtmlView* m_pane = nullptr;
  int m_shown = 0;
  std::vector<std::string> m_shownTitles;
};

TEST_F(PreviewPaneTest, DecodesShiftJisWithoutDeclarationAndLoadsRelativePictures) {
  // "日本語テスト" in Shift_JIS; the third picture does not exist.
  WriteFile(Page("p.html"),
            "<html><body><p>\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x58\x83\x67</p>"
            "<img src=../img/1.gif><img src=../img/1.gif><img src=../img/missing.gif></body></html>");
  ASSERT_TRUE(Show(Page("p.html")));
  wxWebView* view = m_pane->GetShownView();
  EXPECT_EQ(Eval(view, "document.body.innerText").Trim(), wxString::FromUTF8("日本語テスト"));
  EXPECT_EQ(Eval(view, "Array.from(document.images).map(i => i.naturalWidth).join(',')"), "1,1,0");
}

TEST_F(PreviewPaneTest, KeepsTheScrollPositionAcrossRefreshes) {
  WriteFile(Page("p.html"), LongPage("first"));
  ASSERT_TRUE(Show(Page("p.html")));
  Eval(m_pane->GetShownView(), "window.scrollTo(0, 3000)");
  ASSERT_EQ(Eval(m_pane->GetShownView(), "String(window.scrollY)"), "3000");

  // Twice, so that each of the two views takes its turn.
  for (const char* edit : {"second", "third"}) {
    wxWebView* before = m_pane->GetShownView();
    WriteFile(Page("p.html"), LongPage(edit));
    ASSERT_TRUE(Show(Page("p.html")));
    EXPECT_NE(m_pane->GetShownView(), before);
    EXPECT_EQ(Eval(m_pane->GetShownView(), "document.body.firstChild.textContent"), edit);
    EXPECT_EQ(Eval(m_pane->GetShownView(), "String(window.scrollY)"), "3000") << edit;
  }

  // A page too short for the old position ends at its top (all of it is in view).
  WriteFile(Page("p.html"), "<p>short</p>");
  ASSERT_TRUE(Show(Page("p.html")));
  EXPECT_EQ(Eval(m_pane->GetShownView(), "String(window.scrollY)"), "0");
}

// A reader far down a long page: the pane must show neither a blank page nor the top of the new
// page at any moment of a refresh, only the old rendering and then the new one in place.
TEST_F(PreviewPaneTest, GoesStraightFromTheOldRenderingToTheNewOneInPlace) {
  auto page = [](const char* lower) {
    return std::string("<html><body style='margin:0'><div style='height:3000px;background:#ff0000'></div>"
                       "<div style='height:3000px;background:") + lower + "'></div></body></html>";
  };
  WriteFile(Page("p.html"), page("#0000ff"));
  ASSERT_TRUE(Show(Page("p.html")));
  Eval(m_pane->GetShownView(), "window.scrollTo(0, 4000)");
  const wxPoint centre = m_pane->ClientToScreen(wxPoint(m_pane->GetClientSize().x / 2, 300));
  const wxColour oldColour(0, 0, 255), newColour(0, 255, 0);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(centre) == oldColour; }, 5000));

  WriteFile(Page("p.html"), page("#00ff00"));
  wxWebView* before = m_pane->GetShownView();
  const int shownBefore = m_shown;
  m_pane->Navigate2(Page("p.html").string());
  EXPECT_EQ(m_pane->GetShownView(), before);

  std::vector<wxColour> seen;
  wxStopWatch afterShown;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (m_shown == shownBefore) afterShown.Start();
        return m_shown > shownBefore && afterShown.Time() > 300;
      },
      10000, [&] { seen.push_back(ScreenPixel(centre)); }));
  ASSERT_GT(seen.size(), 10u);
  for (const wxColour& colour : seen) {
    EXPECT_TRUE(colour == oldColour || colour == newColour) << colour.GetAsString(wxC2S_HTML_SYNTAX);
  }
  EXPECT_EQ(seen.front(), oldColour);
  EXPECT_EQ(seen.back(), newColour);
}

// The focus widget of the frame's GTK window (wx's own record needs an active window).
GtkWidget* FocusWidget(wxFrame* frame) { return gtk_window_get_focus(GTK_WINDOW(frame->GetHandle())); }

TEST_F(PreviewPaneTest, FocusGoesToTheViewOnShowAndFollowsItAcrossRefreshes) {
  WriteFile(Page("p.html"), "<p>one</p>");
  ASSERT_TRUE(Show(Page("p.html")));
  m_pane->SetFocus();
  EXPECT_EQ(FocusWidget(m_frame), m_pane->GetShownView()->GetHandle());
  WriteFile(Page("p.html"), "<p>two</p>");
  ASSERT_TRUE(Show(Page("p.html")));
  EXPECT_EQ(FocusWidget(m_frame), m_pane->GetShownView()->GetHandle());
}

TEST_F(PreviewPaneTest, NewestRequestWinsWhileALoadIsUnderWay) {
  for (const char* name : {"a", "b", "c"})
    WriteFile(Page(std::string(name) + ".html"), std::string("<title>") + name + "</title>" + LongPage(name));
  m_pane->Navigate2(Page("a.html").string());
  m_pane->Navigate2(Page("b.html").string());
  m_pane->Navigate2(Page("c.html").string());
  ASSERT_TRUE(RunUntil([&] { return !m_shownTitles.empty() && m_shownTitles.back() == "c"; }));
  EXPECT_EQ(m_shownTitles, (std::vector<std::string>{"a", "c"}));
}

TEST_F(PreviewPaneTest, FailedOrHungLoadKeepsTheOldRenderingAndLaterRequestsStillWork) {
  WriteFile(Page("old.html"), "<title>old</title><p>old</p>");
  WriteFile(Page("new.html"), "<title>new</title><p>new</p>");
  ASSERT_TRUE(Show(Page("old.html")));

  // Files dropped on the pane go to whoever set its drop target, also on a view made later.
  struct RecordingDrops : wxFileDropTarget {
    explicit RecordingDrops(wxArrayString& seen) : seen(seen) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
      seen = files;
      return true;
    }
    wxArrayString& seen;
  };
  wxArrayString dropped;
  m_pane->SetDropTarget(new RecordingDrops(dropped));

  // A file that is not there: the pane stays on the old page and the next request goes ahead,
  // in a view that replaced the one that failed.
  m_pane->Navigate2(Page("missing.html").string());
  ASSERT_TRUE(Show(Page("new.html")));
  EXPECT_EQ(m_shownTitles, (std::vector<std::string>{"old", "new"}));
  auto* drops = dynamic_cast<wxFileDropTarget*>(m_pane->GetShownView()->GetDropTarget());
  ASSERT_NE(drops, nullptr);
  EXPECT_TRUE(drops->OnDropFiles(0, 0, wxArrayString(1, "/tmp/a.jsp")));
  EXPECT_EQ(dropped, wxArrayString(1, "/tmp/a.jsp"));

  // A file whose reading never ends (a pipe with no writer) is given up after a while.
  const fs::path pipe = Page("pipe.html");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  m_pane->Navigate2(pipe.string());
  ASSERT_TRUE(Show(Page("old.html"), 30000));
  EXPECT_EQ(m_shownTitles, (std::vector<std::string>{"old", "new", "old"}));
  EXPECT_EQ(Eval(m_pane->GetShownView(), "document.body.innerText").Trim(), "old");
}

}  // namespace
