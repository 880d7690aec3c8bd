// What a save keeps besides the bytes: extended attributes, the POSIX ACL, every hard link.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/FileAttributes.h"
#include "platform/PageFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace {

using velmora::FileError;
using velmora::SaveFile;
using velmora::test::ReadAll;
using velmora::test::WriteAll;
namespace fs = std::filesystem;

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr std::uint32_t kNobody = 65534;

// An ACL in the form the kernel keeps as the attribute: version 2, then (tag, permissions, id)
// entries in little-endian order, sorted by tag and id.
enum AclTag : std::uint16_t { kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20 };
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id = 0xFFFFFFFF;
};

std::string AclBytes(std::initializer_list<AclEntry> entries) {
  std::string bytes;
  auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const AclEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return bytes;
}

// The page shared with one other user: the owner and nobody may write, the group nothing.
const std::string kSharedAcl =
    AclBytes({{kUserObj, 6}, {kUser, 6, kNobody}, {kGroupObj, 0}, {kMask, 6}, {kOther, 0}});

// The attribute's value, or "<none>" when the file has no such attribute.
std::string Attribute(const std::string& path, const char* name) {
  char value[1024];
  const ssize_t length = lgetxattr(path.c_str(), name, value, sizeof value);
  return length < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(length));
}

void SetAttribute(const std::string& path, const char* name, const std::string& value) {
  ASSERT_EQ(lsetxattr(path.c_str(), name, value.data(), value.size(), 0), 0) << name << ": " << std::strerror(errno);
}

struct stat Stat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

std::size_t EntriesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SetAttributeScope {
 public:
  explicit SetAttributeScope(velmora::test_hooks::SetAttributeFunction function)
      : m_previous(velmora::test_hooks::SetSetAttributeFunctionForTesting(function)) {}
  ~SetAttributeScope() { velmora::test_hooks::SetSetAttributeFunctionForTesting(m_previous); }

 private:
  velmora::test_hooks::SetAttributeFunction m_previous;
};

class WriteScope {
 public:
  explicit WriteScope(velmora::test_hooks::WriteFunction function)
      : m_previous(velmora::test_hooks::SetWriteFunctionForTesting(function)) {}
  ~WriteScope() { velmora::test_hooks::SetWriteFunctionForTesting(m_previous); }

 private:
  velmora::test_hooks::WriteFunction m_previous;
};

// A page "page.jsp" in a scratch folder on a file system that holds ACLs and user attributes.
class PageAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteAll(m_page, "old text");
    ASSERT_EQ(chmod(m_page.c_str(), 0660), 0);
    if (lsetxattr(m_page.c_str(), kAccessAcl, kSharedAcl.data(), kSharedAcl.size(), 0) != 0 ||
        lsetxattr(m_page.c_str(), "user.origin", "kept", 4, 0) != 0)
      GTEST_SKIP() << "the temporary folder's file system holds no ACLs or user attributes";
  }

  // The ACL, the attribute and the mode are those the page had before the save.
  void ExpectAccessAsBefore() {
    EXPECT_EQ(Attribute(m_page, kAccessAcl), kSharedAcl);
    EXPECT_EQ(Stat(m_page).st_mode & 07777, 0660u);
    EXPECT_EQ(Stat(m_page).st_uid, m_owner);
  }

  ScratchFolder m_folder;
  const std::string m_page = m_folder / "page.jsp";
  const uid_t m_owner = geteuid();
};

TEST_F(PageAttributesTest, ASaveKeepsTheAclAndEveryExtendedAttribute) {
  const ino_t before = Stat(m_page).st_ino;
  const velmora::SaveResult saved = SaveFile(m_page, "new text");
  ASSERT_EQ(saved.error, FileError::None);
  EXPECT_TRUE(saved.keptCopy.empty());
  EXPECT_EQ(ReadAll(m_page), "new text");
  ExpectAccessAsBefore();
  EXPECT_EQ(Attribute(m_page, "user.origin"), "kept");
  EXPECT_NE(Stat(m_page).st_ino, before) << "a page with one name is replaced whole, by a rename";
  EXPECT_EQ(EntriesIn(m_folder.GetPath()), 1u);
}

TEST_F(PageAttributesTest, AFolderDefaultAclGivesNoAclToAPageThatHadNone) {
  // Without this the new file inherits the folder's ACL, and chmod to 0640 opens it to nobody.
  const std::string folder = m_folder / "shared";
  fs::create_directories(folder);
  SetAttribute(folder, kDefaultAcl, kSharedAcl);
  const std::string page = folder + "/page.jsp";
  WriteAll(page, "old");
  ASSERT_EQ(removexattr(page.c_str(), kAccessAcl), 0);
  ASSERT_EQ(chmod(page.c_str(), 0640), 0);

  ASSERT_EQ(SaveFile(page, "new").error, FileError::None);
  EXPECT_EQ(Attribute(page, kAccessAcl), "<none>");
  EXPECT_EQ(Stat(page).st_mode & 07777, 0640u);
}

TEST_F(PageAttributesTest, AnAttributeTheFileSystemCannotHoldIsNoFailure) {
  SetAttributeScope refuseUserAttributes([](int fd, const char* name, const void* value, std::size_t size, int flags) {
    if (std::strncmp(name, "user.", 5) == 0) {
      errno = ENOTSUP;
      return -1;
    }
    return fsetxattr(fd, name, value, size, flags);
  });
  const ino_t before = Stat(m_page).st_ino;
  ASSERT_EQ(SaveFile(m_page, "new text").error, FileError::None);
  EXPECT_EQ(ReadAll(m_page), "new text");
  ExpectAccessAsBefore();
  EXPECT_EQ(Attribute(m_page, "user.origin"), "<none>");
  EXPECT_NE(Stat(m_page).st_ino, before);
}

TEST_F(PageAttributesTest, AnAclThatCannotBeCarriedIsKeptByWritingInPlace) {
  SetAttributeScope refuseAcls([](int fd, const char* name, const void* value, std::size_t size, int flags) {
    if (std::strcmp(name, kAccessAcl) == 0) {
      errno = EPERM;
      return -1;
    }
    return fsetxattr(fd, name, value, size, flags);
  });
  const ino_t before = Stat(m_page).st_ino;
  const velmora::SaveResult saved = SaveFile(m_page, "new, longer text");
  ASSERT_EQ(saved.error, FileError::None);
  EXPECT_TRUE(saved.keptCopy.empty());
  EXPECT_EQ(ReadAll(m_page), "new, longer text");
  EXPECT_EQ(Stat(m_page).st_ino, before);
  ExpectAccessAsBefore();
  EXPECT_EQ(Attribute(m_page, "user.origin"), "kept");
  EXPECT_EQ(EntriesIn(m_folder.GetPath()), 1u) << "the temporary file is gone";
}

TEST_F(PageAttributesTest, AnotherUserSavingASharedPageKeepsItsOwnerAndAcl) {
  if (geteuid() != 0) GTEST_SKIP() << "saving as another user needs root";
  // nobody may write the page through the ACL and make files in its folder, but owns neither.
  ASSERT_EQ(chmod(m_folder.GetPath().c_str(), 0777), 0);
  const ino_t before = Stat(m_page).st_ino;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    _exit(SaveFile(m_page, "saved by nobody").error == FileError::None ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(m_page), "saved by nobody");
  EXPECT_EQ(Stat(m_page).st_ino, before);
  ExpectAccessAsBefore();
  EXPECT_EQ(Attribute(m_page, "user.origin"), "kept");
  EXPECT_EQ(EntriesIn(m_folder.GetPath()), 1u);
}

class HardLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteAll(m_page, "old text of the page");
    ASSERT_EQ(chmod(m_page.c_str(), 0640), 0);
    ASSERT_EQ(link(m_page.c_str(), m_otherName.c_str()), 0);
  }

  ScratchFolder m_folder;
  const std::string m_page = m_folder / "page.jsp";
  const std::string m_otherName = m_folder / "other-name.jsp";
};

TEST_F(HardLinkTest, EveryNameShowsTheNewText) {
  for (const std::string text : {"a longer new text of the page, in place", "short", ""}) {
    const velmora::SaveResult saved = SaveFile(m_page, text);
    ASSERT_EQ(saved.error, FileError::None);
    EXPECT_TRUE(saved.keptCopy.empty());
    EXPECT_EQ(ReadAll(m_page), text);
    EXPECT_EQ(ReadAll(m_otherName), text);
    EXPECT_EQ(Stat(m_page).st_nlink, 2u);
    EXPECT_EQ(Stat(m_page).st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(m_folder.GetPath()), 2u) << "the temporary file is gone";
  }
}

// A disk that fills when the page itself (the file with two names) is written, not before.
ssize_t FullWhenWritingTheLinkedFile(int fd, const void* data, std::size_t size) {
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_nlink > 1) {
    if (::write(fd, data, std::min<std::size_t>(size, 3)) < 0) return -1;
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}

ssize_t FullAtOnce(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

TEST_F(HardLinkTest, AFailedCopyKeepsTheWholeNewTextInTheTemporaryFile) {
  const std::string text = "the whole new text";
  velmora::SaveResult saved;
  {
    WriteScope fullDisk(FullWhenWritingTheLinkedFile);
    saved = SaveFile(m_page, text);
  }
  EXPECT_EQ(saved.error, FileError::DiskFull);
  ASSERT_FALSE(saved.keptCopy.empty());
  EXPECT_EQ(fs::path(saved.keptCopy).parent_path(), fs::path(m_folder.GetPath()));
  EXPECT_EQ(ReadAll(saved.keptCopy), text);
  EXPECT_EQ(Stat(saved.keptCopy).st_mode & 0077, 0u) << "the kept copy is the user's alone";
}

TEST_F(HardLinkTest, AFullDiskBeforeTheCopyLeavesThePageUntouched) {
  velmora::SaveResult saved;
  {
    WriteScope fullDisk(FullAtOnce);
    saved = SaveFile(m_page, "new");
  }
  EXPECT_EQ(saved.error, FileError::DiskFull);
  EXPECT_TRUE(saved.keptCopy.empty());
  EXPECT_EQ(ReadAll(m_page), "old text of the page");
  EXPECT_EQ(EntriesIn(m_folder.GetPath()), 2u);
}

// A file system that cannot reserve room (ext2, some network and FUSE file systems): found on a
// full ext2 disk, where a save in place left a hard-linked page as the first 262,144 bytes of its
// new text.
int CannotReserve(int, off_t) {
  errno = EOPNOTSUPP;
  return -1;
}

class ReserveScope {
 public:
  explicit ReserveScope(velmora::test_hooks::ReserveFunction function)
      : m_previous(velmora::test_hooks::SetReserveFunctionForTesting(function)) {}
  ~ReserveScope() { velmora::test_hooks::SetReserveFunctionForTesting(m_previous); }

 private:
  velmora::test_hooks::ReserveFunction m_previous;
};

TEST_F(HardLinkTest, WithoutAReservationTheGrowthIsWrittenFirstAndAFullDiskLeavesThePageAsItWas) {
  const ReserveScope noReservation(CannotReserve);
  const std::string old = ReadAll(m_page);
  for (const std::string& text : {old + " and more text at its end", std::string("shorter")}) {
    velmora::SaveResult saved;
    {
      WriteScope fullDisk(FullWhenWritingTheLinkedFile);
      saved = SaveFile(m_page, text);
    }
    EXPECT_EQ(saved.error, FileError::DiskFull) << text;
    if (text.size() > old.size()) {
      EXPECT_TRUE(saved.keptCopy.empty()) << "the page is as it was";
      EXPECT_EQ(ReadAll(m_page), old);
      EXPECT_EQ(EntriesIn(m_folder.GetPath()), 2u);
    } else {
      // Nothing grows, so nothing could be written first; the copy is left for the user.
      ASSERT_FALSE(saved.keptCopy.empty());
      fs::remove(saved.keptCopy);
      WriteAll(m_page, old);
    }
  }
  for (const std::string& text : {old + " and more", std::string("short"), old}) {
    ASSERT_EQ(SaveFile(m_page, text).error, FileError::None);
    EXPECT_EQ(ReadAll(m_otherName), text);
  }
}

// Records what the page and the copy hold when the journal is told.
class RecordingJournal : public velmora::InPlaceSaveJournal {
 public:
  void Begin(const std::string& page, const std::string& copy) override {
    m_steps.push_back("begin " + fs::path(page).filename().string() + " " + ReadAll(page) + " | " + ReadAll(copy));
  }
  void End() override { m_steps.push_back("end"); }
  std::vector<std::string> m_steps;
};

TEST_F(HardLinkTest, TheJournalIsToldBeforeThePageChangesAndOnceTheSaveIsOver) {
  RecordingJournal journal;
  ASSERT_EQ(SaveFile(m_page, "new text", 0666, &journal).error, FileError::None);
  {
    const ReserveScope noReservation(CannotReserve);
    ASSERT_EQ(SaveFile(m_page, "a new text longer than the old one", 0666, &journal).error, FileError::None);
    WriteScope fullDisk(FullWhenWritingTheLinkedFile);
    EXPECT_FALSE(SaveFile(m_page, "failed", 0666, &journal).keptCopy.empty());
  }
  EXPECT_EQ(journal.m_steps, (std::vector<std::string>{
                                 "begin page.jsp old text of the page | new text", "end",
                                 "begin page.jsp new text | a new text longer than the old one", "end",
                                 "begin page.jsp a new text longer than the old one | failed", "end"}));
  // A save that replaces the file whole has nothing to finish.
  RecordingJournal unused;
  ASSERT_EQ(SaveFile(m_folder / "single.jsp", "x", 0666, &unused).error, FileError::None);
  ASSERT_EQ(SaveFile(m_folder / "single.jsp", "y", 0666, &unused).error, FileError::None);
  EXPECT_TRUE(unused.m_steps.empty());
}

// A save into the page that goes slowly (a network disk), and says once when it has begun.
int g_pageWriteBegun = -1;
ssize_t SlowWhenWritingTheLinkedFile(int fd, const void* data, std::size_t size) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_nlink < 2) return ::write(fd, data, size);
  if (g_pageWriteBegun >= 0) {
    (void)::write(g_pageWriteBegun, "x", 1);
    close(g_pageWriteBegun);
    g_pageWriteBegun = -1;
  }
  usleep(2000);
  return ::write(fd, data, std::min<std::size_t>(size, 100));
}

TEST_F(HardLinkTest, TwoSavesIntoOnePageAtOnceLeaveTheLaterWhole) {
  // Found: another instance's save into the same page while one was under way left the page the
  // second's text, then zeros, then the tail of the first's, and both said they had saved.
  const std::string first(3000, 'a');
  const std::string second(500, 'b');
  int begun[2];
  ASSERT_EQ(pipe(begun), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(begun[0]);
    g_pageWriteBegun = begun[1];
    velmora::test_hooks::SetWriteFunctionForTesting(SlowWhenWritingTheLinkedFile);
    _exit(SaveFile(m_page, first).error == FileError::None ? 0 : 1);
  }
  close(begun[1]);
  char byte = 0;
  ASSERT_EQ(read(begun[0], &byte, 1), 1) << "the first save did not reach the page";
  close(begun[0]);
  EXPECT_EQ(SaveFile(m_page, second).error, FileError::None);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(ReadAll(m_page) == second) << "the page is a mix";
  EXPECT_TRUE(ReadAll(m_otherName) == second);
  EXPECT_EQ(EntriesIn(m_folder.GetPath()), 2u);
}

TEST(HardLinkOnAFullDiskTest, RoomForTheCopyIsReservedBeforeThePageIsTouched) {
  ScratchFolder folder;
  const std::string disk = folder / "disk";
  fs::create_directories(disk);
  if (mount("none", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const std::string page = disk + "/page.jsp";
  const std::string old(8 * 1024, 'o');
  WriteAll(page, old);
  ASSERT_EQ(link(page.c_str(), (disk + "/other-name.jsp").c_str()), 0);
  // The temporary file fits; the page's growth by the same amount beside it does not.
  const velmora::SaveResult saved = SaveFile(page, std::string(40 * 1024, 'n'));
  EXPECT_EQ(saved.error, FileError::DiskFull);
  EXPECT_TRUE(saved.keptCopy.empty());
  EXPECT_TRUE(ReadAll(page) == old) << "the page was changed";
  EXPECT_EQ(EntriesIn(disk), 2u);
  umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
