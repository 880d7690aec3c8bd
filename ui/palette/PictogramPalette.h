// The pictogram palette: a small tool window over the main window with the 272 pictures in a
// grid (each with its number, its reference and code, and its Japanese name; the 76 extended
// pictograms marked as such), a search field that filters them by name or number, and an option
// to insert the raw bytes instead of the reference. Double-click or Enter on a picture inserts it
// at the editor's caret; an extended pictogram always as its bytes, since no handset drew its
// reference.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace velmora::ui {

class PageEditor;
class PictogramGrid;

class PictogramPalette : public wxFrame {
 public:
  // Inserts UTF-8 text at the caret as one undoable step; false when it was refused.
  using Inserter = std::function<bool(std::string_view utf8)>;

  // Floats over `owner` only (a tool window of it, not above other programs), at the place the
  // profile remembers (section "Pictogram Palette"), else beside the owner's right edge.
  PictogramPalette(wxWindow* owner, Inserter insert);
  ~PictogramPalette() override;

  // The search field's text; filters the grid as typing does.
  void SetQuery(const wxString& query);
  // Pictures on show (numbers 1-272), in order, and the one selected (0 when none is on show).
  std::vector<int> ShownPictures() const;
  int SelectedPicture() const;
  void SelectPicture(int picture);
  // Inserts the selected picture as double-click or Enter does; false when nothing was inserted.
  bool InsertSelected();
  bool InsertsRawBytes() const;
  void SetInsertsRawBytes(bool raw);
  // The grid of pictures (a window of its own, for the mouse and the keyboard).
  wxWindow* GetGrid() const;

  // Writes the window's place and size to the profile (done when it is hidden or destroyed).
  void SavePlace();
  // Gives the search field the keyboard, as every opening of the palette does.
  void FocusSearch();

 private:
  // The steps of building it, in their order.
  void CreateControls();
  void BindControls();
  // Closing (and Escape) hides it, keeping its place.
  void BindClosing();

  void OnSearchChanged();
  void OnSelectionChanged();
  void RestorePlace(wxWindow* owner);

  Inserter m_insert;
  wxTextCtrl* m_search = nullptr;
  PictogramGrid* m_grid = nullptr;
  wxStaticText* m_details = nullptr;
  wxCheckBox* m_rawBytes = nullptr;
};

// Makes `frame` answer the palette command (表示 → 絵文字ﾊﾟﾚｯﾄ): the first choice makes the
// palette, later ones show or hide it; the menu item's check mark follows whether it is shown.
// Insertions go to the editor that `editor` gives (none while it gives null).
void BindPictogramPalette(wxWindow& frame, std::function<PageEditor*()> editor);
// The palette of `frame`, if it has been made.
PictogramPalette* FindPictogramPalette(wxWindow* frame);

}  // namespace velmora::ui
