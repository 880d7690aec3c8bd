/*
 * Draws a scrolling grid of pictograms, each with its picture and three lines of text, and lets
 * mouse and keyboard choose one. m_shown holds indexes into the picture and name tables, while
 * m_selected is a position within m_shown, or -1 when that is empty. SetShown replaces the list;
 * clicks and keys go through Select, which scrolls, repaints and notifies. Painting covers the
 * visible rows only. CellRect and HitTest turn positions into window coordinates and back, so they
 * must agree on the layout.
 */
#include "ui/palette/PictogramGrid.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>

#include "platform/ExecutablePath.h"
#include "preview/PictogramCatalog.h"
#include "preview/PictogramSearch.h"
#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

constexpr int kPictureSize = 28;
constexpr int kCellHeight = 52;
constexpr int kPadding = 6;

// Picture 7 with the code 0xAB reads "7  00AB": the number in decimal, the code in at least four
// hex digits.
wxString CodeLabel(const res::PictogramName& entry) {
  return wxString::Format("%d  %04X", entry.picture, entry.code);
}

}  // namespace

// Extended pictograms share one fixed label; the others show the reference built from their code.
wxString InsertedLabel(const res::PictogramName& entry) {
  if (pictogram::IsExtendedPictogram(entry)) return ResourceString(IDS_EXTENDED_PICTOGRAMS);
  return wxString::FromUTF8(pictogram::PictogramReference(entry.code));
}

PictogramGrid::PictogramGrid(wxWindow* parent)
    : wxVScrolledWindow(parent, IDC_PICTOGRAM_GRID, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_THEME) {
  // wxAutoBufferedPaintDC requires this style; OnPaint then clears the whole background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  LoadPictures();
  Bind(wxEVT_PAINT, &PictogramGrid::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // The width decides the number of columns and so the number of rows. Skip leaves the event to
    // the scrolled window's own handling as well.
    UpdateRows();
    event.Skip();
  });
  Bind(wxEVT_KEY_DOWN, &PictogramGrid::OnKey, this);
  BindMouseAndFocus();
}

void PictogramGrid::BindMouseAndFocus() {
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    // The event is not skipped, so the default focus on a click is not relied on.
    SetFocus();
    const int index = HitTest(event.GetPosition());
    if (index >= 0) Select(index);
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
    const int index = HitTest(event.GetPosition());
    if (index < 0) return;
    // Selects first, so that the activation callback finds the clicked cell selected.
    Select(index);
    Activate();
  });
  // The selection's colour tells whether the grid has the focus.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  });
}

// Sets the selection directly, not through Select, which would return early when position 0 was
// already selected although another pictogram now stands there. The callback runs for an empty
// list too, so a listener learns that nothing is selected.
void PictogramGrid::SetShown(std::vector<int> shown) {
  m_shown = std::move(shown);
  m_selected = m_shown.empty() ? -1 : 0;
  UpdateRows();
  ScrollToRow(0);
  Refresh();
  NotifySelection();
}

void PictogramGrid::Select(int position) {
  if (m_shown.empty()) return;
  // Moves past either end stop at the first or last entry: of 10 entries, position 12 becomes 9
  // and -2 becomes 0.
  position = std::clamp(position, 0, static_cast<int>(m_shown.size()) - 1);
  if (position == m_selected) return;
  m_selected = position;
  const int row = position / Columns();
  // The last visible row may be cut off, so it counts as out of view. With rows 3 to 7 visible
  // (begin 3, end 8), row 7 scrolls the grid to 7 - 5 / 2 = 5, which puts it near the middle.
  if (row < static_cast<int>(GetVisibleRowsBegin()) || row >= static_cast<int>(GetVisibleRowsEnd()) - 1)
    ScrollToRow(std::max(0, row - static_cast<int>(GetVisibleRowsEnd() - GetVisibleRowsBegin()) / 2));
  Refresh();
  NotifySelection();
}

// The rectangle is relative to the first visible row. With 4 columns and row 1 at the top,
// position 14 is row 3, column 2, so y is (3 - 1) * 52 = 104.
wxRect PictogramGrid::CellRect(int position) const {
  const int columns = Columns();
  const int row = position / columns;
  const int y = (row - static_cast<int>(GetVisibleRowsBegin())) * kCellHeight;
  return wxRect((position % columns) * kCellWidth, y, kCellWidth, kCellHeight);
}

wxCoord PictogramGrid::OnGetRowHeight(size_t) const { return kCellHeight; }

// At least one column, even in a window narrower than a cell, since other methods divide by this.
int PictogramGrid::Columns() const { return std::max(1, GetClientSize().x / kCellWidth); }

void PictogramGrid::UpdateRows() {
  const int columns = Columns();
  // Rounds up so that a partly filled last row counts: 10 entries in 4 columns give 13 / 4 = 3
  // rows, and no entries give 0.
  SetRowCount((m_shown.size() + columns - 1) / columns);
}

// File names count from 1, table indexes from 0: 1.gif goes to index 0. A file that is missing or
// fails to load leaves its bitmap invalid, and DrawPicture then leaves the space blank.
void PictogramGrid::LoadPictures() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
  const std::string folder = GetModuleDirectory() + "img/";
  for (std::size_t i = 0; i < m_pictures.size(); ++i) {
    wxImage image;
    const wxString path = wxString::FromUTF8(folder + std::to_string(i + 1) + ".gif");
    if (wxFileExists(path) && image.LoadFile(path, wxBITMAP_TYPE_GIF)) {
      if (image.GetWidth() != kPictureSize || image.GetHeight() != kPictureSize)
        image.Rescale(kPictureSize, kPictureSize, wxIMAGE_QUALITY_HIGH);
      m_pictures[i] = wxBitmap(image);
    }
  }
}

int PictogramGrid::HitTest(const wxPoint& point) const {
  const int columns = Columns();
  const int column = point.x / kCellWidth;
  // Division rounds toward zero, so a slightly negative x would pass for column 0; the coordinate
  // itself is tested. The strip to the right of the last full column belongs to no cell.
  if (point.x < 0 || column >= columns) return -1;
  const int row = static_cast<int>(GetVisibleRowsBegin()) + point.y / kCellHeight;
  const int position = row * columns + column;
  // The last row may have empty places after its final entry; a point there gives -1.
  return position >= 0 && position < static_cast<int>(m_shown.size()) ? position : -1;
}

void PictogramGrid::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (m_shown.empty()) {
    DrawNoMatch(dc);
    return;
  }
  CellLook look{GetFont(), GetFont(), HasFocus()};
  // Changing the small font leaves the normal one as it is, since wxFont copies its shared data on
  // a change. The size never goes below 6 points.
  look.small.SetPointSize(std::max(6, look.normal.GetPointSize() - 1));
  const int columns = Columns();
  // With 4 columns, a visible end of row 3 and 10 entries, drawing stops at min(12, 10) = 10.
  const int end = std::min(static_cast<int>(GetVisibleRowsEnd()) * columns, static_cast<int>(m_shown.size()));
  for (int position = static_cast<int>(GetVisibleRowsBegin()) * columns; position < end; ++position)
    DrawCell(dc, position, look);
}

void PictogramGrid::DrawNoMatch(wxDC& dc) const {
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  dc.DrawText(ResourceString(IDS_PALETTE_NO_MATCH), kPadding, kPadding);
}

// The selection is painted first because it fills the cell; picture and labels go on top. One
// index from m_shown serves both tables, so their order must match.
void PictogramGrid::DrawCell(wxDC& dc, int position, const CellLook& look) const {
  const wxRect cell = CellRect(position);
  const bool selected = position == m_selected;
  if (selected) DrawSelection(dc, cell, look.focused);
  DrawPicture(dc, cell, m_pictures[m_shown[position]]);
  DrawLabels(dc, cell, res::kPictogramNames[m_shown[position]], selected && look.focused, look);
}

void PictogramGrid::DrawSelection(wxDC& dc, const wxRect& cell, bool focused) const {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(focused ? wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)) : wxBrush(wxColour(0xE0, 0xE0, 0xE0)));
  dc.DrawRectangle(wxRect(cell).Deflate(1));
  // The picture keeps a white ground of its own, so that its colours read as they will.
  dc.SetBrush(*wxWHITE_BRUSH);
  // Two pixels wider than the picture on each side: a square of 32 around 28.
  dc.DrawRectangle(cell.x + kPadding - 2, cell.y + (kCellHeight - kPictureSize) / 2 - 2, kPictureSize + 4,
                   kPictureSize + 4);
}

void PictogramGrid::DrawPicture(wxDC& dc, const wxRect& cell, const wxBitmap& picture) const {
  if (picture.IsOk()) dc.DrawBitmap(picture, cell.x + kPadding, cell.y + (kCellHeight - kPictureSize) / 2, true);
}

void PictogramGrid::DrawLabels(wxDC& dc, const wxRect& cell, const res::PictogramName& entry, bool highlighted,
                               const CellLook& look) const {
  // Text starts 6 * 2 + 28 = 40 pixels into the cell and leaves 6 free at the right, so a name
  // gets the cell's width less 46.
  const int textX = cell.x + kPadding * 2 + kPictureSize;
  const int textWidth = cell.width - (textX - cell.x) - kPadding;
  dc.SetTextForeground(wxSystemSettings::GetColour(highlighted ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  dc.SetFont(look.small);
  // Measured with the small font just set; this height spaces all three lines. At 15 pixels the
  // block starts (52 - 45) / 2 = 3 below the cell's top.
  const int lineHeight = dc.GetCharHeight();
  const int top = cell.y + (kCellHeight - 3 * lineHeight) / 2;
  dc.DrawText(CodeLabel(entry), textX, top);
  dc.DrawText(InsertedLabel(entry), textX, top + lineHeight);
  dc.SetFont(look.normal);
  // Ellipsize measures with the font set in the DC, so the normal font has to be set before this
  // call.
  dc.DrawText(wxControl::Ellipsize(wxString::FromUTF8(entry.name), dc, wxELLIPSIZE_END, textWidth), textX,
              top + 2 * lineHeight);
}

void PictogramGrid::OnKey(wxKeyEvent& event) {
  const int columns = Columns();
  // A page is the number of whole rows that fit, at least one: 200 pixels hold 200 / 52 = 3 rows,
  // or 12 positions in 4 columns.
  const int page = std::max(1, GetClientSize().y / kCellHeight) * columns;
  switch (event.GetKeyCode()) {
    case WXK_LEFT: Select(m_selected - 1); return;
    case WXK_RIGHT: Select(m_selected + 1); return;
    case WXK_UP: Select(m_selected - columns); return;
    case WXK_DOWN: Select(m_selected + columns); return;
    case WXK_PAGEUP: Select(m_selected - page); return;
    case WXK_PAGEDOWN: Select(m_selected + page); return;
    case WXK_HOME: Select(0); return;
    // In an empty grid this passes -1, but Select returns before it clamps.
    case WXK_END: Select(static_cast<int>(m_shown.size()) - 1); return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: Activate(); return;
    case WXK_TAB:
      // The grid takes every key, so it passes the focus on itself.
      Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
      return;
    // Keys not handled here go on to the default handling.
    default: event.Skip();
  }
}

void PictogramGrid::Activate() {
  // Does nothing in an empty grid, where the selection is -1.
  if (m_selected >= 0 && m_onActivate) m_onActivate();
}

void PictogramGrid::NotifySelection() {
  if (m_onSelect) m_onSelect();
}

}  // namespace velmora::ui
