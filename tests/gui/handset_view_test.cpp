// The handset view against real wx windows: the screen's width and scale, its colours, a long
// line that wraps instead of scrolling sideways, the scroll position across refreshes, access
// keys, the cut of a page over the limit, what moves; and in the main window, its menu items,
// the profile that keeps them, and the preview file that stays what the rules make.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "ShownWindow.h"
#include "WindowFixture.h"
#include "handset/HandsetProfiles.h"
#include "handset/PageCut.h"
#include "preview/PreviewText.h"
#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/PreviewSettings.h"
#include "tests/support/ScratchFolder.h"
#include "ui/pane/HandsetView.h"
#include "ui/pane/PreviewArea.h"

namespace fs = std::filesystem;
using velmora::handset::FindHandset;
using velmora::ui::HandsetView;

namespace {

std::set<std::tuple<int, int, int>> ColoursOf(const wxImage& image) {
  std::set<std::tuple<int, int, int>> colours;
  const unsigned char* p = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) colours.emplace(p[0], p[1], p[2]);
  return colours;
}

// Rows of the screen that hold anything but the page's white ground.
int InkedRows(const wxImage& image) {
  int rows = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.GetWidth() && !ink; ++x)
      ink = image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255;
    rows += ink;
  }
  return rows;
}

// A handset view alone in a window, on preview files in tmp/ of a scratch folder whose img/
// holds the pictograms' pictures, as beside the executable.
class HandsetViewTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_folder / "tmp");
    fs::create_directory_symlink(fs::path(VELMORA_BINARY_DIR) / "img", m_folder / "img");
    m_frame = new wxFrame(nullptr, wxID_ANY, "handset", wxDefaultPosition, wxSize(600, 500));
    m_view = new HandsetView(m_frame);
    m_frame->Show();
    ASSERT_TRUE(velmora::test::WaitUntilShown(m_frame));
    m_view->SetLinkHandler([this](const std::string& url) { m_followed.push_back(url); });
  }
  void TearDown() override { m_frame->Destroy(); }

  wxString Preview(const std::string& page) {
    const std::string path = m_folder / "tmp/jsp1.TMP.html";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << velmora::PreviewFileBytes(page, true);
    return wxString::FromUTF8(path);
  }
  void Show(const char* handset, const std::string& page) {
    m_view->SetHandset(handset ? FindHandset(handset) : nullptr);
    m_view->ShowFile(Preview(page));
  }
  void Resize(int width) {
    m_frame->SetClientSize(width, 500);
    velmora::test::RunUntil([&] { return m_view->GetSize().x == width; }, 5000);
  }

  ScratchFolder m_folder;
  wxFrame* m_frame = nullptr;
  HandsetView* m_view = nullptr;
  std::vector<std::string> m_followed;
};

// Links, a colour, pictograms of every colour and a 300-character line.
const std::string kColourfulPage =
    "<body bgcolor=navy text=yellow link=red><font color=lime>\x83\x81\x83\x6A\x83\x85\x81\x5B</font>"
    "\xF8\x9F&#63648;<a href=a.jsp accesskey=1>A</a><br>" + std::string(300, 'w') + "</body>";

TEST_F(HandsetViewTest, TheScreenIsTheHandsetsWidthTwiceOverOrOnceWhenThePaneIsNarrow) {
  Show("D501i", kColourfulPage);
  EXPECT_EQ(m_view->GetScale(), 2);
  EXPECT_EQ(m_view->GetScreenRect().width, 192);
  Resize(180);
  EXPECT_EQ(m_view->GetScale(), 1);
  EXPECT_EQ(m_view->GetScreenRect().width, 96);
  // Never sideways: the 300 w's wrap inside the screen, 16 to a line.
  EXPECT_LE(m_view->GetVirtualSize().x, m_view->GetClientSize().x);
  EXPECT_GE(m_view->GetScreenRect().height, (1 + 300 / 16) * 12) << "the long line is not wrapped";
  EXPECT_EQ(m_view->DrawScreen(0, 72).GetWidth(), 96);
}

TEST_F(HandsetViewTest, EachScreenShowsItsOwnColours) {
  Show("D501i", kColourfulPage);
  const wxImage blackAndWhite = m_view->DrawScreen(0, 72);
  EXPECT_EQ(ColoursOf(blackAndWhite), (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));
  EXPECT_GT(InkedRows(blackAndWhite), 0);
  Show("N502i", kColourfulPage);
  for (const auto& [r, g, b] : ColoursOf(m_view->DrawScreen(0, 128))) {
    EXPECT_TRUE(r == g && g == b && r % 85 == 0) << r << "," << g << "," << b;
  }
  // A colour screen shows the page's colours: its navy ground, for one.
  Show("SH505i", kColourfulPage);
  EXPECT_TRUE(ColoursOf(m_view->DrawScreen(0, 40)).count({0, 0, 130})) << "navy as 6 bits a channel give it";
}

TEST_F(HandsetViewTest, APictogramMadeSmallerKeepsItsOwnColourToItsEdges) {
  // The sun (img/1.gif, orange on a transparent ground) in its 12-pixel cell on white: every pixel
  // lies between its orange and the white, none has the blue of the picture's transparent colour.
  Show("SH505i", "&#63647;");
  const std::set<std::tuple<int, int, int>> colours = ColoursOf(m_view->DrawScreen(0, 12));
  EXPECT_GT(colours.size(), 2u);
  for (const auto& [r, g, b] : colours) EXPECT_TRUE(r >= 240 && b <= g + 8) << r << "," << g << "," << b;
}

TEST_F(HandsetViewTest, RefreshesKeepTheScrollPositionAndTheAccessKeysFollowTheirLinks) {
  std::string page = "<a href=\"next.jsp?x=1\" accesskey=\"2\">next</a><a name=end></a>";
  for (int i = 0; i < 200; ++i) page += "line " + std::to_string(i) + "<br>";
  Show("SH505i", page);
  m_view->Scroll(0, 40);
  const int scrolled = m_view->GetViewStart().y;
  ASSERT_GT(scrolled, 0);
  m_view->ShowFile(Preview(page + "more"));
  EXPECT_EQ(m_view->GetViewStart().y, scrolled);

  // A key pressed in the view, as the keyboard sends it.
  wxKeyEvent key(wxEVT_CHAR);
  key.m_uniChar = '2';
  key.m_keyCode = '2';
  key.SetEventObject(m_view);
  m_view->GetEventHandler()->ProcessEvent(key);
  velmora::test::RunUntil([&] { return !m_followed.empty(); }, 5000);
  ASSERT_EQ(m_followed.size(), 1u);
  EXPECT_EQ(m_followed[0], "file://" + (m_folder / "tmp") + "/next.jsp?x=1");
  EXPECT_FALSE(m_view->FollowAccessKey('3'));
}

TEST_F(HandsetViewTest, APageOverTheLimitEndsWhereTheHandsetCutItWithAMark) {
  const std::string line(90, 'x');
  std::string page;
  while (page.size() < 30000) page += line + "<br>";
  m_view->SetCutFinder([&page](std::string_view preview) {
    return velmora::handset::PreviewCutOffset(page, "", preview, *FindHandset("SH505i"));
  });
  Show("SH505i", page);
  EXPECT_TRUE(m_view->GetPage().cut);
  const int height = m_view->GetScreenRect().height / m_view->GetScale();
  // 20 KB of 94-byte lines, about 218 of them, three screen lines each, then the rule and the mark.
  EXPECT_LT(height, 220 * 3 * 12 + 3 * 12);
  EXPECT_GT(InkedRows(m_view->DrawScreen(height - 24, 24)), 4) << "the mark is drawn at the end";
  m_view->SetCutFinder({});
  Show("SH505i", page);
  EXPECT_FALSE(m_view->GetPage().cut) << "cut only where the page check says";
}

// What the program logs meanwhile, which the user would see as a message.
class LoggedMessages : public wxLog {
 public:
  LoggedMessages() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~LoggedMessages() override { wxLog::SetActiveTarget(m_previous); }
  std::vector<std::string> m_messages;

 protected:
  void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
    m_messages.push_back(message.utf8_string());
  }

 private:
  wxLog* m_previous;
};

TEST_F(HandsetViewTest, APictureBesideThePageIsDrawnAsTheBrowserPaneFindsIt) {
  // The preview file lies in tmp/; the page and its pictures in a folder of their own.
  fs::create_directory(m_folder / "site");
  wxImage red(24, 24);
  red.SetRGB(wxRect(0, 0, 24, 24), 255, 0, 0);
  ASSERT_TRUE(red.SaveFile(wxString::FromUTF8(m_folder / "site/logo.png"), wxBITMAP_TYPE_PNG));
  std::ofstream(m_folder / "site/broken.gif") << "not a picture";
  m_view->SetPageFolderSource([this] { return m_folder / "site"; });
  LoggedMessages log;
  Show("SH505i", "<img src=\"logo.png\"><img src=\"broken.gif\">");
  EXPECT_TRUE(ColoursOf(m_view->DrawScreen(0, 24)).count({255, 0, 0})) << "the page's own picture";
  EXPECT_EQ(log.m_messages, std::vector<std::string>()) << "a file that is no picture is drawn as a missing one";
}

TEST_F(HandsetViewTest, MarqueeMovesAndBlinkBlinks) {
  for (const char* page : {"<marquee>moving text</marquee>", "<blink>blinking</blink>"}) {
    Show("N502i", page);
    const wxImage first = m_view->DrawScreen(0, 12);
    EXPECT_TRUE(velmora::test::RunUntil(
        [&] {
          const wxImage now = m_view->DrawScreen(0, 12);
          return std::memcmp(now.GetData(), first.GetData(), 3 * 12 * now.GetWidth()) != 0;
        },
        3000))
        << page;
  }
}

TEST_F(HandsetViewTest, WithoutAHandsetThePageFillsThePanesWidthInFullColour) {
  Show(nullptr, kColourfulPage);
  EXPECT_EQ(m_view->GetScale(), 1);
  EXPECT_EQ(m_view->GetScreenRect().width, m_view->GetClientSize().x);
  Resize(400);
  EXPECT_EQ(m_view->GetScreenRect().width, m_view->GetClientSize().x);
  EXPECT_LE(m_view->GetVirtualSize().x, m_view->GetClientSize().x);
  EXPECT_TRUE(ColoursOf(m_view->DrawScreen(0, 20)).count({0, 0, 128})) << "navy as it is";
}

// --- In the main window -------------------------------------------------------------------------

class HandsetViewFrameTest : public velmora::test::WindowTest {};

TEST_F(HandsetViewFrameTest, TheViewMenuPutsTheViewOnAndChoosesTheHandsetBothKept) {
  const std::string page = "<html><body>\x83\x81\x83\x6A\x83\x85\x81\x5B&#63647;</body></html>\r\n";
  ASSERT_TRUE(manager->OpenPage(wxString::FromUTF8(WriteFile("page.jsp", page))) ==
              velmora::ui::PageDocManager::OpenResult::Opened);
  EXPECT_FALSE(IsChecked(ID_VIEW_HANDSET));
  EXPECT_TRUE(IsChecked(ID_VIEW_HANDSET_FIRST + 4)) << "SH505i, the default";

  SendCommand(ID_VIEW_HANDSET);
  EXPECT_TRUE(frame->GetPreviewArea()->IsHandsetViewShown());
  EXPECT_TRUE(IsChecked(ID_VIEW_HANDSET));
  SendCommand(ID_VIEW_HANDSET_FIRST);
  EXPECT_TRUE(IsChecked(ID_VIEW_HANDSET_FIRST));
  EXPECT_FALSE(IsChecked(ID_VIEW_HANDSET_FIRST + 4));
  EXPECT_EQ(frame->GetHandsetView()->GetHandset(), FindHandset("D501i"));
  EXPECT_TRUE(velmora::profile::GetHandsetView());
  EXPECT_EQ(velmora::profile::GetHandsetName(), "D501i");

  // The view shows the preview file, which holds exactly what the rules make of the page.
  EXPECT_EQ(frame->GetHandsetView()->GetShownFile().utf8_string(), frame->GetPreviewPath());
  EXPECT_EQ(ReadFile(frame->GetPreviewPath()), velmora::PreviewFileBytes(page, true));

  // The submenu lists every handset, in the table's order.
  wxMenuItem* item = frame->GetMenuBar()->FindItem(velmora::res::CommandToWxId(ID_VIEW_HANDSET_MENU));
  ASSERT_TRUE(item && item->GetSubMenu());
  const auto profiles = velmora::handset::HandsetProfiles();
  ASSERT_EQ(item->GetSubMenu()->GetMenuItemCount(), profiles.size());
  for (std::size_t i = 0; i < profiles.size(); ++i)
    EXPECT_EQ(item->GetSubMenu()->FindItemByPosition(i)->GetItemLabelText().utf8_string(), profiles[i].m_name);

  // A page over D501i's 5 KB ends where the page check says the handset cut it.
  ASSERT_TRUE(manager->OpenPage(wxString::FromUTF8(WriteFile("long.jsp", std::string(6000, 'x')))) ==
              velmora::ui::PageDocManager::OpenResult::Opened);
  frame->RefreshPreview(true);
  EXPECT_TRUE(frame->GetHandsetView()->GetPage().cut);

  SendCommand(ID_VIEW_HANDSET);
  EXPECT_FALSE(frame->GetPreviewArea()->IsHandsetViewShown());
  EXPECT_FALSE(velmora::profile::GetHandsetView());
}

}  // namespace
