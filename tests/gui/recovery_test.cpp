// Unsaved text survives a crash: the modified page in this instance's recovery file at each tick,
// the file gone once the page is saved or its changes dropped or the program ends normally, and
// at start the unsaved pages of instances that ended offered back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "platform/RecoveryFile.h"
#include "res/resource.h"
#include "ui/document/PageRecovery.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using Open = ui::PageDocManager::OpenResult;
using recovery::RecoveredPage;

const std::string kAwkwardBytes("<p>\0a\nb\rc\r\n\x85\x40|\x81", 16);

class RecoveryTest : public WindowTest {
 protected:
  std::string StateDirectory() const { return Scratch() + "/state/velmora"; }

  void Tick() {
    wxTimerEvent tick(frame->GetLivePreview().GetTimer());
    frame->GetEventHandler()->ProcessEvent(tick);
  }

  std::optional<RecoveredPage> Kept(const std::string& path) const { return recovery::ParseRecoveryFile(ReadFile(path)); }

  // A recovery file as an instance that has ended leaves it; its path.
  std::string LeaveAbandoned(const RecoveredPage& page) {
    std::optional<recovery::RecoverySlot> slot = recovery::RecoverySlot::Create(PrivateFolder::Open(StateDirectory()));
    EXPECT_EQ(slot->Write(page), FileError::None);
    return slot->FilePath();
  }

  // Answers the recovery dialog with the button `id` (wxID_CANCEL for "later").
  void ThenAnswer(int id, const char* title = "保存されていない変更") {
    dialogs.Then([id, title](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8(title));
      return id;
    });
  }
  void ThenAnswerUnfinishedSave(int id) { ThenAnswer(id, "保存が途中で終わりました"); }

  // What a save into page.jsp (a page with two names) leaves when its instance is killed once
  // the page holds the start of the new text and the rest of the old one: the hidden copy with all
  // of the new text, the record of the save and, since the page was modified, its recovery file.
  // The page's path.
  std::string LeaveUnfinishedSave(const std::string& newText) {
    const std::string page = WriteFile("page.jsp", "the old text of the page");
    fs::create_hard_link(page, Scratch() + "/other-name.jsp");
    const std::string copy = WriteFile(".page.jsp.0123456789.tmp", newText);
    std::optional<recovery::RecoverySlot> slot = recovery::RecoverySlot::Create(PrivateFolder::Open(StateDirectory()));
    EXPECT_EQ(slot->Write({page, ReadFileStamp(page), newText, ""}), FileError::None);
    slot->Begin(page, copy);
    WriteFile("page.jsp", newText.substr(0, 3) + "old text of the page");
    return page;
  }
};

TEST_F(RecoveryTest, TheModifiedPageIsKeptExactlyAtTheNextTickAndGoesWhenSaved) {
  const std::string path = WriteFile("page.jsp", kAwkwardBytes);
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  const std::string kept = keeper.FilePath();
  ASSERT_FALSE(kept.empty());
  Tick();
  EXPECT_FALSE(fs::exists(kept)) << "nothing while the page is as saved";

  Type("marker");
  Tick();
  std::optional<RecoveredPage> page = Kept(kept);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->pagePath, path);
  EXPECT_EQ(page->bytes, "marker" + kAwkwardBytes);
  EXPECT_EQ(page->stamp, Page()->GetFileStamp());
  EXPECT_EQ(page->text, "");
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // A tick without a change writes nothing.
  struct stat before {};
  struct stat after {};
  stat(kept.c_str(), &before);
  Tick();
  stat(kept.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);

  Type("2");
  Tick();
  EXPECT_EQ(Kept(kept)->bytes, "marker2" + kAwkwardBytes);
  SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "marker2" + kAwkwardBytes);
  EXPECT_FALSE(fs::exists(kept)) << "gone with the save, not a tick later";
}

TEST_F(RecoveryTest, DroppingTheChangesAtThePromptRemovesTheFile) {
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  Type("draft");
  Tick();
  ASSERT_TRUE(fs::exists(keeper.FilePath()));
  EXPECT_EQ(Kept(keeper.FilePath())->pagePath, "");
  dialogs.ThenReturn(wxID_CANCEL);
  manager->FileNew();
  EXPECT_TRUE(fs::exists(keeper.FilePath())) << "the prompt cancelled: the text is still unsaved";
  dialogs.ThenReturn(wxID_NO);
  manager->FileNew();
  EXPECT_FALSE(fs::exists(keeper.FilePath()));
}

TEST_F(RecoveryTest, TextThatThePagesBytesCannotHoldIsKeptAsTheEditorHoldsIt) {
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  Type(wxString::FromUTF8("a\xf0\x9f\x98\x80"));
  Tick();
  EXPECT_EQ(Kept(keeper.FilePath())->bytes, "a?");
  EXPECT_EQ(Kept(keeper.FilePath())->text, "a\xf0\x9f\x98\x80");
}

TEST_F(RecoveryTest, ANormalEndRemovesTheFileAndAnEndBySignalKeepsItForTheNextStart) {
  std::string kept;
  {
    ui::PageRecovery keeper(frame, manager, StateDirectory());
    kept = keeper.FilePath();
    Type("typed");
    Tick();
    ASSERT_TRUE(fs::exists(kept));
  }
  EXPECT_FALSE(fs::exists(kept));
  {
    ui::PageRecovery keeper(frame, manager, StateDirectory());
    kept = keeper.FilePath();
    Type(" more");
    // Written at once, before any tick; the page closed without asking keeps it.
    keeper.KeepForNextStart();
    Page()->Modify(false);
    ASSERT_TRUE(fs::exists(kept));
  }
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_EQ(Kept(kept)->bytes, "typed more");
  const std::vector<recovery::AbandonedRecovery> found = recovery::AbandonedRecovery::Find(PrivateFolder::Open(StateDirectory()));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].FilePath(), kept);
}

TEST_F(RecoveryTest, RestoringPutsTheTextBackIntoItsPageAsOneChangeAndAsksBeforeOverwritingANewerFile) {
  const std::string path = WriteFile("page.jsp", "as saved");
  const std::string abandoned = LeaveAbandoned({path, ReadFileStamp(path), kAwkwardBytes, ""});
  WriteFile("page.jsp", "changed since by another program");
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  ThenAnswer(IDC_RECOVERY_RESTORE);
  keeper.OfferAbandoned();
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(Page()->GetPath(), wxString::FromUTF8(path));
  EXPECT_EQ(PageBytes(Editor()), kAwkwardBytes);
  EXPECT_TRUE(Page()->IsModified());
  // Taken over: in this instance's file before the old one goes.
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_EQ(Kept(keeper.FilePath())->bytes, kAwkwardBytes);
  EXPECT_EQ(ReadFile(path), "changed since by another program");

  dialogs.ThenReturn(wxID_YES);  // the file changed since the text was kept: overwrite?
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 2u);
  EXPECT_TRUE(dialogs.records[1].message.Contains(wxString::FromUTF8("ほかのﾌﾟﾛｸﾞﾗﾑで変更されています")));
  EXPECT_EQ(ReadFile(path), kAwkwardBytes);
  EXPECT_FALSE(fs::exists(keeper.FilePath()));

  // One step back gives the file as it was on disk.
  SendCommand(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(Editor()), "changed since by another program");
}

TEST_F(RecoveryTest, OpeningAsANewPageLeavesTheFileAlone) {
  const std::string path = WriteFile("page.jsp", "as saved");
  const std::string abandoned = LeaveAbandoned({path, ReadFileStamp(path), "unsaved", ""});
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  ThenAnswer(IDC_RECOVERY_OPEN_NEW);
  keeper.OfferAbandoned();
  EXPECT_EQ(Page()->GetPath(), "");
  EXPECT_EQ(Page()->GetTitle(), wxString::FromUTF8("無題"));
  EXPECT_EQ(PageBytes(Editor()), "unsaved");
  EXPECT_TRUE(Page()->IsModified());
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_EQ(ReadFile(path), "as saved");
}

TEST_F(RecoveryTest, DiscardGoesOnToTheNextLaterKeepsItAndLiveInstancesAreNotAsked) {
  const std::string first = LeaveAbandoned({"", std::nullopt, "one", ""});
  const std::string second = LeaveAbandoned({"", std::nullopt, "two", ""});
  std::optional<recovery::RecoverySlot> live = recovery::RecoverySlot::Create(PrivateFolder::Open(StateDirectory()));
  ASSERT_EQ(live->Write({"", std::nullopt, "live", ""}), FileError::None);
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  ThenAnswer(IDC_RECOVERY_DISCARD);
  ThenAnswer(wxID_CANCEL);
  keeper.OfferAbandoned();
  ASSERT_EQ(dialogs.records.size(), 2u);
  EXPECT_NE(fs::exists(first), fs::exists(second)) << "one discarded, the other put off";
  EXPECT_TRUE(fs::exists(live->FilePath()));
  EXPECT_EQ(PageBytes(Editor()), "");
  EXPECT_FALSE(Page()->IsModified());
  // The one put off is offered again; the live instance's never.
  ThenAnswer(wxID_CANCEL);
  keeper.OfferAbandoned();
  EXPECT_EQ(dialogs.records.size(), 3u);
}

TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsToldOnce) {
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  // Nothing can replace a directory, not even root.
  fs::create_directories(keeper.FilePath());
  Type("x");
  dialogs.ThenReturn(wxID_OK);
  Tick();
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_TRUE(dialogs.records[0].message.StartsWith(
      wxString::FromUTF8("保存されていない変更の控えを " + keeper.FilePath() + " に書き込めません。")))
      << dialogs.records[0].message;
  Type("y");
  Tick();
  EXPECT_EQ(dialogs.records.size(), 1u);
  fs::remove(keeper.FilePath());
}

// Found: killed at the truncate after the copy, a save in place left the page holding its new
// text followed by the old one's tail, and nothing told the user that all of the new text was
// still in the hidden copy.
TEST_F(RecoveryTest, FinishingAnUnfinishedSaveWritesItsTextIntoThePageAndShowsItThere) {
  const std::string page = LeaveUnfinishedSave("new text");
  ASSERT_EQ(manager->OpenPage(page), Open::Opened);  // the page given on the command line, as it is
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  dialogs.Then([](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("保存が途中で終わりました"));
    EXPECT_TRUE(dialog->FindWindow(IDC_UNFINISHED_SAVE_OPEN_NEW)->IsShown());
    return IDC_UNFINISHED_SAVE_COMPLETE;
  });
  keeper.OfferAbandoned();
  ASSERT_EQ(dialogs.records.size(), 1u) << "the copy kept before the save holds nothing more: not offered";
  EXPECT_EQ(ReadFile(page), "new text");
  EXPECT_EQ(ReadFile(Scratch() + "/other-name.jsp"), "new text");
  EXPECT_EQ(PageBytes(Editor()), "new text");
  EXPECT_FALSE(Page()->IsModified());
  EXPECT_FALSE(fs::exists(Scratch() + "/.page.jsp.0123456789.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(StateDirectory()), fs::directory_iterator()), 1)
      << "only this instance's lock";
}

TEST_F(RecoveryTest, AnUnfinishedSaveOpensAsANewPageOrWaitsForTheNextStart) {
  const std::string page = LeaveUnfinishedSave("new text");
  const std::string damaged = ReadFile(page);
  ui::PageRecovery keeper(frame, manager, StateDirectory());
  ThenAnswerUnfinishedSave(wxID_CANCEL);
  keeper.OfferAbandoned();
  ASSERT_EQ(dialogs.records.size(), 1u) << "put off, and the recovery file with it";
  EXPECT_EQ(ReadFile(page), damaged);
  ThenAnswerUnfinishedSave(IDC_UNFINISHED_SAVE_OPEN_NEW);
  keeper.OfferAbandoned();
  ASSERT_EQ(dialogs.records.size(), 2u);
  EXPECT_EQ(Page()->GetTitle(), wxString::FromUTF8("無題"));
  EXPECT_EQ(PageBytes(Editor()), "new text");
  EXPECT_TRUE(Page()->IsModified());
  EXPECT_EQ(Kept(keeper.FilePath())->bytes, "new text");
  EXPECT_EQ(ReadFile(page), damaged) << "the file stays as it is";
  EXPECT_FALSE(fs::exists(Scratch() + "/.page.jsp.0123456789.tmp"));
  // The page's recovery file waits for the next start; the save is offered no more.
  ThenAnswer(wxID_CANCEL);
  keeper.OfferAbandoned();
  EXPECT_EQ(dialogs.records.size(), 3u);
}

TEST_F(RecoveryTest, AStateFolderThatIsALinkIsNeitherWrittenNorReadAndTheUserIsToldWhyOnce) {
  // Another user's folder, with a recovery file planted for the page to be offered as ours.
  const std::string elsewhere = Scratch() + "/elsewhere";
  fs::create_directories(elsewhere);
  fs::permissions(elsewhere, fs::perms::all);
  const std::string planted = elsewhere + "/0000000000000001.recovery";
  const std::string plantedText = recovery::FormatRecoveryFile({WriteFile("page.jsp", "mine"), std::nullopt, "theirs", ""});
  WriteFile("elsewhere/0000000000000001.recovery", plantedText);
  fs::create_directories(Scratch() + "/state");
  fs::create_directory_symlink(elsewhere, StateDirectory());

  ui::PageRecovery keeper(frame, manager, StateDirectory());
  EXPECT_EQ(keeper.FilePath(), "");
  dialogs.ThenReturn(wxID_OK);
  keeper.OfferAbandoned();
  ASSERT_EQ(dialogs.records.size(), 1u) << "told, and nothing offered";
  EXPECT_TRUE(dialogs.records[0].message.StartsWith(
      wxString::FromUTF8("保存されていない変更の控えを置く " + StateDirectory() + " はｼﾝﾎﾞﾘｯｸ ﾘﾝｸです。")))
      << dialogs.records[0].message;
  Type("typed");
  Tick();
  Tick();
  EXPECT_EQ(dialogs.records.size(), 1u) << "once";
  EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms::all);
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
  EXPECT_EQ(ReadFile(planted), plantedText);
}

}  // namespace
}  // namespace velmora::test
