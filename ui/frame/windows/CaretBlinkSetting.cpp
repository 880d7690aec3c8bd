#include "ui/frame/CaretBlinkSetting.h"

#include <windows.h>

namespace velmora::ui {
namespace {

// Windows' own default for SPI_GETCARETTIMEOUT (Windows 10 on), which older headers lack.
constexpr DWORD kDefaultTimeoutMs = 5000;
constexpr UINT kGetCaretTimeout = 0x2022;

}  // namespace

CaretBlinkSetting SystemCaretBlinkSetting() {
  DWORD timeoutMs = kDefaultTimeoutMs;
  if (!SystemParametersInfoW(kGetCaretTimeout, 0, &timeoutMs, 0) || timeoutMs == 0) timeoutMs = kDefaultTimeoutMs;
  // A blink time of "none" is a caret that never blinks.
  return {GetCaretBlinkTime() != INFINITE, static_cast<int>(timeoutMs)};
}

}  // namespace velmora::ui
