#include "ui/document/PagePaths.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <string>

#include "platform/PageFile.h"
#include "res/resource.h"
#include "settings/RecentFileList.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {

wxString FullPath(const wxString& path) {
  wxString full = path;
  full.Trim(true).Trim(false);
  if (full.length() >= 2 && full.StartsWith("\"") && full.EndsWith("\"")) full = full.Mid(1, full.length() - 2);
  wxFileName name(full);
  name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
  return name.GetFullPath();
}

bool IsSamePage(const wxString& openPath, const wxString& path) {
  const std::string a = openPath.utf8_string();
  const std::string b = path.utf8_string();
  if (a == b) return true;
  return IsSamePath(a, b) && IsSameFile(a, b);
}

wxString FileDialogWildcard() {
  const wxString pattern = "*" + DocStringField(4);
  return DocStringField(3) + "|" + pattern + "|" + ResourceString(AFX_IDS_ALLFILTER) + "|*.*";
}

wxString DocStringField(int index) {
  wxArrayString fields = wxSplit(ResourceString(IDR_MAINFRAME), '\n', '\0');
  return index < static_cast<int>(fields.size()) ? fields[index] : wxString();
}

}  // namespace velmora::ui
