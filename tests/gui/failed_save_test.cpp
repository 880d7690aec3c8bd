// A save that fails (a full disk, a read-only file system, a vanished folder) never damages the
// old file, says why, and leaves the page modified. Full and read-only disks are small tmpfs
// mounts, which need root; without it those tests are skipped.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "platform/PageFile.h"
#include "res/resource.h"

namespace velmora::test {
namespace {

using Open = ui::PageDocManager::OpenResult;

class SmallDiskTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_mount = Scratch() + "/disk";
    std::filesystem::create_directory(m_mount);
    if (mount("tmpfs", m_mount.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs mount here";
    m_mounted = true;
  }
  void TearDown() override {
    if (m_mounted) umount2(m_mount.c_str(), MNT_DETACH);
    WindowTest::TearDown();
  }
  // Fills the disk up but for about `spare` bytes.
  void Fill(std::size_t spare) {
    const std::string filler = m_mount + "/filler";
    const auto space = std::filesystem::space(m_mount).available;
    std::string bytes(space > spare ? space - spare : 0, 'f');
    std::FILE* file = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string m_mount;
  bool m_mounted = false;
};

TEST_F(SmallDiskTest, SaveOnAFullDiskKeepsTheOldFileAndThePageModified) {
  const std::string old = "old page \x82\xa0\r\n";
  const std::string path = m_mount + "/page.jsp";
  { std::FILE* f = std::fopen(path.c_str(), "wb"); std::fwrite(old.data(), 1, old.size(), f); std::fclose(f); }
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  Fill(4096);
  Editor()->AppendText(wxString('x', 40000));
  Page()->Modify(true);
  dialogs.ThenReturn(wxID_OK);
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].message, wxString::FromUTF8(path + " へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。"));
  EXPECT_TRUE(ReadFile(path) == old) << "the old file was changed";
  EXPECT_TRUE(Page()->IsModified());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_mount), {}), 2) << "no temporary file left";
}

TEST_F(SmallDiskTest, SaveOnAReadOnlyDiskKeepsTheOldFile) {
  const std::string path = m_mount + "/page.jsp";
  { std::FILE* f = std::fopen(path.c_str(), "wb"); std::fputs("old", f); std::fclose(f); }
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  ASSERT_EQ(mount("tmpfs", m_mount.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  Type("new ");
  // A file on a read-only disk is read-only: Save asks for a name, here the same one.
  dialogs.ThenChooseFile(path);
  dialogs.ThenReturn(wxID_OK);
  SendCommand(ID_FILE_SAVE);
  ASSERT_EQ(dialogs.records.size(), 2u);
  EXPECT_EQ(dialogs.records[1].message, wxString::FromUTF8(path + " へのｱｸｾｽは拒否されました。"));
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_TRUE(Page()->IsModified());
}

TEST_F(WindowTest, SaveAsIntoAVanishedFolderLeavesNoFileAndThePageModified) {
  Type("text");
  const std::string folder = Scratch() + "/gone";
  const std::string path = folder + "/page.jsp";
  dialogs.ThenChooseFile(path);
  dialogs.ThenReturn(wxID_OK);
  SendCommand(ID_FILE_SAVE_AS);
  ASSERT_EQ(dialogs.records.size(), 2u);
  EXPECT_EQ(dialogs.records[1].message, wxString::FromUTF8(path + " が見つかりませんでした。"));
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(Page()->IsModified());
  EXPECT_TRUE(Page()->GetPath().empty());
}

// A disk that fills while the page itself (a file with two names) is written in place.
ssize_t FullWhenWritingTheLinkedPage(int fd, const void* data, std::size_t size) {
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_nlink > 1) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}

TEST_F(WindowTest, AFailedSaveIntoAPageWithTwoNamesSaysWhereTheNewTextIs) {
  const std::string path = WriteFile("page.jsp", "old");
  ASSERT_EQ(link(path.c_str(), (Scratch() + "/other-name.jsp").c_str()), 0);
  ASSERT_EQ(manager->OpenPage(path), Open::Opened);
  Type("new ");
  dialogs.ThenReturn(wxID_OK);
  const auto previous = test_hooks::SetWriteFunctionForTesting(FullWhenWritingTheLinkedPage);
  SendCommand(ID_FILE_SAVE);
  test_hooks::SetWriteFunctionForTesting(previous);

  ASSERT_EQ(dialogs.records.size(), 1u);
  const std::string message = dialogs.records[0].message.utf8_string();
  const std::string lead = path + " へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。\n" + path +
                           " は途中までしか書き換えられていない可能性があります。\n保存しようとした内容は、すべて ";
  ASSERT_EQ(message.substr(0, lead.size()), lead);
  const std::string kept = message.substr(lead.size(), message.rfind(" に残っています。") - lead.size());
  EXPECT_EQ(kept.substr(0, Scratch().size() + 2), Scratch() + "/.");
  EXPECT_EQ(ReadFile(kept), "new old");
  EXPECT_TRUE(Page()->IsModified());
}

}  // namespace
}  // namespace velmora::test
