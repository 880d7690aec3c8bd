// Find and replace on the page editor through wx's modeless find and replace dialogs.
//
// One dialog at a time: asking for the other kind closes the open one, asking for the same kind
// brings it to the front. The whole-word option is hidden; the replace dialog always searches
// downward. Searches start from the selection and never wrap around; when nothing is found the
// system beeps and the selection stays.
#pragma once

#include <wx/fdrepdlg.h>
#include <wx/weakref.h>

class wxWindow;

namespace velmora::ui {

class PageEditor;

class FindReplace {
 public:
  FindReplace(PageEditor* editor, wxWindow* dialogParent);
  ~FindReplace();
  FindReplace(const FindReplace&) = delete;
  FindReplace& operator=(const FindReplace&) = delete;

  void ShowFind() { ShowDialog(false); }
  void ShowReplace() { ShowDialog(true); }
  wxFindReplaceDialog* GetDialog() const { return m_dialog; }

  // Searches again for the last search text in the last direction; false when there has been no
  // search yet.
  bool RepeatLastSearch();
  bool HasLastSearch() const { return m_hasLastSearch; }

  // What the dialogs' buttons do. Each returns whether something was found (replaced); Replace
  // All returns how many it replaced and says so in the frame's message pane.
  bool FindNext(const wxString& text, bool down, bool matchCase);
  bool Replace(const wxString& text, const wxString& replacement, bool matchCase);
  int ReplaceAll(const wxString& text, const wxString& replacement, bool matchCase);

 private:
  void ShowDialog(bool replace);
  void OnFind(wxFindDialogEvent& event);
  void OnReplace(wxFindDialogEvent& event);
  void OnReplaceAll(wxFindDialogEvent& event);
  void OnClose(wxFindDialogEvent& event);
  void Remember(const wxString& text, bool down, bool matchCase);

  PageEditor* m_editor;
  wxWindow* m_dialogParent;
  wxFindReplaceData m_data;
  // The dialog is a child of the frame: gone with it, even when the frame goes first.
  wxWeakRef<wxFindReplaceDialog> m_dialog;
  bool m_dialogIsReplace = false;
  bool m_hasLastSearch = false;
  wxString m_lastText;
  bool m_lastDown = true;
  bool m_lastMatchCase = false;
};

}  // namespace velmora::ui
