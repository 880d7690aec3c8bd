// The recent-file list in the File menu and in the profile.
#include "ui/document/RecentFileHistory.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/menu.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "res/CommandIds.h"
#include "res/resource.h"
#include "settings/Profile.h"
#include "ui/resources/ResourceUi.h"

namespace {

// Base of the recent-file ids in wx numbering. The histories take it as their first id and
// RecentItems subtracts it, so the expected strings start with a place counted from 0 whatever the
// real id is.
const int kFirst = velmora::res::CommandToWxId(ID_FILE_MRU_FILE1);

// The File menu's items from the first recent-file place to the next separator.
std::vector<std::string> RecentItems(wxMenu* menu) {
  std::vector<std::string> items;
  size_t position = 0;
  // With no item at the first place the result is an empty list, so a test fails on its comparison
  // instead of reading items from position 0.
  if (!menu->FindChildItem(kFirst, &position)) return items;
  for (size_t i = position; i < menu->GetMenuItemCount(); ++i) {
    wxMenuItem* item = menu->FindItemByPosition(i);
    if (item->IsSeparator()) break;
    // Each entry reads "place label" or "place grayed label", such as "1 &2 R&&D.jsp". The label
    // keeps its ampersands, so both the digit mnemonic and the doubling of a literal & can be
    // compared.
    items.push_back(std::to_string(item->GetId() - kFirst) + (item->IsEnabled() ? " " : " grayed ") +
                    item->GetItemLabel().utf8_string());
  }
  return items;
}

class RecentFileHistoryTest : public testing::Test {
 protected:
  // The history works on the menu of a real menu bar. m_bar owns that menu, and m_history is
  // declared last so that it is destroyed before the menu it uses.
  void SetUp() override {
    m_bar.reset(velmora::ui::CreateMainMenuBar());
    m_file = m_bar->GetMenu(0);
    m_history.UseMenu(m_file);
  }

  std::unique_ptr<wxMenuBar> m_bar;
  wxMenu* m_file = nullptr;
  velmora::ui::RecentFileHistory m_history{6, kFirst};
};

TEST_F(RecentFileHistoryTest, TheMenuShowsTheListInPlaceOfThePlaceholder) {
  EXPECT_EQ(RecentItems(m_file), (std::vector<std::string>{"0 grayed 最近使ったﾌｧｲﾙ"}));

  // The working directory belongs to the whole process, so it is put back below. While it is /tmp,
  // the file there is expected under its bare name and the others with their full paths.
  const wxString oldCwd = wxGetCwd();
  ASSERT_TRUE(wxSetWorkingDirectory("/tmp"));
  // Six places take seven files, so p1 drops out, and R&D.jsp then pushes out p2. P5 matches p5
  // despite its case and moves to the top without costing another entry: P5, R&D, p7, p6, p4, p3.
  for (int i = 1; i <= 7; ++i) m_history.AddFileToHistory(wxString::Format("/srv/site/p%d.jsp", i));
  m_history.AddFileToHistory("/tmp/R&D.jsp");
  m_history.AddFileToHistory("/SRV/SITE/P5.jsp");  // moves, with the new spelling
  EXPECT_EQ(RecentItems(m_file), (std::vector<std::string>{
                                    "0 &1 /SRV/SITE/P5.jsp", "1 &2 R&&D.jsp", "2 &3 /srv/site/p7.jsp",
                                    "3 &4 /srv/site/p6.jsp", "4 &5 /srv/site/p4.jsp", "5 &6 /srv/site/p3.jsp"}));
  EXPECT_EQ(m_history.GetCount(), 6u);
  // The stored path stays complete and unescaped; just the menu label is shortened and has its &
  // doubled.
  EXPECT_EQ(m_history.GetHistoryFile(1), "/tmp/R&D.jsp");
  wxSetWorkingDirectory(oldCwd);

  // Entries that fail to open leave the list; the last one gone brings the placeholder back.
  m_history.RemoveFileFromHistory(1);
  EXPECT_EQ(RecentItems(m_file).size(), 5u);
  // The entries behind the removed one move up and are numbered anew: p7 goes from "2 &3" to "1
  // &2".
  EXPECT_EQ(RecentItems(m_file)[1], "1 &2 /srv/site/p7.jsp");
  while (m_history.GetCount() > 0) m_history.RemoveFileFromHistory(0);
  EXPECT_EQ(RecentItems(m_file), (std::vector<std::string>{"0 grayed 最近使ったﾌｧｲﾙ"}));
}

TEST_F(RecentFileHistoryTest, TheProfileKeepsTheListLatestFirst) {
  // The process id in the name keeps test runs at the same time from sharing a profile.
  const auto path = std::filesystem::temp_directory_path() / ("velmora-mru-" + std::to_string(getpid()) + ".conf");
  velmora::profile::ProfileFile profile(path.string());
  ASSERT_TRUE(profile.WriteString("Recent File List", "File1", "/old/a.jsp"));
  ASSERT_TRUE(profile.WriteString("Recent File List", "File2", "/old/b.jsp"));
  // An entry after a gap and past the six places: it must not be loaded, and saving must clear it
  // away.
  ASSERT_TRUE(profile.WriteString("Recent File List", "File9", "/old/stale.jsp"));
  ASSERT_TRUE(profile.WriteString("Setting", "UseGifEmoji", "1"));

  m_history.Load(profile);
  EXPECT_EQ(RecentItems(m_file), (std::vector<std::string>{"0 &1 /old/a.jsp", "1 &2 /old/b.jsp"}));
  m_history.AddFileToHistory("/new/c.jsp");
  ASSERT_TRUE(m_history.Save(profile));
  // Comparing the whole section, not single keys, also proves that File9 is gone.
  EXPECT_EQ(profile.ReadSection("Recent File List"),
            (std::vector<velmora::profile::ProfileEntry>{
                {"File1", "/new/c.jsp"}, {"File2", "/old/a.jsp"}, {"File3", "/old/b.jsp"}}));
  EXPECT_EQ(profile.ReadString("Setting", "UseGifEmoji"), "1");
  profile.Remove();
}

TEST_F(RecentFileHistoryTest, TwoInstancesExitingOneAfterTheOtherKeepEachOthersPages) {
  const auto path = std::filesystem::temp_directory_path() / ("velmora-mru2-" + std::to_string(getpid()) + ".conf");
  velmora::profile::ProfileFile profile(path.string());
  ASSERT_TRUE(profile.WriteString("Recent File List", "File1", "/old/a.jsp"));
  ASSERT_TRUE(profile.WriteString("Recent File List", "File2", "/old/gone.jsp"));

  velmora::ui::RecentFileHistory first(6, kFirst);
  velmora::ui::RecentFileHistory second(6, kFirst);
  first.Load(profile);
  second.Load(profile);
  first.AddFileToHistory("/first/page.jsp");
  second.AddFileToHistory("/second/page.jsp");
  // After the page was added on top, the second list is page, a, gone, which makes index 2 the
  // entry to drop.
  second.RemoveFileFromHistory(2);  // /old/gone.jsp failed to open in the second instance
  ASSERT_TRUE(second.Save(profile));
  // The first instance still lists gone.jsp from its own load. Saving last, it must put its new
  // page on top, keep the second's page and not bring back the entry the second removed.
  ASSERT_TRUE(first.Save(profile));
  EXPECT_EQ(profile.ReadSection("Recent File List"),
            (std::vector<velmora::profile::ProfileEntry>{
                {"File1", "/first/page.jsp"}, {"File2", "/second/page.jsp"}, {"File3", "/old/a.jsp"}}));
  profile.Remove();
}

}  // namespace
