#include "ui/resources/ResourceUi.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/UiResources.h"
#include "res/resource.h"
#include "ui/fonts/FontFamilies.h"
#include "ui/resources/KeyboardLocks.h"

// The pictures, drawn as XPM: C arrays that wx reads as they are.
#include "res/icon_128.xpm"
#include "res/icon_129.xpm"
#include "res/toolbar_128.xpm"

namespace velmora::ui {
namespace {

// The installed face that shows the dialogs where their own face is missing.
constexpr const char* kDialogFallbackFace = "IPAPGothic";

int ControlWxId(int id) {
  switch (id) {
    case IDOK: return wxID_OK;
    case IDCANCEL: return wxID_CANCEL;
    case IDC_STATIC: return wxID_STATIC;
    default: return res::CommandToWxId(static_cast<unsigned>(id));
  }
}

int WxKeyCode(unsigned virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    return static_cast<int>(virtualKey);
  if (virtualKey >= res::VK_F1 && virtualKey <= res::VK_F24)
    return WXK_F1 + static_cast<int>(virtualKey - res::VK_F1);
  switch (virtualKey) {
    case res::VK_BACK: return WXK_BACK;
    case res::VK_INSERT: return WXK_INSERT;
    case res::VK_DELETE: return WXK_DELETE;
    case res::VK_LEFT: return WXK_LEFT;
    case res::VK_RIGHT: return WXK_RIGHT;
    default: return WXK_NONE;
  }
}

int WxAccelFlags(unsigned modifiers) {
  int flags = wxACCEL_NORMAL;
  if (modifiers & res::FCONTROL) flags |= wxACCEL_CTRL;
  if (modifiers & res::FSHIFT) flags |= wxACCEL_SHIFT;
  if (modifiers & res::FALT) flags |= wxACCEL_ALT;
  return flags;
}

// The bitmap's four grey levels take the theme's button colours, as buttons drawn in those
// colours would. The light-grey ground becomes transparent rather than the button face: GTK
// themes paint tool bars with their own background, which a flat face colour would not match.
wxImage ToolBarImage() {
  wxImage image = LoadToolBarBitmap().ConvertToImage();
  if (!image.IsOk()) return image;
  if (!image.HasAlpha()) image.InitAlpha();
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  const int pixels = image.GetWidth() * image.GetHeight();
  for (int i = 0; i < pixels; ++i, rgb += 3) {
    const wxColour* mapped = nullptr;
    if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) {
      mapped = &text;
    } else if (rgb[0] == 128 && rgb[1] == 128 && rgb[2] == 128) {
      mapped = &shadow;
    } else if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) {
      mapped = &highlight;
    } else if (rgb[0] == 192 && rgb[1] == 192 && rgb[2] == 192) {
      alpha[i] = wxIMAGE_ALPHA_TRANSPARENT;
      continue;
    }
    if (mapped) {
      rgb[0] = mapped->Red();
      rgb[1] = mapped->Green();
      rgb[2] = mapped->Blue();
    }
  }
  return image;
}

wxFont ResourceFont(std::string_view face, int pointSize) {
  wxString name = FromUtf8(face);
  if (!IsFaceInstalled(name)) name = kDialogFallbackFace;
  wxFont font(wxFontInfo(pointSize).FaceName(name));
  if (!font.IsOk()) font = wxFont(wxFontInfo(pointSize));
  return font;
}

wxWindow* CreateControl(wxDialog& dialog, const res::DialogControlResource& control) {
  using K = res::DialogControlResource::Kind;
  const int id = ControlWxId(control.id);
  const wxPoint position = dialog.ConvertDialogToPixels(wxPoint(control.x, control.y));
  const wxSize size = dialog.ConvertDialogToPixels(wxSize(control.width, control.height));
  wxString label = FromUtf8(control.text);
  switch (control.kind) {
    case K::Icon:
      // An icon control takes the size of its icon, whatever the template says.
      return new wxStaticBitmap(&dialog, id, LoadResourceIcon(std::stoul(std::string(control.text))), position);
    case K::StaticText:
      if (control.noPrefix) label = wxControl::EscapeMnemonics(label);
      return new wxStaticText(&dialog, id, label, position, size, wxALIGN_LEFT | wxST_NO_AUTORESIZE);
    case K::PushButton:
    case K::DefPushButton: {
      auto* button = new wxButton(&dialog, id, label, position, size);
      if (control.kind == K::DefPushButton) button->SetDefault();
      return button;
    }
    case K::AutoCheckBox: {
      // GTK refuses to draw a check box smaller than it needs: grow it about the same centre.
      auto* checkBox = new wxCheckBox(&dialog, id, label, position, size);
      const wxSize best = checkBox->GetBestSize();
      const wxSize fitted(std::max(size.x, best.x), std::max(size.y, best.y));
      checkBox->SetSize(position.x, position.y - (fitted.y - size.y) / 2, fitted.x, fitted.y);
      return checkBox;
    }
    case K::DropDownCombo:
      // The template's height includes the drop-down list; the edit part keeps its own height.
      return new wxComboBox(&dialog, id, wxEmptyString, position, wxSize(size.x, wxDefaultCoord), 0, nullptr,
                            wxCB_DROPDOWN);
    case K::EditText:
      return new wxTextCtrl(&dialog, id, label, position, size);
    case K::ProgressBar:
      // A thousand steps: fine enough for any count of files.
      return new wxGauge(&dialog, id, 1000, position, size, wxGA_HORIZONTAL | wxGA_SMOOTH);
  }
  return nullptr;
}

}  // namespace

wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

wxString ResourceString(unsigned id) { return FromUtf8(res::LoadString(id)); }

wxMenuBar* CreateMainMenuBar() {
  auto* bar = new wxMenuBar;
  for (const auto& popup : res::MainMenu()) {
    auto* menu = new wxMenu;
    for (const auto& item : popup.items) {
      if (item.kind == res::MenuItemResource::Kind::Separator) {
        menu->AppendSeparator();
        continue;
      }
      if (item.kind == res::MenuItemResource::Kind::Submenu) {
        menu->Append(res::CommandToWxId(item.command), FromUtf8(item.text), new wxMenu);
        continue;
      }
      wxMenuItem* added = menu->Append(res::CommandToWxId(item.command), FromUtf8(item.text),
                                       FromUtf8(res::CommandPrompt(item.command)),
                                       item.checkable ? wxITEM_CHECK : wxITEM_NORMAL);
      if (item.grayed) added->Enable(false);
    }
    bar->Append(menu, FromUtf8(popup.text));
  }
  return bar;
}

wxAcceleratorTable CreateMainAcceleratorTable() {
  std::vector<wxAcceleratorEntry> entries;
  for (const auto& accelerator : res::MainAccelerators())
    entries.emplace_back(WxAccelFlags(accelerator.modifiers), WxKeyCode(accelerator.virtualKey),
                         res::CommandToWxId(accelerator.command));
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

wxBitmap LoadToolBarBitmap() { return wxBitmap(toolbar_128_xpm); }

bool LoadMainToolBar(wxToolBar* toolBar) {
  if (!toolBar) return false;
  const res::ToolBarResource& resource = res::MainToolBar();
  const wxImage strip = ToolBarImage();
  if (!strip.IsOk()) return false;
  toolBar->SetToolBitmapSize(wxSize(resource.buttonWidth, resource.buttonHeight));
  int picture = 0;
  for (unsigned command : resource.items) {
    if (command == ID_SEPARATOR) {
      toolBar->AddSeparator();
      continue;
    }
    const wxRect cell(picture * resource.buttonWidth, 0, resource.buttonWidth, resource.buttonHeight);
    if (cell.GetRight() >= strip.GetWidth() || cell.GetBottom() >= strip.GetHeight()) return false;
    ++picture;
    wxToolBarToolBase* tool =
        toolBar->AddTool(res::CommandToWxId(command), wxEmptyString, wxBitmap(strip.GetSubImage(cell)),
                         FromUtf8(res::CommandToolTip(command)));
    if (!tool) return false;
    tool->SetLongHelp(FromUtf8(res::CommandPrompt(command)));
  }
  return toolBar->Realize();
}

wxIcon LoadResourceIcon(unsigned id) {
  if (id == IDR_MAINFRAME) return wxIcon(icon_128_xpm);
  if (id == IDR_JSPTYPE) return wxIcon(icon_129_xpm);
  return wxIcon();
}

wxFont DialogResourceFont() {
  const res::DialogResource* any = res::FindDialog(IDD_VERSION);
  return ResourceFont(any->fontFace, any->pointSize);
}

bool CreateDialogFromResource(wxDialog& dialog, wxWindow* parent, unsigned id) {
  const res::DialogResource* resource = res::FindDialog(id);
  if (!resource) return false;
  if (!dialog.Create(parent, wxID_ANY, FromUtf8(resource->caption), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
    return false;
  // Dialog units are measured against the dialog's font, so it comes first.
  dialog.SetFont(ResourceFont(resource->fontFace, resource->pointSize));
  dialog.SetClientSize(dialog.ConvertDialogToPixels(wxSize(resource->width, resource->height)));
  // Creation order is the tab order.
  for (const auto& control : resource->controls) {
    wxWindow* window = CreateControl(dialog, control);
    if (!window) return false;
    if (!control.visible) window->Hide();
  }
  dialog.CentreOnParent();
  return true;
}

wxStatusBar* CreateMainStatusBar(wxFrame* frame) {
  if (!frame) return nullptr;
  const std::vector<unsigned>& indicators = res::StatusIndicators();
  const int count = PageBudgetPane() + 1;
  wxStatusBar* bar = frame->CreateStatusBar(count, wxSTB_DEFAULT_STYLE, res::CommandToWxId(AFX_IDW_STATUS_BAR));
  if (!bar) return nullptr;
  // The message pane takes what is left; each indicator pane is as wide as its text, the caret's
  // as wide as the largest line and column a page can have.
  std::vector<int> widths;
  for (unsigned indicator : indicators) {
    if (indicator == ID_SEPARATOR) {
      widths.push_back(-1);
    } else {
      widths.push_back(bar->GetTextExtent(ResourceString(indicator)).GetWidth() + bar->FromDIP(12));
    }
  }
  widths.push_back(bar->GetTextExtent(CaretPositionText(8888888, 8888888)).GetWidth() + bar->FromDIP(12));
  // The largest page against the largest limit.
  widths.push_back(bar->GetTextExtent(FromUtf8(res::FormatMessage(IDS_PAGE_BUDGET, "1024.0", "500"))).GetWidth() +
                   bar->FromDIP(16));
  bar->SetStatusWidths(count, widths.data());
  frame->SetStatusBarPane(0);
  bar->SetStatusText(ResourceString(AFX_IDS_IDLEMESSAGE), 0);
  UpdateStatusIndicators(bar);
  return bar;
}

int CaretPositionPane() { return static_cast<int>(res::StatusIndicators().size()); }

int PageBudgetPane() { return CaretPositionPane() + 1; }

wxString CaretPositionText(long line, long column) {
  return FromUtf8(res::FormatMessage(IDS_CARET_POSITION, std::to_string(line), std::to_string(column)));
}

bool IsIndicatorLockOn(unsigned indicator) {
  // wx reads the caps and num locks; it never reports scroll lock on X11, and has no kana lock,
  // so those two come from the system (ui/resources/KeyboardLocks.h).
  switch (indicator) {
    case ID_INDICATOR_CAPS: return wxGetKeyState(WXK_CAPITAL);
    case ID_INDICATOR_NUM: return wxGetKeyState(WXK_NUMLOCK);
    case ID_INDICATOR_SCRL: return IsScrollLockOn();
    case ID_INDICATOR_KANA: return IsKanaLockOn();
    default: return false;
  }
}

void UpdateStatusIndicators(wxStatusBar* statusBar) {
  if (!statusBar) return;
  const std::vector<unsigned>& indicators = res::StatusIndicators();
  const int panes = std::min(static_cast<int>(indicators.size()), statusBar->GetFieldsCount());
  for (int pane = 0; pane < panes; ++pane) {
    const unsigned indicator = indicators[static_cast<std::size_t>(pane)];
    if (indicator == ID_SEPARATOR) continue;
    const wxString text = IsIndicatorLockOn(indicator) ? ResourceString(indicator) : wxString();
    // Setting an unchanged text would repaint the bar on every idle event.
    if (statusBar->GetStatusText(pane) != text) statusBar->SetStatusText(text, pane);
  }
}

}  // namespace velmora::ui
