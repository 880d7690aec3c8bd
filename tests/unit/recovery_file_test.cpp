// Recovery files: their content, the slot of a running instance, and what a later start finds of
// instances that ended without saving.
#include "platform/RecoveryFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace velmora::recovery {
namespace {

namespace fs = std::filesystem;

constexpr auto kUserOnly = fs::perms::owner_read | fs::perms::owner_write;

std::set<std::string> Names(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

RecoveredPage AwkwardPage() {
  RecoveredPage page;
  page.pagePath = "/home/u/site/a b\nc.jsp";
  page.stamp = FileStamp{2049, 1234567, 42, {1700000000, 123456789}};
  page.bytes = std::string("<p>\0a\nb\rc\r\n\x85\x40\x81", 14);
  return page;
}

TEST(RecoveryFileTest, EveryPageComesBackFromItsFileAsItWas) {
  RecoveredPage withText = AwkwardPage();
  withText.bytes = "x?y";
  withText.text = "x\xf0\x9f\x98\x80y";
  const RecoveredPage pages[] = {AwkwardPage(), RecoveredPage{}, withText,
                                 RecoveredPage{"/p.jsp", std::nullopt, std::string(1000, '\n'), ""}};
  for (const RecoveredPage& page : pages) {
    const std::string content = FormatRecoveryFile(page);
    EXPECT_TRUE(content.ends_with(page.bytes)) << "the page's bytes come last, as they are";
    EXPECT_EQ(ParseRecoveryFile(content), page) << content;
  }
}

TEST(RecoveryFileTest, AnythingButAWholeRecoveryFileIsRefused) {
  const std::string content = FormatRecoveryFile(AwkwardPage());
  for (std::size_t length = 0; length < content.size(); ++length)
    EXPECT_EQ(ParseRecoveryFile(content.substr(0, length)), std::nullopt) << length;
  for (const std::string& bad : {content + "x", "velmora" + content.substr(7), std::string("<p>page</p>"),
                                 content.substr(0, content.find("path")) + "path -1\n\npage 0\n",
                                 content.substr(0, content.find("path")) + "path 0\n\nother 0\n\npage 0\n"})
    EXPECT_EQ(ParseRecoveryFile(bad), std::nullopt) << bad;
}

TEST(RecoveryFileTest, TheRecordOfASaveInPlaceComesBackAsItWasAndNothingElseDoes) {
  const SaveInPlaceRecord record{"/home/u/site/a b\nc.jsp", "/home/u/site/.a b\nc.jsp.0123456789.tmp"};
  const std::string content = FormatSaveInPlaceRecord(record);
  EXPECT_EQ(ParseSaveInPlaceRecord(content), record);
  for (std::size_t length = 0; length < content.size(); ++length)
    EXPECT_EQ(ParseSaveInPlaceRecord(content.substr(0, length)), std::nullopt) << length;
  EXPECT_EQ(ParseSaveInPlaceRecord(content + "x"), std::nullopt);
  EXPECT_EQ(ParseSaveInPlaceRecord(FormatSaveInPlaceRecord({"/p.jsp", ""})), std::nullopt);
  EXPECT_EQ(ParseSaveInPlaceRecord(FormatRecoveryFile(AwkwardPage())), std::nullopt);
}

TEST(RecoveryFileTest, TheDirectoryFollowsTheStateHomeUnderTheProgramsOwnName) {
  {
    ScopedEnvironment state("XDG_STATE_HOME", "/state");
    ScopedEnvironment home("HOME", "/home/u");
    EXPECT_EQ(RecoveryDirectory(), "/state/velmora");
  }
  for (const char* state : {static_cast<const char*>(nullptr), "", "relative/state"}) {
    ScopedEnvironment unset("XDG_STATE_HOME", state);
    ScopedEnvironment home("HOME", "/home/u");
    EXPECT_EQ(RecoveryDirectory(), "/home/u/.local/state/velmora");
  }
  ScopedEnvironment unset("XDG_STATE_HOME", nullptr);
  ScopedEnvironment home("HOME", nullptr);
  EXPECT_EQ(RecoveryDirectory(), "");
}

TEST(RecoveryFileTest, ASlotWritesForTheUserAloneAndLeavesOnlyWhatMatters) {
  ScratchFolder folder;
  const std::string directory = folder / "state/velmora";
  const mode_t umaskBefore = umask(022);
  std::optional<RecoverySlot> slot = RecoverySlot::Create(PrivateFolder::Open(directory));
  ASSERT_TRUE(slot);
  EXPECT_EQ(fs::status(directory).permissions(), fs::perms::owner_all);
  ASSERT_EQ(slot->Write(AwkwardPage()), FileError::None);
  umask(umaskBefore);
  EXPECT_EQ(fs::status(slot->FilePath()).permissions(), kUserOnly);
  EXPECT_EQ(ParseRecoveryFile(test::ReadAll(slot->FilePath())), AwkwardPage());
  EXPECT_EQ(Names(directory).size(), 2u) << "the lock and the recovery file";
  EXPECT_TRUE(AbandonedRecovery::Find(PrivateFolder::Open(directory)).empty()) << "this instance still runs";

  // Gone with the slot while nothing is left to recover; kept (with its lock file) otherwise.
  slot->RemoveFile();
  slot.reset();
  EXPECT_TRUE(Names(directory).empty());
  slot = RecoverySlot::Create(PrivateFolder::Open(directory));
  ASSERT_EQ(slot->Write(AwkwardPage()), FileError::None);
  const std::string kept = slot->FilePath();
  slot.reset();
  EXPECT_EQ(Names(directory).size(), 2u);
  const std::vector<AbandonedRecovery> found = AbandonedRecovery::Find(PrivateFolder::Open(directory));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].FilePath(), kept);
}

// A child process makes a slot, writes `page` when given, and ends without cleaning up, as a
// killed instance does.
void RunAndDie(const std::string& directory, const std::optional<RecoveredPage>& page) {
  const pid_t child = fork();
  if (child == 0) {
    auto* slot = new std::optional<RecoverySlot>(RecoverySlot::Create(PrivateFolder::Open(directory)));  // never freed
    if (!*slot || (page && (*slot)->Write(*page) != FileError::None)) _exit(1);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(RecoveryFileTest, AStartFindsWhatEndedInstancesLeftNewestFirstAndNothingOfLiveOnes) {
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  std::optional<RecoverySlot> live = RecoverySlot::Create(PrivateFolder::Open(directory));
  ASSERT_EQ(live->Write(AwkwardPage()), FileError::None);
  RecoveredPage older{"/older.jsp", std::nullopt, "old", ""};
  RecoveredPage newer{"/newer.jsp", std::nullopt, "new", ""};
  RunAndDie(directory, older);
  for (const std::string& name : Names(directory)) {
    const std::string path = directory + "/" + name;
    if (name.ends_with(".recovery") && path != live->FilePath()) {
      const utimbuf anHourAgo{time(nullptr) - 3600, time(nullptr) - 3600};
      utime(path.c_str(), &anHourAgo);
    }
  }
  RunAndDie(directory, newer);
  RunAndDie(directory, std::nullopt);  // ended with nothing to recover: only its lock file
  std::ofstream(directory + "/broken.recovery") << "not a recovery file";
  std::ofstream(directory + "/nolock.recovery") << FormatRecoveryFile(RecoveredPage{"/nolock.jsp", {}, "x", ""});
  const std::size_t before = Names(directory).size();

  std::vector<AbandonedRecovery> found = AbandonedRecovery::Find(PrivateFolder::Open(directory));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2].Page(), older);
  EXPECT_TRUE(found[0].Page() == newer || found[1].Page() == newer);
  EXPECT_EQ(Names(directory).size(), before - 1) << "the lock file left alone is removed";
  // While one start holds them, another finds none of them.
  EXPECT_EQ(AbandonedRecovery::Find(PrivateFolder::Open(directory)).size(), 1u) << "only the one without a lock file";
  for (AbandonedRecovery& recovery : found) recovery.Discard();
  EXPECT_EQ(Names(directory), (std::set<std::string>{fs::path(live->FilePath()).filename().string(),
                                                      fs::path(live->FilePath()).replace_extension(".lock").filename().string(),
                                                      "broken.recovery"}));
}

// The file whose first write ends the process, as a kill there would.
ino_t g_fileToDieAt = 0;

ssize_t DieAtTheFirstWriteIntoThePage(int fd, const void* data, std::size_t size) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && info.st_ino == g_fileToDieAt) _exit(0);
  return ::write(fd, data, size);
}

// A child process saves `text` into `page` (a page with two names) through its slot and dies at
// the first write into the page itself.
void SaveInPlaceAndDie(const std::string& directory, const std::string& page, const std::string& text) {
  const pid_t child = fork();
  if (child == 0) {
    auto* slot = new std::optional<RecoverySlot>(RecoverySlot::Create(PrivateFolder::Open(directory)));  // never freed
    struct stat info {};
    stat(page.c_str(), &info);
    g_fileToDieAt = info.st_ino;
    test_hooks::SetWriteFunctionForTesting(DieAtTheFirstWriteIntoThePage);
    SaveFile(page, text, 0666, &**slot);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not reach the page";
}

TEST(RecoveryFileTest, ASaveInPlaceCutShortIsFoundAndFinishedAtTheNextStart) {
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  const std::string page = folder / "page.jsp";
  test::WriteAll(page, "the old text of the page");
  ASSERT_EQ(link(page.c_str(), (folder / "other-name.jsp").c_str()), 0);
  SaveInPlaceAndDie(directory, page, "new");
  const PrivateFolder opened = PrivateFolder::Open(directory);
  std::vector<UnfinishedSave> found = UnfinishedSave::Find(opened);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].PagePath(), page);
  EXPECT_EQ(found[0].NewText(), "new");
  EXPECT_TRUE(UnfinishedSave::Find(opened).empty()) << "held by this start";
  EXPECT_TRUE(AbandonedRecovery::Find(opened).empty());

  std::optional<RecoverySlot> mine = RecoverySlot::Create(opened);
  ASSERT_EQ(found[0].Complete(&*mine).error, FileError::None);
  EXPECT_EQ(test::ReadAll(page), "new");
  EXPECT_EQ(test::ReadAll(folder / "other-name.jsp"), "new");
  found.clear();
  mine.reset();
  EXPECT_TRUE(Names(directory).empty()) << "the record, its lock and this start's slot are gone";
  EXPECT_EQ(Names(folder.GetPath()), (std::set<std::string>{"velmora", "page.jsp", "other-name.jsp"}))
      << "the copy is gone";
}

TEST(RecoveryFileTest, ASaveIsNotFinishedThroughALinkPutInThePagesPlace) {
  // Found: a neighbour who could write the site's folder replaced a page whose save was cut short
  // by a link to a file of the user's, and 完了 wrote the page's text into that file.
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  const std::string page = folder / "page.jsp";
  test::WriteAll(page, "the old text of the page");
  ASSERT_EQ(link(page.c_str(), (folder / "other-name.jsp").c_str()), 0);
  SaveInPlaceAndDie(directory, page, "new");
  const std::string victim = folder / "victim";
  test::WriteAll(victim, "the user's own file");
  fs::remove(page);
  fs::create_symlink(victim, page);
  const PrivateFolder opened = PrivateFolder::Open(directory);
  {
    std::vector<UnfinishedSave> found = UnfinishedSave::Find(opened);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Complete(nullptr).error, FileError::AccessDenied);
  }
  EXPECT_EQ(test::ReadAll(victim), "the user's own file");
  EXPECT_EQ(UnfinishedSave::Find(opened).size(), 1u) << "kept for the next start";
}

TEST(RecoveryFileTest, ARecordWhoseSaveGotFarEnoughOrWhoseCopyIsNotOursIsNotOffered) {
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  const std::string page = folder / "page.jsp";
  auto unfinished = [&](const std::string& text) {
    test::WriteAll(page, "old");
    fs::remove(folder / "other-name.jsp");
    fs::create_hard_link(page, folder / "other-name.jsp");
    SaveInPlaceAndDie(directory, page, text);
    for (const std::string& name : Names(folder.GetPath()))
      if (name.ends_with(".tmp")) return folder / name;
    return std::string();
  };
  // The copy is gone: the save had finished the page.
  fs::remove(unfinished("gone"));
  // The page holds exactly the new text: only the copy's removal was left.
  const std::string copy = unfinished("done");
  test::WriteAll(page, "done");
  EXPECT_TRUE(UnfinishedSave::Find(PrivateFolder::Open(directory)).empty());
  EXPECT_TRUE(Names(directory).empty());
  EXPECT_FALSE(fs::exists(copy));

  // A copy that is a link now is nobody's text to write into the page.
  const std::string linked = unfinished("linked");
  fs::remove(linked);
  test::WriteAll(folder / "elsewhere", "not the new text");
  fs::create_symlink(folder / "elsewhere", linked);
  EXPECT_TRUE(UnfinishedSave::Find(PrivateFolder::Open(directory)).empty());
  EXPECT_EQ(Names(directory).size(), 2u) << "the record and its lock stay";
}

TEST(RecoveryFileTest, WhatIsNotTheUsersOwnIsNeitherOfferedNorRemoved) {
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  const PrivateFolder opened = PrivateFolder::Open(directory);
  const std::string outside = folder / "outside.recovery";
  std::ofstream(outside) << FormatRecoveryFile(RecoveredPage{"/planted.jsp", {}, "planted", ""});
  fs::create_symlink(outside, directory + "/linked.recovery");
  fs::create_symlink(outside, directory + "/linked.lock");
  // The user's own, but not of the program's writing: a second name of another file, and a file
  // others may write (both could be planted while the folder let others in).
  fs::create_hard_link(outside, directory + "/second-name.recovery");
  fs::copy_file(outside, directory + "/wide.recovery");
  fs::permissions(directory + "/wide.recovery", kUserOnly | fs::perms::others_write);
  std::set<std::string> planted = {"linked.recovery", "linked.lock", "second-name.recovery", "wide.recovery"};
  if (geteuid() == 0) {
    fs::copy_file(outside, directory + "/theirs.recovery");
    ASSERT_EQ(chown((directory + "/theirs.recovery").c_str(), 65534, 65534), 0);
    planted.insert("theirs.recovery");
  }
  EXPECT_TRUE(AbandonedRecovery::Find(opened).empty());
  EXPECT_EQ(Names(directory), planted);
}

TEST(RecoveryFileTest, ARecordNoSaveWroteIsNeitherOfferedNorRemoved) {
  // Found: a neighbour who could write the state folder before it was narrowed linked a second
  // name of a user's file that they could write, holding a record whose copy was the user's
  // secret and whose page was theirs to read; 完了 wrote the secret into the page. A record whose
  // page and copy were one file of the user's had it removed at start without a word.
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  const PrivateFolder opened = PrivateFolder::Open(directory);
  const std::string page = folder / "public.jsp";
  const std::string copy = folder / ".public.jsp.0123456789.tmp";
  const std::string secret = folder / "secret";
  for (const std::string& path : {copy, secret}) {
    test::WriteAll(path, "the user's own text");
    fs::permissions(path, kUserOnly);
  }
  const std::string secretAsCopy = folder / ".public.jsp.9876543210.tmp";
  fs::create_hard_link(secret, secretAsCopy);
  auto plant = [&](const std::string& name, const std::string& copyPath, fs::perms mode,
                   const std::string& pagePath = std::string()) {
    test::WriteAll(directory + "/" + name, FormatSaveInPlaceRecord({pagePath.empty() ? page : pagePath, copyPath}));
    fs::permissions(directory + "/" + name, mode);
  };
  plant("wide.saving", copy, kUserOnly | fs::perms::group_write);
  plant("any-copy.saving", secret, kUserOnly);
  plant("copy-elsewhere.saving", directory + "/.public.jsp.0123456789.tmp", kUserOnly);
  plant("linked-copy.saving", secretAsCopy, kUserOnly);
  plant("itself.saving", secret, kUserOnly, secret);
  test::WriteAll(folder / "shared", FormatSaveInPlaceRecord({page, copy}));
  fs::permissions(folder / "shared", kUserOnly);
  fs::create_hard_link(folder / "shared", directory + "/second-name.saving");
  const std::set<std::string> planted = Names(directory);

  EXPECT_TRUE(UnfinishedSave::Find(opened).empty());
  EXPECT_EQ(Names(directory), planted);
  EXPECT_FALSE(fs::exists(page));
  EXPECT_EQ(test::ReadAll(secret), "the user's own text");
  EXPECT_TRUE(fs::exists(copy) && fs::exists(secretAsCopy));

  // The record of a save of the user's, beside them, is offered.
  plant("0123456789abcdef.saving", copy, kUserOnly);
  const std::vector<UnfinishedSave> found = UnfinishedSave::Find(opened);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].NewText(), "the user's own text");
}

}  // namespace
}  // namespace velmora::recovery
