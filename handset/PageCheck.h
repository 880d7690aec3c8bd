// The page check: what in a page a handset would not have shown as its author meant, each place
// with its line, column and a short Japanese message.
//
// The check reads the page as the preview's rules turn it into HTML (what the server sent the
// handset: expressions as their text, scriptlets and JSP tags gone), before the desktop's own
// stand-ins (pictogram pictures, text-mode line ends), and reports places of the source page.
// It finds, for the handset's profile:
//   - a tag or attribute that its i-mode HTML lacks (handset/MarkupVersions.h), and a JPEG
//     picture before i-mode HTML 3.0;
//   - the page over its budget: the HTML's bytes plus the pictures it names that exist beside
//     the page (each counted once) passing the profile's limit, found where the handset cut it;
//   - characters of the rows the carrier advised against (87 xx; ED xx, EE xx; FA 40 .. FC 4B),
//     one finding for each run of them;
//   - an extended pictogram (F9 B1 .. F9 FC, raw or as a hexadecimal reference) on a handset
//     without them; a decimal reference to one (never drawn); a hexadecimal pictogram
//     reference before i-mode HTML 4.0;
//   - a link's access key used twice, or one that is not one key (0-9, *, #);
//   - a link to a file beside the page that is not there (relative links of `a href` only; a
//     link the rules changed, with an expression in it, cannot be followed and is left alone).
// Comments, and what scripts and style sheets hold, are not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handset/HandsetProfiles.h"

namespace velmora::handset {

enum class FindingKind {
  MissingMarkup,             // a tag or attribute the version lacks
  JpegPicture,               // JPEG before i-mode HTML 3.0
  OverBudget,                // where the handset cut the page
  AdvisedAgainstCharacter,   // NEC row 13, NEC-selected IBM or IBM extensions
  ExtendedPictogram,         // on a handset without them
  DecimalExtendedReference,  // "&#63921;" .. "&#63996;"
  HexPictogramReference,     // "&#xE63E;" before i-mode HTML 4.0
  AccessKeyTwice,
  AccessKeyNotAKey,
  MissingLinkedFile,
};

struct PageFinding {
  FindingKind m_kind;
  std::size_t m_pageOffset = 0;  // byte offset in the page
  std::size_t m_line = 1;        // from 1, as the editor counts lines
  std::size_t m_column = 1;      // from 1, in characters, as the editor's status bar counts them
  std::string m_message;         // UTF-8
};

// A page's size against its handset's limit.
struct PageBudget {
  std::uintmax_t m_htmlBytes = 0;     // what the rules make of the page
  std::uintmax_t m_pictureBytes = 0;  // the pictures it names that exist beside it, each once
  std::uintmax_t m_limit = 0;         // the handset's
  // Where in the HTML the handset stopped: the first byte it did not show (a character's start),
  // when the page is over.
  std::optional<std::size_t> m_cutOffset;

  std::uintmax_t Total() const { return m_htmlBytes + m_pictureBytes; }
  bool IsOver() const { return Total() > m_limit; }
};

// A local link of the page (`a href` relative to it), resolved.
struct PageLink {
  std::string m_target;  // the file's path (UTF-8), lexically normal, without query or fragment
  std::size_t m_line = 1;
  std::size_t m_column = 1;
  bool m_exists = false;
};

struct PageCheckResult {
  std::vector<PageFinding> m_findings;  // in page order
  PageBudget m_budget;
  std::vector<PageLink> m_links;        // in page order, a target as often as it is named
};

// The size of the regular file at `path` (UTF-8), none when there is no such file. A site check
// may hand in one that answers from what it already read of the folder.
using FileSizeLookup = std::function<std::optional<std::uintmax_t>(const std::string& path)>;
std::optional<std::uintmax_t> FileSizeOnDisk(const std::string& path);

// Checks `page` (code page 932 bytes) for `handset`. `pagePath` (UTF-8) is the page's file, to
// which links and pictures are relative; empty for a page never saved, which has neither links
// to follow nor pictures to count. Messages come from the string table.
PageCheckResult CheckPage(std::string_view page, std::string_view pagePath, const HandsetProfile& handset,
                          const FileSizeLookup& fileSize = FileSizeOnDisk);

// Only the budget of CheckPage, for the status bar: one conversion and one walk over the tags.
PageBudget MeasurePage(std::string_view page, std::string_view pagePath, const HandsetProfile& handset,
                       const FileSizeLookup& fileSize = FileSizeOnDisk);

// The budget as the status bar shows it: "4.2 / 5 KB" (KB of 1,024 bytes; the page rounded up
// to a tenth, so that a page over the limit never shows as at it).
std::string FormatBudget(const PageBudget& budget);

// "D501i (iﾓｰﾄﾞ HTML 1.0)".
std::string HandsetWithVersion(const HandsetProfile& handset);

}  // namespace velmora::handset
