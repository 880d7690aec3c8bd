// The markup of a page as tokens (text, tags, comments), read from its code page 932 bytes as a
// handset's browser read it. Tags and their quotes are ASCII and no trail byte of a double-byte
// character is '<', '>', '"' or '\'', so the bytes can be scanned as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::handset {

struct HtmlAttribute {
  std::string name;        // lower case
  std::string_view value;  // the bytes between the quotes (or up to the next space); empty without "="
  bool quoted = false;
};

struct HtmlToken {
  enum class Kind { Text, StartTag, EndTag, Comment };
  Kind kind = Kind::Text;
  std::size_t begin = 0;  // byte range in the page, the '<' and '>' of a tag included
  std::size_t end = 0;
  std::string name;  // a tag's name in lower case
  std::vector<HtmlAttribute> attributes;
  // False for a tag or comment that the page ends inside of: a browser drops it.
  bool complete = true;

  // The attribute's value; `fallback` when the tag has no such attribute.
  std::string_view Attribute(std::string_view attributeName, std::string_view fallback = {}) const;
  bool HasAttribute(std::string_view attributeName) const;
};

class HtmlTokenizer {
 public:
  explicit HtmlTokenizer(std::string_view bytes) : m_bytes(bytes) {}

  // The next token; false at the end of the page. A '<' that does not begin a tag (one not
  // followed by a letter, '/', '!' or '?') is text.
  bool Next(HtmlToken& token);
  // The text up to the end tag `name` (the contents of script, style, textarea, title), which
  // Next gives afterwards; up to the end of the page when there is none. False at the end.
  bool NextRawText(std::string_view name, HtmlToken& token);
  std::size_t Position() const { return m_position; }
  // The rest of the page as it is (what follows <plaintext>); Next gives nothing more.
  std::string_view TakeRest();

 private:
  void ReadTag(HtmlToken& token);

  std::string_view m_bytes;
  std::size_t m_position = 0;
};

// `text` with the character references a page may write in attribute values and text (&amp;
// &lt; &gt; &quot; &apos; &nbsp;, decimal and hexadecimal) replaced by their characters in
// UTF-8; anything else stays as written.
std::string DecodeCharacterReferences(std::string_view text);

}  // namespace velmora::handset
