// The live preview: at each tick of the preview timer the editor's page, when it changed since
// the last refresh, is converted into the preview file and shown in the preview pane.
#include <wx/string.h>

#include "platform/ExecutablePath.h"
#include "platform/PageFile.h"
#include "platform/PreviewDirectory.h"
#include "preview/PreviewRefresh.h"
#include "settings/ProfileSettings.h"
#include "ui/JspHtmlView.h"
#include "ui/MainFrame.h"
#include "ui/MessageBoxes.h"
#include "ui/PageEditor.h"

struct CMainFrame::PreviewState {
  explicit PreviewState(CMainFrame* frame)
      : refresher({
            [] { return GetUseGifEmoji(); },
            // Written whole and renamed into place, so the pane never reads half a file; for the
            // user's eyes only, since it holds the page's text.
            [](const std::string& path, std::string_view bytes) {
              velmora::FileError error = velmora::WriteFileAtomically(path, bytes, 0600);
              if (error == velmora::FileError::NotFound) {
                // The directory went away while the program runs: made again, as at start-up.
                velmora::RemakePreviewDirectory(GetModuleDirectory(), path);
                error = velmora::WriteFileAtomically(path, bytes, 0600);
              }
              return error;
            },
            [frame](const std::string& path) { frame->GetPreviewPane()->Navigate2(wxString::FromUTF8(path)); },
            // Modal: the timer's ticks wait until it is closed, and any refresh asked for
            // meanwhile finds the refresher busy. One message; the next try after it closes.
            [frame](velmora::FileError error, const std::string& path) {
              velmora::ui::ShowMessage(frame, velmora::ui::FileErrorText(error, wxString::FromUTF8(path), false));
            },
        }) {}

  velmora::PreviewRefresher refresher;
};

void CMainFrame::PreviewStateDeleter::operator()(PreviewState* state) const { delete state; }

void CMainFrame::RefreshPreview(bool bForce) {
  if (!m_previewState) m_previewState.reset(new PreviewState(this));
  velmora::ui::PageEditor* editor = GetEditorPane();
  // Without a name for the preview file (neither tmp/ nor the per-user directory could be
  // written at start-up) there is nothing to show and nothing the user could mend by a retry.
  if (!editor || !GetPreviewPane() || m_szPreviewPath.empty()) return;
  // The change count spares an idle tick from reading a page of up to a megabyte.
  m_previewState->refresher.Refresh(bForce, editor->ChangeCount(), [editor] { return editor->EncodePage().bytes; },
                                    m_szPreviewPath);
}
