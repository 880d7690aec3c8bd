// How long the desktop lets a caret blink without input, from its own settings.
#pragma once

namespace velmora::ui {

struct CaretBlinkSetting {
  bool blinks = true;     // false: the user wants a caret that never blinks
  int timeoutMs = 10000;  // how long it blinks after the last input
};

CaretBlinkSetting SystemCaretBlinkSetting();

}  // namespace velmora::ui
