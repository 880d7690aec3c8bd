// The editor's own resources as Windows reads them from velmora.exe: the version resource of
// the resources' data, and icons 128 and 129 as its first two icons (the page type's icon is
// ",1").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ExecutablePath.h"
#include "platform/FileSystem.h"
#include "res/UiResources.h"
#include "tests/unit/windows/ExecutableResources.h"

namespace velmora {
namespace {

std::string EditorPath() { return JoinPath(FolderOfPath(GetExecutablePath()), "velmora.exe"); }

TEST(WindowsExecutableTest, TheVersionResourceIsTheResourcesData) {
  std::vector<std::string> names;
  for (const res::VersionStringResource& entry : res::VersionStrings()) names.emplace_back(entry.name);
  const std::optional<test::VersionInfo> info = test::ReadVersionInfo(EditorPath(), names);
  if (!info) GTEST_SKIP() << "no velmora.exe beside the tests (a build without the editor)";
  const res::VersionResource& version = res::ProductVersion();
  EXPECT_EQ(info->fileVersionHigh, version.major << 16 | version.minor);
  EXPECT_EQ(info->fileVersionLow, version.build << 16 | version.revision);
  for (const res::VersionStringResource& entry : res::VersionStrings())
    EXPECT_EQ(info->strings.count(std::string(entry.name)) ? info->strings.at(std::string(entry.name)) : "", entry.value)
        << entry.name;
}

TEST(WindowsExecutableTest, IconsOneTwentyEightAndOneTwentyNineComeFirst) {
  const std::optional<std::vector<unsigned>> icons = test::IconGroups(EditorPath());
  if (!icons) GTEST_SKIP() << "no velmora.exe beside the tests (a build without the editor)";
  EXPECT_EQ(*icons, (std::vector<unsigned>{128, 129}));
}

}  // namespace
}  // namespace velmora
