// The preview pane against a real WebKit view: decoding, local pictures, scroll position kept
// across refreshes, the old rendering kept until the new one is ready, loads that fail, one web
// process, the page's scripts, what goes to the network, and links.
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include <arpa/inet.h>
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ShownWindow.h"
#include "WebViewScript.h"
#include "tests/support/ScratchFolder.h"
#include "ui/pane/JspHtmlView.h"

namespace fs = std::filesystem;
using velmora::test::Eval;
using velmora::test::TitleOf;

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

std::string FileUrl(const fs::path& path) {
  return wxFileSystem::FileNameToURL(wxFileName(path.string())).utf8_string();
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
      m_shownTitles.push_back(TitleOf(m_pane->GetShownView()));
    });
    m_frame->Show();
    ASSERT_TRUE(velmora::test::WaitUntilShown(m_frame));
  }
  void TearDown() override {
    m_frame->Destroy();
    RunUntil([] { return false; }, 50);
  }

  fs::path Page(const std::string& name) const { return m_root / "tmp" / name; }

  // Navigates and waits until the pane has put the new page on show.
  bool Show(const fs::path& path, int timeoutMs = 30000) {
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
  wxWindow* view = m_pane->GetShownView();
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
    wxWindow* before = m_pane->GetShownView();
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
  wxWindow* before = m_pane->GetShownView();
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

  // A file that is not there: the pane stays on the old page and says so; the next request goes
  // ahead, in a view that replaced the one that failed.
  int failed = 0;
  m_frame->Bind(wxEVT_WEBVIEW_ERROR, [&](wxWebViewEvent& event) {
    if (event.GetEventObject() == m_pane && event.GetURL().EndsWith("missing.html")) ++failed;
  });
  m_pane->Navigate2(Page("missing.html").string());
  ASSERT_TRUE(RunUntil([&] { return failed == 1; }));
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

// Waits until `script` gives `expected` in `view`; true when it did within ten seconds. The
// script runs between turns of the event loop, never inside one.
bool EvalUntil(wxWindow* view, const wxString& script, const wxString& expected, bool equal = true) {
  for (int turn = 0; turn < 200; ++turn) {
    if ((Eval(view, script) == expected) == equal) return true;
    RunUntil([] { return false; }, 50);
  }
  return false;
}

// Processes of the given name whose parent is this test.
int ChildProcesses(const std::string& name) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    int parent = 0;
    rest >> state >> parent;
    if (parent == getpid() && line.substr(open + 1, close - open - 1) == name) ++count;
  }
  return count;
}

TEST_F(PreviewPaneTest, BothViewsShareOneWebProcessAcrossRefreshes) {
  // The kernel keeps 15 characters of a process's name.
  const std::string webProcess = std::string("WebKitWebProcess").substr(0, 15);
  WriteFile(Page("p.html"), LongPage("first"));
  ASSERT_TRUE(Show(Page("p.html")));
  EXPECT_EQ(ChildProcesses(webProcess), 1);
  for (int refresh = 0; refresh < 10; ++refresh) {
    WriteFile(Page("p.html"), LongPage("refresh " + std::to_string(refresh)));
    ASSERT_TRUE(Show(Page("p.html")));
  }
  EXPECT_EQ(Eval(m_pane->GetShownView(), "document.body.firstChild.textContent"), "refresh 9");
  EXPECT_EQ(ChildProcesses(webProcess), 1);
}

// Resident memory in KiB of this process and every process below it (WebKit's).
long TreeResidentKiB() {
  std::vector<int> tree{getpid()};
  long total = 0;
  for (std::size_t next = 0; next < tree.size(); ++next) {
    std::ifstream status("/proc/" + std::to_string(tree[next]) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmRSS:", 0) == 0) total += std::stol(line.substr(6));
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string text;
      if (!std::getline(stat, text) || text.rfind(')') == std::string::npos) continue;
      std::istringstream rest(text.substr(text.rfind(')') + 2));
      char state = 0;
      int parent = 0;
      if (rest >> state >> parent && parent == tree[next]) tree.push_back(std::stoi(entry.path().filename().string()));
    }
  }
  return total;
}

// Refresh after refresh, the pane and its web process hold about what they held after the first
// (WebKit's compositing on a display without a GPU, or a view left behind at each refresh, once
// made them grow by megabytes a refresh). The bound is loose enough for the noise of a busy
// machine; tools/measure-preview-cost.py gives the figures.
TEST_F(PreviewPaneTest, MemoryStaysFlatOverAHundredRefreshes) {
  auto page = [](int refresh) {
    std::string text = "<html><body style='background:#ffe0e0'><h1>refresh " + std::to_string(refresh) + "</h1>";
    for (int i = 0; i < 200; ++i) text += "<p>line " + std::to_string(i) + " <img src=../img/1.gif></p>\r\n";
    return text + "</body></html>";
  };
  WriteFile(Page("p.html"), page(0));
  ASSERT_TRUE(Show(Page("p.html")));
  WriteFile(Page("p.html"), page(1));
  ASSERT_TRUE(Show(Page("p.html")));
  const long first = TreeResidentKiB();
  for (int refresh = 2; refresh <= 100; ++refresh) {
    WriteFile(Page("p.html"), page(refresh));
    ASSERT_TRUE(Show(Page("p.html"))) << refresh;
  }
  EXPECT_EQ(Eval(m_pane->GetShownView(), "document.querySelector('h1').textContent"), "refresh 100");
  const long last = TreeResidentKiB();
  std::printf("resident memory: %ld MiB after the first refresh, %ld MiB after the hundredth\n", first / 1024,
              last / 1024);
  EXPECT_LE(last, first * 13 / 10);
}

TEST_F(PreviewPaneTest, ThePagesScriptsRunOnlyWhenAskedFor) {
  const std::string page =
      "<html><body onload=\"document.title='loaded'\">"
      "<script>document.body.style.background = 'red'; document.title = 'ran';</script>"
      "<a id=link href=\"javascript:document.title='followed'\">x</a></body></html>";
  WriteFile(Page("p.html"), page);
  ASSERT_TRUE(Show(Page("p.html")));
  wxWindow* view = m_pane->GetShownView();
  EXPECT_EQ(Eval(view, "document.body.style.background"), "");
  EXPECT_EQ(TitleOf(view), "");
  EXPECT_EQ(Eval(view, "String(document.getElementById('link').getAttribute('href'))"), "null");
  EXPECT_FALSE(m_pane->ArePageScriptsEnabled());

  m_pane->EnablePageScripts(true);
  EXPECT_TRUE(m_pane->ArePageScriptsEnabled());
  ASSERT_TRUE(Show(Page("p.html")));
  EXPECT_EQ(Eval(m_pane->GetShownView(), "document.body.style.background"), "red");
  // Both views, the one made for the next page too.
  m_pane->EnablePageScripts(false);
  ASSERT_TRUE(Show(Page("p.html")));
  EXPECT_EQ(Eval(m_pane->GetShownView(), "document.body.style.background"), "");
}

// Of this machine's files a page loads only the program's pictures and those of its own folder,
// where a name the preview folder lacks is found, as a browser showing the page from its folder
// would find it. Nothing else, as a picture or as a style's background: not a file named
// outright, nor one that a link in the page's folder leads to; and nothing of the page's folder
// for a page never saved.
TEST_F(PreviewPaneTest, LoadsOnlyTheProgramsPicturesAndThoseOfThePagesOwnFolder) {
  // A 1 x 1 red GIF, not transparent.
  const unsigned char red[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                               0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
                               0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
  for (const char* folder : {"site/images", "outside"}) fs::create_directories(m_root / folder);
  WriteFile(m_root / "site" / "images" / "top.gif", std::string(std::begin(kGif), std::end(kGif)));
  WriteFile(m_root / "outside" / "red.gif", std::string(std::begin(red), std::end(red)));
  fs::create_directory_symlink(m_root / "outside", m_root / "site" / "away");
  const std::string site = FileUrl(m_root / "site"), outside = FileUrl(m_root / "outside");
  WriteFile(Page("p.html"), "<html><body style='margin:0'>"
                            "<div style='height:100px;background:#00ff00 url(" + outside + "/red.gif)'></div>"
                            "<img id=pictogram src=../img/1.gif><img id=own src=images/top.gif>"
                            "<img id=named src=" + site + "/images/top.gif>"
                            "<img id=outside src=" + outside + "/red.gif><img id=away src=away/red.gif></body></html>");
  const char* widths = "['pictogram', 'own', 'named', 'outside', 'away']"
                       ".map(id => document.getElementById(id)).map(i => i.complete && i.naturalWidth).join(',')";
  std::string folder = (m_root / "site").string();
  m_pane->SetPageFolderSource([&] { return folder; });
  ASSERT_TRUE(Show(Page("p.html")));
  EXPECT_TRUE(EvalUntil(m_pane->GetShownView(), widths, "1,1,1,0,0")) << Eval(m_pane->GetShownView(), widths);
  const wxPoint background = m_pane->ClientToScreen(wxPoint(50, 50));
  EXPECT_TRUE(RunUntil([&] { return ScreenPixel(background) == wxColour(0, 255, 0); }, 5000))
      << ScreenPixel(background).GetAsString(wxC2S_HTML_SYNTAX);

  folder.clear();
  ASSERT_TRUE(Show(Page("p.html")));
  EXPECT_TRUE(EvalUntil(m_pane->GetShownView(), widths, "1,0,0,0,0")) << Eval(m_pane->GetShownView(), widths);
}

// Serves 127.0.0.1 on a port of its own and keeps the head of every request it gets.
class RecordingHttpServer {
 public:
  RecordingHttpServer() {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_socket, 16) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~RecordingHttpServer() {
    shutdown(m_socket, SHUT_RDWR);
    close(m_socket);
    if (m_thread.joinable()) m_thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
  }
  bool Asked(const std::string& path) {
    for (const std::string& request : Requests())
      if (request.rfind("GET " + path + " ", 0) == 0) return true;
    return false;
  }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(m_socket, nullptr, nullptr);
      if (client < 0) return;
      std::string head;
      char buffer[4096];
      while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
      }
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(head);
      }
      const bool picture = head.find(".gif ") != std::string::npos;
      const std::string body = picture ? std::string(std::begin(kGif), std::end(kGif)) : "<p>served</p>";
      const std::string reply = std::string("HTTP/1.0 200 OK\r\nContent-Type: ") + (picture ? "image/gif" : "text/html") +
                                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
      ssize_t ignored = write(client, reply.data(), reply.size());
      (void)ignored;
      close(client);
    }
  }

  int m_socket = -1;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_mutex;
  std::vector<std::string> m_requests;
};

// Pictures and frames from the network load as a handset would load them; nothing sent there
// names the preview file, and a frame from a file of this machine stays empty.
TEST_F(PreviewPaneTest, NoRequestCarriesThePreviewFilesAddressAndLocalFramesStayEmpty) {
  RecordingHttpServer server;
  const fs::path secret = m_root / "secret.html";
  WriteFile(secret, "<p>secret</p>");
  WriteFile(Page("p.html"), "<html><head><meta name=referrer content=unsafe-url></head><body>"
                            "<img id=picture src=" + server.Url("/picture.gif") + ">"
                            "<iframe id=local src=file://" + secret.string() + "></iframe>"
                            "<iframe id=remote src=" + server.Url("/frame.html") + "></iframe>"
                            "<a id=away ping=" + server.Url("/ping") + " href=" + server.Url("/away") + ">away</a>"
                            "<form id=form action=" + server.Url("/form") + "><input name=q value=1></form>"
                            "</body></html>");
  std::vector<std::string> followed;
  m_pane->SetLinkHandler([&](const std::string& url) { followed.push_back(url); });
  ASSERT_TRUE(Show(Page("p.html")));
  wxWindow* view = m_pane->GetShownView();
  ASSERT_TRUE(RunUntil([&] { return server.Asked("/picture.gif") && server.Asked("/frame.html"); }));
  ASSERT_TRUE(EvalUntil(view, "String(document.getElementById('picture').naturalWidth)", "1"));
  EXPECT_EQ(Eval(view, "String(document.getElementById('local').contentDocument.body.innerHTML)"), "");

  Eval(view, "document.getElementById('away').click()");
  Eval(view, "document.getElementById('form').submit()");
  ASSERT_TRUE(RunUntil([&] { return !followed.empty(); }));
  EXPECT_EQ(followed, std::vector<std::string>{server.Url("/away")});
  RunUntil([] { return false; }, 500);
  EXPECT_FALSE(server.Asked("/form?q=1")) << "forms are not sent";
  EXPECT_EQ(Eval(view, "location.href"), wxFileSystem::FileNameToURL(wxFileName(Page("p.html").string())));
  for (const std::string& request : server.Requests()) {
    EXPECT_EQ(request.find("file:"), std::string::npos) << request;
    EXPECT_EQ(request.find(m_root.string()), std::string::npos) << request;
  }
}

TEST_F(PreviewPaneTest, LinksOutOfThePageGoToTheHandlerAndLinksWithinItScroll) {
  std::string page = "<html><body><a id=next href=\"next.jsp?id=1#top\">next</a>"
                     "<a id=up href=../top.jsp>up</a><a id=blank target=_blank href=menu.jsp>menu</a>"
                     "<a id=down href=#bottom>down</a>";
  for (int i = 0; i < 300; ++i) page += "<p>line</p>";
  page += "<p id=bottom>bottom</p></body></html>";
  WriteFile(Page("p.html"), page);
  std::vector<std::string> followed;
  m_pane->SetLinkHandler([&](const std::string& url) { followed.push_back(url); });
  ASSERT_TRUE(Show(Page("p.html")));
  wxWindow* view = m_pane->GetShownView();
  for (const char* link : {"next", "up", "blank"})
    Eval(view, wxString::Format("document.getElementById('%s').click()", link));
  ASSERT_TRUE(RunUntil([&] { return followed.size() == 3; }));
  const std::string tmp = wxFileSystem::FileNameToURL(wxFileName::DirName(Page("").string())).utf8_string();
  const std::string root = wxFileSystem::FileNameToURL(wxFileName::DirName(m_root.string())).utf8_string();
  EXPECT_EQ(followed, (std::vector<std::string>{tmp + "next.jsp?id=1#top", root + "top.jsp", tmp + "menu.jsp"}));
  EXPECT_EQ(Eval(view, "String(window.scrollY)"), "0");

  Eval(view, "document.getElementById('down').click()");
  ASSERT_TRUE(EvalUntil(view, "String(window.scrollY)", "0", false));
  EXPECT_EQ(followed.size(), 3u) << "a place within the page is not the handler's";
  EXPECT_EQ(m_pane->GetShownView(), view);

  // A place named by the handler's owner, as following "page.jsp#top" in the page does.
  m_pane->ScrollToFragment("next");
  ASSERT_TRUE(EvalUntil(view, "String(window.scrollY == document.getElementById('next').offsetTop)", "true"));
}

}  // namespace
