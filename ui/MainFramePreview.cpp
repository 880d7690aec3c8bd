// The live preview: the editor's page converted into the preview file, shown in the preview pane.
#include <wx/string.h>

#include <fstream>

#include "preview/CJspHtmlView.h"
#include "preview/PreviewText.h"
#include "settings/ProfileSettings.h"
#include "ui/MainFrame.h"
#include "ui/PageEditor.h"

struct CMainFrame::PreviewState {
  std::string lastText;
};

void CMainFrame::PreviewStateDeleter::operator()(PreviewState* state) const { delete state; }

void CMainFrame::RefreshPreview(bool bForce) {
  if (!m_previewState) m_previewState.reset(new PreviewState);
  velmora::ui::PageEditor* editor = GetEditorPane();
  if (!editor || m_szPreviewPath.empty()) return;
  std::string text = editor->EncodePage().bytes;
  if (!bForce && text == m_previewState->lastText) return;
  const std::string bytes = velmora::ToTextModeBytes(velmora::BuildPreviewHtml(text, GetUseGifEmoji() != 0));
  std::ofstream file(m_szPreviewPath, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) return;
  GetPreviewPane()->Navigate2(wxString::FromUTF8(m_szPreviewPath));
  m_previewState->lastText = std::move(text);
}
