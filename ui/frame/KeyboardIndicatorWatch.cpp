#include "ui/frame/KeyboardIndicatorWatch.h"

#include <wx/utils.h>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>

// X11 last: its headers define None, Bool, True and the like as macros.
#include <X11/XKBlib.h>

namespace velmora::ui {
namespace {

GdkFilterReturn FilterKeyboardNotifications(GdkXEvent* xevent, GdkEvent*, gpointer data) {
  auto* watch = static_cast<KeyboardIndicatorWatch*>(data);
  const auto* event = static_cast<XEvent*>(xevent);
  if (event->type == watch->XkbEventBase())
    watch->OnKeyboardNotification(reinterpret_cast<const XkbAnyEvent*>(event)->xkb_type);
  return GDK_FILTER_CONTINUE;
}

}  // namespace

KeyboardIndicatorWatch::KeyboardIndicatorWatch(std::function<void()> changed) : m_changed(std::move(changed)) {
  Display* display = wxGetX11Display();
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!display || !XkbQueryExtension(display, &opcode, &m_xkbEventBase, &error, &major, &minor)) {
    m_xkbEventBase = -1;
    return;
  }
  // Added to what GDK itself asks for: only the bits named change.
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask, XkbAllIndicatorsMask);
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask, XkbModifierLockMask);
  gdk_window_add_filter(nullptr, FilterKeyboardNotifications, this);
}

KeyboardIndicatorWatch::~KeyboardIndicatorWatch() {
  if (m_xkbEventBase >= 0) gdk_window_remove_filter(nullptr, FilterKeyboardNotifications, this);
}

void KeyboardIndicatorWatch::OnKeyboardNotification(int kind) {
  // Several notifications come for one key press; the indicators are read once, afterwards.
  if ((kind != XkbIndicatorStateNotify && kind != XkbStateNotify) || m_changePending) return;
  m_changePending = true;
  CallAfter([this] {
    m_changePending = false;
    m_changed();
  });
}

}  // namespace velmora::ui
