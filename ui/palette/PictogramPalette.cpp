#include "ui/palette/PictogramPalette.h"

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/vscroll.h>
#include <wx/weakref.h>

#include <algorithm>
#include <array>

#include "platform/ExecutablePath.h"
#include "preview/PictogramSearch.h"
#include "res/CommandIds.h"
#include "res/PictogramNames.h"
#include "res/resource.h"
#include "settings/PaletteSettings.h"
#include "ui/desktop/FirstShow.h"
#include "ui/frame/MainFrame.h"
#include "ui/document/PageEditor.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

constexpr int kPictureSize = 28;
constexpr int kCellWidth = 150;
constexpr int kCellHeight = 52;
constexpr int kPadding = 6;
constexpr char kPaletteName[] = "velmora-pictogram-palette";

wxString CodeLabel(const res::PictogramName& entry) {
  return wxString::Format("%d  %04X", entry.picture, entry.code);
}

}  // namespace

// The pictures as cells in rows, as many to a row as the width takes; one cell is selected.
class PictogramGrid : public wxVScrolledWindow {
 public:
  explicit PictogramGrid(wxWindow* parent)
      : wxVScrolledWindow(parent, IDC_PICTOGRAM_GRID, wxDefaultPosition, wxDefaultSize,
                          wxWANTS_CHARS | wxBORDER_THEME) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    LoadPictures();
    Bind(wxEVT_PAINT, &PictogramGrid::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      UpdateRows();
      event.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      SetFocus();
      const int index = HitTest(event.GetPosition());
      if (index >= 0) Select(index);
    });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
      const int index = HitTest(event.GetPosition());
      if (index < 0) return;
      Select(index);
      Activate();
    });
    Bind(wxEVT_KEY_DOWN, &PictogramGrid::OnKey, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      Refresh();
      event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      Refresh();
      event.Skip();
    });
  }

  // Indexes into res::kPictogramNames.
  void SetShown(std::vector<int> shown) {
    m_shown = std::move(shown);
    m_selected = m_shown.empty() ? -1 : 0;
    UpdateRows();
    ScrollToRow(0);
    Refresh();
    NotifySelection();
  }
  const std::vector<int>& Shown() const { return m_shown; }
  int Selected() const { return m_selected; }
  void Select(int position) {
    if (m_shown.empty()) return;
    position = std::clamp(position, 0, static_cast<int>(m_shown.size()) - 1);
    if (position == m_selected) return;
    m_selected = position;
    const int row = position / Columns();
    if (row < static_cast<int>(GetVisibleRowsBegin()) || row >= static_cast<int>(GetVisibleRowsEnd()) - 1)
      ScrollToRow(std::max(0, row - static_cast<int>(GetVisibleRowsEnd() - GetVisibleRowsBegin()) / 2));
    Refresh();
    NotifySelection();
  }
  void SetOnSelect(std::function<void()> handler) { m_onSelect = std::move(handler); }
  void SetOnActivate(std::function<void()> handler) { m_onActivate = std::move(handler); }
  // Where the cell at `position` lies in the window (for tests and screenshots).
  wxRect CellRect(int position) const {
    const int columns = Columns();
    const int row = position / columns;
    const int y = (row - static_cast<int>(GetVisibleRowsBegin())) * kCellHeight;
    return wxRect((position % columns) * kCellWidth, y, kCellWidth, kCellHeight);
  }

 private:
  wxCoord OnGetRowHeight(size_t) const override { return kCellHeight; }

  int Columns() const { return std::max(1, GetClientSize().x / kCellWidth); }

  void UpdateRows() {
    const int columns = Columns();
    SetRowCount((m_shown.size() + columns - 1) / columns);
  }

  void LoadPictures() {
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

  int HitTest(const wxPoint& point) const {
    const int columns = Columns();
    const int column = point.x / kCellWidth;
    if (point.x < 0 || column >= columns) return -1;
    const int row = static_cast<int>(GetVisibleRowsBegin()) + point.y / kCellHeight;
    const int position = row * columns + column;
    return position >= 0 && position < static_cast<int>(m_shown.size()) ? position : -1;
  }

  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxFont normal = GetFont();
    wxFont small = normal;
    small.SetPointSize(std::max(6, normal.GetPointSize() - 1));
    const bool focused = HasFocus();
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    if (m_shown.empty()) {
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
      dc.DrawText(ResourceString(IDS_PALETTE_NO_MATCH), kPadding, kPadding);
      return;
    }
    const int columns = Columns();
    for (size_t row = GetVisibleRowsBegin(); row < GetVisibleRowsEnd(); ++row) {
      for (int column = 0; column < columns; ++column) {
        const int position = static_cast<int>(row) * columns + column;
        if (position >= static_cast<int>(m_shown.size())) break;
        const res::PictogramName& entry = res::kPictogramNames[m_shown[position]];
        const wxRect cell = CellRect(position);
        const bool selected = position == m_selected;
        if (selected) {
          // The picture keeps a white ground of its own, so that its colours read as they will.
          dc.SetPen(*wxTRANSPARENT_PEN);
          dc.SetBrush(focused ? wxBrush(highlight) : wxBrush(wxColour(0xE0, 0xE0, 0xE0)));
          dc.DrawRectangle(wxRect(cell).Deflate(1));
          dc.SetBrush(*wxWHITE_BRUSH);
          dc.DrawRectangle(cell.x + kPadding - 2, cell.y + (kCellHeight - kPictureSize) / 2 - 2,
                           kPictureSize + 4, kPictureSize + 4);
        }
        const wxBitmap& picture = m_pictures[m_shown[position]];
        if (picture.IsOk())
          dc.DrawBitmap(picture, cell.x + kPadding, cell.y + (kCellHeight - kPictureSize) / 2, true);
        const int textX = cell.x + kPadding * 2 + kPictureSize;
        const int textWidth = cell.width - (textX - cell.x) - kPadding;
        dc.SetTextForeground(selected && focused ? highlightText : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        dc.SetFont(small);
        const int lineHeight = dc.GetCharHeight();
        const int top = cell.y + (kCellHeight - 3 * lineHeight) / 2;
        dc.DrawText(CodeLabel(entry), textX, top);
        dc.DrawText(wxString::FromUTF8(pictogram::PictogramReference(entry.code)), textX, top + lineHeight);
        dc.SetFont(normal);
        dc.DrawText(wxControl::Ellipsize(wxString::FromUTF8(entry.name), dc, wxELLIPSIZE_END, textWidth),
                    textX, top + 2 * lineHeight);
      }
    }
  }

  void OnKey(wxKeyEvent& event) {
    const int columns = Columns();
    const int page = std::max(1, GetClientSize().y / kCellHeight) * columns;
    switch (event.GetKeyCode()) {
      case WXK_LEFT: Select(m_selected - 1); return;
      case WXK_RIGHT: Select(m_selected + 1); return;
      case WXK_UP: Select(m_selected - columns); return;
      case WXK_DOWN: Select(m_selected + columns); return;
      case WXK_PAGEUP: Select(m_selected - page); return;
      case WXK_PAGEDOWN: Select(m_selected + page); return;
      case WXK_HOME: Select(0); return;
      case WXK_END: Select(static_cast<int>(m_shown.size()) - 1); return;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER: Activate(); return;
      case WXK_TAB:
        // The grid takes every key, so it passes the focus on itself.
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
      default: event.Skip();
    }
  }

  void Activate() {
    if (m_selected >= 0 && m_onActivate) m_onActivate();
  }
  void NotifySelection() {
    if (m_onSelect) m_onSelect();
  }

  std::vector<int> m_shown;
  int m_selected = -1;
  std::array<wxBitmap, res::kPictogramNames.size()> m_pictures;
  std::function<void()> m_onSelect;
  std::function<void()> m_onActivate;
};

PictogramPalette::PictogramPalette(wxWindow* owner, Inserter insert)
    : wxFrame(owner, wxID_ANY, ResourceString(IDS_PALETTE_TITLE), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT |
                  wxFRAME_TOOL_WINDOW | wxTAB_TRAVERSAL,
              kPaletteName),
      m_insert(std::move(insert)) {
  auto* panel = new wxPanel(this);
  auto* searchLabel = new wxStaticText(panel, wxID_ANY, ResourceString(IDS_PALETTE_SEARCH));
  m_search = new wxTextCtrl(panel, IDC_PICTOGRAM_SEARCH, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER);
  m_search->SetHint(ResourceString(IDS_PALETTE_SEARCH_HINT));
  m_grid = new PictogramGrid(panel);
  m_details = new wxStaticText(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
  m_rawBytes = new wxCheckBox(panel, IDC_PICTOGRAM_RAW_BYTES, ResourceString(IDS_PALETTE_RAW_BYTES_OPTION));
  m_rawBytes->SetValue(profile::GetPaletteInsertsRawBytes());

  auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
  searchRow->Add(searchLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  searchRow->Add(m_search, 1, wxEXPAND);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(searchRow, 0, wxEXPAND | wxALL, 6);
  column->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  column->Add(m_details, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
  column->Add(m_rawBytes, 0, wxALL, 6);
  panel->SetSizer(column);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel, 1, wxEXPAND);
  SetSizer(frameSizer);
  // Never narrower than its widest row (the option's label), which GTK could not lay out.
  SetMinClientSize(wxSize(std::max(kCellWidth + 40, frameSizer->CalcMin().x), 220));

  m_grid->SetOnSelect([this] { OnSelectionChanged(); });
  m_grid->SetOnActivate([this] { InsertSelected(); });
  m_search->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSearchChanged(); });
  m_search->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { InsertSelected(); });
  m_search->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    // From the search field the arrow keys go on into the grid.
    if (event.GetKeyCode() == WXK_DOWN || event.GetKeyCode() == WXK_UP) {
      m_grid->SetFocus();
      return;
    }
    event.Skip();
  });
  m_rawBytes->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { profile::SetPaletteInsertsRawBytes(m_rawBytes->GetValue()); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    // Closing only hides it: the owner's menu shows it again where it was.
    SavePlace();
    Hide();
  });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Close();
      return;
    }
    event.Skip();
  });

  OnSearchChanged();
  RestorePlace(owner);
  m_search->SetFocus();
  PrepareFirstShow(*this);
}

PictogramPalette::~PictogramPalette() {
  if (IsShown()) SavePlace();
}

void PictogramPalette::SetQuery(const wxString& query) { m_search->SetValue(query); }

std::vector<int> PictogramPalette::ShownPictures() const {
  std::vector<int> pictures;
  for (int index : m_grid->Shown()) pictures.push_back(res::kPictogramNames[index].picture);
  return pictures;
}

int PictogramPalette::SelectedPicture() const {
  const int selected = m_grid->Selected();
  return selected < 0 ? 0 : res::kPictogramNames[m_grid->Shown()[selected]].picture;
}

void PictogramPalette::SelectPicture(int picture) {
  const auto& shown = m_grid->Shown();
  const auto it = std::find(shown.begin(), shown.end(), picture - 1);
  if (it != shown.end()) m_grid->Select(static_cast<int>(it - shown.begin()));
}

wxWindow* PictogramPalette::GetGrid() const { return m_grid; }

bool PictogramPalette::InsertsRawBytes() const { return m_rawBytes->GetValue(); }

void PictogramPalette::SetInsertsRawBytes(bool raw) {
  m_rawBytes->SetValue(raw);
  profile::SetPaletteInsertsRawBytes(raw);
}

bool PictogramPalette::InsertSelected() {
  const int picture = SelectedPicture();
  if (picture == 0 || !m_insert) return false;
  const int code = res::kPictogramNames[picture - 1].code;
  return m_insert(InsertsRawBytes() ? pictogram::PictogramRawText(code) : pictogram::PictogramReference(code));
}

void PictogramPalette::OnSearchChanged() {
  m_grid->SetShown(pictogram::FindPictograms(m_search->GetValue().utf8_string()));
}

void PictogramPalette::OnSelectionChanged() {
  const int picture = SelectedPicture();
  if (picture == 0) {
    m_details->SetLabel(wxEmptyString);
    return;
  }
  const res::PictogramName& entry = res::kPictogramNames[picture - 1];
  wxString details = wxString::Format("%d  %s  %04X  ", entry.picture,
                                      wxString::FromUTF8(pictogram::PictogramReference(entry.code)), entry.code) +
                     wxString::FromUTF8(entry.name);
  if (*entry.words) details += " (" + wxString::FromUTF8(entry.words) + ")";
  // Labels take "&" as a mnemonic mark.
  details.Replace("&", "&&");
  m_details->SetLabel(details);
  m_details->SetToolTip(details);
}

void PictogramPalette::FocusSearch() { m_search->SetFocus(); }

void PictogramPalette::SavePlace() {
  // The inside's size: the frame's is not known before the window is on show.
  const wxPoint at = GetPosition();
  const wxSize inside = GetClientSize();
  profile::SavePalettePlace({at.x, at.y, inside.x, inside.y});
}

void PictogramPalette::RestorePlace(wxWindow* owner) {
  if (const auto place = profile::LoadPalettePlace()) {
    const wxRect rect(place->left, place->top, place->width, place->height);
    // A place on a screen that is no longer there is not used.
    if (wxDisplay::GetFromPoint(rect.GetTopLeft()) != wxNOT_FOUND ||
        wxDisplay::GetFromPoint(wxPoint(rect.x + rect.width / 2, rect.y + 10)) != wxNOT_FOUND) {
      SetClientSize(rect.GetSize());
      Move(rect.GetPosition());
      return;
    }
  }
  SetClientSize(wxSize(kCellWidth * 3 + 40, 420));
  const wxRect frame = owner->GetScreenRect();
  const wxRect screen = wxDisplay(std::max(0, wxDisplay::GetFromWindow(owner))).GetClientArea();
  wxPoint where(frame.GetRight() - GetSize().x - 20, frame.y + 80);
  where.x = std::clamp(where.x, screen.x, std::max(screen.x, screen.GetRight() - GetSize().x));
  where.y = std::clamp(where.y, screen.y, std::max(screen.y, screen.GetBottom() - GetSize().y));
  Move(where);
}

PictogramPalette* FindPictogramPalette(wxWindow* frame) {
  return dynamic_cast<PictogramPalette*>(wxWindow::FindWindowByName(kPaletteName, frame));
}

void BindPictogramPalette(CMainFrame& frame) {
  const int id = res::CommandToWxId(ID_VIEW_PICTOGRAM_PALETTE);
  frame.Bind(
      wxEVT_MENU,
      [&frame](wxCommandEvent&) {
        PictogramPalette* palette = FindPictogramPalette(&frame);
        if (palette && palette->IsShown()) {
          palette->SavePlace();
          palette->Hide();
          return;
        }
        if (!palette) {
          palette = new PictogramPalette(&frame, [&frame](std::string_view utf8) {
            PageEditor* editor = frame.GetEditorPane();
            return editor && editor->InsertWithinLimit(utf8);
          });
        }
        // In front with the keyboard once on show (ui/dialogs/InFront.h); typing goes to the search.
        palette->Show();
        palette->FocusSearch();
      },
      id);
  frame.Bind(
      wxEVT_UPDATE_UI,
      [&frame](wxUpdateUIEvent& event) {
        const PictogramPalette* palette = FindPictogramPalette(&frame);
        event.Check(palette && palette->IsShown());
      },
      id);
}

}  // namespace velmora::ui
