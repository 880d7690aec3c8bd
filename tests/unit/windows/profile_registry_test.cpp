// The profile in the registry: HKEY_CURRENT_USER\Software\Trellan\Velmora, a key per section,
// integers as REG_DWORD and texts as REG_SZ, as the Windows program kept it.
#include <gtest/gtest.h>

#include <string>

#include "settings/Profile.h"
#include "settings/ProfileSettings.h"
#include "tests/unit/windows/RegistryValues.h"

namespace velmora::profile {
namespace {

using test::ReadUserValue;
using test::UserKeyExists;

// Relative to HKEY_CURRENT_USER, as the registry helpers take it; GetProfilePath() gives the same
// path with the hive's name in front.
const std::string kProfileKey = "Software\\Trellan\\Velmora";
// Built from kProfileKey, so it must stay below it: constants of one file are initialised in the
// order they are written.
const std::string kFontKey = kProfileKey + "\\Font Setting";

// Each test starts from an empty registry. The tree is deleted before a test as well as after, so
// that keys left by a run that was cut short cannot pass for defaults. The deletion covers the
// whole company key of the user who runs the tests, so nothing worth keeping may live there.
class ProfileRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    test::DeleteUserTree("Software\\Trellan");
    SetRegistryKey("Trellan");
  }
  void TearDown() override { test::DeleteUserTree("Software\\Trellan"); }
};

TEST_F(ProfileRegistryTest, AFreshProfileGivesTheDefaultsAndTheFontLandsAsTheProgramKeptIt) {
  EXPECT_EQ(GetProfilePath(), "HKEY_CURRENT_USER\\" + kProfileKey);
  LOGFONT lf{};
  LoadFontSetting(lf);
  EXPECT_EQ(lf.lfHeight, 12);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfCharSet, 128);
  EXPECT_EQ(lf.lfOutPrecision, 2);
  EXPECT_EQ(lf.lfClipPrecision, 16);
  EXPECT_STREQ(lf.lfFaceName, "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");  // "ＭＳ ゴシック"
  EXPECT_EQ(GetUseGifEmoji(), 1);

  SaveFontSetting(lf);
  for (const char* entry : {"LogFont Height", "LogFont Width", "LogFont Escapement", "LogFont Orientation",
                            "LogFont Weight", "LogFont Italic", "LogFont UnderLine", "LogFont StrikeOut",
                            "LogFont CharSet", "LogFont OutPrecision", "LogFont ClipPrecision", "LogFont Quality",
                            "LogFont PitchAndFamily"}) {
    const std::optional<test::RegistryValue> value = ReadUserValue(kFontKey, entry);
    // Stops the test here when an entry is missing, since the next line reads through the
    // optional.
    ASSERT_TRUE(value) << entry;
    EXPECT_TRUE(value->isNumber) << entry;
  }
  // The loop above has already shown that this entry exists, so it is dereferenced unchecked.
  EXPECT_EQ(ReadUserValue(kFontKey, "LogFont Height")->number, 12u);
  const std::optional<test::RegistryValue> face = ReadUserValue(kFontKey, "LogFont FaceName");
  ASSERT_TRUE(face);
  EXPECT_FALSE(face->isNumber);
  // The same face name as in the LOGFONT above, but in UTF-8: the structure holds code page 932
  // bytes, so its first letter is 82 6C there and EF BC AD here.
  EXPECT_EQ(face->text, "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF");
}

TEST_F(ProfileRegistryTest, ValuesReadAsTheProgramReadsThem) {
  test::SetUserNumber(kFontKey, "LogFont CharSet", 300);  // a byte field keeps the low 8 bits: 44
  // A REG_DWORD has no sign: -16 is stored as 0xFFFFFFF0 and has to come back as -16.
  test::SetUserNumber(kFontKey, "LogFont Height", static_cast<std::uint32_t>(-16));
  LOGFONT lf{};
  LoadFontSetting(lf);
  EXPECT_EQ(lf.lfCharSet, 44);
  EXPECT_EQ(lf.lfHeight, -16);

  // 7 must come back as 7, not reduced to 1.
  SetUseGifEmoji(7);
  EXPECT_EQ(GetUseGifEmoji(), 7) << "any value other than 0 is on";
  EXPECT_TRUE(ReadUserValue(kProfileKey + "\\Setting", "Is Use I-mode Gif Character")->isNumber);
}

TEST_F(ProfileRegistryTest, TheRecentFilesAreTextsAndAChangeKeepsEveryOtherEntry) {
  ProfileFile profile = CurrentProfile();
  // An entry in another section, there to show that replacing the file list leaves it alone.
  ASSERT_TRUE(profile.WriteInt("Setting", "Is Use I-mode Gif Character", 0));
  const std::string japanese = "C:\\\xE3\x82\xB5\xE3\x82\xA4\xE3\x83\x88\\index.jsp";  // "C:\サイト\index.jsp"
  ASSERT_TRUE(profile.ReplaceSection("Recent File List", {{"File1", japanese}, {"File2", "D:\\a.jsp"}}));
  const std::optional<test::RegistryValue> first = ReadUserValue(kProfileKey + "\\Recent File List", "File1");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->isNumber);
  EXPECT_EQ(first->text, japanese);
  // A shorter list than before: File2 would survive if the entries were only written over one by
  // one.
  ASSERT_TRUE(profile.ReplaceSection("Recent File List", {{"File1", "D:\\a.jsp"}}));
  EXPECT_FALSE(ReadUserValue(kProfileKey + "\\Recent File List", "File2")) << "the section written again";
  EXPECT_EQ(profile.ReadInt("Setting", "Is Use I-mode Gif Character"), 0) << "kept";
  EXPECT_TRUE(ReadUserValue(kProfileKey + "\\Setting", "Is Use I-mode Gif Character")->isNumber);
}

TEST_F(ProfileRegistryTest, RemovingTheProfileTakesTheCompanysKeyOnlyWhenNothingElseIsInIt) {
  ASSERT_TRUE(CurrentProfile().WriteInt("Setting", "Is Use I-mode Gif Character", 1));
  ASSERT_TRUE(CurrentProfile().Remove());
  EXPECT_FALSE(UserKeyExists(kProfileKey));
  EXPECT_FALSE(UserKeyExists("Software\\Trellan"));

  // A sibling key makes the company's key non-empty, so this time Remove() may take only the
  // program's own key.
  test::MakeUserKey("Software\\Trellan\\Other");
  ASSERT_TRUE(CurrentProfile().WriteInt("Setting", "Is Use I-mode Gif Character", 1));
  ASSERT_TRUE(CurrentProfile().Remove());
  EXPECT_FALSE(UserKeyExists(kProfileKey));
  EXPECT_TRUE(UserKeyExists("Software\\Trellan\\Other"));
}

}  // namespace
}  // namespace velmora::profile
