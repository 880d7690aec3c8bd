// The preview pane: a browser view that shows the preview file.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class CJspHtmlView : public wxPanel {
 public:
  explicit CJspHtmlView(wxWindow* parent, wxWindowID id = wxID_ANY);

  // Shows the file at `path` (a full path).
  void Navigate2(const wxString& path);
};
