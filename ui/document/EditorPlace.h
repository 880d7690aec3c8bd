// Where the editor view puts its editor: the frame that holds it, how that frame makes the
// editor in its place, and what the frame does when the view shows another page. The main frame
// gives one to the document manager, from which the view takes it, so that neither the view nor
// the manager needs to know the frame.
#pragma once

#include <functional>

class wxFrame;

namespace velmora::ui {

class PageEditor;

struct EditorPlace {
  wxFrame* frame = nullptr;
  // Makes the editor, once; null when it cannot be made (or was made already).
  std::function<PageEditor*()> createEditor;
  std::function<void()> onPageReplaced;
};

}  // namespace velmora::ui
