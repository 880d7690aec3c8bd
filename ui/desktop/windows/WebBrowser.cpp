#include "ui/desktop/WebBrowser.h"

#include <windows.h>
#include <shellapi.h>

namespace velmora::ui {

// The shell opens the address with the program registered for it, as the Windows program
// opened its help page: for a web address and for a local page alike that is the web browser.
bool OpenInWebBrowser(const wxString& uri) {
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", uri.wc_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace velmora::ui
