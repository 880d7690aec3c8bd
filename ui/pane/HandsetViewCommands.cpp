/*
 * Ties the handset view to the menu, the saved settings and the live preview. Setup runs once: it
 * gives the view its handset and cut finder, fills the submenu, then binds the handlers that do
 * the rest. A choice made in the menu is saved first, then passed to the view, and the preview is
 * refreshed if the view is on show. The menu's check marks are read back from the view and the
 * area, so no separate state is kept here.
 */
#include "ui/pane/HandsetViewCommands.h"

#include <wx/docview.h>
#include <wx/menu.h>

#include <optional>
#include <string>

#include "handset/HandsetProfiles.h"
#include "handset/PageCut.h"
#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/PreviewSettings.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageEditor.h"
#include "ui/frame/LivePreview.h"
#include "ui/pane/HandsetView.h"
#include "ui/pane/PreviewArea.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

using handset::HandsetProfile;

unsigned HandsetCommand(std::size_t index) { return ID_VIEW_HANDSET_FIRST + static_cast<unsigned>(index); }

}  // namespace

const HandsetProfile& ChosenHandset() {
  const HandsetProfile* chosen = handset::FindHandset(profile::GetHandsetName());
  return chosen ? *chosen : handset::DefaultHandset();
}

void ConnectHandsetView(wxDocParentFrame& frame, PreviewArea& area, LivePreview& preview,
                        std::function<PageEditor*()> editor) {
  HandsetView* view = area.GetHandsetView();
  view->SetHandset(&ChosenHandset());
  // The page is measured as the page check measures it, so that the view cuts it where the
  // status bar says it is over.
  view->SetCutFinder([&frame, view, editor](std::string_view previewBytes) -> std::optional<std::size_t> {
    // Page and editor are looked up at each call, so the cut follows whichever page is open then.
    // The lambda holds `frame` by reference and `view` by pointer, so both must outlive its use.
    auto* manager = static_cast<PageDocManager*>(frame.GetDocumentManager());
    COrvaneDoc* page = manager ? manager->GetPage() : nullptr;
    PageEditor* pageEditor = editor();
    if (!page || !pageEditor || !view->GetHandset()) return std::nullopt;
    return handset::PreviewCutOffset(pageEditor->EncodePage().bytes, page->GetPath().utf8_string(), previewBytes,
                                     *view->GetHandset());
  });

  if (wxMenuBar* bar = frame.GetMenuBar()) {
    if (wxMenuItem* item = bar->FindItem(res::CommandToWxId(ID_VIEW_HANDSET_MENU)); item && item->GetSubMenu()) {
      wxMenu* handsets = item->GetSubMenu();
      const auto profiles = handset::HandsetProfiles();
      // Stops at the last reserved command as well as at the last profile, since the handlers
      // below cover only that range.
      for (std::size_t i = 0; i < profiles.size() && HandsetCommand(i) <= ID_VIEW_HANDSET_LAST; ++i) {
        handsets->AppendRadioItem(res::CommandToWxId(HandsetCommand(i)), FromUtf8(profiles[i].m_name),
                                  FromUtf8(res::CommandPrompt(HandsetCommand(i))));
      }
    }
  }

  const int toggle = res::CommandToWxId(ID_VIEW_HANDSET);
  frame.Bind(
      wxEVT_MENU,
      [&area, &preview](wxCommandEvent&) {
        const bool show = !area.IsHandsetViewShown();
        profile::SetHandsetView(show);
        area.ShowHandsetView(show);
        // The view now on show has not seen the page yet.
        preview.Refresh(true);
      },
      toggle);
  frame.Bind(wxEVT_UPDATE_UI, [&area](wxUpdateUIEvent& event) { event.Check(area.IsHandsetViewShown()); }, toggle);

  const int first = res::CommandToWxId(ID_VIEW_HANDSET_FIRST);
  const int last = res::CommandToWxId(ID_VIEW_HANDSET_LAST);
  frame.Bind(
      wxEVT_MENU,
      [&area, &preview, view, first](wxCommandEvent& event) {
        const auto profiles = handset::HandsetProfiles();
        // Undoes HandsetCommand: the item at first + 2 gives index 2. This needs CommandToWxId to
        // keep the range consecutive.
        const auto index = static_cast<std::size_t>(event.GetId() - first);
        // The bound range may be longer than the list: with 3 profiles, offset 3 ends here and
        // changes nothing.
        if (index >= profiles.size()) return;
        profile::SetHandsetName(profiles[index].m_name);
        view->SetHandset(&profiles[index]);
        // A hidden view needs no refresh now, because the toggle above refreshes when it is put on
        // show.
        if (area.IsHandsetViewShown()) preview.Refresh(true);
        // The page check follows the handset too.
        event.Skip();
      },
      first, last);
  frame.Bind(
      wxEVT_UPDATE_UI,
      [view, first](wxUpdateUIEvent& event) {
        const auto profiles = handset::HandsetProfiles();
        const auto index = static_cast<std::size_t>(event.GetId() - first);
        // Compares addresses, not names, so the profiles must stay at the same place in memory
        // from call to call.
        event.Check(index < profiles.size() && view->GetHandset() == &profiles[index]);
      },
      first, last);

  if (profile::GetHandsetView()) area.ShowHandsetView(true);
}

}  // namespace velmora::ui
