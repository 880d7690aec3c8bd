// The File menu's site commands in the real window: the check lists every page of the fixture
// site with its findings and opens a finding's page at its place after the save prompt; the
// export writes what the batch command writes and offers the web browser; a refused target lets
// the user choose another; a cancelled export leaves only whole files and says so.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "TestDesktop.h"
#include "WindowFixture.h"
#include "res/resource.h"
#include "tests/support/TestFiles.h"
#include "ui/site/FolderDialog.h"
#include "ui/site/SiteCheckWindow.h"
#include "ui/site/SiteCommands.h"
#include "ui/site/SiteExportDialog.h"

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

const fs::path kFixture = fs::path(VELMORA_TEST_DATA_DIR) / "site";

class SiteCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ui::BindSiteCommands(*frame);
    fs::copy(kFixture / "source", Site(), fs::copy_options::recursive);
  }

  std::string Site() const { return Scratch() + "/site"; }

  void ThenChooseFolder(const std::string& folder) {
    dialogs.Then([folder](wxDialog* dialog) {
      auto* chooser = dynamic_cast<ui::FolderDialog*>(dialog);
      if (!chooser) return static_cast<int>(wxID_CANCEL);
      chooser->SetAnswer(wxString::FromUTF8(folder));
      return static_cast<int>(wxID_OK);
    });
  }

  void ThenExport(const std::string& source, const std::string& target, bool emoji) {
    dialogs.Then([source, target, emoji](wxDialog* dialog) {
      auto* exporting = dynamic_cast<ui::SiteExportDialog*>(dialog);
      if (!exporting) return static_cast<int>(wxID_CANCEL);
      exporting->GetSourceBox()->ChangeValue(wxString::FromUTF8(source));
      exporting->GetTargetBox()->ChangeValue(wxString::FromUTF8(target));
      exporting->GetEmojiBox()->SetValue(emoji);
      return static_cast<int>(wxID_OK);
    });
  }

  ui::SiteCheckWindow* CheckWindow() const {
    for (wxWindow* child : frame->GetChildren())
      if (auto* window = dynamic_cast<ui::SiteCheckWindow*>(child)) return window;
    return nullptr;
  }
};

TEST_F(SiteCommandsTest, TheCheckListsThePagesAndOpensAFindingsPageAtItsPlaceAfterTheSavePrompt) {
  Type("x");
  ASSERT_TRUE(Page()->IsModified());
  ThenChooseFolder(Site());
  dialogs.ThenReturn(wxID_OK);  // the progress dialog: the check runs to its end
  SendCommand(ID_FILE_CHECK_SITE);
  ui::SiteCheckWindow* window = CheckWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsShown());
  EXPECT_EQ(window->Summary(), wxString::FromUTF8("6 ﾍﾟｰｼﾞ、指摘 4 件 (4 ﾍﾟｰｼﾞ) - SH505i (iﾓｰﾄﾞ HTML 5.0)"));
  // A row for each finding, one for each page without: about.jsp, index.jsp, menu.jsp, news.jsp,
  // orphan.jsp, sub/page.jsp.
  ASSERT_EQ(window->GetList()->GetItemCount(), 6);
  long missing = -1;
  for (long row = 0; row < window->GetList()->GetItemCount(); ++row)
    if (window->GetList()->GetItemText(row, 4).Contains("missing.jsp")) missing = row;
  ASSERT_GE(missing, 0);
  EXPECT_EQ(window->GetList()->GetItemText(missing, 0), "index.jsp");
  EXPECT_EQ(window->GetList()->GetItemText(missing, 2), "14");
  EXPECT_EQ(window->GetList()->GetItemText(missing, 3), "10");

  dialogs.ThenReturn(wxID_NO);  // the save prompt: the typed "x" is not kept
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, window->GetList()->GetId());
  activated.SetEventObject(window->GetList());
  activated.m_itemIndex = missing;
  window->GetList()->GetEventHandler()->ProcessEvent(activated);
  ASSERT_TRUE(dialogs.AllAnswered());
  ASSERT_EQ(dialogs.records.size(), 3u);
  EXPECT_EQ(dialogs.records[2].kind, "message");
  EXPECT_EQ(fs::path(Page()->GetFilename().utf8_string()), fs::path(Site()) / "index.jsp");
  EXPECT_EQ(Editor()->CaretLine(), 14);
  EXPECT_EQ(Editor()->CaretColumn(), 10);
}

TEST_F(SiteCommandsTest, TheExportWritesWhatTheBatchCommandWritesAndOffersTheBrowser) {
  // A target that is not empty is refused; the dialog comes again for another.
  const std::string full = Scratch() + "/full";
  fs::create_directory(full);
  WriteFile("full/keep.txt", "keep");
  ThenExport(Site(), full, false);
  dialogs.ThenReturn(wxID_OK);  // progress
  dialogs.ThenReturn(wxID_OK);  // the refusal's message
  const std::string target = Scratch() + "/export";
  ThenExport(Site(), target, true);
  dialogs.ThenReturn(wxID_OK);   // progress
  dialogs.ThenReturn(wxID_YES);  // open it in the browser
  SendCommand(ID_FILE_EXPORT_SITE);
  ASSERT_TRUE(dialogs.AllAnswered());
  ASSERT_EQ(dialogs.records.size(), 6u);
  EXPECT_TRUE(dialogs.records[2].message.Contains(wxString::FromUTF8("は空のﾌｫﾙﾀﾞではありません"))) << dialogs.records[2].message;
  EXPECT_TRUE(dialogs.records[5].message.Contains(wxString::FromUTF8("6 ﾍﾟｰｼﾞ、絵文字 8 個を変換"))) << dialogs.records[5].message;
  EXPECT_EQ(ReadAll(full + "/keep.txt"), "keep");
  EXPECT_FALSE(fs::exists(full + "/index.html"));

  EXPECT_EQ(ReadAll(target + "/index.html"), ReadAll((kFixture / "expected/index-emoji.html").string()));
  EXPECT_EQ(ReadAll(target + "/menu.html"), ReadAll((kFixture / "expected/menu-emoji.html").string()));
  ASSERT_TRUE(RunUntil([] { return !TestDesktop::Launches("browser").empty(); }, 10000));
  const std::vector<std::string> launched = TestDesktop::Launches("browser");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_TRUE(launched[0] == target + "/index.html" || launched[0] == "file://" + target + "/index.html") << launched[0];
}

TEST_F(SiteCommandsTest, ACancelledExportLeavesOnlyWholeFilesAndSaysSo) {
  // Enough pages that the export is still under way when ｷｬﾝｾﾙ comes.
  fs::create_directory(Site() + "/many");
  for (int i = 0; i < 3000; ++i) WriteFile("site/many/p" + std::to_string(i) + ".jsp", std::string(4000, 'x') + "\xf8\x9f");
  const std::string target = Scratch() + "/export";
  ThenExport(Site(), target, false);
  // ｷｬﾝｾﾙ once the export has written some of the pages.
  dialogs.Then([&target](wxDialog*) {
    EXPECT_TRUE(RunUntil([&target] { return fs::exists(target + "/many/p100.html"); }, 30000));
    return static_cast<int>(wxID_CANCEL);
  });
  dialogs.ThenReturn(wxID_OK);
  SendCommand(ID_FILE_EXPORT_SITE);
  ASSERT_TRUE(dialogs.AllAnswered());
  ASSERT_EQ(dialogs.records.size(), 3u);
  EXPECT_TRUE(dialogs.records[2].message.StartsWith(wxString::FromUTF8("書き出しを中止しました。"))) << dialogs.records[2].message;
  std::size_t pages = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
    if (entry.path().parent_path().filename() != "many") continue;
    ++pages;
    EXPECT_EQ(ReadAll(entry.path().string()).size(), 4000 + std::string("<img src=\"../img/1.gif\" alt=\"太陽\" width=\"14\" height=\"14\">").size() +
                                                         std::string("<meta charset=\"UTF-8\">").size())
        << entry.path();
  }
  EXPECT_GT(pages, 0u);
  EXPECT_LT(pages, 3000u);
  EXPECT_NE(ReadAll(target + "/export-report.txt").find("書き出しを中止しました"), std::string::npos);
}

}  // namespace
}  // namespace velmora::test
