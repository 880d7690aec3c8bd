// A handset page (handset/HandsetPage.h) laid out as the handset laid it out, by wx's HTML
// parser and layout with tag handlers and cells of our own: one font, a line that breaks after
// any character, no blank lines around blocks, the page's colours, pictures from the preview
// file's folder. The same in every port of wx, since nothing of it is the platform's.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/html/htmlcell.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <string>

#include "handset/HandsetPage.h"
#include "ui/pane/HandsetCells.h"

namespace velmora::ui {

// The pictures of pictograms, each one cell: the same few for every page.
using PictogramPictures = std::map<wxString, wxBitmap>;

class HandsetLayout {
 public:
  // Lays out `page`'s HTML `width` pixels wide. Relative addresses of pictures resolve against
  // `previewFile` (a full path), and a name its folder does not hold against `pageFolder` (the
  // edited page's, its bytes; empty for a page never saved), as in the browser pane. `font`
  // draws every character; `state` is what the cells share.
  HandsetLayout(const handset::HandsetPage& page, const wxString& previewFile, const std::string& pageFolder,
                int width, const wxFont& font, PictogramPictures& pictograms, HandsetDrawingState& state);
  ~HandsetLayout();
  HandsetLayout(const HandsetLayout&) = delete;
  HandsetLayout& operator=(const HandsetLayout&) = delete;

  // Lays the same cells out at another width.
  void Relayout(int width);

  wxHtmlContainerCell* Root() const { return m_root.get(); }
  int Width() const { return m_width; }
  int Height() const { return m_root ? m_root->GetHeight() : 0; }
  // The page's ground: white, or its body's bgcolor.
  const wxColour& Background() const { return m_background; }

  // The link drawn at (x, y) of the page, or null.
  const wxHtmlLinkInfo* LinkAt(int x, int y) const;
  // Where the place `<a name>` names begins, from the page's top; -1 when the page has none.
  int AnchorTop(const wxString& name) const;

 private:
  std::unique_ptr<wxHtmlContainerCell> m_root;
  int m_width;
  wxColour m_background;
};

}  // namespace velmora::ui
