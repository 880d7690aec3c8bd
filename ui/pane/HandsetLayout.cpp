/*
 * Turns a page's HTML into one tree of cells and answers where its links and anchors lie. The
 * constructor measures the font, has HandsetParser and HandsetTagHandler build the tree, and lays
 * it out; a new width later needs Relayout but no new parse. While parsing, the parser's current
 * container is the line being filled: text and inline cells go into it, and NewLine closes it and
 * opens the next. The tag handler works through the parser's public state, such as the blink depth
 * and the marquee flag.
 */
#include "ui/pane/HandsetLayout.h"

#include <wx/dcmemory.h>
#include <wx/html/winpars.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <optional>
#include <string>

#include "handset/ScreenMetrics.h"
#include "platform/PageFile.h"
#include "platform/PreviewRequests.h"
#include "preview/PreviewLink.h"
#include "text/FileUrl.h"

namespace velmora::ui {
namespace {

using handset::kCellHeight;

// Far more than any picture a handset took.
constexpr std::size_t kLargestPicture = 16 * 1024 * 1024;

// The code points of `text`: wxString holds UTF-16 where wchar_t has 16 bits.
std::u32string CodePoints(const wxString& text) {
  std::u32string points;
  points.reserve(text.length());
  const wchar_t* p = text.wc_str();
  const wchar_t* end = p + text.length();
  while (p < end) {
    char32_t c = static_cast<char32_t>(*p++);
    if constexpr (sizeof(wchar_t) == 2) {
      // A high surrogate with its low one makes one code point: D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600. One without its partner is passed on as it is.
      if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(*p++) - 0xDC00);
    }
    points.push_back(c);
  }
  return points;
}

// No-break and ideographic spaces are left out, so they keep a cell apiece however many follow one
// another.
bool IsCollapsibleSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether a line holds nothing drawn yet (only the parser's colour and font changes, anchors).
bool IsEmptyLine(const wxHtmlContainerCell* line) {
  // A nested container counts as content even before layout has given it a size; a marquee relies
  // on this to end its line.
  for (const wxHtmlCell* cell = line->GetFirstChild(); cell; cell = cell->GetNext())
    if (cell->GetWidth() > 0 || cell->GetHeight() > 0 || !cell->IsTerminalCell()) return false;
  return true;
}

// Replaces wx's words with one cell a character and adds NewLine for the line breaks. It holds
// references to the pictogram cache and the drawing state, and the cells it makes keep the latter
// after the parser is gone.
class HandsetParser : public wxHtmlWinParser {
 public:
  HandsetParser(const wxFont& font, PictogramPictures& pictograms, HandsetDrawingState& state,
                PreviewFileRules files)
      : m_font(font), m_pictograms(pictograms), m_state(state), m_files(std::move(files)) {}

  // One font for everything, whatever the tags ask for.
  wxFont* CreateCurrentFont() override {
    GetDC()->SetFont(m_font);
    return &m_font;
  }

  HandsetDrawingState& State() { return m_state; }
  bool Blinking() const { return m_blinkDepth > 0; }

  // Goes on on a new line, unless the line is still empty; `forced`: an empty line stays as one.
  void NewLine(bool forced) {
    // A marquee is one line, and closing the container here would close the marquee itself.
    if (m_inMarquee) return;
    wxHtmlContainerCell* line = GetContainer();
    if (IsEmptyLine(line)) {
      if (!forced) {
        // The empty line was opened with the alignment of that time, so it takes the present one.
        line->SetAlignHor(GetAlign());
        return;
      }
      // Gives the empty line a height: the first of two BRs after text ends the line, the second
      // leaves a blank one.
      line->SetMinHeight(kCellHeight);
    }
    CloseContainer();
    OpenContainer();
  }

  // A picture or a control in the flow of the line.
  void AddInline(wxHtmlCell* cell) {
    ApplyStateToCell(cell);
    GetContainer()->InsertCell(cell);
    // AddText then sees a line already begun and keeps a space that follows a picture at the
    // line's start.
    m_textLine = GetContainer();
    m_lastWasSpace = false;
    m_contentSeen = true;
  }

  // A picture the page names, found as the browser pane finds it: beside the preview file, or
  // in the page's folder when the preview's folder does not hold it; invalid when it cannot be
  // read.
  wxBitmap Picture(const wxString& src) {
    std::string url = PreviewLinkAddress(src.utf8_string(), m_files.document);
    const PreviewRequest request = DecidePreviewRequest(url, m_files);
    if (request.kind == PreviewRequest::Kind::Refused) return wxNullBitmap;
    if (request.kind == PreviewRequest::Kind::Redirected) url = request.url;
    // Pictures are read from files alone: an address that gives no file path counts as unreadable.
    const std::optional<std::string> path = FileUrlPath(url);
    if (!path) return wxNullBitmap;
    const PageReadResult file = ReadFileBytes(*path, kLargestPicture);
    if (file.error != FileError::None || file.bytes.empty()) return wxNullBitmap;
    // The stream reads the bytes where they are, so `file` must live until the image is loaded.
    wxMemoryInputStream stream(file.bytes.data(), file.bytes.size());
    // A file that is no picture is drawn as a missing one, without a word.
    wxLogNull quiet;
    wxImage image(stream, wxBITMAP_TYPE_ANY);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
  }

  // A pictogram's picture at one full-width cell.
  wxBitmap Pictogram(const wxString& src) {
    const auto found = m_pictograms.find(src);
    if (found != m_pictograms.end()) return found->second;
    wxBitmap bitmap = Picture(src);
    if (bitmap.IsOk()) bitmap = ScaledPicture(bitmap, handset::kFullWidthCell, kCellHeight);
    // An unreadable picture is kept too, as an invalid bitmap, so it is not tried again at its
    // next use.
    m_pictograms.emplace(src, bitmap);
    return bitmap;
  }

  // A count, not a flag, so that the end of an inner BLINK leaves the outer one in force.
  int m_blinkDepth = 0;
  bool m_inMarquee = false;
  bool m_contentSeen = false;  // something has been drawn on the page
  wxColour m_background = *wxWHITE;

 protected:
  void AddText(const wxString& text) override {
    wxHtmlContainerCell* line = GetContainer();
    // A line starts without the spaces before its first character.
    if (line != m_textLine) {
      // Acting as if a space had just been seen drops the leading ones.
      m_lastWasSpace = true;
      m_textLine = line;
    }
    const wxColour colour = GetActualColor();
    const bool underlined = GetFontUnderlined() != 0;
    for (char32_t c : CodePoints(text)) {
      if (IsCollapsibleSpace(c)) {
        // The flag outlives the call, so spaces collapse across tags too: an "a", a space and a
        // line end, then a "b" make three cells.
        if (m_lastWasSpace) continue;
        c = ' ';
        m_lastWasSpace = true;
      } else {
        m_lastWasSpace = false;
        m_contentSeen = true;
      }
      auto* cell = new HandsetCharCell(c, colour, underlined, Blinking(), m_state);
      ApplyStateToCell(cell);
      line->InsertCell(cell);
    }
  }

 private:
  wxFont m_font;
  PictogramPictures& m_pictograms;
  HandsetDrawingState& m_state;
  PreviewFileRules m_files;
  const wxHtmlContainerCell* m_textLine = nullptr;
  bool m_lastWasSpace = true;
};

// The tags of a handset page (handset/HandsetPage.h), each as the handset drew it.
class HandsetTagHandler : public wxHtmlWinTagHandler {
 public:
  wxString GetSupportedTags() override {
    return "BODY,A,FONT,P,BR,DIV,CENTER,BLOCKQUOTE,HR,IMG,BLINK,MARQUEE,VM-LINE,VM-PICTOGRAM,VM-FIELD,VM-CUT";
  }

  // True means the contents have been parsed here; false lets wx go on into them, so a tag that
  // just sets something, such as BODY or P, falls through to the end.
  bool HandleTag(const wxHtmlTag& tag) override {
    auto& parser = *static_cast<HandsetParser*>(m_WParser);
    const wxString name = tag.GetName();
    if (name == wxS("VM-LINE")) {
      parser.NewLine(false);
    } else if (name == wxS("BR")) {
      parser.NewLine(true);
    } else if (name == wxS("P")) {
      parser.NewLine(false);
      // The blank line of a paragraph, but none above the first.
      if (parser.m_contentSeen) parser.GetContainer()->SetIndent(kCellHeight, wxHTML_INDENT_TOP);
      parser.GetContainer()->SetAlign(tag);
    } else if (name == wxS("DIV") || name == wxS("CENTER")) {
      return Block(parser, tag, name == wxS("CENTER") ? wxHTML_ALIGN_CENTER : AlignOf(tag, parser.GetAlign()));
    } else if (name == wxS("BLOCKQUOTE")) {
      return Indented(parser, tag);
    } else if (name == wxS("A")) {
      return Link(parser, tag);
    } else if (name == wxS("FONT")) {
      wxColour colour;
      // Size and face are ignored; without a colour the contents are parsed as if there were no
      // tag.
      if (!tag.GetParamAsColour(wxS("COLOR"), &colour)) return false;
      const wxColour old = parser.GetActualColor();
      parser.SetActualColor(colour);
      ParseInner(tag);
      parser.SetActualColor(old);
      return true;
    } else if (name == wxS("BODY")) {
      wxColour colour;
      if (tag.GetParamAsColour(wxS("BGCOLOR"), &colour)) parser.m_background = colour;
      // Set before the contents are parsed, since a character cell takes its colour when it is
      // made.
      if (tag.GetParamAsColour(wxS("TEXT"), &colour)) parser.SetActualColor(colour);
      if (tag.GetParamAsColour(wxS("LINK"), &colour)) parser.SetLinkColor(colour);
    } else if (name == wxS("HR")) {
      Rule(parser, tag);
    } else if (name == wxS("IMG")) {
      Image(parser, tag);
    } else if (name == wxS("VM-PICTOGRAM")) {
      parser.AddInline(new HandsetPictureCell(parser.Pictogram(tag.GetParam(wxS("SRC"))), handset::kFullWidthCell,
                                              kCellHeight, parser.Blinking(), parser.State()));
    } else if (name == wxS("VM-FIELD")) {
      Field(parser, tag);
    } else if (name == wxS("BLINK")) {
      ++parser.m_blinkDepth;
      ParseInner(tag);
      --parser.m_blinkDepth;
      return true;
    } else if (name == wxS("MARQUEE")) {
      return Marquee(parser, tag);
    } else if (name == wxS("VM-CUT")) {
      parser.NewLine(false);
      // One pixel high and, with 0 for the width, across the whole line.
      parser.AddInline(new HandsetRuleCell(1, 0, false, parser.GetActualColor()));
      return Block(parser, tag, wxHTML_ALIGN_CENTER);
    }
    return false;
  }

 private:
  static int AlignOf(const wxHtmlTag& tag, int fallback) {
    const wxString align = tag.GetParam(wxS("ALIGN")).Upper();
    if (align == wxS("CENTER")) return wxHTML_ALIGN_CENTER;
    if (align == wxS("RIGHT")) return wxHTML_ALIGN_RIGHT;
    if (align == wxS("LEFT")) return wxHTML_ALIGN_LEFT;
    return fallback;
  }

  // Lines of their own with their alignment.
  bool Block(HandsetParser& parser, const wxHtmlTag& tag, int align) {
    const int old = parser.GetAlign();
    parser.SetAlign(align);
    parser.NewLine(false);
    ParseInner(tag);
    // Restored before the second NewLine, so that the line after the block takes the outer
    // alignment, just as the first NewLine had to follow SetAlign.
    parser.SetAlign(old);
    parser.NewLine(false);
    return true;
  }

  // Lines indented by one full-width cell, with no blank line above or below.
  bool Indented(HandsetParser& parser, const wxHtmlTag& tag) {
    if (parser.m_inMarquee) return false;
    parser.CloseContainer();
    // Two containers: an outer one with the indent and a line inside it, which NewLine can close
    // and reopen without leaving the indent. The two closes below match them, and the last open
    // starts a plain line.
    parser.OpenContainer()->SetIndent(handset::kFullWidthCell, wxHTML_INDENT_LEFT);
    parser.OpenContainer();
    ParseInner(tag);
    parser.CloseContainer();
    parser.CloseContainer();
    parser.OpenContainer();
    return true;
  }

  bool Link(HandsetParser& parser, const wxHtmlTag& tag) {
    wxString name;
    // The anchor has no size, so the line still counts as empty. A tag may have both NAME and
    // HREF; with NAME alone its contents are ordinary text.
    if (tag.GetParamAsString(wxS("NAME"), &name)) parser.GetContainer()->InsertCell(new HandsetAnchorCell(name));
    wxString href;
    if (!tag.GetParamAsString(wxS("HREF"), &href)) return false;
    const wxHtmlLinkInfo oldLink = parser.GetLink();
    const wxColour oldColour = parser.GetActualColor();
    const int oldUnderlined = parser.GetFontUnderlined();
    parser.SetActualColor(parser.GetLinkColor());
    parser.SetFontUnderlined(true);
    // ApplyStateToCell gives this to the cells made below, which is how LinkAt finds it later.
    parser.SetLink(wxHtmlLinkInfo(href));
    ParseInner(tag);
    parser.SetLink(oldLink);
    parser.SetFontUnderlined(oldUnderlined);
    parser.SetActualColor(oldColour);
    return true;
  }

  void Rule(HandsetParser& parser, const wxHtmlTag& tag) {
    parser.NewLine(false);
    parser.GetContainer()->SetAlignHor(AlignOf(tag, wxHTML_ALIGN_CENTER));
    // The defaults stand where an attribute is missing or no number; 0 for the width means the
    // whole line.
    int size = 1;
    tag.GetParamAsInt(wxS("SIZE"), &size);
    int width = 0;
    bool percent = false;
    tag.GetParamAsIntOrPercent(wxS("WIDTH"), &width, percent);
    wxColour colour = parser.GetActualColor();
    tag.GetParamAsColour(wxS("COLOR"), &colour);
    parser.AddInline(new HandsetRuleCell(size, width, percent, colour));
    parser.NewLine(false);
  }

  void Image(HandsetParser& parser, const wxHtmlTag& tag) {
    const wxBitmap bitmap = parser.Picture(tag.GetParam(wxS("SRC")));
    int width = bitmap.IsOk() ? bitmap.GetWidth() : handset::kFullWidthCell;
    int height = bitmap.IsOk() ? bitmap.GetHeight() : kCellHeight;
    int askedWidth = 0, askedHeight = 0;
    const bool hasWidth = tag.GetParamAsInt(wxS("WIDTH"), &askedWidth) && askedWidth > 0;
    const bool hasHeight = tag.GetParamAsInt(wxS("HEIGHT"), &askedHeight) && askedHeight > 0;
    // One of the two given: the other keeps the picture's proportions.
    if (hasWidth && !hasHeight && width > 0) height = std::max(1, height * askedWidth / width);
    // For a picture of 120 x 60, HEIGHT=30 gives a width of 60. The asked sizes go in afterwards,
    // since these sums need the natural ones.
    if (hasHeight && !hasWidth && height > 0) width = std::max(1, width * askedHeight / height);
    if (hasWidth) width = askedWidth;
    if (hasHeight) height = askedHeight;
    parser.AddInline(new HandsetPictureCell(bitmap, width, height, parser.Blinking(), parser.State()));
  }

  void Field(HandsetParser& parser, const wxHtmlTag& tag) {
    using Kind = HandsetFieldCell::Kind;
    const wxString kind = tag.GetParam(wxS("KIND"));
    const Kind fieldKind = kind == wxS("checkbox") ? Kind::CheckBox
                           : kind == wxS("radio")  ? Kind::Radio
                           : kind == wxS("button") ? Kind::Button
                           : kind == wxS("select") ? Kind::Select
                           : kind == wxS("textarea") ? Kind::TextArea
                                                : Kind::Text;
    // Zeros let HandsetFieldCell take its default size.
    int columns = 0, rows = 0;
    tag.GetParamAsInt(wxS("SIZE"), &columns);
    tag.GetParamAsInt(wxS("ROWS"), &rows);
    parser.AddInline(new HandsetFieldCell(fieldKind, CodePoints(tag.GetParam(wxS("TEXT"))), columns, rows,
                                          tag.HasParam(wxS("CHECKED")), parser.GetActualColor(), parser.State()));
  }

  bool Marquee(HandsetParser& parser, const wxHtmlTag& tag) {
    // The contents of a marquee inside another join the outer one's line.
    if (parser.m_inMarquee) return false;
    const wxString behaviour = tag.GetParam(wxS("BEHAVIOR")).Lower();
    const auto kind = behaviour == wxS("slide")       ? HandsetMarqueeCell::Behaviour::Slide
                      : behaviour == wxS("alternate") ? HandsetMarqueeCell::Behaviour::Alternate
                                                 : HandsetMarqueeCell::Behaviour::Scroll;
    parser.NewLine(false);
    wxHtmlContainerCell* line = parser.GetContainer();
    // Its constructor puts it into `line`; SetContainer then sends text and pictures into it.
    auto* marquee =
        new HandsetMarqueeCell(line, kind, tag.GetParam(wxS("DIRECTION")).Lower() == wxS("right"), parser.State());
    wxColour colour;
    if (tag.GetParamAsColour(wxS("BGCOLOR"), &colour)) marquee->SetBackgroundColour(colour);
    parser.SetContainer(marquee);
    // From here NewLine does nothing, so BR, P and DIV inside cannot close the marquee. The flag
    // is cleared before the last NewLine, which has to work again.
    parser.m_inMarquee = true;
    ParseInner(tag);
    parser.m_inMarquee = false;
    parser.SetContainer(line);
    parser.m_contentSeen = true;
    parser.NewLine(false);
    return true;
  }
};

}  // namespace

HandsetLayout::HandsetLayout(const handset::HandsetPage& page, const wxString& previewFile,
                             const std::string& pageFolder, int width, const wxFont& font,
                             PictogramPictures& pictograms, HandsetDrawingState& state)
    : m_width(width) {
  wxBitmap scratch(1, 1);
  wxMemoryDC dc(scratch);
  dc.SetFont(font);
  // Where a glyph's baseline falls on the cells' baseline.
  int textWidth = 0, textHeight = 0, descent = 0;
  dc.GetTextExtent("H", &textWidth, &textHeight, &descent);
  // Takes the glyph's height above its baseline from where the baseline should be: a font 15 high
  // with a descent of 3 gives kBaseline - 12, which may be negative. The cells read it when they
  // draw, through the shared state.
  state.glyphTop = handset::kBaseline - (textHeight - descent);

  HandsetParser parser(font, pictograms, state, {previewFile.utf8_string(), pageFolder, {}});
  // CreateCurrentFont uses this DC, so it has to be set before Parse.
  parser.SetDC(&dc);
  parser.AddTagHandler(new HandsetTagHandler);
  // One element around everything: wx's parser finds the last of the top-level tags by walking
  // them all, for each new one, while a child is added to its parent's end at once.
  const wxString html = wxS("<vm-page>") + wxString::FromUTF8(page.html) + wxS("</vm-page>");
  m_root.reset(static_cast<wxHtmlContainerCell*>(parser.Parse(html)));
  m_background = parser.m_background;
  if (m_root) m_root->Layout(width);
}

HandsetLayout::~HandsetLayout() = default;

// The cells are kept and laid out anew; pictures and controls start from their own sizes again, so
// widening undoes an earlier narrowing.
void HandsetLayout::Relayout(int width) {
  m_width = width;
  if (m_root) m_root->Layout(width);
}

const wxHtmlLinkInfo* HandsetLayout::LinkAt(int x, int y) const {
  if (!m_root) return nullptr;
  const wxHtmlCell* cell = m_root->FindCellByPos(x, y, wxHTML_FIND_EXACT);
  if (!cell) return nullptr;
  // GetLink takes the point measured from the cell's own corner.
  const wxPoint origin = cell->GetAbsPos();
  return cell->GetLink(x - origin.x, y - origin.y);
}

int HandsetLayout::AnchorTop(const wxString& name) const {
  if (!m_root) return -1;
  // HandsetAnchorCell::Find reads the parameter as a pointer to wxString. Not found is -1, as 0 is
  // a valid top.
  const wxHtmlCell* anchor = m_root->Find(wxHTML_COND_ISANCHOR, &name);
  return anchor ? anchor->GetAbsPos().y : -1;
}

}  // namespace velmora::ui
