/*
 * Calls a function whenever the clipboard changes, by way of a hidden window that receives the
 * system's notice. The constructor makes the window, stores the callback's address in it and only
 * then starts listening; WatchProcedure reads that address back and calls it. If the window can't
 * be made, the watch stays silent and the destructor has nothing to undo.
 */
#include "ui/document/ClipboardWatch.h"

#include <windows.h>

namespace velmora::ui {
namespace {

constexpr wchar_t kWindowClass[] = L"VelmoraClipboardWatch";

LRESULT CALLBACK WatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLIPBOARDUPDATE) {
    // The user data is null until the constructor has set it, hence the test.
    if (auto* changed = reinterpret_cast<std::function<void()>*>(GetWindowLongPtrW(window, GWLP_USERDATA))) (*changed)();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Windows posts WM_CLIPBOARDUPDATE to the windows that listen, a message-only window here.
struct ClipboardWatch::Listener {
  std::function<void()> changed;
  HWND window = nullptr;
};

ClipboardWatch::ClipboardWatch(std::function<void()> changed) : m_listener(new Listener{std::move(changed)}) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WatchProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);  // already there for a second editor: fine
  m_listener->window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (!m_listener->window) return;
  // The address points into the Listener, which therefore has to live as long as the window does.
  SetWindowLongPtrW(m_listener->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_listener->changed));
  AddClipboardFormatListener(m_listener->window);
}

ClipboardWatch::~ClipboardWatch() {
  if (!m_listener->window) return;
  RemoveClipboardFormatListener(m_listener->window);
  DestroyWindow(m_listener->window);
}

}  // namespace velmora::ui
