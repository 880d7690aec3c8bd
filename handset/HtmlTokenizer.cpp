/*
 * Cuts a page's bytes into text, tag and comment tokens, one per call, and decodes character
 * references in attribute text. Next, NextRawText and TakeRest share one read position that only
 * moves forward, so the caller picks the reading mode: after Next hands out a start tag whose
 * content is not markup, it calls one of the other two before Next again. Tag and attribute names
 * come out in lower case, while attribute values keep their case and their references.
 */
#include "handset/HtmlTokenizer.h"

#include <algorithm>

#include "text/Utf8.h"

namespace velmora::handset {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Whether a tag or comment begins at bytes[i] == '<'.
bool BeginsMarkup(std::string_view bytes, std::size_t i) {
  // A '<' that fails this test stays text, as in "a < b", "<3" or "</ ".
  if (i + 1 >= bytes.size()) return false;
  const char next = bytes[i + 1];
  if (IsAsciiLetter(next) || next == '!' || next == '?') return true;
  return next == '/' && i + 2 < bytes.size() && IsAsciiLetter(bytes[i + 2]);
}

}  // namespace

// Names are compared exactly, so ask in lower case. The first of two equal attributes wins, and
// the fallback serves only an absent one: type="" yields an empty value.
std::string_view HtmlToken::Attribute(std::string_view attributeName, std::string_view fallback) const {
  for (const HtmlAttribute& attribute : attributes)
    if (attribute.name == attributeName) return attribute.value;
  return fallback;
}

bool HtmlToken::HasAttribute(std::string_view attributeName) const {
  for (const HtmlAttribute& attribute : attributes)
    if (attribute.name == attributeName) return true;
  return false;
}

bool HtmlTokenizer::Next(HtmlToken& token) {
  if (m_position >= m_bytes.size()) return false;
  token.begin = m_position;
  token.name.clear();
  token.attributes.clear();
  token.complete = true;
  if (m_bytes[m_position] == '<' && BeginsMarkup(m_bytes, m_position)) {
    ReadTag(token);
    return true;
  }
  token.kind = HtmlToken::Kind::Text;
  // The byte here is already known to be text, perhaps a stray '<', so the search starts after it
  // and the token is never empty. "a<3<b>" gives the text "a<3", then the tag.
  std::size_t i = m_position + 1;
  while (i < m_bytes.size()) {
    // Shift_JIS trail bytes start at 0x40, above '<' (0x3C), so a plain byte search cannot hit
    // half a character.
    i = m_bytes.find('<', i);
    if (i == std::string_view::npos) {
      i = m_bytes.size();
      break;
    }
    if (BeginsMarkup(m_bytes, i)) break;
    ++i;
  }
  m_position = token.end = i;
  return true;
}

// Stops in front of the matching end tag, which the next call of Next returns, or at the end of
// the bytes when there is none. False also means empty content.
bool HtmlTokenizer::NextRawText(std::string_view name, HtmlToken& token) {
  if (m_position >= m_bytes.size()) return false;
  token.kind = HtmlToken::Kind::Text;
  token.begin = m_position;
  token.name.clear();
  token.attributes.clear();
  token.complete = true;
  std::size_t i = m_position;
  while ((i = m_bytes.find("</", i)) != std::string_view::npos) {
    const std::string_view after = m_bytes.substr(i + 2, name.size());
    const std::size_t following = i + 2 + name.size();
    // The name must end here too: "</textareas>" does not close "textarea".
    if (EqualsIgnoringCase(after, name) &&
        (following >= m_bytes.size() || IsSpace(m_bytes[following]) || m_bytes[following] == '>' ||
         m_bytes[following] == '/'))
      break;
    i += 2;
  }
  m_position = token.end = i == std::string_view::npos ? m_bytes.size() : i;
  return token.end > token.begin;
}

std::string_view HtmlTokenizer::TakeRest() {
  const std::string_view rest = m_bytes.substr(std::min(m_position, m_bytes.size()));
  m_position = m_bytes.size();
  return rest;
}

// Relies on BeginsMarkup having accepted the '<', so the byte after it exists.
void HtmlTokenizer::ReadTag(HtmlToken& token) {
  const std::size_t size = m_bytes.size();
  std::size_t i = m_position + 1;
  if (m_bytes[i] == '!' || m_bytes[i] == '?') {
    token.kind = HtmlToken::Kind::Comment;
    std::size_t close;
    if (m_bytes.substr(i, 3) == "!--") {
      close = m_bytes.find("-->", i + 3);
      // Moves from the first '-' to the '>', so both forms end at close + 1.
      if (close != std::string_view::npos) close += 2;
    } else {
      close = m_bytes.find('>', i);
    }
    // An unclosed comment takes the rest of the page.
    token.complete = close != std::string_view::npos;
    m_position = token.end = token.complete ? close + 1 : size;
    return;
  }
  token.kind = HtmlToken::Kind::StartTag;
  if (m_bytes[i] == '/') {
    token.kind = HtmlToken::Kind::EndTag;
    ++i;
  }
  while (i < size && !IsSpace(m_bytes[i]) && m_bytes[i] != '>' && m_bytes[i] != '/') token.name += Lower(m_bytes[i++]);
  // Each pass consumes at least one byte, even for a lone '=', whose nameless attribute is dropped
  // below.
  for (;;) {
    while (i < size && (IsSpace(m_bytes[i]) || m_bytes[i] == '/')) ++i;
    if (i >= size) {
      token.complete = false;
      break;
    }
    if (m_bytes[i] == '>') {
      ++i;
      break;
    }
    HtmlAttribute attribute;
    while (i < size && !IsSpace(m_bytes[i]) && m_bytes[i] != '>' && m_bytes[i] != '=' &&
           !(m_bytes[i] == '/' && attribute.name.size()))
      attribute.name += Lower(m_bytes[i++]);
    while (i < size && IsSpace(m_bytes[i])) ++i;
    if (i < size && m_bytes[i] == '=') {
      ++i;
      while (i < size && IsSpace(m_bytes[i])) ++i;
      if (i < size && (m_bytes[i] == '"' || m_bytes[i] == '\'')) {
        const char quote = m_bytes[i++];
        const std::size_t close = m_bytes.find(quote, i);
        // A quoted value may hold '>' and spaces; without its closing quote it runs to the end and
        // the tag is left incomplete.
        const std::size_t valueEnd = close == std::string_view::npos ? size : close;
        attribute.value = m_bytes.substr(i, valueEnd - i);
        attribute.quoted = true;
        i = close == std::string_view::npos ? size : close + 1;
      } else {
        const std::size_t start = i;
        while (i < size && !IsSpace(m_bytes[i]) && m_bytes[i] != '>') ++i;
        attribute.value = m_bytes.substr(start, i - start);
      }
    }
    if (!attribute.name.empty()) token.attributes.push_back(std::move(attribute));
  }
  m_position = token.end = i;
}

// What cannot be decoded stays as written. Output is not read again, so "&amp;lt;" becomes "&lt;".
std::string DecodeCharacterReferences(std::string_view text) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string_view::npos;
    // The longest code point, "&#x10FFFF;", has its semicolon 9 bytes on, within the limit.
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      out += text[i];
      continue;
    }
    const std::string_view name = text.substr(i + 1, semicolon - i - 1);
    char32_t cp = 0;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      bool ok = !digits.empty();
      for (char c : digits) {
        const int value = c >= '0' && c <= '9'                 ? c - '0'
                          : hex && Lower(c) >= 'a' && Lower(c) <= 'f' ? Lower(c) - 'a' + 10
                                                                      : -1;
        // Testing cp before it is multiplied keeps it from overflowing.
        if (value < 0 || cp > 0x10FFFF) ok = false;
        if (ok) cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(value);
      }
      if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0;
    } else {
      for (const auto& [entity, character] : kNamed)
        if (name == entity) cp = character;
    }
    // Zero marks failure: only the '&' is copied, and the scan resumes right after it.
    if (cp == 0) {
      out += text[i];
      continue;
    }
    utf8::AppendUtf8(out, cp);
    i = semicolon;
  }
  return out;
}

}  // namespace velmora::handset
