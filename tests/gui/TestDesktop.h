// The desktop of a GUI test process: an X server of its own with openbox on it
// (tests/support/test-display.sh), XDG folders of its own, the system's shared data without its
// applications, and stand-ins as the handlers of web links and HTML files
// (tests/support/test-desktop.sh). The end-to-end tests use the same two scripts.
#pragma once

#include <string>
#include <vector>

namespace velmora::test {

class TestDesktop {
 public:
  // Makes the desktop and points the environment at it. Called by main() before the toolkit
  // starts: GLib reads the XDG variables once, the first time it needs them.
  static bool SetUp();
  // Ends every process started on it, then its display, and removes it; false if a process
  // survived.
  static bool TearDown();
  static const std::string& Root();

  // The arguments the stand-in `program` ("browser" or "editor") was started with, each launch's
  // in turn.
  static std::vector<std::string> Launches(const std::string& program);
  // Makes the stand-in text editor the user's own default for HTML files, as an editor that
  // claims them does; true once GIO sees it so.
  static bool PreferEditorForHtml();
  // Takes the stand-in browser away; true once GIO finds no handler of web links.
  static bool RemoveBrowser();
};

}  // namespace velmora::test
