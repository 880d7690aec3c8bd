#include "ui/frame/KeyboardIndicatorWatch.h"

#include <windows.h>

namespace velmora::ui {
namespace {

// The one watch of the program, told by the system's keyboard hook of every key that goes
// down, in any program.
KeyboardIndicatorWatch* g_watch = nullptr;
HHOOK g_hook = nullptr;

LRESULT CALLBACK WatchKeys(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && g_watch && (message == WM_KEYUP || message == WM_SYSKEYUP))
    g_watch->OnKeyboardNotification(static_cast<int>(reinterpret_cast<const KBDLLHOOKSTRUCT*>(data)->vkCode));
  return CallNextHookEx(g_hook, code, message, data);
}

}  // namespace

KeyboardIndicatorWatch::KeyboardIndicatorWatch(std::function<void()> changed) : m_changed(std::move(changed)) {
  if (g_watch) return;
  g_hook = SetWindowsHookExW(WH_KEYBOARD_LL, WatchKeys, GetModuleHandleW(nullptr), 0);
  if (g_hook) g_watch = this;
}

KeyboardIndicatorWatch::~KeyboardIndicatorWatch() {
  if (g_watch != this) return;
  UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  g_watch = nullptr;
}

// `kind` is the key let go: only the lock keys change an indicator.
void KeyboardIndicatorWatch::OnKeyboardNotification(int kind) {
  const bool lockKey = kind == VK_CAPITAL || kind == VK_NUMLOCK || kind == VK_SCROLL || kind == VK_KANA;
  if (!lockKey || m_changePending) return;
  m_changePending = true;
  CallAfter([this] {
    m_changePending = false;
    m_changed();
  });
}

}  // namespace velmora::ui
