/*
 * Builds modal boxes with one caption and icon, and turns file errors into their texts. The ask
 * functions translate wx's dialog ids into plain answers; SaveErrorText builds on FileErrorText,
 * and the caller passes the result to ShowMessage.
 */
#include "ui/dialogs/MessageBoxes.h"

#include <wx/msgdlg.h>

#include "res/StringTable.h"
#include "res/resource.h"
#include "ui/resources/ResourceUi.h"
#include "ui/dialogs/UiTexts.h"

namespace velmora::ui {
namespace {

wxString Caption() { return ResourceString(AFX_IDS_APP_TITLE); }

wxString Format(unsigned id, const wxString& path) {
  return FromUtf8(res::FormatMessage(id, path.utf8_string()));
}

}  // namespace

void ShowMessage(wxWindow* parent, const wxString& text) {
  wxMessageDialog dialog(parent, text, Caption(), wxOK | wxICON_EXCLAMATION);
  dialog.ShowModal();
}

int AskYesNoCancel(wxWindow* parent, const wxString& text) {
  wxMessageDialog dialog(parent, text, Caption(), wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
  dialog.SetYesNoCancelLabels(FromUtf8(texts::kYes), FromUtf8(texts::kNo), FromUtf8(texts::kCancel));
  // ShowModal answers with window ids such as wxID_YES, which are different numbers from the wxYES
  // flags that callers compare with. Closing the box counts as wxCANCEL, so no answer is ever
  // taken for a yes or a no.
  switch (dialog.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    default: return wxCANCEL;
  }
}

bool AskYesNo(wxWindow* parent, const wxString& text) {
  // With wxNO_DEFAULT, pressing Enter without reading the text does not agree.
  wxMessageDialog dialog(parent, text, Caption(), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
  dialog.SetYesNoLabels(FromUtf8(texts::kYes), FromUtf8(texts::kNo));
  return dialog.ShowModal() == wxID_YES;
}

wxString FileErrorText(FileError error, const wxString& path, bool writing) {
  switch (error) {
    case FileError::NotFound: return Format(AFX_IDP_FILE_NOT_FOUND, path);
    case FileError::AccessDenied: return Format(AFX_IDP_FILE_ACCESS_DENIED, path);
    case FileError::SharingViolation: return Format(AFX_IDP_FILE_SHARING, path);
    case FileError::DiskFull: return Format(AFX_IDP_FILE_DISKFULL, path);
    case FileError::TooLarge: return ResourceString(AFX_IDP_FILE_TOO_LARGE);
    case FileError::EndOfFile: return ResourceString(AFX_IDP_FAILED_INVALID_FORMAT);
    // These share the fallback below: Exists gives the save failure text when `writing`, else the
    // generic text with the path. None lands there too, so call this only after a failure. Without
    // a default label the compiler can point out a new FileError that is not handled.
    case FileError::None:
    case FileError::Exists:
    case FileError::Generic: break;
  }
  return writing ? ResourceString(AFX_IDP_FAILED_TO_SAVE_DOC) : Format(AFX_IDP_FILE_GENERIC, path);
}

wxString SaveErrorText(const SaveResult& saved, const wxString& path) {
  wxString text = FileErrorText(saved.error, path, true);
  // An empty keptCopy means there is no copy to tell of, and the error text stands alone;
  // otherwise a second line names the page and the copy.
  if (!saved.keptCopy.empty())
    text += "\n" + FromUtf8(res::FormatMessage(IDP_SAVE_KEPT_IN_TEMPORARY, path.utf8_string(), saved.keptCopy));
  return text;
}

}  // namespace velmora::ui
