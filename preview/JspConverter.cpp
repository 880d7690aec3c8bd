#include "preview/JspConverter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>

#include "text/ShiftJisText.h"

namespace velmora {

namespace {

using velmora::sjis::CharLength;
using velmora::sjis::Find;

constexpr std::size_t npos = std::string_view::npos;

// A pictogram written inside an expression is shown as its picture (picture 134, at the width
// of an inline picture) instead of as escaped reference text.
constexpr std::string_view kPictogramInExpression = "&#63888;";
constexpr std::string_view kPictogramPicture = "<img width=12 src=../img/134.gif>";

// The block scanner. It reports, in order, each run of text that stays, as keep(from, to), and
// each block, as block(open, close): `open` is the opening token's offset, `close` the closing
// token's. Blocks never nest: the closing token is searched from the opening token's own
// offset, so the two may overlap. An unterminated block ends the scan: the opening token and
// the rest of the text are left out. Every search starts at or after the end of the last run
// reported, so a caller may write its output over the text before that.
template <typename Keep, typename Block>
void ScanBlocks(std::string_view text, std::string_view opening, std::string_view closing, Keep keep,
                Block block) {
  // An empty token would match without moving on; there is nothing to scan for.
  if (opening.empty() || closing.empty()) {
    keep(0, text.size());
    return;
  }
  std::size_t copyPosition = 0;
  for (std::size_t open = Find(text, opening, 0); open != npos; open = Find(text, opening, copyPosition)) {
    keep(copyPosition, open);
    const std::size_t close = Find(text, closing, open);
    if (close == npos) return;
    block(open, close);
    copyPosition = close + closing.size();
  }
  keep(copyPosition, text.size());
}

// The scanner with every block removed. The text only shrinks, so what stays is moved down
// within the text itself instead of being copied to a new one.
std::string RemoveBlocks(std::string text, std::string_view opening, std::string_view closing) {
  std::size_t written = 0;
  ScanBlocks(
      text, opening, closing,
      [&](std::size_t from, std::size_t to) {
        if (written != from) std::char_traits<char>::move(text.data() + written, text.data() + from, to - from);
        written += to - from;
      },
      [](std::size_t, std::size_t) {});
  text.resize(written);
  return text;
}

// Where a pass writes its text. The plain form only appends; the mapped one also keeps, for
// each byte it appends, the page offset that byte stands for. Copy appends the input's bytes
// [from, to); Insert appends text of the rules' own in place of the input at `at`.
class PlainOutput {
 public:
  PlainOutput(std::string_view input, std::size_t reserve) : m_input(input) { m_text.reserve(reserve); }
  void Copy(std::size_t from, std::size_t to) { m_text.append(m_input.data() + from, to - from); }
  void Insert(std::string_view text, std::size_t) { m_text.append(text.data(), text.size()); }
  std::string Take() { return std::move(m_text); }

 private:
  std::string_view m_input;
  std::string m_text;
};

// The plain form for a pass that nearly always shrinks the text (the property tags'): it writes
// into the text it reads. What a block inserts is held until the block's end, so that nothing is
// written over the tag before its values are read; should it not fit before the text still to
// be read (two long values that overlap), the rest goes to a copy.
class InPlaceOutput {
 public:
  explicit InPlaceOutput(std::string& text) : m_text(text) {}
  void Copy(std::size_t from, std::size_t to) {
    Flush(from);
    if (m_copying) {
      m_copy.append(m_text, from, to - from);
      return;
    }
    if (m_written != from) std::char_traits<char>::move(m_text.data() + m_written, m_text.data() + from, to - from);
    m_written += to - from;
  }
  void Insert(std::string_view text, std::size_t) { m_pending.append(text); }
  std::string Take() {
    Flush(m_text.size());
    if (m_copying) return std::move(m_copy);
    m_text.resize(m_written);
    return std::move(m_text);
  }

 private:
  // Writes what was inserted since the last copy; `unread` is the first byte not yet read.
  void Flush(std::size_t unread) {
    if (m_pending.empty()) return;
    if (!m_copying && m_written + m_pending.size() > unread) {
      m_copy.reserve(m_text.size() + m_pending.size());
      m_copy.assign(m_text, 0, m_written);
      m_copying = true;
    }
    if (m_copying) {
      m_copy += m_pending;
    } else {
      std::char_traits<char>::copy(m_text.data() + m_written, m_pending.data(), m_pending.size());
      m_written += m_pending.size();
    }
    m_pending.clear();
  }

  std::string& m_text;
  std::size_t m_written = 0;  // in place, the output is m_text[0, m_written)
  std::string m_pending;
  bool m_copying = false;
  std::string m_copy;
};

class MappedOutput {
 public:
  explicit MappedOutput(const MappedPreview& input) : m_input(input) {
    m_result.html.reserve(input.html.size());
    m_result.pageOffsets.reserve(input.html.size());
  }
  void Copy(std::size_t from, std::size_t to) {
    m_result.html.append(m_input.html, from, to - from);
    m_result.pageOffsets.insert(m_result.pageOffsets.end(), m_input.pageOffsets.begin() + from,
                                m_input.pageOffsets.begin() + to);
  }
  void Insert(std::string_view text, std::size_t at) {
    m_result.html.append(text);
    m_result.pageOffsets.insert(m_result.pageOffsets.end(), text.size(), m_input.pageOffsets[at]);
  }
  MappedPreview Take() { return std::move(m_result); }

 private:
  const MappedPreview& m_input;
  MappedPreview m_result;
};

// Offset of the first character at or after `pos` that the expression text shows otherwise
// ("&", "<", ">" or the double quote), or the size of `inner`.
std::size_t NextToEscape(std::string_view inner, std::size_t pos) {
  while (pos < inner.size()) {
    switch (inner[pos]) {
      case '&':
      case '<':
      case '>':
      case '"': return pos;
      default: pos += CharLength(inner, pos);
    }
  }
  return pos;
}

// Appends the expression text `text[from, to)` as shown: each "&#63888;" as its picture, and in
// the text around it "&", "<", ">" and the double quote as "&amp;", "&lt;", "&gt;" and "&quot;".
// One walk gives what the four replacements applied one after the other give, because no entity
// holds a character that a later replacement looks for.
template <typename Output>
void AppendExpressionText(Output& shown, std::string_view text, std::size_t from, std::size_t to) {
  const std::string_view inner = text.substr(from, to - from);
  std::size_t copied = 0;  // of `inner`
  for (std::size_t pos = NextToEscape(inner, 0); pos < inner.size(); pos = NextToEscape(inner, copied)) {
    std::size_t length = 1;
    std::string_view replacement;
    switch (inner[pos]) {
      case '&':
        if (inner.substr(pos).starts_with(kPictogramInExpression)) {
          length = kPictogramInExpression.size();
          replacement = kPictogramPicture;
        } else {
          replacement = "&amp;";
        }
        break;
      case '<': replacement = "&lt;"; break;
      case '>': replacement = "&gt;"; break;
      default: replacement = "&quot;"; break;
    }
    shown.Copy(from + copied, from + pos);
    shown.Insert(replacement, from + pos);
    copied = pos + length;
  }
  shown.Copy(from + copied, to);
}

// Offset of the first character of `text` that is one of the single-byte `characters`; npos
// when there is none.
std::size_t FindFirstOf(std::string_view text, std::string_view characters) {
  for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos))
    if (characters.find(text[pos]) != npos) return pos;
  return npos;
}

// Rest of a tag after an unquoted attribute's "=": leading spaces, then leading tabs, are
// dropped, and the value ends before the first space, "/" or ">".
std::string_view UnquotedValue(std::string_view rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  rest.remove_prefix(std::min(rest.find_first_not_of('\t'), rest.size()));
  return rest.substr(0, FindFirstOf(rest, " />"));
}

std::string_view AttributeValue(std::string_view tag, std::string_view attributeName) {
  // A plain substring match: it may fall inside another attribute's name or value.
  const std::size_t name = Find(tag, attributeName);
  if (name == npos) return {};
  const std::size_t equals = Find(tag, "=", name);
  if (equals == npos) return {};
  // The quote may belong to a later attribute; its text is taken all the same.
  const std::size_t openQuote = Find(tag, "\"", equals + 1);
  if (openQuote == npos) return UnquotedValue(tag.substr(equals + 1));
  const std::size_t closeQuote = Find(tag, "\"", openQuote + 1);
  if (closeQuote == npos) return tag.substr(openQuote + 1);
  return tag.substr(openQuote + 1, closeQuote - openQuote - 1);
}

// Pass 1 and the scanner with keepAsText: each block as its escaped inner text.
template <typename Output>
void ShowBlocksAsText(std::string_view text, std::string_view opening, std::string_view closing, Output& shown) {
  ScanBlocks(
      text, opening, closing, [&](std::size_t from, std::size_t to) { shown.Copy(from, to); },
      [&](std::size_t open, std::size_t close) {
        AppendExpressionText(shown, text, std::min(open + opening.size(), close), close);
      });
}

// Pass 3: each property-output tag as its name value, ".", its property value.
template <typename Output>
void ShowPropertyTags(std::string_view text, std::string_view opening, std::string_view closing,
                      std::string_view nameAttribute, std::string_view propertyAttribute, Output& replaced) {
  ScanBlocks(
      text, opening, closing, [&](std::size_t from, std::size_t to) { replaced.Copy(from, to); },
      [&](std::size_t open, std::size_t close) {
        const std::string_view tag = text.substr(open, close + closing.size() - open);
        replaced.Insert(AttributeValue(tag, nameAttribute), open);
        replaced.Insert(".", open);
        replaced.Insert(AttributeValue(tag, propertyAttribute), open);
      });
}

// The scanner with every block removed, for the mapped conversion (the plain one removes them in
// place).
void DropBlocks(std::string_view text, std::string_view opening, std::string_view closing, MappedOutput& kept) {
  ScanBlocks(
      text, opening, closing, [&](std::size_t from, std::size_t to) { kept.Copy(from, to); },
      [](std::size_t, std::size_t) {});
}

// One pass of the mapped conversion: `pass(text, output)` over the text of `input`.
template <typename Pass>
MappedPreview MapPass(const MappedPreview& input, Pass pass) {
  MappedOutput output(input);
  pass(std::string_view(input.html), output);
  return output.Take();
}

}  // namespace

std::string ConvertJspToPreview(std::string text) { return ConvertJspBytesToPreview(text); }

std::string ConvertJspBytesToPreview(std::string_view page) {
  PlainOutput shown(page, page.size() + page.size() / 2);
  ShowBlocksAsText(page, "<%=", "%>", shown);
  std::string text = shown.Take();
  text = StripScriptlets(std::move(text));
  text = ReplaceGetProperty(std::move(text), "<jsp:getProperty", "/>", "name", "property");
  text = ReplaceDelimited(std::move(text), "<jsp:", ">", false);
  text = ReplaceDelimited(std::move(text), "</jsp:", ">", false);
  return text;
}

// The same five passes as ConvertJspToPreview, each through the same scanner and the same
// pass body, with the offsets carried along.
MappedPreview ConvertJspToPreviewMapped(std::string_view page) {
  MappedPreview text{std::string(page), std::vector<std::uint32_t>(page.size())};
  std::iota(text.pageOffsets.begin(), text.pageOffsets.end(), std::uint32_t{0});
  text = MapPass(text, [](std::string_view html, MappedOutput& out) { ShowBlocksAsText(html, "<%=", "%>", out); });
  text = MapPass(text, [](std::string_view html, MappedOutput& out) { DropBlocks(html, "<%", "%>", out); });
  text = MapPass(text, [](std::string_view html, MappedOutput& out) {
    ShowPropertyTags(html, "<jsp:getProperty", "/>", "name", "property", out);
  });
  text = MapPass(text, [](std::string_view html, MappedOutput& out) { DropBlocks(html, "<jsp:", ">", out); });
  text = MapPass(text, [](std::string_view html, MappedOutput& out) { DropBlocks(html, "</jsp:", ">", out); });
  return text;
}

std::string ReplaceDelimited(std::string text, std::string opening, std::string closing, bool keepAsText) {
  if (!keepAsText) return RemoveBlocks(std::move(text), opening, closing);
  // Room for what the escapes and pictures add, so that the page is not copied again half way.
  PlainOutput shown(text, text.size() + text.size() / 2);
  ShowBlocksAsText(text, opening, closing, shown);
  return shown.Take();
}

std::string StripScriptlets(std::string text) { return ReplaceDelimited(std::move(text), "<%", "%>", false); }

std::string ReplaceGetProperty(std::string text, std::string opening, std::string closing,
                               std::string nameAttribute, std::string propertyAttribute) {
  InPlaceOutput replaced(text);
  ShowPropertyTags(text, opening, closing, nameAttribute, propertyAttribute, replaced);
  return replaced.Take();
}

std::string GetAttributeValue(std::string tag, std::string attributeName) {
  return std::string(AttributeValue(tag, attributeName));
}

std::string EscapeExpressionText(std::string text) {
  PlainOutput shown(text, text.size());
  AppendExpressionText(shown, text, 0, text.size());
  return shown.Take();
}

}  // namespace velmora
