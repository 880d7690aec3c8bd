/*
 * Runs the floating pictogram window: the search text picks the entries the grid shows, the grid's
 * selection fills the details line, and Enter or a double-click hands the selected picture's text
 * to the inserter. The grid deals in indexes into res::kPictogramNames, while this class's own
 * methods deal in picture numbers, one higher than the index, with 0 for no picture. Closing hides
 * the window, and the menu command finds it again by name among the frame's children. Its place
 * and the raw-bytes option go through the profile.
 */
#include "ui/palette/PictogramPalette.h"

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "preview/PictogramCatalog.h"
#include "preview/PictogramSearch.h"
#include "res/CommandIds.h"
#include "res/PictogramNames.h"
#include "res/resource.h"
#include "settings/PaletteSettings.h"
#include "ui/desktop/FirstShow.h"
#include "ui/document/PageEditor.h"
#include "ui/palette/PictogramGrid.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// The constructor names the window with this and FindPictogramPalette looks it up by it, so no
// pointer to the palette has to be kept.
constexpr char kPaletteName[] = "velmora-pictogram-palette";
constexpr int kCellWidth = PictogramGrid::kCellWidth;

}  // namespace

// The controls come before the handlers that use them, and the handlers before the first search,
// which is run by hand because no text event has come yet. RestorePlace measures the frame, so it
// follows CreateControls, which sets the minimum size.
PictogramPalette::PictogramPalette(wxWindow* owner, Inserter insert)
    : wxFrame(owner, wxID_ANY, ResourceString(IDS_PALETTE_TITLE), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT |
                  wxFRAME_TOOL_WINDOW | wxTAB_TRAVERSAL,
              kPaletteName),
      m_insert(std::move(insert)) {
  CreateControls();
  BindControls();
  BindClosing();
  OnSearchChanged();
  RestorePlace(owner);
  m_search->SetFocus();
  PrepareFirstShow(*this);
}

void PictogramPalette::CreateControls() {
  auto* panel = new wxPanel(this);
  auto* searchLabel = new wxStaticText(panel, wxID_ANY, ResourceString(IDS_PALETTE_SEARCH));
  m_search = new wxTextCtrl(panel, IDC_PICTOGRAM_SEARCH, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER);
  m_search->SetHint(ResourceString(IDS_PALETTE_SEARCH_HINT));
  m_grid = new PictogramGrid(panel);
  m_details = new wxStaticText(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
  m_rawBytes = new wxCheckBox(panel, IDC_PICTOGRAM_RAW_BYTES, ResourceString(IDS_PALETTE_RAW_BYTES_OPTION));
  // SetValue sends no checkbox event: the stored choice is not written back here, and
  // SetInsertsRawBytes has to write the profile itself.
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
}

void PictogramPalette::BindControls() {
  m_grid->SetOnSelect([this] { OnSelectionChanged(); });
  m_grid->SetOnActivate([this] { InsertSelected(); });
  // SetValue on a text control sends this event too, which is how SetQuery filters without a call
  // of its own.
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
}

void PictogramPalette::BindClosing() {
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (!event.CanVeto()) {
      // A close that cannot be refused goes on to wx's own handler, which destroys the window.
      event.Skip();
      return;
    }
    // Closing only hides it: the owner's menu shows it again where it was.
    SavePlace();
    // The event is not skipped, so wx does not destroy the frame, and the search text lasts until
    // it is shown again.
    Hide();
  });
  // The frame gets this event before the focused control gets the key, so Escape works from the
  // search field and the grid alike; Close() then runs the handler above.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Close();
      return;
    }
    event.Skip();
  });
}

PictogramPalette::~PictogramPalette() {
  // A hidden palette stored its place when it was hidden.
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
  // Counts on the table being in number order without gaps: picture 5 is looked for as index 4.
  // One that the search has filtered out leaves the selection as it is.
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
  const res::PictogramName& entry = res::kPictogramNames[picture - 1];
  // No handset drew an extended pictogram's decimal reference: those always go in as bytes.
  const bool raw = InsertsRawBytes() || pictogram::IsExtendedPictogram(entry);
  return m_insert(raw ? pictogram::PictogramRawText(entry.code) : pictogram::PictogramReference(entry.code));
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
  wxString details = wxString::Format("%d  %s  %04X  ", entry.picture, InsertedLabel(entry), entry.code) +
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
    // Either the top left corner or the middle of the top edge, 10 pixels down, has to be on a
    // screen: a palette 500 wide stored at x = -50 may have its corner off the screen, but its
    // middle, at 200, still brings it back there.
    const wxRect rect(place->left, place->top, place->width, place->height);
    // A place on a screen that is no longer there is not used.
    if (wxDisplay::GetFromPoint(rect.GetTopLeft()) != wxNOT_FOUND ||
        wxDisplay::GetFromPoint(wxPoint(rect.x + rect.width / 2, rect.y + 10)) != wxNOT_FOUND) {
      SetClientSize(rect.GetSize());
      Move(rect.GetPosition());
      return;
    }
  }
  // The size comes first, since the position below is worked out from it: three cells wide, 150 *
  // 3 + 40 = 490.
  SetClientSize(wxSize(kCellWidth * 3 + 40, 420));
  const wxRect frame = owner->GetScreenRect();
  // An owner on no display gives wxNOT_FOUND, -1, which becomes display 0.
  const wxRect screen = wxDisplay(std::max(0, wxDisplay::GetFromWindow(owner))).GetClientArea();
  // With the owner's right edge at 1599 and a palette 500 wide, x is 1079. The clamps then bring
  // it onto the screen; std::max keeps their upper limit from falling below the lower, which
  // std::clamp requires, so a palette wider than the screen starts at its left edge.
  wxPoint where(frame.GetRight() - GetSize().x - 20, frame.y + 80);
  where.x = std::clamp(where.x, screen.x, std::max(screen.x, screen.GetRight() - GetSize().x));
  where.y = std::clamp(where.y, screen.y, std::max(screen.y, screen.GetBottom() - GetSize().y));
  Move(where);
}

PictogramPalette* FindPictogramPalette(wxWindow* frame) {
  return dynamic_cast<PictogramPalette*>(wxWindow::FindWindowByName(kPaletteName, frame));
}

void BindPictogramPalette(wxWindow& frame, std::function<PageEditor*()> editor) {
  const int id = res::CommandToWxId(ID_VIEW_PICTOGRAM_PALETTE);
  frame.Bind(
      wxEVT_MENU,
      [&frame, editor = std::move(editor)](wxCommandEvent&) {
        PictogramPalette* palette = FindPictogramPalette(&frame);
        if (palette && palette->IsShown()) {
          // Before Hide, as the destructor does not save a hidden palette.
          palette->SavePlace();
          palette->Hide();
          return;
        }
        if (!palette) {
          // The frame owns the palette as its child. The palette keeps its own copy of `editor`
          // and calls it at each insertion, so text goes to the editor that is current then.
          palette = new PictogramPalette(&frame, [editor](std::string_view utf8) {
            PageEditor* target = editor();
            return target && target->InsertWithinLimit(utf8);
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
