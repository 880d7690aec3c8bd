// The recovery folder on Windows: a folder of the user's own whose ACL lets others in is closed
// to them, and only files of the program's own writing in it (one name, that nobody else may
// write) are read, offered or removed; the copy a save in place leaves for the next start is the
// user's alone too.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FolderNames.h"
#include "platform/PageFile.h"
#include "platform/PrivateFolder.h"
#include "platform/RecoveryFile.h"
#include "platform/RecoveryFormat.h"
#include "platform/windows/WideText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace velmora {
namespace {

using recovery::AbandonedRecovery;
using recovery::RecoveredPage;
using windows::Wide;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& name : NamesInFolder(folder))
    if (name != "." && name != "..") names.insert(name);
  return names;
}

std::vector<BYTE> EveryoneSid() {
  std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
  DWORD size = static_cast<DWORD>(sid.size());
  CreateWellKnownSid(WinWorldSid, nullptr, sid.data(), &size);
  return sid;
}

// Gives everyone `rights` on `path` beside what it had (for a folder, inherited by what is made
// in it), as a user who shares a folder does.
void GiveEveryone(const std::string& path, DWORD rights, bool folder) {
  PACL old = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  &old, nullptr, &descriptor),
            ERROR_SUCCESS);
  std::vector<BYTE> everyone = EveryoneSid();
  EXPLICIT_ACCESSW access{};
  access.grfAccessPermissions = rights;
  access.grfAccessMode = GRANT_ACCESS;
  access.grfInheritance = folder ? SUB_CONTAINERS_AND_OBJECTS_INHERIT : NO_INHERITANCE;
  access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  access.Trustee.ptstrName = reinterpret_cast<LPWSTR>(everyone.data());
  PACL wider = nullptr;
  ASSERT_EQ(SetEntriesInAclW(1, &access, old, &wider), ERROR_SUCCESS);
  EXPECT_EQ(SetNamedSecurityInfoW(Wide(path).data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  wider, nullptr),
            ERROR_SUCCESS);
  LocalFree(wider);
  LocalFree(descriptor);
}

// Whether the ACL of `path` gives everyone any of `rights`.
bool GivesEveryone(const std::string& path, DWORD rights) {
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  std::vector<BYTE> everyone = EveryoneSid();
  bool gives = acl == nullptr;
  for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
    void* entry = nullptr;
    if (GetAce(acl, i, &entry) && static_cast<ACE_HEADER*>(entry)->AceType == ACCESS_ALLOWED_ACE_TYPE &&
        EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart, everyone.data()) &&
        (static_cast<ACCESS_ALLOWED_ACE*>(entry)->Mask & rights) != 0)
      gives = true;
  }
  LocalFree(descriptor);
  return gives;
}

// What others may not do to the recovery folder and its files. Wine shows the Unix mode as the
// ACL and keeps others' reading through any change, so only writing is checked here; Windows
// takes every right of theirs away.
constexpr DWORD kChanges = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER;

TEST(WindowsRecoveryFolderTest, AFolderThatLetsOthersInIsClosedToThem) {
  ScratchFolder folder;
  const std::string directory = folder / "velmora";
  ASSERT_TRUE(CreateDirectoryW(Wide(directory).c_str(), nullptr));
  GiveEveryone(directory, FILE_ALL_ACCESS, true);
  ASSERT_TRUE(GivesEveryone(directory, kChanges)) << "the system keeps no ACL";
  const PrivateFolder opened = PrivateFolder::Open(directory);
  ASSERT_TRUE(opened.IsOpen());
  EXPECT_FALSE(GivesEveryone(directory, kChanges));
  ASSERT_EQ(opened.CreateNew("made.lock"), NewFile::Made);
  EXPECT_FALSE(GivesEveryone(opened.PathOf("made.lock"), kChanges)) << "what is made in it is the user's alone too";
}

TEST(WindowsRecoveryFolderTest, ALinkInItsPlaceIsRefusedAndWhatItLeadsToLeftAsItWas) {
  ScratchFolder folder;
  const std::string shared = folder / "shared";
  ASSERT_TRUE(CreateDirectoryW(Wide(shared).c_str(), nullptr));
  GiveEveryone(shared, FILE_ALL_ACCESS, true);
  const std::string linked = folder / "linked";
  CreateSymbolicLinkW(Wide(linked).c_str(), Wide(shared).c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
  const DWORD attributes = GetFileAttributesW(Wide(linked).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "no symbolic link could be made (wine 8 says it made one and makes none)";
  EXPECT_EQ(PrivateFolder::Open(linked).Refusal(), FolderRefusal::SymbolicLink);
  EXPECT_TRUE(GivesEveryone(shared, kChanges));
}

TEST(WindowsRecoveryFolderTest, WhatIsNotOfTheProgramsWritingIsNeitherOfferedNorRemoved) {
  ScratchFolder folder;
  const PrivateFolder opened = PrivateFolder::Open(folder / "velmora");
  ASSERT_TRUE(opened.IsOpen());
  const std::string planted = recovery::FormatRecoveryFile(RecoveredPage{"C:\\site\\planted.jsp", std::nullopt, "planted", ""});
  const std::string outside = folder / "outside";
  test::WriteAll(outside, planted);
  // The user's own, but a second name of another file, and a file others may write: both could
  // have been put there while the folder let others in.
  ASSERT_TRUE(CreateHardLinkW(Wide(opened.PathOf("second-name.recovery")).c_str(), Wide(outside).c_str(), nullptr));
  ASSERT_EQ(opened.WriteWhole("wide.recovery", planted), FileError::None);
  GiveEveryone(opened.PathOf("wide.recovery"), FILE_GENERIC_WRITE, false);
  const std::set<std::string> before = Names(opened.Path());

  EXPECT_TRUE(AbandonedRecovery::Find(opened).empty());
  for (const std::string& name : before) {
    EXPECT_FALSE(opened.HoldsOwnFile(name)) << name;
    EXPECT_EQ(opened.ReadOwnFile(name, 1000).error, FileError::AccessDenied) << name;
    EXPECT_FALSE(opened.TryLock(name)) << name;
    opened.RemoveOwnFile(name);
  }
  EXPECT_EQ(Names(opened.Path()), before);
  EXPECT_EQ(test::ReadAll(outside), planted);

  // One of the program's own writing is offered.
  ASSERT_EQ(opened.WriteWhole("own.recovery", planted), FileError::None);
  const std::vector<AbandonedRecovery> found = AbandonedRecovery::Find(opened);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Page().pagePath, "C:\\site\\planted.jsp");
}

// Whether the copy that a save in place names is the user's alone when the journal hears of it.
class CopyAccessJournal : public InPlaceSaveJournal {
 public:
  void Begin(const std::string&, const std::string& copy) override {
    m_copyPrivate = !GivesEveryone(copy, kChanges);
    m_copyOwn = ReadOwnFileBytes(copy, kMaxPageBytes).error == FileError::None;
  }
  void End() override {}
  bool m_copyPrivate = false;
  bool m_copyOwn = false;
};

TEST(WindowsRecoveryFolderTest, TheCopyASaveInPlaceLeavesIsTheUsersAloneInASharedFolder) {
  ScratchFolder folder;
  const std::string site = folder / "site";
  ASSERT_TRUE(CreateDirectoryW(Wide(site).c_str(), nullptr));
  GiveEveryone(site, FILE_ALL_ACCESS, true);
  const std::string page = JoinPath(site, "page.jsp");
  test::WriteAll(page, "old");
  ASSERT_TRUE(CreateHardLinkW(Wide(JoinPath(site, "other.jsp")).c_str(), Wide(page).c_str(), nullptr));
  CopyAccessJournal journal;
  ASSERT_EQ(SaveFile(page, "new", 0666, &journal).error, FileError::None);
  EXPECT_TRUE(journal.m_copyPrivate);
  EXPECT_TRUE(journal.m_copyOwn) << "the next start would not offer it";
  EXPECT_EQ(test::ReadAll(JoinPath(site, "other.jsp")), "new");
}

}  // namespace
}  // namespace velmora
