/*
 * Builds a throwaway desktop for the process: a scratch folder filled by a script, environment
 * variables taken from what the script prints, then a display on top. The root path and the
 * display are process-wide state that SetUp fills and the other methods use, so SetUp comes first.
 * The methods that change a default handler edit the desktop's files and then poll GIO until it
 * reports the change.
 */
#include "TestDesktop.h"

#include <gio/gio.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "../support/TestFiles.h"
#include "TestDisplay.h"

namespace velmora::test {
namespace {

std::string g_root;
TestDisplay g_display;

// GIO notices changed desktop files through file monitors of its own; poll until it has.
bool WaitForGio(const std::function<bool()>& seen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!seen()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Monitor events arrive through the default main context, which no loop runs here; this
    // empties it without blocking.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The id of the default handler, or an empty string when there is none, which is what
// RemoveBrowser waits for.
std::string DefaultFor(const char* contentType, bool scheme) {
  GAppInfo* app = scheme ? g_app_info_get_default_for_uri_scheme(contentType)
                         : g_app_info_get_default_for_type(contentType, FALSE);
  if (!app) return {};
  std::string id = g_app_info_get_id(app) ? g_app_info_get_id(app) : "";
  g_object_unref(app);
  return id;
}

}  // namespace

bool TestDesktop::SetUp() {
  char pattern[] = "/tmp/velmora-desktop-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  g_root = pattern;
  std::istringstream environment(Shell(VELMORA_TEST_SUPPORT_DIR "/test-desktop.sh " + g_root));
  int variables = 0;
  for (std::string line; std::getline(environment, line);) {
    // Splits at the first '=', so a line "A=b=c" sets A to "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
    ++variables;
  }
  // A desktop's own mimeapps.list (gnome-mimeapps.list, ...) must not count either.
  unsetenv("XDG_CURRENT_DESKTOP");
  // GLib keeps the folders it reads first; read them now, before a test points XDG_CONFIG_HOME
  // or XDG_CACHE_HOME elsewhere for the profile and the preview.
  g_get_user_config_dir();
  g_get_user_data_dir();
  g_get_user_cache_dir();
  g_get_user_state_dir();
  g_get_system_data_dirs();
  g_get_system_config_dirs();
  // Started last, so that the window manager inherits the variables set above.
  return variables > 0 && g_display.Start("openbox", g_root);
}

bool TestDesktop::TearDown() {
  // The processes end before the folder that holds their files goes.
  const bool ended = g_display.End();
  std::error_code ignored;
  if (!g_root.empty()) std::filesystem::remove_all(g_root, ignored);
  return ended;
}

const std::string& TestDesktop::Root() { return g_root; }

std::vector<std::string> TestDesktop::Launches(const std::string& program) {
  std::vector<std::string> arguments;
  std::istringstream lines(ReadAll(g_root + "/launched/" + program));
  for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  return arguments;
}

bool TestDesktop::PreferEditorForHtml() {
  // GLib still returns the folder SetUp had it read, even after a test has changed
  // XDG_CONFIG_HOME.
  std::ofstream(std::string(g_get_user_config_dir()) + "/mimeapps.list", std::ios::app)
      << "[Default Applications]\ntext/html=velmora-test-editor.desktop;\n";
  return WaitForGio([] { return DefaultFor("text/html", false) == "velmora-test-editor.desktop"; });
}

bool TestDesktop::RemoveBrowser() {
  std::error_code ignored;
  std::filesystem::remove(g_root + "/handlers/applications/velmora-test-browser.desktop", ignored);
  return WaitForGio([] { return DefaultFor("http", true).empty() && DefaultFor("https", true).empty(); });
}

}  // namespace velmora::test
