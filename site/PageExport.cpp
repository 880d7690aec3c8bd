#include "site/PageExport.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "handset/MarkupScanner.h"
#include "preview/JspConverter.h"
#include "preview/PictogramCatalog.h"
#include "res/PictogramEmoji.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "site/JspParts.h"
#include "site/PageLinks.h"
#include "site/SiteNames.h"
#include "text/MarkupEscape.h"
#include "text/Cp932ToUnicode.h"
#include "text/LinePosition.h"
#include "text/ShiftJisText.h"

namespace velmora::site {

namespace {

using handset::EqualsIgnoringCase;

constexpr std::string_view kUtf8 = "UTF-8";
constexpr std::string_view kCharsetDeclaration = "<meta charset=\"UTF-8\">";
// What the rules write for a picture of their own: "<img width=12 src=../img/134.gif>".
constexpr std::string_view kRulesPicturePrefix = "../img/";

// One change to the preview HTML: its bytes [m_offset, m_offset + m_length) become m_utf8.
struct Edit {
  std::size_t m_offset = 0;
  std::size_t m_length = 0;
  std::string m_utf8;
};

// A pending note: where in the HTML, and what.
struct Note {
  std::size_t m_htmlOffset = 0;
  std::string m_message;
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The Shift-JIS code of a character of the user-defined area, U+E000 to U+E757 (the carrier's
// Unicode for its pictograms), or 0 for any other character.
int UserDefinedCode(unsigned long codePoint) {
  if (codePoint < 0xE000 || codePoint > 0xE757) return 0;
  const int index = static_cast<int>(codePoint - 0xE000);
  const int trail = index % 188;
  return (0xF0 + index / 188) << 8 | (trail < 0x3F ? 0x40 + trail : 0x41 + trail);
}

// A pictogram's character reference at the start of `text` ("&#63647;", "&#xE63E;"): its code
// and its length, or code 0.
std::pair<int, std::size_t> PictogramReference(std::string_view text) {
  if (!text.starts_with("&#")) return {0, 0};
  const bool hexadecimal = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
  const std::size_t digitsAt = hexadecimal ? 3 : 2;
  std::size_t end = digitsAt;
  while (end < text.size() && end - digitsAt < 7 && (hexadecimal ? IsHexDigit(text[end]) : IsAsciiDigit(text[end]))) ++end;
  if (end == digitsAt || end >= text.size() || text[end] != ';') return {0, 0};
  unsigned long value = 0;
  std::from_chars(text.data() + digitsAt, text.data() + end, value, hexadecimal ? 16 : 10);
  // A decimal reference names the pictogram's Shift-JIS code, as the handsets read it; a
  // hexadecimal one its Unicode.
  const int code = hexadecimal ? UserDefinedCode(value) : static_cast<int>(value);
  return {pictogram::FindPictogram(code) ? code : 0, end + 1};
}

// The attributes whose value is an address (no pictogram is looked for there) or the
// character set (rewritten on their own).
bool IsAddressOrCharset(const handset::MarkupTag& tag, const handset::MarkupAttribute& attribute) {
  static constexpr std::string_view kNames[] = {"href", "src", "action", "background", "data"};
  for (std::string_view name : kNames)
    if (EqualsIgnoringCase(attribute.m_name, name)) return true;
  return tag.Is("meta");
}

class PageExporter : public handset::MarkupVisitor {
 public:
  PageExporter(const MappedPreview& preview, std::string_view page, std::string_view pageName,
               const SiteTree& site, const ExportSettings& settings, ExportedPage& exported)
      : m_preview(preview), m_html(preview.html), m_page(page), m_pageName(pageName), m_site(site),
        m_settings(settings), m_exported(exported) {}

  void Run() {
    DeclarationOfXml();
    handset::ScanMarkup(m_html, *this);
    for (const PageAddress& address : FindPageAddresses(m_preview, m_page, m_pageName, m_site)) Address(address);
    if (!m_charsetDeclared) {
      const std::size_t at = m_headEnd.value_or(m_htmlEnd.value_or(m_documentStart));
      m_edits.push_back({at, 0, std::string(kCharsetDeclaration)});
    }
    Assemble();
  }

  std::vector<Note> TakeNotes() { return std::move(m_notes); }

  void StartTag(const handset::MarkupTag& tag) override {
    m_tagValues.clear();
    for (const handset::MarkupAttribute& attribute : tag.m_attributes)
      m_tagValues.push_back({attribute.m_valueOffset, IsAddressOrCharset(tag, attribute)});
    if (tag.Is("title") || tag.Is("textarea") || tag.Is("option")) m_picturesCannotStandUntil = TextEnd(tag);
    if (tag.Is("meta")) Meta(tag);
    if (tag.Is("head") && !m_headEnd) m_headEnd = TagEnd(tag);
    if (tag.Is("html") && !m_htmlEnd) m_htmlEnd = TagEnd(tag);
    if (tag.Is("img")) RulesPicture(tag);
  }

  void Text(std::size_t from, std::size_t to) override {
    bool inAttribute = false;
    for (const auto& [valueOffset, skipped] : m_tagValues) {
      if (valueOffset != from) continue;
      if (skipped) return;
      inAttribute = true;
    }
    const bool asText = inAttribute || from < m_picturesCannotStandUntil;
    for (std::size_t pos = from; pos < to;) {
      const auto byte = static_cast<unsigned char>(m_html[pos]);
      const std::size_t length = sjis::CharLength(m_html, pos);
      if (length == 2 && (byte == 0xF8 || byte == 0xF9)) {
        const int code = byte << 8 | static_cast<unsigned char>(m_html[pos + 1]);
        if (pictogram::FindPictogram(code)) Pictogram(pos, 2, code, asText);
      } else if (byte == '&') {
        const auto [code, referenceLength] = PictogramReference(m_html.substr(pos, to - pos));
        if (code != 0) {
          Pictogram(pos, referenceLength, code, asText);
          pos += referenceLength;
          continue;
        }
      }
      pos += length;
    }
  }

 private:
  // Just after the start tag `tag`: the first ">" after its last attribute.
  std::size_t TagEnd(const handset::MarkupTag& tag) const {
    std::size_t from = tag.m_offset + 1 + tag.m_name.size();
    for (const handset::MarkupAttribute& attribute : tag.m_attributes) {
      std::size_t end = attribute.m_offset + attribute.m_name.size();
      if (attribute.m_valueOffset > attribute.m_offset) {
        end = attribute.m_valueOffset + attribute.m_value.size();
        const char before = m_html[attribute.m_valueOffset - 1];
        if ((before == '"' || before == '\'') && end < m_html.size() && m_html[end] == before) ++end;
      }
      from = std::max(from, end);
    }
    const std::size_t close = sjis::Find(m_html, ">", std::min(from, m_html.size()));
    return close == std::string_view::npos ? m_html.size() : close + 1;
  }

  // Where the text of the element that `tag` opens ends: at its end tag for a title or a text
  // field, whose text holds no tags; at the next tag for a list's choice.
  std::size_t TextEnd(const handset::MarkupTag& tag) const {
    const std::size_t from = TagEnd(tag);
    if (tag.Is("option")) return std::min(m_html.find('<', from), m_html.size());
    const std::string endTag = "</" + handset::LowerAscii(tag.m_name);
    for (std::size_t at = m_html.find("</", from); at != std::string_view::npos; at = m_html.find("</", at + 2))
      if (EqualsIgnoringCase(m_html.substr(at, endTag.size()), endTag)) return at;
    return m_html.size();
  }

  // The page's <?xml ... encoding="Shift_JIS"?> says UTF-8; where a doctype ends, the start of
  // the document for a declaration that has no head to go into.
  void DeclarationOfXml() {
    std::size_t at = m_html.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos) return;
    if (m_html.substr(at).starts_with("<?xml")) {
      // It ends where the markup scanner ends it, at the first ">".
      const std::size_t end = std::min(m_html.find('>', at), m_html.size());
      const std::size_t encoding = m_html.substr(0, end).find("encoding", at);
      if (encoding != std::string_view::npos) {
        const std::size_t quote = m_html.find_first_of("\"'", encoding);
        const std::size_t close = quote < end ? m_html.find(m_html[quote], quote + 1) : std::string_view::npos;
        if (close != std::string_view::npos && close < end) m_edits.push_back({quote + 1, close - quote - 1, std::string(kUtf8)});
      }
      at = std::min(end + 1, m_html.size());
      at = std::min(m_html.find_first_not_of(" \t\r\n", at), m_html.size());
    }
    if (EqualsIgnoringCase(m_html.substr(at, 9), "<!doctype")) {
      const std::size_t close = m_html.find('>', at);
      at = close == std::string_view::npos ? m_html.size() : close + 1;
    }
    m_documentStart = at;
  }

  // <meta charset="Shift_JIS"> and <meta http-equiv="Content-Type" content="...; charset=...">
  // say UTF-8.
  void Meta(const handset::MarkupTag& tag) {
    if (const handset::MarkupAttribute* charset = tag.Find("charset")) {
      m_edits.push_back({charset->m_valueOffset, charset->m_value.size(), std::string(kUtf8)});
      m_charsetDeclared = true;
      return;
    }
    const handset::MarkupAttribute* equiv = tag.Find("http-equiv");
    const handset::MarkupAttribute* content = tag.Find("content");
    if (!equiv || !content || !EqualsIgnoringCase(equiv->m_value, "content-type")) return;
    const std::string_view value = content->m_value;
    std::size_t name = std::string_view::npos;
    for (std::size_t i = 0; i + 7 <= value.size() && name == std::string_view::npos; ++i)
      if (EqualsIgnoringCase(value.substr(i, 7), "charset")) name = i;
    if (name == std::string_view::npos) {
      m_edits.push_back({content->m_valueOffset + value.size(), 0, "; charset=UTF-8"});
    } else {
      std::size_t from = value.find('=', name + 7);
      from = from == std::string_view::npos ? value.size() : value.find_first_not_of(" \t", from + 1);
      from = std::min(from, value.size());
      const std::size_t to = std::min(value.find_first_of("; \t", from), value.size());
      m_edits.push_back({content->m_valueOffset + from, to - from, std::string(kUtf8)});
    }
    m_charsetDeclared = true;
  }

  // The picture the rules write for a pictogram in an expression is a pictogram like any other.
  void RulesPicture(const handset::MarkupTag& tag) {
    const handset::MarkupAttribute* source = tag.Find("src");
    if (!source || !source->m_value.starts_with(kRulesPicturePrefix) || IsPagesOwnText(m_preview, m_page, tag.m_offset, 4))
      return;
    int picture = 0;
    const std::string_view number = source->m_value.substr(kRulesPicturePrefix.size());
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), picture);
    if (error != std::errc() || std::string_view(end, static_cast<std::size_t>(number.data() + number.size() - end)) != ".gif")
      return;
    const auto pictograms = pictogram::AllPictograms();
    if (picture < 1 || picture > static_cast<int>(pictograms.size())) return;
    Pictogram(tag.m_offset, TagEnd(tag) - tag.m_offset, pictograms[static_cast<std::size_t>(picture - 1)].code, false);
  }

  void Pictogram(std::size_t offset, std::size_t length, int code, bool asText) {
    const res::PictogramName& pictogram = *pictogram::FindPictogram(code);
    const std::string_view emoji = res::FindPictogramEmoji(code);
    ++m_exported.m_pictograms;
    if (!emoji.empty() && (asText || m_settings.m_emoji)) {
      m_edits.push_back({offset, length, std::string(emoji)});
    } else if (asText) {
      m_edits.push_back({offset, length, EscapeMarkup(pictogram.name)});
    } else {
      m_exported.m_pictures.insert(pictogram.picture);
      const std::string picture = m_settings.m_pictureFolder + std::to_string(pictogram.picture) + ".gif";
      m_edits.push_back({offset, length,
                         "<img src=\"" + RelativeAddress(m_pageName, picture) + "\" alt=\"" + EscapeMarkup(pictogram.name) +
                             "\" width=\"14\" height=\"14\">"});
    }
  }

  // An address of the site leads to what the export makes of its target.
  void Address(const PageAddress& address) {
    const SiteLink& link = address.m_link;
    std::string path;
    if (link.m_kind == SiteLink::Kind::OutsideSite) {
      Notice(address.m_htmlOffset, res::FormatMessage(IDS_SITE_LINK_OUT_OF_SITE, address.m_written));
      return;
    }
    if (link.m_kind == SiteLink::Kind::ThisPage) {
      if (link.m_query.empty() || !address.m_namesPage) return;
      // "?page=2": the page itself, which a static page can only be as one.
      path = RelativeAddress(m_pageName, ExportedPageName(m_pageName));
    } else if (link.m_kind != SiteLink::Kind::InSite) {
      return;
    } else if (!address.Exists()) {
      Notice(address.m_htmlOffset, res::FormatMessage(IDS_CHECK_MISSING_FILE, address.m_written));
      return;
    } else {
      const bool page = address.m_file && address.m_file->m_page;
      const bool writtenAnew = link.m_fromSiteRoot || link.m_path.find('%') != std::string::npos;
      if (!page && !writtenAnew) return;
      const std::string target = page ? ExportedPageName(link.m_target) : link.m_target;
      if (writtenAnew) {
        path = RelativeAddress(m_pageName, target);
        if (path.empty()) path = "./";
      } else {
        path = link.m_path.substr(0, link.m_path.size() - 4) + ".html";
      }
      if (!page) path += link.m_query;
    }
    if (!link.m_query.empty() && path.find('?') == std::string::npos)
      Notice(address.m_htmlOffset, res::FormatMessage(IDS_EXPORT_QUERY_DROPPED, address.m_written, link.m_query));
    std::string value = path + link.m_fragment;
    if (value == address.m_written) return;
    ++m_exported.m_linksRewritten;
    m_edits.push_back({address.m_htmlOffset, address.m_length, std::move(value)});
  }

  void Notice(std::size_t htmlOffset, std::string message) { m_notes.push_back({htmlOffset, std::move(message)}); }

  // The HTML with every edit made, read as Shift-JIS and written as UTF-8.
  void Assemble() {
    // In place order; at one place an insertion (the declaration) comes before a replacement.
    std::stable_sort(m_edits.begin(), m_edits.end(), [](const Edit& a, const Edit& b) {
      return a.m_offset != b.m_offset ? a.m_offset < b.m_offset : (a.m_length == 0 && b.m_length != 0);
    });
    std::string& out = m_exported.m_html;
    out.reserve(m_html.size() + m_html.size() / 2);
    std::size_t undecodable = 0;
    std::size_t copied = 0;
    for (const Edit& edit : m_edits) {
      // Edits never overlap; one that would is left out rather than let the page be cut.
      if (edit.m_offset < copied) continue;
      undecodable += cp932::AppendCp932AsUnicode(out, m_html.substr(copied, edit.m_offset - copied));
      out += edit.m_utf8;
      copied = edit.m_offset + edit.m_length;
    }
    undecodable += cp932::AppendCp932AsUnicode(out, m_html.substr(copied));
    if (undecodable > 0) Notice(0, res::FormatMessage(IDS_EXPORT_UNDECODABLE_BYTES, std::to_string(undecodable)));
  }

  const MappedPreview& m_preview;
  std::string_view m_html;
  std::string_view m_page;
  std::string_view m_pageName;
  const SiteTree& m_site;
  const ExportSettings& m_settings;
  ExportedPage& m_exported;

  std::vector<Edit> m_edits;
  std::vector<Note> m_notes;
  std::vector<std::pair<std::size_t, bool>> m_tagValues;  // the current tag's values: offset, skipped
  std::size_t m_picturesCannotStandUntil = 0;  // the end of a title's, a text field's or a list choice's text
  bool m_charsetDeclared = false;
  std::optional<std::size_t> m_headEnd;  // just after the first <head>, where a declaration goes
  std::optional<std::size_t> m_htmlEnd;  // just after the first <html>, for a page without a head
  std::size_t m_documentStart = 0;
};

}  // namespace

ExportedPage ExportPage(std::string_view page, std::string_view pageName, const SiteTree& site,
                        const ExportSettings& settings) {
  ExportedPage exported;
  const MappedPreview preview = ConvertJspToPreviewMapped(page);
  PageExporter exporter(preview, page, pageName, site, settings, exported);
  exporter.Run();
  exported.m_jspParts = CountJspParts(page);

  std::vector<Note> notes = exporter.TakeNotes();
  std::stable_sort(notes.begin(), notes.end(),
                   [](const Note& a, const Note& b) { return a.m_htmlOffset < b.m_htmlOffset; });
  PageLineCounter lines(page);
  for (Note& note : notes) {
    const std::size_t offset =
        note.m_htmlOffset < preview.pageOffsets.size() ? preview.pageOffsets[note.m_htmlOffset] : page.size();
    const LineColumn place = lines.At(offset);
    exported.m_notes.push_back({std::string(pageName), place.line, place.column, std::move(note.m_message)});
  }
  return exported;
}

}  // namespace velmora::site
