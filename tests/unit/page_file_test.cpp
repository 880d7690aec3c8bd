#include "platform/PageFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileResult.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

using namespace std::string_literals;

namespace {

using velmora::FileError;
using velmora::kMaxPageBytes;
using velmora::ReadPageFile;
using velmora::WriteFileAtomically;
namespace fs = std::filesystem;

using velmora::test::ReadAll;
using velmora::test::WriteAll;

// Counts the direct entries of the folder, without those of subfolders; the iterator already
// leaves out "." and "..".
std::size_t EntriesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// NUL, lone CR and LF, CRLF, a lead byte with a byte that cannot trail, a lead byte at the end.
const std::string kAwkwardBytes = "a\0b\rc\nd\r\n\x85\x40\x82\xA0\xFF\x81"s;

// A write(2) that takes a few bytes at a time and is interrupted now and then.
ssize_t ShortAndInterruptedWrite(int fd, const void* data, std::size_t size) {
  // Counts over the whole process, not per save. Calls 3, 6, 9 and so on fail before anything is
  // written, so the caller has to repeat the same bytes; skipping ahead would leave a gap in the
  // file.
  static int calls = 0;
  if (++calls % 3 == 0) {
    errno = EINTR;
    return -1;
  }
  return ::write(fd, data, std::min<std::size_t>(size, 5));
}

// A disk that fills after the first few bytes.
ssize_t DiskFullWrite(int fd, const void* data, std::size_t size) {
  // Bytes accepted so far, out of a budget of 8. For a save of 100 bytes the first call writes 8
  // and the second fails with ENOSPC. That failure also sets the count back to 0, so a later save
  // starts with the full budget again.
  static std::size_t written = 0;
  if (written >= 8) {
    written = 0;
    errno = ENOSPC;
    return -1;
  }
  // The count is below 8 here, so the request is at least one byte long unless the caller itself
  // asked for none.
  const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 8 - written));
  if (n > 0) written += static_cast<std::size_t>(n);
  return n;
}

// Swaps the write function for the length of a block. The destructor puts the previous one back
// even when a failed ASSERT leaves the test early.
class WriteFunctionScope {
 public:
  explicit WriteFunctionScope(velmora::test_hooks::WriteFunction function)
      : m_previous(velmora::test_hooks::SetWriteFunctionForTesting(function)) {}
  ~WriteFunctionScope() { velmora::test_hooks::SetWriteFunctionForTesting(m_previous); }

 private:
  velmora::test_hooks::WriteFunction m_previous;
};

// A small file system of its own, where the test may fill the disk or make it read-only.
// Mounting needs root (CI runs as root); elsewhere the tests that need it are skipped.
class SmallMount {
 public:
  // The folder has to exist before something can be mounted on it. If mounting fails it stays
  // behind as an ordinary folder, which the read-only test then uses with chmod.
  explicit SmallMount(const std::string& folder) : m_folder(folder) {
    fs::create_directories(m_folder);
    m_mounted = mount("none", m_folder.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallMount() {
    // MNT_DETACH takes the mount out of the tree at once, even if something still holds it open.
    if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
  }
  bool mounted() const { return m_mounted; }
  bool MakeReadOnly() {
    // MS_REMOUNT changes the existing mount and keeps its files, so it needs a successful mount
    // first.
    return mount("none", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
  }

 private:
  std::string m_folder;
  bool m_mounted = false;
};

// ENOTDIR counts as NotFound because a path that runs through an ordinary file names nothing;
// EISDIR counts as AccessDenied, the answer a folder gets when it is opened as a page.
TEST(FileErrorTest, NamesTheCauseOfEachErrno) {
  EXPECT_EQ(velmora::FileErrorFromErrno(0), FileError::None);
  EXPECT_EQ(velmora::FileErrorFromErrno(ENOENT), FileError::NotFound);
  EXPECT_EQ(velmora::FileErrorFromErrno(ENOTDIR), FileError::NotFound);
  for (const int e : {EACCES, EPERM, EROFS, EISDIR}) EXPECT_EQ(velmora::FileErrorFromErrno(e), FileError::AccessDenied);
  for (const int e : {ENOSPC, EDQUOT}) EXPECT_EQ(velmora::FileErrorFromErrno(e), FileError::DiskFull);
  EXPECT_EQ(velmora::FileErrorFromErrno(ETXTBSY), FileError::SharingViolation);
  EXPECT_EQ(velmora::FileErrorFromErrno(EIO), FileError::Generic);
}

TEST(PageFileTest, BytesComeBackExactly) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  ASSERT_EQ(WriteFileAtomically(path, kAwkwardBytes), FileError::None);
  EXPECT_EQ(ReadAll(path), kAwkwardBytes);
  const auto read = ReadPageFile(path);
  EXPECT_EQ(read.error, FileError::None);
  EXPECT_EQ(read.bytes, kAwkwardBytes);

  // Empty text is a valid save: it must cut the existing file to length zero, not be taken for
  // nothing to do.
  ASSERT_EQ(WriteFileAtomically(path, ""), FileError::None);
  EXPECT_EQ(ReadPageFile(path).bytes, "");
  EXPECT_EQ(EntriesIn(folder.GetPath()), 1u) << "no temporary file is left";
}

TEST(PageFileTest, ShortAndInterruptedWritesStillWriteEverything) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  std::string bytes;
  // 15 bytes a thousand times make 15,000, so at 5 bytes a call at least 3,000 writes must
  // succeed, with interruptions in between.
  for (int i = 0; i < 1000; ++i) bytes += kAwkwardBytes;
  {
    WriteFunctionScope scope(ShortAndInterruptedWrite);
    ASSERT_EQ(WriteFileAtomically(path, bytes), FileError::None);
  }
  EXPECT_EQ(ReadAll(path), bytes);
}

// The limit itself is still allowed; one byte more is refused with no partial text. The last step
// stretches the file to 2^33 bytes (8 GiB) by truncate, which on common file systems makes a hole
// and takes up no such room.
TEST(PageFileTest, ReadsUpToTheLimitAndRefusesLongerFiles) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, std::string(kMaxPageBytes, 'x'));
  const auto atLimit = ReadPageFile(path);
  EXPECT_EQ(atLimit.error, FileError::None);
  EXPECT_EQ(atLimit.bytes.size(), kMaxPageBytes);

  WriteAll(path, std::string(kMaxPageBytes + 1, 'x'));
  const auto over = ReadPageFile(path);
  EXPECT_EQ(over.error, FileError::TooLarge);
  EXPECT_TRUE(over.bytes.empty());

  // A huge file is refused by its size, without reading it.
  ASSERT_EQ(truncate(path.c_str(), off_t{1} << 33), 0);
  EXPECT_EQ(ReadPageFile(path).error, FileError::TooLarge);
}

TEST(PageFileTest, ReadErrorsNameTheirCause) {
  ScratchFolder folder;
  EXPECT_EQ(ReadPageFile(folder / "missing.jsp").error, FileError::NotFound);
  EXPECT_EQ(ReadPageFile(folder / "no/such/folder.jsp").error, FileError::NotFound);
  EXPECT_EQ(ReadPageFile(folder.GetPath()).error, FileError::AccessDenied) << "a folder";
  const std::string pipe = folder / "pipe";
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
  // blocking open would stall the whole test run.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadPageFile(pipe).error, FileError::AccessDenied) << "a pipe is no page, and must not hang";
  WriteAll(folder / "file", "x");
  EXPECT_EQ(ReadPageFile(folder / "file/below").error, FileError::NotFound);
}

TEST(PageFileTest, AFileThatEndsBeforeItsLengthIsEndOfFileAndAReadErrorIsReported) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, std::string(1000, 'x'));
  struct Case {
    velmora::test_hooks::ReadFunction read;
    FileError expected;
  };
  const Case cases[] = {
      // The file is cut by someone else after 500 bytes.
      {[](int fd, void* data, std::size_t size) -> ssize_t {
         // The descriptor's own offset tells how much was read, so no counter is needed. From 0 at
         // most 500 bytes are given; at 500 the answer is 0, end of file, although the file's size
         // is 1000.
         const off_t at = lseek(fd, 0, SEEK_CUR);
         return at >= 500 ? 0 : ::read(fd, data, std::min<std::size_t>(size, 500 - static_cast<std::size_t>(at)));
       },
       FileError::EndOfFile},
      {[](int, void*, std::size_t) -> ssize_t {
         errno = EIO;
         return -1;
       },
       FileError::Generic},
  };
  for (const Case& c : cases) {
    const auto previous = velmora::test_hooks::SetReadFunctionForTesting(c.read);
    const auto read = ReadPageFile(path);
    velmora::test_hooks::SetReadFunctionForTesting(previous);
    EXPECT_EQ(read.error, c.expected);
    // The 500 bytes already read in the first case must be dropped: a caller never gets half a
    // page beside an error.
    EXPECT_TRUE(read.bytes.empty());
  }
}

TEST(PageFileTest, SavingKeepsTheModeAndFollowsSymbolicLinks) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, "old");
  // 0640 differs from the 0644 a new file gets under the common umask 022, so a save that forgot
  // to copy the mode would show.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(WriteFileAtomically(path, "new"), FileError::None);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  const std::string link = folder / "link.jsp";
  // The target is relative, so it is resolved from the link's own folder. A rename onto the link's
  // name would replace the link and leave page.jsp with its old text; the save has to find the
  // real file first.
  fs::create_symlink("page.jsp", link);
  ASSERT_EQ(WriteFileAtomically(link, "through the link"), FileError::None);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(path), "through the link");

  // A new file gets the user's default mode.
  const mode_t old = umask(022);
  // Mode 0666 less the umask 022 gives 0644.
  ASSERT_EQ(WriteFileAtomically(folder / "fresh.jsp", "x"), FileError::None);
  umask(old);
  ASSERT_EQ(stat((folder / "fresh.jsp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(PageFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, kAwkwardBytes);
  {
    WriteFunctionScope scope(DiskFullWrite);
    EXPECT_EQ(WriteFileAtomically(path, std::string(100, 'n')), FileError::DiskFull);
  }
  EXPECT_EQ(ReadAll(path), kAwkwardBytes);
  EXPECT_EQ(EntriesIn(folder.GetPath()), 1u);
}

// An export's files once replaced whatever had come under their names meanwhile: another
// program's file in the target, or a name the target's file system takes for the same.
TEST(PageFileTest, ANewFileThatMustNotReplaceLeavesTheFileThatIsThere) {
  ScratchFolder folder;
  const std::string theirs = folder / "theirs.html";
  const std::string source = folder / "source.gif";
  WriteAll(theirs, "theirs");
  WriteAll(source, kAwkwardBytes);
  using velmora::IfFileExists;
  EXPECT_EQ(velmora::WriteNewFile(theirs, "ours", IfFileExists::Refuse), FileError::Exists);
  EXPECT_EQ(velmora::CopyToNewFile(source, theirs, IfFileExists::Refuse), FileError::Exists);
  EXPECT_EQ(ReadAll(theirs), "theirs");
  // Still only the two files made above: a refused write or copy must clear away whatever it
  // prepared.
  EXPECT_EQ(EntriesIn(folder.GetPath()), 2u);

  EXPECT_EQ(velmora::CopyToNewFile(source, folder / "copy.gif", IfFileExists::Refuse), FileError::None);
  EXPECT_EQ(ReadAll(folder / "copy.gif"), kAwkwardBytes);
  // The same call on the same name as the refused one; only the last argument decides that the
  // file may now be replaced.
  EXPECT_EQ(velmora::WriteNewFile(theirs, "ours", IfFileExists::Replace), FileError::None);
  EXPECT_EQ(ReadAll(theirs), "ours");
  EXPECT_EQ(EntriesIn(folder.GetPath()), 3u);
}

TEST(PageFileTest, SavingIntoAFullFileSystemLeavesTheOldFile) {
  ScratchFolder folder;
  // Declared after the scratch folder, so it is destroyed, and unmounted, before it.
  SmallMount disk(folder / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  const std::string path = folder / "disk/page.jsp";
  const std::string old(40 * 1024, 'o');
  ASSERT_EQ(WriteFileAtomically(path, old), FileError::None);
  // The old 40 KiB stay until the new file is complete, and 40 + 40 = 80 KiB do not fit into 64
  // KiB. The save therefore fails while the old text is still whole.
  EXPECT_EQ(WriteFileAtomically(path, std::string(40 * 1024, 'n')), FileError::DiskFull);
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(EntriesIn(folder / "disk"), 1u);
}

TEST(PageFileTest, SavingIntoAReadOnlyFolderIsAccessDenied) {
  ScratchFolder folder;
  const std::string path = folder / "disk/page.jsp";
  SmallMount disk(folder / "disk");
  // Three cases: a mount is made read-only as a whole; without one, an ordinary user takes write
  // permission from the folder; root without a mount is skipped, since permission bits do not stop
  // root. In both working cases the page must be written before the folder is closed.
  if (disk.mounted()) {
    WriteAll(path, "old");
    ASSERT_TRUE(disk.MakeReadOnly());
  } else if (geteuid() != 0) {
    WriteAll(path, "old");
    ASSERT_EQ(chmod((folder / "disk").c_str(), 0555), 0);
  } else {
    GTEST_SKIP() << "as root without mounting nothing is read-only";
  }
  EXPECT_EQ(WriteFileAtomically(path, "new"), FileError::AccessDenied);
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(EntriesIn(folder / "disk"), 1u);
  // Gives the plain folder its write permission back so that its contents can be deleted. On the
  // read-only mount this call fails, and the result does not matter.
  chmod((folder / "disk").c_str(), 0755);
}

TEST(PageFileTest, AReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, "old");
  // A rename asks for write permission on the folder, not on the file it replaces, so it would
  // succeed here. The refusal must come from a check of the page's own permission.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(WriteFileAtomically(path, "new"), FileError::AccessDenied);
  EXPECT_EQ(ReadAll(path), "old");
}

TEST(PageFileTest, SavingIntoAVanishedFolderIsNotFound) {
  ScratchFolder folder;
  const std::string path = folder / "gone/page.jsp";
  fs::create_directories(folder / "gone");
  WriteAll(path, "old");
  fs::remove_all(folder / "gone");
  EXPECT_EQ(WriteFileAtomically(path, "new"), FileError::NotFound);
  EXPECT_EQ(WriteFileAtomically(folder / "a-file/page.jsp", "x"), FileError::NotFound);
  // Neither save may create the missing folder on its way to failing.
  EXPECT_EQ(EntriesIn(folder.GetPath()), 0u);
}

TEST(PageFileTest, SavingOverAFolderIsAccessDenied) {
  ScratchFolder folder;
  fs::create_directories(folder / "page.jsp");
  EXPECT_EQ(WriteFileAtomically(folder / "page.jsp", "x"), FileError::AccessDenied);
  EXPECT_TRUE(fs::is_directory(folder / "page.jsp"));
  // The one entry is the folder page.jsp itself, so no temporary file stays beside it.
  EXPECT_EQ(EntriesIn(folder.GetPath()), 1u);
}

TEST(PageFileTest, TheStampChangesWhenAnotherProgramWritesOrReplacesTheFile) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  EXPECT_FALSE(velmora::ReadFileStamp(path)) << "no file, no stamp";
  WriteAll(path, "old");
  const auto read = velmora::ReadFileStamp(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(velmora::ReadFileStamp(path), read) << "looking again changes nothing";

  // Same length, a new time: written in place by another program.
  timespec later[2] = {{0, UTIME_OMIT}, {read->modified.tv_sec + 5, 0}};
  WriteAll(path, "new");
  // "old" and "new" are both 3 bytes, so the size tells nothing. Moving the time 5 seconds on
  // makes the change visible even where the clock is too coarse to separate two quick writes;
  // UTIME_OMIT leaves the access time alone.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
  EXPECT_NE(velmora::ReadFileStamp(path), read);

  // Same length and time, another file: replaced by a rename.
  const auto written = velmora::ReadFileStamp(path);
  WriteAll(folder / "other", "new");
  timespec same[2] = {{0, UTIME_OMIT}, written->modified};
  // Gives the other file the page's exact modification time, nanoseconds included. After the
  // rename both length and time match the earlier stamp, so the stamp must also hold something
  // that tells one file from another.
  ASSERT_EQ(utimensat(AT_FDCWD, (folder / "other").c_str(), same, 0), 0);
  fs::rename(folder / "other", path);
  EXPECT_NE(velmora::ReadFileStamp(path), written);
}

TEST(PageFileTest, WritableAndSameFile) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  EXPECT_FALSE(velmora::IsWritableFile(path)) << "missing";
  WriteAll(path, "x");
  EXPECT_TRUE(velmora::IsWritableFile(path));
  // No write permission at all is read-only, for root too.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(velmora::IsWritableFile(path));
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);

  fs::create_symlink("page.jsp", folder / "link.jsp");
  // A hard link is a second name for the same file, while copy.jsp has equal contents but is a
  // file of its own. Identity, not content, decides, and a missing file is the same as none.
  fs::create_hard_link(path, folder / "second.jsp");
  WriteAll(folder / "copy.jsp", "x");
  EXPECT_TRUE(velmora::IsSameFile(path, folder / "link.jsp"));
  EXPECT_TRUE(velmora::IsSameFile(path, folder / "second.jsp"));
  EXPECT_FALSE(velmora::IsSameFile(path, folder / "copy.jsp"));
  EXPECT_FALSE(velmora::IsSameFile(path, folder / "missing.jsp"));
}

}  // namespace
