// What the page document asks of the view that shows its page: the editor that holds the text,
// and a word when another page was put into it. COrvaneView is that view; the document knows it
// only by this, so that the view may know the document.
#pragma once

namespace velmora::ui {

class PageEditor;

class PageView {
 public:
  virtual PageEditor* GetEditor() const = 0;
  // The document put another page into the editor (a new one, or one read from a file).
  virtual void OnPageReplaced() = 0;

 protected:
  ~PageView() = default;
};

}  // namespace velmora::ui
