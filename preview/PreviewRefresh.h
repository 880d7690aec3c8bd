// The preview refresh cycle without a window: editor text in, preview file and navigation out.
//
// The frame hands it the editor's change count and a way to read the editor text (code page 932
// bytes); the refresher reads the text only when the count moved since it last looked, compares
// it with the text of the last refresh byte for byte, and only then converts, applies the
// pictograms (the option is read afresh each time), writes the preview file and navigates.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace velmora {

struct PreviewRefreshHooks {
  // The pictogram option as stored now; any value but 0 turns the pictures on.
  std::function<int()> readPictogramOption;
  // Writes the whole preview file so that no reader ever sees a part of it.
  std::function<FileError(const std::string& path, std::string_view bytes)> writeFile;
  // Shows the preview file in the preview pane.
  std::function<void(const std::string& path)> navigate;
  // Tells the user that the preview file could not be written; may run a modal loop, during
  // which further refreshes return Busy.
  std::function<void(FileError error, const std::string& path)> reportWriteError;
};

enum class RefreshOutcome {
  Unchanged,    // same text as the last refresh: nothing written, pane untouched
  Shown,        // file written and pane navigated
  WriteFailed,  // reported; the last text is kept, so the next refresh tries again
  Busy,         // asked for while a refresh (or its error message) was still under way
};

class PreviewRefresher {
 public:
  explicit PreviewRefresher(PreviewRefreshHooks hooks);

  // One refresh. `changeCount` must differ from every earlier value whenever the editor text
  // may have changed (a counter of the control's modifications does); `readEditorText` gives
  // the whole editor text and is called only when the count moved or `force` is set.
  RefreshOutcome Refresh(bool force, std::uint64_t changeCount,
                         const std::function<std::string()>& readEditorText,
                         const std::string& previewPath);

  // The editor text of the last refresh that completed.
  const std::string& LastText() const { return m_lastText; }
  // How many refreshes have completed (Shown): it moves whenever the pane shows a new text.
  std::uint64_t ShownCount() const { return m_shownCount; }

 private:
  PreviewRefreshHooks m_hooks;
  std::string m_lastText;
  // The change count at which the editor text was last known to equal m_lastText.
  std::optional<std::uint64_t> m_matchedChangeCount;
  bool m_busy = false;
  std::uint64_t m_shownCount = 0;
};

}  // namespace velmora
