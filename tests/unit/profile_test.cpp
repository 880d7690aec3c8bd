/*
 * Checks that the font, pictogram and editor settings survive the trip through the profile file,
 * and that a damaged, unreadable or contended file costs no more than it must. The fixture points
 * XDG_CONFIG_HOME at a scratch folder, so the id-based settings functions, CurrentProfile() and
 * raw WriteAll and ReadAll calls all meet at one path. A typical test saves or plants a file,
 * reads it back through the settings functions, then parses the bytes with ProfileDocument to see
 * what was really stored. Tests that swap the read or write function put the previous one back
 * before they compare the file.
 */
#include "settings/ProfileSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/PageFile.h"
#include "res/resource.h"
#include "tests/support/ScratchFolder.h"
#include "settings/Profile.h"
#include "tests/support/TestFiles.h"

namespace {

using velmora::profile::CurrentProfile;
using velmora::profile::ProfileDocument;
using velmora::profile::ProfileEntry;

// "ＭＳ ゴシック" in code page 932.
constexpr std::string_view kDefaultFaceCp932 = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

// Reports through a non-fatal failure, so a toolkit assertion fails the test yet the remaining
// expectations still run.
void FailOnToolkitAssertion(const char* message) { ADD_FAILURE() << "toolkit assertion: " << message; }

using velmora::test::ReadAll;
using velmora::test::WriteAll;

// Each field differs from its counterpart in DefaultFont(), so a field that was not stored, and
// fell back to its default, cannot pass unnoticed. Negative numbers test the sign, and 255 in a
// byte field would come back as -1 if it were treated as signed.
velmora::LOGFONT SampleFont() {
  velmora::LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWidth = 7;
  lf.lfEscapement = 900;
  lf.lfOrientation = -900;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfUnderline = 255;
  lf.lfStrikeOut = 1;
  lf.lfCharSet = 0;
  lf.lfOutPrecision = 3;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 5;
  lf.lfPitchAndFamily = 49;
  std::strcpy(lf.lfFaceName, "IPAGothic");
  return lf;
}

void ExpectSameFont(const velmora::LOGFONT& actual, const velmora::LOGFONT& expected) {
  EXPECT_EQ(actual.lfHeight, expected.lfHeight);
  EXPECT_EQ(actual.lfWidth, expected.lfWidth);
  EXPECT_EQ(actual.lfEscapement, expected.lfEscapement);
  EXPECT_EQ(actual.lfOrientation, expected.lfOrientation);
  EXPECT_EQ(actual.lfWeight, expected.lfWeight);
  EXPECT_EQ(actual.lfItalic, expected.lfItalic);
  EXPECT_EQ(actual.lfUnderline, expected.lfUnderline);
  EXPECT_EQ(actual.lfStrikeOut, expected.lfStrikeOut);
  EXPECT_EQ(actual.lfCharSet, expected.lfCharSet);
  EXPECT_EQ(actual.lfOutPrecision, expected.lfOutPrecision);
  EXPECT_EQ(actual.lfClipPrecision, expected.lfClipPrecision);
  EXPECT_EQ(actual.lfQuality, expected.lfQuality);
  EXPECT_EQ(actual.lfPitchAndFamily, expected.lfPitchAndFamily);
  // Compares the whole array, not just the text: the bytes after the terminator must match too.
  // Both expected fonts start out zeroed, so a loaded name needs a zeroed tail.
  EXPECT_EQ(0, std::memcmp(actual.lfFaceName, expected.lfFaceName, sizeof actual.lfFaceName));
}

// Fields not named here stay zero, and those zeros are part of the expected defaults.
velmora::LOGFONT DefaultFont() {
  velmora::LOGFONT lf{};
  lf.lfHeight = 12;
  lf.lfWeight = 400;
  lf.lfCharSet = 128;
  lf.lfOutPrecision = 2;
  lf.lfClipPrecision = 16;
  // The view's 13 bytes are copied without a terminator; the zeroed structure supplies it.
  std::memcpy(lf.lfFaceName, kDefaultFaceCp932.data(), kDefaultFaceCp932.size());
  return lf;
}

class ProfileTest : public testing::Test {
 protected:
  // The members below are built before this runs, so the environment already names the scratch
  // folder when the key is set.
  void SetUp() override {
    velmora::profile::test_hooks::SetToolkitAssertionHandler(FailOnToolkitAssertion);
    SetRegistryKey("Trellan");
  }
  void TearDown() override { velmora::profile::test_hooks::SetToolkitAssertionHandler(nullptr); }

  std::string ProfilePath() const { return m_config / "Trellan/Velmora.conf"; }

  // Must be declared before m_configHome, whose initializer reads this folder's path. Members are
  // destroyed in reverse, so the environment guard also goes before the folder it names.
  ScratchFolder m_config;
  ScopedEnvironment m_configHome{"XDG_CONFIG_HOME", m_config.GetPath().c_str()};
};

TEST_F(ProfileTest, LivesUnderTheConfigurationFolderByKeyAndTitle) {
  EXPECT_EQ(GetProfilePath(), ProfilePath());
  // A relative XDG_CONFIG_HOME does not count, so the path falls back to .config under HOME. Both
  // variables hide the fixture's setting until the test ends.
  const ScopedEnvironment relative("XDG_CONFIG_HOME", "not/absolute");
  const ScopedEnvironment home("HOME", "/home/someone");
  EXPECT_EQ(GetProfilePath(), "/home/someone/.config/Trellan/Velmora.conf");
}

TEST_F(ProfileTest, FreshProfileGivesTheDefaults) {
  velmora::LOGFONT lf;
  // The filler makes a field that the load forgets to set stand out; in fresh memory it might be
  // zero by luck.
  std::memset(&lf, 0x5A, sizeof lf);
  LoadFontSetting(lf);
  ExpectSameFont(lf, DefaultFont());
  EXPECT_NE(GetUseGifEmoji(), 0);
  EXPECT_FALSE(std::filesystem::exists(m_config / "Trellan")) << "reading must not create anything";
}

TEST_F(ProfileTest, SavedFontLoadsBackWithEveryFieldAndAllFourteenEntries) {
  SaveFontSetting(SampleFont());
  velmora::LOGFONT lf;
  LoadFontSetting(lf);
  ExpectSameFont(lf, SampleFont());
  // Thirteen numeric fields and the face name make fourteen.
  EXPECT_EQ(ProfileDocument(ReadAll(ProfilePath())).ReadSection("Font Setting").size(), 14u);
  EXPECT_EQ(GetProfileStringById(IDS_FONT_SETTING, IDS_LOGFONT_FACENAME, ""), "IPAGothic");
  EXPECT_EQ(GetProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_UNDERLINE, 0), 255) << "bytes are stored unsigned";
}

TEST_F(ProfileTest, ByteFieldsKeepTheLowEightBits) {
  // 300 is 256 + 44 and loads as 44, -1 has all bits set and loads as 255, and 256 has no low bits
  // and loads as 0. The profile takes the full integer; the narrowing shows up in the loaded font.
  WriteProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_ITALIC, 300);
  WriteProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_CHARSET, -1);
  WriteProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_QUALITY, 256);
  velmora::LOGFONT lf;
  LoadFontSetting(lf);
  EXPECT_EQ(lf.lfItalic, 44);
  EXPECT_EQ(lf.lfCharSet, 255);
  EXPECT_EQ(lf.lfQuality, 0);
}

TEST_F(ProfileTest, OptionIsOnForAnyNonZeroValue) {
  // The extremes and the negative value rule out a test for "greater than zero" or for exactly 1.
  for (const int value : {0, 1, 2, -1, INT32_MAX, INT32_MIN}) {
    SetUseGifEmoji(value);
    EXPECT_EQ(GetUseGifEmoji() != 0, value != 0) << value;
  }
}

TEST_F(ProfileTest, EditorOptionsAreOnAtFirstAndKeptInASectionOfTheirOwn) {
  const unsigned options[] = {IDS_SHOW_LINE_NUMBERS, IDS_SYNTAX_COLOURING, IDS_WORD_WRAP};
  for (unsigned option : options) EXPECT_TRUE(GetEditorOption(option)) << option;
  // The other two sections are filled first, so the checks at the end can show that the editor
  // writes left them alone.
  SaveFontSetting(SampleFont());
  SetUseGifEmoji(0);
  for (unsigned option : options) {
    SetEditorOption(option, false);
    EXPECT_FALSE(GetEditorOption(option)) << option;
  }
  SetEditorOption(IDS_WORD_WRAP, true);
  EXPECT_TRUE(GetEditorOption(IDS_WORD_WRAP));
  // Whole sections are compared, so Word Wrap, written first as 0 and then as 1, must appear once
  // with its last value and not twice.
  const ProfileDocument document(ReadAll(ProfilePath()));
  EXPECT_EQ(document.ReadSection("Editor Setting"),
            (std::vector<ProfileEntry>{{"Line Numbers", "0"}, {"Syntax Colouring", "0"}, {"Word Wrap", "1"}}));
  EXPECT_EQ(document.ReadSection("Font Setting").size(), 14u);
  EXPECT_EQ(document.ReadSection("Setting"), (std::vector<ProfileEntry>{{"Is Use I-mode Gif Character", "0"}}));
  // Any non-zero value is on, as the pictogram option's is.
  WriteProfileIntById(IDS_EDITOR_SETTING, IDS_SYNTAX_COLOURING, -7);
  EXPECT_TRUE(GetEditorOption(IDS_SYNTAX_COLOURING));
}

TEST_F(ProfileTest, NumbersThatCannotBeReadGiveTheDefault) {
  std::filesystem::create_directories(m_config / "Trellan");
  // Spaces in entry names are stored behind a backslash. 4294967296 is 2^32: cut to 32 bits it
  // would become 0, but the default 400 is expected. -2147483648 is the lowest value that fits and
  // must be accepted. The last entry has an empty value, which is not a number either.
  WriteAll(ProfilePath(),
           "[Font Setting]\n"
           "LogFont\\ Height=twelve\n"
           "LogFont\\ Weight=4294967296\n"
           "LogFont\\ Width=-2147483648\n"
           "[Setting]\n"
           "Is\\ Use\\ I-mode\\ Gif\\ Character=\n");
  velmora::LOGFONT lf;
  LoadFontSetting(lf);
  EXPECT_EQ(lf.lfHeight, 12);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfWidth, INT32_MIN);
  EXPECT_EQ(GetUseGifEmoji(), 1);
}

TEST_F(ProfileTest, FaceNameIsStoredAsTextAndCutToFitAtACharacterBoundary) {
  SaveFontSetting(DefaultFont());
  // The font holds code page 932 bytes while the profile hands back UTF-8, so the save has to
  // convert the name.
  EXPECT_EQ(GetProfileStringById(IDS_FONT_SETTING, IDS_LOGFONT_FACENAME, ""), "ＭＳ ゴシック");

  struct Case {
    std::string stored;
    std::string_view expected;  // code page 932
  };
  // The limit applies after conversion: "ア" takes three bytes in UTF-8 but two in code page 932,
  // so counting the stored bytes would cut too early.
  const Case cases[] = {
      // 31 single bytes fit; the 32nd would leave no room for the zero.
      {std::string(40, 'a'), std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")},
      // "a" and fifteen of "ア" make 31 bytes; the sixteenth would split.
      {"a" + [] { std::string s; for (int i = 0; i < 20; ++i) s += "ア"; return s; }(),
       "a\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83"
       "\x41\x83\x41\x83\x41"},
      // Sixteen of "ア" make 32 bytes: one is dropped, never half of one.
      {[] { std::string s; for (int i = 0; i < 16; ++i) s += "ア"; return s; }(),
       "\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41"
       "\x83\x41\x83\x41"},
  };
  for (const Case& c : cases) {
    WriteProfileStringById(IDS_FONT_SETTING, IDS_LOGFONT_FACENAME, c.stored);
    velmora::LOGFONT lf;
    // With the filler in place, a missing terminator would let the name run on into 0x5A bytes.
    std::memset(&lf, 0x5A, sizeof lf);
    LoadFontSetting(lf);
    EXPECT_EQ(std::string_view(lf.lfFaceName), c.expected);
    // In the last case the name ends after 30 bytes, so byte 30 terminates it and byte 31 must
    // have been cleared as well.
    EXPECT_EQ(lf.lfFaceName[31], '\0');
  }
}

TEST_F(ProfileTest, ReadsSeeTheFileAsItIsNow) {
  // This first read finds no file. The file is then created and removed behind the settings
  // functions' back, so a value remembered from an earlier read would fail here.
  EXPECT_EQ(GetUseGifEmoji(), 1);
  std::filesystem::create_directories(m_config / "Trellan");
  WriteAll(ProfilePath(), "[Setting]\nIs\\ Use\\ I-mode\\ Gif\\ Character=0\n");
  EXPECT_EQ(GetUseGifEmoji(), 0);
  std::filesystem::remove(ProfilePath());
  EXPECT_EQ(GetUseGifEmoji(), 1);
}

// Two processes write different entries at the same moment; neither write may lose the other's,
// and each sees the other's values at its next read.
TEST_F(ProfileTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 30;
  // The pipe is a starting gate: nothing is ever written to it, and both children block in read()
  // until its last write end is closed.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      // Without this the child would hold a write end itself and would wait for an end of file
      // that never comes.
      close(go[1]);
      char start;
      (void)!read(go[0], &start, 1);  // returns when the parent closes the pipe
      // Collects the result of each write. The call stands to the left of "&& ok", so later writes
      // still run after one has failed.
      bool ok = true;
      auto profile = CurrentProfile();
      for (int i = 0; i < kWrites; ++i)
        ok = profile.WriteInt("Concurrent", "P" + std::to_string(child) + "_" + std::to_string(i), i) && ok;
      // Ends the child at once, so that it does not go on into the parent's half of the test. The
      // exit status is its only report.
      _exit(ok ? 0 : 1);
    }
  }
  close(go[0]);
  // Closing the parent's write end opens the gate for both children.
  close(go[1]);
  // Both children must have ended before the profile is loaded, or the check for all 60 entries
  // could run too early.
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const ProfileDocument document = CurrentProfile().Load();
  for (int child = 0; child < 2; ++child)
    for (int i = 0; i < kWrites; ++i)
      EXPECT_EQ(document.ReadInt("Concurrent", "P" + std::to_string(child) + "_" + std::to_string(i)), i);
}

TEST_F(ProfileTest, AValueAnotherProcessWroteIsSeenAtTheNextRead) {
  // The parent writes and reads 1 itself first, so a value it had kept in memory would show up as
  // a stale 1 after the child's write.
  SetUseGifEmoji(1);
  ASSERT_NE(GetUseGifEmoji(), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetUseGifEmoji(0);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(GetUseGifEmoji(), 0);
}

// Cut a saved profile at every length: nothing crashes, entries whose line was whole keep their
// value, entries not reached read as defaults, and a save afterwards leaves a sound file.
TEST_F(ProfileTest, TruncatedProfileReadsWhatIsWholeAndTheNextSaveRepairsIt) {
  SaveFontSetting(SampleFont());
  SetUseGifEmoji(0);
  const std::string whole = ReadAll(ProfilePath());
  const std::size_t faceLine = whole.find("LogFont\\ FaceName=");
  const std::size_t optionLine = whole.find("Is\\ Use");
  ASSERT_NE(faceLine, std::string::npos);
  ASSERT_NE(optionLine, std::string::npos);
  // The length checks below rely on the font entries standing before the option in the file.
  ASSERT_LT(faceLine, optionLine);
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    WriteAll(ProfilePath(), whole.substr(0, length));
    velmora::LOGFONT lf;
    LoadFontSetting(lf);
    // True once the face name's newline is inside the cut. The other font entries stand before it,
    // so the whole font must match. Cuts that end within the line are not checked for the name.
    if (length > whole.find('\n', faceLine)) {
      ExpectSameFont(lf, SampleFont());
    } else if (length <= faceLine) {
      // The extra byte compares the terminator as well; the view points at a literal, so a zero
      // follows its last character.
      EXPECT_EQ(0, std::memcmp(lf.lfFaceName, kDefaultFaceCp932.data(), kDefaultFaceCp932.size() + 1));
    }
    // Here the newline itself is not needed: a file ending in "=0" already reads as 0, while one
    // byte less leaves an empty value and gives the default 1.
    EXPECT_EQ(GetUseGifEmoji(), length >= whole.find('\n', optionLine) ? 0 : 1) << length;
  }

  // Cut in the middle of the face name's last character: that entry is lost, the rest is not.
  WriteProfileStringById(IDS_FONT_SETTING, IDS_LOGFONT_FACENAME, "ＭＳ ゴシック");
  // The loop's last pass wrote the file back at full length, so this is the complete profile with
  // only the face name changed.
  const std::string withJapaneseFace = ReadAll(ProfilePath());
  const std::size_t faceEnd = withJapaneseFace.find('\n', withJapaneseFace.find("LogFont\\ FaceName="));
  // Drops the last byte of the name and all that follows, the option included. The next call
  // stores the option again, and that save is the one that rewrites the damaged file.
  WriteAll(ProfilePath(), withJapaneseFace.substr(0, faceEnd - 1));
  SetUseGifEmoji(0);
  const ProfileDocument repaired(ReadAll(ProfilePath()));
  EXPECT_EQ(repaired.ReadInt("Font Setting", "LogFont PitchAndFamily"), 49);
  EXPECT_EQ(repaired.ReadInt("Font Setting", "LogFont Height"), -16);
  EXPECT_EQ(repaired.ReadString("Font Setting", "LogFont FaceName"), std::nullopt);
  EXPECT_EQ(repaired.ReadInt("Setting", "Is Use I-mode Gif Character"), 0);
}

TEST_F(ProfileTest, GarbageReadsAsDefaultsAndTheNextSaveKeepsTheSoundEntries) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(20240601);
  std::string garbage(4096, '\0');
  for (char& byte : garbage) byte = static_cast<char>(random());
  std::filesystem::create_directories(m_config / "Trellan");

  WriteAll(ProfilePath(), garbage);
  velmora::LOGFONT lf;
  LoadFontSetting(lf);
  ExpectSameFont(lf, DefaultFont());
  EXPECT_EQ(GetUseGifEmoji(), 1);

  // Sound entries stand on both sides of the garbage. The newline after it keeps the section
  // header from being swallowed by an unfinished line.
  WriteAll(ProfilePath(), "[Other]\nKeep=me\n[Setting]\nIs\\ Use\\ I-mode\\ Gif\\ Character=0\n" + garbage +
                              "\n[Font Setting]\nLogFont\\ Weight=700\n");
  LoadFontSetting(lf);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(GetUseGifEmoji(), 0);
  // Saves the font just loaded, so the weight of 700 is kept and the other thirteen entries are
  // written with it.
  SaveFontSetting(lf);

  const std::string saved = ReadAll(ProfilePath());
  const ProfileDocument reread(saved);
  EXPECT_EQ(ProfileDocument(reread.Save()).Save(), saved) << "the saved file holds nothing to repair";
  EXPECT_EQ(reread.ReadString("Other", "Keep"), "me");
  EXPECT_EQ(reread.ReadInt("Setting", "Is Use I-mode Gif Character"), 0);
  EXPECT_EQ(reread.ReadInt("Font Setting", "LogFont Weight"), 700);
  EXPECT_EQ(reread.ReadSection("Font Setting").size(), 14u);
}

// A profile the user may not touch reads as the defaults and is left alone by writes.
TEST_F(ProfileTest, AnUnreadableProfileReadsAsDefaultsAndIsLeftAlone) {
  std::filesystem::create_directories(ProfilePath());  // a folder where the file should be
  EXPECT_EQ(GetUseGifEmoji(), 1);
  EXPECT_FALSE(WriteProfileIntById(IDS_SETTING, IDS_USE_GIF_EMOJI, 0));
  EXPECT_TRUE(std::filesystem::is_directory(ProfilePath()));
  std::filesystem::remove(ProfilePath());

  // A file that is there but fails to read (an I/O error; also how a mode-000 file looks to a
  // user who may still write it): a write would lose every entry but its own.
  const std::string sound = "[Setting]\nIs\\ Use\\ I-mode\\ Gif\\ Character=0\n[Recent File List]\nFile1=/a.jsp\n";
  WriteAll(ProfilePath(), sound);
  // Makes reads fail although the file exists. A write has to refuse here, because it cannot know
  // which other entries it must carry over.
  const auto previous = velmora::test_hooks::SetReadFunctionForTesting([](int, void*, std::size_t) -> ssize_t {
    errno = EIO;
    return -1;
  });
  EXPECT_EQ(GetUseGifEmoji(), 1);
  EXPECT_FALSE(WriteProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_HEIGHT, 20));
  velmora::test_hooks::SetReadFunctionForTesting(previous);
  EXPECT_EQ(ReadAll(ProfilePath()), sound);
  std::filesystem::remove(ProfilePath());

  // Root can read a file whatever its mode, so the locked case proves nothing when run as root.
  if (geteuid() != 0) {
    const std::string locked = "[Setting]\nIs\\ Use\\ I-mode\\ Gif\\ Character=0\n";
    WriteAll(ProfilePath(), locked);
    chmod(ProfilePath().c_str(), 0);
    EXPECT_EQ(GetUseGifEmoji(), 1);
    EXPECT_FALSE(WriteProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_HEIGHT, 20));
    chmod(ProfilePath().c_str(), 0600);
    EXPECT_EQ(ReadAll(ProfilePath()), locked);
  }
}

TEST_F(ProfileTest, AFailedWriteLeavesTheProfileAsItWas) {
  SaveFontSetting(SampleFont());
  const std::string before = ReadAll(ProfilePath());
  // Imitates a full disk, so the write fails after the old profile has been found sound.
  const auto previous = velmora::test_hooks::SetWriteFunctionForTesting([](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  EXPECT_FALSE(WriteProfileIntById(IDS_SETTING, IDS_USE_GIF_EMOJI, 0));
  velmora::test_hooks::SetWriteFunctionForTesting(previous);
  EXPECT_EQ(ReadAll(ProfilePath()), before);
  // A temporary file left behind by the failed write would make this three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_config / "Trellan"), {}), 2)
      << "only the profile and its lock file";
}

TEST_F(ProfileTest, ReplaceSectionRewritesTheRecentFileListInOneWrite) {
  auto profile = CurrentProfile();
  ASSERT_TRUE(profile.ReplaceSection("Recent File List", {{"File1", "/a.jsp"}, {"File2", "/b c/$d.jsp"}}));
  SetUseGifEmoji(0);
  // The shorter list must replace the longer one completely: File2 may not linger. The path with a
  // space and a dollar sign checks that such characters survive storage.
  ASSERT_TRUE(profile.ReplaceSection("Recent File List", {{"File1", "/b c/$d.jsp"}}));
  EXPECT_EQ(profile.ReadSection("Recent File List"), (std::vector<ProfileEntry>{{"File1", "/b c/$d.jsp"}}));
  EXPECT_EQ(GetUseGifEmoji(), 0);
  // An entry without a name is refused.
  EXPECT_FALSE(profile.ReplaceSection("Recent File List", {{"", "/x.jsp"}}));
}

TEST_F(ProfileTest, RemoveDeletesTheProfileAndTheKeyFolderWhenNothingElseIsInIt) {
  SetUseGifEmoji(0);
  ASSERT_TRUE(CurrentProfile().Remove());
  // The folder can only go once it is empty, so the lock file must have been removed too.
  EXPECT_FALSE(std::filesystem::exists(m_config / "Trellan"));
  EXPECT_TRUE(std::filesystem::exists(m_config.GetPath()));
  EXPECT_TRUE(CurrentProfile().Remove()) << "nothing to remove is no failure";

  SetUseGifEmoji(0);
  // A foreign file in the key folder keeps the folder alive; only the profile may go.
  WriteAll(m_config / "Trellan/Other.conf", "[x]\n");
  ASSERT_TRUE(CurrentProfile().Remove());
  EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
  EXPECT_TRUE(std::filesystem::exists(m_config / "Trellan/Other.conf"));
}

TEST_F(ProfileTest, ASymbolicLinkToTheProfileStaysALink) {
  std::filesystem::create_directories(m_config / "Trellan");
  std::filesystem::create_directories(m_config / "dotfiles");
  // The target starts with an entry of its own, so the checks can tell an update of the target
  // from a fresh file put in its place. Renaming a new file over the link would turn the link into
  // a regular file.
  WriteAll(m_config / "dotfiles/Velmora.conf", "[Other]\nKeep=me\n");
  std::filesystem::create_symlink(m_config / "dotfiles/Velmora.conf", ProfilePath());
  SetUseGifEmoji(0);
  EXPECT_TRUE(std::filesystem::is_symlink(ProfilePath()));
  const ProfileDocument target(ReadAll(m_config / "dotfiles/Velmora.conf"));
  EXPECT_EQ(target.ReadInt("Setting", "Is Use I-mode Gif Character"), 0);
  EXPECT_EQ(target.ReadString("Other", "Keep"), "me");
}

}  // namespace
