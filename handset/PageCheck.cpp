/*
 * Checks a JSP page against one handset: markup, characters and links that do not suit it, and
 * whether HTML and pictures fit its page limit. The page is first converted to preview HTML, which
 * ScanMarkup walks while a Checker collects findings, links and picture sizes by HTML offset.
 * Finish, called once after the scan, works out the budget, maps the offsets back to the page,
 * sorts the findings and gives them lines and columns. MeasurePage takes the same path without an
 * offset map, which turns off everything but the budget.
 */
#include "handset/PageCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>
#include <system_error>
#include <utility>

#include "handset/MarkupScanner.h"
#include "handset/MarkupVersions.h"
#include "platform/NativePath.h"
#include "preview/JspConverter.h"
#include "preview/PictogramCatalog.h"
#include "preview/PreviewLink.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "text/Cp932Codec.h"
#include "text/LinePosition.h"
#include "text/ShiftJisText.h"

namespace velmora::handset {
namespace {

constexpr std::size_t kKiB = 1024;
// The longest run of characters a message quotes.
constexpr std::size_t kQuotedCharacters = 16;
// Decimal references of the extended pictograms, F9B1 .. F9FC.
constexpr long kFirstExtendedDecimal = pictogram::kFirstExtendedCode;
constexpr long kLastExtendedDecimal = pictogram::kLastExtendedCode;

// Writes exactly four digits, highest first, and drops bits above the sixteenth: 0xF9B1 gives
// "F9B1".
std::string HexCode(int code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(code >> shift) & 0xF];
  return text;
}

// The Shift-JIS code of a code point of the user-defined area (U+E000..U+E757 are F040..F9FC,
// 188 codes a lead byte), 0 outside it.
int UserDefinedCode(long codePoint) {
  // U+E63E has index 1598, which is 8 * 188 + 94: the lead byte is F0 + 8 = F8 and the trail byte
  // 41 + 5E = 9F (hexadecimal), so the code is F89F. Trail bytes skip 7F, hence the second base
  // from position 3F on.
  if (codePoint < 0xE000 || codePoint > 0xE757) return 0;
  const long index = codePoint - 0xE000;
  const long trail = index % 188;
  return static_cast<int>(((0xF0 + index / 188) << 8) | (trail < 0x3F ? 0x40 + trail : 0x41 + trail));
}

std::string PictogramLabel(const res::PictogramName& pictogram) {
  return HexCode(pictogram.code) + " (" + pictogram.name + ")";
}

enum class CharacterRow { None, NecSpecial, NecSelectedIbm, IbmExtension };

CharacterRow RowOf(unsigned char lead, unsigned char trail) {
  if (lead == 0x87) return CharacterRow::NecSpecial;
  if (lead == 0xED || lead == 0xEE) return CharacterRow::NecSelectedIbm;
  // Lead byte FC holds such characters only up to trail byte 4B. The user-defined leads F0 to F9,
  // where the pictograms are, fall through to None and are judged by their codes instead.
  if (lead == 0xFA || lead == 0xFB || (lead == 0xFC && trail <= 0x4B)) return CharacterRow::IbmExtension;
  return CharacterRow::None;
}

unsigned MessageOf(CharacterRow row) {
  switch (row) {
    case CharacterRow::NecSpecial: return IDS_CHECK_NEC_SPECIAL;
    case CharacterRow::NecSelectedIbm: return IDS_CHECK_NEC_SELECTED_IBM;
    // Character asks only for a row other than None, so what reaches this case is IbmExtension.
    default: return IDS_CHECK_IBM_EXTENSION;
  }
}

// Double-byte characters as a message quotes them: as themselves, or as their codes ("ED40")
// where the codec keeps them as bytes of their own (a second code of a character, as every
// NEC-selected IBM extension is).
std::string Quoted(std::string_view characters) {
  std::string text = cp932::DecodeCp932(characters);
  // U+F0000 and up, the codec's kept bytes, begin with F3 in UTF-8.
  if (text.find('\xF3') == std::string::npos) return text;
  // One kept character turns the whole quotation into codes, so a message does not mix the two
  // forms. Steps of two bytes are right because only double-byte characters enter a run.
  text.clear();
  for (std::size_t i = 0; i + 1 < characters.size(); i += 2) {
    if (!text.empty()) text += ' ';
    text += HexCode(static_cast<unsigned char>(characters[i]) << 8 | static_cast<unsigned char>(characters[i + 1]));
  }
  return text;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view lowerSuffix) {
  return text.size() >= lowerSuffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - lowerSuffix.size()), lowerSuffix);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A character reference "&#63647;" or "&#xE63E;" at the start of `text`.
struct Reference {
  std::size_t length = 0;  // 0: none
  long value = 0;
  bool hexadecimal = false;
};

Reference ReadReference(std::string_view text) {
  Reference reference;
  if (!text.starts_with("&#")) return reference;
  std::size_t i = 2;
  reference.hexadecimal = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (reference.hexadecimal) ++i;
  const std::size_t digits = i;
  // Seven digits are past every code point; a longer number names no pictogram.
  for (; i < text.size() && i - digits < 8; ++i) {
    const int digit = reference.hexadecimal ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) break;
    reference.value = reference.value * (reference.hexadecimal ? 16 : 10) + digit;
  }
  // Without a digit, or without ";" straight after the digits, length stays 0 and the caller must
  // ignore value. A ninth digit ends here too, since the loop stops after eight and finds no ";".
  // For "&#63647;" the length is 8, the ";" included.
  if (i == digits || i >= text.size() || text[i] != ';') return reference;
  reference.length = i + 1;
  return reference;
}

// A finding before its place is known as a line and column.
struct Pending {
  FindingKind kind;
  std::size_t htmlOffset;
  unsigned messageId;
  std::string first;
  std::string second;
  // Set when `second` is to be the line of this place of the HTML.
  std::optional<std::size_t> lineOfHtmlOffset;
};

struct NamedPicture {
  std::size_t tagOffset;
  std::uintmax_t bytes;
};

// Keeps views, pointers and references to what it is given, the file lookup included, so all of it
// must outlive the checker. Its state belongs to one scan of one page.
class Checker : public MarkupVisitor {
 public:
  // `pageOffsets` null: only the budget is wanted.
  Checker(std::string_view page, std::string_view html, const std::vector<std::uint32_t>* pageOffsets,
          std::string_view pagePath, const HandsetProfile& handset, const FileSizeLookup& fileSize)
      : m_page(page),
        m_html(html),
        m_pageOffsets(pageOffsets),
        m_pageDirectory(pagePath.empty() ? std::string() : PathBytes(PathOfBytes(pagePath).parent_path())),
        m_handset(handset),
        m_fileSize(fileSize),
        m_handsetLabel(HandsetWithVersion(handset)) {}

  void StartTag(const MarkupTag& tag) override {
    // Comes before the test for the offset map, because the budget needs the pictures even when no
    // findings are wanted.
    if (tag.Is("img")) CountPicture(tag);
    if (!m_pageOffsets) return;
    const HtmlVersion version = m_handset.m_htmlVersion;
    // An empty attribute name asks about the element itself; the loop below then asks about each
    // attribute with its value.
    if (const MarkupFeature* missing = MissingFeature(tag.m_name, {}, {}, version))
      Add(FindingKind::MissingMarkup, tag.m_offset, IDS_CHECK_NOT_IN_VERSION, MarkupShown(*missing, tag.m_name),
          m_handsetLabel);
    for (const MarkupAttribute& attribute : tag.m_attributes) {
      if (const MarkupFeature* missing = MissingFeature(tag.m_name, attribute.m_name, attribute.m_value, version))
        Add(FindingKind::MissingMarkup, attribute.m_offset, IDS_CHECK_NOT_IN_VERSION, MarkupShown(*missing, tag.m_name),
            m_handsetLabel);
    }
    if (tag.Is("a")) Link(tag);
  }

  void Text(std::size_t from, std::size_t to) override {
    if (!m_pageOffsets) return;
    // Cut at the end of the range but not at its start, so pos is an offset into the whole HTML
    // and no character is read past the range.
    const std::string_view text = m_html.substr(0, to);
    for (std::size_t pos = from; pos < to;) {
      const std::size_t length = sjis::CharLength(text, pos);
      const auto lead = static_cast<unsigned char>(text[pos]);
      if (length == 2) {
        const auto trail = static_cast<unsigned char>(text[pos + 1]);
        Character(pos, RowOf(lead, trail));
        const int code = lead << 8 | trail;
        if (pictogram::IsExtendedPictogramCode(code) && !m_handset.m_extendedPictograms) ExtendedPictogram(pos, code);
        pos += 2;
        continue;
      }
      // A single-byte character, even a space, ends a run of advised-against characters.
      Character(pos, CharacterRow::None);
      if (lead == '&') {
        const Reference reference = ReadReference(text.substr(pos));
        if (reference.length > 0) {
          CharacterReference(pos, reference);
          // The reference is stepped over as a whole, so its digits are not looked at as text.
          pos += reference.length;
          continue;
        }
      }
      ++pos;
    }
    // Closes a run still open at the end of the range; otherwise it would be lost or run on into
    // the next range.
    Character(to, CharacterRow::None);
  }

  PageCheckResult Finish() {
    PageCheckResult result;
    // Comes first because the finding for a page over its limit is placed at the cut offset, which
    // is set only when the page is over.
    result.m_budget = Budget();
    if (!m_pageOffsets) return result;
    if (result.m_budget.m_cutOffset) {
      Add(FindingKind::OverBudget, *result.m_budget.m_cutOffset, IDS_CHECK_OVER_BUDGET,
          FormatBudget(result.m_budget), std::string(m_handset.m_name));
    }
    // Findings arrive out of page order: the budget's comes last, and several HTML offsets may map
    // to one page offset. The stable sort keeps those at the same place in the order they were
    // found.
    std::stable_sort(m_pending.begin(), m_pending.end(), [&](const Pending& a, const Pending& b) {
      return PageOffset(a.htmlOffset) < PageOffset(b.htmlOffset);
    });
    // Must follow the last Add, since At can only answer for offsets that were collected here.
    Places places = PlacesOfEverything();
    for (Pending& pending : m_pending) {
      // Only now can the line of the other place be named, as with the first link that used an
      // access key.
      if (pending.lineOfHtmlOffset) pending.second = std::to_string(places.At(PageOffset(*pending.lineOfHtmlOffset)).line);
      const std::size_t pageOffset = PageOffset(pending.htmlOffset);
      const LineColumn place = places.At(pageOffset);
      result.m_findings.push_back({pending.kind, pageOffset, place.line, place.column,
                                   res::FormatMessage(pending.messageId, pending.first, pending.second)});
    }
    // Links stay in the order of their tags. Their targets are moved out, which is one reason
    // Finish can run only once.
    for (LinkFound& link : m_links) {
      const LineColumn place = places.At(PageOffset(link.htmlOffset));
      result.m_links.push_back({std::move(link.target), place.line, place.column, link.exists});
    }
    return result;
  }

 private:
  struct LinkFound {
    std::string target;
    std::size_t htmlOffset;
    bool exists;
  };

  // Lines and columns of every place a finding or a link names, worked out in one walk.
  struct Places {
    std::vector<std::size_t> offsets;  // ascending, each once
    std::vector<LineColumn> places;
    LineColumn At(std::size_t offset) const {
      // The two vectors run in parallel, so the index of the offset is the index of its place. An
      // offset that was not collected would give another one's place or read past the end.
      return places[static_cast<std::size_t>(std::lower_bound(offsets.begin(), offsets.end(), offset) - offsets.begin())];
    }
  };

  Places PlacesOfEverything() const {
    Places places;
    for (const Pending& pending : m_pending) {
      places.offsets.push_back(PageOffset(pending.htmlOffset));
      if (pending.lineOfHtmlOffset) places.offsets.push_back(PageOffset(*pending.lineOfHtmlOffset));
    }
    for (const LinkFound& link : m_links) places.offsets.push_back(PageOffset(link.htmlOffset));
    // Sorting lets the counter go forward through the page once, and dropping duplicates keeps one
    // place for each offset.
    std::sort(places.offsets.begin(), places.offsets.end());
    places.offsets.erase(std::unique(places.offsets.begin(), places.offsets.end()), places.offsets.end());
    PageLineCounter counter(m_page);
    places.places.reserve(places.offsets.size());
    for (std::size_t offset : places.offsets) places.places.push_back(counter.At(offset));
    return places;
  }

  std::size_t PageOffset(std::size_t htmlOffset) const {
    // An HTML offset at or past the end of the map stands for the end of the page. The map must
    // not be null here; callers have returned earlier when it is.
    return htmlOffset < m_pageOffsets->size() ? (*m_pageOffsets)[htmlOffset] : m_page.size();
  }

  void Add(FindingKind kind, std::size_t htmlOffset, unsigned messageId, std::string first, std::string second = {},
           std::optional<std::size_t> lineOfHtmlOffset = std::nullopt) {
    m_pending.push_back({kind, htmlOffset, messageId, std::move(first), std::move(second), lineOfHtmlOffset});
  }

  // Whether the attribute value at `offset` of the HTML is the page's own text, untouched by the
  // rules (an expression inside it makes a link that cannot be followed here): it and the byte on
  // either side of it (its quotes, its "=") come from one stretch of the page.
  bool IsPagesOwnText(std::size_t offset, std::size_t length) const {
    // A value of 5 bytes at offset 10 is checked as the 7 bytes from 9 up to 16. Their first and
    // last page offsets must lie 6 apart, and the bytes must be the same in page and HTML. At
    // either end of the HTML the missing neighbour is left out.
    const std::size_t from = offset > 0 ? offset - 1 : 0;
    const std::size_t to = std::min(offset + length + 1, m_html.size());
    if (to <= from) return true;
    const std::size_t first = (*m_pageOffsets)[from];
    return (*m_pageOffsets)[to - 1] - first == to - 1 - from && m_page.substr(first, to - from) == m_html.substr(from, to - from);
  }

  // Ends the run of advised-against characters when `row` is not its row, and starts a new one.
  void Character(std::size_t pos, CharacterRow row) {
    if (row == m_runRow) return;
    if (m_runRow != CharacterRow::None) {
      // Quotes at most 16 characters, which are 32 bytes as the run is double-byte throughout. A
      // run of 20 characters ends 40 bytes after its start, so the first 16 are quoted and the
      // ellipsis follows.
      std::string quoted = Quoted(m_html.substr(m_runStart, std::min(pos, m_runQuotedEnd) - m_runStart));
      if (pos > m_runQuotedEnd) quoted += "…";
      Add(FindingKind::AdvisedAgainstCharacter, m_runStart, MessageOf(m_runRow), std::move(quoted));
    }
    m_runRow = row;
    m_runStart = pos;
    m_runQuotedEnd = pos + 2 * kQuotedCharacters;
  }

  void ExtendedPictogram(std::size_t pos, int code) {
    // A code in the extended range that the catalogue does not know is passed over without a
    // finding.
    if (const res::PictogramName* pictogram = pictogram::FindPictogram(code))
      Add(FindingKind::ExtendedPictogram, pos, IDS_CHECK_EXTENDED_PICTOGRAM, PictogramLabel(*pictogram),
          std::string(m_handset.m_name));
  }

  void CharacterReference(std::size_t pos, const Reference& reference) {
    const std::string written(m_html.substr(pos, reference.length));
    // A decimal reference holds the Shift-JIS code itself, 63921 to 63996 for F9B1 to F9FC, and is
    // reported whatever the handset. A hexadecimal one holds a code point and needs
    // UserDefinedCode before the catalogue can be asked.
    if (!reference.hexadecimal) {
      if (reference.value >= kFirstExtendedDecimal && reference.value <= kLastExtendedDecimal)
        Add(FindingKind::DecimalExtendedReference, pos, IDS_CHECK_DECIMAL_EXTENDED, written);
      return;
    }
    const res::PictogramName* pictogram = pictogram::FindPictogram(UserDefinedCode(reference.value));
    if (!pictogram) return;
    // The version is tested first, so a handset that does not read hexadecimal references gets
    // that one finding, even when the pictogram is an extended one too.
    if (m_handset.m_htmlVersion < kHexReferenceSince) {
      Add(FindingKind::HexPictogramReference, pos, IDS_CHECK_HEX_REFERENCE, written, m_handsetLabel);
    } else if (pictogram::IsExtendedPictogram(*pictogram) && !m_handset.m_extendedPictograms) {
      Add(FindingKind::ExtendedPictogram, pos, IDS_CHECK_EXTENDED_PICTOGRAM, written + " " + PictogramLabel(*pictogram),
          std::string(m_handset.m_name));
    }
  }

  void CountPicture(const MarkupTag& tag) {
    const MarkupAttribute* source = tag.Find("src");
    if (!source) return;
    // Leaves out a query or fragment before the extension is compared: "a.jpg?x=1" gives "a.jpg".
    // With neither present both searches give npos and the whole value stays.
    const std::string_view path = source->m_value.substr(0, std::min(source->m_value.find('?'), source->m_value.find('#')));
    if (m_pageOffsets && m_handset.m_htmlVersion < kJpegSince &&
        (EndsWithIgnoringCase(path, ".jpg") || EndsWithIgnoringCase(path, ".jpeg"))) {
      Add(FindingKind::JpegPicture, source->m_offset, IDS_CHECK_JPEG, m_handsetLabel);
    }
    const std::optional<std::string> file = ResolvePageLink(source->m_value, m_pageDirectory);
    // A file used by several tags counts once, at its first tag. It is entered before its size is
    // asked for, so a file without a size is not looked up again.
    if (!file || !m_countedPictures.insert(*file).second) return;
    if (const std::optional<std::uintmax_t> bytes = m_fileSize(*file)) m_pictures.push_back({tag.m_offset, *bytes});
  }

  void Link(const MarkupTag& tag) {
    // A value that the conversion produced or changed is not judged, since it may not be what the
    // server sends.
    if (const MarkupAttribute* key = tag.Find("accesskey"); key && IsPagesOwnText(key->m_valueOffset, key->m_value.size())) {
      static constexpr std::string_view kKeys = "0123456789*#";
      if (key->m_value.size() != 1 || kKeys.find(key->m_value[0]) == std::string_view::npos) {
        // The map keeps the first link's offset when the key is already there, so a third link
        // with the same key also names the line of the first.
        Add(FindingKind::AccessKeyNotAKey, key->m_offset, IDS_CHECK_ACCESSKEY_NOT_A_KEY, cp932::DecodeCp932(key->m_value));
      } else if (auto [first, isFirst] = m_accessKeys.emplace(key->m_value[0], tag.m_offset); !isFirst) {
        Add(FindingKind::AccessKeyTwice, key->m_offset, IDS_CHECK_ACCESSKEY_TWICE, std::string(key->m_value), {},
            first->second);
      }
    }
    const MarkupAttribute* href = tag.Find("href");
    if (!href || !IsPagesOwnText(href->m_valueOffset, href->m_value.size())) return;
    std::optional<std::string> target = ResolvePageLink(href->m_value, m_pageDirectory);
    // A folder is whatever page the server gave for it.
    if (!target || target->ends_with('/')) return;
    const bool exists = m_fileSize(*target).has_value();
    if (!exists)
      Add(FindingKind::MissingLinkedFile, href->m_offset, IDS_CHECK_MISSING_FILE, cp932::DecodeCp932(href->m_value));
    // The link is listed whether or not its file exists. It is placed at its tag, while the
    // finding for a missing file points at the href attribute.
    m_links.push_back({std::move(*target), tag.m_offset, exists});
  }

  // The handset took the HTML and the pictures it names in order, and stopped at its limit: at
  // the tag of the first picture that did not fit, or where the text passed the limit.
  PageBudget Budget() const {
    PageBudget budget;
    budget.m_htmlBytes = m_html.size();
    budget.m_limit = m_handset.m_pageLimit;
    for (const NamedPicture& picture : m_pictures) budget.m_pictureBytes += picture.bytes;
    // The totals must be filled in before this test; a page within its limit leaves m_cutOffset
    // unset.
    if (!budget.IsOver()) return budget;
    budget.m_cutOffset = CharacterStartAtOrBefore(CutOffset(budget.m_limit));
    return budget;
  }

  // With a limit of 10240, a 4000-byte picture at offset 1000 fits. One of 6000 bytes at 2000
  // would make 12000, so the cut is at 2000. Were it 1000 bytes, both would fit, and the text
  // would reach the limit at 10240 - 5000 = 5240.
  std::size_t CutOffset(std::uintmax_t limit) const {
    std::uintmax_t picturesBefore = 0;  // never more than the limit
    for (const NamedPicture& picture : m_pictures) {
      // The text before this tag has already used up the limit, so this picture and the later ones
      // play no part in where the cut falls.
      if (picture.tagOffset + picturesBefore >= limit) break;
      if (picture.tagOffset + picturesBefore + picture.bytes > limit) return picture.tagOffset;
      picturesBefore += picture.bytes;
    }
    // Over the limit, so the text passed it before its end.
    return static_cast<std::size_t>(limit - picturesBefore);
  }

  std::size_t CharacterStartAtOrBefore(std::size_t offset) const {
    while (!sjis::IsCharBoundary(m_html, offset)) --offset;
    return offset;
  }

  std::string_view m_page;
  std::string_view m_html;
  // Gives the page offset for each HTML offset; null when only the budget is measured.
  const std::vector<std::uint32_t>* m_pageOffsets;
  std::string m_pageDirectory;
  const HandsetProfile& m_handset;
  const FileSizeLookup& m_fileSize;
  std::string m_handsetLabel;

  std::vector<Pending> m_pending;
  std::vector<LinkFound> m_links;
  std::vector<NamedPicture> m_pictures;
  std::set<std::string> m_countedPictures;
  std::map<char, std::size_t> m_accessKeys;  // key -> the HTML offset of its first link
  // None means that no run is open; the two offsets below matter only while one is.
  CharacterRow m_runRow = CharacterRow::None;
  std::size_t m_runStart = 0;
  std::size_t m_runQuotedEnd = 0;
};

}  // namespace

std::optional<std::uintmax_t> FileSizeOnDisk(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(PathOfBytes(path), error);
  // A folder or a missing path has no size here, so a link to one counts as missing. The file may
  // still vanish before the next call, which is why the error is tested again.
  if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(PathOfBytes(path), error);
  if (error) return std::nullopt;
  return size;
}

PageCheckResult CheckPage(std::string_view page, std::string_view pagePath, const HandsetProfile& handset,
                          const FileSizeLookup& fileSize) {
  // Has to live until Finish returns, as the checker points into both the HTML and its offset map.
  const MappedPreview html = ConvertJspToPreviewMapped(page);
  Checker checker(page, html.html, &html.pageOffsets, pagePath, handset, fileSize);
  ScanMarkup(html.html, checker);
  return checker.Finish();
}

PageBudget MeasurePage(std::string_view page, std::string_view pagePath, const HandsetProfile& handset,
                       const FileSizeLookup& fileSize) {
  const std::string html = ConvertJspToPreview(std::string(page));
  Checker checker(page, html, nullptr, pagePath, handset, fileSize);
  ScanMarkup(html, checker);
  return checker.Finish().m_budget;
}

std::string FormatBudget(const PageBudget& budget) {
  // Rounds the page size up to a tenth, so a page just over its limit does not look equal to it:
  // 10241 bytes show as 10.1 against a limit of 10.
  const std::uintmax_t tenths = (budget.Total() * 10 + kKiB - 1) / kKiB;
  const std::string page = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  std::string limit = std::to_string(budget.m_limit / kKiB);
  // The limit is rounded down instead, and a whole number gets no decimal: 5000 bytes show as 4.8,
  // 10240 as 10.
  if (budget.m_limit % kKiB != 0) limit += "." + std::to_string(budget.m_limit % kKiB * 10 / kKiB);
  return res::FormatMessage(IDS_PAGE_BUDGET, page, limit);
}

std::string HandsetWithVersion(const HandsetProfile& handset) {
  return res::FormatMessage(IDS_HANDSET_WITH_VERSION, handset.m_name, HtmlVersionText(handset.m_htmlVersion));
}

}  // namespace velmora::handset
