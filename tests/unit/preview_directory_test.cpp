// Where the preview file goes when the folder beside the executable cannot be written.
#include "platform/PreviewDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

TEST(PreviewDirectory, FallsBackToAPerUserDirectoryWherePicturesStillResolve) {
  char pattern[] = "/tmp/velmora-cache-XXXXXX";
  const std::string cache = mkdtemp(pattern);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  // /proc cannot hold a tmp/ directory: the executable's directory cannot be written.
  const std::string module = "/proc/velmora-install/";
  const std::string path = ReservePreviewPath(module);
  ASSERT_FALSE(path.empty());
  const fs::path tmp = fs::path(path).parent_path();
  EXPECT_EQ(tmp.parent_path(), fs::path(FallbackPreviewBase(module)).parent_path());
  EXPECT_EQ(tmp.filename(), "tmp");
  EXPECT_EQ(fs::read_symlink(tmp.parent_path() / "img"), fs::path(module + "img"));
  EXPECT_EQ(ReservePreviewPath(module).substr(0, tmp.string().size()), tmp.string()) << "the same place each run";
  // The per-user directory cleaned away while the program runs is made again, link and all.
  fs::remove_all(cache + "/velmora");
  RemakePreviewDirectory(module, path);
  EXPECT_TRUE(fs::is_directory(tmp));
  EXPECT_EQ(fs::read_symlink(tmp.parent_path() / "img"), fs::path(module + "img"));
  fs::remove_all(cache);
}

TEST(PreviewDirectory, WithoutAHomeAndAWritableFolderThereIsNoNameAndTheCauseIsKnown) {
  const ScopedEnvironment noCache("XDG_CACHE_HOME", nullptr);
  const ScopedEnvironment noHome("HOME", nullptr);
  FileError failure = FileError::None;
  EXPECT_EQ(ReservePreviewPath("/proc/velmora-install/", &failure), "");
  EXPECT_EQ(failure, FileError::NotFound) << "/proc/velmora-install/tmp cannot be made";
}

}  // namespace
}  // namespace velmora::test
