// Placeholder until the full resources land.
#include "ui/ResourceUi.h"

#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/UiResources.h"

namespace velmora::ui {

// The length goes along because a string_view need not end in a null character; bytes that are not
// valid UTF-8 give an empty string.
wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

wxString ResourceString(unsigned id) { return FromUtf8(res::LoadString(id)); }

// Popups and items keep the order of the resource. The bar owns each menu once it is appended, and
// the caller owns the bar until a frame takes it.
wxMenuBar* CreateMainMenuBar() {
  auto* bar = new wxMenuBar;
  for (const auto& popup : res::MainMenu()) {
    auto* menu = new wxMenu;
    for (const auto& item : popup.items) {
      if (item.kind == res::MenuItemResource::Kind::Separator) {
        menu->AppendSeparator();
      } else {
        menu->Append(res::CommandToWxId(item.command), FromUtf8(item.text));
      }
    }
    bar->Append(menu, FromUtf8(popup.text));
  }
  return bar;
}

wxAcceleratorTable CreateMainAcceleratorTable() { return wxAcceleratorTable(); }

bool LoadMainToolBar(wxToolBar* toolBar) {
  toolBar->Realize();
  return true;
}

wxIcon LoadResourceIcon(unsigned) { return wxIcon(); }

bool CreateDialogFromResource(wxDialog&, wxWindow*, unsigned) { return false; }

}  // namespace velmora::ui
