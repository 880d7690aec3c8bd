// wx objects built from the resources of res/: the main menu bar, the accelerator table, the
// tool bar, icons, dialogs and the status bar. Nothing outside res/ spells a text or a number of
// its own.
#pragma once

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/string.h>
#include <wx/toolbar.h>

#include <string_view>

namespace velmora::ui {

// A UTF-8 resource text as a wxString.
wxString FromUtf8(std::string_view text);
// String `id` of the string table.
wxString ResourceString(unsigned id);

// Menu 128; each item's wx id is CommandToWxId of its command, its help string (shown in status
// pane 0 while it is highlighted) the command's prompt. The bar items are check items. A submenu
// is made empty, with the wx id of its number, for the code that knows its items to fill.
wxMenuBar* CreateMainMenuBar();
// Accelerator table 128, its entries in stored order. The menu labels show the same
// keys; wx then finds a key in the table first, so no key fires twice.
wxAcceleratorTable CreateMainAcceleratorTable();
// Adds the buttons of tool bar 128 (pictures, tool tips, status prompts) and realizes it.
// False when the tool bar cannot take them.
bool LoadMainToolBar(wxToolBar* toolBar);
// Icon 128 (IDR_MAINFRAME) or 129 (IDR_JSPTYPE); an invalid icon for any other id.
wxIcon LoadResourceIcon(unsigned id);
// Bitmap 128 as stored (112 x 15, light-grey ground), before the tool bar maps its colours.
wxBitmap LoadToolBarBitmap();

// Creates `dialog` from dialog template `id` with its caption, controls, ids (IDOK and IDCANCEL
// as wxID_OK and wxID_CANCEL), tab order and font. False when there is no such template.
bool CreateDialogFromResource(wxDialog& dialog, wxWindow* parent, unsigned id);
// The font of the dialog templates, or the installed Japanese face standing in for it.
wxFont DialogResourceFont();

// The status bar of the indicator list: the message pane showing the idle text, then the ｶﾅ,
// CAP, NUM and SCRL panes, then the editor's pane of the caret's line and column, then the page's
// budget. Its wx id is that of AFX_IDW_STATUS_BAR. Null when it cannot be made.
wxStatusBar* CreateMainStatusBar(wxFrame* frame);
// The caret's pane: the one after the indicator list.
int CaretPositionPane();
// The page's size against the handset's limit: the one after the caret's.
int PageBudgetPane();
// What the caret's pane shows for a line and a column, both counted from 1 (string 2010).
wxString CaretPositionText(long line, long column);
// Shows each indicator's text while its lock is on, blank otherwise. Cheap; call it on idle.
void UpdateStatusIndicators(wxStatusBar* statusBar);
// Whether the lock of an indicator pane is on. The kana lock has no state on X11: always off.
bool IsIndicatorLockOn(unsigned indicator);

}  // namespace velmora::ui
