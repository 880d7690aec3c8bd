#include "ShownWindow.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace velmora::test {

bool WaitUntilShown(wxTopLevelWindow* window) {
  // Until the window manager has told the size of its frame, wx keeps a window shown for the
  // first time 2 pixels wide (ui/desktop/FirstShow.h), and the focus can come before that.
  const auto shown = [window] {
    return gtk_widget_get_mapped(window->GetHandle()) && window->IsActive() && window->GetClientSize().x > 2;
  };
  wxEventLoop loop;
  wxStopWatch watch;
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (shown() || watch.Time() > 30000) loop.Exit();
  });
  poll.Start(5);
  loop.Run();
  wxTheApp->ProcessPendingEvents();
  return shown();
}

}  // namespace velmora::test
