// Tells when the keyboard's locks and indicators change, from the X server's keyboard
// notifications (on Windows, the system's keyboard hook), so that the status bar's indicators
// need not be read on every idle event.
#pragma once

#include <wx/event.h>

#include <functional>

namespace velmora::ui {

class KeyboardIndicatorWatch : public wxEvtHandler {
 public:
  // `changed` runs (from the event loop) after each change of a lock (caps, num, scroll, kana)
  // or of a keyboard indicator, whoever made it, while the watch lives. Without the X keyboard
  // extension nothing is watched.
  explicit KeyboardIndicatorWatch(std::function<void()> changed);
  ~KeyboardIndicatorWatch() override;
  KeyboardIndicatorWatch(const KeyboardIndicatorWatch&) = delete;
  KeyboardIndicatorWatch& operator=(const KeyboardIndicatorWatch&) = delete;

  // Called by the watch's filter of X events with the keyboard extension's event kind (on
  // Windows by the keyboard hook with the key let go).
  void OnKeyboardNotification(int kind);
  int XkbEventBase() const { return m_xkbEventBase; }

 private:
  std::function<void()> m_changed;
  int m_xkbEventBase = -1;
  bool m_changePending = false;
};

}  // namespace velmora::ui
