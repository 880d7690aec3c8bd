// The frame's live preview: the preview timer, the refresh when typing pauses, the name of the
// preview file and the refresher that turns the editor's page into that file and shows it in the
// preview pane.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <string>

#include "platform/PreviewDirectory.h"
#include "preview/PreviewRefresh.h"

class wxStyledTextEvent;
class wxWindow;

namespace velmora::ui {

class PageEditor;
class PreviewArea;

class LivePreview {
 public:
  // Reserves the preview file's name in tmp/ beside the executable (or the per-user fallback),
  // after removing the preview files of killed instances; the timer's ticks go to `frame` with
  // the id PREVIEW_TIMER_ID. `editor` and `pane` give the frame's two panes (null while a pane
  // is not made yet); the preview goes to the view `pane` has on show.
  LivePreview(wxWindow* frame, std::function<PageEditor*()> editor, std::function<PreviewArea*()> pane);
  // Deletes the preview file and gives its name up; tmp/ stays.
  ~LivePreview();
  LivePreview(const LivePreview&) = delete;
  LivePreview& operator=(const LivePreview&) = delete;

  // Ticks every PREVIEW_INTERVAL_MS from now on.
  void Start();
  void Stop();
  wxTimer& GetTimer() { return m_nPreviewTimer; }

  // Besides the ticks, a refresh PREVIEW_PAUSE_MS after the last change of `editor`'s text, while
  // that is on (as the profile says at first). A refresh under way is not cut short: the pane
  // shows the newest page once it has finished.
  void WatchEditor(PageEditor* editor);
  void SetRefreshOnPause(bool on);
  bool IsRefreshOnPause() const { return m_refreshOnPause; }

  // Full path of the preview file; empty when no name could be reserved, and then `failure`
  // says why tmp/ beside the executable could not be used.
  const std::string& GetPreviewPath() const { return m_szPreviewPath; }
  void SetPreviewPath(std::string path, FileError failure = FileError::None) {
    m_szPreviewPath = std::move(path);
    m_reservationFailure = failure;
  }

  // Shows the frame's page in its preview pane when it changed since the last refresh, or
  // always when `force` is set. Without a preview file the first refresh tells the user why,
  // once.
  void Refresh(bool force);
  // The page bytes the pane shows now, and a count that moves whenever they may have changed.
  const std::string& ShownPageBytes() const { return m_refresher.LastText(); }
  std::uint64_t ShownCount() const { return m_refresher.ShownCount(); }

  // A page was opened or made: it is shown as soon as the frame's event loop comes round, not
  // at the next tick, unless the frame is hidden (printing from the command line).
  void RefreshSoon();

 private:
  void OnEditorModified(wxStyledTextEvent& event);

  wxWindow* m_frame;
  std::function<PageEditor*()> m_editor;
  std::function<PreviewArea*()> m_pane;
  wxTimer m_nPreviewTimer;
  PreviewFileReservation m_reservation;
  FileError m_reservationFailure = FileError::None;
  std::string m_szPreviewPath;
  bool m_toldNoPreviewFile = false;
  PreviewRefresher m_refresher;
  bool m_refreshSoonAsked = false;
  PageEditor* m_watchedEditor = nullptr;
  bool m_refreshOnPause;
  wxTimer m_pauseTimer;
};

}  // namespace velmora::ui
