// Placeholder until the browser pane lands: a blank pane.
#include "preview/CJspHtmlView.h"

CJspHtmlView::CJspHtmlView(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  SetBackgroundColour(*wxWHITE);
}

void CJspHtmlView::Navigate2(const wxString&) {}
