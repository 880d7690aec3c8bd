/*
 * Sizes and draws the cells of a handset page. wx's layout calls Layout with the width at hand and
 * places the cells; Draw gets the parent's origin and adds the cell's own m_PosX and m_PosY. Cells
 * that blink, move or draw text refer to one shared HandsetDrawingState, which must outlive them:
 * changing it and repainting is enough to blink or move, with no new layout. The descent is zero,
 * so cells of unlike height stand on a common bottom edge.
 */
#include "ui/pane/HandsetCells.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>

#include "handset/ScreenMetrics.h"

namespace velmora::ui {
namespace {

using handset::kCellHeight;

// A form control's frame: one pixel, and one pixel of room inside it.
constexpr int kFrame = 2;
constexpr int kDefaultTextColumns = 10;
constexpr int kDefaultAreaColumns = 20;
constexpr int kDefaultAreaRows = 2;

// These take up a cell but have no glyph to draw; a link's underline still runs beneath them.
bool IsBlank(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000; }

// Draws `text` a cell a character from (x, y), the text's own line ends starting new lines, up
// to `right` and `bottom`.
void DrawCellText(wxDC& dc, const std::u32string& text, int x, int y, int right, int bottom, int glyphTop) {
  int left = x;
  for (char32_t c : text) {
    if (c == '\n') {
      left = x;
      y += kCellHeight;
      continue;
    }
    const int width = handset::CellWidth(c);
    // A character without room is passed over rather than ending the loop, since a later line end
    // may bring back room at the left.
    if (left + width > right || y + kCellHeight > bottom) continue;
    if (!IsBlank(c) && c != '\r') dc.DrawText(wxString(wxUniChar(static_cast<unsigned>(c))), left, y + glyphTop);
    left += width;
  }
}

}  // namespace

wxBitmap ScaledPicture(const wxBitmap& bitmap, int width, int height) {
  // The bitmap must be valid and both sizes at least 1. InitAlpha turns the mask into an alpha
  // channel, which the smoothing then blends.
  wxImage image = bitmap.ConvertToImage();
  if (image.HasMask()) image.InitAlpha();
  return wxBitmap(image.Scale(width, height, wxIMAGE_QUALITY_HIGH));
}

HandsetCharCell::HandsetCharCell(char32_t character, const wxColour& colour, bool underlined, bool blinking,
                                 const HandsetDrawingState& state)
    : m_character(character),
      m_colour(colour.GetRGB()),
      m_underlined(underlined),
      m_blinking(blinking),
      m_state(state) {
  m_Width = handset::CellWidth(character);
  m_Height = kCellHeight;
  m_Descent = 0;
}

void HandsetCharCell::Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) {
  // The cell keeps its room while hidden, so the text around it stays still.
  if (m_blinking && !m_state.blinkShown) return;
  const int left = x + m_PosX;
  const int top = y + m_PosY;
  const wxColour colour(m_colour);
  if (!IsBlank(m_character)) {
    dc.SetTextForeground(colour);
    dc.DrawText(wxString(wxUniChar(static_cast<unsigned>(m_character))), left, top + m_state.glyphTop);
  }
  if (m_underlined) {
    dc.SetPen(wxPen(colour));
    // DrawLine leaves out its end point, so the line covers exactly the cell's width and joins
    // that of the next cell.
    dc.DrawLine(left, top + kCellHeight - 1, left + m_Width, top + kCellHeight - 1);
  }
}

HandsetPictureCell::HandsetPictureCell(const wxBitmap& bitmap, int width, int height, bool blinking,
                                       const HandsetDrawingState& state)
    : m_bitmap(bitmap), m_naturalWidth(width), m_naturalHeight(height), m_blinking(blinking), m_state(state) {
  m_Width = width;
  m_Height = height;
  m_Descent = 0;
}

void HandsetPictureCell::Layout(int width) {
  wxHtmlCell::Layout(width);
  // Starting again from the natural size lets a picture made smaller grow back when the line
  // widens.
  m_Width = m_naturalWidth;
  m_Height = m_naturalHeight;
  // The handset never scrolled sideways: a wider picture is made to fit.
  if (width > 0 && m_Width > width) {
    // A 240 x 100 picture on a line of 120 becomes 120 x 50; a very flat one keeps a height of at
    // least 1.
    m_Height = std::max(1, m_naturalHeight * width / m_naturalWidth);
    m_Width = width;
  }
}

void HandsetPictureCell::Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) {
  if (m_blinking && !m_state.blinkShown) return;
  const int left = x + m_PosX;
  const int top = y + m_PosY;
  if (!m_bitmap.IsOk()) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(left, top, m_Width, m_Height);
    return;
  }
  if (m_bitmap.GetWidth() == m_Width && m_bitmap.GetHeight() == m_Height) {
    dc.DrawBitmap(m_bitmap, left, top, true);
    return;
  }
  // The smoothed copy is kept between repaints and made anew when Layout has changed the size.
  if (!m_scaled.IsOk() || m_scaled.GetWidth() != m_Width || m_scaled.GetHeight() != m_Height)
    m_scaled = ScaledPicture(m_bitmap, m_Width, m_Height);
  dc.DrawBitmap(m_scaled, left, top, true);
}

HandsetFieldCell::HandsetFieldCell(Kind kind, std::u32string text, int columns, int rows, bool checked,
                                   const wxColour& colour, const HandsetDrawingState& state)
    : m_kind(kind), m_text(std::move(text)), m_columns(columns), m_rows(rows), m_checked(checked), m_colour(colour),
      m_state(state) {
  m_Descent = 0;
  // Sets a size without a width limit. One is needed while the page is still being parsed, because
  // IsEmptyLine in HandsetLayout.cpp takes a line of cells without size for an empty one.
  Layout(0);
}

int HandsetFieldCell::TextWidth() const {
  int width = 0;
  for (char32_t c : m_text)
    if (c != '\r' && c != '\n') width += handset::CellWidth(c);
  return width;
}

void HandsetFieldCell::Layout(int width) {
  wxHtmlCell::Layout(width);
  m_Height = kCellHeight + 2 * kFrame;
  switch (m_kind) {
    case Kind::Text:
      // By default ten columns of 6 pixels and the frame on both sides: 10 * 6 + 4 = 64.
      m_Width = (m_columns > 0 ? m_columns : kDefaultTextColumns) * handset::kHalfWidthCell + 2 * kFrame;
      break;
    case Kind::CheckBox:
    case Kind::Radio:
      m_Width = m_Height = kCellHeight;
      break;
    case Kind::Button:
      // Twice the frame at each end, matching where Draw starts the text: two half-width letters
      // give 12 + 8 = 20.
      m_Width = TextWidth() + 4 * kFrame;
      break;
    case Kind::Select:
      m_Width = TextWidth() + handset::kFullWidthCell + 2 * kFrame;
      break;
    case Kind::TextArea:
      m_Width = (m_columns > 0 ? m_columns : kDefaultAreaColumns) * handset::kHalfWidthCell + 2 * kFrame;
      m_Height = (m_rows > 0 ? m_rows : kDefaultAreaRows) * kCellHeight + 2 * kFrame;
      break;
  }
  // A width of 0 means no limit. The height stays, and Draw leaves out text that no longer fits.
  if (width > 0) m_Width = std::min(m_Width, width);
}

void HandsetFieldCell::Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) {
  const int left = x + m_PosX;
  const int top = y + m_PosY;
  dc.SetPen(wxPen(m_colour));
  dc.SetTextForeground(m_colour);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (m_kind) {
    case Kind::CheckBox:
      dc.DrawRectangle(left + 1, top + 1, m_Width - 2, m_Height - 2);
      if (m_checked) {
        // The strokes' numbers differ because end points are not drawn: both cover the columns
        // from 3 to m_Width - 4.
        dc.DrawLine(left + 3, top + 3, left + m_Width - 3, top + m_Height - 3);
        dc.DrawLine(left + m_Width - 4, top + 3, left + 2, top + m_Height - 3);
      }
      return;
    case Kind::Radio:
      dc.DrawCircle(left + m_Width / 2, top + m_Height / 2, m_Width / 2 - 1);
      if (m_checked) {
        dc.SetBrush(wxBrush(m_colour));
        dc.DrawCircle(left + m_Width / 2, top + m_Height / 2, m_Width / 2 - 4);
      }
      return;
    case Kind::Button:
      dc.DrawRoundedRectangle(left, top, m_Width, m_Height, 2);
      DrawCellText(dc, m_text, left + 2 * kFrame, top + kFrame, left + m_Width, top + m_Height, m_state.glyphTop);
      return;
    case Kind::Select: {
      dc.DrawRectangle(left, top, m_Width, m_Height);
      const int arrowLeft = left + m_Width - handset::kFullWidthCell;
      DrawCellText(dc, m_text, left + kFrame, top + kFrame, arrowLeft, top + m_Height, m_state.glyphTop);
      const wxPoint arrow[] = {{arrowLeft + 3, top + 5}, {arrowLeft + 9, top + 5}, {arrowLeft + 6, top + 9}};
      dc.SetBrush(wxBrush(m_colour));
      dc.DrawPolygon(3, arrow);
      return;
    }
    case Kind::Text:
    case Kind::TextArea:
      dc.DrawRectangle(left, top, m_Width, m_Height);
      DrawCellText(dc, m_text, left + kFrame, top + kFrame, left + m_Width - kFrame, top + m_Height - kFrame,
                   m_state.glyphTop);
      return;
  }
}

HandsetRuleCell::HandsetRuleCell(int size, int width, bool widthInPercent, const wxColour& colour)
    : m_size(std::max(1, size)), m_widthAsked(width), m_percent(widthInPercent), m_colour(colour) {
  m_Descent = 0;
  Layout(1);
}

void HandsetRuleCell::Layout(int width) {
  wxHtmlCell::Layout(width);
  m_Width = width;
  // Nothing asked means the whole line. On a line of 120, 50 percent gives 60, 150 percent counts
  // as 100, and 200 pixels are cut to 120.
  if (m_widthAsked > 0) m_Width = m_percent ? width * std::min(m_widthAsked, 100) / 100 : std::min(m_widthAsked, width);
  // A pixel of room above and below the rule.
  m_Height = m_size + 2;
}

void HandsetRuleCell::Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(m_colour));
  dc.DrawRectangle(x + m_PosX, y + m_PosY + 1, m_Width, m_size);
}

const wxHtmlCell* HandsetAnchorCell::Find(int condition, const void* param) const {
  if (condition == wxHTML_COND_ISANCHOR && m_name == *static_cast<const wxString*>(param)) return this;
  return wxHtmlCell::Find(condition, param);
}

// The base constructor adds the cell to `parent`, which then owns it: the caller must not insert
// it again.
HandsetMarqueeCell::HandsetMarqueeCell(wxHtmlContainerCell* parent, Behaviour behaviour, bool towardsRight,
                                       const HandsetDrawingState& state)
    : wxHtmlContainerCell(parent), m_behaviour(behaviour), m_towardsRight(towardsRight), m_state(state) {}

void HandsetMarqueeCell::Layout(int width) {
  // One line, however long its contents: they move through it instead of wrapping.
  m_Width = width;
  int height = kCellHeight;
  for (wxHtmlCell* cell = GetFirstChild(); cell; cell = cell->GetNext()) {
    cell->Layout(width);
    height = std::max(height, cell->GetHeight());
  }
  int left = 0;
  for (wxHtmlCell* cell = GetFirstChild(); cell; cell = cell->GetNext()) {
    cell->SetPos(left, height - cell->GetHeight());
    left += cell->GetWidth();
  }
  m_contentWidth = left;
  m_Height = height;
}

// How far right of their laid-out places the contents are drawn now; negative is to the left. The
// shared travel drives it, so the marquees of a page move at the same pace.
int HandsetMarqueeCell::Offset() const {
  const long travel = m_state.marqueeTravel;
  switch (m_behaviour) {
    case Behaviour::Scroll: {
      // In at one edge, out at the other, and again.
      const long position = travel % std::max(1, m_Width + m_contentWidth);
      // With a line of 120 and contents of 60 the round is 180: leftwards the offset runs from
      // 120, just outside the right edge, down to -59 and starts again.
      return static_cast<int>(m_towardsRight ? position - m_contentWidth : m_Width - position);
    }
    case Behaviour::Slide:
      // Contents of 60 on a line of 120 come to rest at 60 going right and at 0 going left.
      return static_cast<int>(m_towardsRight ? std::min<long>(travel - m_contentWidth, m_Width - m_contentWidth)
                                             : std::max<long>(m_Width - travel, 0));
    case Behaviour::Alternate: {
      // Between the two edges, back and forth.
      const int range = m_Width - m_contentWidth;
      // A span of 0 would divide by zero below.
      if (range == 0) return 0;
      const long span = std::abs(range);
      const long position = travel % (2 * span);
      // With a range of 60 a round is 120: at travel 90 the contents have turned back and `moved`
      // is 30.
      const long moved = position <= span ? position : 2 * span - position;
      // Contents wider than the line give a negative range, and the offset then runs between 0 and
      // that.
      const int step = range > 0 ? 1 : -1;
      return static_cast<int>(m_towardsRight ? moved * step : range - moved * step);
    }
  }
  return 0;
}

void HandsetMarqueeCell::Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info) {
  const int left = x + m_PosX;
  const int top = y + m_PosY;
  if (top > view_y2 || top + m_Height < view_y1) return;
  if (GetBackgroundColour().IsOk()) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(left, top, m_Width, m_Height);
  }
  // Contents may reach past the line's ends; this keeps them from painting over what lies beside
  // it.
  wxDCClipper clip(dc, left, top, m_Width, m_Height);
  const int offset = Offset();
  for (wxHtmlCell* cell = GetFirstChild(); cell; cell = cell->GetNext())
    cell->Draw(dc, left + offset, top, view_y1, view_y2, info);
}

}  // namespace velmora::ui
