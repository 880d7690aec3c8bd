#include "ui/resources/KeyboardLocks.h"

#include <wx/utils.h>

// X11 last: its headers define None, Bool, True and the like as macros.
#include <X11/XKBlib.h>

namespace velmora::ui {
namespace {

// Whether the keyboard indicator (LED) of that name is lit; false where there is no X11 display.
bool IsKeyboardIndicatorLit(const char* name) {
  Display* display = wxGetX11Display();
  if (!display) return false;
  const Atom atom = XInternAtom(display, name, True);
  if (atom == 0) return false;
  Bool on = 0;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
  return on != 0;
}

}  // namespace

bool IsScrollLockOn() { return IsKeyboardIndicatorLit("Scroll Lock"); }

bool IsKanaLockOn() { return IsKeyboardIndicatorLit("Kana"); }

}  // namespace velmora::ui
