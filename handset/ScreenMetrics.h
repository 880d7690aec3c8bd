// How a handset's browser laid text out: one font, every character a cell of the same height,
// a full-width character twice as wide as a half-width one; and how fast marquee and blink moved.
#pragma once

namespace velmora::handset {

inline constexpr int kCellHeight = 12;     // pixels, also the height of a line
inline constexpr int kFullWidthCell = 12;  // pixels
inline constexpr int kHalfWidthCell = 6;   // pixels
// Where a glyph's baseline lies in its cell, from the cell's top.
inline constexpr int kBaseline = 10;

inline constexpr int kBlinkHalfPeriodMs = 500;  // shown, then hidden, as long
inline constexpr int kMarqueeStepMs = 150;
inline constexpr int kMarqueeStep = 6;  // pixels a step

// The width of a character's cell: half-width for the characters code page 932 writes in one
// byte (ASCII, the half-width katakana, a byte of its own), full-width for the rest.
constexpr int CellWidth(char32_t c) {
  const bool halfWidth = c < 0x80 || c == 0xA0 || (c >= 0xFF61 && c <= 0xFF9F) ||
                         (c >= 0xF0000 && c <= 0xF00FF);
  return halfWidth ? kHalfWidthCell : kFullWidthCell;
}

}  // namespace velmora::handset
