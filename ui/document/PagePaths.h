// Page paths as the document and its manager see them: the full form of a path, whether two
// paths name the page already open, the file dialogs' filter and the document string's fields.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace velmora::ui {

// The bytes by which the file system names `path`, and the path of such bytes. On these file
// systems a name is bytes: one that is not UTF-8 (a page named in Shift-JIS) keeps every byte,
// each held as a private character of its own in the string.
std::string FileSystemPath(const wxString& path);
wxString PathFromFileSystem(std::string_view bytes);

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
