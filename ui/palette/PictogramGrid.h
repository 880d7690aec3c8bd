// The palette's grid: the pictures as cells in rows, as many to a row as the width takes, each
// with its number and code, its reference and its Japanese name; one cell is selected. Arrow,
// page and Home/End keys move the selection, Enter or a double-click activates it.
#pragma once

#include <wx/bitmap.h>
#include <wx/vscroll.h>

#include <array>
#include <functional>
#include <vector>

#include "res/PictogramNames.h"

namespace velmora::ui {

// The reference a basic pictogram is written as; an extended one has none that a handset drew,
// and is marked as extended instead.
wxString InsertedLabel(const res::PictogramName& entry);

class PictogramGrid : public wxVScrolledWindow {
 public:
  static constexpr int kCellWidth = 150;

  explicit PictogramGrid(wxWindow* parent);

  // Indexes into res::kPictogramNames, in the order shown; the first is selected.
  void SetShown(std::vector<int> shown);
  const std::vector<int>& Shown() const { return m_shown; }
  // The position of the selected cell in Shown(); -1 when nothing is shown.
  int Selected() const { return m_selected; }
  void Select(int position);
  void SetOnSelect(std::function<void()> handler) { m_onSelect = std::move(handler); }
  void SetOnActivate(std::function<void()> handler) { m_onActivate = std::move(handler); }
  // Where the cell at `position` lies in the window (for tests and screenshots).
  wxRect CellRect(int position) const;

 private:
  // How the cells are drawn this time: the fonts and whether the selection shows as focused.
  struct CellLook {
    wxFont normal;
    wxFont small;
    bool focused;
  };

  wxCoord OnGetRowHeight(size_t) const override;
  int Columns() const;
  void UpdateRows();
  void LoadPictures();
  void BindMouseAndFocus();
  int HitTest(const wxPoint& point) const;

  void OnPaint(wxPaintEvent&);
  void DrawNoMatch(wxDC& dc) const;
  void DrawCell(wxDC& dc, int position, const CellLook& look) const;
  void DrawSelection(wxDC& dc, const wxRect& cell, bool focused) const;
  void DrawPicture(wxDC& dc, const wxRect& cell, const wxBitmap& picture) const;
  void DrawLabels(wxDC& dc, const wxRect& cell, const res::PictogramName& entry, bool highlighted,
                  const CellLook& look) const;

  void OnKey(wxKeyEvent& event);
  void Activate();
  void NotifySelection();

  std::vector<int> m_shown;
  int m_selected = -1;
  std::array<wxBitmap, res::kPictogramNames.size()> m_pictures;
  std::function<void()> m_onSelect;
  std::function<void()> m_onActivate;
};

}  // namespace velmora::ui
