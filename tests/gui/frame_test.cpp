// The main frame: panes, bars, the editor's look, the font and the preview file's name.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <glib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "KeyboardIndicators.h"
#include "WindowFixture.h"
#include "platform/ExecutablePath.h"
#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "ui/fonts/FontConversion.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/pane/PreviewArea.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// The editor is itself the left window of the splitter, while the preview pane sits one level
// deeper on the right, which is why its parent is compared.
TEST_F(WindowTest, EditorLeftAtSixHundredPixelsAndPreviewRight) {
  wxSplitterWindow* splitter = frame->GetSplitter();
  EXPECT_EQ(splitter->GetWindow1(), Editor());
  // The right column holds the preview pane, on show, and the handset view beside it.
  EXPECT_EQ(frame->GetPreviewPane()->GetParent(), splitter->GetWindow2());
  EXPECT_TRUE(frame->GetPreviewPane()->IsShown());
  EXPECT_FALSE(frame->GetPreviewArea()->IsHandsetViewShown());
  EXPECT_EQ(splitter->GetSashPosition(), 600);
  EXPECT_TRUE(splitter->IsSplit());
}

TEST_F(WindowTest, EditorWrapsAtThePaneWithTabsEveryEightAndCrLfLineBreaks) {
  EXPECT_NE(Editor()->GetWrapMode(), wxSTC_WRAP_NONE);
  EXPECT_FALSE(Editor()->GetUseHorizontalScrollBar());
  EXPECT_EQ(Editor()->GetEOLMode(), wxSTC_EOL_CRLF);
  // A width other than 8 is set first, so that the check passes only if ApplyEditorFont sets the
  // tab stops itself.
  Editor()->SetTabWidth(3);
  frame->ApplyEditorFont();
  EXPECT_EQ(Editor()->GetTabWidth(), 8) << "tab stops are set again after a font change";
}

TEST_F(WindowTest, EditorShowsTheProfileFontFromTheStart) {
  // A fresh profile: "ＭＳ ゴシック", 12 pixels high, shown with an installed gothic face.
  const wxFont font = Editor()->StyleGetFont(wxSTC_STYLE_DEFAULT);
  EXPECT_EQ(font.GetPixelSize().GetHeight(), 12);
  EXPECT_EQ(font.GetFaceName(), "IPAGothic");
  LOGFONT lf;
  ASSERT_TRUE(frame->GetEditorFont().GetLogFont(lf));
  // Replacing a face that is not installed affects the display only. The description must keep the
  // name in its code page 932 bytes, or saving the font would put the substitute into the profile.
  EXPECT_STREQ(lf.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e") << "the profile's name is kept";
}

// The description goes through EditorFontOf and ToWxFont to a wxFont, and back through
// EditorFontFromWx and DescribeFont. The negative height is the LOGFONT way of giving the
// character height without the internal leading, so the sign has to survive as well.
TEST(FontConversion, DescriptionSurvivesTheWayThroughAWxFont) {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfCharSet = 128;
  lf.lfOutPrecision = 2;
  lf.lfClipPrecision = 16;
  std::strcpy(lf.lfFaceName, "IPAPGothic");
  const wxFont font = ui::ToWxFont(EditorFontOf(lf));
  EXPECT_EQ(font.GetFaceName(), "IPAPGothic");
  // wx keeps whole points, so a height comes back to within a pixel.
  EXPECT_NEAR(font.GetPixelSize().GetHeight(), 16, 1);
  // The target starts as a copy and the original font is handed in again, because a wxFont has no
  // place for some fields, such as the clip precision; those must come back as they were.
  LOGFONT back = lf;
  DescribeFont(ui::EditorFontFromWx(font, EditorFontOf(lf)), back);
  EXPECT_NEAR(back.lfHeight, -16, 1);
  EXPECT_EQ(back.lfWeight, 700);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(back.lfCharSet, 128);
  EXPECT_EQ(back.lfClipPrecision, 16);
  EXPECT_STREQ(back.lfFaceName, "IPAPGothic");
}

// The fixed-width face maps to the fixed-width IPAGothic and the proportional one to IPAPGothic,
// so column alignment is kept. A face that is installed maps to itself.
TEST(FontConversion, MissingFacesShowAsAnInstalledGothic) {
  EXPECT_EQ(ui::DisplayFaceFor(wxString::FromUTF8("ＭＳ ゴシック")), "IPAGothic");
  EXPECT_EQ(ui::DisplayFaceFor(wxString::FromUTF8("ＭＳ Ｐゴシック")), "IPAPGothic");
  EXPECT_EQ(ui::DisplayFaceFor("IPAPGothic"), "IPAPGothic");
}

TEST_F(WindowTest, OrderlyEndSavesEveryFontEntryToTheProfile) {
  frame->Close(true);
  // The frame is destroyed while events are processed, so the profile is read only after this, and
  // the pointer is cleared because its window no longer exists.
  Pump();
  frame = nullptr;
  std::ifstream profile(GetProfilePath());
  const std::string text((std::istreambuf_iterator<char>(profile)), {});
  for (const char* entry : {"Height", "Width", "Escapement", "Orientation", "Weight", "Italic", "UnderLine",
                            "StrikeOut", "CharSet", "OutPrecision", "ClipPrecision", "Quality", "PitchAndFamily",
                            "FaceName"})
    EXPECT_NE(text.find(std::string("LogFont\\ ") + entry), std::string::npos) << entry;
}

// Two files belong to one frame: the reserved name, such as jspXXXX.TMP, and the preview itself,
// which is that name with ".html" added. Cutting the last 5 characters off the preview's path
// therefore gives the reserved one.
TEST_F(WindowTest, PreviewNameIsReservedInTmpBesideTheExecutableAndDeletedAtTheEnd) {
  const fs::path preview = frame->GetPreviewPath();
  EXPECT_EQ(preview.parent_path(), fs::path(GetModuleDirectory() + "tmp"));
  EXPECT_TRUE(fs::is_directory(preview.parent_path()));
  const std::string name = preview.filename().string();
  EXPECT_EQ(name.substr(0, 3), "jsp");
  EXPECT_EQ(name.substr(name.size() - 9), ".TMP.html");
  EXPECT_TRUE(fs::exists(preview)) << "the new page is shown at once";
  // The name itself stays, held by this instance, so that no other one takes it.
  const fs::path reserved = preview.string().substr(0, preview.string().size() - 5);
  EXPECT_TRUE(fs::exists(reserved));
  // The preview must go at the end even when its content has changed since the frame wrote it.
  std::ofstream(preview) << "refreshed";
  // This name fits the same pattern but belongs to no file of this frame, so closing must delete
  // by exact name and not by pattern. The test removes it itself afterwards.
  const fs::path other = preview.parent_path() / "jspOTHER.TMP.html";
  std::ofstream(other) << "another instance";
  frame->Close(true);
  Pump();
  frame = nullptr;
  EXPECT_FALSE(fs::exists(preview));
  EXPECT_FALSE(fs::exists(reserved));
  EXPECT_TRUE(fs::exists(other)) << "other instances' files stay";
  EXPECT_TRUE(fs::is_directory(preview.parent_path()));
  fs::remove(other);
}

TEST_F(WindowTest, AFrameRemovesThePreviewFilesThatKilledInstancesLeft) {
  // A killed instance's name (nobody holds it) with its preview file, and a preview file alone
  // as earlier versions left them; this instance's own stay.
  const fs::path tmp = fs::path(frame->GetPreviewPath()).parent_path();
  for (const char* name : {"jspFFF1.TMP", "jspFFF1.TMP.html", "jspFFF2.TMP.html"}) std::ofstream(tmp / name) << "left";
  // Constructing the frame is enough to clear the leftovers; Create is not called. The first frame
  // is still alive here, so its reserved name counts as held and has to survive.
  auto* next = new CMainFrame;
  EXPECT_FALSE(fs::exists(tmp / "jspFFF1.TMP.html"));
  EXPECT_FALSE(fs::exists(tmp / "jspFFF1.TMP"));
  EXPECT_FALSE(fs::exists(tmp / "jspFFF2.TMP.html"));
  // Dropping the last extension turns the preview's path into the reserved name, with ".TMP" kept.
  EXPECT_TRUE(fs::exists(fs::path(frame->GetPreviewPath()).replace_extension()));
  // A wx frame is given up with Destroy and not with delete, since events for it may still be
  // waiting.
  next->Destroy();
}

TEST_F(WindowTest, ViewMenuShowsAndHidesTheBarsWithCheckMarks) {
  wxMenuBar* bar = frame->GetMenuBar();
  const int toolBarItem = res::CommandToWxId(ID_VIEW_TOOLBAR);
  const int statusBarItem = res::CommandToWxId(ID_VIEW_STATUS_BAR);
  ASSERT_TRUE(frame->GetMainToolBar() && frame->GetStatusBar());
  // Check marks are set by the update handlers, which normally run when the program is idle. They
  // are run by hand here and before each later look at the menu, or the marks would still show the
  // previous state.
  frame->UpdateWindowUI();
  EXPECT_TRUE(frame->IsToolBarShown());
  EXPECT_TRUE(frame->GetMainToolBar()->IsShown());
  SendCommand(ID_VIEW_TOOLBAR);
  EXPECT_FALSE(frame->IsToolBarShown());
  EXPECT_FALSE(frame->GetMainToolBar()->IsShown());
  SendCommand(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(frame->GetStatusBar()->IsShown());
  if (bar->FindItem(toolBarItem)) {
    frame->UpdateWindowUI();
    EXPECT_FALSE(bar->IsChecked(toolBarItem));
    EXPECT_FALSE(bar->IsChecked(statusBarItem));
  }
  SendCommand(ID_VIEW_TOOLBAR);
  SendCommand(ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame->GetMainToolBar()->IsShown());
  EXPECT_TRUE(frame->GetStatusBar()->IsShown());
  if (bar->FindItem(toolBarItem)) {
    frame->UpdateWindowUI();
    EXPECT_TRUE(bar->IsChecked(toolBarItem));
  }
}

TEST_F(WindowTest, StatusBarHasItsFivePanesThenTheCaretsAndTheBudgetAndReadsReadyWhenIdle) {
  wxStatusBar* bar = frame->GetStatusBar();
  ASSERT_NE(bar, nullptr);
  // The five panes take indexes 0 to 4, so the caret's pane is 5 and the budget's is 6. Code that
  // writes to a pane by number depends on this order.
  EXPECT_EQ(bar->GetFieldsCount(), 7);
  EXPECT_EQ(bar->GetStatusText(0), wxString::FromUTF8("ﾚﾃﾞｨ"));
  EXPECT_EQ(bar->GetStatusText(5), wxString::FromUTF8("1 行、1 列"));
}

// With two panes, next and previous both lead to the other one, so each command is sent twice:
// once to leave the editor and once to come back.
TEST_F(WindowTest, NextAndPreviousPaneMoveTheFocusToTheOtherPane) {
  Editor()->SetFocus();
  // GTK reports a change of focus through events, so they are processed before the focus is read.
  Pump();
  for (unsigned command : {ID_NEXT_PANE, ID_PREV_PANE}) {
    SendCommand(command);
    Pump();
    // The focus may land on an inner window of the preview, so the test asks only that it has left
    // the editor.
    EXPECT_NE(wxWindow::FindFocus(), Editor());
    SendCommand(command);
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), Editor());
  }
}

// The window holds one page at a time, so each dropped file replaces the one before it, and the
// order of the array decides which is left.
TEST_F(WindowTest, DroppedFilesOpenInTurnAndTheLastOneStays) {
  auto* files = new wxString[2]{wxString::FromUTF8(WriteFile("first.jsp", "first")),
                                wxString::FromUTF8(WriteFile("second.jsp", "second"))};
  wxDropFilesEvent drop(wxEVT_DROP_FILES, 2, files);  // the event owns the array
  frame->GetEventHandler()->ProcessEvent(drop);
  EXPECT_EQ(PageBytes(Editor()), "second");
  EXPECT_EQ(Page()->GetTitle(), "second.jsp");
}

TEST_F(WindowTest, OnlyThePreviewTimersTicksRefresh) {
  // With the file gone, its return is the sign that a refresh took place.
  fs::remove(frame->GetPreviewPath());
  Type("<p>page</p>");
  // This timer belongs to the same frame and differs only by its id, so the handler has to check
  // the id before it refreshes. It is never started; the event is made from it and delivered by
  // hand.
  wxTimer otherTimer(frame, 999);
  wxTimerEvent other(otherTimer);
  frame->GetEventHandler()->ProcessEvent(other);
  EXPECT_FALSE(fs::exists(frame->GetPreviewPath()));
  wxTimerEvent tick(frame->GetLivePreview().GetTimer());
  // Under this umask a file created in the usual way would be readable by everyone (0666 becomes
  // 0644), so the expected 0600 shows that the mode is set on purpose. The umask belongs to the
  // whole process and is put back right after the tick.
  const mode_t umaskBefore = umask(022);
  frame->GetEventHandler()->ProcessEvent(tick);
  umask(umaskBefore);
  EXPECT_TRUE(fs::exists(frame->GetPreviewPath()));
  // It holds the page's text: for the user's eyes only, whatever the umask.
  EXPECT_EQ(fs::status(frame->GetPreviewPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(frame->GetLivePreview().GetTimer().GetId(), static_cast<int>(PREVIEW_TIMER_ID));
  // A tick must leave the timer repeating at its interval, or the preview would stop following the
  // text after one refresh.
  EXPECT_TRUE(frame->GetLivePreview().GetTimer().IsRunning());
  EXPECT_EQ(frame->GetLivePreview().GetTimer().GetInterval(), static_cast<int>(PREVIEW_INTERVAL_MS));
}

// The indicators follow the keyboard's own notifications: nothing but the X server's news of
// the change reaches the frame here.
TEST_F(WindowTest, StatusBarIndicatorsFollowTheKeyboardWhileTheWindowIsIdle) {
  wxStatusBar* bar = frame->GetStatusBar();
  ASSERT_NE(bar, nullptr);
  // Waits up to ten seconds for the pane to show the text, processing events between short sleeps
  // because the news comes from the X server at its own pace. The monotonic clock keeps the limit
  // right if the system time is changed.
  const auto shows = [&](int pane, const wxString& text) {
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (bar->GetStatusText(pane) != text && g_get_monotonic_time() < deadline) {
      Pump();
      g_usleep(5000);
    }
    return bar->GetStatusText(pane) == text;
  };
  // The pane has to be empty first, otherwise the next check could pass without any change having
  // been noticed.
  ASSERT_TRUE(shows(4, ""));
  SetKeyboardIndicator("Scroll Lock", true);
  EXPECT_TRUE(shows(4, ui::ResourceString(ID_INDICATOR_SCRL)));
  // Switching it off checks the way back, and also matters beyond this test: the lock is state of
  // the X server and would outlive the window.
  SetKeyboardIndicator("Scroll Lock", false);
  EXPECT_TRUE(shows(4, ""));
}

}  // namespace
}  // namespace velmora::test
