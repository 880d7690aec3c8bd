// The private folder that holds the recovery files. Found by a hostile neighbour: a state folder
// that anyone could write let them link a recovery file's name to any file of the user, which the
// next recovery write then replaced (keeping its mode 0666 and owner), and plant recovery files
// that were offered as the user's own.
#include "platform/PrivateFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileLock.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kAnotherUser = 65534;

// Uses lstat, so a symbolic link reports its own mode and not its target's. The mask drops the
// file type but keeps the set-uid, set-gid and sticky bits, so comparing with 0700 also shows that
// none of those is set.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Gives `path` (not what it links to) to another user; only root can.
bool GiveToAnotherUser(const std::string& path) { return geteuid() == 0 && lchown(path.c_str(), kAnotherUser, kAnotherUser) == 0; }

// Covers both ways to a 0700 folder: Open makes the path where nothing stands, and it tightens a
// folder of the user's that is already there.
TEST(PrivateFolderTest, AFolderOfOursIsMadeOrNarrowedToTheUserAlone) {
  ScratchFolder scratch;
  // Neither "state" nor "deep" exists yet, so Open has to make the parents as well as the last
  // folder.
  const std::string made = scratch / "state/deep/velmora";
  const PrivateFolder fresh = PrivateFolder::Open(made);
  EXPECT_TRUE(fresh.IsOpen());
  EXPECT_EQ(fresh.Refusal(), FolderRefusal::None);
  EXPECT_EQ(ModeOf(made), 0700u);
  EXPECT_EQ(ModeOf(scratch / "state"), 0700u) << "the parents it makes are the user's alone too";

  const std::string wide = scratch / "wide";
  fs::create_directory(wide);
  // The mode that create_directory asks for is cut by the umask, so only an explicit chmod makes
  // sure that Open meets a folder open to everyone.
  chmod(wide.c_str(), 0777);
  EXPECT_TRUE(PrivateFolder::Open(wide).IsOpen());
  EXPECT_EQ(ModeOf(wide), 0700u);
}

TEST(PrivateFolderTest, ALinkSomethingElseOrAnotherUsersFolderIsRefusedAndLeftAsItIs) {
  ScratchFolder scratch;
  const std::string elsewhere = scratch / "elsewhere";
  fs::create_directory(elsewhere);
  // The link's target is a real folder with mode 0777. If Open followed the link, it would find
  // something it could narrow, and the mode check at the end would show it.
  chmod(elsewhere.c_str(), 0777);
  fs::create_directory_symlink(elsewhere, scratch / "link");
  test::WriteAll(scratch / "file", "not a folder");
  struct Case {
    std::string path;
    FolderRefusal refusal;
  };
  // A relative path and an empty one are refused as NotMade; neither is resolved against the
  // working directory.
  std::vector<Case> cases = {{scratch / "link", FolderRefusal::SymbolicLink},
                             {scratch / "file", FolderRefusal::NotAFolder},
                             {"relative/velmora", FolderRefusal::NotMade},
                             {"", FolderRefusal::NotMade}};
  const std::string theirs = scratch / "theirs";
  fs::create_directory(theirs);
  chmod(theirs.c_str(), 0777);
  // The ownership case joins the list only where the process may give files away, so without root
  // the test runs with the four cases above.
  if (GiveToAnotherUser(theirs)) cases.push_back({theirs, FolderRefusal::OtherOwner});
  for (const Case& c : cases) {
    const PrivateFolder folder = PrivateFolder::Open(c.path);
    EXPECT_FALSE(folder.IsOpen()) << c.path;
    EXPECT_EQ(folder.Refusal(), c.refusal) << c.path;
    EXPECT_TRUE(folder.Names().empty());
    // A refused folder still answers calls: it lists no names, and a write gives back an error.
    EXPECT_EQ(folder.WriteWhole("x.recovery", "text"), FileError::NotFound);
  }
  EXPECT_EQ(ModeOf(elsewhere), 0777u);
  EXPECT_TRUE(fs::is_empty(elsewhere));
  // Five cases mean that the folder really went to another user and was offered to Open, which
  // must not have changed its mode.
  if (cases.size() == 5) {
    EXPECT_EQ(ModeOf(theirs), 0777u);
  }
}

TEST(PrivateFolderTest, AWriteReplacesThePlantedNameAndNeverWhatItLinksTo) {
  ScratchFolder scratch;
  const std::string victim = scratch / "victim.txt";
  test::WriteAll(victim, "the victim's own text");
  chmod(victim.c_str(), 0666);
  const PrivateFolder folder = PrivateFolder::Open(scratch / "velmora");
  ASSERT_TRUE(folder.IsOpen());
  fs::create_symlink(victim, folder.PathOf("linked.recovery"));
  // A hard link is the victim's own inode under a second name, so a check for symbolic links would
  // not notice it. Only giving the name to a new file leaves the victim's text and its mode 0666
  // alone.
  ASSERT_EQ(link(victim.c_str(), folder.PathOf("hard.recovery").c_str()), 0);
  for (const std::string name : {"linked.recovery", "hard.recovery"}) {
    ASSERT_EQ(folder.WriteWhole(name, "unsaved text"), FileError::None) << name;
    EXPECT_EQ(test::ReadAll(victim), "the victim's own text") << name;
    EXPECT_EQ(ModeOf(folder.PathOf(name)), 0600u) << "nothing carried over from what had the name";
    EXPECT_TRUE(folder.HoldsOwnFile(name));
    EXPECT_EQ(folder.ReadOwnFile(name, 100).bytes, "unsaved text");
  }
  EXPECT_EQ(ModeOf(victim), 0666u);
  EXPECT_EQ(folder.Names().size(), 2u) << "no temporary file left";
}

// Each call is tried on names that exist but are not the user's own files. Holds answers true for
// them while HoldsOwnFile answers false, which tells a foreign file from an absent one.
TEST(PrivateFolderTest, OnlyTheUsersOwnFilesAreReadLockedOrRemoved) {
  ScratchFolder scratch;
  const PrivateFolder folder = PrivateFolder::Open(scratch / "velmora");
  const std::string outside = scratch / "outside.recovery";
  test::WriteAll(outside, "planted");
  fs::create_symlink(outside, folder.PathOf("link.recovery"));
  fs::create_symlink(outside, folder.PathOf("link.lock"));
  std::vector<std::string> foreign = {"link.recovery", "link.lock"};
  test::WriteAll(folder.PathOf("theirs.recovery"), "planted");
  // Without root the file stays the user's own, and the refusals below would not apply to it.
  if (GiveToAnotherUser(folder.PathOf("theirs.recovery"))) foreign.push_back("theirs.recovery");
  for (const std::string& name : foreign) {
    EXPECT_FALSE(folder.HoldsOwnFile(name)) << name;
    EXPECT_TRUE(folder.Holds(name)) << name;
    EXPECT_EQ(folder.ReadOwnFile(name, 100).error, FileError::AccessDenied) << name;
    EXPECT_FALSE(folder.TryLock(name)) << name;
    folder.RemoveOwnFile(name);
    EXPECT_TRUE(folder.Holds(name)) << name << " is not ours to remove";
  }
  EXPECT_EQ(test::ReadAll(outside), "planted");
}

TEST(PrivateFolderTest, FilesAreReachedThroughTheFolderThatWasCheckedEvenWhenItsNameIsTakenLater) {
  ScratchFolder scratch;
  const PrivateFolder folder = PrivateFolder::Open(scratch / "velmora");
  ASSERT_TRUE(folder.IsOpen());
  // The checked folder moves to "moved" and its old name becomes a link to "decoy". Work done by
  // path would now land in "decoy", so the empty decoy at the end shows that the object holds on
  // to the folder it opened.
  fs::rename(scratch / "velmora", scratch / "moved");
  fs::create_directory(scratch / "decoy");
  fs::create_directory_symlink(scratch / "decoy", scratch / "velmora");
  ASSERT_EQ(folder.WriteWhole("slot.recovery", "text"), FileError::None);
  EXPECT_EQ(folder.CreateNew("slot.lock"), NewFile::Made);
  EXPECT_EQ(folder.CreateNew("slot.lock"), NewFile::NameTaken);
  EXPECT_EQ(test::ReadAll(scratch / "moved/slot.recovery"), "text");
  EXPECT_TRUE(fs::is_empty(scratch / "decoy"));
  std::optional<FileLock> lock = folder.TryLock("slot.lock");
  ASSERT_TRUE(lock);
  // Removing the lock file must reach the moved folder too, although the path it was opened by now
  // leads elsewhere.
  lock->RemoveAndRelease();
  EXPECT_FALSE(fs::exists(scratch / "moved/slot.lock"));
}

}  // namespace
}  // namespace velmora
