// The page as a handset's browser read it: the preview file's bytes rewritten into the few tags
// the handset view lays out (ui/pane/HandsetView), with the handset's own rules applied.
//
// What the handset never ran or knew is left out: scripts, style sheets and `style` attributes,
// tables and frames (their text stays), fonts and sizes (one font), and what the profile's
// i-mode HTML version did not have yet (colours, marquee and blink before 2.0, hexadecimal
// pictogram references before 4.0, the extended pictograms before the 505i series). Lists,
// headings, pre and forms lose the blank lines a desktop browser puts around them; text inside
// pre keeps its spaces and line ends but wraps. Pictograms (raw, referenced or the preview's
// own picture tags) become one full-width cell each. Attribute values are all quoted, so that
// the layout never changes their letter case.
//
// Tags of the output, beside body, a, font, p, br, div, center, blockquote, hr, img, blink and
// marquee: <vm-line> (a new line unless at the start of one), <vm-pictogram src> (one cell),
// <vm-field kind text size rows checked> (a form control as drawn), <vm-cut> (the mark where
// the handset cut the page).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handset/HandsetProfiles.h"

namespace velmora::handset {

struct HandsetPageOptions {
  // The handset whose rules apply; null: every rule of the newest version (the page drawn at a
  // pane's width).
  const HandsetProfile* profile = nullptr;
  // Where the handset stopped showing the page, in the preview's bytes (PreviewCutOffset); none
  // when it showed it all.
  std::optional<std::size_t> cutOffset;
  // The text of the mark at the cut (UTF-8).
  std::string_view cutMark;
};

// The keys of a handset that follow links: 0-9, * and #.
constexpr bool IsAccessKey(char key) {
  return (key >= '0' && key <= '9') || key == '*' || key == '#';
}

// A link the keys 0-9, * and # follow.
struct AccessKeyLink {
  char key;
  std::string href;  // as the page wrote it, references decoded (UTF-8)
};

struct HandsetPage {
  std::string html;  // UTF-8
  // In page order; a key given twice follows its first link, as the handsets did.
  std::vector<AccessKeyLink> accessKeys;
  bool cut = false;  // the page did not fit the handset's page limit
  bool animated = false;  // it has blink or marquee text

  // The link of that key (one of "0123456789*#"), or null.
  const AccessKeyLink* FindAccessKey(char key) const;
};

HandsetPage MakeHandsetPage(std::string_view previewBytes, const HandsetPageOptions& options);

}  // namespace velmora::handset
