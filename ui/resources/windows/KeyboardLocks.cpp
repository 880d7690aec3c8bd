#include "ui/resources/KeyboardLocks.h"

#include <windows.h>

namespace velmora::ui {

// A toggle key's low bit is its lock.
bool IsScrollLockOn() { return (GetKeyState(VK_SCROLL) & 1) != 0; }

bool IsKanaLockOn() { return (GetKeyState(VK_KANA) & 1) != 0; }

}  // namespace velmora::ui
