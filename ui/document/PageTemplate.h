// The one document template of the single-document manager: COrvaneDoc with COrvaneView.
#pragma once

class wxDocManager;
class wxDocTemplate;

namespace velmora::ui {

// From the document string of IDR_MAINFRAME; the manager owns it.
wxDocTemplate* CreatePageTemplate(wxDocManager& manager);

}  // namespace velmora::ui
