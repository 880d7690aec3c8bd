// The pages walked through the preview's links, for 表示 → 前のページ (Alt+Left) and 次のページ
// (Alt+Right), as long as the window lives. Each place is a page and the line its caret was on.
// A link followed from the page on show drops the places ahead of it and adds the new page, as
// a web browser's history does; going back or forward reopens the place's page (after the save
// prompt, as every opening) with its caret line, and keeps the line the caret left. Both
// commands work only while the page on show is the history's own place: a page opened another
// way starts a new walk at its first link.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxDocParentFrame;

namespace velmora::ui {

class PageHistory {
 public:
  // A link on the page `from` (caret on `line`; empty for a page never saved) opened `to`.
  void Followed(const wxString& from, long line, const wxString& to);

  struct Place {
    wxString path;
    long line = 1;
  };
  // The place to go back (forward) to from the page `shown`; null when there is none.
  const Place* Previous(const wxString& shown) const;
  const Place* Next(const wxString& shown) const;
  // The page of Previous() (Next()) is on show now; the caret left the page before on `line`.
  void WentBack(long line);
  void WentForward(long line);

 private:
  bool IsOnShow(const wxString& shown) const;

  std::vector<Place> m_places;
  std::size_t m_current = 0;
};

// Binds ID_VIEW_PREVIOUS_PAGE and ID_VIEW_NEXT_PAGE (and their menu items' state) on `frame`,
// whose document manager is a PageDocManager, to `history`, which outlives the bindings.
void BindPageHistory(wxDocParentFrame& frame, PageHistory& history);

}  // namespace velmora::ui
