#include "preview/JspConverter.h"

#include <algorithm>
#include <cstddef>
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

// Appends the expression text `text` as shown: each "&#63888;" as its picture, and in the text
// around it "&", "<", ">" and the double quote as "&amp;", "&lt;", "&gt;" and "&quot;". One walk
// gives what the four replacements applied one after the other give, because no entity holds a
// character that a later replacement looks for.
void AppendExpressionText(std::string& shown, std::string_view text) {
  std::size_t copied = 0;
  auto appendInstead = [&](std::size_t pos, std::size_t length, std::string_view replacement) {
    shown.append(text, copied, pos - copied);
    shown.append(replacement);
    copied = pos + length;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    switch (text[pos]) {
      case '&':
        if (text.substr(pos).starts_with(kPictogramInExpression)) {
          appendInstead(pos, kPictogramInExpression.size(), kPictogramPicture);
          pos = copied;
          continue;
        }
        appendInstead(pos, 1, "&amp;");
        break;
      case '<': appendInstead(pos, 1, "&lt;"); break;
      case '>': appendInstead(pos, 1, "&gt;"); break;
      case '"': appendInstead(pos, 1, "&quot;"); break;
      default: break;
    }
    pos += CharLength(text, pos);
  }
  shown.append(text, copied);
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

}  // namespace

std::string ConvertJspToPreview(std::string text) {
  text = ReplaceDelimited(std::move(text), "<%=", "%>", true);
  text = StripScriptlets(std::move(text));
  text = ReplaceGetProperty(std::move(text), "<jsp:getProperty", "/>", "name", "property");
  text = ReplaceDelimited(std::move(text), "<jsp:", ">", false);
  text = ReplaceDelimited(std::move(text), "</jsp:", ">", false);
  return text;
}

std::string ReplaceDelimited(std::string text, std::string opening, std::string closing, bool keepAsText) {
  if (!keepAsText) return RemoveBlocks(std::move(text), opening, closing);
  std::string shown;
  // Room for what the escapes and pictures add, so that the page is not copied again half way.
  shown.reserve(text.size() + text.size() / 2);
  ScanBlocks(
      text, opening, closing, [&](std::size_t from, std::size_t to) { shown.append(text, from, to - from); },
      [&](std::size_t open, std::size_t close) {
        const std::size_t inner = std::min(open + opening.size(), close);
        AppendExpressionText(shown, std::string_view(text).substr(inner, close - inner));
      });
  return shown;
}

std::string StripScriptlets(std::string text) { return ReplaceDelimited(std::move(text), "<%", "%>", false); }

std::string ReplaceGetProperty(std::string text, std::string opening, std::string closing,
                               std::string nameAttribute, std::string propertyAttribute) {
  std::string replaced;
  replaced.reserve(text.size());
  ScanBlocks(
      text, opening, closing, [&](std::size_t from, std::size_t to) { replaced.append(text, from, to - from); },
      [&](std::size_t open, std::size_t close) {
        const std::string_view tag = std::string_view(text).substr(open, close + closing.size() - open);
        replaced += AttributeValue(tag, nameAttribute);
        replaced += '.';
        replaced += AttributeValue(tag, propertyAttribute);
      });
  return replaced;
}

std::string GetAttributeValue(std::string tag, std::string attributeName) {
  return std::string(AttributeValue(tag, attributeName));
}

std::string EscapeExpressionText(std::string text) {
  std::string shown;
  shown.reserve(text.size());
  AppendExpressionText(shown, text);
  return shown;
}

}  // namespace velmora
