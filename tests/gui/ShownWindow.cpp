#include "ShownWindow.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace velmora::test {

bool WaitUntilShown(wxTopLevelWindow* window) {
  // The window manager's placement (a configure event) comes before its focus.
  const auto shown = [window] { return gtk_widget_get_mapped(window->GetHandle()) && window->IsActive(); };
  wxEventLoop loop;
  wxStopWatch watch;
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (shown() || watch.Time() > 10000) loop.Exit();
  });
  poll.Start(5);
  loop.Run();
  wxTheApp->ProcessPendingEvents();
  return shown();
}

}  // namespace velmora::test
