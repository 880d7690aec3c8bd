// The pieces of a page as a handset drew it, as cells of wx's HTML layout: every character a
// cell of its own (so that a line breaks after any character, as the handsets broke it), pictures
// and pictograms, form controls as drawn, rules, and the two that move: marquee and blink.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/html/htmlcell.h>

#include <string>

namespace velmora::ui {

// What every cell of one page shares: where glyphs sit, and the moving parts' state now.
struct HandsetDrawingState {
  int glyphTop = 0;         // where DrawText puts a glyph so that its baseline falls on the cell's
  bool blinkShown = true;   // blink text is drawn
  long marqueeTravel = 0;   // pixels each marquee has moved since the page was shown
};

// `bitmap` smoothed to `width` x `height`. A picture's transparent colour (a GIF's) is made
// transparency first: smoothed as a colour, it bled into the edges (a magenta fringe).
wxBitmap ScaledPicture(const wxBitmap& bitmap, int width, int height);

// One character in its cell (6 or 12 pixels wide, one line high), in its colour, underlined
// inside a link. A line may break before any character.
class HandsetCharCell : public wxHtmlCell {
 public:
  HandsetCharCell(char32_t character, const wxColour& colour, bool underlined, bool blinking,
                  const HandsetDrawingState& state);
  void Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info) override;

 private:
  char32_t m_character;
  wxUint32 m_colour;  // as wxColour::GetRGB gives it: a page has many characters
  bool m_underlined;
  bool m_blinking;
  const HandsetDrawingState& m_state;
};

// A picture at its size: a pictogram in one full-width cell, a page's picture as its tag asks
// (made smaller to fit the line when it is wider); a picture that cannot be read is an outline.
class HandsetPictureCell : public wxHtmlCell {
 public:
  HandsetPictureCell(const wxBitmap& bitmap, int width, int height, bool blinking, const HandsetDrawingState& state);
  void Layout(int width) override;
  void Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info) override;

 private:
  wxBitmap m_bitmap;
  wxBitmap m_scaled;
  int m_naturalWidth, m_naturalHeight;
  bool m_blinking;
  const HandsetDrawingState& m_state;
};

// A form control as the handset drew it, never a working control: a text box, a check box or
// radio button, a button, a drop-down list, a text area.
class HandsetFieldCell : public wxHtmlCell {
 public:
  enum class Kind { Text, CheckBox, Radio, Button, Select, TextArea };
  HandsetFieldCell(Kind kind, std::u32string text, int columns, int rows, bool checked, const wxColour& colour,
                   const HandsetDrawingState& state);
  void Layout(int width) override;
  void Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info) override;

 private:
  int TextWidth() const;

  Kind m_kind;
  std::u32string m_text;
  int m_columns, m_rows;
  bool m_checked;
  wxColour m_colour;
  const HandsetDrawingState& m_state;
};

// A rule across the line (or `width` of it), `size` pixels high.
class HandsetRuleCell : public wxHtmlCell {
 public:
  HandsetRuleCell(int size, int width, bool widthInPercent, const wxColour& colour);
  void Layout(int width) override;
  void Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info) override;

 private:
  int m_size, m_widthAsked;
  bool m_percent;
  wxColour m_colour;
};

// The place `<a name>` names: nothing drawn, found by wxHTML_COND_ISANCHOR and the name.
class HandsetAnchorCell : public wxHtmlCell {
 public:
  explicit HandsetAnchorCell(const wxString& name) : m_name(name) {}
  void Draw(wxDC&, int, int, int, int, wxHtmlRenderingInfo&) override {}
  const wxHtmlCell* Find(int condition, const void* param) const override;

 private:
  wxString m_name;
};

// A line of its own whose contents move across it, as `behavior` (scroll, slide, alternate) and
// `direction` (left, right) say, drawn only inside the line.
class HandsetMarqueeCell : public wxHtmlContainerCell {
 public:
  enum class Behaviour { Scroll, Slide, Alternate };
  HandsetMarqueeCell(wxHtmlContainerCell* parent, Behaviour behaviour, bool towardsRight,
                     const HandsetDrawingState& state);
  void Layout(int width) override;
  void Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info) override;

 private:
  int Offset() const;

  Behaviour m_behaviour;
  bool m_towardsRight;
  int m_contentWidth = 0;
  const HandsetDrawingState& m_state;
};

}  // namespace velmora::ui
