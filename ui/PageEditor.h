// The editor control of the page: the page's code page 932 bytes held as UTF-8 through the
// codec, a typed line break CR LF, line ends kept as they are, lines wrapped at the pane's edge.
//
// The page never grows past kMaxPageBytes once encoded: every insertion is checked before it
// happens (Scintilla's insert check), whatever sends it (keys, input method, paste, drag and
// drop), and refused whole, with a beep, when it would not fit. Characters that code page 932
// cannot hold are marked as they arrive.
#pragma once

#include <wx/clipbrd.h>
#include <wx/stc/stc.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Cp932Codec.h"

namespace velmora::ui {

class PageEditor : public wxStyledTextCtrl {
 public:
  // The indicator that marks characters that code page 932 cannot hold.
  static constexpr int kUnencodableIndicator = 8;

  PageEditor(wxWindow* parent, wxWindowID id);
  ~PageEditor() override;

  // Replaces the whole text by the page `bytes` (at most kMaxPageBytes): nothing to undo, not a
  // change by the user.
  void SetPageBytes(std::string_view bytes);
  // Empties the editor: nothing to undo, not a change by the user.
  void ClearPage() { SetPageBytes({}); }

  // The control's text as UTF-8, without a copy; valid until the next change.
  std::string_view Utf8Text() const;
  // The page as code page 932 bytes, with the characters that it cannot hold.
  cp932::EncodeResult EncodePage() const { return cp932::EncodeCp932(Utf8Text()); }
  // Size of the encoded page, kept up to date with every change.
  std::size_t EncodedSize() const { return m_encodedSize; }
  // Whether the page still fits when the UTF-8 range [from, to) is replaced by `utf8`.
  bool Fits(int from, int to, std::string_view utf8) const;

  // Replaces the selection by the clipboard's text when the page can take it; beeps otherwise.
  void PasteWithinLimit();
  // Replaces the selection by `utf8` as one step of undo when the page can take it, and shows
  // the caret after it; beeps and returns false otherwise.
  bool InsertWithinLimit(std::string_view utf8);
  // Whether the clipboard holds text, as last seen; RefreshClipboardState asks at once.
  bool CanPasteText();
  void RefreshClipboardState();

  // The font of all the text; tab stops every eight average character widths again.
  void SetEditorFont(const wxFont& font);

  // Counts every change of the text, by the user or not.
  unsigned long long ChangeCount() const { return m_changeCount; }
  // Called for every change the user makes (typing, paste, undo, ...), never for SetPageBytes.
  void SetUserChangeHandler(std::function<void()> handler) { m_onUserChange = std::move(handler); }

 private:
  void OnModified(wxStyledTextEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnClipboardChanged(wxClipboardEvent& event);
  void ShiftForInsert(int pos, int length);
  void ShiftForDelete(int pos, int length);
  void AddScanRange(int pos, int length);
  void MarkUnencodable();

  bool m_loading = false;
  std::size_t m_encodedSize = 0;
  unsigned long long m_changeCount = 0;
  std::function<void()> m_onUserChange;
  // Range still to be scanned for characters code page 932 cannot hold.
  static constexpr int kClipboardQueryIntervalMs = 300;
  bool m_clipboardHasText = false;
  bool m_clipboardQueryPending = false;
  wxLongLong m_lastClipboardQuery = 0;
  bool m_scanPending = false;
  int m_scanStart = 0;
  int m_scanEnd = 0;
};

// Encoded size of a UTF-8 text.
std::size_t EncodedLength(std::string_view utf8);

}  // namespace velmora::ui
