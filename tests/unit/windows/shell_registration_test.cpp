// The page type's registration with the Windows shell: the rows as the program wrote them at
// every start, an extension another program owns left alone, and their removal.
#include "desktop/windows/ShellRegistration.h"

#include <gtest/gtest.h>

#include "tests/unit/windows/RegistryValues.h"

namespace velmora::desktop::windows {
namespace {

// The current user's part of the shell's class registrations. It ends in a backslash so that a
// row's key can be appended as it is.
const std::string kClasses = "Software\\Classes\\";

ShellDocumentType Velmora() {
  ShellDocumentType type;
  // The path has a space, so it takes the quoting of CommandExecutable; the first test checks the
  // result.
  type.executable = CommandExecutable("C:\\Program Files\\Velmora\\velmora.exe");
  return type;
}

// An empty value name means the key's default value. A missing value comes back as "(none)", so a
// failed comparison shows it instead of dereferencing an empty optional.
std::string DefaultOf(const std::string& key) {
  const auto value = test::ReadUserValue(kClasses + key, "");
  return value ? value->text : "(none)";
}

// Clears only the two keys that registration writes under, before each test too, so that a
// leftover .jsp owner cannot change the outcome.
class ShellRegistrationTest : public testing::Test {
 protected:
  void SetUp() override { TearDown(); }
  void TearDown() override {
    test::DeleteUserTree(kClasses + "Orvane.Document");
    test::DeleteUserTree(kClasses + ".jsp");
  }
};

TEST_F(ShellRegistrationTest, TheRowsAreThePlatformsOwnAndAPathWithASpaceIsQuoted) {
  ShellDocumentType type;
  // A short path has no space and is set directly, so the expected commands carry it unquoted;
  // only the file arguments are quoted. The comparison also fixes the order of the rows.
  type.executable = "C:\\PROGRA~1\\Velmora\\velmora.exe";
  EXPECT_EQ(ShellRegistrationRows(type),
            (std::vector<ShellRow>{
                {"Orvane.Document", "", "JspDocument"},
                {"Orvane.Document\\DefaultIcon", "", "C:\\PROGRA~1\\Velmora\\velmora.exe,1"},
                {"Orvane.Document\\shell\\open\\command", "", "C:\\PROGRA~1\\Velmora\\velmora.exe \"%1\""},
                {"Orvane.Document\\shell\\print\\command", "", "C:\\PROGRA~1\\Velmora\\velmora.exe /p \"%1\""},
                {"Orvane.Document\\shell\\printto\\command", "",
                 "C:\\PROGRA~1\\Velmora\\velmora.exe /pt \"%1\" \"%2\" \"%3\" \"%4\""},
                {".jsp", "", "Orvane.Document"},
                {".jsp\\ShellNew", "NullFile", ""},
            }));
  // No file there, so no short form: the long path, quoted.
  EXPECT_EQ(Velmora().executable, "\"C:\\Program Files\\Velmora\\velmora.exe\"");
}

TEST_F(ShellRegistrationTest, RegisteringWritesEveryRowAndUnregisteringTakesThemAway) {
  RegisterShellFileTypes(Velmora());
  for (const ShellRow& row : ShellRegistrationRows(Velmora())) {
    const auto value = test::ReadUserValue(kClasses + row.key, row.valueName);
    // Tells a missing value from an empty one: the NullFile row has empty text, yet must exist.
    ASSERT_TRUE(value) << row.key;
    EXPECT_FALSE(value->isNumber);
    EXPECT_EQ(value->text, row.value) << row.key;
  }
  RegisterShellFileTypes(Velmora());  // at every start: the same rows
  // The second run finds .jsp already naming this type and must not take it for another program's.
  EXPECT_EQ(DefaultOf(".jsp"), "Orvane.Document");

  UnregisterShellFileTypes(Velmora());
  EXPECT_FALSE(test::UserKeyExists(kClasses + "Orvane.Document"));
  EXPECT_FALSE(test::UserKeyExists(kClasses + ".jsp"));
}

TEST_F(ShellRegistrationTest, AnExtensionAnotherProgramOwnsIsLeftAlone) {
  test::MakeUserKey(kClasses + ".jsp");
  // The default value of an extension's key names the type that owns it, so this makes .jsp
  // another program's before registering.
  test::SetUserText(kClasses + ".jsp", "", "OtherEditor.jsp");
  RegisterShellFileTypes(Velmora());
  EXPECT_EQ(DefaultOf(".jsp"), "OtherEditor.jsp");
  EXPECT_FALSE(test::UserKeyExists(kClasses + ".jsp\\ShellNew"));
  EXPECT_EQ(DefaultOf("Orvane.Document"), "JspDocument") << "the type is registered all the same";

  // Removal has to look at the owner as well: the type's key goes, the other program's .jsp stays.
  UnregisterShellFileTypes(Velmora());
  EXPECT_EQ(DefaultOf(".jsp"), "OtherEditor.jsp");
  EXPECT_FALSE(test::UserKeyExists(kClasses + "Orvane.Document"));
}

}  // namespace
}  // namespace velmora::desktop::windows
