// Page files on Windows: names of any characters, the replace that keeps what Windows keeps on a
// replace, writes into the file itself where a replace is refused, and failures that leave the
// old file as it was.
#include "platform/PageFile.h"

#include <windows.h>
#include <io.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/windows/WideText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace velmora {
namespace {

using test::ReadAll;
using test::WriteAll;
using windows::Wide;

// NUL, bare CR and LF, a trail byte 0x5C, an invalid sequence.
const std::string kAwkwardBytes("<p>\0a\rb\nc\r\n\x95\x5C\x81\xFF", 16);
// "ページ" and an emoji outside the basic plane: a name code page 932 cannot hold.
const std::string kUnicodeName = "\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8\xF0\x9F\x98\x80.jsp";

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(test::PathFromUtf8(folder))) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

// A handle that another program holds on the file with the given sharing.
class HeldOpen {
 public:
  HeldOpen(const std::string& path, DWORD sharing)
      : m_handle(CreateFileW(Wide(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldOpen() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
  }
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_handle;
};

TEST(WindowsPageFileTest, APageOfAnyNameSavesAndReadsAsItsExactBytes) {
  ScratchFolder folder;
  const std::string path = folder / kUnicodeName;
  ASSERT_EQ(SaveFile(path, kAwkwardBytes).error, FileError::None) << "a new page";
  EXPECT_EQ(ReadPageFile(path).bytes, kAwkwardBytes);
  EXPECT_EQ(Attributes(path) & FILE_ATTRIBUTE_HIDDEN, 0u) << "a new page is no hidden file";
  ASSERT_EQ(SaveFile(path, "new").error, FileError::None) << "replacing it";
  const PageReadResult read = ReadPageFile(path);
  EXPECT_EQ(read.error, FileError::None);
  EXPECT_EQ(read.bytes, "new");
  EXPECT_EQ(Attributes(path) & FILE_ATTRIBUTE_HIDDEN, 0u) << "the replaced page's attributes, not the new file's";
  EXPECT_EQ(Names(folder.GetPath()), std::set<std::string>{kUnicodeName}) << "no temporary file is left";
}

TEST(WindowsPageFileTest, AReplaceKeepsTheOldFilesAttributesAndARefusedOneLeavesItAlone) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, "old");
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_EQ(SaveFile(path, "new").error, FileError::None);
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_NE(Attributes(path) & FILE_ATTRIBUTE_HIDDEN, 0u) << "Windows keeps the attributes on a replace";

  // A read-only page stays as it is, as a folder in the page's place does.
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(SaveFile(path, "newer").error, FileError::AccessDenied);
  SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadAll(path), "new");
  ASSERT_TRUE(CreateDirectoryW(Wide(folder / "folder.jsp").c_str(), nullptr));
  EXPECT_EQ(SaveFile(folder / "folder.jsp", "x").error, FileError::AccessDenied);
  EXPECT_EQ(Names(folder.GetPath()), (std::set<std::string>{"page.jsp", "folder.jsp"}));
}

TEST(WindowsPageFileTest, EveryNameOfAPageWithSeveralShowsTheNewText) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  const std::string other = folder / "other.jsp";
  WriteAll(path, "old text");
  ASSERT_TRUE(CreateHardLinkW(Wide(other).c_str(), Wide(path).c_str(), nullptr));
  ASSERT_EQ(SaveFile(path, "new").error, FileError::None);
  EXPECT_EQ(ReadAll(other), "new");
  EXPECT_TRUE(IsSameFile(path, other));
  EXPECT_EQ(Names(folder.GetPath()), (std::set<std::string>{"page.jsp", "other.jsp"}));
}

TEST(WindowsPageFileTest, APageAnotherProgramHoldsOpenIsWrittenInPlaceOrLeftAlone) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, "old text");
  {
    // It may be written but not removed: the replace is refused, a write into it is not.
    HeldOpen viewer(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(viewer.IsOpen());
    EXPECT_EQ(SaveFile(path, "new").error, FileError::None);
    EXPECT_EQ(ReadAll(path), "new");
  }
  {
    // It may not even be written: nothing changes.
    HeldOpen owner(path, FILE_SHARE_READ);
    ASSERT_TRUE(owner.IsOpen());
    EXPECT_EQ(SaveFile(path, "newer").error, FileError::SharingViolation);
  }
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_EQ(Names(folder.GetPath()), std::set<std::string>{"page.jsp"});
}

// What a save in place told its journal, and what the page and the copy held at the time.
class RecordingJournal : public InPlaceSaveJournal {
 public:
  void Begin(const std::string& page, const std::string& copy) override {
    m_began = true;
    m_pageAtBegin = ReadAll(page);
    m_copyAtBegin = ReadAll(copy);
  }
  void End() override { m_ended = true; }
  bool m_began = false;
  bool m_ended = false;
  std::string m_pageAtBegin;
  std::string m_copyAtBegin;
};

TEST(WindowsPageFileTest, ASaveInPlaceIsJournalledAndMakesRoomBeforeThePageChanges) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, "old");
  HeldOpen viewer(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  RecordingJournal journal;
  ASSERT_EQ(SaveFile(path, "the new text", 0666, &journal).error, FileError::None);
  EXPECT_TRUE(journal.m_began && journal.m_ended);
  EXPECT_EQ(journal.m_pageAtBegin, "old") << "told before the page changed";
  EXPECT_EQ(journal.m_copyAtBegin, "the new text") << "with the whole new text in the copy";
  EXPECT_EQ(ReadAll(path), "the new text");

  // Where the file system reserves nothing, the growth is written first: a full disk there
  // leaves the page as it was.
  const auto reserve = test_hooks::SetReserveFunctionForTesting([](int, off_t) {
    errno = EOPNOTSUPP;
    return -1;
  });
  const auto write = test_hooks::SetWriteFunctionForTesting([](int fd, const void* data, std::size_t size) -> ssize_t {
    if (size == 8) {  // ", longer": the part beyond the old end
      errno = ENOSPC;
      return -1;
    }
    return _write(fd, data, static_cast<unsigned>(size));
  });
  const SaveResult full = SaveFile(path, "the new text, longer", 0666, &journal);
  test_hooks::SetWriteFunctionForTesting(write);
  test_hooks::SetReserveFunctionForTesting(reserve);
  EXPECT_EQ(full.error, FileError::DiskFull);
  EXPECT_TRUE(full.keptCopy.empty());
  EXPECT_EQ(ReadAll(path), "the new text");
  EXPECT_EQ(Names(folder.GetPath()), std::set<std::string>{"page.jsp"});
}

// A save into a page with two names that goes slowly (a network disk), and says when it has begun.
std::atomic<bool> g_pageWriteBegun{false};
ssize_t SlowWhenWritingTheLinkedFile(int fd, const void* data, std::size_t size) {
  BY_HANDLE_FILE_INFORMATION info{};
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (!GetFileInformationByHandle(handle, &info) || info.nNumberOfLinks < 2)
    return _write(fd, data, static_cast<unsigned>(size));
  g_pageWriteBegun = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 100)));
}

TEST(WindowsPageFileTest, TwoSavesIntoOnePageAtOnceLeaveTheLaterWhole) {
  // Another instance's save into the same page while one is under way waits for it: written
  // together, the page was the second's text, then the tail of the first's.
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  const std::string other = folder / "other.jsp";
  WriteAll(path, "old");
  ASSERT_TRUE(CreateHardLinkW(Wide(other).c_str(), Wide(path).c_str(), nullptr));
  const std::string first(3000, 'a');
  const std::string second(500, 'b');
  g_pageWriteBegun = false;
  const auto previous = test_hooks::SetWriteFunctionForTesting(SlowWhenWritingTheLinkedFile);
  FileError firstError = FileError::Generic;
  std::thread firstSave([&] { firstError = SaveFile(path, first).error; });
  for (int waited = 0; !g_pageWriteBegun && waited < 10000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool begun = g_pageWriteBegun;
  const FileError secondError = SaveFile(path, second).error;
  firstSave.join();
  test_hooks::SetWriteFunctionForTesting(previous);
  ASSERT_TRUE(begun) << "the first save did not reach the page";
  EXPECT_EQ(firstError, FileError::None);
  EXPECT_EQ(secondError, FileError::None);
  EXPECT_TRUE(ReadAll(path) == second) << "the page is a mix";
  EXPECT_TRUE(ReadAll(other) == second);
  EXPECT_EQ(Names(folder.GetPath()), (std::set<std::string>{"page.jsp", "other.jsp"}));
}

TEST(WindowsPageFileTest, AFullDiskPartWayLeavesTheOldFileAndNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder / "page.jsp";
  WriteAll(path, "old text");
  static int writes;
  writes = 0;
  const auto previous = test_hooks::SetWriteFunctionForTesting([](int fd, const void* data, std::size_t size) -> ssize_t {
    if (++writes > 1) {
      errno = ENOSPC;
      return -1;
    }
    return _write(fd, data, static_cast<unsigned>(size / 2));
  });
  const SaveResult result = SaveFile(path, "the new text");
  test_hooks::SetWriteFunctionForTesting(previous);
  EXPECT_EQ(result.error, FileError::DiskFull);
  EXPECT_TRUE(result.keptCopy.empty());
  EXPECT_EQ(ReadAll(path), "old text");
  EXPECT_EQ(Names(folder.GetPath()), std::set<std::string>{"page.jsp"});
}

TEST(WindowsPageFileTest, OnlyFilesOnADiskUpToTheLimitAreRead) {
  ScratchFolder folder;
  WriteAll(folder / "large.jsp", std::string(kMaxPageBytes + 1, 'a'));
  WriteAll(folder / "limit.jsp", std::string(kMaxPageBytes, 'a'));
  EXPECT_EQ(ReadPageFile(folder / "large.jsp").error, FileError::TooLarge);
  EXPECT_EQ(ReadPageFile(folder / "limit.jsp").bytes.size(), kMaxPageBytes);
  EXPECT_EQ(ReadPageFile(folder / "missing.jsp").error, FileError::NotFound);
  EXPECT_EQ(ReadPageFile(folder.GetPath()).error, FileError::AccessDenied) << "a folder";
  EXPECT_EQ(ReadPageFile("NUL").error, FileError::AccessDenied) << "a device";
}

TEST(WindowsPageFileTest, TheStampChangesWithEverySaveAndTellsWritableFiles) {
  ScratchFolder folder;
  const std::string path = folder / kUnicodeName;
  WriteAll(path, "old");
  const std::optional<FileStamp> before = ReadFileStamp(path);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->size, 3);
  EXPECT_EQ(ReadFileStamp(path), before);
  ASSERT_EQ(SaveFile(path, "new text").error, FileError::None);
  const std::optional<FileStamp> after = ReadFileStamp(path);
  ASSERT_TRUE(after);
  EXPECT_FALSE(*after == *before);
  EXPECT_TRUE(IsWritableFile(path));
  SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(IsWritableFile(path));
  SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(IsWritableFile(folder / "missing.jsp"));
  EXPECT_EQ(ReadFileStamp(folder / "missing.jsp"), std::nullopt);
}

}  // namespace
}  // namespace velmora
