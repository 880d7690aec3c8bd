// The dialogs that offer, at start, what an instance which ended left behind: the unsaved text of
// a page in its recovery file (template 155), or a save into a page that it did not finish
// (template 156).
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

namespace velmora::ui {

class RecoveryDialog : public wxDialog {
 public:
  enum class Answer {
    Restore,        // the text back into its page, to be saved over the file
    Complete,       // the unfinished save finished: its new text written into the page
    OpenAsNewPage,  // the text as a new page "無題"; the file stays as it is
    Discard,        // the recovery file goes
    Later,          // nothing changes: the next start asks again
  };

  // `templateId` is IDD_RECOVERY (復元, 新しいﾍﾟｰｼﾞで開く, 破棄, 後で) or IDD_UNFINISHED_SAVE
  // (完了, 新しいﾍﾟｰｼﾞで開く, 後で); `message` says which page and when. Without
  // `offerNewPage` there is no "open as a new page" (for a page never saved, restoring is that
  // already).
  RecoveryDialog(wxWindow* parent, unsigned templateId, const wxString& message, bool offerNewPage);

  // The answer; Later also when the dialog could not be made, and for Esc or the close box.
  Answer Ask();

 private:
  bool m_created;
};

}  // namespace velmora::ui
