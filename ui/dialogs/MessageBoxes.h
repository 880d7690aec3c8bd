// The message boxes of the editor: captioned with the application's name, exclamation icon.
#pragma once

#include <wx/string.h>

#include "platform/FileResult.h"
#include "platform/PageFile.h"

class wxWindow;

namespace velmora::ui {

// An OK message box captioned "Velmora" with the exclamation icon.
void ShowMessage(wxWindow* parent, const wxString& text);

// A Yes/No/Cancel box ("はい", "いいえ", "キャンセル"); wxYES, wxNO or wxCANCEL.
int AskYesNoCancel(wxWindow* parent, const wxString& text);

// A Yes/No box with "いいえ" as the default; true for Yes.
bool AskYesNo(wxWindow* parent, const wxString& text);

// The text for `error` on the file `path`; `writing` picks the save failure text for causes that
// have no file-error text of their own.
wxString FileErrorText(FileError error, const wxString& path, bool writing);

// The text for a failed save of `path`, with where the whole new text is when the page may hold a
// part of it.
wxString SaveErrorText(const SaveResult& saved, const wxString& path);

}  // namespace velmora::ui
