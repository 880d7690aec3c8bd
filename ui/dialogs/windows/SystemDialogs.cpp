#include "ui/dialogs/SystemDialogs.h"

#include <windows.h>

#include <string_view>

namespace velmora::ui {
namespace {

BOOL CALLBACK CancelDialogWindow(HWND window, LPARAM) {
  wchar_t className[16] = {};
  if (GetClassNameW(window, className, 16) && std::wstring_view(className) == L"#32770" && IsWindowVisible(window))
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

}  // namespace

// Message and font boxes are Windows' own dialog windows (class "#32770") of this thread, shown
// by MessageBox and ChooseFont without a window of wx's: each is told "cancel".
void CancelSystemDialog(wxDialog*) { EnumThreadWindows(GetCurrentThreadId(), CancelDialogWindow, 0); }

}  // namespace velmora::ui
