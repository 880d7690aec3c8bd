// The editor's caret stops blinking after a spell without input, as the desktop's own text
// fields do (its cursor-blink settings), so that an idle editor is not redrawn twice a second.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

class wxStyledTextCtrl;

namespace velmora::ui {

class CaretBlinkTimeout : public wxEvtHandler {
 public:
  // Watches `editor`'s keys, clicks and focus; the editor must outlive the watch.
  explicit CaretBlinkTimeout(wxStyledTextCtrl* editor);

 private:
  void OnKey(wxKeyEvent& event) { OnInput(event); }
  void OnMouse(wxMouseEvent& event) { OnInput(event); }
  void OnFocus(wxFocusEvent& event) { OnInput(event); }
  void OnInput(wxEvent& event);
  void OnTimeout(wxTimerEvent& event);

  wxStyledTextCtrl* m_editor;
  wxTimer m_timeout;
  int m_blinkPeriodMs;
  int m_timeoutMs;
};

}  // namespace velmora::ui
