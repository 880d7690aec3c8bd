/*
 * Records the pages reached through links as a list of places with an index to the current one,
 * and moves that index when the user goes back or forward. Followed cuts and extends the list;
 * Previous and Next only look. Walk opens the page first and moves the index with WentBack or
 * WentForward only once that has succeeded. The menu items ask the same Previous and Next, so they
 * are enabled just when there is a place to go to.
 */
#include "ui/frame/PageHistory.h"

#include <wx/docview.h>

#include "res/CommandIds.h"
#include "res/resource.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/document/PagePaths.h"

namespace velmora::ui {

// With the places A, B, C and B current, a link to D keeps the first two, notes the line left on B
// and appends D: A, B, D, with D current.
void PageHistory::Followed(const wxString& from, long line, const wxString& to) {
  if (IsOnShow(from)) {
    m_places.resize(m_current + 1);
    m_places[m_current].line = line;
  } else {
    // A page opened another way: a new walk from it.
    m_places.clear();
    // A page without a path could not be reopened, so the walk then starts at the link's target
    // and Previous finds nothing before it.
    if (!from.empty()) m_places.push_back({from, line});
  }
  m_places.push_back({to, 1});
  m_current = m_places.size() - 1;
}

// While the list is not empty, m_current is a valid index into it; the emptiness test has to come
// before the lookup.
bool PageHistory::IsOnShow(const wxString& shown) const {
  return !m_places.empty() && !shown.empty() && IsSamePage(shown, m_places[m_current].path);
}

const PageHistory::Place* PageHistory::Previous(const wxString& shown) const {
  return IsOnShow(shown) && m_current > 0 ? &m_places[m_current - 1] : nullptr;
}

const PageHistory::Place* PageHistory::Next(const wxString& shown) const {
  return IsOnShow(shown) && m_current + 1 < m_places.size() ? &m_places[m_current + 1] : nullptr;
}

// Call only after Previous gave a place: at index 0 the unsigned index would wrap round.
void PageHistory::WentBack(long line) {
  m_places[m_current].line = line;
  --m_current;
}

void PageHistory::WentForward(long line) {
  m_places[m_current].line = line;
  ++m_current;
}

namespace {

// Reopens the place before (`back`) or after the page on show; nothing moves when the save
// prompt was cancelled or the page could not be opened.
void Walk(wxDocParentFrame& frame, PageHistory& history, bool back) {
  auto* manager = static_cast<PageDocManager*>(frame.GetDocumentManager());
  COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
  PageEditor* editor = page ? page->GetPageEditor() : nullptr;
  if (!editor) return;
  const PageHistory::Place* place = back ? history.Previous(page->GetPath()) : history.Next(page->GetPath());
  if (!place) return;
  // A copy, because the pointer leads into the history's vector and would dangle if that changed
  // while the page opens.
  const PageHistory::Place target = *place;
  // Read before the opening, while the editor still holds the page being left.
  const long line = editor->CaretLine();
  if (manager->OpenPage(target.path) != PageDocManager::OpenResult::Opened) return;
  back ? history.WentBack(line) : history.WentForward(line);
  // Fetched anew, as the document and editor from above belong to the page that was left.
  COrvaneDoc* opened = manager->GetPage();
  if (PageEditor* openedEditor = opened ? opened->GetPageEditor() : nullptr) openedEditor->GoToLine(target.line);
}

}  // namespace

void BindPageHistory(wxDocParentFrame& frame, PageHistory& history) {
  for (const bool back : {true, false}) {
    const int id = res::CommandToWxId(back ? ID_VIEW_PREVIOUS_PAGE : ID_VIEW_NEXT_PAGE);
    frame.Bind(wxEVT_MENU, [&frame, &history, back](wxCommandEvent&) { Walk(frame, history, back); }, id);
    frame.Bind(
        wxEVT_UPDATE_UI,
        [&frame, &history, back](wxUpdateUIEvent& event) {
          auto* manager = static_cast<PageDocManager*>(frame.GetDocumentManager());
          COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
          const wxString shown = page ? page->GetPath() : wxString();
          // Without a page the path is empty, which matches no place, so both commands are
          // disabled.
          event.Enable(back ? history.Previous(shown) != nullptr : history.Next(shown) != nullptr);
        },
        id);
  }
}

}  // namespace velmora::ui
