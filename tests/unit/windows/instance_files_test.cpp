// What instances keep on Windows: locks that end with their process, recovery files in
// %LOCALAPPDATA%\velmora, and the preview file beside the executable or in the user's own folder.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/ExecutablePath.h"
#include "platform/FileLock.h"
#include "platform/FolderNames.h"
#include "platform/FileSystem.h"
#include "platform/PreviewDirectory.h"
#include "platform/PrivateFolder.h"
#include "platform/RecoveryFile.h"
#include "platform/windows/WideText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace velmora {
namespace {

using recovery::AbandonedRecovery;
using recovery::RecoveredPage;
using recovery::RecoverySlot;
using windows::Wide;

// Hands the folder to the child process; when it is unset, the disabled test knows it was not
// started as that child.
constexpr const char* kChildFolderVariable = "VELMORA_TEST_DYING_INSTANCE_FOLDER";

// The "." and ".." entries are dropped so that the tests can count files and check for an empty
// folder.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& name : NamesInFolder(folder))
    if (name != "." && name != "..") names.insert(name);
  return names;
}

// This test program run again as an instance that makes a recovery slot, writes a page and is
// killed: nothing of it cleans up.
void RunInstanceThatIsKilled(const std::string& folder) {
  // The child gets a copy of this process's environment, because CreateProcessW is given no other,
  // so the variable must still be set at that call.
  ScopedEnvironment child(kChildFolderVariable, folder.c_str());
  // The path is quoted because it may hold spaces. The filter alone would not run a DISABLED_
  // test, hence the extra flag.
  std::wstring command = L"\"" + Wide(GetExecutablePath()) +
                         L"\" --gtest_also_run_disabled_tests --gtest_filter=WindowsInstanceFilesTest.DISABLED_KilledInstance";
  // Its report stays out of this one's.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  // The child can use this handle only if it is marked inheritable here and CreateProcessW is also
  // told to inherit handles.
  const HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = nowhere;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(nowhere);
  ASSERT_TRUE(started);
  // A child still running after a minute has no exit status of 7, so the check below fails and the
  // test does not hang.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_EQ(status, 7u) << "the killed instance wrote its page";
}

// Only the child started by RunInstanceThatIsKilled is meant to run this; the prefix keeps it out
// of an ordinary run.
TEST(WindowsInstanceFilesTest, DISABLED_KilledInstance) {
  const wchar_t* folder = _wgetenv(Wide(kChildFolderVariable).c_str());
  if (!folder) GTEST_SKIP();
  std::optional<RecoverySlot> slot = RecoverySlot::Create(PrivateFolder::Open(windows::Utf8(folder)));
  // TerminateProcess runs no destructors, so the slot's lock file and recovery file stay behind as
  // after a crash. Status 7 is reached only once the page is written; anything else ends with 1.
  // The explicit length 3 keeps the null byte in the page's text.
  if (slot && slot->Write(RecoveredPage{"C:\\site\\killed.jsp", std::nullopt, std::string("k\0\x81", 3), ""}) == FileError::None)
    TerminateProcess(GetCurrentProcess(), 7);
  TerminateProcess(GetCurrentProcess(), 1);
}

TEST(WindowsInstanceFilesTest, ALockHeldByOneHolderIsRefusedToAnyOtherUntilItIsLetGo) {
  ScratchFolder folder;
  const std::string path = folder / "a.lock";
  test::WriteAll(path, "");
  std::optional<FileLock> first = FileLock::TryLock(path);
  ASSERT_TRUE(first);
  EXPECT_FALSE(FileLock::TryLock(path)) << "held";
  // Destroying the lock releases it but leaves the file, which the second TryLock needs: a missing
  // file is refused, as checked below.
  first.reset();
  std::optional<FileLock> second = FileLock::TryLock(path);
  ASSERT_TRUE(second) << "let go";
  second->RemoveAndRelease();
  EXPECT_TRUE(Names(folder.GetPath()).empty());
  EXPECT_FALSE(FileLock::TryLock(folder / "missing.lock"));
  EXPECT_FALSE(FileLock::TryLock(folder.GetPath())) << "a folder is no lock file";
}

TEST(WindowsInstanceFilesTest, RecoveryFilesLiveInTheUsersLocalApplicationData) {
  PWSTR local = nullptr;
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local), S_OK);
  const std::string expected = windows::Utf8(local) + "\\velmora";
  // The shell allocated the path, so the caller frees it, after the copy into `expected`.
  CoTaskMemFree(local);
  EXPECT_EQ(recovery::RecoveryDirectory(), expected);
}

TEST(WindowsInstanceFilesTest, AStartFindsWhatAKilledInstanceLeftAndNothingOfALiveOne) {
  ScratchFolder folder;
  const std::string directory = folder / "\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6\\velmora";  // "ユーザ\velmora"
  const PrivateFolder recoveryFolder = PrivateFolder::Open(directory);
  ASSERT_TRUE(recoveryFolder.IsOpen());
  // Stays held until the end of the test, so the searches below meet a lock that is in use.
  std::optional<RecoverySlot> live = RecoverySlot::Create(recoveryFolder);
  ASSERT_TRUE(live);
  ASSERT_EQ(live->Write(RecoveredPage{"C:\\site\\live.jsp", std::nullopt, "live", ""}), FileError::None);
  RunInstanceThatIsKilled(directory);
  EXPECT_EQ(Names(directory).size(), 4u) << "two locks and two recovery files";

  // The killed process's lock ended with it, so its page is found while the live one is passed
  // over. `found` must outlive the next search, which comes back empty because these entries hold
  // the lock.
  std::vector<AbandonedRecovery> found = AbandonedRecovery::Find(recoveryFolder);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Page(), (RecoveredPage{"C:\\site\\killed.jsp", std::nullopt, std::string("k\0\x81", 3), ""}));
  EXPECT_TRUE(AbandonedRecovery::Find(recoveryFolder).empty()) << "held by the start that found it";
  // Takes the killed instance's lock and recovery file with it: 4 - 2 = 2.
  found[0].Discard();
  EXPECT_EQ(Names(directory).size(), 2u) << "only the live instance's files";
  // The recovery file goes first, while the slot is still held; after the slot is destroyed, no
  // lock file may remain either.
  live->RemoveFile();
  live.reset();
  EXPECT_TRUE(Names(directory).empty());
}

TEST(WindowsInstanceFilesTest, ThePreviewFileGoesBesideTheExecutableOrToTheUsersOwnFolder) {
  ScratchFolder folder;
  // Joining an empty name adds the closing separator, so names can be appended directly to
  // `module`.
  const std::string module = JoinPath(folder / "\xE3\x83\x99\xE3\x83\xAB\xE3\x83\xA2\xE3\x83\xA9", "");  // "ベルモラ\"
  MakeFolders(module + "img");
  test::WriteAll(module + "img\\1.gif", "GIF89a");
  {
    // The block ends the reservation's life, and the check after it relies on its files being gone
    // by then.
    PreviewFileReservation beside(module);
    EXPECT_EQ(FolderOfPath(beside.Path()), module + "tmp");
    EXPECT_TRUE(beside.Path().ends_with(".TMP.html"));
  }
  EXPECT_TRUE(Names(module + "tmp").empty()) << "the reservation's files go with it";

  // tmp\ cannot be made (a file holds its name): the user's own folder, with the pictures.
  std::filesystem::remove(test::PathFromUtf8(module + "tmp"));
  test::WriteAll(module + "tmp", "");
  // Like `module`, this ends in a separator. It lies outside the scratch folder, so the test has
  // to remove it itself.
  const std::string base = FallbackPreviewBase(module);
  {
    PreviewFileReservation fallback(module);
    ASSERT_FALSE(fallback.Path().empty());
    EXPECT_EQ(FolderOfPath(fallback.Path()), base + "tmp");
    EXPECT_EQ(test::ReadAll(base + "img\\1.gif"), "GIF89a") << "../img/N.gif resolves from the preview";
  }
  std::error_code ignored;
  // With an error code, a failed cleanup neither throws nor fails the test.
  std::filesystem::remove_all(test::PathFromUtf8(base), ignored);
}

}  // namespace
}  // namespace velmora
