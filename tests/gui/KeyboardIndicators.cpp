#include "KeyboardIndicators.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

// X11 last: its headers define None, Bool, True and the like as macros.
#include <X11/XKBlib.h>

namespace velmora::test {

void SetKeyboardIndicator(const char* name, bool on) {
  Display* display = wxGetX11Display();
  ASSERT_NE(display, nullptr);
  const Atom atom = XInternAtom(display, name, False);
  ASSERT_TRUE(XkbSetNamedIndicator(display, atom, True, on ? True : False, False, nullptr)) << name;
  XSync(display, False);
}

}  // namespace velmora::test
