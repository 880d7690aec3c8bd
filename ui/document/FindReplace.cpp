/*
 * Connects wx's modeless find and replace dialogs to searches and edits in the page editor. The
 * dialog's events arrive at the On... handlers, which unpack text and flags and call FindNext,
 * Replace or ReplaceAll. These work on the page's UTF-8 text, so positions and lengths are byte
 * offsets, while the page's size limit is checked in encoded bytes. The last search is remembered
 * apart from the dialog, so it can be repeated after the dialog has closed and can fill the next
 * one.
 */
#include "ui/document/FindReplace.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "text/Cp932Lookalikes.h"
#include "text/EditorSearch.h"
#include "platform/PageFile.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "ui/document/PageEditor.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// A text typed into the dialog, with JIS's look-alikes taken as code page 932's characters, as
// the editor takes them: a search for "〜" finds the "～" that the page holds.
std::string Utf8(const wxString& text) { return cp932::MapJisLookalikes(text.utf8_string()); }

// Dialog titles: the command's tool tip ("検索", "置換").
wxString DialogTitle(unsigned command) {
  const wxString text = ResourceString(command);
  // A string "a\nb" gives "b"; one without a line break is used whole.
  return text.Contains("\n") ? text.AfterFirst('\n') : text;
}

// The generic dialog only disables the whole-word box (and the direction of the replace
// dialog): hide them. Its stock buttons take their
// labels from the toolkit's language; give them wx's own Japanese ones like the rest of it.
void AdjustDialog(wxFindReplaceDialog& dialog) {
  for (wxWindow* child : dialog.GetChildren()) {
    // The box is recognised by its label, so the comparison goes through the same translation that
    // the dialog used to make it.
    if (auto* box = dynamic_cast<wxCheckBox*>(child); box && box->GetLabel() == wxGetTranslation("Whole word")) {
      box->Hide();
    } else if (auto* direction = dynamic_cast<wxRadioBox*>(child); direction && dialog.HasFlag(wxFR_NOUPDOWN)) {
      direction->Hide();
    } else if (auto* button = dynamic_cast<wxButton*>(child)) {
      if (button->GetId() == wxID_FIND) button->SetLabel(wxGetTranslation("Find"));
      if (button->GetId() == wxID_CANCEL) button->SetLabel(wxGetTranslation("Close"));
    }
  }
  // Hidden controls take no room in the sizer, so the dialog is fitted again to what is left.
  if (wxSizer* sizer = dialog.GetSizer()) sizer->SetSizeHints(&dialog);
  dialog.Layout();
}

}  // namespace

FindReplace::FindReplace(PageEditor* editor, wxWindow* dialogParent)
    : m_editor(editor), m_dialogParent(dialogParent), m_data(wxFR_DOWN) {}

FindReplace::~FindReplace() {
  if (m_dialog) m_dialog->Destroy();
}

void FindReplace::ShowDialog(bool replace) {
  if (m_dialog && m_dialogIsReplace == replace) {
    m_dialog->Raise();
    return;
  }
  if (m_dialog) {
    m_dialog->Destroy();
    // Destroy on a top-level window may delete it later, so the weak reference would still point
    // to the old dialog; it is cleared by hand.
    m_dialog = nullptr;
  }
  const wxString selection = m_editor->GetSelectedText();
  if (!selection.empty()) {
    // Selected text goes before the last search, and just its first line, as the search field
    // holds one line.
    m_data.SetFindString(wxString::FromUTF8(FirstLineOf(Utf8(selection))));
  } else if (m_hasLastSearch) {
    m_data.SetFindString(m_lastText);
  }
  int flags = m_lastMatchCase ? wxFR_MATCHCASE : 0;
  // The replace dialog has no direction box, so after an upward search the flag must be set here,
  // or its Find button would go on searching upward.
  if (m_lastDown || replace) flags |= wxFR_DOWN;
  m_data.SetFlags(flags);

  const int style = wxFR_NOWHOLEWORD | (replace ? wxFR_REPLACEDIALOG | wxFR_NOUPDOWN : 0);
  // The dialog keeps a pointer to m_data and writes the user's input there, so m_data has to be a
  // member and not a local.
  m_dialog = new wxFindReplaceDialog(m_dialogParent, &m_data, DialogTitle(replace ? ID_EDIT_REPLACE : ID_EDIT_FIND), style);
  m_dialogIsReplace = replace;
  AdjustDialog(*m_dialog);
  m_dialog->Bind(wxEVT_FIND, &FindReplace::OnFind, this);
  m_dialog->Bind(wxEVT_FIND_NEXT, &FindReplace::OnFind, this);
  m_dialog->Bind(wxEVT_FIND_REPLACE, &FindReplace::OnReplace, this);
  m_dialog->Bind(wxEVT_FIND_REPLACE_ALL, &FindReplace::OnReplaceAll, this);
  m_dialog->Bind(wxEVT_FIND_CLOSE, &FindReplace::OnClose, this);
  m_dialog->Show();
}

void FindReplace::Remember(const wxString& text, bool down, bool matchCase) {
  // Searching for an empty text leaves nothing to repeat.
  m_hasLastSearch = !text.empty();
  m_lastText = text;
  m_lastDown = down;
  m_lastMatchCase = matchCase;
}

bool FindReplace::RepeatLastSearch() {
  if (!m_hasLastSearch) return false;
  FindNext(m_lastText, m_lastDown, m_lastMatchCase);
  return true;
}

bool FindReplace::FindNext(const wxString& text, bool down, bool matchCase) {
  Remember(text, down, matchCase);
  const std::string pattern = Utf8(text);
  const auto match = FindFromSelection(m_editor->Utf8Text(), pattern, m_editor->GetSelectionStart(),
                                       m_editor->GetSelectionEnd(), down, matchCase);
  if (!match) {
    wxBell();
    return false;
  }
  m_editor->SetSelection(static_cast<int>(match->start), static_cast<int>(match->end));
  m_editor->EnsureCaretVisible();
  return true;
}

// Replaces the selection only when it is itself a match, then goes to the next match; with
// anything else selected, the first call just finds. The result is that of the last search, so it
// is false when the match just replaced was the last one.
bool FindReplace::Replace(const wxString& text, const wxString& replacement, bool matchCase) {
  const std::string pattern = Utf8(text);
  const std::string inserted = Utf8(replacement);
  const int start = m_editor->GetSelectionStart();
  const int end = m_editor->GetSelectionEnd();
  if (IsMatchAt(m_editor->Utf8Text(), start, end, pattern, matchCase)) {
    if (!m_editor->Fits(start, end, inserted)) {
      wxBell();
      return false;
    }
    m_editor->SetTargetRange(start, end);
    m_editor->ReplaceTargetRaw(inserted.data(), static_cast<int>(inserted.size()));
    // The caret goes behind the new text, so that replacing "a" with "aa" does not find the
    // inserted letters again. With "ab" at 0 replaced by "xyz", it stands at 3.
    const int caret = start + static_cast<int>(inserted.size());
    m_editor->SetSelection(caret, caret);
  }
  return FindNext(text, true, matchCase);
}

int FindReplace::ReplaceAll(const wxString& text, const wxString& replacement, bool matchCase) {
  Remember(text, true, matchCase);
  const std::string pattern = Utf8(text);
  const std::string inserted = Utf8(replacement);
  // The matches are collected in full before the first edit: the view must not be used once the
  // text changes, and inserted text is never searched.
  const std::string_view page = m_editor->Utf8Text();
  std::vector<TextRange> matches;
  for (std::size_t from = m_editor->GetSelectionStart();;) {
    const auto match = FindForward(page, pattern, from, matchCase);
    if (!match) break;
    matches.push_back(*match);
    // Going on from the end keeps matches apart: "aa" in "aaaa" gives 0 to 2 and 2 to 4.
    from = match->end;
  }
  if (matches.empty()) {
    wxBell();
    return 0;
  }
  // Folding only touches single-byte letters, so every match encodes to the pattern's size.
  const long long grow = static_cast<long long>(matches.size()) *
                         (static_cast<long long>(EncodedLength(inserted)) - static_cast<long long>(EncodedLength(pattern)));
  // All or nothing: when the result would be too large, no match is replaced. The sum is signed
  // because a shorter replacement shrinks the page: 3 matches going from 4 bytes to 1 give -9.
  if (static_cast<long long>(m_editor->EncodedSize()) + grow > static_cast<long long>(kMaxPageBytes)) {
    wxBell();
    return 0;
  }
  // One undo takes back all the replacements together.
  m_editor->BeginUndoAction();
  // From last to first, so that an edit does not move the matches still to be replaced.
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    m_editor->SetTargetRange(static_cast<int>(it->start), static_cast<int>(it->end));
    m_editor->ReplaceTargetRaw(inserted.data(), static_cast<int>(inserted.size()));
  }
  m_editor->EndUndoAction();
  const long long shift = static_cast<long long>(matches.size() - 1) *
                          (static_cast<long long>(inserted.size()) - static_cast<long long>(pattern.size()));
  // The last match's start is its old offset, moved by the replacements before it. With 3 matches
  // of 2 bytes, 5 bytes inserted and the last match at 20, the shift is 2 * 3 = 6 and the caret
  // lands at 20 + 6 + 5 = 31.
  const int caret = static_cast<int>(static_cast<long long>(matches.back().start) + shift +
                                     static_cast<long long>(inserted.size()));
  m_editor->SetSelection(caret, caret);
  m_editor->EnsureCaretVisible();
  // Said where the window says what it did: the frame's message pane.
  if (auto* frame = dynamic_cast<wxFrame*>(m_dialogParent); frame && frame->GetStatusBar())
    frame->SetStatusText(FromUtf8(res::FormatMessage(IDS_REPLACED_COUNT, std::to_string(matches.size()))), 0);
  return static_cast<int>(matches.size());
}

void FindReplace::OnFind(wxFindDialogEvent& event) {
  FindNext(event.GetFindString(), (event.GetFlags() & wxFR_DOWN) != 0, (event.GetFlags() & wxFR_MATCHCASE) != 0);
}

void FindReplace::OnReplace(wxFindDialogEvent& event) {
  Replace(event.GetFindString(), event.GetReplaceString(), (event.GetFlags() & wxFR_MATCHCASE) != 0);
}

void FindReplace::OnReplaceAll(wxFindDialogEvent& event) {
  ReplaceAll(event.GetFindString(), event.GetReplaceString(), (event.GetFlags() & wxFR_MATCHCASE) != 0);
}

void FindReplace::OnClose(wxFindDialogEvent&) {
  if (m_dialog) m_dialog->Destroy();
  m_dialog = nullptr;
}

}  // namespace velmora::ui
