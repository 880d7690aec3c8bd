// Page paths as the document and its manager see them: the full form of a path, whether two
// paths name the page already open, the file dialogs' filter and the document string's fields.
#pragma once

#include <wx/string.h>

namespace velmora::ui {

// The full form of `path`: quotes removed, absolute, "." and ".." resolved.
wxString FullPath(const wxString& path);

// Whether two full paths name the page already open: equal when single-byte letters are
// compared without case, and the same file (a file system that tells letter case apart holds
// two files there).
bool IsSamePage(const wxString& openPath, const wxString& path);

// The open and save dialogs' filter list: "jsp File (*.jsp)" then "すべてのﾌｧｲﾙ (*.*)".
wxString FileDialogWildcard();

// The field `index` of the document string IDR_MAINFRAME.
wxString DocStringField(int index);

}  // namespace velmora::ui
