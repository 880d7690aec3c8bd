// The live preview in the real main window: what the pane shows within a tick or a pause in
// typing, the forced refresh of the options dialog, idle and undone edits, scroll position, ticks
// inside modal loops, a preview directory that cannot be written; and the font and F3 commands.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/webview.h>

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestDesktop.h"
#include "WebViewScript.h"
#include "WindowFixture.h"
#include "platform/ExecutablePath.h"
#include "preview/PreviewText.h"
#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "tests/support/TestFiles.h"
#include "ui/document/FindReplace.h"
#include "ui/fonts/FontConversion.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/dialogs/OptionDlg.h"

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// "日本語のテスト", an expression, a property tag, three pictogram references and a scriptlet.
const std::string kPage =
    "<html><body><p>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x58\x83\x67</p>\r\n"
    "<p><%= user.getName() %></p><p><jsp:getProperty name=\"user\" property=\"id\"/></p>\r\n"
    "<p>&#63647;&#63648;&#63888;</p><% int x = 1; %></body></html>\r\n";

class PreviewFrameTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    frame->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
      if (event.GetEventObject() == frame->GetPreviewPane()) ++m_shown;
      event.Skip();
    });
    frame->Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
      if (event.GetId() == PREVIEW_TIMER_ID) ++m_ticks;
      event.Skip();
    });
    // The new page the window starts with is shown at once; the tests begin after that.
    ASSERT_TRUE(RunUntil([&] { return ShownUrl().EndsWith(fs::path(frame->GetPreviewPath()).filename().string()); },
                         10000));
  }

  wxString ShownUrl() const {
    const char* url = webkit_web_view_get_uri(frame->GetPreviewPane()->GetShownWebView());
    return wxString::FromUTF8(url ? url : "");
  }

  std::string PreviewFile() const { return ReadFile(frame->GetPreviewPath()); }
  static std::string Expected(const std::string& page, bool pictures) {
    return PreviewFileBytes(page, pictures);
  }
  wxWindow* Shown() const { return frame->GetPreviewPane()->GetShownView(); }

  // Waits for the next tick of the preview timer (and what it set off) to pass.
  bool WaitTicks(int count) {
    const int until = m_ticks + count;
    return RunUntil([&] { return m_ticks >= until; }, count * PREVIEW_INTERVAL_MS + 2000);
  }
  bool WaitShown(int shownBefore, int timeoutMs = 5000) {
    return RunUntil([&] { return m_shown > shownBefore; }, timeoutMs);
  }
  bool OpenAndShow(const std::string& bytes) {
    const int before = m_shown;
    if (manager->OpenPage(WriteFile("page.jsp", bytes)) != ui::PageDocManager::OpenResult::Opened) return false;
    return WaitShown(before, PREVIEW_INTERVAL_MS + 3000);
  }

  int m_shown = 0;
  int m_ticks = 0;
};

TEST_F(PreviewFrameTest, ShowsAnOpenedPageAtOnceDecodedAndWithItsPictures) {
  // Without a tick: an opened page is shown as soon as the event loop comes round.
  frame->GetLivePreview().Stop();
  const int shown = m_shown;
  ASSERT_EQ(manager->OpenPage(WriteFile("page.jsp", kPage)), ui::PageDocManager::OpenResult::Opened);
  ASSERT_TRUE(RunUntil([&] { return PreviewFile() == Expected(kPage, true); }, 5000));
  ASSERT_TRUE(WaitShown(shown));

  const wxString text = Eval(Shown(), "document.body.innerText");
  EXPECT_NE(text.Find(U("日本語のテスト")), wxNOT_FOUND) << text;
  EXPECT_NE(text.Find("user.getName()"), wxNOT_FOUND) << text;
  EXPECT_NE(text.Find("user.id"), wxNOT_FOUND) << text;
  EXPECT_EQ(Eval(Shown(), "Array.from(document.images).map(i => i.getAttribute('src') + ':' + (i.naturalWidth > 0)).join(' ')"),
            "../img/1.gif:true ../img/2.gif:true ../img/134.gif:true");

  // So is a new page.
  manager->FileNew();
  ASSERT_TRUE(RunUntil([&] { return PreviewFile() == Expected("", true); }, 5000));
}

TEST_F(PreviewFrameTest, TurningThePicturesOffRewritesThePreviewAtOnce) {
  ASSERT_TRUE(OpenAndShow(kPage));
  const int shown = m_shown;
  dialogs.Then([](wxDialog* dialog) {
    dialog->CallAfter([dialog] {
      dynamic_cast<wxCheckBox*>(dialog->FindWindow(IDC_USE_GIF_EMOJI))->SetValue(false);
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    });
    return static_cast<int>(wxID_NONE);  // shown for real
  });
  SendCommand(ID_VIEW_OPTION);
  EXPECT_EQ(GetUseGifEmoji(), 0);
  EXPECT_EQ(PreviewFile(), Expected(kPage, false)) << "rewritten before the command returns";
  ASSERT_TRUE(WaitShown(shown));
  EXPECT_EQ(Eval(Shown(), "String(document.images.length)"), "0");
}

TEST_F(PreviewFrameTest, ConfirmingTheOptionsUnchangedStillRebuildsThePreview) {
  ASSERT_TRUE(OpenAndShow(kPage));
  fs::remove(frame->GetPreviewPath());
  dialogs.ThenReturn(wxID_OK);  // answered unseen: OnOK does not run, nothing is written
  SendCommand(ID_VIEW_OPTION);
  EXPECT_EQ(PreviewFile(), Expected(kPage, true));
  // Cancelled: nothing is rebuilt.
  fs::remove(frame->GetPreviewPath());
  dialogs.ThenReturn(wxID_CANCEL);
  SendCommand(ID_VIEW_OPTION);
  EXPECT_FALSE(fs::exists(frame->GetPreviewPath()));
}

TEST_F(PreviewFrameTest, IdleTicksAndEditsUndoneBeforeTheTickLeaveThePreviewAlone) {
  ASSERT_TRUE(OpenAndShow(kPage));
  fs::remove(frame->GetPreviewPath());
  const int shown = m_shown;
  ASSERT_TRUE(WaitTicks(1));
  Type("xyz");
  Editor()->Undo();
  ASSERT_EQ(PageBytes(Editor()), kPage);
  ASSERT_TRUE(WaitTicks(2));
  EXPECT_FALSE(fs::exists(frame->GetPreviewPath()));
  EXPECT_EQ(m_shown, shown);
  // A real change is shown at the next tick.
  Type("z");
  ASSERT_TRUE(WaitTicks(1));
  EXPECT_EQ(PreviewFile(), Expected(PageBytes(Editor()), true));
}

TEST_F(PreviewFrameTest, OnlyThePreviewTimerRefreshes) {
  ASSERT_TRUE(OpenAndShow(kPage));
  frame->GetLivePreview().Stop();
  Type("more");
  const std::string before = PreviewFile();
  wxTimer other(frame, PREVIEW_TIMER_ID + 1);
  wxTimerEvent foreign(other);
  frame->GetEventHandler()->ProcessEvent(foreign);
  EXPECT_EQ(PreviewFile(), before);
  wxTimerEvent own(frame->GetLivePreview().GetTimer());
  frame->GetEventHandler()->ProcessEvent(own);
  EXPECT_EQ(PreviewFile(), Expected(PageBytes(Editor()), true));
}

TEST_F(PreviewFrameTest, ALongPageStaysWhereItWasScrolledAcrossEditsAndRefreshes) {
  std::string page = "<html><body>";
  for (int i = 0; i < 600; ++i) page += "<p>\x8d\x73 " + std::to_string(i) + "</p>\r\n";  // 行
  page += "</body></html>";
  ASSERT_TRUE(OpenAndShow(page));
  const long middle = std::stol(Eval(Shown(), "String(Math.floor((document.documentElement.scrollHeight - window.innerHeight) / 2))").ToStdString());
  ASSERT_GT(middle, 1000);
  Eval(Shown(), wxString::Format("window.scrollTo(0, %ld)", middle));
  for (int edit = 0; edit < 2; ++edit) {
    const int shown = m_shown;
    Editor()->GotoPos(0);
    Type("<b>x</b>");
    ASSERT_TRUE(WaitShown(shown, PREVIEW_INTERVAL_MS + 3000));
    EXPECT_EQ(Eval(Shown(), "String(window.scrollY)"), wxString::Format("%ld", middle)) << edit;
  }
}

TEST_F(PreviewFrameTest, TheViewMenusJavaScriptItemLetsThePagesScriptsRunAndIsKept) {
  ASSERT_TRUE(OpenAndShow("<html><body><script>document.title = 'ran';</script><p>x</p></body></html>"));
  EXPECT_FALSE(IsChecked(ID_VIEW_PAGE_SCRIPTS));
  EXPECT_EQ(TitleOf(Shown()), "");
  for (const bool run : {true, false}) {
    const int shown = m_shown;
    SendCommand(ID_VIEW_PAGE_SCRIPTS);
    // Shown again at once, without waiting for an edit.
    ASSERT_TRUE(WaitShown(shown)) << run;
    EXPECT_EQ(IsChecked(ID_VIEW_PAGE_SCRIPTS), run);
    EXPECT_EQ(TitleOf(Shown()), run ? "ran" : "");
    EXPECT_EQ(GetProfileIntById(IDS_PREVIEW_SETTING, IDS_RUN_PAGE_SCRIPTS, -1), run ? 1 : 0);
  }
}

TEST_F(PreviewFrameTest, APauseInTypingShowsTheChangeWithoutTheTickUntilTurnedOffWhichIsKept) {
  ASSERT_TRUE(OpenAndShow(kPage));
  // Without the tick, only a pause can refresh.
  frame->GetLivePreview().Stop();
  EXPECT_TRUE(IsChecked(ID_VIEW_REFRESH_ON_PAUSE));
  int shown = m_shown;
  Type("<p>paused</p>");
  ASSERT_TRUE(WaitShown(shown));
  EXPECT_EQ(PreviewFile(), Expected(PageBytes(Editor()), true));

  // Off, typing waits for the tick as it always did.
  SendCommand(ID_VIEW_REFRESH_ON_PAUSE);
  EXPECT_FALSE(IsChecked(ID_VIEW_REFRESH_ON_PAUSE));
  EXPECT_EQ(GetProfileIntById(IDS_PREVIEW_SETTING, IDS_REFRESH_ON_PAUSE, -1), 0);
  const std::string before = PreviewFile();
  shown = m_shown;
  Type("<p>waits</p>");
  RunUntil([] { return false; }, 3 * PREVIEW_PAUSE_MS);
  EXPECT_EQ(PreviewFile(), before);
  EXPECT_EQ(m_shown, shown);
  frame->GetLivePreview().Start();
  ASSERT_TRUE(WaitShown(shown, PREVIEW_INTERVAL_MS + 3000));
  EXPECT_EQ(PreviewFile(), Expected(PageBytes(Editor()), true));

  SendCommand(ID_VIEW_REFRESH_ON_PAUSE);
  EXPECT_TRUE(IsChecked(ID_VIEW_REFRESH_ON_PAUSE));
  EXPECT_EQ(GetProfileIntById(IDS_PREVIEW_SETTING, IDS_REFRESH_ON_PAUSE, -1), 1);
}

// A page's links lead where they lead from the page's own folder, though the preview file lies
// in tmp/: pages open in the editor, pictures and other sites go to the web browser.
TEST_F(PreviewFrameTest, LinksOfThePreviewLeadFromThePagesFolder) {
  const fs::path site = fs::path(Scratch()) / "site";
  fs::create_directories(site / "shop");
  std::ofstream(site / "top.jsp") << "<p>top</p>";
  std::ofstream(site / "shop" / "logo.gif") << "GIF89a";
  std::ofstream(site / "shop" / "next.jsp") << "<a id=up href=\"../top.jsp\">up</a>";
  const std::string page = "<a id=next href=\"next.jsp?id=1#x\">n</a><a id=none href=none.jsp>-</a>"
                           "<a id=folder href=\"./\">.</a><a id=logo href=logo.gif>l</a>"
                           "<a id=away href=\"http://127.0.0.1:8123/away\">a</a>";
  const std::string start = (site / "shop" / "page.jsp").string();
  std::ofstream(start) << page;
  int shown = m_shown;
  ASSERT_EQ(manager->OpenPage(start), ui::PageDocManager::OpenResult::Opened);
  ASSERT_TRUE(WaitShown(shown));
  const auto click = [&](const char* link) {
    Eval(Shown(), wxString::Format("document.getElementById('%s').click()", link));
  };
  const auto shows = [&](const char* link) {
    return Eval(Shown(), wxString::Format("document.getElementById('%s') ? 'yes' : 'no'", link)) == "yes";
  };

  // Links to nothing that could be shown: the page stays, nobody is asked anything.
  for (const char* link : {"none", "folder"}) click(link);
  RunUntil([] { return false; }, 300);
  EXPECT_EQ(Page()->GetPath(), start);
  EXPECT_TRUE(TestDesktop::Launches("browser").empty());

  click("logo");
  click("away");
  ASSERT_TRUE(RunUntil([] { return TestDesktop::Launches("browser").size() == 2; }, 10000));
  // The browser's desktop entry takes addresses; GIO gives it a file of this machine by its path.
  std::vector<std::string> launched = TestDesktop::Launches("browser");
  std::sort(launched.begin(), launched.end());
  EXPECT_EQ(launched, (std::vector<std::string>{(site / "shop" / "logo.gif").string(), "http://127.0.0.1:8123/away"}));
  // The browser is the user's: what the program tells its own WebKit stays with the program.
  ASSERT_NE(std::getenv("WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR"), nullptr);
  EXPECT_EQ(ReadAll(TestDesktop::Root() + "/launched/browser.webkit"), "\n");

  // Edited: the save prompt first, as for a recent file.
  Type("x");
  dialogs.ThenReturn(wxID_NO);
  shown = m_shown;
  click("next");
  ASSERT_TRUE(RunUntil([&] { return Page()->GetPath() == (site / "shop" / "next.jsp").string(); }, 10000));
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].kind, "message");
  EXPECT_EQ(PageBytes(Editor()), "<a id=up href=\"../top.jsp\">up</a>");
  ASSERT_TRUE(WaitShown(shown));
  // The refresh of the text typed before the link may be the one shown first.
  for (int tries = 0; tries < 100 && !shows("up"); ++tries) RunUntil([] { return false; }, 100);
  ASSERT_TRUE(shows("up"));
  click("up");
  ASSERT_TRUE(RunUntil([&] { return Page()->GetPath() == (site / "top.jsp").string(); }, 10000));
  EXPECT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(PageBytes(Editor()), "<p>top</p>");
}

// Ends whatever modal dialog is on show: GTK's own dialogs through their response, wx's through
// EndModal.
void CancelModalDialogs() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
  g_list_free(windows);
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && !GTK_IS_DIALOG(dialog->GetHandle()))
      dialog->EndModal(wxID_CANCEL);
}

// The ticks go on inside every kind of modal loop: wx's own dialogs and GTK's native ones.
TEST_F(PreviewFrameTest, TicksGoOnWhileModalDialogsAreOpen) {
  ASSERT_TRUE(OpenAndShow(kPage));
  struct ModalCase {
    const char* name;
    int hookCalls;  // how often the dialog asks the modal hook before it shows
    std::function<void()> open;
  };
  const ModalCase cases[] = {
      {"options dialog", 1, [&] { SendCommand(ID_VIEW_OPTION); }},
      {"font chooser", 1, [&] { SendCommand(ID_FORMAT_FONT); }},
      {"file chooser", 2, [&] { wxFileDialog(frame, "open").ShowModal(); }},
      {"message box", 1, [&] { wxMessageDialog(frame, "message", "Velmora").ShowModal(); }},
  };
  for (const ModalCase& c : cases) {
    Type("+");
    const std::string expected = Expected(PageBytes(Editor()), true);
    bool refreshedWhileOpen = false;
    wxStopWatch watch;
    wxTimer closer;
    // Runs only inside the dialog's own loop: no event loop runs between here and the dialog.
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      refreshedWhileOpen = PreviewFile() == expected;
      if (refreshedWhileOpen || watch.Time() > 3 * PREVIEW_INTERVAL_MS) CancelModalDialogs();
    });
    const std::size_t records = dialogs.records.size();
    for (int i = 0; i < c.hookCalls; ++i) dialogs.Then([](wxDialog*) { return static_cast<int>(wxID_NONE); });
    closer.Start(50);
    c.open();
    closer.Stop();
    EXPECT_EQ(dialogs.records.size() - records, static_cast<std::size_t>(c.hookCalls)) << c.name;
    EXPECT_TRUE(refreshedWhileOpen) << c.name;
  }
}

// Where the preview file lies in a directory of the test's own, which it can take away.
class PreviewFailureTest : public PreviewFrameTest {
 protected:
  void SetUp() override {
    PreviewFrameTest::SetUp();
    if (HasFatalFailure()) return;
    m_dir = Scratch() + "/tmp";
    fs::create_directories(m_dir);
    fs::create_directories(Scratch() + "/img");
    frame->GetLivePreview().SetPreviewPath(m_dir + "/jspA1B2.TMP.html");
  }
  void TearDown() override {
    if (m_mounted) system(("umount '" + m_dir + "'").c_str());
    if (!m_dir.empty()) chmod(m_dir.c_str(), 0755);
    PreviewFrameTest::TearDown();
  }
  // Makes the directory read-only for this process; false when that cannot be done here.
  bool MakeReadOnly() {
    if (geteuid() != 0) return chmod(m_dir.c_str(), 0555) == 0;
    // Root writes anywhere: a read-only bind mount of the directory onto itself.
    const std::string quoted = "'" + m_dir + "'";
    if (system(("mount --bind " + quoted + " " + quoted + " 2>/dev/null").c_str()) != 0) return false;
    m_mounted = true;
    return system(("mount -o remount,bind,ro " + quoted + " 2>/dev/null").c_str()) == 0;
  }
  void MakeWritable() {
    if (m_mounted) {
      system(("umount '" + m_dir + "'").c_str());
      m_mounted = false;
    } else {
      chmod(m_dir.c_str(), 0755);
    }
  }

  std::string m_dir;
  bool m_mounted = false;
};

TEST_F(PreviewFailureTest, AReadOnlyPreviewDirectoryGivesOneMessageUntilItIsClosed) {
  if (!MakeReadOnly()) GTEST_SKIP() << "cannot make a directory read-only here";
  ASSERT_EQ(manager->OpenPage(WriteFile("page.jsp", kPage)), ui::PageDocManager::OpenResult::Opened);
  const wxString denied = U((frame->GetPreviewPath() + " へのｱｸｾｽは拒否されました。").c_str());
  // The first message stays up for more than two intervals: no second message comes meanwhile.
  std::size_t messagesWhileShown = 0;
  dialogs.Then([&](wxDialog*) {
    RunUntil([] { return false; }, 2 * PREVIEW_INTERVAL_MS + 1000);
    messagesWhileShown = dialogs.records.size();
    return static_cast<int>(wxID_OK);
  });
  ASSERT_TRUE(RunUntil([&] { return messagesWhileShown > 0; }, 4 * PREVIEW_INTERVAL_MS + 2000));
  EXPECT_EQ(messagesWhileShown, 1u);
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].kind, "message");
  EXPECT_EQ(dialogs.records[0].title, "Velmora");
  EXPECT_EQ(dialogs.records[0].message, denied);

  // Once it is closed the next tick tries again and, while the failure lasts, says so again.
  dialogs.ThenReturn(wxID_OK);
  ASSERT_TRUE(RunUntil([&] { return dialogs.records.size() == 2; }, PREVIEW_INTERVAL_MS + 2000));
  EXPECT_EQ(dialogs.records[1].message, denied);

  // Writable again: the next tick restores the preview, and no message follows.
  MakeWritable();
  ASSERT_TRUE(RunUntil([&] { return PreviewFile() == Expected(kPage, true); }, PREVIEW_INTERVAL_MS + 2000));
  EXPECT_EQ(dialogs.records.size(), 2u);
  Type("still editable");
  EXPECT_NE(PageBytes(Editor()).find("still editable"), std::string::npos);
}

TEST_F(PreviewFailureTest, ARemovedPreviewDirectoryIsMadeAgainAndOneThatCannotBeGivesItsMessage) {
  ASSERT_TRUE(OpenAndShow(kPage));
  fs::remove_all(m_dir);
  Type("removed ");
  const auto showsTheEditor = [&] { return PreviewFile() == Expected(PageBytes(Editor()), true); };
  ASSERT_TRUE(RunUntil(showsTheEditor, PREVIEW_INTERVAL_MS + 2000));
  EXPECT_TRUE(dialogs.records.empty()) << "no message for a directory the program can make again";

  // A file in its place: the directory cannot be made, and the user is told.
  // The answer is ready before the typing: its pause can refresh while the keys still go in.
  dialogs.ThenReturn(wxID_OK);
  fs::remove_all(m_dir);
  std::ofstream(m_dir) << "in the way";
  Type("blocked ");
  ASSERT_TRUE(RunUntil([&] { return dialogs.records.size() == 1; }, PREVIEW_INTERVAL_MS + 2000));
  EXPECT_EQ(dialogs.records[0].message, U((frame->GetPreviewPath() + " が見つかりませんでした。").c_str()));
  fs::remove(m_dir);
  ASSERT_TRUE(RunUntil(showsTheEditor, PREVIEW_INTERVAL_MS + 2000));
  EXPECT_EQ(dialogs.records.size(), 1u);
}

TEST_F(PreviewFrameTest, NoPlaceForThePreviewFileIsSaidOnceInsteadOfABlankPane) {
  // What start-up leaves when tmp/ beside the program cannot be written and there is no home.
  frame->GetLivePreview().SetPreviewPath("", FileError::AccessDenied);
  const int shownBefore = m_shown;
  ASSERT_EQ(manager->OpenPage(WriteFile("page.jsp", kPage)), ui::PageDocManager::OpenResult::Opened);
  dialogs.ThenReturn(wxID_OK);
  ASSERT_TRUE(RunUntil([&] { return dialogs.records.size() == 1; }, PREVIEW_INTERVAL_MS + 2000));
  EXPECT_EQ(dialogs.records[0].title, "Velmora");
  EXPECT_EQ(dialogs.records[0].message, U((GetModuleDirectory() + "tmp へのｱｸｾｽは拒否されました。").c_str()));
  // Further ticks and edits bring no second message.
  Type("more ");
  ASSERT_TRUE(WaitTicks(1));
  EXPECT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(m_shown, shownBefore);
}

// The program's own commands.

TEST_F(WindowTest, FontCommandAppliesAndStoresTheChosenFontAtOnceAndCancelChangesNothing) {
  velmora::LOGFONT before;
  ASSERT_TRUE(frame->GetEditorFont().GetLogFont(before));
  dialogs.ThenReturn(wxID_CANCEL);
  SendCommand(ID_FORMAT_FONT);
  velmora::LOGFONT after;
  ASSERT_TRUE(frame->GetEditorFont().GetLogFont(after));
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(GetProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_HEIGHT, -1), -1) << "nothing stored";

  // Answers the font dialog with `font`; records the font it opened on.
  wxFont opened;
  auto choose = [&](const wxFont& font) {
    dialogs.Then([&, font](wxDialog* dialog) {
      auto* fonts = dynamic_cast<wxFontDialog*>(dialog);
      if (!fonts) return static_cast<int>(wxID_CANCEL);
      opened = fonts->GetFontData().GetInitialFont();
      fonts->GetFontData().SetChosenFont(font);
      return static_cast<int>(wxID_OK);
    });
    SendCommand(ID_FORMAT_FONT);
  };

  // The stand-in face of the stored "ＭＳ ゴシック" at another size: the stored name stays.
  const wxFont larger(wxFontInfo(wxSize(0, 16)).FaceName("IPAGothic"));
  const int largerHeight = larger.GetPixelSize().GetHeight();  // as wx rounds it
  choose(larger);
  EXPECT_EQ(opened.GetFaceName(), "IPAGothic") << "opens on the current font";
  EXPECT_EQ(opened.GetPixelSize().GetHeight(), 12);
  ASSERT_TRUE(frame->GetEditorFont().GetLogFont(after));
  EXPECT_EQ(after.lfHeight, largerHeight);
  EXPECT_EQ(FaceNameOf(after), "ＭＳ ゴシック");
  EXPECT_EQ(GetProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_HEIGHT, -1), largerHeight) << "stored at once";

  choose(wxFontInfo(wxSize(0, 20)).FaceName("IPAPGothic").Bold());
  EXPECT_EQ(opened.GetPixelSize().GetHeight(), largerHeight);
  ASSERT_TRUE(frame->GetEditorFont().GetLogFont(after));
  EXPECT_EQ(after.lfHeight, 20);
  EXPECT_EQ(after.lfWeight, 700);
  EXPECT_EQ(FaceNameOf(after), "IPAPGothic");
  EXPECT_EQ(Editor()->StyleGetFaceName(wxSTC_STYLE_DEFAULT), "IPAPGothic");
  EXPECT_EQ(Editor()->GetTabWidth(), 8);
  EXPECT_EQ(GetProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_HEIGHT, -1), 20);
  EXPECT_EQ(GetProfileStringById(IDS_FONT_SETTING, IDS_LOGFONT_FACENAME, ""), "IPAPGothic");
}

TEST_F(WindowTest, F3FindsTheNextMatchOfTheLastSearch) {
  EXPECT_TRUE(IsEnabled(ID_FIND_NEXT));
  Type("ab ab ab");
  Editor()->SetSelection(0, 0);
  SendCommand(ID_FIND_NEXT);  // no search yet: nothing moves
  EXPECT_EQ(Editor()->GetSelectionStart(), 0);
  EXPECT_EQ(Editor()->GetSelectionEnd(), 0);
  ASSERT_TRUE(View()->GetFindReplace().FindNext("ab", true, false));
  EXPECT_EQ(Editor()->GetSelectionStart(), 0);
  SendCommand(ID_FIND_NEXT);
  EXPECT_EQ(Editor()->GetSelectionStart(), 3);
  SendCommand(ID_FIND_NEXT);
  EXPECT_EQ(Editor()->GetSelectionStart(), 6);
  SendCommand(ID_FIND_NEXT);  // no further match: the selection stays
  EXPECT_EQ(Editor()->GetSelectionStart(), 6);
}

}  // namespace
}  // namespace velmora::test
