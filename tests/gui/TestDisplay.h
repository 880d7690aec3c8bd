// The X server of a GUI test process, with a window manager on it: served by
// tests/support/test-display.sh for as long as this process holds it (or lives).
#pragma once

#include <string>

namespace velmora::test {

class TestDisplay {
 public:
  // Starts the display with `windowManager` ("openbox", "xfwm4" or "none"), its files under
  // `root`, and points DISPLAY at it; marks what this process starts from now on as started on
  // it. False with the reason on stderr when it cannot.
  bool Start(const std::string& windowManager, const std::string& root);
  // Ends every process started on the display, then the display; false if one survived.
  bool End();

 private:
  int m_server = -1;
  int m_hold = -1;
};

}  // namespace velmora::test
