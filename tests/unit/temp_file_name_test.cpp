/*
 * Checks temporary names made of a prefix, a hexadecimal number and ".TMP", where making a name
 * also creates its file. MakeTempFileName is tested for shape and uniqueness, MakeTempFileNameFrom
 * with a fixed first number so that the exact result is known.
 */
#include "platform/TempFileName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/FileSystem.h"
#include "tests/support/ScratchFolder.h"

namespace {

using velmora::MakeTempFileName;
using velmora::test_hooks::MakeTempFileNameFrom;
namespace fs = std::filesystem;

// The unnamed stream closes at once, leaving an empty file.
void Touch(const std::string& path) { std::ofstream{path}; }

TEST(TempFileNameTest, CreatesAnEmptyFileWithANewNameEachTime) {
  ScratchFolder folder;
  // The folder's path is escaped first, since its dots and backslashes would otherwise act as
  // pattern characters.
  const std::regex shape(std::regex_replace(folder / "jsp", std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                         "[0-9A-F]{1,4}\\.TMP");
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    const auto name = MakeTempFileName(folder.GetPath(), "jsp");
    ASSERT_TRUE(name);
    EXPECT_TRUE(std::regex_match(*name, shape)) << *name;
    EXPECT_TRUE(fs::is_regular_file(*name));
    EXPECT_EQ(fs::file_size(*name), 0u);
    names.insert(*name);
  }
  EXPECT_EQ(names.size(), 20u);
  EXPECT_EQ(*MakeTempFileNameFrom(velmora::JoinPath(folder.GetPath(), ""), "jsp", 0x2A), folder / "jsp2A.TMP")
      << "one separator";
}

TEST(TempFileNameTest, SkipsNamesInUseAndWrapsAroundPastZero) {
  ScratchFolder folder;
  Touch(folder / "jspFFFE.TMP");
  Touch(folder / "jspFFFF.TMP");
  // FFFE and FFFF are taken and 0 is passed over, which leaves 1. That file stays and is in the
  // way of the calls below.
  EXPECT_EQ(MakeTempFileNameFrom(folder.GetPath(), "jsp", 0xFFFE), folder / "jsp1.TMP");
  fs::create_directory(folder / "jsp2.TMP");  // a folder holds a name too
  // FFFF is taken, 0 passed over, 1 is the file made above and 2 the folder, so 3 is next.
  EXPECT_EQ(MakeTempFileNameFrom(folder.GetPath(), "jsp", 0xFFFF), folder / "jsp3.TMP");
  EXPECT_EQ(MakeTempFileNameFrom(folder.GetPath(), "jsp", 0), folder / "jsp4.TMP") << "0 is never used";
}

TEST(TempFileNameTest, GivesNothingWhenTheFolderCannotBeWritten) {
  ScratchFolder folder;
  EXPECT_EQ(MakeTempFileName(folder / "missing", "jsp"), std::nullopt);
  Touch(folder / "file");
  EXPECT_EQ(MakeTempFileName(folder / "file", "jsp"), std::nullopt);
}

}  // namespace
