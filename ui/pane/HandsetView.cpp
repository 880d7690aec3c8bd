/*
 * Turns the bytes of a preview file into a page, lays that page out and paints it, on a handset's
 * screen when a profile is set and across the pane's width when none is. Showing a file rebuilds
 * page and layout, then picks the scale and the scrollable size; painting asks where the scrolled
 * screen lies and draws just the rows in view. Mouse events take the way back, from window to page
 * pixels, to find a link. Blink and marquee positions sit in a state shared with the cells, which
 * the timer updates before asking for a repaint.
 */
#include "ui/pane/HandsetView.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/file.h>
#include <wx/html/htmlcell.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/uri.h>

#include <algorithm>

#include "handset/ScreenColours.h"
#include "handset/ScreenMetrics.h"
#include "preview/PreviewLink.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "ui/fonts/FontConversion.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// The plain ground around the screen, the handset's name above it and the mark of the first
// screen's end beside it.
const wxColour kGround(0xA0, 0xA0, 0xA0);
const wxColour kMarks(0x30, 0x30, 0x30);
// The margins are window pixels and stay the same at either scale.
constexpr int kSideMargin = 12;
constexpr int kTopMargin = 28;
constexpr int kBottomMargin = 12;
constexpr int kMarkGap = 3;
// The screen scrolls a text line of the handset at a time.
constexpr int kScrollStep = handset::kCellHeight;
// Sets how often the animation is looked at, not how fast it moves: positions come from the
// elapsed time.
constexpr int kAnimationTickMs = 50;
// The face of the handsets' font, or the gothic face installed in its place.
constexpr char kScreenFace[] = "ＭＳ ゴシック";

// Gives an empty string for a missing, unopenable, unreadable or empty file alike, so callers
// cannot tell these apart. Existence is asked first because wxFile::Open logs an error for a file
// that is not there. After a short read only the bytes that arrived are kept.
std::string ReadWholeFile(const wxString& path) {
  wxFile file;
  if (!wxFile::Exists(path) || !file.Open(path)) return {};
  const wxFileOffset length = file.Length();
  std::string bytes(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  const ssize_t read = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return bytes;
}

}  // namespace

HandsetView::HandsetView(wxWindow* parent, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS),
      m_cutMark(res::LoadString(IDS_HANDSET_CUT_MARK)),
      m_font(wxFontInfo(wxSize(0, handset::kCellHeight)).FaceName(DisplayFaceFor(FromUtf8(kScreenFace)))),
      m_animation(this) {
  // The pictures' formats, once for the process.
  static const bool imageHandlersAdded = (wxInitAllImageHandlers(), true);
  (void)imageHandlersAdded;
  // wxAutoBufferedPaintDC needs this style, and it keeps the background from being erased before
  // each paint, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Every paint draws what is in view from the scroll position; nothing is moved on screen.
  EnableScrolling(false, false);
  // One unit is a pixel across but kScrollStep pixels down, so a vertical position must be divided
  // by the step before it goes to Scroll.
  SetScrollRate(1, kScrollStep);
  Bind(wxEVT_PAINT, &HandsetView::OnPaint, this);
  Bind(wxEVT_SIZE, &HandsetView::OnSize, this);
  Bind(wxEVT_CHAR, &HandsetView::OnChar, this);
  Bind(wxEVT_LEFT_DOWN, &HandsetView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &HandsetView::OnLeftUp, this);
  Bind(wxEVT_MOTION, &HandsetView::OnMotion, this);
  Bind(wxEVT_TIMER, &HandsetView::OnAnimationTick, this, m_animation.GetId());
  Bind(wxEVT_SHOW, &HandsetView::OnShow, this);
}

HandsetView::~HandsetView() { m_animation.Stop(); }

// The cut, the page and the layout's width all depend on the profile, so a file on show is read
// and built anew. The pointer is kept, not copied: the profile must live until it is replaced here
// or the view is gone.
void HandsetView::SetHandset(const handset::HandsetProfile* profile) {
  m_profile = profile;
  if (!m_path.empty()) {
    ShowFile(m_path);
  } else {
    Arrange();
  }
}

int HandsetView::ScreenWidth() const {
  // The client area can be empty before the window is first sized; the layout still gets a width
  // of at least 1.
  return m_profile ? m_profile->m_screenWidth : std::max(1, GetClientSize().x);
}

int HandsetView::ScreenHeight() const {
  const int page = m_layout ? m_layout->Height() : 0;
  const int screen = m_profile ? m_profile->m_screenHeight : GetClientSize().y;
  return std::max(page, screen);
}

void HandsetView::ShowFile(const wxString& path) {
  m_path = path;
  const std::string bytes = ReadWholeFile(path);
  std::optional<std::size_t> cut;
  if (m_profile && m_cutFinder) cut = m_cutFinder(bytes);
  m_page = handset::MakeHandsetPage(bytes, {m_profile, cut, m_cutMark});
  m_layout = std::make_unique<HandsetLayout>(m_page, path, m_pageFolder ? m_pageFolder() : std::string(),
                                             ScreenWidth(), m_font, m_pictograms, m_state);
  // The clock and the shared state start together at time zero, with blinking text visible and the
  // marquee unmoved. Animate comes after m_page is set because it reads the new page's animated
  // flag.
  m_shownFor.Start();
  m_state.blinkShown = true;
  m_state.marqueeTravel = 0;
  Animate(IsShown());
  Arrange();
  Refresh();
}

void HandsetView::Arrange() {
  const wxSize client = GetClientSize();
  if (!m_profile) {
    m_scale = 1;
    // Only the pane's own width can change under a layout, a profile's is fixed. Comparing first
    // spares a new layout when just the height changed.
    if (m_layout && m_layout->Width() != ScreenWidth()) m_layout->Relayout(ScreenWidth());
    SetVirtualSize(client.x, ScreenHeight());
    return;
  }
  // Decided on the width left beside a vertical scroll bar, so that the bar coming or going
  // never changes the scale.
  const int room = GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 2 * kSideMargin;
  // A screen 240 wide is doubled from a room of 480 pixels on; at 479 it is drawn once.
  m_scale = room >= 2 * m_profile->m_screenWidth ? 2 : 1;
  // At least the client's width, so that the screen can be centred in it. A 240-pixel screen needs
  // 264 pixels at scale 1 and 504 at scale 2; a narrower pane scrolls sideways.
  const int width = std::max(client.x, m_profile->m_screenWidth * m_scale + 2 * kSideMargin);
  SetVirtualSize(width, kTopMargin + ScreenHeight() * m_scale + kBottomMargin);
}

wxRect HandsetView::GetScreenRect() const {
  const wxSize virtualSize = GetVirtualSize();
  const int width = ScreenWidth() * m_scale;
  const int left = m_profile ? (virtualSize.x - width) / 2 : 0;
  const int top = m_profile ? kTopMargin : 0;
  const wxPoint origin = CalcScrolledPosition(wxPoint(left, top));
  return wxRect(origin.x, origin.y, width, ScreenHeight() * m_scale);
}

// With the screen's left edge at 60 and scale 2, window pixels 60 and 61 both give page column 0.
// Points off the screen are not clamped.
wxPoint HandsetView::WindowToPage(const wxPoint& point) const {
  const wxRect screen = GetScreenRect();
  return wxPoint((point.x - screen.x) / m_scale, (point.y - screen.y) / m_scale);
}

wxImage HandsetView::DrawScreen(int top, int height) {
  const int width = ScreenWidth();
  height = std::max(1, height);
  wxBitmap bitmap(width, height, 24);
  {
    // The inner block ends both device contexts before the bitmap is read: the drawing is then
    // flushed and the bitmap no longer selected.
    wxMemoryDC memory(bitmap);
    // Every pixel ink or not, text too, as the handsets' bitmap fonts were.
    wxGCDC dc(memory);
    if (wxGraphicsContext* context = dc.GetGraphicsContext()) context->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetBackground(wxBrush(m_layout ? m_layout->Background() : *wxWHITE));
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(m_font);
    if (m_layout && m_layout->Root()) {
      wxHtmlRenderingInfo info;
      wxDefaultHtmlRenderingStyle style;
      info.SetStyle(&style);
      // Moving the page up by `top` puts that row on the bitmap's row 0; the next two numbers are
      // the visible range in the bitmap's own rows.
      m_layout->Root()->Draw(dc, 0, -top, 0, height - 1, info);
    }
  }
  wxImage image = bitmap.ConvertToImage();
  if (m_profile) handset::ReduceToScreenColours(image.GetData(), static_cast<std::size_t>(width) * height, *m_profile);
  return image;
}

void HandsetView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetBackground(wxBrush(m_profile ? kGround : (m_layout ? m_layout->Background() : *wxWHITE)));
  dc.Clear();
  const wxRect screen = GetScreenRect();
  if (m_profile) {
    dc.SetFont(GetFont());
    dc.SetTextForeground(kMarks);
    const std::string size =
        std::to_string(m_profile->m_screenWidth) + "×" + std::to_string(m_profile->m_screenHeight);
    const wxString caption = FromUtf8(res::FormatMessage(IDS_HANDSET_CAPTION, m_profile->m_name, size));
    const int captionHeight = dc.GetTextExtent(caption).y;
    // Centres the caption in the top margin, one pixel low: a text 16 high starts 21 above the
    // screen, with 7 pixels free over it and 5 under.
    dc.DrawText(caption, screen.x, screen.y - captionHeight - (kTopMargin - captionHeight) / 2 + 1);
  }
  // Only the rows in view are drawn and scaled.
  const int firstRow = std::max(0, -screen.y / m_scale);
  // Rounded up, and one past the last row, so that a row half in view is drawn. With screen.y -33,
  // scale 2 and a client height of 100, rows 16 to 66 are drawn, the first starting at window row
  // -1.
  const int lastRow = std::min(ScreenHeight(), (client.y - screen.y + m_scale - 1) / m_scale);
  if (lastRow > firstRow) {
    wxImage rows = DrawScreen(firstRow, lastRow - firstRow);
    // Nearest-neighbour scaling repeats pixels and mixes none, so no colour outside the reduced
    // set appears.
    if (m_scale != 1) rows.Rescale(rows.GetWidth() * m_scale, rows.GetHeight() * m_scale, wxIMAGE_QUALITY_NEAREST);
    dc.DrawBitmap(wxBitmap(rows), screen.x, screen.y + firstRow * m_scale);
  }
  if (m_profile) {
    // Where the first screen ended, on the ground either side of the screen.
    const int markY = screen.y + m_profile->m_screenHeight * m_scale;
    dc.SetPen(wxPen(kMarks, m_scale));
    dc.DrawLine(0, markY, screen.x - kMarkGap, markY);
    dc.DrawLine(screen.GetRight() + 1 + kMarkGap, markY, std::max(client.x, GetVirtualSize().x), markY);
  }
}

void HandsetView::OnSize(wxSizeEvent& event) {
  Arrange();
  Refresh();
  event.Skip();
}

void HandsetView::OnChar(wxKeyEvent& event) {
  const int key = event.GetUnicodeKey();
  // Keys without a character, such as the arrows, give 0 and pass on to the scrolling. Shift does
  // not count as a modifier here, so * and # can be typed with it. An access key the page lacks
  // rings the bell and goes no further.
  if (key > 0 && key < 0x80 && !event.HasModifiers() && handset::IsAccessKey(static_cast<char>(key))) {
    if (!FollowAccessKey(static_cast<char>(key))) wxBell();
    return;
  }
  event.Skip();
}

bool HandsetView::FollowAccessKey(char key) {
  const handset::AccessKeyLink* link = m_page.FindAccessKey(key);
  if (!link) return false;
  FollowLink(wxString::FromUTF8(link->href));
  return true;
}

void HandsetView::FollowLink(const wxString& href) {
  const std::string address = href.utf8_string();
  if (!address.empty() && address[0] == '#') {
    ScrollToFragment(address.substr(1));
    return;
  }
  // The address is a copy held by the deferred call, since a new file shown meanwhile would
  // replace the layout and its links.
  const std::string url = PreviewLinkAddress(address, m_path.utf8_string());
  // After the event: the handler may open another page, which shows a new file here.
  CallAfter([this, url] {
    if (m_linkHandler) m_linkHandler(url);
  });
}

void HandsetView::ScrollToFragment(const std::string& fragment) {
  if (!m_layout) return;
  // An empty fragment, as from a bare "#", means the top of the page; an unknown name gives -1 and
  // leaves the view where it is.
  const int top = fragment.empty() ? 0 : m_layout->AnchorTop(wxURI::Unescape(wxString::FromUTF8(fragment)));
  if (top < 0) return;
  const int y = (m_profile ? kTopMargin : 0) + top * m_scale;
  Scroll(-1, y / kScrollStep);
  Refresh();
}

void HandsetView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  const wxPoint page = WindowToPage(event.GetPosition());
  // A link is followed only when press and release both fall on one; the release decides which.
  m_pressedOnLink = m_layout && m_layout->LinkAt(page.x, page.y);
  event.Skip();
}

void HandsetView::OnLeftUp(wxMouseEvent& event) {
  const wxPoint page = WindowToPage(event.GetPosition());
  const wxHtmlLinkInfo* link = m_layout ? m_layout->LinkAt(page.x, page.y) : nullptr;
  if (link && m_pressedOnLink) FollowLink(link->GetHref());
  m_pressedOnLink = false;
  event.Skip();
}

void HandsetView::OnMotion(wxMouseEvent& event) {
  const wxPoint page = WindowToPage(event.GetPosition());
  const bool onLink = m_layout && m_layout->LinkAt(page.x, page.y);
  SetCursor(onLink ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  event.Skip();
}

void HandsetView::Animate(bool on) {
  if (on && m_page.animated) {
    if (!m_animation.IsRunning()) m_animation.Start(kAnimationTickMs);
  } else {
    m_animation.Stop();
  }
}

void HandsetView::OnShow(wxShowEvent& event) {
  // Out of sight nothing moves, and no tick wakes the program for it.
  Animate(event.IsShown());
  event.Skip();
}

void HandsetView::OnAnimationTick(wxTimerEvent&) {
  // Working from elapsed time rather than counted ticks keeps the speed right when ticks come
  // late. After two and a half half-periods the quotient is 2, even, so the text shows. Dividing
  // before multiplying moves the marquee in whole steps.
  const long shown = m_shownFor.Time();
  const bool blinkShown = (shown / handset::kBlinkHalfPeriodMs) % 2 == 0;
  const long travel = shown / handset::kMarqueeStepMs * handset::kMarqueeStep;
  if (blinkShown == m_state.blinkShown && travel == m_state.marqueeTravel) return;
  m_state.blinkShown = blinkShown;
  m_state.marqueeTravel = travel;
  if (IsShownOnScreen()) Refresh();
}

}  // namespace velmora::ui
