// The dialog (template 155) that offers, at start, the unsaved text of a page that an instance
// which ended without saving left in its recovery file.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

namespace velmora::ui {

class RecoveryDialog : public wxDialog {
 public:
  enum class Answer {
    Restore,        // the text back into its page, to be saved over the file
    OpenAsNewPage,  // the text as a new page "無題"; the file stays as it is
    Discard,        // the recovery file goes
    Later,          // nothing changes: the next start asks again
  };

  // `message` says which page and when; a page never saved has no "open as a new page" (its
  // restoring is that already).
  RecoveryDialog(wxWindow* parent, const wxString& message, bool pageHasFile);

  // The answer; Later also when the dialog could not be made, and for Esc or the close box.
  Answer Ask();

 private:
  bool m_created;
};

}  // namespace velmora::ui
