#include "desktop/HelperTools.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace velmora::desktop;

namespace {

TEST(HelperToolsTest, AToolStartedInTheBackgroundRunsOnWithoutBeingWaitedForAndIsReaped) {
  const fs::path folder = fs::temp_directory_path() / ("velmora-tools-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string go = (folder / "go").string();
  const std::string done = (folder / "done").string();
  // The tool goes on only once the test lets it: a start that waited for it would never return.
  StartToolInBackground({"sh", "-c", "while [ ! -e '" + go + "' ]; do sleep 0.01; done; : > '" + done + "'"});
  EXPECT_FALSE(ReapEndedTools());
  EXPECT_FALSE(fs::exists(done));

  std::ofstream(go).close();
  WaitForTools();
  EXPECT_TRUE(fs::exists(done));
  EXPECT_TRUE(ReapEndedTools());
  // Nothing is left to reap: no ended tool lingers as a zombie.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  fs::remove_all(folder);
}

TEST(HelperToolsTest, AToolThatIsNotThereIsIgnored) {
  StartToolInBackground({"velmora-no-such-tool"});
  RunToolIgnoringFailure({"velmora-no-such-tool"});
  WaitForTools();
  EXPECT_TRUE(ReapEndedTools());
}

}  // namespace
