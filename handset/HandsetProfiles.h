// The handsets the handset view and the page check know: one a generation of i-mode, with what
// their browser could show (markup version, screen, colours, the largest page it took).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace velmora::handset {

// An i-mode HTML version, 1.0 to 7.2: compared as {major, minor}.
struct HtmlVersion {
  int m_major = 1;
  int m_minor = 0;
  friend constexpr auto operator<=>(const HtmlVersion&, const HtmlVersion&) = default;
};

// "1.0", "7.2".
std::string HtmlVersionText(HtmlVersion version);

struct HandsetProfile {
  std::string_view m_name;       // as the carrier named the model: "D501i"
  HtmlVersion m_htmlVersion;     // the i-mode HTML its browser read
  int m_screenWidth = 0;         // pixels
  int m_screenHeight = 0;        // pixels
  long m_colours = 2;            // 2 (black and white), 4 (greys), 256, 65,536 or 262,144
  bool m_greyscale = false;      // the colours are greys (1 and 2 bit screens)
  std::size_t m_pageLimit = 0;   // bytes: the largest page its cache held
  bool m_extendedPictograms = false;  // F9 B1 .. F9 FC drawn
};

// Every profile, oldest first.
std::span<const HandsetProfile> HandsetProfiles();

// The profile of that name (exact, case-sensitive), or null.
const HandsetProfile* FindHandset(std::string_view name);

// The profile used when none is chosen: a 505i-class handset (SH505i).
const HandsetProfile& DefaultHandset();

}  // namespace velmora::handset
