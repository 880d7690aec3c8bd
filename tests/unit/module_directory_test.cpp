/*
 * Checks how the folder is split off an executable's path, and that the running program finds its
 * own folder. The split is told by its syntax argument which bytes separate names and how
 * characters are stepped over, so Windows paths can be tested on any system. The last test
 * compares the real folder of this executable with the one the build names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ExecutablePath.h"
#include "platform/FileSystem.h"
#include "settings/ProfileSettings.h"

namespace {

using velmora::DirectoryOfPath;
using velmora::PathSyntax;

struct SplitCase {
  const char* name;
  // A view of a string literal, which lasts as long as the program; a view of a temporary string
  // would dangle by the time the case runs.
  std::string_view path;
  // Decides what a byte 0x5C is: a separator, the second half of a Shift-JIS character, or under
  // Posix an ordinary character of a name.
  PathSyntax syntax;
  // Ends with the last separator, or with the colon of a drive without a folder; empty where there
  // is neither.
  std::string_view expected;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class DirectoryOfPathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(DirectoryOfPathTest, KeepsTheDriveAndTheDirectoryWithItsSeparator) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(DirectoryOfPath(c.path, c.syntax), c.expected);
}

// "表" is 0x95 0x5C and "ソ" is 0x83 0x5C in code page 932: their trail byte is the backslash code.
// "あ" in UTF-8 is E3 81 82, and 0x82 would pair with a following "/" in a Shift-JIS walk; "ぁ"
// is E3 81 81, whose last byte would take a following backslash as its trail byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryOfPathTest,
    testing::Values(
        SplitCase{"windows_root", "C:\\velmora.exe", PathSyntax::Windows, "C:\\"},
        SplitCase{"windows_folder", "C:\\Program Files\\Velmora\\velmora.exe", PathSyntax::Windows,
                  "C:\\Program Files\\Velmora\\"},
        SplitCase{"trail_byte_5c_inside_folder_name", "C:\\\x95\x5C\\velmora.exe", PathSyntax::Windows,
                  "C:\\\x95\x5C\\"},
        SplitCase{"trail_byte_5c_ends_file_name", "C:\\tools\\\x83\x5C.exe", PathSyntax::Windows, "C:\\tools\\"},
        SplitCase{"trail_byte_5c_right_before_file", "C:\\\x95\x5C\x83\x5C\\a\x95\x5C.exe", PathSyntax::Windows,
                  "C:\\\x95\x5C\x83\x5C\\"},
        SplitCase{"slash_separates_too", "C:/tools\\bin/velmora.exe", PathSyntax::Windows, "C:/tools\\bin/"},
        SplitCase{"utf8_lead_like_byte_before_slash", "/opt/\xE3\x81\x82/velmora", PathSyntax::Windows,
                  "/opt/\xE3\x81\x82/"},
        SplitCase{"drive_without_folder", "C:velmora.exe", PathSyntax::Windows, "C:"},
        SplitCase{"network_share", "\\\\server\\share\\velmora.exe", PathSyntax::Windows, "\\\\server\\share\\"},
        SplitCase{"no_separator", "velmora.exe", PathSyntax::Windows, ""},
        SplitCase{"utf8_trail_like_byte_before_backslash", "C:\\\xE3\x81\x81\\velmora.exe", PathSyntax::WindowsUtf8,
                  "C:\\\xE3\x81\x81\\"},
        SplitCase{"utf8_drive_root", "C:\\velmora.exe", PathSyntax::WindowsUtf8, "C:\\"},
        SplitCase{"utf8_drive_without_folder", "C:velmora.exe", PathSyntax::WindowsUtf8, "C:"},
        SplitCase{"posix_root", "/velmora", PathSyntax::Posix, "/"},
        SplitCase{"posix_folder", "/usr/lib/velmora/velmora", PathSyntax::Posix, "/usr/lib/velmora/"},
        SplitCase{"posix_backslash_is_a_name_character", "/opt/a\\b/c\\velmora", PathSyntax::Posix, "/opt/a\\b/"},
        SplitCase{"posix_utf8_before_slash", "/home/\xE3\x81\x82/velmora", PathSyntax::Posix,
                  "/home/\xE3\x81\x82/"},
        SplitCase{"posix_shift_jis_name", "/srv/\x95\x5C/velmora", PathSyntax::Posix, "/srv/\x95\x5C/"}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(GetModuleDirectoryTest, IsTheFolderOfThisExecutableWithATrailingSlash) {
  // Needs the folder to exist, as canonical throws otherwise, and resolves symbolic links in it.
  // u8string gives UTF-8 on every system, but as char8_t, hence the copy into a std::string below.
  const std::u8string folder = std::filesystem::canonical(VELMORA_BINARY_DIR).u8string();
  // Joined with an empty name to get the folder with its separator at the end.
  const std::string expected = velmora::JoinPath(std::string(folder.begin(), folder.end()), "");
  EXPECT_EQ(GetModuleDirectory(), expected);
}

}  // namespace
