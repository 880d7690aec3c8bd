// The keyboard's scroll and kana locks, which wx does not report on every system.
#pragma once

namespace velmora::ui {

bool IsScrollLockOn();
bool IsKanaLockOn();

}  // namespace velmora::ui
