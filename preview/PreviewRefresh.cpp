#include "preview/PreviewRefresh.h"

#include <utility>

#include "preview/PreviewText.h"

namespace velmora {
namespace {

// Clears the busy flag however the refresh ends.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
  ~BusyScope() { m_busy = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& m_busy;
};

}  // namespace

PreviewRefresher::PreviewRefresher(PreviewRefreshHooks hooks) : m_hooks(std::move(hooks)) {}

RefreshOutcome PreviewRefresher::Refresh(bool force, std::uint64_t changeCount,
                                         const std::function<std::string()>& readEditorText,
                                         const std::string& previewPath) {
  // A tick that arrives inside the modal loop of the error message (or of anything a refresh
  // waits on) must neither retry nor stack a second message.
  if (m_busy) return RefreshOutcome::Busy;
  BusyScope busy(m_busy);

  if (!force && m_matchedChangeCount == changeCount) return RefreshOutcome::Unchanged;

  std::string text = readEditorText();
  if (!force && text == m_lastText) {
    // Edits that came back to the shown text (an undo, say) need no refresh.
    m_matchedChangeCount = changeCount;
    return RefreshOutcome::Unchanged;
  }

  const bool usePictograms = m_hooks.readPictogramOption() != 0;
  const FileError error = m_hooks.writeFile(previewPath, PreviewFileBytes(text, usePictograms));
  if (error != FileError::None) {
    m_hooks.reportWriteError(error, previewPath);
    return RefreshOutcome::WriteFailed;
  }

  m_hooks.navigate(previewPath);
  m_lastText = std::move(text);
  m_matchedChangeCount = changeCount;
  ++m_shownCount;
  return RefreshOutcome::Shown;
}

}  // namespace velmora
