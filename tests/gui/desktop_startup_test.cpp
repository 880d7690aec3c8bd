// Registration at start-up and "Unregister", in-process, in scratch XDG directories.
#include "ui/desktop/DesktopStartup.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/Profile.h"
#include "settings/ProfileSettings.h"

namespace fs = std::filesystem;

namespace {

// Checks what registering with the desktop and unregistering leave on disk. The fixture points the
// XDG folders at a scratch tree named by process id, so the calls under test, which run in this
// process, write there and the tests read the resulting files back. The recorder answers modal
// dialogs in the user's place and keeps their text, so a test can tell one message from none.
class MessageRecorder : public wxModalDialogHook {
 public:
  MessageRecorder() { Register(); }
  ~MessageRecorder() override { Unregister(); }
  std::vector<std::string> messages;

 protected:
  // A result other than wxID_NONE makes wxWidgets skip the dialog and give that result to the
  // caller, so no test waits for a click. A dialog that is not a message box is recorded too, and
  // so still counts as a message.
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    messages.push_back(box ? box->GetMessage().utf8_string() : "other dialog");
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// Folders are left out, so an empty result does not mean that the folders are gone. Paths are
// relative to the root, as in "Trellan/Other.conf".
std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(root).string());
  return files;
}

class DesktopStartupTest : public testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("velmora-startup-" + std::to_string(getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "data");
    fs::create_directories(m_root / "config");
    setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
    // The key names the folder under config where the tests look for the profile.
    SetRegistryKey("Trellan");
  }
  void TearDown() override {
    // The desktop's tools may still be making their caches there, as the program waits at its end.
    velmora::desktop::WaitForTools();
    fs::remove_all(m_root);
  }
  fs::path m_root;
};

TEST_F(DesktopStartupTest, RegistersThisExecutableWithTheIconsBesideIt) {
  velmora::ui::RegisterWithDesktop();
  std::ifstream in(m_root / "data/applications/velmora.desktop");
  const std::string entry((std::istreambuf_iterator<char>(in)), {});
  const std::string exe = fs::canonical("/proc/self/exe").string();
  // The leading line feed ties the match to the start of a line, so a longer key that ends in
  // "Exec" cannot satisfy it.
  EXPECT_NE(entry.find("\nExec=\"" + exe + "\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=velmora\n"), std::string::npos);
  // Checked before waiting for the tools, so the icons must be in place when registration returns.
  for (const char* icon : {"16x16/mimetypes/velmora-jsp.png", "48x48/mimetypes/velmora-jsp.png",
                           "64x64/apps/velmora.png"})
    EXPECT_TRUE(fs::exists(m_root / "data/icons/hicolor" / icon)) << icon;
  // The desktop's caches are made in the background, there once its tools have ended.
  velmora::desktop::WaitForTools();
  EXPECT_TRUE(fs::exists(m_root / "data/mime/mime.cache"));
  EXPECT_TRUE(fs::exists(m_root / "data/applications/mimeinfo.cache"));
}

TEST_F(DesktopStartupTest, UnregisterRemovesRegistrationAndProfileThenSaysSo) {
  velmora::ui::RegisterWithDesktop();
  velmora::profile::ProfileFile profile = velmora::profile::CurrentProfile();
  ASSERT_TRUE(profile.WriteString("Recent File List", "File1", "/a.jsp"));
  ASSERT_TRUE(fs::exists(m_root / "config/Trellan/Velmora.conf"));
  // Both trees hold files at this point; without that, the empty lists below would prove nothing.
  ASSERT_FALSE(FilesUnder(m_root / "data").empty());

  MessageRecorder recorder;
  velmora::ui::UnregisterFromDesktop(false);
  EXPECT_EQ(recorder.messages,
            (std::vector<std::string>{std::string(velmora::res::LoadString(AFX_IDP_UNREG_DONE))}));
  EXPECT_EQ(FilesUnder(m_root / "data"), std::vector<std::string>{});
  EXPECT_EQ(FilesUnder(m_root / "config"), std::vector<std::string>{});
  // Needs its own check, because the file list would not show an empty folder left behind.
  EXPECT_FALSE(fs::exists(m_root / "config/Trellan"));
}

TEST_F(DesktopStartupTest, EmbeddedUnregisterIsSilentAndKeepsTheKeysOtherFolders) {
  velmora::profile::ProfileFile profile = velmora::profile::CurrentProfile();
  ASSERT_TRUE(profile.WriteString("Setting", "UseGifEmoji", "0"));
  // The temporary stream closes at the end of this statement, so the file is complete before
  // unregistering starts.
  std::ofstream(m_root / "config/Trellan/Other.conf") << "[x]\n";
  MessageRecorder recorder;
  velmora::ui::UnregisterFromDesktop(true);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(FilesUnder(m_root / "config"), std::vector<std::string>{"Trellan/Other.conf"});
}

}  // namespace
