/*
 * Builds a dialog from one of two templates, shows it and turns the button pressed into an Answer.
 * The constructor sets the message, makes room for it and has each answer button end the modal
 * loop with its own id. Ask then looks that id up in the table the buttons were bound from, so a
 * button and its answer stay together in one row.
 */
#include "ui/dialogs/RecoveryDialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// The buttons of both templates and what each answers.
struct AnswerButton {
  int id;
  RecoveryDialog::Answer answer;
};
constexpr AnswerButton kAnswerButtons[] = {
    {IDC_RECOVERY_RESTORE, RecoveryDialog::Answer::Restore},
    {IDC_RECOVERY_OPEN_NEW, RecoveryDialog::Answer::OpenAsNewPage},
    {IDC_RECOVERY_DISCARD, RecoveryDialog::Answer::Discard},
    {IDC_UNFINISHED_SAVE_COMPLETE, RecoveryDialog::Answer::Complete},
    {IDC_UNFINISHED_SAVE_OPEN_NEW, RecoveryDialog::Answer::OpenAsNewPage},
};

}  // namespace

RecoveryDialog::RecoveryDialog(wxWindow* parent, unsigned templateId, const wxString& message, bool offerNewPage) {
  m_created = CreateDialogFromResource(*this, parent, templateId);
  if (!m_created) return;
  const bool unfinishedSave = templateId == IDD_UNFINISHED_SAVE;
  const int messageId = unfinishedSave ? IDC_UNFINISHED_SAVE_MESSAGE : IDC_RECOVERY_MESSAGE;
  if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(messageId))) {
    // A long path wraps; when the message needs more room than the template gives, the dialog
    // grows and the buttons move down with its end.
    const wxSize room = text->GetSize();
    // Unescaped, an '&' in a path would be taken as a mnemonic mark and not shown.
    text->SetLabel(wxControl::EscapeMnemonics(message));
    text->Wrap(room.x);
    // If the template gives the text 40 pixels and it needs 64, `more` is 24, and text, buttons
    // and client area each take up those 24.
    const int more = text->GetBestSize().y - room.y;
    if (more > 0) {
      text->SetSize(room.x, room.y + more);
      for (wxWindow* child : GetChildren())
        if (dynamic_cast<wxButton*>(child)) child->Move(child->GetPosition() + wxPoint(0, more));
      SetClientSize(GetClientSize() + wxSize(0, more));
      CentreOnParent();
    }
  }
  if (!offerNewPage) {
    if (wxWindow* openNew = FindWindow(unfinishedSave ? IDC_UNFINISHED_SAVE_OPEN_NEW : IDC_RECOVERY_OPEN_NEW))
      openNew->Hide();
  }
  // The ids of both templates are bound; one that this dialog lacks simply sends no event.
  for (const AnswerButton& button : kAnswerButtons)
    Bind(wxEVT_BUTTON, [this, id = button.id](wxCommandEvent&) { EndModal(id); }, button.id);
  if (wxWindow* first = FindWindow(unfinishedSave ? IDC_UNFINISHED_SAVE_COMPLETE : IDC_RECOVERY_RESTORE))
    first->SetFocus();
}

RecoveryDialog::Answer RecoveryDialog::Ask() {
  if (!m_created) return Answer::Later;
  const int chosen = ShowModal();
  for (const AnswerButton& button : kAnswerButtons)
    if (button.id == chosen) return button.answer;
  // An id outside the table, such as wxID_CANCEL from Esc, changes nothing.
  return Answer::Later;
}

}  // namespace velmora::ui
