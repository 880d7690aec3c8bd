/*
 * Walks a page's HTML once from front to back and hands a visitor its start tags and text ranges.
 * ScanMarkup makes a Scanner for one call, whose Run gathers plain text until a "<" opens markup,
 * reports the run before it and lets MarkupEnd find where text begins again. StartTag fills one
 * reused MarkupTag, so a visitor must copy what it wants to keep from it. The names and values are
 * views into the HTML, which has to outlive them.
 */
#include "handset/MarkupScanner.h"

#include "text/ShiftJisText.h"

namespace velmora::handset {
namespace {

using sjis::CharLength;

constexpr std::size_t npos = std::string_view::npos;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameCharacter(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

class Scanner {
 public:
  Scanner(std::string_view html, MarkupVisitor& visitor) : m_html(html), m_visitor(visitor) {}

  void Run() {
    std::size_t pos = 0;
    std::size_t textStart = 0;
    while (pos < m_html.size()) {
      if (m_html[pos] != '<') {
        pos += CharLength(m_html, pos);
        continue;
      }
      if (!OpensMarkup(pos)) {
        ++pos;  // a "<" that opens nothing is text
        continue;
      }
      // Markup that directly follows other markup leaves an empty run, which is not reported: in
      // "<b><i>x" the only text is "x".
      if (textStart < pos) m_visitor.Text(textStart, pos);
      pos = textStart = MarkupEnd(pos);
    }
    if (textStart < m_html.size()) m_visitor.Text(textStart, m_html.size());
  }

 private:
  // Whether the "<" at `pos` opens a tag, an end tag, a comment or a declaration.
  bool OpensMarkup(std::size_t pos) const {
    const std::string_view rest = m_html.substr(pos);
    // A "<" as the last byte has nothing after it to judge by and stays text, as does "</" without
    // a letter behind it.
    if (rest.size() < 2) return false;
    if (rest[1] == '/') return rest.size() > 2 && IsLetter(rest[2]);
    return rest[1] == '!' || rest[1] == '?' || IsLetter(rest[1]);
  }

  // Just after the markup that the "<" at `pos` opens; a start tag is reported on the way.
  std::size_t MarkupEnd(std::size_t pos) {
    const std::string_view rest = m_html.substr(pos);
    // The search begins after the four opening characters, so the dashes of "<!-->" cannot close
    // the comment they open.
    if (rest.starts_with("<!--")) return After(sjis::Find(m_html, "-->", pos + 4), 3);
    if (!IsLetter(rest[1])) return After(sjis::Find(m_html, ">", pos + 2), 1);
    // StartTag has to run first, since the test for script and style below reads the tag it leaves
    // in m_tag.
    const std::size_t end = StartTag(pos);
    // What a script or a style sheet holds is no text of the page, nor markup.
    if (m_tag.Is("script") || m_tag.Is("style")) return ClosingTag(end, m_tag.Is("script") ? "script" : "style");
    return end;
  }

  std::size_t After(std::size_t found, std::size_t length) const {
    return found == npos ? m_html.size() : found + length;
  }

  std::size_t StartTag(std::size_t pos) {
    const std::size_t size = m_html.size();
    std::size_t i = pos + 1;
    while (i < size && IsNameCharacter(m_html[i])) ++i;
    m_tag.m_name = m_html.substr(pos + 1, i - pos - 1);
    m_tag.m_offset = pos;
    m_tag.m_attributes.clear();
    // Stays at the end of the text unless a ">" is met outside a quoted value, so an unclosed tag
    // takes the rest.
    std::size_t end = size;
    while (i < size) {
      const char c = m_html[i];
      if (IsSpace(c) || c == '/') {
        ++i;
        continue;
      }
      if (c == '>') {
        end = i + 1;
        break;
      }
      MarkupAttribute attribute;
      attribute.m_offset = i;
      while (i < size && !IsSpace(m_html[i]) && m_html[i] != '>' && m_html[i] != '=' && m_html[i] != '/')
        i += CharLength(m_html, i);
      attribute.m_name = m_html.substr(attribute.m_offset, i - attribute.m_offset);
      // Looks past spaces without moving i, so "href = x" still gets its value, while in "nowrap
      // width=5" the second name is left for the next round. A stray "=" gives an attribute with
      // an empty name, and stepping over it keeps the loop moving.
      std::size_t afterName = i;
      while (afterName < size && IsSpace(m_html[afterName])) ++afterName;
      if (afterName < size && m_html[afterName] == '=') {
        i = afterName + 1;
        while (i < size && IsSpace(m_html[i])) ++i;
        i = Value(i, attribute);
      }
      m_tag.m_attributes.push_back(attribute);
    }
    m_visitor.StartTag(m_tag);
    for (const MarkupAttribute& attribute : m_tag.m_attributes)
      if (!attribute.m_value.empty())
        m_visitor.Text(attribute.m_valueOffset, attribute.m_valueOffset + attribute.m_value.size());
    return end;
  }

  // Reads the value that starts at `i` into `attribute`; where the tag goes on.
  std::size_t Value(std::size_t i, MarkupAttribute& attribute) const {
    const std::size_t size = m_html.size();
    if (i < size && (m_html[i] == '"' || m_html[i] == '\'')) {
      const std::size_t close = sjis::Find(m_html, std::string_view(&m_html[i], 1), i + 1);
      attribute.m_valueOffset = i + 1;
      const std::size_t valueEnd = close == npos ? size : close;
      attribute.m_value = m_html.substr(i + 1, valueEnd - i - 1);
      return close == npos ? size : close + 1;
    }
    // Unlike in a name, "/" belongs to an unquoted value: "<a href=/i/>" gives "/i/".
    attribute.m_valueOffset = i;
    while (i < size && !IsSpace(m_html[i]) && m_html[i] != '>') i += CharLength(m_html, i);
    attribute.m_value = m_html.substr(attribute.m_valueOffset, i - attribute.m_valueOffset);
    return i;
  }

  // Just after the end tag "</name ...>" that closes an element from `from` on, or the end of the
  // text when there is none.
  std::size_t ClosingTag(std::size_t from, std::string_view name) const {
    // The character after the name must not continue it, so "</scripts>" does not close a script.
    // A candidate cut short by the end of the text differs in length and does not match.
    for (std::size_t at = sjis::Find(m_html, "</", from); at != npos; at = sjis::Find(m_html, "</", at + 2)) {
      const std::string_view candidate = m_html.substr(at + 2, name.size());
      const std::size_t after = at + 2 + name.size();
      if (EqualsIgnoringCase(candidate, name) && (after >= m_html.size() || !IsNameCharacter(m_html[after])))
        return After(sjis::Find(m_html, ">", after), 1);
    }
    return m_html.size();
  }

  std::string_view m_html;
  MarkupVisitor& m_visitor;
  MarkupTag m_tag;
};

}  // namespace

// Only a is folded, so the second argument must come in lower case: "IMG" matches "img", but "img"
// does not match "IMG".
bool EqualsIgnoringCase(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != lower[i]) return false;
  return true;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
}

const MarkupAttribute* MarkupTag::Find(std::string_view lowerName) const {
  for (const MarkupAttribute& attribute : m_attributes)
    if (EqualsIgnoringCase(attribute.m_name, lowerName)) return &attribute;
  return nullptr;
}

bool MarkupTag::Is(std::string_view lowerName) const { return EqualsIgnoringCase(m_name, lowerName); }

void ScanMarkup(std::string_view html, MarkupVisitor& visitor) { Scanner(html, visitor).Run(); }

}  // namespace velmora::handset
