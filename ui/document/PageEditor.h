// The editor control of the page: the page's code page 932 bytes held as UTF-8 through the
// codec, a typed line break CR LF, line ends kept as they are, lines wrapped at the pane's edge
// (unless the user turns wrapping off), line numbers in a margin, tags and JSP blocks coloured
// by Scintilla's HTML lexer. Colours, margin and wrapping only change how the text is drawn.
//
// The page never grows past kMaxPageBytes once encoded: every insertion is checked before it
// happens (Scintilla's insert check), whatever sends it (keys, input method, paste, drag and
// drop), and refused whole, with a beep, when it would not fit. The same check takes JIS's
// look-alikes (U+301C WAVE DASH, ...) as code page 932's own characters as they arrive; text
// already in the page never changes. Characters that code page 932 cannot hold are marked as
// they arrive.
//
// Cut and copy put the selection on the clipboard twice over: as ordinary text for other
// programs, and as the page's own characters (NUL bytes and bytes with no character included)
// for this editor and any other Velmora. A paste takes the page's characters back whenever the
// clipboard still holds that copy, so that a block cut and pasted keeps every byte; text from
// elsewhere goes in as it comes, line ends included.
#pragma once

#include <wx/clipbrd.h>
#include <wx/stc/stc.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/Cp932Codec.h"

namespace velmora::ui {

class ClipboardWatch;

class PageEditor : public wxStyledTextCtrl {
 public:
  // The indicator that marks characters that code page 932 cannot hold.
  static constexpr int kUnencodableIndicator = 8;

  PageEditor(wxWindow* parent, wxWindowID id);
  ~PageEditor() override;

  // Replaces the whole text by the page `bytes` (at most kMaxPageBytes): nothing to undo, not a
  // change by the user, and the text as saved (the save point).
  void SetPageBytes(std::string_view bytes);
  // The text as it is now is the text as saved: undoing or redoing back to it leaves the page
  // unmodified (GetModify is false there).
  void MarkSaved() { SetSavePoint(); }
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

  // Copies the selection to the clipboard (see above); false when it is empty or the clipboard
  // cannot be had.
  bool CopySelection();
  // Copies the selection, then removes it (one step to undo); nothing is removed when the copy
  // failed.
  void CutSelection();
  // Replaces the selection by the clipboard's text when the page can take it; beeps otherwise.
  void PasteWithinLimit();
  // Replaces the selection by `utf8` as one step of undo when the page can take it, and shows
  // the caret after it; beeps and returns false otherwise.
  bool InsertWithinLimit(std::string_view utf8);
  // Whether the clipboard holds text, as last seen (asked again whenever its owner changes);
  // RefreshClipboardState asks at once.
  bool CanPasteText();
  void RefreshClipboardState();

  // Replaces the whole text by `utf8` as one change by the user, to be undone in one step;
  // refused whole, with a beep, when it would not fit. The caret goes to the start.
  void ReplaceAllAsChange(std::string_view utf8);

  // The font of all the text, line numbers and colours included; tab stops every eight average
  // character widths again.
  void SetEditorFont(const wxFont& font);

  // The margin of line numbers, as wide as the largest number needs in the editor's font.
  void ShowLineNumbers(bool show);
  bool LineNumbersShown() const { return m_lineNumbers; }
  // Tags, attributes, their values, comments, entities and the JSP blocks in their own colours.
  void SetColouring(bool on);
  bool IsColouring() const { return m_colouring; }
  // Lines wrapped at the pane's edge (no horizontal scroll bar), or scrolled sideways.
  void SetWordWrap(bool on);
  bool IsWordWrap() const { return m_wordWrap; }

  // Puts the caret at the start of `line` (from 1; past the end, the last line), that line in the
  // middle of the view unless it is in view already.
  void GoToLine(long line);
  // Puts the caret before the character `column` (from 1, in characters as CaretColumn counts
  // them; past the line's end, at its end) of `line`, in view as GoToLine does.
  void GoToPlace(long line, long column);
  // The caret's line and column, both from 1; the column counts characters, not bytes.
  long CaretLine() const;
  long CaretColumn() const;

  // Counts every change of the text, by the user or not.
  unsigned long long ChangeCount() const { return m_changeCount; }
  // Called for every change the user makes (typing, paste, undo, ...), never for SetPageBytes.
  void SetUserChangeHandler(std::function<void()> handler) { m_onUserChange = std::move(handler); }

 private:
  void CentreLineIfOutOfView(int lineIndex);
  void OnModified(wxStyledTextEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnClipboardChanged(wxClipboardEvent& event);
  void AskClipboardInBackground();
  void ShiftForInsert(int pos, int length);
  void ShiftForDelete(int pos, int length);
  void AddScanRange(int pos, int length);
  void MarkUnencodable();
  void CheckInsertion(wxStyledTextEvent& event);
  void UpdateLineNumberWidth();
  void ApplyColours();
  // The selection as the control holds it; a rectangle's lines joined by line breaks.
  std::string SelectedUtf8() const;
  struct ClipboardText {
    std::string utf8;
    bool fromVelmora = false;  // the page's characters of a copy made in Velmora
  };
  // What the clipboard holds: a copy from Velmora as the page's characters, text from another
  // program as it comes. Nothing when it holds no text.
  std::optional<ClipboardText> ReadClipboard() const;

  // The last copy made here: the page's characters and the ordinary text offered for them. A
  // clipboard manager that takes the clipboard over keeps only the text; while it still holds
  // that text, a paste takes the characters.
  struct Copy {
    std::string utf8;
    wxString text;
  };
  std::optional<Copy> m_lastCopy;
  bool m_loading = false;
  bool m_lineNumbers = false;
  bool m_colouring = false;
  bool m_wordWrap = true;
  int m_lineNumberDigits = 0;
  std::size_t m_encodedSize = 0;
  unsigned long long m_changeCount = 0;
  std::function<void()> m_onUserChange;
  // Range still to be scanned for characters code page 932 cannot hold.
  std::unique_ptr<ClipboardWatch> m_clipboardWatch;
  bool m_clipboardHasText = false;
  bool m_clipboardQueryPending = false;
  bool m_clipboardAskAgain = false;
  bool m_scanPending = false;
  int m_scanStart = 0;
  int m_scanEnd = 0;
};

// Encoded size of a UTF-8 text.
std::size_t EncodedLength(std::string_view utf8);

// The page's characters as other programs get them: a NUL, and every byte or pair that has no
// character (held as a private code point), as U+FFFD; everything else, line ends included, as
// it is.
wxString OrdinaryText(std::string_view utf8);

}  // namespace velmora::ui
