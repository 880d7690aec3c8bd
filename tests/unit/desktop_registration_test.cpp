/*
 * Runs the desktop registration against a throwaway tree that stands in for the user's home and
 * the system folders, then reads back the files it wrote. The fixture passes the folders in
 * through DesktopDirs and by default records the database tools' command lines instead of running
 * them. The tests follow the life of a registration: first start, unchanged second start,
 * competing programs, an existing page type, and removal that must leave other programs' files as
 * they were. A separate test covers how DesktopDirs is read from the environment.
 */
#include "desktop/DesktopRegistration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace velmora::desktop;

namespace {

// A missing file reads as an empty string. A check that some text is absent would therefore also
// pass without the file, so it needs another check that the file is there.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates missing parent folders and replaces old content. The stream is a temporary, so the file
// is closed and complete when the statement ends.
void Write(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// The name goes into a shell command unquoted, so pass plain tool names only.
bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Every file and folder under `root` with the content of each file.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    // Folders get an entry of their own, so an empty folder left behind shows up as a difference
    // between two trees.
    tree[name] = entry.is_directory() ? "<dir>" : Read(entry.path());
  }
  return tree;
}

const char* const kOtherEntry =
    "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=text/x-jsp;\n";

class DesktopRegistrationTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run in parallel apart. An old folder of the same
    // name can remain from a run that was cut short, hence the removal before anything is created.
    m_root = fs::temp_directory_path() / ("velmora-desktop-" + std::to_string(getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "home/data");
    fs::create_directories(m_root / "home/config");
    fs::create_directories(m_root / "system/share");
    m_dirs.dataHome = (m_root / "home/data").string();
    m_dirs.configHome = (m_root / "home/config").string();
    m_dirs.dataDirs = {(m_root / "system/share").string()};
    // This folder is not created, so the code under test also has to cope with a configuration
    // folder that does not exist.
    m_dirs.configDirs = {(m_root / "system/xdg").string()};
    // Plain text is enough in place of real images, because the tests compare only the copied
    // content. The differing texts show which source ended up in which size folder.
    Write(m_root / "icons/16.png", "PNG16");
    Write(m_root / "icons/48.png", "PNG48");
    m_registration.executablePath = "/opt/velmora/velmora";
    m_registration.documentIcons = {{16, (m_root / "icons/16.png").string()}, {48, (m_root / "icons/48.png").string()}};
    m_registration.appIcons = {{48, (m_root / "icons/48.png").string()}};
  }
  void TearDown() override { fs::remove_all(m_root); }

  void Register() { RegisterShellFileTypes(m_dirs, m_registration, Recorder()); }
  void Unregister() { UnregisterShellFileTypes(m_dirs, Recorder()); }
  RunTool Recorder() {
    // Keeps each command line in m_runs and starts nothing. The lambda holds a pointer to the
    // fixture, so it must not be used after the test ends.
    return [this](const std::vector<std::string>& argv) { m_runs.push_back(argv); };
  }
  fs::path Home(const std::string& relative) const { return m_root / "home" / relative; }

  fs::path m_root;
  DesktopDirs m_dirs;
  ShellRegistration m_registration;
  std::vector<std::vector<std::string>> m_runs;
};

// With no other program and no page type present, the editor claims both: it writes its entry,
// defines text/x-jsp, installs the icons by size and becomes the default. Then each database tool
// runs once, the MIME one first. A second start must change nothing.
TEST_F(DesktopRegistrationTest, FirstStartRegistersTheEditorAndTakesTheFreePageType) {
  Register();

  const std::string entry = Read(Home("data/applications/velmora.desktop"));
  EXPECT_NE(entry.find("\nName=Velmora\n"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=\"/opt/velmora/velmora\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=\"/opt/velmora/velmora\" -p %f\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=text/x-jsp;\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=velmora\n"), std::string::npos);

  const std::string package = Read(Home("data/mime/packages/velmora.xml"));
  EXPECT_NE(package.find("<mime-type type=\"text/x-jsp\">"), std::string::npos);
  EXPECT_NE(package.find("<glob pattern=\"*.jsp\"/>"), std::string::npos);
  EXPECT_NE(package.find("<icon name=\"velmora-jsp\"/>"), std::string::npos);
  EXPECT_EQ(Read(Home("data/icons/hicolor/16x16/mimetypes/velmora-jsp.png")), "PNG16");
  EXPECT_EQ(Read(Home("data/icons/hicolor/48x48/mimetypes/velmora-jsp.png")), "PNG48");
  EXPECT_EQ(Read(Home("data/icons/hicolor/48x48/apps/velmora.png")), "PNG48");

  EXPECT_EQ(Read(Home("config/mimeapps.list")), "[Default Applications]\ntext/x-jsp=velmora.desktop;\n");
  EXPECT_EQ(FindDefaultApplication(m_dirs, "text/x-jsp"), "velmora.desktop");
  EXPECT_EQ(m_runs, (std::vector<std::vector<std::string>>{
                       {"update-mime-database", m_dirs.dataHome + "/mime"},
                       {"update-desktop-database", m_dirs.dataHome + "/applications"}}));

  // The next start finds everything in place: nothing is written, no cache is rebuilt.
  struct stat before {};
  ASSERT_EQ(stat(Home("data/applications/velmora.desktop").c_str(), &before), 0);
  const auto tree = Tree(m_root);
  m_runs.clear();
  Register();
  struct stat after {};
  ASSERT_EQ(stat(Home("data/applications/velmora.desktop").c_str(), &after), 0);
  // Equal content would not reveal a file that was written anew and moved into place; a changed
  // inode number does.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(Tree(m_root), tree);
  EXPECT_TRUE(m_runs.empty());
}

TEST_F(DesktopRegistrationTest, TheDesktopEntryIsValid) {
  if (!HaveTool("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  // Puts a space and the characters $, \, ", ` and % into one path, so that both levels of
  // escaping face the validator at once.
  m_registration.executablePath = "/opt/My Apps/$HOME/a\\b\"c`d%e/velmora";
  Register();
  const std::string command =
      "desktop-file-validate '" + Home("data/applications/velmora.desktop").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  EXPECT_EQ(pclose(pipe), 0) << output;
  // The command sends its error output to the same pipe, so even a remark that leaves the exit
  // status at 0 fails here.
  EXPECT_EQ(output, "");
}

// Two layers of escaping are checked in turn. QuoteExecArgument makes "/a\\b" with two backslashes
// from /a\b, and writing that as a value of the entry doubles them to four, which the C++ literal
// below spells with eight. A percent sign is doubled because % introduces field codes such as %f.
TEST_F(DesktopRegistrationTest, ExecArgumentsAreQuotedAndEscaped) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/velmora", "\"/usr/bin/velmora\""},
      {"/opt/My Apps/velmora", "\"/opt/My Apps/velmora\""},
      {"/a\"b", "\"/a\\\"b\""},
      {"/a`b$c", "\"/a\\`b\\$c\""},
      {"/a\\b", "\"/a\\\\b\""},  // before the value's own escaping doubles it again
      {"/100%/v", "\"/100%%/v\""},
  };
  for (const auto& [argument, quoted] : cases) EXPECT_EQ(QuoteExecArgument(argument), quoted) << argument;

  m_registration.executablePath = "/a\\b";
  // An empty MIME type means that the entry gets no MimeType line at all.
  const std::string entry = DesktopEntryText(m_registration, "");
  EXPECT_NE(entry.find("\nExec=\"/a\\\\\\\\b\" %f\n"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("MimeType"), std::string::npos);
}

// If another program already owns the type, the editor still gets its entry and print action but
// claims nothing: no MIME package, no MimeType line, and a list that stays the same down to its
// comment. Unregistering must not touch that list either.
TEST_F(DesktopRegistrationTest, AnotherProgramsDefaultIsLeftAlone) {
  Write(m_root / "system/share/applications/other.desktop", kOtherEntry);
  const std::string list = "# mine\n[Default Applications]\ntext/x-jsp=other.desktop;\n";
  Write(Home("config/mimeapps.list"), list);

  Register();
  EXPECT_EQ(Read(Home("config/mimeapps.list")), list);
  EXPECT_FALSE(fs::exists(Home("data/mime/packages/velmora.xml")));
  const std::string entry = Read(Home("data/applications/velmora.desktop"));
  EXPECT_EQ(entry.find("MimeType"), std::string::npos);  // it does not compete for the type
  // Also proves that the entry was written, which the absence check above cannot do.
  EXPECT_NE(entry.find("Actions=Print;"), std::string::npos);
  EXPECT_EQ(FindDefaultApplication(m_dirs, "text/x-jsp"), "other.desktop");

  Unregister();
  EXPECT_EQ(Read(Home("config/mimeapps.list")), list);
  // Register created this folder, so it must go along with the last entry in it.
  EXPECT_FALSE(fs::exists(Home("data/applications")));
}

// Each case sets up files, asks who owns the type, registers, and asks again: an owner must stay,
// and only an empty answer lets the editor take over. A default whose program is gone counts as no
// owner, and so does a program that the user's own entry of the same name hides.
TEST_F(DesktopRegistrationTest, WhoOwnsThePageType) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;  // relative to m_root
    std::string owner;                          // before our first start
  };
  const Case cases[] = {
      {"nobody", {}, ""},
      {"a program listing the type", {{"system/share/applications/other.desktop", kOtherEntry}}, "other.desktop"},
      {"a desktop-specific default wins",
       {{"system/share/applications/other.desktop", kOtherEntry},
        {"system/share/applications/third.desktop", "[Desktop Entry]\nType=Application\nName=T\nExec=t\n"},
        {"home/config/xfce-mimeapps.list", "[Default Applications]\ntext/x-jsp=third.desktop\n"},
        {"home/config/mimeapps.list", "[Default Applications]\ntext/x-jsp=other.desktop;\n"}},
       "third.desktop"},
      {"a default naming a program that is gone",
       {{"home/config/mimeapps.list", "[Default Applications]\ntext/x-jsp=gone.desktop;\n"}}, ""},
      {"a program the user hid",
       {{"system/share/applications/other.desktop", kOtherEntry},
        {"home/data/applications/other.desktop", "[Desktop Entry]\nHidden=true\n"}},
       ""},
      {"a system-wide default", {{"system/share/applications/other.desktop", kOtherEntry},
                                  {"system/xdg/mimeapps.list", "[Default Applications]\ntext/x-jsp=other.desktop\n"}},
       "other.desktop"},
  };
  // Makes xfce-mimeapps.list count, and it is looked at before the plain mimeapps.list.
  m_dirs.currentDesktops = {"xfce"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole trees go, not only files, so Register also has to create the folders that SetUp
    // normally provides.
    fs::remove_all(m_root / "home");
    fs::remove_all(m_root / "system");
    for (const auto& [path, content] : c.files) Write(m_root / path, content);
    EXPECT_EQ(FindDefaultApplication(m_dirs, "text/x-jsp"), c.owner);
    Register();
    EXPECT_EQ(FindDefaultApplication(m_dirs, "text/x-jsp"), c.owner.empty() ? "velmora.desktop" : c.owner);
  }
}

// The editor is put in front of the stale name instead of overwriting it: "gone.desktop;" becomes
// "velmora.desktop;gone.desktop;". That way unregistering can take out its own name and give back
// the list exactly as it was.
TEST_F(DesktopRegistrationTest, AStaleDefaultIsReplacedAndTheRestOfTheListKept) {
  const std::string list =
      "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\nimage/png=eog.desktop;\n"
      "text/x-jsp=gone.desktop;\n";
  Write(Home("config/mimeapps.list"), list);
  Register();
  EXPECT_EQ(Read(Home("config/mimeapps.list")),
            "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\nimage/png=eog.desktop;\n"
            "text/x-jsp=velmora.desktop;gone.desktop;\n");
  Unregister();
  EXPECT_EQ(Read(Home("config/mimeapps.list")),
            "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\nimage/png=eog.desktop;\n"
            "text/x-jsp=gone.desktop;\n");
}

TEST_F(DesktopRegistrationTest, AnExistingPageTypeIsReusedAndNotRedefined) {
  // Lines hold weight, type, pattern and optional flags. The line of weight 50 must be found
  // although its pattern is in upper case, and be preferred to the one of weight 10.
  Write(m_root / "system/share/mime/globs2",
        "# generated\n50:text/html:*.html\n50:application/x-jsp:*.JSP\n10:text/x-other:*.jsp:cs\n");
  EXPECT_EQ(FindPageMimeType(m_dirs), "application/x-jsp");
  Register();
  EXPECT_FALSE(fs::exists(Home("data/mime/packages/velmora.xml")));
  EXPECT_NE(Read(Home("data/applications/velmora.desktop")).find("\nMimeType=application/x-jsp;\n"),
            std::string::npos);
  EXPECT_EQ(Read(Home("config/mimeapps.list")), "[Default Applications]\napplication/x-jsp=velmora.desktop;\n");
  // Our own definition in the user's database does not count as another program's.
  fs::remove_all(m_root / "system/share/mime");
  Write(Home("data/mime/globs2"), "50:text/x-jsp:*.jsp\n");
  EXPECT_EQ(FindPageMimeType(m_dirs), "text/x-jsp");
}

// Takes a snapshot of the home folder, registers, unregisters and compares. The foreign default,
// entry and icon are written before the snapshot, so that shared folders hold something that must
// survive.
TEST_F(DesktopRegistrationTest, UnregisterLeavesNoTrace) {
  // With the real database tools, so that their caches are part of what must go.
  const bool realTools = HaveTool("update-mime-database") && HaveTool("update-desktop-database");
  Write(Home("config/mimeapps.list"), "[Default Applications]\nimage/png=eog.desktop;\n");
  Write(Home("data/applications/eog.desktop"), "[Desktop Entry]\nType=Application\nName=Eog\nExec=eog\n");
  Write(Home("data/icons/hicolor/48x48/apps/eog.png"), "PNG");
  const auto before = Tree(m_root / "home");

  RegisterShellFileTypes(m_dirs, m_registration, realTools ? RunTool(RunToolIgnoringFailure) : Recorder());
  if (realTools) {
    EXPECT_TRUE(fs::exists(Home("data/mime/mime.cache")));
    EXPECT_TRUE(fs::exists(Home("data/mime/text/x-jsp.xml")));
    EXPECT_TRUE(fs::exists(Home("data/applications/mimeinfo.cache")));
  }
  UnregisterShellFileTypes(m_dirs, realTools ? RunTool(RunToolIgnoringFailure) : Recorder());

  auto after = Tree(m_root / "home");
  // The desktop database of the folder that still holds another entry is rebuilt, not removed.
  if (realTools) {
    // Checks that the rebuilt cache is there and at the same time takes it out of the comparison,
    // since the snapshot was made before any cache existed.
    EXPECT_EQ(after.erase("data/applications/mimeinfo.cache"), 1u);
  }
  EXPECT_EQ(after, before);
}

// The other program arrives after registration and becomes the default through the
// desktop-specific list, while mimeapps.list still names the editor. The entry and icons go, but
// the definition of text/x-jsp stays because the new owner depends on it.
TEST_F(DesktopRegistrationTest, UnregisterKeepsThePageTypeThatAnotherProgramTookOver) {
  Register();
  Write(m_root / "system/share/applications/other.desktop", kOtherEntry);
  Write(Home("config/xfce-mimeapps.list"), "[Default Applications]\ntext/x-jsp=other.desktop;\n");
  m_dirs.currentDesktops = {"xfce"};
  Unregister();
  EXPECT_TRUE(fs::exists(Home("data/mime/packages/velmora.xml")));
  EXPECT_FALSE(fs::exists(Home("data/applications/velmora.desktop")));
  EXPECT_FALSE(fs::exists(Home("data/icons")));
  EXPECT_FALSE(fs::exists(Home("config/mimeapps.list")));  // it held nothing but ours
  EXPECT_EQ(Read(Home("config/xfce-mimeapps.list")), "[Default Applications]\ntext/x-jsp=other.desktop;\n");
}

// Only square sizes named like 16x16 count, so "scalable" and "32x16" are passed over, and so is
// the icon under apps. The result is ordered by size, not by the order in which the files were
// made: 16 comes before 64.
TEST_F(DesktopRegistrationTest, IconFilesAreFoundBySize) {
  for (const char* path : {"64x64/mimetypes/velmora-jsp.png", "16x16/mimetypes/velmora-jsp.png",
                           "16x16/apps/velmora.png", "scalable/mimetypes/velmora-jsp.png", "32x16/mimetypes/velmora-jsp.png"})
    Write(m_root / "theme" / path, "PNG");
  const auto icons = FindIconFiles((m_root / "theme").string(), "mimetypes", "velmora-jsp");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].size, 16);
  EXPECT_EQ(icons[0].pngPath, (m_root / "theme/16x16/mimetypes/velmora-jsp.png").string());
  EXPECT_EQ(icons[1].size, 64);
  EXPECT_TRUE(FindIconFiles((m_root / "none").string(), "apps", "velmora").empty());
}

// Relative paths are dropped: "/a/:rel:/b" leaves /a and /b, and a relative configuration folder
// gives way to the default under HOME. Desktop names become lower case, which is the form the
// prefix in xfce-mimeapps.list has.
TEST(DesktopDirsTest, EnvironmentAndDefaults) {
  struct Saved {
    const char* name;
    // A copy, because the pointer from getenv may not stay valid once setenv changes the variable.
    // The flag beside it tells an empty variable from one that was not set.
    std::string value;
    bool set;
  };
  const char* const names[] = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                               "XDG_CURRENT_DESKTOP"};
  std::vector<Saved> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? value : "", value != nullptr});
  }
  setenv("HOME", "/home/u", 1);
  unsetenv("XDG_DATA_HOME");
  setenv("XDG_CONFIG_HOME", "relative/config", 1);  // relative: ignored
  setenv("XDG_DATA_DIRS", "/a/:rel:/b", 1);
  unsetenv("XDG_CONFIG_DIRS");
  setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
  const DesktopDirs dirs = DesktopDirs::FromEnvironment();
  // Restored before the checks, so later tests in the process see the old environment whatever the
  // outcome.
  for (const Saved& s : saved) s.set ? setenv(s.name, s.value.c_str(), 1) : unsetenv(s.name);

  EXPECT_EQ(dirs.dataHome, "/home/u/.local/share");
  EXPECT_EQ(dirs.configHome, "/home/u/.config");
  EXPECT_EQ(dirs.dataDirs, (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(dirs.configDirs, (std::vector<std::string>{"/etc/xdg"}));
  EXPECT_EQ(dirs.currentDesktops, (std::vector<std::string>{"ubuntu", "gnome"}));
}

}  // namespace

TEST_F(DesktopRegistrationTest, RemovingTheProgramsDataTakesItsOwnFolderOnly) {
  // What the browser engine keeps, beside the user's own folders of other names.
  Write(Home("data/velmora/hsts-storage.sqlite"), "HSTS");
  Write(Home("data/velmora/storage/salt"), "SALT");
  Write(Home("data/fonts/mine.ttf"), "FONT");
  // Shares the beginning of its name with the program's folder, so removal by prefix instead of by
  // exact name would be noticed.
  Write(Home("data/velmora-notes/keep.txt"), "NOTE");
  EXPECT_EQ(ProgramDataFolder(m_dirs), Home("data/velmora").string());
  RemoveProgramData(m_dirs);
  EXPECT_FALSE(fs::exists(Home("data/velmora")));
  EXPECT_EQ(Read(Home("data/fonts/mine.ttf")), "FONT");
  EXPECT_EQ(Read(Home("data/velmora-notes/keep.txt")), "NOTE");
  // A data folder that is not absolute names nothing to remove.
  DesktopDirs relative = m_dirs;
  relative.dataHome = "";
  RemoveProgramData(relative);
}
