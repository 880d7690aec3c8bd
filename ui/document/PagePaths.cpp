/*
 * Converts page paths between wxString and the file system's bytes, completes and compares them,
 * and cuts fields out of the document string. Both conversions share one converter, so a name that
 * is not UTF-8 survives the round trip, and the comparison works on those bytes.
 */
#include "ui/document/PagePaths.h"

#include <wx/filename.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>

#include <string>

#include "platform/PageFile.h"
#include "res/resource.h"
#include "settings/RecentFileList.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {

namespace {

// UTF-8 that keeps the bytes which are not UTF-8, each as a private character (as GTK's file
// names do under wx).
const wxMBConvUTF8& FileNameBytes() {
  static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
  return conversion;
}

}  // namespace

std::string FileSystemPath(const wxString& path) {
  const wxScopedCharBuffer bytes = path.mb_str(FileNameBytes());
  return std::string(bytes.data(), bytes.length());
}

wxString PathFromFileSystem(std::string_view bytes) { return wxString(bytes.data(), FileNameBytes(), bytes.size()); }

wxString FullPath(const wxString& path) {
  wxString full = path;
  full.Trim(true).Trim(false);
  // The length test keeps a lone quote from counting as both the opening and the closing one. A
  // quoted "a.jsp" has 7 characters, and Mid(1, 5) leaves a.jsp.
  if (full.length() >= 2 && full.StartsWith("\"") && full.EndsWith("\"")) full = full.Mid(1, full.length() - 2);
  wxFileName name(full);
  name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
  return name.GetFullPath();
}

bool IsSamePage(const wxString& openPath, const wxString& path) {
  const std::string a = FileSystemPath(openPath);
  const std::string b = FileSystemPath(path);
  if (a == b) return true;
  return IsSamePath(a, b) && IsSameFile(a, b);
}

wxString FileDialogWildcard() {
  const wxString pattern = "*" + DocStringField(4);
  return DocStringField(3) + "|" + pattern + "|" + ResourceString(AFX_IDS_ALLFILTER) + "|*.*";
}

wxString DocStringField(int index) {
  // The escape character '\0' switches wxSplit's escaping off, so a backslash in a field stays as
  // it is.
  wxArrayString fields = wxSplit(ResourceString(IDR_MAINFRAME), '\n', '\0');
  return index < static_cast<int>(fields.size()) ? fields[index] : wxString();
}

}  // namespace velmora::ui
