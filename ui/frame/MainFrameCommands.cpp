// The program's own commands of the frame: font, help page, options and find next.
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fontdlg.h>
#include <wx/utils.h>

#include "platform/ExecutablePath.h"
#include "settings/ProfileSettings.h"
#include "ui/fonts/FontConversion.h"
#include "ui/fonts/FontFamilies.h"
#include "ui/desktop/HelpWindow.h"
#include "ui/frame/MainFrame.h"
#include "ui/dialogs/OptionDlg.h"
#include "ui/document/OrvaneView.h"
#include "ui/desktop/WebBrowser.h"

void CMainFrame::OnFormatFont(wxCommandEvent&) {
  velmora::LOGFONT lf;
  // With no font made, the dialog starts from the profile's description (or its defaults).
  if (!m_font.GetLogFont(lf)) LoadFontSetting(lf);
  // The font the editor shows, named as the chooser lists it in the user's language: by another
  // name ("IPAGothic" under a Japanese locale) the chooser would select nothing at all.
  const velmora::EditorFont current = velmora::EditorFontOf(lf);
  wxFont initial = m_font.IsOk() ? m_font.GetFont() : velmora::ui::ToWxFont(current);
  initial.SetFaceName(velmora::ui::ListedFaceName(initial.GetFaceName()));
  wxFontData data;
  data.SetInitialFont(initial);
  data.EnableEffects(false);  // screen fonts only, no effects
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;

  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  if (!chosen.IsOk()) return;
  velmora::EditorFont font = velmora::ui::EditorFontFromWx(chosen, current);
  // Choosing the face that stood in for a missing one (IPAGothic for "ＭＳ ゴシック") keeps the
  // name the profile had, so a change of size alone does not rename the face.
  const wxString storedFace = wxString::FromUTF8(current.face);
  if (velmora::ui::IsSameFace(chosen.GetFaceName(), velmora::ui::DisplayFaceFor(storedFace)) &&
      !velmora::ui::IsSameFace(chosen.GetFaceName(), storedFace))
    font.face = current.face;
  velmora::DescribeFont(font, lf);
  lf.lfWidth = 0;  // the chosen face's own

  m_font.DeleteObject();
  m_font.CreateFontIndirect(lf);
  ApplyEditorFont();
  SaveFontSetting(lf);
}

void CMainFrame::OnHelpHtml(wxCommandEvent&) {
  // An absolute path beside the executable, so the current directory does not matter. The page
  // goes to the web browser, not to whatever program owns .html files (often a text editor);
  // without a browser it is shown in a window of our own.
  const wxString page = wxString::FromUTF8(GetModuleDirectory() + "help.html");
  if (!velmora::ui::OpenInWebBrowser(wxFileSystem::FileNameToURL(wxFileName(page))))
    velmora::ui::ShowHelpWindow(this, page);
}

void CMainFrame::OnViewOption(wxCommandEvent&) {
  COptionDlg dialog;
  if (dialog.ShowModal() == wxID_OK) RefreshPreview(true);
}

// F3 repeats the last search; with none yet there is nothing to repeat.
void CMainFrame::OnFindNext(wxCommandEvent&) {
  COrvaneView* view = GetEditorView();
  if (!view || !view->RepeatLastSearch()) wxBell();
}

void CMainFrame::OnUpdateFindNext(wxUpdateUIEvent& event) { event.Enable(true); }
