#include "ui/document/PageEditor.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/Cp932Lookalikes.h"
#include "text/LinePosition.h"
#include "platform/PageFile.h"
#include "text/Utf8.h"
#include "res/CommandIds.h"
#include "res/resource.h"
#include "ui/document/ClipboardWatch.h"

namespace velmora::ui {
namespace {

// Scintilla's SCI_CHANGEINSERTION, sent as it is so that the text goes in as bytes (NULs too).
constexpr int kChangeInsertionMessage = 2672;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct StyleColours {
  int style;
  wxColour fore;
  wxColour back;  // invalid: the page's white
};

// Dark colours that read well on white; the JSP blocks stand out on a pale ground of their own
// (scriptlets and expressions yellow, directives blue, JSP comments green), so that an
// unterminated "<%" shows as the rest of the page turning yellow.
const std::vector<StyleColours>& MarkupColours() {
  const wxColour tag(0, 0, 139), attribute(178, 34, 34), value(139, 0, 139), comment(34, 120, 34),
      entity(160, 82, 45), script(77, 56, 0), delimiter(176, 0, 0);
  const wxColour scriptGround(255, 245, 204), directiveGround(228, 238, 255), commentGround(232, 245, 232),
      delimiterGround(255, 230, 160);
  static const std::vector<StyleColours> colours = {
      {wxSTC_H_TAG, tag, {}},
      {wxSTC_H_TAGUNKNOWN, tag, {}},
      {wxSTC_H_TAGEND, tag, {}},
      {wxSTC_H_ATTRIBUTE, attribute, {}},
      {wxSTC_H_ATTRIBUTEUNKNOWN, attribute, {}},
      {wxSTC_H_NUMBER, value, {}},
      {wxSTC_H_DOUBLESTRING, value, {}},
      {wxSTC_H_SINGLESTRING, value, {}},
      {wxSTC_H_VALUE, value, {}},
      {wxSTC_H_COMMENT, comment, {}},
      {wxSTC_H_ENTITY, entity, {}},
      {wxSTC_H_SGML_DEFAULT, tag, {}},
      {wxSTC_H_SGML_COMMAND, tag, {}},
      {wxSTC_H_SGML_COMMENT, comment, {}},
      // <% %>, <%= %>, <%@ %> and <%-- --%>: the delimiters, then what they hold.
      {wxSTC_H_ASP, delimiter, delimiterGround},
      {wxSTC_H_ASPAT, tag, directiveGround},
      {wxSTC_H_XCCOMMENT, comment, commentGround},
      {wxSTC_HJA_START, script, scriptGround},
      {wxSTC_HJA_DEFAULT, script, scriptGround},
      {wxSTC_HJA_COMMENT, comment, scriptGround},
      {wxSTC_HJA_COMMENTLINE, comment, scriptGround},
      {wxSTC_HJA_COMMENTDOC, comment, scriptGround},
      {wxSTC_HJA_NUMBER, script, scriptGround},
      {wxSTC_HJA_WORD, script, scriptGround},
      {wxSTC_HJA_KEYWORD, script, scriptGround},
      {wxSTC_HJA_DOUBLESTRING, value, scriptGround},
      {wxSTC_HJA_SINGLESTRING, value, scriptGround},
      {wxSTC_HJA_SYMBOLS, script, scriptGround},
      {wxSTC_HJA_STRINGEOL, value, scriptGround},
      {wxSTC_HJA_REGEX, script, scriptGround},
      // Script of the page itself (<script>): comments and strings only.
      {wxSTC_HJ_COMMENT, comment, {}},
      {wxSTC_HJ_COMMENTLINE, comment, {}},
      {wxSTC_HJ_COMMENTDOC, comment, {}},
      {wxSTC_HJ_DOUBLESTRING, value, {}},
      {wxSTC_HJ_SINGLESTRING, value, {}},
      {wxSTC_HJ_STRINGEOL, value, {}},
  };
  return colours;
}

int DigitsOf(int number) {
  int digits = 1;
  while (number >= 10) {
    number /= 10;
    ++digits;
  }
  return digits;
}

// The clipboard format of the page's characters, UTF-8 as the control holds them.
const wxDataFormat& PageTextFormat() {
  static const wxDataFormat format("application/x-velmora-page-text");
  return format;
}

}  // namespace

wxString OrdinaryText(std::string_view utf8) {
  if (IsAscii(utf8) && utf8.find('\0') == std::string_view::npos) return wxString::FromUTF8(utf8.data(), utf8.size());
  // wxString holds code points, or on Windows UTF-16: each character goes in as one.
  wxString text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // The control holds well-formed UTF-8; anything else would be shown as a replacement.
    const velmora::utf8::Utf8Char c = velmora::utf8::ReadUtf8(utf8, i);
    const char32_t cp = c.length ? c.cp : 0;
    i += c.length ? c.length : 1;
    const bool bytesOnly = cp == 0 || (cp >= cp932::kPreservedBytesBase && cp <= cp932::kPreservedBytesBase + 0xFFFF);
    text.append(1, wxUniChar(static_cast<unsigned>(bytesOnly ? U'\uFFFD' : cp)));
  }
  return text;
}

std::size_t EncodedLength(std::string_view utf8) {
  // Every ASCII byte is one byte in code page 932 as well.
  if (IsAscii(utf8)) return utf8.size();
  return cp932::EncodeCp932(utf8).bytes.size();
}

PageEditor::PageEditor(wxWindow* parent, wxWindowID id)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN) {
  SetEOLMode(wxSTC_EOL_CRLF);
  SetWrapMode(wxSTC_WRAP_WORD);
  SetUseHorizontalScrollBar(false);
  SetTabWidth(8);
  SetUseTabs(true);
  for (int margin = 0; margin < 5; ++margin) SetMarginWidth(margin, 0);
  SetMarginType(0, wxSTC_MARGIN_NUMBER);
  SetMarginLeft(2);
  // Script inside <% %> reads as JavaScript does, close enough to JSP's Java to colour it.
  SetProperty("asp.default.language", "1");
  // Again with every font change; here for an editor that never gets a font of its own.
  ApplyColours();
  // Keys of the control that change text in ways a plain edit box has no key for.
  for (int key : {'D', 'L', 'T', 'U'}) {
    CmdKeyClear(key, wxSTC_KEYMOD_CTRL);
    CmdKeyClear(key, wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT);
  }
  UsePopUp(wxSTC_POPUP_NEVER);
  // The control's own clipboard keys would bypass the copy of the page's characters: they go to
  // the Edit menu's commands instead. Pasted line ends stay as they come.
  CmdKeyClear('X', wxSTC_KEYMOD_CTRL);
  CmdKeyClear('C', wxSTC_KEYMOD_CTRL);
  CmdKeyClear('V', wxSTC_KEYMOD_CTRL);
  CmdKeyClear(WXK_DELETE, wxSTC_KEYMOD_SHIFT);
  CmdKeyClear(WXK_INSERT, wxSTC_KEYMOD_CTRL);
  CmdKeyClear(WXK_INSERT, wxSTC_KEYMOD_SHIFT);
  SetPasteConvertEndings(false);

  IndicatorSetStyle(kUnencodableIndicator, wxSTC_INDIC_FULLBOX);
  IndicatorSetForeground(kUnencodableIndicator, wxColour(230, 0, 0));
  IndicatorSetAlpha(kUnencodableIndicator, 90);
  IndicatorSetUnder(kUnencodableIndicator, true);

  SetModEventMask(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_INSERTCHECK |
                  wxSTC_PERFORMED_USER | wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO);
  Bind(wxEVT_STC_MODIFIED, &PageEditor::OnModified, this);
  Bind(wxEVT_CONTEXT_MENU, &PageEditor::OnContextMenu, this);
  Bind(wxEVT_CLIPBOARD_CHANGED, &PageEditor::OnClipboardChanged, this);
  RefreshClipboardState();
  // The clipboard is asked again whenever another program (or this one) takes it over.
  m_clipboardWatch = std::make_unique<ClipboardWatch>([this] { AskClipboardInBackground(); });
}

PageEditor::~PageEditor() {
  m_clipboardWatch.reset();
  // The control offers selected text as the X primary selection through wx's clipboard, which
  // keeps that copy until another program takes the selection and never frees it at exit.
  // Given up here, the copy is freed and no other program asks a closed editor for it.
  wxTheClipboard->UsePrimarySelection(true);
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }
  wxTheClipboard->UsePrimarySelection(false);
}

void PageEditor::SetPageBytes(std::string_view bytes) {
  const std::string utf8 = cp932::DecodeCp932(bytes);
  m_loading = true;
  // No notifications while the whole text is replaced: they would copy it twice over.
  const int eventMask = GetModEventMask();
  SetModEventMask(0);
  SetUndoCollection(false);
  ClearAll();
  AppendTextRaw(utf8.data(), static_cast<int>(utf8.size()));
  SetUndoCollection(true);
  EmptyUndoBuffer();
  SetSavePoint();
  SetIndicatorCurrent(kUnencodableIndicator);
  IndicatorClearRange(0, GetLength());
  SetModEventMask(eventMask);
  m_loading = false;
  m_encodedSize = bytes.size();
  m_scanPending = false;
  ++m_changeCount;
  SetSelection(0, 0);
  ScrollToLine(0);
  UpdateLineNumberWidth();
}

std::string_view PageEditor::Utf8Text() const {
  const char* text = GetCharacterPointer();
  return text ? std::string_view(text, static_cast<std::size_t>(GetLength())) : std::string_view();
}

bool PageEditor::Fits(int from, int to, std::string_view utf8) const {
  const std::string_view text = Utf8Text();
  const std::size_t start = std::min<std::size_t>(from, text.size());
  const std::size_t end = std::clamp<std::size_t>(to, start, text.size());
  const std::size_t removed = EncodedLength(text.substr(start, end - start));
  return m_encodedSize - removed + EncodedLength(utf8) <= kMaxPageBytes;
}

bool PageEditor::CanPasteText() { return m_clipboardHasText; }

void PageEditor::AskClipboardInBackground() {
  if (m_clipboardQueryPending) {
    m_clipboardAskAgain = true;
    return;
  }
  m_clipboardQueryPending = wxTheClipboard->IsSupportedAsync(this);
}

void PageEditor::OnClipboardChanged(wxClipboardEvent& event) {
  m_clipboardQueryPending = false;
  m_clipboardHasText = event.SupportsFormat(wxDF_UNICODETEXT) || event.SupportsFormat(wxDF_TEXT);
  if (m_clipboardAskAgain) {
    m_clipboardAskAgain = false;
    AskClipboardInBackground();
  }
}

void PageEditor::RefreshClipboardState() {
  if (!wxTheClipboard->Open()) return;
  m_clipboardHasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
  wxTheClipboard->Close();
}

std::string PageEditor::SelectedUtf8() const {
  const std::string_view text = Utf8Text();
  const auto range = [&](int from, int to) {
    const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(std::max(from, 0)), text.size());
    const std::size_t end = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(to, 0)), start, text.size());
    return text.substr(start, end - start);
  };
  const int count = GetSelections();
  if (count <= 1) return std::string(range(GetSelectionStart(), GetSelectionEnd()));
  // A rectangle (or several ranges): its pieces one under the other, as a typed line break
  // separates them.
  std::string joined;
  for (int n = 0; n < count; ++n) {
    if (n > 0) joined += "\r\n";
    joined += range(GetSelectionNStart(n), GetSelectionNEnd(n));
  }
  return joined;
}

bool PageEditor::CopySelection() {
  if (GetSelectionEmpty()) return false;
  Copy copy{SelectedUtf8(), {}};
  copy.text = OrdinaryText(copy.utf8);
  if (!wxTheClipboard->Open()) return false;
  auto* both = new wxDataObjectComposite;
  auto* page = new wxCustomDataObject(PageTextFormat());
  page->SetData(copy.utf8.size(), copy.utf8.data());
  both->Add(new wxTextDataObject(copy.text), true);
  both->Add(page);
  const bool copied = wxTheClipboard->SetData(both);
  if (copied) m_lastCopy = std::move(copy);
  wxTheClipboard->Close();
  RefreshClipboardState();
  return copied;
}

void PageEditor::CutSelection() {
  // Text the clipboard did not take stays where it is.
  if (CopySelection()) ReplaceSelection(wxEmptyString);
}

std::optional<PageEditor::ClipboardText> PageEditor::ReadClipboard() const {
  if (!wxTheClipboard->Open()) return std::nullopt;
  std::optional<ClipboardText> read;
  if (wxTheClipboard->IsSupported(PageTextFormat())) {
    wxCustomDataObject page(PageTextFormat());
    if (wxTheClipboard->GetData(page))
      read = ClipboardText{std::string(static_cast<const char*>(page.GetData()), page.GetSize()), true};
  }
  if (!read) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) {
      const wxString text = data.GetText();
      if (m_lastCopy && text == m_lastCopy->text) {
        read = ClipboardText{m_lastCopy->utf8, true};
      } else {
        read = ClipboardText{text.utf8_string(), false};
      }
    }
  }
  wxTheClipboard->Close();
  return read;
}

void PageEditor::PasteWithinLimit() {
  if (const std::optional<ClipboardText> clipboard = ReadClipboard()) InsertWithinLimit(clipboard->utf8);
}

void PageEditor::ReplaceAllAsChange(std::string_view utf8) {
  SetSelection(0, GetLength());
  InsertWithinLimit(utf8);
  SetSelection(0, 0);
  ScrollToLine(0);
}

bool PageEditor::InsertWithinLimit(std::string_view utf8) {
  if (!Fits(GetSelectionStart(), GetSelectionEnd(), utf8)) {
    wxBell();
    return false;
  }
  BeginUndoAction();
  ReplaceSelection(wxEmptyString);
  AddTextRaw(utf8.data(), static_cast<int>(utf8.size()));
  EndUndoAction();
  EnsureCaretVisible();
  return true;
}

void PageEditor::SetEditorFont(const wxFont& font) {
  if (!font.IsOk()) return;
  StyleSetFont(wxSTC_STYLE_DEFAULT, const_cast<wxFont&>(font));
  // Every style, the line numbers' too, takes the default's font; then each its colours.
  StyleClearAll();
  ApplyColours();
  SetTabWidth(8);
  m_lineNumberDigits = 0;
  UpdateLineNumberWidth();
}

void PageEditor::ApplyColours() {
  for (const StyleColours& colours : MarkupColours()) {
    StyleSetForeground(colours.style, colours.fore);
    if (colours.back.IsOk()) StyleSetBackground(colours.style, colours.back);
    // A pale ground runs on to the end of the line, so a block of many lines reads as one.
    StyleSetEOLFilled(colours.style, colours.back.IsOk());
  }
  StyleSetForeground(wxSTC_STYLE_LINENUMBER, wxColour(128, 128, 128));
  StyleSetBackground(wxSTC_STYLE_LINENUMBER, wxColour(240, 240, 240));
}

void PageEditor::ShowLineNumbers(bool show) {
  m_lineNumbers = show;
  m_lineNumberDigits = 0;
  UpdateLineNumberWidth();
}

void PageEditor::UpdateLineNumberWidth() {
  if (!m_lineNumbers) {
    SetMarginWidth(0, 0);
    return;
  }
  // Room for two digits at least, so the margin does not jump at line 10.
  const int digits = std::max(2, DigitsOf(GetLineCount()));
  if (digits == m_lineNumberDigits) return;
  m_lineNumberDigits = digits;
  SetMarginWidth(0, TextWidth(wxSTC_STYLE_LINENUMBER, wxString('9', static_cast<size_t>(digits))) + FromDIP(8));
}

void PageEditor::SetColouring(bool on) {
  if (on == m_colouring) return;
  m_colouring = on;
  // The lexer colours what is drawn as it is drawn; turned off, every character is plain again.
  SetLexer(on ? wxSTC_LEX_HTML : wxSTC_LEX_NULL);
  if (!on) ClearDocumentStyle();
  Colourise(0, std::min(GetLength(), GetLineEndPosition(GetFirstVisibleLine() + LinesOnScreen())));
  Refresh();
}

void PageEditor::SetWordWrap(bool on) {
  m_wordWrap = on;
  SetWrapMode(on ? wxSTC_WRAP_WORD : wxSTC_WRAP_NONE);
  SetUseHorizontalScrollBar(!on);
  if (!on) {
    // The scroll bar grows to the longest line drawn so far.
    SetScrollWidth(1);
    SetScrollWidthTracking(true);
  }
}

void PageEditor::GoToLine(long line) {
  const int lineIndex = static_cast<int>(std::clamp(line, 1L, static_cast<long>(GetLineCount())) - 1);
  CentreLineIfOutOfView(lineIndex);
  GotoLine(lineIndex);
}

void PageEditor::CentreLineIfOutOfView(int lineIndex) {
  // Before the caret moves there (moving it scrolls the line just into view, at an edge); in
  // lines as drawn, as a wrapped line takes several.
  const int shown = VisibleFromDocLine(lineIndex);
  const int first = GetFirstVisibleLine();
  if (shown >= first && shown < first + LinesOnScreen()) return;
  SetFirstVisibleLine(std::max(0, shown - LinesOnScreen() / 2));
}

void PageEditor::GoToPlace(long line, long column) {
  const int lineIndex = static_cast<int>(std::clamp(line, 1L, static_cast<long>(GetLineCount())) - 1);
  const int start = PositionFromLine(lineIndex);
  const int end = GetLineEndPosition(lineIndex);
  int pos = start;
  // Character by character, so that a double-byte or half-width character counts one.
  for (long i = 1; i < column && pos < end; ++i) pos = PositionAfter(pos);
  CentreLineIfOutOfView(lineIndex);
  GotoPos(std::min(pos, end));
  EnsureCaretVisible();
}

long PageEditor::CaretLine() const { return LineFromPosition(GetCurrentPos()) + 1; }

long PageEditor::CaretColumn() const {
  const int pos = GetCurrentPos();
  const int start = PositionFromLine(LineFromPosition(pos));
  return static_cast<long>(velmora::CountCharacters(Utf8Text().substr(start, pos - start))) + 1;
}

void PageEditor::CheckInsertion(wxStyledTextEvent& event) {
  std::string inserted = event.GetText().utf8_string();
  const bool lookalikes = cp932::HasJisLookalikes(inserted);
  if (lookalikes) inserted = cp932::MapJisLookalikes(inserted);
  if (m_encodedSize + EncodedLength(inserted) > kMaxPageBytes) {
    ChangeInsertion(0, wxEmptyString);
    wxBell();
  } else if (lookalikes) {
    SendMsg(kChangeInsertionMessage, inserted.size(), reinterpret_cast<wxIntPtr>(inserted.data()));
  }
}

void PageEditor::OnModified(wxStyledTextEvent& event) {
  const int type = event.GetModificationType();
  if (m_loading) return;
  if (type & wxSTC_MOD_INSERTCHECK) {
    CheckInsertion(event);
    return;
  }
  const bool inserted = (type & wxSTC_MOD_INSERTTEXT) != 0;
  const bool deleted = (type & wxSTC_MOD_DELETETEXT) != 0;
  if (!inserted && !deleted) return;
  const std::string text = event.GetText().utf8_string();
  const std::size_t length = EncodedLength(text);
  if (inserted) {
    m_encodedSize += length;
    if (m_scanPending) ShiftForInsert(event.GetPosition(), event.GetLength());
    if (!IsAscii(text)) AddScanRange(event.GetPosition(), event.GetLength());
  } else {
    m_encodedSize -= std::min(length, m_encodedSize);
    if (m_scanPending) ShiftForDelete(event.GetPosition(), event.GetLength());
  }
  ++m_changeCount;
  if (event.GetLinesAdded() != 0) UpdateLineNumberWidth();
  if ((type & (wxSTC_PERFORMED_USER | wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO)) && m_onUserChange)
    m_onUserChange();
}

// The pending range follows its text when text is inserted before or inside it.
void PageEditor::ShiftForInsert(int pos, int length) {
  if (pos <= m_scanStart) m_scanStart += length;
  if (pos < m_scanEnd) m_scanEnd += length;
}

void PageEditor::AddScanRange(int pos, int length) {
  if (!m_scanPending) {
    m_scanPending = true;
    m_scanStart = pos;
    m_scanEnd = pos + length;
    CallAfter(&PageEditor::MarkUnencodable);
    return;
  }
  m_scanStart = std::min(m_scanStart, pos);
  m_scanEnd = std::max(m_scanEnd, pos + length);
}

void PageEditor::ShiftForDelete(int pos, int length) {
  const auto shift = [pos, length](int x) { return x <= pos ? x : (x >= pos + length ? x - length : pos); };
  m_scanStart = shift(m_scanStart);
  m_scanEnd = shift(m_scanEnd);
}

void PageEditor::MarkUnencodable() {
  if (!m_scanPending) return;
  m_scanPending = false;
  const int length = GetLength();
  const int start = PositionFromLine(LineFromPosition(std::clamp(m_scanStart, 0, length)));
  const int end = GetLineEndPosition(LineFromPosition(std::clamp(m_scanEnd, 0, length)));
  if (end <= start) return;
  SetIndicatorCurrent(kUnencodableIndicator);
  IndicatorClearRange(start, end - start);
  const std::string_view range = Utf8Text().substr(start, end - start);
  for (const cp932::UnencodableChar& c : cp932::EncodeCp932(range).unencodable) {
    const int pos = start + static_cast<int>(c.utf8Offset);
    IndicatorFillRange(pos, PositionAfter(pos) - pos);
  }
}

void PageEditor::OnContextMenu(wxContextMenuEvent& event) {
  // The Edit menu's own items, so the texts and the enabling rules are the same as there.
  wxFrame* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
  wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  if (!bar) return;
  wxMenu menu;
  for (unsigned command : {ID_EDIT_UNDO, 0u, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0u, ID_EDIT_SELECT_ALL}) {
    if (command == 0) {
      menu.AppendSeparator();
      continue;
    }
    const int id = res::CommandToWxId(command);
    if (wxMenuItem* item = bar->FindItem(id)) menu.Append(id, item->GetItemLabel().BeforeFirst('\t'));
  }
  wxPoint at = event.GetPosition();
  at = at == wxDefaultPosition ? PointFromPosition(GetCurrentPos()) : ScreenToClient(at);
  PopupMenu(&menu, at);
}

}  // namespace velmora::ui
