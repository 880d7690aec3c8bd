/*
 * Ties the page document class to its view in one template, whose texts come from DocStringField.
 */
#include "ui/document/PageTemplate.h"

#include <wx/docview.h>

#include "ui/document/OrvaneDoc.h"
#include "ui/document/OrvaneView.h"
#include "ui/document/PagePaths.h"

namespace velmora::ui {

wxDocTemplate* CreatePageTemplate(wxDocManager& manager) {
  // The field ".jsp" gives the filter "*.jsp"; Mid(1) drops the dot, so the default extension is
  // "jsp".
  const wxString extension = DocStringField(4);  // ".jsp"
  return new wxDocTemplate(&manager, DocStringField(3), "*" + extension, wxString(), extension.Mid(1),
                           DocStringField(5), DocStringField(2), CLASSINFO(COrvaneDoc), CLASSINFO(COrvaneView),
                           wxTEMPLATE_VISIBLE);
}

}  // namespace velmora::ui
