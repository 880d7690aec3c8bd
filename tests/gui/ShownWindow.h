// A top-level window as the window manager puts it on the screen: after Show() returns, the
// window manager maps it, places and sizes it and gives it the focus, each in an event of its
// own, so a test that reads positions, sizes or the focus waits for them first.
#pragma once

class wxTopLevelWindow;

namespace velmora::test {

// Runs the event loop until `window` is mapped, has its size and is the active window; whether
// that happened within 30 seconds (a busy machine can take 10).
bool WaitUntilShown(wxTopLevelWindow* window);

}  // namespace velmora::test
