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

TEST(RecoveryFileTest, WhatIsNotTheUsersOwnIsNeitherOfferedNorRemoved) {
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  const PrivateFolder opened = PrivateFolder::Open(directory);
  const std::string outside = folder / "outside.recovery";
  std::ofstream(outside) << FormatRecoveryFile(RecoveredPage{"/planted.jsp", {}, "planted", ""});
  fs::create_symlink(outside, directory + "/linked.recovery");
  fs::create_symlink(outside, directory + "/linked.lock");
  std::set<std::string> planted = {"linked.recovery", "linked.lock"};
  if (geteuid() == 0) {
    fs::copy_file(outside, directory + "/theirs.recovery");
    ASSERT_EQ(chown((directory + "/theirs.recovery").c_str(), 65534, 65534), 0);
    planted.insert("theirs.recovery");
  }
  EXPECT_TRUE(AbandonedRecovery::Find(opened).empty());
  EXPECT_EQ(Names(directory), planted);
}

}  // namespace
}  // namespace velmora::recovery
