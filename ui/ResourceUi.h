// wx objects built from the resources of res/: the main menu bar, the accelerator table, the
// tool bar, icons and dialogs. Nothing outside res/ spells a text or a number of its own.
#pragma once

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/string.h>
#include <wx/toolbar.h>

#include <string_view>

namespace velmora::ui {

// A UTF-8 resource text as a wxString.
wxString FromUtf8(std::string_view text);
// String `id` of the string table.
wxString ResourceString(unsigned id);

// Menu 128; each item's wx id is CommandToWxId of its command.
wxMenuBar* CreateMainMenuBar();
// Accelerator table 128.
wxAcceleratorTable CreateMainAcceleratorTable();
// Adds the buttons of tool bar 128 (pictures, tool tips, status prompts) and realizes it.
bool LoadMainToolBar(wxToolBar* toolBar);
// Icon 128 (IDR_MAINFRAME) or 129 (IDR_JSPTYPE).
wxIcon LoadResourceIcon(unsigned id);

// Creates `dialog` from dialog template `id` with its caption, controls, ids (IDOK and IDCANCEL
// as wxID_OK and wxID_CANCEL), tab order and font. False when there is no such template.
bool CreateDialogFromResource(wxDialog& dialog, wxWindow* parent, unsigned id);

}  // namespace velmora::ui
