// The handset view: the preview file as an i-mode handset showed it, on the handset's screen.
//
// With a handset profile the pane shows the screen exactly as wide as the profile's, drawn at
// twice its pixels (once, when the pane is too narrow), centred on a plain ground with the
// handset's name above it and a mark beside the line where the first screen ended. The page is
// laid out by the handset's rules (ui/pane/HandsetLayout.h), drawn off-screen, reduced to the
// screen's colours and scaled up without smoothing; the screen never scrolls sideways, only
// down. A page over the handset's limit ends where the handset cut it, with a mark.
// Without a profile the page fills the pane's width in full colour, uncut: the pane where no
// browser view can be made.
//
// The keys 0-9, * and # follow the link with that accesskey, as a click on a link does: to a
// place in the page in the view itself, anywhere else through the link handler.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/scrolwin.h>
#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "handset/HandsetPage.h"
#include "handset/HandsetProfiles.h"
#include "ui/pane/HandsetCells.h"
#include "ui/pane/HandsetLayout.h"

namespace velmora::ui {

class HandsetView : public wxScrolledCanvas {
 public:
  explicit HandsetView(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~HandsetView() override;

  // The handset whose screen the view shows; null for the pane's own width. The file on show
  // is shown again for it.
  void SetHandset(const handset::HandsetProfile* profile);
  const handset::HandsetProfile* GetHandset() const { return m_profile; }
  // Where the handset stopped showing the page of a preview file (its bytes given), as an offset
  // in them (handset/PageCut.h); none when it showed all. Without one the page is never cut.
  using CutFinder = std::function<std::optional<std::size_t>(std::string_view previewBytes)>;
  void SetCutFinder(CutFinder finder) { m_cutFinder = std::move(finder); }

  // Shows the preview file at `path` (a full path), its bytes as they are on disk; the view
  // stays scrolled where it was.
  void ShowFile(const wxString& path);
  const wxString& GetShownFile() const { return m_path; }

  // Gives the edited page's folder (its bytes; empty for a page never saved): the pictures the
  // preview's folder does not hold are found there, as in the browser pane.
  void SetPageFolderSource(std::function<std::string()> source) { m_pageFolder = std::move(source); }

  // Gets the address of each link followed out of the page (PreviewLinkAddress of its href
  // against the preview file), after the event that followed it.
  void SetLinkHandler(std::function<void(const std::string& url)> handler) { m_linkHandler = std::move(handler); }
  // Scrolls to the place `#fragment` names (%-encoded, as in an address).
  void ScrollToFragment(const std::string& fragment);
  // Follows the link of an access key ('0'-'9', '*', '#'); false when the page has none.
  bool FollowAccessKey(char key);

  // What is drawn: the handset's pixels per pixel of the screen (2 or 1), the screen's place in
  // the window now (scrolled), the page as shown.
  int GetScale() const { return m_scale; }
  wxRect GetScreenRect() const;
  const handset::HandsetPage& GetPage() const { return m_page; }
  // The screen's rows [top, top + height) at one pixel each, in the screen's colours: the
  // off-screen pass that painting scales up.
  wxImage DrawScreen(int top, int height);

 private:
  int ScreenWidth() const;
  // The screen's height as drawn, in the handset's pixels: the page, and at least one screen.
  int ScreenHeight() const;
  void Arrange();
  wxPoint WindowToPage(const wxPoint& point) const;
  void FollowLink(const wxString& href);
  // Marquee and blink move while the view is on show and the page has them.
  void Animate(bool on);

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnShow(wxShowEvent& event);
  void OnAnimationTick(wxTimerEvent& event);

  const handset::HandsetProfile* m_profile = nullptr;
  CutFinder m_cutFinder;
  std::function<void(const std::string&)> m_linkHandler;
  std::function<std::string()> m_pageFolder;
  std::string m_cutMark;
  wxString m_path;
  handset::HandsetPage m_page;
  wxFont m_font;
  PictogramPictures m_pictograms;
  HandsetDrawingState m_state;
  std::unique_ptr<HandsetLayout> m_layout;
  int m_scale = 1;
  wxStopWatch m_shownFor;
  wxTimer m_animation;
  bool m_pressedOnLink = false;
};

}  // namespace velmora::ui
