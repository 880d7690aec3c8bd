/*
 * Gathers what a print job needs from the frame (editor text, page name, editor font) and hands it
 * to PrintText, which does the printing. The two menu commands differ only in the target they
 * pass.
 */
#include "ui/print/PrintCommands.h"

#include "res/CommandIds.h"
#include "res/resource.h"
#include "ui/frame/MainFrame.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/OrvaneView.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"

namespace velmora::ui {

bool PrintOpenPage(CMainFrame& frame, ui::PrintTarget target, const wxString& printerName) {
  ui::PageEditor* editor = frame.GetEditorPane();
  if (!editor) return false;
  const std::string_view text = editor->Utf8Text();
  auto* manager = static_cast<ui::PageDocManager*>(frame.GetDocumentManager());
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  // Without a document manager or a page the title is empty and printing still goes ahead.
  const wxString title = page ? page->GetUserReadableName() : wxString();
  // A hidden frame is no parent for the print dialog.
  wxWindow* parent = frame.IsShown() ? &frame : nullptr;
  // The length goes along, so the text needs no terminating zero.
  return ui::PrintText(parent, wxString::FromUTF8(text.data(), text.size()), frame.GetEditorFont().GetFont(), title, target,
                       printerName);
}

void BindPrintCommands(CMainFrame& frame) {
  frame.Bind(
      wxEVT_MENU, [&frame](wxCommandEvent&) { PrintOpenPage(frame, ui::PrintTarget::Dialog); },
      res::CommandToWxId(ID_FILE_PRINT));
  frame.Bind(
      wxEVT_MENU, [&frame](wxCommandEvent&) { PrintOpenPage(frame, ui::PrintTarget::DefaultPrinter); },
      res::CommandToWxId(ID_FILE_PRINT_DIRECT));
}

}  // namespace velmora::ui
