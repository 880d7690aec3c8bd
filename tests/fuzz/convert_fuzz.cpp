// The conversion on arbitrary bytes, checked against a second, deliberately plain version of the
// same rules: each text's character starts worked out once by walking it, searches that test
// every character start in turn, the four escapes as four replacements one after the other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "preview/JspConverter.h"

namespace reference {

constexpr std::size_t npos = std::string::npos;

// The lead bytes of code page 932's two-byte characters. The gap from 0xA0 to 0xDF holds the
// half-width katakana, which are single bytes.
bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// A text with the offsets at which its characters begin.
struct Text {
  // The parameter hides the member of the same name and has been moved from, hence `this->bytes`
  // throughout.
  explicit Text(std::string bytes) : bytes(std::move(bytes)), starts(this->bytes.size() + 1, false) {
    for (std::size_t pos = 0; pos < this->bytes.size();) {
      starts[pos] = true;
      // A lead byte takes whatever byte follows it, and stands alone at the very end of the text.
      // In 83 5C 22 the characters begin at 0 and 2.
      pos += IsLeadByte(static_cast<unsigned char>(this->bytes[pos])) && pos + 1 < this->bytes.size() ? 2 : 1;
    }
    starts[this->bytes.size()] = true;
  }

  // A match must begin where a character does: in 83 3C 25 the 3C belongs to the character before
  // it, so "<%" is not found. A `from` past the end gives npos.
  std::size_t Find(std::string_view pattern, std::size_t from = 0) const {
    for (std::size_t pos = from; pos + pattern.size() <= bytes.size(); ++pos)
      if (starts[pos] && std::string_view(bytes).substr(pos, pattern.size()) == pattern) return pos;
    return npos;
  }

  // Must stay declared before `starts`, whose initialiser reads its size.
  std::string bytes;
  std::vector<bool> starts;
};

// The search goes on in the original text behind each match, so a replacement is not searched
// again; "&" can become "&amp;" without looping. The pattern must not be empty, or `copied` would
// never advance.
std::string ReplaceAll(const std::string& bytes, std::string_view pattern, std::string_view replacement) {
  const Text text(bytes);
  std::string result;
  std::size_t copied = 0;
  for (std::size_t at = text.Find(pattern); at != npos; at = text.Find(pattern, copied)) {
    result += bytes.substr(copied, at - copied);
    result += replacement;
    copied = at + pattern.size();
  }
  return result + bytes.substr(copied);
}

// The ampersand goes first. Later, it would also hit the escapes just written and turn "&lt;" into
// "&amp;lt;".
std::string Escape(std::string text) {
  text = ReplaceAll(text, "&", "&amp;");
  text = ReplaceAll(text, "<", "&lt;");
  text = ReplaceAll(text, ">", "&gt;");
  return ReplaceAll(text, "\"", "&quot;");
}

// Each "&#63888;" shown as its picture, the text between escaped.
std::string ExpressionText(const std::string& inner) {
  const Text text(inner);
  const std::string_view reference = "&#63888;";
  std::string shown;
  std::size_t piece = 0;
  // The pieces are escaped one by one, since escaping the whole would break the "&" of the
  // reference itself. "a<&#63888;b" gives "a&lt;", the picture, then "b".
  for (std::size_t at = text.Find(reference); at != npos; at = text.Find(reference, piece)) {
    shown += Escape(inner.substr(piece, at - piece)) + "<img width=12 src=../img/134.gif>";
    piece = at + reference.size();
  }
  return shown + Escape(inner.substr(piece));
}

// Each search starts from the last find: the attribute's text, the next "=", then the first quote
// after it, wherever that stands. Only a tag with no quote there gets the unquoted reading; no
// name or no "=" gives an empty value.
std::string AttributeValue(const std::string& tagBytes, std::string_view attribute) {
  const Text tag(tagBytes);
  const std::size_t name = tag.Find(attribute);
  if (name == npos) return "";
  const std::size_t equals = tag.Find("=", name);
  if (equals == npos) return "";
  const std::size_t quote = tag.Find("\"", equals + 1);
  if (quote != npos) {
    // A value whose quote is not closed runs to the end of the tag.
    const std::size_t end = tag.Find("\"", quote + 1);
    return end == npos ? tagBytes.substr(quote + 1) : tagBytes.substr(quote + 1, end - quote - 1);
  }
  // Spaces are dropped first and tabs second, in one round. From " \t a" a space is left in front,
  // which ends the value at once and leaves it empty.
  std::string rest = tagBytes.substr(equals + 1);
  while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  while (!rest.empty() && rest[0] == '\t') rest.erase(0, 1);
  // Worked out anew because the offsets in `rest` are not those in the tag.
  const Text value(rest);
  for (std::size_t pos = 0; pos < rest.size(); ++pos)
    if (value.starts[pos] && (rest[pos] == ' ' || rest[pos] == '/' || rest[pos] == '>')) return rest.substr(0, pos);
  return rest;
}

enum class Block { kRemove, kExpression, kProperty };

std::string Scan(const std::string& bytes, std::string_view opening, std::string_view closing, Block block) {
  const Text text(bytes);
  std::string output;
  std::size_t copied = 0;
  for (std::size_t open = text.Find(opening); open != npos; open = text.Find(opening, copied)) {
    output += bytes.substr(copied, open - copied);
    // Searched from the opening itself, not from behind it, so the two tokens may share a byte: in
    // "<%>" the opening is at 0 and the closing at 1.
    const std::size_t close = text.Find(closing, open);
    // An opening that is never closed drops the rest of the text: "a<%b" gives "a".
    if (close == npos) return output;
    const std::size_t end = close + closing.size();
    if (block == Block::kExpression) {
      // Where the tokens overlap, the inner text would begin behind its own end; starting it at
      // `close` makes it empty.
      const std::size_t inner = open + opening.size() <= close ? open + opening.size() : close;
      output += ExpressionText(bytes.substr(inner, close - inner));
    } else if (block == Block::kProperty) {
      const std::string tag = bytes.substr(open, end - open);
      output += AttributeValue(tag, "name") + "." + AttributeValue(tag, "property");
    }
    copied = end;
  }
  return output + bytes.substr(copied);
}

// Each pass reads the output of the one before. The narrower openings go first: "<%" would also
// match "<%=" and remove the expression, and "<jsp:" would remove the getProperty tags before
// their names were read.
std::string Convert(std::string text) {
  text = Scan(text, "<%=", "%>", Block::kExpression);
  text = Scan(text, "<%", "%>", Block::kRemove);
  text = Scan(text, "<jsp:getProperty", "/>", Block::kProperty);
  text = Scan(text, "<jsp:", ">", Block::kRemove);
  return Scan(text, "</jsp:", ">", Block::kRemove);
}

}  // namespace reference

namespace {

// Aborting is what makes the fuzzer report the input as a failure.
void Expect(bool same, const char* what, const std::string& input) {
  if (same) return;
  std::fprintf(stderr, "%s differs from the plain version for %zu input bytes\n", what, input.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string converted = reference::Convert(input);
  Expect(velmora::ConvertJspToPreview(input) == converted, "ConvertJspToPreview", input);
  // The mapped conversion gives the same text, and its page offsets lie in the page and never
  // go down.
  const velmora::MappedPreview mapped = velmora::ConvertJspToPreviewMapped(input);
  // The sizes are compared before the loop, which uses positions in `converted` to index
  // pageOffsets.
  Expect(mapped.html == converted && mapped.pageOffsets.size() == converted.size(), "ConvertJspToPreviewMapped",
         input);
  for (std::size_t at = 0; at < converted.size(); ++at) {
    const std::uint32_t offset = mapped.pageOffsets[at];
    // Equal neighbours are allowed, as several bytes of output can come from one place in the
    // page.
    Expect(offset < input.size() && (at == 0 || offset >= mapped.pageOffsets[at - 1]), "the page offsets", input);
  }
  // Within Convert, expressions open with "<%=", which cannot overlap "%>". Only this call brings
  // an overlap such as "<%>" to the handling of expressions.
  Expect(velmora::ReplaceDelimited(input, "<%", "%>", true) ==
             reference::Scan(input, "<%", "%>", reference::Block::kExpression),
         "ReplaceDelimited with overlapping tokens", input);
  // Given the whole input, the function also meets text that no expression could hold, such as
  // "%>".
  Expect(velmora::EscapeExpressionText(input) == reference::ExpressionText(input), "EscapeExpressionText", input);
  Expect(velmora::GetAttributeValue(input, "name") == reference::AttributeValue(input, "name"), "GetAttributeValue",
         input);
  return 0;
}
