#include "ui/frame/LivePreview.h"

#include <wx/stc/stc.h>
#include <wx/string.h>
#include <wx/window.h>

#include <cstdio>

#include "platform/ExecutablePath.h"
#include "platform/PageFile.h"
#include "platform/PreviewDirectory.h"
#include "res/resource.h"
#include "settings/PreviewSettings.h"
#include "settings/ProfileSettings.h"
#include "ui/pane/PreviewArea.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/document/PageEditor.h"

namespace velmora::ui {

LivePreview::LivePreview(wxWindow* frame, std::function<PageEditor*()> editor,
                         std::function<PreviewArea*()> pane)
    : m_frame(frame),
      m_editor(std::move(editor)),
      m_pane(std::move(pane)),
      m_nPreviewTimer(frame, PREVIEW_TIMER_ID),
      m_reservation(GetModuleDirectory()),
      m_reservationFailure(m_reservation.Failure()),
      m_szPreviewPath(m_reservation.Path()),
      m_refresher({
          [] { return GetUseGifEmoji(); },
          // Written whole and renamed into place, so the pane never reads half a file; for the
          // user's eyes only, since it holds the page's text. Not flushed to the disk: the next
          // refresh writes it again, and a flush of a megabyte held each refresh up by tens of
          // milliseconds on a busy disk.
          [](const std::string& path, std::string_view bytes) {
            FileError error = WriteNewFile(path, bytes, IfFileExists::Replace, 0600);
            if (error == FileError::NotFound) {
              // The directory went away while the program runs: made again, as at start-up.
              RemakePreviewDirectory(GetModuleDirectory(), path);
              error = WriteNewFile(path, bytes, IfFileExists::Replace, 0600);
            }
            return error;
          },
          [this](const std::string& path) { m_pane()->Navigate2(wxString::FromUTF8(path)); },
          // Modal: the timer's ticks wait until it is closed, and any refresh asked for
          // meanwhile finds the refresher busy. One message; the next try after it closes.
          [frame](FileError error, const std::string& path) {
            ShowMessage(frame, FileErrorText(error, wxString::FromUTF8(path), false));
          },
      }),
      m_refreshOnPause(profile::GetRefreshOnPause()) {
  m_pauseTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Refresh(false); });
}

LivePreview::~LivePreview() {
  m_pauseTimer.Stop();
  if (m_watchedEditor) m_watchedEditor->Unbind(wxEVT_STC_MODIFIED, &LivePreview::OnEditorModified, this);
  if (!m_szPreviewPath.empty()) std::remove(m_szPreviewPath.c_str());
}

void LivePreview::WatchEditor(PageEditor* editor) {
  m_watchedEditor = editor;
  editor->Bind(wxEVT_STC_MODIFIED, &LivePreview::OnEditorModified, this);
}

void LivePreview::OnEditorModified(wxStyledTextEvent& event) {
  event.Skip();
  if (m_refreshOnPause && (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
    m_pauseTimer.StartOnce(PREVIEW_PAUSE_MS);
}

void LivePreview::SetRefreshOnPause(bool on) {
  m_refreshOnPause = on;
  if (!on) m_pauseTimer.Stop();
}

void LivePreview::Start() { m_nPreviewTimer.Start(PREVIEW_INTERVAL_MS); }

void LivePreview::Stop() { m_nPreviewTimer.Stop(); }

void LivePreview::RefreshSoon() {
  if (m_refreshSoonAsked) return;
  m_refreshSoonAsked = true;
  m_frame->CallAfter([this] {
    m_refreshSoonAsked = false;
    if (m_frame->IsShown()) Refresh(true);
  });
}

void LivePreview::Refresh(bool force) {
  PageEditor* editor = m_editor();
  if (!editor || !m_pane()) return;
  if (m_szPreviewPath.empty()) {
    // Neither tmp/ nor the per-user directory could be used at start-up (no home folder, say):
    // the pane stays blank, so the user is told why, once; a retry could not mend it.
    if (!m_toldNoPreviewFile) {
      m_toldNoPreviewFile = true;
      ShowMessage(m_frame, FileErrorText(m_reservationFailure, wxString::FromUTF8(GetModuleDirectory() + "tmp"), false));
    }
    return;
  }
  // The change count spares an idle tick from reading a page of up to a megabyte.
  m_refresher.Refresh(force, editor->ChangeCount(), [editor] { return editor->EncodePage().bytes; },
                      m_szPreviewPath);
}

}  // namespace velmora::ui
