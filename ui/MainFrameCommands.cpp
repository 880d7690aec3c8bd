// The program's own commands of the frame: font, help page, options and find next.
#include "ui/MainFrame.h"

void CMainFrame::OnFormatFont(wxCommandEvent&) {}

void CMainFrame::OnHelpHtml(wxCommandEvent&) {}

void CMainFrame::OnViewOption(wxCommandEvent&) {}

void CMainFrame::OnFindNext(wxCommandEvent&) {}

void CMainFrame::OnUpdateFindNext(wxUpdateUIEvent& event) { event.Enable(true); }
