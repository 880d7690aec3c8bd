// Where the preview file goes when the folder beside the executable cannot be written, and what
// a start removes of the preview files that killed instances left.
#include "platform/PreviewDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/FileLock.h"
#include "platform/PageFile.h"
#include "tests/support/ScratchFolder.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

void Touch(const std::string& path) { std::ofstream{path} << "x"; }

std::set<std::string> Names(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

TEST(PreviewDirectory, FallsBackToAPerUserDirectoryWherePicturesStillResolve) {
  ScratchFolder cache;
  ScopedEnvironment xdg("XDG_CACHE_HOME", cache.GetPath().c_str());
  // /proc cannot hold a tmp/ directory: the executable's directory cannot be written.
  const std::string module = "/proc/velmora-install/";
  PreviewFileReservation reservation(module);
  const std::string path = reservation.Path();
  ASSERT_FALSE(path.empty());
  const fs::path tmp = fs::path(path).parent_path();
  EXPECT_EQ(tmp.parent_path(), fs::path(FallbackPreviewBase(module)).parent_path());
  EXPECT_EQ(tmp.filename(), "tmp");
  EXPECT_EQ(fs::read_symlink(tmp.parent_path() / "img"), fs::path(module + "img"));
  EXPECT_EQ(PreviewFileReservation(module).Path().substr(0, tmp.string().size()), tmp.string())
      << "the same place each run";
  // The per-user directory cleaned away while the program runs is made again, link and all.
  fs::remove_all(cache.GetPath() + "/velmora");
  RemakePreviewDirectory(module, path);
  EXPECT_TRUE(fs::is_directory(tmp));
  EXPECT_EQ(fs::read_symlink(tmp.parent_path() / "img"), fs::path(module + "img"));
}

TEST(PreviewDirectory, WithoutAHomeAndAWritableFolderThereIsNoNameAndTheCauseIsKnown) {
  const ScopedEnvironment noCache("XDG_CACHE_HOME", nullptr);
  const ScopedEnvironment noHome("HOME", nullptr);
  const PreviewFileReservation reservation("/proc/velmora-install/");
  EXPECT_EQ(reservation.Path(), "");
  EXPECT_EQ(reservation.Failure(), FileError::NotFound) << "/proc/velmora-install/tmp cannot be made";
}

TEST(PreviewDirectory, TheNameStaysLockedWhileReservedAndGoesWithTheReservation) {
  ScratchFolder module;
  std::string path;
  {
    PreviewFileReservation reservation(module.GetPath() + "/");
    path = reservation.Path();
    ASSERT_EQ(fs::path(path).parent_path(), fs::path(module / "tmp"));
    const std::string name = path.substr(0, path.size() - 5);
    EXPECT_TRUE(fs::is_regular_file(name));
    EXPECT_EQ(fs::status(name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(FileLock::TryLock(name)) << "held by the reservation";
    // Another start leaves the files of this one alone.
    Touch(path);
    PreviewFileReservation other(module.GetPath() + "/");
    EXPECT_NE(other.Path(), path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(name));
  }
  EXPECT_EQ(Names(module / "tmp"), std::set<std::string>{});
}

TEST(PreviewDirectory, WhatKilledInstancesLeftIsRemovedAndNothingElse) {
  ScratchFolder folder;
  const std::string dir = folder.GetPath();
  // A killed instance: its name, its preview file and a write cut short.
  for (const char* name : {"jsp1.TMP", "jsp1.TMP.html", ".jsp1.TMP.html.0badf00d00.tmp"}) Touch(folder / name);
  // A live instance holds its name.
  for (const char* name : {"jspA2.TMP", "jspA2.TMP.html", ".jspA2.TMP.html.12345678ab.tmp"}) Touch(folder / name);
  std::optional<FileLock> live = FileLock::TryLock(folder / "jspA2.TMP");
  ASSERT_TRUE(live);
  // Left by a version that gave the name up at once: a preview file alone.
  Touch(folder / "jspFFFF.TMP.html");
  // Only a name, from a killed instance that never showed a preview.
  Touch(folder / "jsp3.TMP");
  // Not ours.
  for (const char* name : {"notes.txt", "jspXYZ.TMP.html", "jsp12345.TMP", "jsp5.TMP.htm", ".hidden.tmp"})
    Touch(folder / name);

  RemoveAbandonedPreviewFiles(dir);
  EXPECT_EQ(Names(dir), (std::set<std::string>{"jspA2.TMP", "jspA2.TMP.html", ".jspA2.TMP.html.12345678ab.tmp",
                                                "notes.txt", "jspXYZ.TMP.html", "jsp12345.TMP", "jsp5.TMP.htm",
                                                ".hidden.tmp"}));
  live.reset();
  RemoveAbandonedPreviewFiles(dir);
  EXPECT_FALSE(fs::exists(folder / "jspA2.TMP.html")) << "once its instance has ended";
}

// An instance that ends without cleaning up, as a killed one does, and the next start.
TEST(PreviewDirectory, TheNextStartRemovesThePreviewFileOfAKilledInstance) {
  ScratchFolder beside;
  ScratchFolder cache;
  ScopedEnvironment xdg("XDG_CACHE_HOME", cache.GetPath().c_str());
  const std::string fallbackModule = "/proc/velmora-install/";
  for (const std::string& module : {beside.GetPath() + "/", fallbackModule}) {
    SCOPED_TRACE(module);
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      auto* reservation = new PreviewFileReservation(module);  // never deleted: the process dies
      const bool written = WriteFileAtomically(reservation->Path(), "<p>page</p>", 0600) == FileError::None;
      const std::string path = reservation->Path();
      (void)!write(pipe_fds[1], path.data(), written ? path.size() : 0);
      _exit(0);
    }
    close(pipe_fds[1]);
    char buffer[4096];
    const ssize_t length = read(pipe_fds[0], buffer, sizeof buffer);
    close(pipe_fds[0]);
    waitpid(child, nullptr, 0);
    ASSERT_GT(length, 0);
    const std::string left(buffer, static_cast<std::size_t>(length));
    ASSERT_TRUE(fs::exists(left));
    EXPECT_EQ(fs::status(left).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    PreviewFileReservation next(module);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(left.substr(0, left.size() - 5)));
  }
}

}  // namespace
}  // namespace velmora::test
